#include "platform/text/ArquivoIni.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>

#include "tests/ImprimeQString.h"
#include "tests/apoio/ChaveIni.h"
#include "tests/comum/AberturasDeArquivo.h"
#include "tests/comum/PipeNomeado.h"

#include <gtest/gtest.h>

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A suite configuration as the Windows modules leave it: CR LF, comments,
// blank lines, accented Windows-1252 bytes, odd spacing.
const QByteArray kGorv =
    "; configuracao do GORV\r\n"
    "[GORV]\r\n"
    "Ano=2012\r\n"
    "Servidor=\r\n"
    "Caminho_Base_Dados = C:\\GORV_8\\ \r\n"
    "Nome=Prefeitura de S\xe3o Jo\xe3o\r\n"
    "Aspas=\"  com brancos  \"\r\n"
    "\r\n"
    "[Exportacao]\r\n"
    "PUBLICA=C:\\EXPORTA\\\r\n"
    "\r\n"
    "[OUTRA]\r\n"
    "x=1";  // no line end on the last line

class ArquivoIniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString caminho;
    void SetUp() override {
        caminho = dir.path() + "/Gorv.ini";
        grava(caminho, kGorv);
    }
};

}  // namespace

TEST_F(ArquivoIniTest, ReadsWithoutRegardToCase) {
    const ArquivoIni ini(dir.path(), "gorv.ini");
    EXPECT_EQ(ini.caminho(), caminho);
    EXPECT_EQ(ini.le("GORV", "Ano"), "2012");
    EXPECT_EQ(ini.le("gorv", "ano"), "2012");
    EXPECT_EQ(ini.le("EXPORTACAO", "publica"), "C:\\EXPORTA\\");
    EXPECT_EQ(ini.le("GORV", "Caminho_Base_Dados"), "C:\\GORV_8\\");
    EXPECT_EQ(ini.le("GORV", "Nome"), QString::fromUtf8("Prefeitura de São João"));
    EXPECT_EQ(ini.le("GORV", "Aspas"), "  com brancos  ");
    EXPECT_EQ(ini.le("OUTRA", "X"), "1");
}

TEST_F(ArquivoIniTest, MissingFileSectionOrKeyReadsAsDefault) {
    const ArquivoIni ini(dir.path(), "gorv.ini");
    EXPECT_EQ(ini.le("GORV", "Servidor"), "");
    EXPECT_EQ(ini.le("GORV", "SO_Servidor", "WINDOWS"), "WINDOWS");
    EXPECT_EQ(ini.le("NADA", "Ano"), "");
    EXPECT_FALSE(teste::chaveExiste(ini, "GORV", "DLL"));
    EXPECT_TRUE(teste::chaveExiste(ini, "GORV", "servidor"));
    const ArquivoIni ausente(dir.path(), "mulvane.ini");
    EXPECT_FALSE(ausente.existe());
    EXPECT_EQ(ausente.le("PLANILHA", "TCEMA"), "");
}

// A named pipe in the settings file's place reads as a missing file, at once.
TEST_F(ArquivoIniTest, PipeNomeadoLidoComoAusenteSemEsperar) {
    teste::PipeNomeado pipe(dir.path() + "/mulvane.ini");
    ASSERT_TRUE(pipe.criado());
    const ArquivoIni ini(dir.path(), "mulvane.ini");
    QString valor;
    EXPECT_TRUE(pipe.semEsperar([&] { valor = ini.le("PLANILHA", "TCEMA", "padrão"); }));
    EXPECT_EQ(valor, "padrão");
}

// Every folder look-up reads the settings: the file is read and decoded
// once, and again when it changed on the disk (this program's write, another
// copy's file put in its place), never at each look-up.
TEST_F(ArquivoIniTest, LidoUmaVezENovamenteQuandoMuda) {
    {
        teste::AberturasDeArquivo vigia(caminho);
        ASSERT_TRUE(vigia.vigiando());
        for (int i = 0; i < 50; ++i) {
            const ArquivoIni ini(dir.path(), "gorv.ini");  // a new object each time, as the look-ups make
            EXPECT_EQ(ini.le("GORV", "Ano"), "2012");
            EXPECT_EQ(ini.le("gorv", "ano"), "2012");
            EXPECT_EQ(ini.le("Exportacao", "publica"), "C:\\EXPORTA\\");
            EXPECT_EQ(ini.le("OUTRA", "X"), "1");
        }
        EXPECT_EQ(vigia.aberturas(), 1);
    }
    // The program's own write: read again, once.
    ArquivoIni(caminho).grava("GORV", "Ano", "2013");
    {
        teste::AberturasDeArquivo vigia(caminho);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(ArquivoIni(caminho).le("GORV", "Ano"), "2013");
        EXPECT_EQ(vigia.aberturas(), 1);
    }
    // Another program's: the file replaced, or written over in place.
    arquivos::gravaAtomico(caminho, "[GORV]\r\nAno=2014\r\n");
    EXPECT_EQ(ArquivoIni(caminho).le("GORV", "Ano"), "2014");
    grava(caminho, "[GORV]\r\nAno=2015\r\nServidor=srv\r\n");
    EXPECT_EQ(ArquivoIni(caminho).le("GORV", "Ano"), "2015");
    QFile::remove(caminho);
    EXPECT_EQ(ArquivoIni(caminho).le("GORV", "Ano", "nenhum"), "nenhum");
}

// A file or a line far beyond what these files hold (a 10 MB line held the
// start-up for minutes, each look-up reading it again) is refused, naming
// the file, by the look-ups and by a write, which leaves it as it was.
TEST_F(ArquivoIniTest, ArquivoOuLinhaGrandeDemaisRecusadoNomeandoOArquivo) {
    const struct {
        const char* nome;
        QByteArray conteudo;
    } casos[] = {
        {"uma linha de 10 MB", "[GORV]\r\nAno=2012\r\nCaminho_Base_Dados=" + QByteArray(10 * 1024 * 1024, 'x') + "\r\n"},
        {"uma linha acima do limite", "[GORV]\r\nAno=2012\r\nX=" + QByteArray(ArquivoIni::kLinhaMaxima, 'x') + "\r\n"},
        {"muitas linhas curtas", "[GORV]\r\nAno=2012\r\n" + QByteArray("x=1\r\n").repeated(ArquivoIni::kTamanhoMaximo / 5)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        grava(caminho, c.conteudo);
        const ArquivoIni ini(dir.path(), "gorv.ini");
        for (const std::function<void()>& uso : std::initializer_list<std::function<void()>>{
                 [&] { ini.le("GORV", "Ano"); }, [&] { ini.grava("GORV", "Ano", "2013"); }}) {
            try {
                uso();
                ADD_FAILURE() << "not refused";
            } catch (const ErroGravacaoIni& e) {
                EXPECT_TRUE(e.mensagem().contains(caminho)) << e.mensagem().toStdString();
            }
        }
        EXPECT_EQ(le(caminho), c.conteudo) << "the write changed the file";
    }
    // Just within the bound: read.
    grava(caminho, "[GORV]\r\nX=" + QByteArray(ArquivoIni::kLinhaMaxima - 2, 'x') + "\r\nAno=2012\r\n");
    EXPECT_EQ(ArquivoIni(caminho).le("GORV", "Ano"), "2012");
}

struct CasoEscrita {
    const char* secao;
    const char* chave;
    const char* valor;
    QByteArray esperado;  // the whole file after the write
};

void PrintTo(const CasoEscrita& c, std::ostream* os) { *os << c.secao << "/" << c.chave << "=" << c.valor; }

class EscritaIni : public ArquivoIniTest, public ::testing::WithParamInterface<CasoEscrita> {};

TEST_P(EscritaIni, ChangesOnlyItsLine) {
    const CasoEscrita& c = GetParam();
    ArquivoIni(dir.path(), "GORV.INI").grava(c.secao, QString::fromUtf8(c.chave), QString::fromUtf8(c.valor));
    EXPECT_EQ(le(caminho), c.esperado);
    EXPECT_EQ(ArquivoIni(caminho).le(c.secao, QString::fromUtf8(c.chave)), QString::fromUtf8(c.valor).trimmed());
}

QByteArray troca(QByteArray base, const QByteArray& de, const QByteArray& para) { return base.replace(de, para); }

INSTANTIATE_TEST_SUITE_P(
    Casos, EscritaIni,
    ::testing::Values(
        // an existing key, other case in section and key: only the value changes
        CasoEscrita{"exportacao", "publica", "/home/exporta/",
                    troca(kGorv, "PUBLICA=C:\\EXPORTA\\", "PUBLICA=/home/exporta/")},
        // an empty value keeps the key with nothing after "="
        CasoEscrita{"EXPORTACAO", "PUBLICA", "", troca(kGorv, "PUBLICA=C:\\EXPORTA\\", "PUBLICA=")},
        // spacing before "=" stays; accented values are written in Windows-1252
        CasoEscrita{"GORV", "Caminho_Base_Dados", "D:\\Ação\\",
                    troca(kGorv, "Caminho_Base_Dados = C:\\GORV_8\\ ", "Caminho_Base_Dados =D:\\A\xe7\xe3o\\")},
        // a new key goes after the last line of its section, before the blank line
        CasoEscrita{"Gorv", "DLL", "fbclient.so",
                    troca(kGorv, "\"  com brancos  \"\r\n", "\"  com brancos  \"\r\nDLL=fbclient.so\r\n")},
        // a new key in the last section, which had no line end
        CasoEscrita{"OUTRA", "y", "2", kGorv + "\r\ny=2\r\n"},
        // a new section at the end of the file
        CasoEscrita{"PLANILHA", "TCEMA", "/planilhas/a.xlsx",
                    kGorv + "\r\n[PLANILHA]\r\nTCEMA=/planilhas/a.xlsx\r\n"}));

TEST_F(ArquivoIniTest, MissingFileIsCreatedWithCrLf) {
    const ArquivoIni ini(dir.path(), "parSTN.ini");
    ini.grava("STN", "CAMARA", "1");
    EXPECT_EQ(le(dir.path() + "/parSTN.ini"), QByteArray("[STN]\r\nCAMARA=1\r\n"));
    ini.grava("STN", "CAMARA", "");
    EXPECT_EQ(le(dir.path() + "/parSTN.ini"), QByteArray("[STN]\r\nCAMARA=\r\n"));
}

TEST_F(ArquivoIniTest, NewLinesFollowTheFilesOwnLineEnds) {
    grava(caminho, "[A]\nk=1\n");
    ArquivoIni(caminho).grava("A", "j", "2");
    EXPECT_EQ(le(caminho), QByteArray("[A]\nk=1\nj=2\n"));
}

TEST_F(ArquivoIniTest, LineBreaksInAValueCannotSplitTheLine) {
    ArquivoIni(caminho).grava("OUTRA", "x", "a\r\nb");
    EXPECT_EQ(ArquivoIni(caminho).le("OUTRA", "x"), "a  b");
    EXPECT_FALSE(teste::chaveExiste(ArquivoIni(caminho), "OUTRA", "b"));
}

TEST_F(ArquivoIniTest, UnwritableFolderRaisesAndCreatesNothing) {
    const ArquivoIni ini(dir.path() + "/nao/existe", "x.ini");
    EXPECT_THROW(ini.grava("S", "k", "v"), ErroGravacaoIni);
}
