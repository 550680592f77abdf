# Fails when the shipped program carries a test or developer hook: the
# screenshot hook and its settings live only in tools/captura-tela's
# quarv-captura.
#   cmake -DPROGRAMA=<path> -DCAPTURA=<path of quarv-captura> -P semganchos.cmake
if(NOT PROGRAMA OR NOT EXISTS "${PROGRAMA}")
  message(FATAL_ERROR "Program not found: '${PROGRAMA}'")
endif()
if(NOT CAPTURA OR NOT EXISTS "${CAPTURA}")
  message(FATAL_ERROR "Capture program not found: '${CAPTURA}'")
endif()
set(_ganchos QUARV_CAPTURA_TELA QUARV_CAPTURA_BOTAO QUARV_CAPTURA_ATRASO_MS)
# The capture program holds the names, or the check below proves nothing.
file(STRINGS "${CAPTURA}" _nomes REGEX "QUARV_CAPTURA_")
foreach(_g ${_ganchos})
  if(NOT _nomes MATCHES "${_g}")
    message(FATAL_ERROR "${CAPTURA} does not hold ${_g}: the check reads the wrong names")
  endif()
endforeach()
file(STRINGS "${PROGRAMA}" _achados REGEX "QUARV_CAPTURA_")
if(_achados)
  message(FATAL_ERROR "${PROGRAMA} carries the screenshot hook: ${_achados}")
endif()
message(STATUS "${PROGRAMA}: no screenshot hook")
