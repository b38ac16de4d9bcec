# Work posted to the frame loop from other threads: its bound and the quit.
add_game_test(engine_posted_work_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_posted_work.cpp
              LIBS vesperine::engine LABELS threads)
