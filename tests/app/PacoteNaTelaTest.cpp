// The program in developer mode on a real (virtual) screen: while its
// package information window waits, before the main window's loop runs, a
// desktop logout (SIGTERM) or Ctrl+C (SIGINT) closes it and ends the
// program with status 0; it used to wait for the window's OK forever.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>
#include <memory>

#include "tests/comum/TelaVirtual.h"
#include "tests/comum/TerminoComSinal.h"
#include "tests/core/dados/AmbienteBaseDados.h"

using namespace Qt::StringLiterals;

TEST(ProgramaNaTela, SinalEncerraOProgramaNaJanelaDePacotes) {
    if (!teste::TelaVirtual::instalado())
        GTEST_SKIP() << "Xvfb is not installed; scripts/setup installs the package xvfb";
    teste::TelaVirtual tela;
    ASSERT_FALSE(tela.tela().isEmpty()) << tela.erros().toStdString();
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(xcb_connect(tela.tela().constData(), nullptr),
                                                                   &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(x.get()), 0);
    for (const int sinal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sinal);
        teste::AmbienteBaseDados amb;
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        ambiente.insert(u"DISPLAY"_s, QString::fromLatin1(tela.tela()));
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(LC101_EXE), {u"GORV"_s, u"qkirxn"_s});
        ASSERT_TRUE(p.waitForStarted(60000));
        const QDeadlineTimer prazo(120000);
        while (p.state() == QProcess::Running && !teste::janelaVisivelComTitulo(x.get(), "Package Information") &&
               !prazo.hasExpired())
            p.waitForFinished(50);
        ASSERT_TRUE(teste::janelaVisivelComTitulo(x.get(), "Package Information"))
            << p.readAllStandardError().toStdString();
        QString erros;
        ASSERT_TRUE(teste::terminaComSinal(p, sinal, erros))
            << "still waiting on the package window after the signal; " << erros.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
    }
}
