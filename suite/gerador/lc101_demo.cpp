// lc101_demo: builds the demo installation (two exercise years of a fictional
// municipality) that the program, the end-to-end tests and the benchmarks use.
//
//   lc101_demo [--destino PASTA] [--ano 2012] [--escala 1] [--estado GO]
//              [--semente 2012] [--sobrescrever]
//
// Then run the program with LC101_EXE_DIR=PASTA.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>

#include "suite/InstalacaoDemo.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lc101_demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cria a instalação de demonstração do módulo LC 101: gorv.ini, a árvore GORV_8 com "
                       "as bases do exercício e do anterior e a pasta TABDEF."));
    parser.addHelpOption();
    const QCommandLineOption destino(QStringList{"d", "destino"}, QStringLiteral("Pasta da instalação (padrão: demo)."),
                                     QStringLiteral("pasta"), QStringLiteral("demo"));
    const QCommandLineOption ano(QStringList{"a", "ano"}, QStringLiteral("Ano do exercício (padrão: 2012)."),
                                 QStringLiteral("ano"), QStringLiteral("2012"));
    const QCommandLineOption escala(QStringList{"e", "escala"},
                                    QStringLiteral("Multiplica o volume de dados (padrão: 1)."), QStringLiteral("n"),
                                    QStringLiteral("1"));
    const QCommandLineOption estado(QStringLiteral("estado"), QStringLiteral("Sigla do estado (padrão: GO)."),
                                    QStringLiteral("uf"), QStringLiteral("GO"));
    const QCommandLineOption semente(QStringLiteral("semente"), QStringLiteral("Semente dos dados (padrão: 2012)."),
                                     QStringLiteral("n"), QStringLiteral("2012"));
    const QCommandLineOption sobrescrever(QStringLiteral("sobrescrever"),
                                          QStringLiteral("Substitui a pasta de destino se ela existir."));
    parser.addOptions({destino, ano, escala, estado, semente, sobrescrever});
    parser.process(app);

    QTextStream err(stderr);
    bool ok1 = false, ok2 = false, ok3 = false;
    demo::OpcoesDemo o;
    o.destino = parser.value(destino);
    o.ano = parser.value(ano).toInt(&ok1);
    o.escala = parser.value(escala).toInt(&ok2);
    o.semente = parser.value(semente).toULongLong(&ok3);
    o.estado = parser.value(estado).toUpper();
    o.sobrescrever = parser.isSet(sobrescrever);
    if (!ok1 || !ok2 || !ok3) {
        err << "Valor numérico inválido em --ano, --escala ou --semente.\n";
        return 2;
    }
    const bool terminal = isatty(fileno(stderr));
    o.progresso = [&](const QString& linha) {
        if (terminal)
            err << '\r' << linha.leftJustified(60) << Qt::flush;
        else if (!linha.endsWith(QLatin1Char('%')) || linha.endsWith(QLatin1String(" 100%")))
            err << linha << '\n' << Qt::flush;
    };
    QElapsedTimer relogio;
    relogio.start();
    const QString erro = demo::criaInstalacaoDemo(o);
    if (terminal) err << '\n';
    if (!erro.isEmpty()) {
        err << "Erro: " << erro << '\n';
        return 1;
    }
    err << "Instalação de demonstração criada em " << o.destino << " ("
        << QString::number(relogio.elapsed() / 1000.0, 'f', 1) << " s).\n"
        << "Execute o programa com LC101_EXE_DIR=" << o.destino << '\n';
    return 0;
}
