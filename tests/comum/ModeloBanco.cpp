// Builds the model database every test of a run copies (ctest runs it first,
// as the fixture the tests require): lc101_modelo_banco <file>.
#include <QTextStream>

#include "suite/BancoTeste.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    QTextStream err(stderr);
    if (argc != 2) {
        err << "uso: lc101_modelo_banco ARQUIVO\n";
        return 2;
    }
    const QString erro = suite::criaModeloBanco(QString::fromLocal8Bit(argv[1]));
    if (!erro.isEmpty()) {
        err << erro << '\n';
        return 1;
    }
    return 0;
}
