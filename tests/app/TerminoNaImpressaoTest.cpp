// A desktop logout (SIGTERM) while a print computes: the print stops at its
// next progress step, as a cancelled print does, instead of running on to
// its end (minutes on a large ledger) while the desktop waits; nothing is
// written, no box is left waiting, and the program is then asked to end,
// as a signal between prints asks it (status 0: tests/app/ProgramaTest.cpp).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QProgressBar>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "core/dados/EstadoExecucao.h"
#include "core/inicio/TerminoDoPrograma.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/apoio/Termino.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/RetratoInstalacao.h"

using namespace Qt::StringLiterals;

TEST(TerminoNaImpressao, SinalDuranteOCalculoParaNoPassoSeguinteSemGravarNada) {
    // As the program sets it up, before its first connection.
    instalaTerminoPorSinal(QCoreApplication::instance());
    teste::janelas::AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    TForm01 w;
    w.show();
    teste::janelas::escolheBimestre(w, 5);
    w.grunid->setItemIndex(0);
    const QStringList antes = teste::retratoDaInstalacao(amb.demo.pasta);

    // The signal comes at the revenue table's third step; the steps the
    // builders reach afterwards (a gauge that advances) are counted.
    int passos = 0, depois = 0;
    bool enviado = false;
    for (QProgressBar* barra : {w.progressoREC, w.progressoDES})
        QObject::connect(barra, &QProgressBar::valueChanged, barra, [&](int valor) {
            if (valor <= 0) return;  // a gauge put back at its start, no step
            ++passos;
            if (enviado) {
                ++depois;
                return;
            }
            if (passos < 3) return;
            enviado = true;
            ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
            // The Firebird client, attached, takes the signal on a thread of
            // its own and hands it on: wait for it to arrive.
            const QDeadlineTimer prazo(60000);
            while (!db::terminoSolicitado() && !prazo.hasExpired()) QThread::msleep(10);
        });

    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(enviado) << "the print ended before its third step";
    EXPECT_TRUE(db::terminoSolicitado());
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_EQ(depois, 0) << "the print went on after the signal";
    EXPECT_EQ(amb.previas, 0) << "a report was shown";
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(teste::retratoDaInstalacao(amb.demo.pasta), antes) << "the print wrote files";

    // Back in the event loop, the request ends the program.
    const QDeadlineTimer prazo(60000);
    while (!TerminacaoSolicitada() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(ui::caixasCanceladas());
    EXPECT_TRUE(TerminacaoSolicitada());
    ui::retomaCaixas();
    LimpaTerminacao();
}
