# Run by the build (cmake -P) before a table builder library compiles: every
# #include of the library's files, and of the files of every library it
# links, must name either a file of those libraries or a header of the C++
# library or Qt Core. A widget header (<QWidget>, <QtWidgets/...>, "platform/
# ui/...") or the data module ("core/dados/BaseDados.h") fails the build here, even
# where the include alone would compile.
#
#   -DLISTA=<file>    sets FONTES (the files to read) and PERMITIDOS (the
#                     files that may be included), absolute paths
#   -DRAIZ=<dir>      the project root, from which quoted includes are named
#   -DQTCORE=<dir>    Qt Core's include folder
#   -DNOME=<library>  for the message
#   -DCARIMBO=<file>  written when every include passes
cmake_minimum_required(VERSION 3.25)
include("${LISTA}")
set(erros "")
foreach(fonte IN LISTS FONTES)
  file(STRINGS "${fonte}" linhas REGEX "^[ \t]*#[ \t]*include")
  get_filename_component(pasta "${fonte}" DIRECTORY)
  foreach(linha IN LISTS linhas)
    if(linha MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(nome "${CMAKE_MATCH_1}")
      # As the compiler looks: the including file's folder first.
      if(EXISTS "${pasta}/${nome}")
        get_filename_component(caminho "${pasta}/${nome}" ABSOLUTE)
      else()
        get_filename_component(caminho "${RAIZ}/${nome}" ABSOLUTE)
      endif()
      if(NOT caminho IN_LIST PERMITIDOS)
        list(APPEND erros "${fonte}: \"${nome}\" is not a file of a library that ${NOME} may link")
      endif()
    elseif(linha MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(nome "${CMAKE_MATCH_1}")
      # Qt's headers all start with Q; only Qt Core's are in reach.
      if(nome MATCHES "^Q" AND NOT nome MATCHES "^QtCore/" AND NOT EXISTS "${QTCORE}/${nome}")
        list(APPEND erros "${fonte}: <${nome}> is not a header of Qt Core")
      endif()
    endif()
  endforeach()
endforeach()
if(erros)
  list(JOIN erros "\n  " texto)
  message(FATAL_ERROR "${NOME}: a table builder reaches only the builder kit, platform_db, platform_dataset, "
                      "platform_text, Qt Core and other builder libraries:\n  ${texto}")
endif()
file(TOUCH "${CARIMBO}")
