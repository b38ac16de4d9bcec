# The screen benchmark plays the game itself: every game module, the placeholder assets and the
# test scripts that lead to each screen.
target_link_libraries(vesperine_screen_frames PRIVATE vesperine::game)
target_compile_definitions(vesperine_screen_frames PRIVATE GAME_ASSET_DIR="${GAME_ASSET_DIR}"
                                                 SCRIPT_DIR="${PROJECT_SOURCE_DIR}/tests/scripts")
if(TARGET vesperine_placeholder_assets)
  add_dependencies(vesperine_screen_frames vesperine_placeholder_assets)
endif()
