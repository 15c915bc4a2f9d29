/*
 * Checks how a folder code such as "D" or "TPD" becomes a path under the configured root, year and
 * server. The table tests give ResolveCaminho a configuration built in memory and compare both the
 * path and the list of folders it wants created. The disk tests then run BuscaCaminho over a
 * temporary tree, where those folders really appear and existing ones are matched whatever their
 * case. The last two tests reach the configuration through the ini file in the folder named by
 * LC101_EXE_DIR, so they must write the file and set the variable before the first look-up, and
 * they unset it at the end.
 */
#include "core/rotinas/Caminhos.h"
#include "platform/text/ErroConversao.h"
#include "platform/text/GravacaoAtomica.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/ImprimeQString.h"
#include "tests/comum/AberturasDeArquivo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// No server is set, so the data codes and the base codes lead to the same place: "D" and "B" both
// give C:\GORV_8\ARQ2012\.
ConfiguracaoGorv localC() {
    ConfiguracaoGorv c;
    c.Ano = "2012";
    c.Caminho_Base_Dados = "C:\\GORV_8\\";
    return c;
}

// The same root is known by two names: Diretorio_Servidor is the share and Caminho_Base_Dados is
// the path on the server itself. "D" takes the share, "B" the server's path behind "srv:", and
// "BK" the server's path alone.
ConfiguracaoGorv remotaLinux() {
    ConfiguracaoGorv c;
    c.Ano = "2012";
    c.Servidor = "srv";
    c.SO_Servidor = "LINUX";
    c.Caminho_Base_Dados = "/dados/GORV_8/";
    c.Diretorio_Servidor = "\\\\srv\\dados\\GORV_8\\";
    return c;
}

// `criadas` lists the folders that must be reported for creation, in order. An empty list is a
// check too: the code must ask for none.
struct Caso {
    const char* nome;
    ConfiguracaoGorv config;
    const char* codigo;
    const char* esperado;
    std::vector<const char*> criadas;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Caso.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome << " " << c.codigo; }

class TabelaBuscaCaminho : public ::testing::TestWithParam<Caso> {};

TEST_P(TabelaBuscaCaminho, ResolvesWithBackslash) {
    const Caso& c = GetParam();
    // The separator is passed in, so the expected Windows paths hold on whatever platform the
    // tests run.
    const CaminhoResolvido r = ResolveCaminho(c.config, c.codigo, QLatin1Char('\\'));
    EXPECT_EQ(r.caminho, QString::fromUtf8(c.esperado)) << c.nome << " " << c.codigo;
    QStringList criadas;
    for (const char* p : c.criadas) criadas << QString::fromUtf8(p);
    EXPECT_EQ(r.pastasACriar, criadas) << c.nome << " " << c.codigo;
}

// The root goes on below gorv_8, which tells two rules apart. "TD" cuts the root after that folder
// and writes its name in capitals, giving c:\GORV_8\TABDEF\, while "D" keeps the root as typed,
// giving c:\gorv_8\dados\ARQ2012\.
ConfiguracaoGorv raizMinuscula() {
    ConfiguracaoGorv c = localC();
    c.Caminho_Base_Dados = "c:\\gorv_8\\dados\\";
    return c;
}

ConfiguracaoGorv remotaWindows() {
    ConfiguracaoGorv c = remotaLinux();
    c.SO_Servidor = "WINDOWS";
    c.Caminho_Base_Dados = "C:\\GORV_8\\";
    return c;
}

ConfiguracaoGorv remotaComTabdef() {
    ConfiguracaoGorv c = remotaLinux();
    c.Diretorio_Servidor_TABDEF = "\\\\tab\\GORV_8\\x\\";
    c.ServidorTABDEF = "tabsrv";
    c.Caminho_Base_Dados_TABDEF = "/tab/";
    return c;
}

ConfiguracaoGorv soLinuxMinusculo() {
    ConfiguracaoGorv c = remotaLinux();
    c.SO_Servidor = "linux";  // only exactly "LINUX" gives "/"
    return c;
}

// A digit in the code counts the years back from 2012, and none means one year: "DA" gives 2011,
// "DA2" 2010 and "B4A" 2008. For the base codes it may stand before or after the A. An unknown
// code such as "XYZ" falls to TABDEF here, but gives an empty path with a server.
INSTANTIATE_TEST_SUITE_P(
    Local, TabelaBuscaCaminho,
    ::testing::Values(
        Caso{"local", localC(), "D", "C:\\GORV_8\\ARQ2012\\", {}},
        Caso{"local", localC(), "B", "C:\\GORV_8\\ARQ2012\\", {}},
        Caso{"local", localC(), "BK", "C:\\GORV_8\\ARQ2012\\", {}},
        Caso{"local", localC(), "DA", "C:\\GORV_8\\ARQ2011\\", {}},
        Caso{"local", localC(), "DA2", "C:\\GORV_8\\ARQ2010\\", {}},
        Caso{"local", localC(), "da2", "C:\\GORV_8\\ARQ2010\\", {}},
        Caso{"local", localC(), "BA", "C:\\GORV_8\\ARQ2011\\", {}},
        Caso{"local", localC(), "BA3", "C:\\GORV_8\\ARQ2009\\", {}},
        Caso{"local", localC(), "B2A", "C:\\GORV_8\\ARQ2010\\", {}},
        Caso{"local", localC(), "B4A", "C:\\GORV_8\\ARQ2008\\", {}},
        Caso{"local", localC(), "TD", "C:\\GORV_8\\TABDEF\\", {}},
        Caso{"local", localC(), "td", "C:\\GORV_8\\TABDEF\\", {}},
        Caso{"local", localC(), "TB", "C:\\GORV_8\\TABDEF\\", {}},
        Caso{"local", localC(), "BKA", "C:\\GORV_8\\TABDEF\\", {}},
        Caso{"local", localC(), "BKT", "C:\\GORV_8\\TABDEF\\", {}},
        Caso{"local", localC(), "XYZ", "C:\\GORV_8\\TABDEF\\", {}}, Caso{"local", localC(), "AP", "C:\\GORV_8\\", {}},
        Caso{"local", localC(), "EXE", "C:\\GORV_8\\", {}},
        Caso{"local", localC(), "BKAD", "C:\\GORV_8\\ARQ2012\\BCK\\", {"C:\\GORV_8\\ARQ2012\\BCK\\"}},
        Caso{"local", localC(), "BKAB", "C:\\GORV_8\\ARQ2012\\BCK\\", {"C:\\GORV_8\\ARQ2012\\BCK\\"}},
        Caso{"local", localC(), "TPD", "C:\\GORV_8\\ARQ2012\\TEMP\\", {"C:\\GORV_8\\ARQ2012\\TEMP\\"}},
        Caso{"local", localC(), "tpb", "C:\\GORV_8\\ARQ2012\\TEMP\\", {"C:\\GORV_8\\ARQ2012\\TEMP\\"}},
        Caso{"local", localC(), "DE", "C:\\GORV_8\\ARQ2012\\EXPORTA\\", {"C:\\GORV_8\\ARQ2012\\EXPORTA\\"}},
        Caso{"local", localC(), "DI", "C:\\GORV_8\\ARQ2012\\IMPORTA\\", {"C:\\GORV_8\\ARQ2012\\IMPORTA\\"}},
        Caso{"local", localC(), "RTM", "C:\\GORV_8\\RTM\\", {"C:\\GORV_8\\RTM\\"}},
        Caso{"raiz minuscula", raizMinuscula(), "TD", "c:\\GORV_8\\TABDEF\\", {}},
        Caso{"raiz minuscula", raizMinuscula(), "EXE", "c:\\GORV_8\\", {}},
        Caso{"raiz minuscula", raizMinuscula(), "D", "c:\\gorv_8\\dados\\ARQ2012\\", {}},
        Caso{"sem configuracao", ConfiguracaoGorv{}, "D", "ARQ\\", {}},
        Caso{"sem configuracao", ConfiguracaoGorv{}, "TD", "TABDEF\\", {}}));

// For "BKAB" and "TPB" the path returned is the server's own, but the folder to create is named
// through the share. "BKT" also ends in TEMP and yet asks for no folder. "BKA" and "BKT", which
// mean TABDEF locally, lead to year folders here.
INSTANTIATE_TEST_SUITE_P(
    Remoto, TabelaBuscaCaminho,
    ::testing::Values(
        Caso{"linux", remotaLinux(), "D", "\\\\srv\\dados\\GORV_8\\ARQ2012\\", {}},
        Caso{"linux", remotaLinux(), "B", "srv:/dados/GORV_8/ARQ2012/", {}},
        Caso{"linux", remotaLinux(), "BK", "/dados/GORV_8/ARQ2012/", {}},
        Caso{"linux", remotaLinux(), "DA", "\\\\srv\\dados\\GORV_8\\ARQ2011\\", {}},
        Caso{"linux", remotaLinux(), "BA", "srv:/dados/GORV_8/ARQ2011/", {}},
        Caso{"linux", remotaLinux(), "BA2", "srv:/dados/GORV_8/ARQ2010/", {}},
        Caso{"linux", remotaLinux(), "B3A", "srv:/dados/GORV_8/ARQ2009/", {}},
        Caso{"linux", remotaLinux(), "TD", "\\\\srv\\dados\\GORV_8\\TABDEF\\", {}},
        Caso{"linux", remotaLinux(), "TB", "srv:/dados/GORV_8/TABDEF/", {}},
        Caso{"linux", remotaLinux(), "BKA", "/dados/GORV_8/ARQ2011/", {}},
        Caso{"linux", remotaLinux(), "BKT", "/dados/GORV_8/ARQ2012/TEMP/", {}},
        Caso{"linux",
             remotaLinux(),
             "BKAD",
             "\\\\srv\\dados\\GORV_8\\ARQ2012\\BCK\\",
             {"\\\\srv\\dados\\GORV_8\\ARQ2012\\BCK\\"}},
        Caso{"linux", remotaLinux(), "BKAB", "/dados/GORV_8/ARQ2012/BCK/", {"\\\\srv\\dados\\GORV_8\\ARQ2012\\BCK\\"}},
        Caso{"linux", remotaLinux(), "AP", "\\\\srv\\dados\\GORV_8\\", {}},
        Caso{"linux",
             remotaLinux(),
             "TPD",
             "\\\\srv\\dados\\GORV_8\\ARQ2012\\TEMP\\",
             {"\\\\srv\\dados\\GORV_8\\ARQ2012\\TEMP\\"}},
        Caso{"linux", remotaLinux(), "TPB", "/dados/GORV_8/ARQ2012/TEMP/", {"\\\\srv\\dados\\GORV_8\\ARQ2012\\TEMP\\"}},
        Caso{"linux",
             remotaLinux(),
             "DE",
             "\\\\srv\\dados\\GORV_8\\ARQ2012\\EXPORTA\\",
             {"\\\\srv\\dados\\GORV_8\\ARQ2012\\EXPORTA\\"}},
        Caso{"linux", remotaLinux(), "RTM", "\\\\srv\\dados\\GORV_8\\RTM\\", {"\\\\srv\\dados\\GORV_8\\RTM\\"}},
        Caso{"linux", remotaLinux(), "EXE", "\\\\srv\\dados\\GORV_8\\", {}},
        Caso{"linux", remotaLinux(), "XYZ", "", {}}, Caso{"linux", remotaLinux(), "xyz", "", {}},
        Caso{"windows", remotaWindows(), "B", "srv:C:\\GORV_8\\ARQ2012\\", {}},
        Caso{"windows", remotaWindows(), "TB", "srv:C:\\GORV_8\\TABDEF\\", {}},
        Caso{"linux minusculo", soLinuxMinusculo(), "B", "srv:/dados/GORV_8/ARQ2012\\", {}},
        Caso{"tabdef", remotaComTabdef(), "TD", "\\\\tab\\GORV_8\\TABDEF\\", {}},
        Caso{"tabdef", remotaComTabdef(), "TB", "tabsrv:/tab/TABDEF/", {}}));

// The year goes into the folder name as plain text, so "abc" does no harm until a code has to
// subtract from it.
TEST(BuscaCaminho, EarlierYearsNeedANumericYear) {
    ConfiguracaoGorv c = localC();
    c.Ano = "abc";
    EXPECT_EQ(ResolveCaminho(c, "D", QLatin1Char('\\')).caminho, "C:\\GORV_8\\ARQabc\\");
    EXPECT_EQ(ResolveCaminho(c, "TPD", QLatin1Char('\\')).caminho, "C:\\GORV_8\\ARQabc\\TEMP\\");
    for (const char* codigo : {"DA", "BA", "DA2", "B2A"})
        EXPECT_THROW(ResolveCaminho(c, codigo, QLatin1Char('\\')), ErroConversao) << codigo;
    // Here the year is good and the code is not: the X stands where the number of years is read,
    // so the conversion fails in the same way, with or without a server.
    EXPECT_THROW(ResolveCaminho(localC(), "DAX", QLatin1Char('\\')), ErroConversao);
    EXPECT_THROW(ResolveCaminho(remotaLinux(), "BAX", QLatin1Char('\\')), ErroConversao);
}

class BuscaCaminhoNoDisco : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString raiz;
    ConfiguracaoGorv config;
    // Only ARQ2012 is made, so a test that needs another year's folder has to create it, and one
    // that needs it missing just changes the year. No server is set, so the paths are local.
    void SetUp() override {
        raiz = dir.path() + "/GORV_8/";
        ASSERT_TRUE(QDir().mkpath(raiz + "ARQ2012"));
        config.Ano = "2012";
        config.Caminho_Base_Dados = raiz;
    }
};

TEST_F(BuscaCaminhoNoDisco, CreatesWorkingFoldersOnDemand) {
    EXPECT_EQ(BuscaCaminho(config, "TPD"), raiz + "ARQ2012/TEMP/");
    EXPECT_TRUE(QDir(raiz + "ARQ2012/TEMP").exists());
    EXPECT_EQ(BuscaCaminho(config, "TPD"), raiz + "ARQ2012/TEMP/");  // already there
    EXPECT_EQ(BuscaCaminho(config, "D"), raiz + "ARQ2012/");
    EXPECT_FALSE(QDir(raiz + "ARQ2012/EXPORTA").exists());
    // Only the side effect matters here. The lower-case code has to create EXPORTA just as "DE"
    // would, after the look-up of "D" has left it uncreated.
    BuscaCaminho(config, "de");
    EXPECT_TRUE(QDir(raiz + "ARQ2012/EXPORTA").exists());
}

TEST_F(BuscaCaminhoNoDisco, UsesExistingFoldersWhateverTheirCase) {
    ASSERT_TRUE(QDir().mkdir(raiz + "ARQ2012/Temp"));
    EXPECT_EQ(BuscaCaminho(config, "TPD"), raiz + "ARQ2012/Temp/");
    // Where the file system tells case apart, a TEMP beside Temp would split the working files
    // between two folders. The rename below asks the same of the year's folder.
    EXPECT_FALSE(QDir(raiz + "ARQ2012/TEMP").exists());
    ASSERT_TRUE(QDir().rename(raiz + "ARQ2012", raiz + "arq2012"));
    EXPECT_EQ(BuscaCaminho(config, "D"), raiz + "arq2012/");
}

TEST_F(BuscaCaminhoNoDisco, FolderThatCannotBeCreatedRaises) {
    config.Ano = "2013";  // ARQ2013 does not exist: only one level is created
    try {
        BuscaCaminho(config, "TPD");
        FAIL() << "no exception";
    } catch (const ErroCriarPasta& e) {
        // The message names the whole folder asked for, TEMP included, although it is the missing
        // ARQ2013 above it that stops the creation.
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Não é possível criar o diretório: ") + raiz + "ARQ2013/TEMP/");
    }
}

// The configuration of the executable's folder, read once however many
// folders are asked for (a 10 MB line made every look-up read and decode it
// again: minutes of start-up), and again when the file changed.
TEST_F(BuscaCaminhoNoDisco, WrapperLeGorvIniDaPastaDoExecutavelUmaVezEDeNovoQuandoMuda) {
    const QString exe = dir.path() + "/bin";
    ASSERT_TRUE(QDir().mkpath(exe));
    // The section and the year's key are in small letters here and capitalised in the file written
    // further down, so both spellings have to be understood.
    auto escreve = [&](const QByteArray& ano) {
        arquivos::gravaAtomico(exe + "/Gorv.ini",
                               "[gorv]\r\nano=" + ano + "\r\nCaminho_Base_Dados=" + raiz.toUtf8() + "\r\n");
    };
    qputenv("LC101_EXE_DIR", exe.toUtf8());
    EXPECT_EQ(PastaExecutavel(), exe + "/");
    escreve("2012");
    {
        // The watch starts after the file is written and before the first look-up, so the one
        // opening counted below is the reading itself. It covers 200 look-ups, two in each of 100
        // rounds.
        teste::AberturasDeArquivo vigia(exe + "/Gorv.ini");
        ASSERT_TRUE(vigia.vigiando());
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(BuscaCaminho("D"), raiz + "ARQ2012/");
            EXPECT_EQ(BuscaCaminho("DA"), raiz + "ARQ2011/");
        }
        EXPECT_EQ(vigia.aberturas(), 1);
    }
    // "2013" is as long as "2012", so the file keeps its size and a check on size alone would miss
    // the change.
    escreve("2013");
    EXPECT_EQ(BuscaCaminho("D"), raiz + "ARQ2013/");
    // The file has no SO_Servidor, so this is the default the reader fills in.
    EXPECT_EQ(LeConfiguracaoGorv().SO_Servidor, "WINDOWS");
    QFile::remove(exe + "/Gorv.ini");
    EXPECT_EQ(BuscaCaminho("D"), "ARQ/");  // no configuration: empty parts
    // Far beyond any configuration: refused, naming the file.
    arquivos::gravaAtomico(exe + "/gorv.ini", "[GORV]\r\nAno=2012\r\nServidor=" + QByteArray(10 << 20, 'x') + "\r\n");
    // The value is 10 << 20, that is 10,485,760 bytes on one line. The refusal comes out of the
    // look-up itself, not out of the writing above.
    try {
        BuscaCaminho("D");
        // This failure does not end the test, so the variable is still unset below.
        ADD_FAILURE() << "not refused";
    } catch (const ErroGravacaoIni& e) {
        EXPECT_TRUE(e.mensagem().contains(exe + "/gorv.ini")) << e.mensagem().toStdString();
    }
    // The variable belongs to the whole process; left set, it would point later tests at a folder
    // that is removed with this fixture.
    qunsetenv("LC101_EXE_DIR");
}

TEST_F(BuscaCaminhoNoDisco, ArquivoDoAnoAnteriorECopiadoUmaVezSemDistinguirCaixa) {
    const QString exe = dir.path() + "/bin";
    ASSERT_TRUE(QDir().mkpath(exe));
    ASSERT_TRUE(QDir().mkpath(raiz + "ARQ2011"));
    {
        // The block closes the file, and so writes it out, before anything looks for the
        // configuration.
        QFile ini(exe + "/gorv.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[GORV]\r\nAno=2012\r\nCaminho_Base_Dados=" + raiz.toUtf8() + "\r\n");
    }
    auto grava = [](const QString& arquivo, const QByteArray& conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    // A file that cannot be opened gives a text of its own, so a failed comparison tells a missing
    // file from an empty one.
    auto conteudo = [](const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
    };
    qputenv("LC101_EXE_DIR", exe.toUtf8());
    grava(raiz + "ARQ2011/limites.xml", "de 2011");
    // The source is limites.xml, but the copy takes the name asked for, LIMITES.XML.
    EXPECT_TRUE(trazDoAnoAnterior("LIMITES.XML"));
    EXPECT_EQ(conteudo(raiz + "ARQ2012/LIMITES.XML"), "de 2011");
    // The year's file, once there, is the user's: last year's is not copied again.
    grava(raiz + "ARQ2011/limites.xml", "alterado em 2011");
    // True means that the year has its file, not that a copy was made: LIMITES.XML is found under
    // yet another spelling and left as it is.
    EXPECT_TRUE(trazDoAnoAnterior("limites.XML"));
    EXPECT_EQ(conteudo(raiz + "ARQ2012/LIMITES.XML"), "de 2011");
    // Nothing to bring: the caller creates the file.
    EXPECT_FALSE(trazDoAnoAnterior("OUTRO.XML"));
    EXPECT_FALSE(QFile::exists(raiz + "ARQ2012/OUTRO.XML"));
    qunsetenv("LC101_EXE_DIR");
}

}  // namespace
