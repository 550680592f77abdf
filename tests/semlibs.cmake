# Fails when a program links a library it must do without: the programs that
# run without windows (quarv-gerar on a server, the report core's tests) link
# no Qt widget library; a program that only needs the demo databases links no
# COLARE transport (curl, OpenSSL).
#   cmake -DPROGRAMA=<path> -DPROIBIDAS=libcurl,libssl,libcrypto -P semlibs.cmake
if(NOT PROGRAMA OR NOT EXISTS "${PROGRAMA}")
  message(FATAL_ERROR "Program not found: '${PROGRAMA}'")
endif()
if(NOT PROIBIDAS)
  message(FATAL_ERROR "No library named (-DPROIBIDAS=lib1,lib2)")
endif()
string(REPLACE "," ";" PROIBIDAS "${PROIBIDAS}")
execute_process(COMMAND ldd "${PROGRAMA}" RESULT_VARIABLE _rc OUTPUT_VARIABLE _libs ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${PROGRAMA} (${_rc}): ${_err}")
endif()
# ldd must have listed the Qt core library, or the check below proves nothing.
if(NOT _libs MATCHES "libQt6Core")
  message(FATAL_ERROR "ldd does not list libQt6Core for ${PROGRAMA}:\n${_libs}")
endif()
foreach(_lib ${PROIBIDAS})
  if(_libs MATCHES "${_lib}")
    message(FATAL_ERROR "${PROGRAMA} links ${_lib}:\n${_libs}")
  endif()
endforeach()
message(STATUS "${PROGRAMA}: none of ${PROIBIDAS}")
