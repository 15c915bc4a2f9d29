// The demo generator as a Brazilian user runs it: the destination, and the
// temporary folder where it builds its model database, in folders with
// accents, blanks and quotes, in the "C" locale of a bare session and
// without the test run's model (so isql builds one). A destination whose
// name gorv.ini cannot hold is refused naming it, and nothing is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/text/ArquivoIni.h"
#include "platform/text/Win1252.h"
#include "tests/ImprimeQString.h"

using namespace Qt::StringLiterals;

namespace {

struct Gerador {
    bool terminou = false;
    int codigo = -1;
    QString erros;
};

Gerador gera(const QString& destino, const QString& temporaria) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(u"LC_ALL"_s, u"C"_s);
    ambiente.insert(u"TMPDIR"_s, temporaria);
    ambiente.remove(u"LC101_MODELO_BANCO"_s);
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(LC101_DEMO_EXE), {u"--destino"_s, destino});
    Gerador g;
    g.terminou = p.waitForFinished(15 * 60 * 1000);
    g.codigo = p.exitCode();
    g.erros = QString::fromUtf8(p.readAllStandardError());
    return g;
}

}  // namespace

TEST(DemoCaminhos, InstalacaoEmPastaComAcentosEspacosEAspas) {
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(u"Prefeitura de São José/Instalação ção \"d'Ávila\""_s);
    const QString temporaria = raiz.filePath(u"temporária do joão"_s);
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(QDir().mkpath(temporaria));
    const QString destino = pasta + u"/demo"_s;
    const Gerador g = gera(destino, temporaria);
    ASSERT_TRUE(g.terminou);
    ASSERT_EQ(g.codigo, 0) << g.erros.toStdString();

    // gorv.ini names the folders in Windows-1252, as the suite reads them.
    const ArquivoIni ini(destino, u"gorv.ini"_s);
    const QString dados = destino + u"/GORV_8/"_s;
    EXPECT_EQ(ini.le(u"GORV"_s, u"Caminho_Base_Dados"_s), dados);
    EXPECT_EQ(ini.le(u"EXPORTACAO"_s, u"PUBLICA"_s), dados + u"EXPORTA/"_s);
    QFile f(ini.caminho());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Caminho_Base_Dados=" + win1252::encode(dados) + "\r\n"));

    // Both years' databases are there and open.
    for (const char* ano : {"2011", "2012"}) {
        db::ParametrosConexao p;
        p.banco = dados + u"ARQ%1/GORV%1.FDB"_s.arg(QLatin1String(ano));
        db::Conexao conexao(p);
        conexao.abre();
        EXPECT_GT(db::valorUnico(conexao, u"SELECT COUNT(*) FROM DESPES"_s).toInt(), 0) << ano;
    }
}

TEST(DemoCaminhos, DestinoQueOGorvIniNaoGuardaRecusadoNomeandoOSemNadaGravar) {
    QTemporaryDir raiz;
    const QString destino = raiz.filePath(u"Instalação/日本/demo"_s);
    const Gerador g = gera(destino, raiz.path());
    ASSERT_TRUE(g.terminou);
    EXPECT_EQ(g.codigo, 1) << g.erros.toStdString();
    EXPECT_TRUE(g.erros.contains(destino)) << g.erros.toStdString();
    EXPECT_TRUE(g.erros.contains(u"\"日\", \"本\""_s)) << g.erros.toStdString();
    EXPECT_TRUE(QDir(raiz.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}
