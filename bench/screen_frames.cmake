# The screen benchmark plays the game itself: every game module, the placeholder assets and the
# test scripts that lead to each screen.
target_link_libraries(screen_frames PRIVATE game)
target_compile_definitions(screen_frames PRIVATE GAME_ASSET_DIR="${GAME_ASSET_DIR}"
                                                 SCRIPT_DIR="${CMAKE_SOURCE_DIR}/tests/scripts")
if(TARGET placeholder_assets)
  add_dependencies(screen_frames placeholder_assets)
endif()
