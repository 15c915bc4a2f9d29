# Helpers shared by every folder's CMakeLists.txt.
#
# Each folder lists its files by name (no globbing: a new file is seen because
# someone wrote it down, and automoc sees every header) and the libraries its
# files include, no more. A project library named in DEPS that does not exist
# stops the configuration (lc101_check_dependencies, called last by the root).

# The model database every test of a run copies (tests/comum/CMakeLists.txt).
set(LC101_MODELO_BANCO "${CMAKE_BINARY_DIR}/modelo-banco/modelo.fdb")

# lc101_library(<name> SOURCES <files>... [DEPS <targets>...])
# Builds the listed .cpp/.h files into a static library (an interface library
# when no .cpp is listed). The project root is on the include path, so
# headers are included by their path from the root:
# #include "platform/text/Win1252.h".
function(lc101_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  _lc101_note_dependencies(${name} ${ARG_DEPS})
  set(cpps ${ARG_SOURCES})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
  else()
    add_library(${name} INTERFACE ${ARG_SOURCES})
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# lc101_quadro_library(<name> SOURCES <files>... [DEPS <targets>...])
# The table builders of a folder, which compute and never reach a window: a
# library like lc101_library's that may link only the builder kit
# (core_quadro, core_rotinas), platform_db, platform_dataset, platform_text,
# Qt Core and other builder libraries (named *_quadro or *_quadros); naming
# anything else stops the configuration. Before the library compiles, the
# build reads every #include of its files and of the libraries it links
# (cmake/ConfereInclusoes.cmake, set up by lc101_check_builder_includes): a
# header of another library, such as a widget header or the data module's,
# fails the build there. The program <name>_ligacao, built with everything
# else, links every object of the library against those libraries alone, so
# a builder that reads the data module (dm) or the run state does not link.
function(lc101_quadro_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  foreach(dep IN LISTS ARG_DEPS)
    if(NOT dep MATCHES "^(core_quadro|core_rotinas|platform_db|platform_dataset|platform_text|Qt6::Core|.+_quadros?)$")
      message(FATAL_ERROR "${name}: a builder library links only the builder kit, platform_db, "
                          "platform_dataset, platform_text, Qt6::Core and other builder libraries, not ${dep}")
    endif()
  endforeach()
  lc101_library(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY LC101_QUADROS ${name})
  add_executable(${name}_ligacao "${PROJECT_SOURCE_DIR}/cmake/LigacaoQuadro.cpp")
  target_link_libraries(${name}_ligacao PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
endfunction()

# lc101_link_whole(<target> <PRIVATE|INTERFACE> <libraries>...)
# Links every object of the listed static libraries into <target> (or into
# whatever links <target>, for an interface library): window libraries
# register their windows from static objects that nothing references, which
# an ordinary link would drop. The archives and the two linker switches go in
# as one SHELL group: CMake removes repeated link options, and two separate
# "--whole-archive"/"--no-whole-archive" pairs on one link line (the
# program's own and one it inherits) would lose the second pair, leaving its
# archives outside it. The ordinary link of the same libraries follows, for
# their own dependencies.
function(lc101_link_whole alvo escopo)
  set(arquivos "")
  foreach(lib IN LISTS ARGN)
    get_target_property(tipo ${lib} TYPE)
    if(tipo STREQUAL "STATIC_LIBRARY")
      list(APPEND arquivos "$<TARGET_FILE:${lib}>")
    endif()
  endforeach()
  if(arquivos)
    list(JOIN arquivos " " grupo)
    target_link_options(${alvo} ${escopo} "SHELL:-Wl,--whole-archive ${grupo} -Wl,--no-whole-archive")
  endif()
  target_link_libraries(${alvo} ${escopo} ${ARGN})
endfunction()

# lc101_test(<name> SOURCES <files>... [DEPS <targets>...]
#            [APLICACAO Nucleo|Qt|LC101] [RAIZ <regex>])
# One GoogleTest executable from the listed files, linked with the
# test-support library (teste_apoio, tests/apoio); every test runs offscreen,
# knows where the project and the suite's files are, and copies its
# databases from the run's model (built first, by the fixture). APLICACAO gives the
# program its one application object, made before the first test
# (tests/comum/AplicacaoTeste.h): a QCoreApplication, a QApplication or the
# program's own. RAIZ names the tests that need root (they make users,
# change ownership or mount file systems), by a regular expression on their
# names ("Suite.Teste"): they carry the label raiz besides the program's, and
# scripts/test runs them as root while the others run as a user who is not
# root, as the program runs. Run by a user, they skip, saying why.
#
#   lc101_test(test_platform_ipc SOURCES CanalLocalTest.cpp
#              RAIZ "^CanalLocal\\.SocketDeOutroUsuarioERecusado$")
function(lc101_test name)
  cmake_parse_arguments(ARG "" "APLICACAO;RAIZ" "SOURCES;DEPS" ${ARGN})
  set(aplicacao "")
  if(ARG_APLICACAO)
    set(aplicacao teste_aplicacao_${ARG_APLICACAO})
    if(NOT TARGET ${aplicacao})
      message(FATAL_ERROR "${name}: unknown APLICACAO ${ARG_APLICACAO} (Nucleo, Qt or LC101)")
    endif()
  endif()
  _lc101_note_dependencies(${name} ${ARG_DEPS})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE teste_execucao teste_apoio ${aplicacao} ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    LC101_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LC101_FIXTURES_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # One variable only: the discovered tests' properties are written out
    # word by word, and a list value would shift every later property. The
    # other variables come from tests/comum/AmbienteExecucao.cpp.
    # The program's name as the label: `ctest -L '^test_core_dados$'` runs one
    # program's tests (scripts/testa-sanitizadores).
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               FIXTURES_REQUIRED lc101_modelo_banco
               LABELS ${name}
               TIMEOUT 300)
  if(ARG_RAIZ)
    _lc101_rotula_raiz(${name} "${ARG_RAIZ}")
  endif()
endfunction()

# Labels raiz the tests of <name> whose names match <regex>. The tests are
# listed when ctest reads the folder (PRE_TEST discovery), into the variable
# <name>_TESTS; a file read after that list sets the labels (the discovered
# tests' properties take one label only).
function(_lc101_rotula_raiz name regex)
  set(arquivo "${CMAKE_CURRENT_BINARY_DIR}/${name}_raiz.cmake")
  file(WRITE "${arquivo}" "\
set(_lc101_raiz 0)
foreach(_lc101_teste IN LISTS ${name}_TESTS)
  if(_lc101_teste MATCHES [==[${regex}]==])
    set_tests_properties(\"\${_lc101_teste}\" PROPERTIES LABELS \"${name};raiz\")
    math(EXPR _lc101_raiz \"\${_lc101_raiz} + 1\")
  endif()
endforeach()
if(_lc101_raiz EQUAL 0)
  message(WARNING \"${name}: RAIZ [==[${regex}]==] names no test\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${arquivo}")
endfunction()

# lc101_test_support(<name> SOURCES <files>... [DEPS <targets>...])
# Test helpers shared by several test programs (tests/comum): an object
# library when .cpp files are listed (their objects, test environments
# included, go into every program that links it), an interface library for
# headers alone.
function(lc101_test_support name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  _lc101_note_dependencies(${name} ${ARG_DEPS})
  set(cpps ${ARG_SOURCES})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  if(cpps)
    add_library(${name} OBJECT ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} GTest::gtest)
    target_compile_options(${name} PRIVATE -Wall -Wextra)
  else()
    add_library(${name} INTERFACE ${ARG_SOURCES})
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} GTest::gtest)
  endif()
endfunction()

# Remembers which project libraries a target names, for the check below.
# Imported targets (Qt6::Widgets) and library files (a path) are the
# packages' business: find_package already failed when one is missing.
function(_lc101_note_dependencies name)
  foreach(dep IN LISTS ARGN)
    if(NOT dep MATCHES "::" AND NOT IS_ABSOLUTE "${dep}")
      set_property(GLOBAL APPEND PROPERTY LC101_DEPENDENCIES "${name}:${dep}")
    endif()
  endforeach()
endfunction()

# The include check of every builder library (lc101_quadro_library), set up
# once every folder has been added, when the libraries each one links are
# known: a command that runs cmake/ConfereInclusoes.cmake over the files of
# the library and of every project library it links, directly or not, whose
# files are the only ones it may include. It runs again when one of those
# files changes, and the library waits for it.
function(lc101_check_builder_includes)
  get_property(quadros GLOBAL PROPERTY LC101_QUADROS)
  get_target_property(qtcore_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  set(qtcore "")
  foreach(dir IN LISTS qtcore_dirs)
    if(dir MATCHES "/QtCore$")
      set(qtcore "${dir}")
    endif()
  endforeach()
  if(NOT qtcore)
    message(FATAL_ERROR "Qt Core's include folder not found among ${qtcore_dirs}")
  endif()
  foreach(quadro IN LISTS quadros)
    set(pendentes ${quadro})
    set(vistas "")
    set(arquivos "")
    while(pendentes)
      list(POP_FRONT pendentes lib)
      if(lib IN_LIST vistas OR lib MATCHES "\\$<|::" OR NOT TARGET ${lib})
        continue()
      endif()
      list(APPEND vistas ${lib})
      get_target_property(pasta ${lib} SOURCE_DIR)
      get_target_property(fontes ${lib} SOURCES)
      foreach(f IN LISTS fontes)
        get_filename_component(f "${f}" ABSOLUTE BASE_DIR "${pasta}")
        list(APPEND arquivos "${f}")
      endforeach()
      get_target_property(ligadas ${lib} INTERFACE_LINK_LIBRARIES)
      if(ligadas)
        list(APPEND pendentes ${ligadas})
      endif()
    endwhile()
    set(lista "${CMAKE_BINARY_DIR}/inclusoes/${quadro}.cmake")
    file(CONFIGURE OUTPUT "${lista}" CONTENT "set(FONTES \"@arquivos@\")\nset(PERMITIDOS \"@arquivos@\")\n" @ONLY)
    set(carimbo "${CMAKE_BINARY_DIR}/inclusoes/${quadro}.ok")
    add_custom_command(OUTPUT "${carimbo}"
      COMMAND ${CMAKE_COMMAND} -DLISTA=${lista} -DRAIZ=${PROJECT_SOURCE_DIR} -DQTCORE=${qtcore}
              -DNOME=${quadro} -DCARIMBO=${carimbo} -P "${PROJECT_SOURCE_DIR}/cmake/ConfereInclusoes.cmake"
      DEPENDS ${arquivos} "${lista}" "${PROJECT_SOURCE_DIR}/cmake/ConfereInclusoes.cmake"
      COMMENT "Checking the includes of ${quadro}"
      VERBATIM)
    add_custom_target(${quadro}_inclusoes DEPENDS "${carimbo}")
    add_dependencies(${quadro} ${quadro}_inclusoes)
  endforeach()
endfunction()

# Every project library some target named must exist once every folder has
# been added: a misspelled or missing one fails here, not at link time.
# The builder libraries' include check is set up here too.
function(lc101_check_dependencies)
  get_property(pairs GLOBAL PROPERTY LC101_DEPENDENCIES)
  set(missing "")
  foreach(pair IN LISTS pairs)
    string(REPLACE ":" ";" parts "${pair}")
    list(GET parts 1 dep)
    if(NOT TARGET ${dep})
      list(APPEND missing "${pair}")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " text)
    message(FATAL_ERROR "Unknown libraries (target:library): ${text}")
  endif()
  lc101_check_builder_includes()
endfunction()
