// Program entry: the developer-mode package window, then the long-lived data
// modules and the main window in their fixed order, then the event loop.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "core/dados/BaseDados.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/inicio/InicioQt.h"
#include "core/inicio/LC101.h"
#include "core/inicio/PackForm.h"
#include "core/inicio/TerminoDoPrograma.h"
#include "core/inicio/UDMImg.h"
#include "core/dados/UDmMs.h"
#include "core/comum/Utilitarios.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/ipc/ConstantesHandoff.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    preparaAntesDaAplicacao();
    AplicacaoLC101 app(argc, argv);
    instalaTraducaoQt();
    QCoreApplication::setApplicationName(u"lc101"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(LC101_VERSAO));
    // The program ends when the main window closes (its FormClose), never
    // because the package window was the last one open for a moment.
    QApplication::setQuitOnLastWindowClosed(false);
    // A request to end (a logout or shutdown, kill, Ctrl+C) ends as "Sair"
    // does: the event loops return, then the main window and the data
    // module go in order below, its transactions rolled back; a box on the
    // screen closes as cancelled and no other is shown.
    instalaTerminoPorSinal(&app);

    // 1. Developer mode: the package information window first. A request to
    //    end while it waits closes it and ends the program (status 0): the
    //    application's quit that the request asks for does not reach a
    //    dialog's own loop before the main loop runs.
    if (QCoreApplication::arguments().value(2) == QLatin1String(handoff::kChaveDesenvolvedor)) {
        TFrmPackage pacote;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, &pacote, [&pacote] {
            if (TerminacaoSolicitada()) pacote.reject();
        });
        vigia.start(100);
        pacote.exec();
        if (TerminacaoSolicitada()) return 0;
    }
    // 2. The program's title (caption of the plain messages).
    ui::defineTituloAplicacao(u"LC 101 - Portária 249"_s);

    // 3. Data modules, then the main window (its construction runs FormCreate
    //    and attaches the databases).
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TFrmPrincipalKW63> principal;
    // From here on, the first box of the start-up included: should the
    // display go away (the X server ends, its connection breaks), Qt's
    // windowing layer calls exit(1) from wherever the program is; the
    // connections are then closed here, in order, and the process ends at
    // once, as a signal would end it (status 0 when one came).
    db::aoSairSemPedido([&principal, &modulo] {
        // The windows go with the process: a broken display takes nothing more.
        [[maybe_unused]] TFrmPrincipalKW63* janela = principal.release();
        modulo.reset();
    });
    // The program's own end, after a start-up box as after "Sair": the
    // windows and the connections closed in order, then the engine shut down
    // within its bound. A requested end (a signal) gives status 0.
    auto fim = [&principal, &modulo](int codigo) {
        principal.reset();
        modulo.reset();
        if (db::terminoSolicitado()) codigo = 0;
        db::saidaOrdenada(codigo);
        return codigo;
    };
    try {
        modulo = std::make_unique<Tdm>();
        DMMS = new TDMMS(&app);
        DMImg = new TDMImg(&app);
        principal = std::make_unique<TFrmPrincipalKW63>();
    } catch (...) {
        // A settings file refused (named in the box), a folder that cannot
        // be made: told, and the program ends.
        if (!db::terminoSolicitado()) TrataExcecaoNaoTratada(nullptr, std::current_exception());
        return fim(1);
    }

    // 4. The event loop. When start-up asked to end (hand-off refused, no
    //    database) the window is not shown: the user was already told why.
    //    Ended by a signal, the program ends as it does later: status 0,
    //    also when the signal came during a step of the start that runs no
    //    events (the request is then only noted).
    if (TerminacaoSolicitada() || db::terminoSolicitado()) return fim(1);
    // Maximized; without a window manager (a bare X server) the screen's
    // area is taken by hand.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) principal->setGeometry(tela->availableGeometry());
    principal->showMaximized();
    // Painted at once: the screen shows the window, not a black area, while
    // the first events run.
    PintaJanelaNaTela(principal.get());
    // Painting runs events: a request to end handled there already asked the
    // loop to quit, and a quit before the loop runs is lost.
    const int codigo = TerminacaoSolicitada() ? 0 : QApplication::exec();
    return fim(codigo);
}
