# Menus, the platform layer, the harness script and the host channel.
add_game_test(engine_menu_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_menu.cpp LIBS vesperine::engine)
add_game_test(engine_host_channel_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_host_channel.cpp
              LIBS vesperine::engine LABELS threads)
add_game_test(engine_platform_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_platform.cpp LIBS vesperine::engine)
add_game_test(engine_script_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_script.cpp LIBS vesperine::engine)
