# Audio over the dummy driver, and the key-value store.
add_game_test(engine_audio_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_audio.cpp LIBS vesperine::engine)
add_game_test(engine_store_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_store.cpp ${CMAKE_CURRENT_LIST_DIR}/test_store_shared.cpp
  LIBS vesperine::engine)
