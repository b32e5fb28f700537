# Rides the physics test track with its scripted rider, headless, and fails unless the run
# exits with 0 and the rider reports the ride passed (so a run in which the rider never
# took the bike cannot pass). Run by CTest with -DGAME= -DWORK=.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{SKYSTUNT_RIDE_CHECK} 1)
execute_process(
  COMMAND "${GAME}" --headless --scene PhysicsTestTrack --seconds 30 --data-dir "${WORK}/data"
          --log-file "${WORK}/ride.log"
  RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
file(STRINGS "${WORK}/ride.log" ride REGEX "ride check|PhysicsTestTrack")
foreach(line IN LISTS ride)
  message(STATUS "${line}")
endforeach()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the ride check exited with ${code}")
endif()
if(NOT ride MATCHES "ride check passed")
  message(FATAL_ERROR "the ride check never reported a finished ride")
endif()
