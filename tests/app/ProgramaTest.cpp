// The program started as the suite's main module starts it, on a real
// installation (gorv.ini and both years' databases): it keeps running only
// when the main module lets it; otherwise it ends with the hand-off's warning
// and without showing its window. It ends on SIGTERM and SIGINT once
// connected (with a box of the start-up on the screen: CaixaDaPartidaNaTelaTest).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

#include "tests/comum/ProgramaConectado.h"
#include "tests/comum/TerminoComSinal.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/core/dados/OutroProgramaNoBanco.h"
#include "tests/core/inicio/ModuloPrincipalTeste.h"

using namespace Qt::StringLiterals;

namespace {

struct Execucao {
    bool terminou = false;
    int codigo = -1;
    QString erros;
};

// Starts the program (offscreen, as every test here runs) with `argumentos`
// and waits up to `esperaMs` for it to end; a program still running is
// killed.
Execucao executa(const QStringList& argumentos, int esperaMs) {
    QProcess p;
    p.setProgram(QStringLiteral(LC101_EXE));
    p.setArguments(argumentos);
    p.start();
    Execucao e;
    EXPECT_TRUE(p.waitForStarted(10000));
    e.terminou = p.waitForFinished(esperaMs);
    if (!e.terminou) {
        p.kill();
        p.waitForFinished(5000);
    } else {
        e.codigo = p.exitCode();
    }
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// What the message seam prints for a box nobody answers offscreen.
QString caixa(const char* titulo, const char* texto) {
    return u"(%1): %2"_s.arg(QString::fromUtf8(titulo), QString::fromUtf8(texto));
}

}  // namespace

TEST(Programa, SoContinuaComALiberacaoDoModuloPrincipal) {
    teste::AmbienteBaseDados amb;
    struct Caso {
        const char* nome;
        bool comPrincipal;
        QStringList opcoes;
        const char* aviso;  // nullptr: the program keeps running
    };
    const Caso casos[] = {
        {"liberado", true, {}, nullptr},
        {"sem permissao", true, {u"--sem-permissao"_s}, "Usuário não tem permissão para abrir o Módulo!!!"},
        {"modulo principal ausente",
         false,
         {},
         "Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const teste::CenarioModuloPrincipal principal(c.comPrincipal, c.opcoes);
        ASSERT_TRUE(principal.pronto());
        const Execucao e = executa({u"GORV"_s}, c.aviso ? 30000 : 4000);
        if (c.aviso) {
            ASSERT_TRUE(e.terminou) << e.erros.toStdString();
            EXPECT_EQ(e.codigo, 1);
            EXPECT_TRUE(e.erros.contains(caixa("Atenção", c.aviso))) << e.erros.toStdString();
        } else {
            EXPECT_FALSE(e.terminou) << e.erros.toStdString();
            EXPECT_FALSE(e.erros.contains(u"caixa sem resposta"_s)) << e.erros.toStdString();
        }
    }
}

TEST(Programa, SemABaseDoAnoTerminaComAviso) {
    teste::AmbienteBaseDados amb(/*comAtual=*/false, /*comAnterior=*/true);
    teste::ModuloPrincipal principal({});
    ASSERT_TRUE(principal.pronto());
    const Execucao e = executa({u"GORV"_s}, 30000);
    ASSERT_TRUE(e.terminou) << e.erros.toStdString();
    EXPECT_EQ(e.codigo, 1);
    // One failure, one box: the one that says why.
    EXPECT_TRUE(e.erros.contains(caixa("Erro na Base de Dados", "Base de Dados do sistema não encontrada")))
        << e.erros.toStdString();
    EXPECT_FALSE(e.erros.contains(u"Não foi possível conectar com a Base de Dados"_s)) << e.erros.toStdString();
}

// A 10 MB line in gorv.ini (a damaged file, or one that is not the suite's
// configuration): the start-up reads it once and refuses it at once, naming
// the file, and ends. Each folder look-up used to read and decode the whole
// file again: minutes of start-up, deaf to a SIGTERM meanwhile.
TEST(Programa, ConfiguracaoComLinhaDe10MBRecusadaNomeandoOArquivo) {
    teste::AmbienteBaseDados amb;
    const QString ini = amb.pastaExe + u"/Gorv.ini"_s;
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("Servidor_Antigo=" + QByteArray(10 * 1024 * 1024, 'x') + "\r\n");
    }
    teste::ModuloPrincipal principal({});
    ASSERT_TRUE(principal.pronto());
    const Execucao e = executa({u"GORV"_s}, 120000);
    ASSERT_TRUE(e.terminou) << "still starting";
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(u"O arquivo de configuração %1"_s.arg(ini))) << e.erros.left(2000).toStdString();
}

// The year's database shut down for maintenance before the program starts:
// the box says that it is closed for maintenance (not that it is missing),
// then the program ends as it does without the database.
TEST(Programa, BaseDoAnoEmManutencaoTerminaDizendoQueEstaFechada) {
    teste::AmbienteBaseDados amb;
    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAtual, true), QString());
    teste::ModuloPrincipal principal({});
    ASSERT_TRUE(principal.pronto());
    const Execucao e = executa({u"GORV"_s}, 30000);
    ASSERT_TRUE(e.terminou) << e.erros.toStdString();
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(caixa("Erro na Base de Dados", "O banco de dados foi fechado para manutenção")))
        << e.erros.toStdString();
    EXPECT_FALSE(e.erros.contains(u"não encontrada"_s)) << e.erros.toStdString();
    EXPECT_FALSE(e.erros.contains(u"Não foi possível conectar com a Base de Dados"_s)) << e.erros.toStdString();
}

// The year's database held by another program in the engine's default mode
// (a Firebird server of the machine, an older copy of the module): the box
// says the file is in use, and the program ends in order with status 1 (no
// end was asked for), its connections closed and the engine shut down
// within its bound. It used to spend up to half a minute in the Firebird
// client's exit handlers after the box.
TEST(Programa, BaseDoAnoEmUsoTerminaComAvisoEmOrdem) {
    teste::AmbienteBaseDados amb;
    const teste::OutroProgramaNoBanco outro(amb.bancoAtual);
    ASSERT_TRUE(outro.conectado()) << outro.erros().toStdString();
    teste::ModuloPrincipal principal({});
    ASSERT_TRUE(principal.pronto());
    const Execucao e = executa({u"GORV"_s}, 60000);
    ASSERT_TRUE(e.terminou) << e.erros.toStdString();
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.contains(u"está em uso por outro programa"_s)) << e.erros.toStdString();
}

// A desktop logout or shutdown (SIGTERM) and Ctrl+C (SIGINT) once the
// database is attached: the program ends by itself, as "Sair" ends it (no
// crash, no message box waiting for an answer, no temporary file of a write
// left in the data folder); it used to keep running until killed.
TEST(Programa, SinalDeTerminoEncerraOProgramaConectado) {
    for (const int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal);
        teste::AmbienteBaseDados amb;
        const teste::CenarioModuloPrincipal principal(true, {});
        ASSERT_TRUE(principal.pronto());
        QProcess p;
        p.setProgram(QStringLiteral(LC101_EXE));
        p.setArguments({u"GORV"_s});
        p.start();
        ASSERT_TRUE(p.waitForStarted(10000));
        // A signal once the database was seen attached (even while the engine
        // closes and reopens it) is one after the first attachment.
        ASSERT_TRUE(teste::esperaAbrir(p, teste::oArquivo(amb.bancoAtual), 60000))
            << p.readAllStandardError().toStdString();
        QString erros;
        ASSERT_TRUE(teste::terminaComSinal(p, sinal, erros)) << "still running after the signal; " << erros.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erros.toStdString();
        // 0 whether the signal came before the window's loop ran or after.
        EXPECT_EQ(p.exitCode(), 0) << erros.toStdString();
        EXPECT_FALSE(erros.contains(u"caixa sem resposta"_s)) << erros.toStdString();
        QDirIterator it(QFileInfo(amb.bancoAtual).absolutePath(), QDir::Files | QDir::Hidden);
        while (it.hasNext()) EXPECT_FALSE(it.next().contains(u"/."_s)) << it.filePath().toStdString();
    }
}
