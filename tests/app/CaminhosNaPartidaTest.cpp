// The program started on an installation in a folder with accents, blanks
// and quotes (a copy of the demo in "São José/Instalação ção"), in the "C"
// locale of a bare session, the user's home with accents too: it opens the
// year's database and keeps running.
// A folder in gorv.ini that the file cannot hold (typed in UTF-8 in an
// editor) ends the start-up with a message that names it.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

#include "tests/ImprimeQString.h"
#include "tests/comum/DemoCompartilhada.h"
#include "tests/comum/TemporariaComAcentos.h"
#include "tests/comum/ProgramaConectado.h"
#include "tests/comum/TerminoComSinal.h"
#include "tests/core/inicio/ModuloPrincipalTeste.h"

using namespace Qt::StringLiterals;

namespace {

// The program, in the "C" locale, on the installation LC101_EXE_DIR names;
// with `cache`, the user's cache folder (where the engine's settings
// folder goes) there.
void inicia(QProcess& p, const QString& cache = {}) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(u"LC_ALL"_s, u"C"_s);
    if (!cache.isEmpty()) ambiente.insert(u"XDG_CACHE_HOME"_s, cache);
    p.setProcessEnvironment(ambiente);
    p.setProgram(QStringLiteral(LC101_EXE));
    p.setArguments({u"GORV"_s});
    p.start();
}

}  // namespace

TEST(CaminhosNaPartida, InstalacaoEmPastaComAcentosAbreABaseDoAno) {
    // The shared demo is built (or found) where it always is; only the copy
    // goes into the folder with accents.
    ASSERT_FALSE(teste::InstalacaoDemoCompartilhada().isEmpty());
    const teste::CenarioModuloPrincipal principal(true, {});
    ASSERT_TRUE(principal.pronto());
    const teste::TemporariaComAcentos temporaria;
    const teste::CopiaDemo demo;
    ASSERT_FALSE(demo.pasta.isEmpty());
    ASSERT_TRUE(demo.banco.startsWith(temporaria.pasta)) << demo.banco.toStdString();
    // The user's home has accents too ("/home/joão").
    const QString cache = temporaria.raiz.filePath(u"joão/.cache"_s);
    ASSERT_TRUE(QDir().mkpath(cache));
    QProcess p;
    inicia(p, cache);
    ASSERT_TRUE(p.waitForStarted(10000));
    ASSERT_TRUE(teste::esperaAbrir(p, teste::oArquivo(demo.banco), 120000)) << p.readAllStandardError().toStdString();
    QString erros;
    ASSERT_TRUE(teste::terminaComSinal(p, SIGTERM, erros)) << erros.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << erros.toStdString();
    EXPECT_FALSE(erros.contains(u"caixa sem resposta"_s)) << erros.toStdString();
    // The engine ran from its settings folder in that home.
    EXPECT_FALSE(QDir(cache + u"/lc101"_s).entryList({u"firebird-superclassic-*"_s}, QDir::Dirs).isEmpty());
}

TEST(CaminhosNaPartida, PastaQueOGorvIniNaoGuardaRecusadaNomeandoA) {
    QTemporaryDir raiz;
    const QString pasta = u"/srv/Instalação/日本/GORV_8/"_s;
    {
        QFile ini(raiz.filePath(u"gorv.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[GORV]\r\nAno=2012\r\nServidor=\r\nCaminho_Base_Dados=" + pasta.toUtf8() + "\r\nDLL=\r\n");
    }
    qputenv("LC101_EXE_DIR", QFile::encodeName(raiz.path()));
    const teste::CenarioModuloPrincipal principal(true, {});
    ASSERT_TRUE(principal.pronto());
    QProcess p;
    inicia(p);
    ASSERT_TRUE(p.waitForStarted(10000));
    const bool terminou = p.waitForFinished(120000);
    if (!terminou) p.kill();
    qunsetenv("LC101_EXE_DIR");
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    ASSERT_TRUE(terminou) << erros.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << erros.toStdString();
    for (const QString& trecho : {pasta, u"Caminho_Base_Dados"_s, u"\"日\", \"本\""_s})
        EXPECT_TRUE(erros.contains(trecho)) << erros.toStdString() << " / " << trecho.toStdString();
}
