# The headless memory bench runs the whole game on the placeholder assets.
target_link_libraries(vesperine_headless_memory PRIVATE vesperine::game)
target_compile_definitions(vesperine_headless_memory PRIVATE GAME_ASSET_DIR="${GAME_ASSET_DIR}")
if(TARGET vesperine_placeholder_assets)
  add_dependencies(vesperine_headless_memory vesperine_placeholder_assets)
endif()
