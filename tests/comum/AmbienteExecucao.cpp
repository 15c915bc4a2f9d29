// What every test process finds in its environment, set before main (and so
// before the application object reads it) unless the caller already set it:
// the source tree (suite/schema.sql and the fixtures) and the test run's
// model database (suite/BancoTeste.h). Set here rather than as properties of
// the discovered tests: those flatten a list value (several variables) into
// loose words.
#include <QByteArray>
#include <QtGlobal>

namespace {

void poeSeAusente(const char* nome, const char* valor) {
    if (qEnvironmentVariableIsEmpty(nome)) qputenv(nome, QByteArray(valor));
}

const bool ambiente = [] {
    poeSeAusente("LC_ALL", "C.UTF-8");
    poeSeAusente("LC101_SOURCE_DIR", LC101_SOURCE_DIR);
    poeSeAusente("LC101_MODELO_BANCO", LC101_MODELO_BANCO);
    return true;
}();

}  // namespace
