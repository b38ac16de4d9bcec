# The program driven headless by a script, judged by what it did: exit code 0, the start hook
# logged, and the rewarded video granted from the host's thread reached the game's log.
execute_process(
  COMMAND ${PROGRAM} --headless --data ${DATA} --trace ${TRACE} --script ${SCRIPT}
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}")
endif()
foreach(expected "\tlog\tapp_start_hook$" "\tlog\tget_free_item_video callRewardedVideo$")
  file(STRINGS ${TRACE} found REGEX "${expected}")
  if(NOT found)
    message(FATAL_ERROR "the trace has no line '${expected}'")
  endif()
endforeach()
