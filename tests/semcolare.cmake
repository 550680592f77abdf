# Fails when a program that only needs the demo databases links the COLARE
# transport's libraries (curl, OpenSSL): the demo generator writes the COLARE
# files only where quarv_demodb_colare is linked.
#   cmake -DPROGRAMA=<path> -P semcolare.cmake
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
foreach(_lib libcurl libssl libcrypto)
  if(_libs MATCHES "${_lib}")
    message(FATAL_ERROR "${PROGRAMA} links ${_lib}:\n${_libs}")
  endif()
endforeach()
message(STATUS "${PROGRAMA}: neither curl nor OpenSSL")
