# cmake -DNM=nm -DLIBRARY=libvesperine_jni.so -DALLOWED="JNI_OnLoad;SDL_main" -P check_exports.cmake
# Fails unless the library's dynamic symbol table defines exactly the allowed names: a host would
# see anything more, and could not start the game with anything less.
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(exported "")
foreach(line ${lines})
  # "name type value [size]"; symbol versions the linker defines ("VERS_1 A") are no code.
  string(REGEX MATCH "^[^ ]+ [^ ]+" entry "${line}")
  if(entry AND NOT entry MATCHES " A$")
    string(REGEX REPLACE " .*" "" name "${entry}")
    list(APPEND exported ${name})
  endif()
endforeach()
set(extra ${exported})
list(REMOVE_ITEM extra ${ALLOWED})
set(missing ${ALLOWED})
list(REMOVE_ITEM missing ${exported})
list(LENGTH exported count)
message(STATUS "${LIBRARY}: ${count} exported: ${exported}")
if(extra OR missing)
  string(REPLACE ";" "\n  " extra "${extra}")
  message(FATAL_ERROR "exported beyond the list:\n  ${extra}\nmissing: ${missing}")
endif()
