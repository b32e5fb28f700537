# Plays one script with the game, headless, in a fresh data directory; the script's exit
# code is the test's. Run by CTest with -DGAME= -DSCRIPT= -DWORK= and optionally -DSCENE=
# and -DFLAGS= (extra flags, separated by spaces).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(sceneArgs)
if(SCENE)
  set(sceneArgs --scene "${SCENE}")
endif()
separate_arguments(flagArgs UNIX_COMMAND "${FLAGS}")
execute_process(
  COMMAND "${GAME}" --headless --data-dir "${WORK}" ${sceneArgs} ${flagArgs} --script "${SCRIPT}"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: the game exited with ${code}")
endif()
