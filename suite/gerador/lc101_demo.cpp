// lc101_demo: builds the demo installation (two exercise years of a fictional
// municipality) that the program, the end-to-end tests and the benchmarks use.
//
//   lc101_demo [--destino PASTA] [--ano 2012] [--escala 1] [--estado GO]
//              [--semente 2012] [--sobrescrever]
//
// Then run the program with LC101_EXE_DIR=PASTA. Exit status 2 for a bad
// option (nothing is written), 1 when the installation could not be made,
// also when a SIGTERM or SIGINT stopped it: the half-built folder is then
// removed, as after any failure.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>

#include "platform/db/PastaDeTravas.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/text/OperacaoCancelada.h"
#include "suite/EstadosDemo.h"
#include "suite/InstalacaoDemo.h"

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"lc101_demo"_s);
    // A SIGTERM or SIGINT (Ctrl+C, a script's timeout) stops the load at its
    // next step instead of killing the process under the Firebird client
    // (which, left alone, shut its engine down and ended the generator in
    // std::terminate with its half-built folder left behind). Installed
    // before the first connection, as the program installs it; the load
    // runs no event loop, so only the request is kept.
    db::aoSinalDeTermino(&app, [] {});

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Cria a instalação de demonstração do módulo LC 101: gorv.ini, a árvore GORV_8 com "
        "as bases do exercício e do anterior e a pasta TABDEF."_s);
    parser.addHelpOption();
    const QCommandLineOption destino(QStringList{"d", "destino"}, u"Pasta da instalação (padrão: demo)."_s, u"pasta"_s,
                                     u"demo"_s);
    const QCommandLineOption ano(QStringList{"a", "ano"}, u"Ano do exercício (padrão: 2012)."_s, u"ano"_s, u"2012"_s);
    const QCommandLineOption escala(QStringList{"e", "escala"}, u"Multiplica o volume de dados (padrão: 1)."_s, u"n"_s,
                                    u"1"_s);
    const QCommandLineOption estado(
        u"estado"_s, u"Sigla do estado do cliente: %1 (padrão: GO)."_s.arg(demo::estadosDemo().join(u", "_s)), u"uf"_s,
        u"GO"_s);
    const QCommandLineOption semente(u"semente"_s, u"Semente dos dados (padrão: 2012)."_s, u"n"_s, u"2012"_s);
    const QCommandLineOption sobrescrever(u"sobrescrever"_s, u"Substitui a pasta de destino se ela existir."_s);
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
    if (const QString recusa = demo::recusaEstado(o.estado); !recusa.isEmpty()) {
        err << recusa << '\n';
        return 2;
    }
    const bool terminal = isatty(fileno(stderr));
    o.progresso = [&](const QString& linha) {
        if (db::terminoSolicitado()) throw OperacaoCancelada();
        if (terminal)
            err << '\r' << linha.leftJustified(60) << Qt::flush;
        else if (!linha.endsWith(QLatin1Char('%')) || linha.endsWith(QLatin1String(" 100%")))
            err << linha << '\n' << Qt::flush;
    };
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    bool interrompida = false;
    try {
        // A statement in flight is cut short by the request as well.
        const db::InterrupcaoNoTermino interrupcao;
        erro = demo::criaInstalacaoDemo(o);
    } catch (const OperacaoCancelada&) {
        interrompida = true;
    }
    if (terminal) err << '\n';
    // A step that turned the cancel into its own failure counts as stopped too.
    if (interrompida || (!erro.isEmpty() && db::terminoSolicitado())) {
        err << "Interrompido: a instalação de demonstração não foi criada em " << o.destino << ".\n";
        return 1;
    }
    if (!erro.isEmpty()) {
        // A user the engine's lock folder refuses reads what to do about it;
        // the engine's words follow as the technical detail.
        if (const QString travas = db::motor::recusaDaPastaDeTravas(); !travas.isEmpty()) {
            err << "Erro: não foi possível criar a instalação de demonstração.\n\n"
                << QString(travas).replace(u'\r', u'\n') << "\n\nDetalhe técnico: " << erro << '\n';
            return 1;
        }
        err << "Erro: " << erro << '\n';
        return 1;
    }
    err << "Instalação de demonstração criada em " << o.destino << " ("
        << QString::number(relogio.elapsed() / 1000.0, 'f', 1) << " s).\n"
        << "Execute o programa com LC101_EXE_DIR=" << o.destino << '\n';
    return 0;
}
