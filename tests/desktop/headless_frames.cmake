# The program run headless for a few frames, judged by what it did: it ends with exit code 0,
# the title screen is the first scene it runs, no fallback scene stands in for it, and the
# frames went by.
execute_process(
  COMMAND ${PROGRAM} --headless --frames 30 --data ${DATA} --trace ${TRACE}
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}")
endif()
file(STRINGS ${TRACE} scenes REGEX "\tscene\t")
list(GET scenes 0 first)
if(NOT first MATCHES "^0\tscene\trun HelloWorld$")
  message(FATAL_ERROR "first scene line: '${first}'")
endif()
file(STRINGS ${TRACE} fallback REGEX "first scene could not be built")
if(fallback)
  message(FATAL_ERROR "${fallback}")
endif()
file(STRINGS ${TRACE} last_frame REGEX "^29\t")
if(NOT last_frame)
  message(FATAL_ERROR "the trace ends before frame 29")
endif()
