// A desktop logout (SIGTERM) while the SIGAP files are built: the run stops
// at its next step (the next file, or the next row of a source), as a print
// does, instead of going on; no box, no file written. A process of its own:
// the request to end stays for the process's life.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "core/dados/EstadoExecucao.h"
#include "core/inicio/TerminoDoPrograma.h"
#include "platform/db/TerminoPorSinal.h"
#include "tests/apoio/Termino.h"
#include "tests/export/sigap/AmbienteTelaSigap.h"

using namespace Qt::StringLiterals;

TEST(TerminoSigap, SinalDuranteAExecucaoParaNoPassoSeguinteSemGravarNada) {
    // As the program sets it up, before its first connection.
    instalaTerminoPorSinal(QCoreApplication::instance());
    teste_sigap::AmbienteTela amb;
    TFrmSigapRO tela;
    tela.show();
    tela.EdtLocal->setText(amb.pastaSaida());
    tela.CkAnualRGF->setChecked(true);
    teste_sigap::flagsRGF(true);

    // The signal comes once the first file is built (the run bar's first
    // part); the parts done after it are counted.
    int depois = 0;
    bool enviado = false;
    QElapsedTimer desdeOSinal;
    QObject::connect(tela.P2, &QProgressBar::valueChanged, tela.P2, [&](int valor) {
        if (valor <= 0) return;
        if (enviado) {
            ++depois;
            return;
        }
        enviado = true;
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        // The Firebird client, attached, takes the signal on a thread of its
        // own and hands it on: wait for it to arrive.
        const QDeadlineTimer prazo(60000);
        while (!db::terminoSolicitado() && !prazo.hasExpired()) QThread::msleep(10);
        desdeOSinal.start();
    });

    tela.BtnGerarRGFClick();
    ASSERT_TRUE(enviado) << "the run ended before its first file";
    EXPECT_TRUE(db::terminoSolicitado());
    EXPECT_LT(desdeOSinal.elapsed(), 30000);
    EXPECT_EQ(depois, 0) << "the run went on after the signal";
    EXPECT_EQ(tela.LblArqRGF->text(), u"Gerando Anexo II"_s);
    EXPECT_TRUE(amb.respostas.caixas().isEmpty()) << amb.respostas.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(amb.arquivosSaida().isEmpty()) << amb.arquivosSaida().join(u' ').toStdString();
    EXPECT_TRUE(tela.BtnGerarRGF->isEnabled());

    const QDeadlineTimer prazo(60000);
    while (!TerminacaoSolicitada() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(ui::caixasCanceladas());
    EXPECT_TRUE(TerminacaoSolicitada());
    ui::retomaCaixas();
}
