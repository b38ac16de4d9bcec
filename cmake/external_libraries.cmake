# The libraries the engine stands on, as targets ext::SDL2, ext::SDL2_image, ext::SDL2_mixer,
# ext::SDL2_ttf and ext::pugixml. Each comes from whichever source the build has:
#  1. a target an enclosing build already made (an Android app's Gradle build adds SDL2 and its
#     companions from source before this project, as targets SDL2::SDL2 and the like);
#  2. pkg-config, the usual route on a Linux desktop;
#  3. the library's own CMake package (Windows, macOS, an NDK sysroot).
# Set VESPERINE_NO_PKG_CONFIG to skip route 2 (checks route 3 on a desktop).
# Threads::Threads and ZLIB::ZLIB come from CMake's own find modules on every platform.

find_package(PkgConfig QUIET)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

# The first of `candidates` that is a target, or "" (in `out`).
function(first_target out)
  foreach(candidate ${ARGN})
    if(TARGET ${candidate})
      set(${out} ${candidate} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# ext_library(name PKG pkg-config-module PACKAGE cmake-package TARGETS candidate...)
function(ext_library name)
  cmake_parse_arguments(L "" "PKG;PACKAGE" "TARGETS" ${ARGN})
  if(TARGET ext::${name})
    return()
  endif()
  first_target(found ${L_TARGETS})
  if(NOT found AND PKG_CONFIG_FOUND AND NOT VESPERINE_NO_PKG_CONFIG)
    string(TOUPPER ${name} prefix)
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET GLOBAL ${L_PKG})
    if(${prefix}_FOUND)
      set(found PkgConfig::${prefix})
    endif()
  endif()
  if(NOT found)
    find_package(${L_PACKAGE} CONFIG REQUIRED)
    first_target(found ${L_TARGETS})
  endif()
  if(NOT found)
    message(FATAL_ERROR "${name}: found neither a target (${L_TARGETS}) nor its pkg-config module")
  endif()
  add_library(ext::${name} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(ext::${name} INTERFACE ${found})
  message(STATUS "${name}: ${found}")
endfunction()

ext_library(SDL2 PKG sdl2 PACKAGE SDL2 TARGETS SDL2::SDL2 SDL2)
ext_library(SDL2_image PKG SDL2_image PACKAGE SDL2_image TARGETS SDL2_image::SDL2_image SDL2_image)
ext_library(SDL2_mixer PKG SDL2_mixer PACKAGE SDL2_mixer TARGETS SDL2_mixer::SDL2_mixer SDL2_mixer)
ext_library(pugixml PKG pugixml PACKAGE pugixml TARGETS pugixml::pugixml pugixml)
if(VESPERINE_TOOLS)
  # Only the placeholder art generator draws text.
  ext_library(SDL2_ttf PKG SDL2_ttf PACKAGE SDL2_ttf TARGETS SDL2_ttf::SDL2_ttf SDL2_ttf)
endif()
