add_game_test(core_engine_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_core_scheduler.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_core_actions.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_core_tree.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_core_input.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_core_scene.cpp
  LIBS vesperine::engine LABELS threads)
add_game_test(core_frames_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_core_frames.cpp LIBS vesperine::engine)
