// A logout (SIGTERM) or Ctrl+C (SIGINT) while a box of the start-up waits
// for OK on a real (virtual) screen, before the main window's loop runs: the
// box closes as cancelled and the program ends with status 0, writing
// nothing. It used to wait for OK forever and block the desktop's logout.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <memory>

#include "tests/comum/RetratoInstalacao.h"
#include "tests/comum/TelaVirtual.h"
#include "tests/comum/TerminoComSinal.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/core/dados/OutroProgramaNoBanco.h"
#include "tests/core/inicio/ModuloPrincipalTeste.h"

using namespace Qt::StringLiterals;

TEST(ProgramaNaTela, SinalComCaixaDaPartidaNaTelaEncerraSemGravarNada) {
    if (!teste::TelaVirtual::instalado())
        GTEST_SKIP() << "Xvfb is not installed; scripts/setup installs the package xvfb";
    struct Caso {
        const char* nome;
        int sinal;
        bool comPrincipal;  // false: the hand-off is refused
        bool manutencao;    // the year's database shut down for maintenance
        const char* titulo;
        bool emUso = false;  // the year's database held by another program
    };
    const Caso casos[] = {
        {"módulo recusado, SIGTERM", SIGTERM, false, false, "Atenção"},
        {"módulo recusado, SIGINT", SIGINT, false, false, "Atenção"},
        {"banco em manutenção, SIGTERM", SIGTERM, true, true, "Erro na Base de Dados"},
        {"banco em manutenção, SIGINT", SIGINT, true, true, "Erro na Base de Dados"},
        {"banco em uso, SIGTERM", SIGTERM, true, false, "Erro na Base de Dados", true},
        {"banco em uso, SIGINT", SIGINT, true, false, "Erro na Base de Dados", true},
    };
    teste::TelaVirtual tela;
    ASSERT_FALSE(tela.tela().isEmpty()) << tela.erros().toStdString();
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(xcb_connect(tela.tela().constData(), nullptr),
                                                                   &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(x.get()), 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        teste::AmbienteBaseDados amb;
        if (c.manutencao) ASSERT_EQ(teste::manutencaoBanco(amb.bancoAtual, true), QString());
        std::unique_ptr<teste::OutroProgramaNoBanco> outro;
        if (c.emUso) {
            outro = std::make_unique<teste::OutroProgramaNoBanco>(amb.bancoAtual);
            ASSERT_TRUE(outro->conectado()) << outro->erros().toStdString();
        }
        const teste::CenarioModuloPrincipal principal(c.comPrincipal, {});
        ASSERT_TRUE(principal.pronto());
        const QStringList antes = teste::retratoDaInstalacao(amb.raiz.path());

        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"DISPLAY"_s, QString::fromLatin1(tela.tela()));
        ambiente.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        ambiente.remove(u"WAYLAND_DISPLAY"_s);
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(LC101_EXE), {u"GORV"_s});
        ASSERT_TRUE(p.waitForStarted(60000));
        // The box is on the screen: a shown window with its title (WM_NAME,
        // a Latin-1 string).
        const QByteArray titulo = QString::fromUtf8(c.titulo).toLatin1();
        const QDeadlineTimer prazo(120000);
        while (p.state() == QProcess::Running && !teste::janelaVisivelComTitulo(x.get(), titulo) &&
               !prazo.hasExpired())
            p.waitForFinished(100);
        ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
        ASSERT_TRUE(teste::janelaVisivelComTitulo(x.get(), titulo)) << p.readAllStandardError().toStdString();


        QString erros;
        ASSERT_TRUE(teste::terminaComSinal(p, c.sinal, erros))
            << "the box still waits after the signal; " << erros.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erros.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << erros.toStdString();
        EXPECT_EQ(teste::retratoDaInstalacao(amb.raiz.path()), antes);
    }
}
