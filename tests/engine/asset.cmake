# Odd files where assets should be: every loader refuses them the same way.
add_game_test(engine_asset_file_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_asset_file.cpp
              LIBS vesperine::engine)
