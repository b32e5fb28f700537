# Renders one showcase scene headless (offscreen GL) and fails when the picture comes out
# blank or nearly uniform. Run by CTest with -DGAME= -DCHECK= -DSCENE= -DWORK= -DFRAMES=.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(shot "${WORK}/${SCENE}.png")
execute_process(
  COMMAND "${GAME}" --headless --scene "${SCENE}" --frames "${FRAMES}" --data-dir "${WORK}/data"
          --screenshot "${shot}"
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${SCENE}: the game exited with ${code}")
endif()
execute_process(
  COMMAND "${CHECK}" "${shot}" --size 1280x720 --min-colours 100 --min-contrast 12
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${SCENE}: the screenshot is not a real picture")
endif()
