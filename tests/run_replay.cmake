# Records one scenario's level run (--record, with the live run's telemetry),
# replays the recording headless (--replay, with the replay's telemetry) and
# requires the replay to end as recorded and its series to equal the live one.
get_filename_component(name ${SCENARIO} NAME_WE)
set(recording ${WORK}/${name}.avr)
file(REMOVE ${recording} ${WORK}/${name}.live.csv ${WORK}/${name}.replay.csv)
execute_process(COMMAND ${EXE} --scenario ${SCENARIO} --record ${recording} --telemetry ${WORK}/${name}.live.csv
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${out}${err}scenario ${name} failed with exit code ${rc}")
endif()
file(SIZE ${recording} bytes)
execute_process(COMMAND ${EXE} --replay ${recording} --headless --telemetry ${WORK}/${name}.replay.csv
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("recording of ${bytes} bytes\n${out}${err}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "matches the recording")
  message(FATAL_ERROR "the replay of ${name} does not end as recorded (exit code ${rc})")
endif()
file(SHA256 ${WORK}/${name}.live.csv live)
file(SHA256 ${WORK}/${name}.replay.csv replayed)
if(NOT live STREQUAL replayed)
  message(FATAL_ERROR "the replay's telemetry differs from the live run's (${name}.live.csv, ${name}.replay.csv in ${WORK})")
endif()
