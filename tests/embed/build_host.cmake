# Configures and builds the embedding host (host/CMakeLists.txt) with this build's compilers.
# Configured afresh each time: options cached by an earlier run would hide a changed default.
file(REMOVE ${BUILD_DIR}/CMakeCache.txt)
foreach(step configure build)
  if(step STREQUAL "configure")
    set(command ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
        -DCMAKE_BUILD_TYPE=Release -DVESPERINE_SOURCE_DIR=${PROJECT_DIR}
        -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
  else()
    set(command ${CMAKE_COMMAND} --build ${BUILD_DIR} --parallel 4)
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the embedding host failed to ${step}")
  endif()
endforeach()
