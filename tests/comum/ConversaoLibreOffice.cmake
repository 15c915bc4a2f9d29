# Read by ctest after a folder's tests are listed (TEST_INCLUDE_FILES of
# tests/rreo/anexo14, tests/rgf/anexo02, tests/demo and tests/platform/office): the tests that
# convert an old-format .xls workbook with LibreOffice, twice each (the
# test makes the .xls, the program converts it back). LibreOffice is heavy:
# alone such a test takes 30 to 40 s; several at once on a loaded machine
# ran past the usual bound. They take turns (one lock), under a bound that
# holds under load. A name ctest has not listed yet is passed over, so each
# name is set on its own.
foreach(teste
    JanelaAnexo14.PlanilhaXlsDoTceMaConvertidaEPreenchida
    JanelaRgfAnexo2.PlanilhaXlsDoTceMaConvertidaEPreenchida
    DemoMaranhao.ListaPedeAPlanilhaDoTceEOAnexoPreencheACopiaDoXls
    ConversaoEmPastaComAcentos.XlsDoTribunalConvertidoEPreenchido)
  set_tests_properties(${teste} PROPERTIES RESOURCE_LOCK lc101_libreoffice TIMEOUT 1800)
endforeach()
