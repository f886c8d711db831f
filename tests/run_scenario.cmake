# Runs one scenario file; a file named fails_* must exit 1 (expectations failed),
# every other file must exit 0.
get_filename_component(name ${SCENARIO} NAME_WE)
execute_process(COMMAND ${EXE} --scenario ${SCENARIO} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(name MATCHES "^fails_")
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "scenario ${name} was expected to fail with exit code 1, got ${rc}")
  endif()
elseif(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario ${name} failed with exit code ${rc}")
endif()
