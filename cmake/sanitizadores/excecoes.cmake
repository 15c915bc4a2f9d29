# Read by ctest in the sanitizer build, after the tests of tests/core are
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

# The test passes, then LeakSanitizer's own tracer crashes at exit ("Tracer
# caught signal 11") reading a dynamic TLS entry that glibc left with a
# garbage address ("DTLS 15 at 0x1e77-..."), every run; skipping thread
# storage (use_tls=0) only trades the crash for false leaks of memory that
# thread storage holds. No leak check for it; the address and
# undefined-behaviour checks stay on.
set_tests_properties(
  Principal.ErroDeBancoNumBotaoChegaAoTratadorDoPrograma
  PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
