# Fails when a layout writer builds SQL text out of values: every writer
# builds its queries with quarv::gen::Consulta, whose text is only the code's
# own literals and whose values are bound parameters. Run as
#   cmake -DFONTES=<source folder> -P sqlvinculado.cmake
file(GLOB _arquivos ${FONTES}/generation/2019/*.cpp ${FONTES}/generation/2019/*.h
     ${FONTES}/generation/2018/*.cpp ${FONTES}/generation/2018/*.h)
set(_proibidos
  "setCommandText\\("                       # a dataset given SQL text
  "\\.query\\("                             # a query run around the builder
  "\\.execute\\("                           # an update run around the builder
  "TodasEntidades"                          # the entity list as text
  "QString[A-Za-z]*\\(\"[^\"]*([Ss][Ee][Ll][Ee][Cc][Tt] |[Ww][Hh][Ee][Rr][Ee] |[Ff][Rr][Oo][Mm] | [Ii][Nn] \\()"
                                            # SQL written as a QString, which can be concatenated
  "'\" *\\+"                                # a quote closed and a value appended
  "\\+ *\"'"                                # a value appended and a quote opened
)
set(_falhas "")
foreach(_arq ${_arquivos})
  file(STRINGS ${_arq} _linhas)
  set(_n 0)
  foreach(_linha IN LISTS _linhas)
    math(EXPR _n "${_n} + 1")
    foreach(_p ${_proibidos})
      if(_linha MATCHES "${_p}")
        string(APPEND _falhas "${_arq}:${_n}: ${_linha}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
list(LENGTH _arquivos _qtd)
if(_qtd EQUAL 0)
  message(FATAL_ERROR "Nenhum escritor encontrado em ${FONTES}/generation")
endif()
if(_falhas)
  message(FATAL_ERROR "SQL montado com valores nos escritores (use Consulta com valores vinculados):\n${_falhas}")
endif()
message(STATUS "${_qtd} arquivos de escritores sem SQL montado com valores")
