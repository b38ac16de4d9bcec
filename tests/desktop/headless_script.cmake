# The program driven headless by a script, judged by what it did: exit code 0, the start hook
# logged, and the rewarded video granted from the host's thread reached the game's log.
# RENDERER: the renderer the trace must name (the environment asked for it).
execute_process(
  COMMAND ${PROGRAM} --headless --data ${DATA} --trace ${TRACE} --script ${SCRIPT}
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}")
endif()
set(expected_lines "\tlog\tapp_start_hook$" "\tlog\tget_free_item_video callRewardedVideo$")
if(RENDERER)
  list(APPEND expected_lines "^0\tplatform\trenderer ${RENDERER}$")
endif()
foreach(expected ${expected_lines})
  file(STRINGS ${TRACE} found REGEX "${expected}")
  if(NOT found)
    message(FATAL_ERROR "the trace has no line '${expected}'")
  endif()
endforeach()
