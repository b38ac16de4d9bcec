# The headless memory bench runs the whole game on the placeholder assets.
target_link_libraries(headless_memory PRIVATE game)
target_compile_definitions(headless_memory PRIVATE GAME_ASSET_DIR="${GAME_ASSET_DIR}")
if(TARGET placeholder_assets)
  add_dependencies(headless_memory placeholder_assets)
endif()
