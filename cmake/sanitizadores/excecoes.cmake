# Read by ctest in the sanitizer build, after the tests of tests/core/janelas are
# listed: the few tests where one check of a sanitizer is off, each with why.
# Every other check stays on in them.

# While a web page is destroyed, Qt WebEngine frees an object of its own
# (88 bytes) as a smaller type (24 bytes): a new/delete size mismatch raised
# wholly inside libQt6WebEngineCore (~WebContentsAdapter), which
# AddressSanitizer cannot suppress by pattern. Off for the tests that make
# the STN browser's page.
set_tests_properties(
  NavegadorSTN.PaginasAbreONavegadorNoIndice
  NavegadorSTN.SemVisualizadorDizQualArquivoNaoAbriu
  PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0")
