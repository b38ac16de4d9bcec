add_game_test(render_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_render_target.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_render_sprites.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_render_particles.cpp
  LIBS vesperine::engine GLES2)
