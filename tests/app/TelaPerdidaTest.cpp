// The program's display goes away (the X server ends: a virtual screen
// stopped, Ctrl+C in the terminal of scripts/demo before it handed the
// request to the program): the program ends as a signal ends it, within
// seconds, with its databases closed in order, and a second start opens
// them. It used to spin at 100 % of a core in the Firebird client's exit
// handlers now and then, holding the engine's machine-wide lock, so that
// every other program using the embedded engine waited.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>
#include <functional>
#include <memory>

#include "tests/comum/TelaVirtual.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/core/dados/OutroProgramaNoBanco.h"
#include "tests/core/inicio/ModuloPrincipalTeste.h"

using namespace Qt::StringLiterals;

namespace {

// Waits up to `ms` for `p` to end; kills it when it did not. True when it
// ended by itself.
bool esperaFim(QProcess& p, int ms) {
    if (p.waitForFinished(ms)) return true;
    p.kill();
    p.waitForFinished(10000);
    return false;
}

// Whether the main window is shown on the screen of `c`: a viewable child of
// the root window whose title (WM_NAME) is the main window's caption.
bool janelaPrincipalVisivel(xcb_connection_t* c) {
    return teste::janelaVisivelCom(c, [](const QByteArray& titulo) {
        return titulo.startsWith("GORV 8.0 - MODULO LC101-STN - ");
    });
}

// The program started on the virtual screen `tela`.
void iniciaNaTela(QProcess& p, const teste::TelaVirtual& tela) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    ambiente.insert(u"DISPLAY"_s, QString::fromLatin1(tela.tela()));
    ambiente.remove(u"WAYLAND_DISPLAY"_s);
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(LC101_EXE), {u"GORV"_s});
}

// Waits up to two minutes, while `p` runs, for `condicao` to hold on the
// screen of `tela`. True when it holds.
bool esperaNaTela(QProcess& p, const teste::TelaVirtual& tela, const std::function<bool(xcb_connection_t*)>& condicao) {
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(xcb_connect(tela.tela().constData(), nullptr),
                                                                  &xcb_disconnect);
    if (xcb_connection_has_error(x.get()) != 0) return false;
    // What was seen is the answer: a file the start-up opens a moment to
    // look at it may be closed again by the time one asks twice.
    const QDeadlineTimer prazo(120000);
    bool visto = false;
    while (p.state() == QProcess::Running && !(visto = condicao(x.get())) && !prazo.hasExpired())
        p.waitForFinished(50);
    return visto;
}

// Ctrl+C when `comSinal`, then the X server ends: the program ends by
// itself with `codigo`.
void confereFimSemTela(QProcess& p, std::unique_ptr<teste::TelaVirtual> tela, bool comSinal, int codigo) {
    if (comSinal) ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), SIGINT), 0);
    tela.reset();  // the X server ends
    const bool terminou = esperaFim(p, 60000);
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    ASSERT_TRUE(terminou) << "still running 60 s after its display went away; " << erros.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erros.toStdString();
    EXPECT_EQ(p.exitCode(), codigo) << erros.toStdString();
}

}  // namespace

TEST(ProgramaNaTela, TelaPerdidaEncerraOProgramaELiberaAsBases) {
    if (!teste::TelaVirtual::instalado())
        GTEST_SKIP() << "Xvfb is not installed; scripts/setup installs the package xvfb";
    struct Caso {
        const char* nome;
        bool comSinal;  // Ctrl+C reached the program just before the screen went
        int codigo;     // 0 when an end was asked for
    };
    const Caso casos[] = {
        {"a tela some", false, 1},
        {"Ctrl+C e a tela some", true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        teste::AmbienteBaseDados amb;
        const teste::CenarioModuloPrincipal principal(true, {});
        ASSERT_TRUE(principal.pronto());
        auto tela = std::make_unique<teste::TelaVirtual>();
        ASSERT_FALSE(tela->tela().isEmpty()) << tela->erros().toStdString();

        QProcess p;
        iniciaNaTela(p, *tela);
        ASSERT_TRUE(p.waitForStarted(60000));
        // The main window on the screen, both databases attached.
        ASSERT_TRUE(esperaNaTela(p, *tela, [&](xcb_connection_t* x) {
            return janelaPrincipalVisivel(x) && teste::processoTemArquivo(p.processId(), amb.bancoAtual) &&
                   teste::processoTemArquivo(p.processId(), amb.bancoAnterior);
        })) << "year " << teste::processoTemArquivo(p.processId(), amb.bancoAtual) << ", previous year "
            << teste::processoTemArquivo(p.processId(), amb.bancoAnterior) << "; "
            << p.readAllStandardError().toStdString();

        ASSERT_NO_FATAL_FAILURE(confereFimSemTela(p, std::move(tela), c.comSinal, c.codigo));

        // A second start (offscreen) opens both databases and stays up.
        QProcess segundo;
        segundo.start(QStringLiteral(LC101_EXE), {u"GORV"_s});
        ASSERT_TRUE(segundo.waitForStarted(60000));
        const QDeadlineTimer prazo(120000);
        auto conectado = [&] {
            return teste::processoTemArquivo(segundo.processId(), amb.bancoAtual) &&
                   teste::processoTemArquivo(segundo.processId(), amb.bancoAnterior);
        };
        bool visto = false;
        while (segundo.state() == QProcess::Running && !(visto = conectado()) && !prazo.hasExpired())
            segundo.waitForFinished(50);
        EXPECT_TRUE(visto) << (segundo.state() == QProcess::Running
                                         ? std::string("running")
                                         : "ended, status " + std::to_string(segundo.exitStatus()) + ", code " +
                                               std::to_string(segundo.exitCode()))
                                 << "; " << segundo.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(segundo.processId()), SIGTERM);
        EXPECT_TRUE(esperaFim(segundo, 60000));
        EXPECT_EQ(segundo.exitCode(), 0) << segundo.readAllStandardError().toStdString();
    }
}

// The display goes away while a box of the start-up waits (the year's
// database in use by another program): the program ends in order all the
// same, status 0 when Ctrl+C came just before, 1 otherwise. It used to end
// only after up to half a minute in the Firebird client's exit handlers,
// with status 1 either way.
TEST(ProgramaNaTela, TelaPerdidaComCaixaDaPartidaEncerraEmOrdem) {
    if (!teste::TelaVirtual::instalado())
        GTEST_SKIP() << "Xvfb is not installed; scripts/setup installs the package xvfb";
    struct Caso {
        const char* nome;
        bool comSinal;
        int codigo;
    };
    const Caso casos[] = {
        {"a tela some", false, 1},
        {"Ctrl+C e a tela some", true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        teste::AmbienteBaseDados amb;
        const teste::OutroProgramaNoBanco outro(amb.bancoAtual);
        ASSERT_TRUE(outro.conectado()) << outro.erros().toStdString();
        const teste::CenarioModuloPrincipal principal(true, {});
        ASSERT_TRUE(principal.pronto());
        auto tela = std::make_unique<teste::TelaVirtual>();
        ASSERT_FALSE(tela->tela().isEmpty()) << tela->erros().toStdString();

        QProcess p;
        iniciaNaTela(p, *tela);
        ASSERT_TRUE(p.waitForStarted(60000));
        // The box about the database in use, on the screen.
        ASSERT_TRUE(esperaNaTela(p, *tela, [](xcb_connection_t* x) {
            return teste::janelaVisivelComTitulo(x, "Erro na Base de Dados");
        })) << p.readAllStandardError().toStdString();

        ASSERT_NO_FATAL_FAILURE(confereFimSemTela(p, std::move(tela), c.comSinal, c.codigo));
    }
}
