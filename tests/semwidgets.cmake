# Fails when a program links the Qt widget library: the programs that run
# without windows (quarv-gerar on a server, the report core's tests) must start
# where no widget toolkit is installed.
#   cmake -DPROGRAMA=<path> -P semwidgets.cmake
if(NOT PROGRAMA OR NOT EXISTS "${PROGRAMA}")
  message(FATAL_ERROR "Program not found: '${PROGRAMA}'")
endif()
execute_process(COMMAND ldd "${PROGRAMA}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _libs ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${PROGRAMA} (${_rc}): ${_err}")
endif()
# ldd must have listed the Qt core library, or the check below proves nothing.
if(NOT _libs MATCHES "libQt6Core")
  message(FATAL_ERROR "ldd does not list libQt6Core for ${PROGRAMA}:\n${_libs}")
endif()
if(_libs MATCHES "libQt6Widgets")
  message(FATAL_ERROR "${PROGRAMA} links the Qt widget library:\n${_libs}")
endif()
message(STATUS "${PROGRAMA}: no Qt widget library")
