// Builds the model database every test of a run copies (ctest runs it first,
// as the fixture the tests require): lc101_modelo_banco <file>. The tests
// read the model from $LC101_MODELO_BANCO, <file> when it is unset
// (tests/comum/AmbienteExecucao.cpp); the model is built there too, so that
// a run that names another place (scripts/test, for a user who cannot write
// into the build folder) builds the model the tests read.
#include <QTextStream>

#include "suite/BancoTeste.h"
#include "tests/apoio/BancoModelo.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QTextStream err(stderr);
    if (argc != 2) {
        err << "uso: lc101_modelo_banco ARQUIVO\n";
        return 2;
    }
    const QString arquivo = qEnvironmentVariableIsEmpty("LC101_MODELO_BANCO")
                                ? QString::fromLocal8Bit(argv[1])
                                : qEnvironmentVariable("LC101_MODELO_BANCO");
    const QString erro = suite::criaModeloBanco(arquivo);
    if (!erro.isEmpty()) {
        err << erro << '\n';
        return 1;
    }
    return 0;
}
