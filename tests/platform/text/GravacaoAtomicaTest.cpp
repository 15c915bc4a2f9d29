// The one routine every file of the program is written through.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/text/GravacaoAtomica.h"
#include "tests/ImprimeQString.h"
#include "tests/comum/NaoComumNoLugar.h"
#include "tests/comum/SistemaCheio.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray conteudoDe(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return "<ilegível>";
    return f.readAll();
}

QByteArray carga(qsizetype tamanho, char letra) {
    QByteArray b(tamanho, letra);
    for (qsizetype i = 0; i < tamanho; i += 80) b[i] = '\n';
    return b;
}

QString mensagemDe(const QString& arquivo, const QByteArray& conteudo) {
    try {
        arquivos::gravaAtomico(arquivo, conteudo);
    } catch (const arquivos::ErroGravacao& e) {
        return e.mensagem();
    }
    return {};
}

}  // namespace

TEST(GravacaoAtomica, NovoArquivoTemOConteudoEAsPermissoesDeCostume) {
    QTemporaryDir d;
    // A folder the group may read (the group access of what is made there
    // follows the folder's: GrupoDaPastaTest.cpp).
    ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0755), 0);
    const mode_t mascara = ::umask(022);
    const QString arquivo = d.filePath(u"novo.txt"_s);
    arquivos::gravaAtomico(arquivo, "linha 1\r\nlinha 2\r\n");
    ::umask(mascara);
    EXPECT_EQ(conteudoDe(arquivo), "linha 1\r\nlinha 2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"novo.txt"_s});
}

TEST(GravacaoAtomica, SubstituicaoMantemAsPermissoesESegueOLink) {
    QTemporaryDir d;
    const QString alvo = d.filePath(u"real.ini"_s);
    arquivos::gravaAtomico(alvo, "antigo");
    ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), 0640), 0);
    const QString link = d.filePath(u"atalho.ini"_s);
    ASSERT_TRUE(QFile::link(alvo, link));

    arquivos::gravaAtomico(link, "novo");
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "a ligação continua ligação";
    EXPECT_EQ(conteudoDe(alvo), "novo");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(alvo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(GravacaoAtomica, CaminhoImpossivelDizOMotivoEmPortugues) {
    QTemporaryDir d;
    QDir(d.path()).mkdir(u"pasta"_s);
    struct Caso {
        QString arquivo;
        QString motivo;
    };
    const Caso casos[] = {
        {d.filePath(u"nao_existe/x.txt"_s), u"a pasta não existe"_s},
        {d.filePath(u"pasta"_s), u"o nome indica uma pasta"_s},
    };
    for (const Caso& c : casos) {
        const QString m = mensagemDe(c.arquivo, "x");
        EXPECT_EQ(m, u"Não foi possível gravar o arquivo %1: %2."_s.arg(c.arquivo, c.motivo));
    }
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(GravacaoAtomica, LeituraDizOMotivoEmPortugues) {
    QTemporaryDir d;
    const QString falta = d.filePath(u"falta.xml"_s);
    try {
        arquivos::leArquivo(falta);
        FAIL() << "leu um arquivo que não existe";
    } catch (const arquivos::ErroLeitura& e) {
        EXPECT_EQ(e.mensagem(), u"Não foi possível ler o arquivo %1: o arquivo não existe."_s.arg(falta));
    }
    try {
        arquivos::leArquivo(d.path());
        FAIL() << "leu uma pasta";
    } catch (const arquivos::ErroLeitura& e) {
        EXPECT_EQ(e.mensagem(), u"Não foi possível ler o arquivo %1: o nome indica uma pasta."_s.arg(d.path()));
    }
    arquivos::gravaAtomico(d.filePath(u"x"_s), carga(200000, 'a'));
    EXPECT_EQ(arquivos::leArquivo(d.filePath(u"x"_s)), carga(200000, 'a'));
}

// A file this user may not read says so: reading, not writing, is what is
// refused; and a reader that would call the file damaged is told it is whole.
TEST(GravacaoAtomica, ArquivoSemPermissaoDizQueNaoHaPermissaoDeLeitura) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; the suite runs this as a user who is not root";
    QTemporaryDir d;
    const QString arquivo = d.filePath(u"ANX1_DP_P632_Dados.XML"_s);
    arquivos::gravaAtomico(arquivo, "<DATAPACKET/>");
    EXPECT_FALSE(arquivos::semPermissaoDeLeitura(arquivo));
    ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0200), 0);
    try {
        arquivos::leArquivo(arquivo);
        FAIL() << "leu um arquivo sem permissão";
    } catch (const arquivos::ErroLeitura& e) {
        EXPECT_EQ(e.mensagem(), u"Não foi possível ler o arquivo %1: não há permissão de leitura."_s.arg(arquivo));
    }
    EXPECT_TRUE(arquivos::semPermissaoDeLeitura(arquivo));
    EXPECT_FALSE(arquivos::semPermissaoDeLeitura(d.filePath(u"falta.xml"_s)));
}

// Whatever is not a regular file in a data file's place (a named pipe, one
// reached through a link, a socket, a device, a folder) is refused at once,
// with the message that names the file: nothing waits for a writer that
// never comes, nothing reads a device that never ends, and a socket is not
// reported by the system's error number.
TEST(GravacaoAtomica, LeituraRecusaDeImediatoOQueNaoEArquivoComum) {
    QTemporaryDir d;
    for (const teste::NaoComum tipo : teste::todosNaoComuns()) {
        SCOPED_TRACE(teste::nomeDe(tipo));
        const QString caminho = d.filePath(u"ANX9_RREO_SIGAP.XML"_s);
        teste::NaoComumNoLugar coisa(caminho, tipo);
        ASSERT_TRUE(coisa.criado());
        const QString ligacao = d.filePath(u"ligado.xml"_s);
        QFile::remove(ligacao);
        ASSERT_TRUE(QFile::link(caminho, ligacao));
        for (const QString& lido : {caminho, ligacao}) {
            EXPECT_TRUE(arquivos::naoEArquivoComum(lido)) << lido.toStdString();
            QString mensagem;
            EXPECT_TRUE(coisa.semEsperar([&] {
                try {
                    arquivos::leArquivo(lido);
                } catch (const arquivos::ErroLeitura& e) {
                    mensagem = e.mensagem();
                }
            })) << lido.toStdString();
            EXPECT_EQ(mensagem, teste::mensagemNaoComum(lido, tipo));
        }
        QFile::remove(ligacao);
    }
    EXPECT_TRUE(arquivos::naoEArquivoComum(u"/dev/null"_s));
    // A regular file, a missing one and a dangling link are not refused as
    // such (a missing file has its own message).
    arquivos::gravaAtomico(d.filePath(u"comum.xml"_s), "<DATAPACKET/>");
    ASSERT_TRUE(QFile::link(d.filePath(u"falta.xml"_s), d.filePath(u"solta.xml"_s)));
    for (const char* nome : {"comum.xml", "falta.xml", "solta.xml"})
        EXPECT_FALSE(arquivos::naoEArquivoComum(d.filePath(QLatin1String(nome)))) << nome;
}

// A full disk with no room at all, and with room for part of the payload
// (the write fails half-way): the old file is byte-identical, no temporary
// file is left, and the message names the file and the reason.
struct CasoCheio {
    qsizetype tamanho;
    qint64 livre;
};

void PrintTo(const CasoCheio& c, std::ostream* os) { *os << c.tamanho << " bytes, " << c.livre << " livres"; }

class GravacaoAtomicaDiscoCheio : public testing::TestWithParam<CasoCheio> {};

TEST_P(GravacaoAtomicaDiscoCheio, ArquivoAnteriorFicaIntacto) {
    const CasoCheio c = GetParam();
    SistemaCheio fs;
    const QString arquivo = fs.caminho(u"gorv.ini"_s);
    const QByteArray antigo = carga(20000, 'v');
    arquivos::gravaAtomico(arquivo, antigo);
    const QStringList antes = fs.arquivos();

    fs.enche(c.livre);
    const QString m = mensagemDe(arquivo, carga(c.tamanho, 'n'));
    fs.esvazia();

    EXPECT_EQ(m, u"Não foi possível gravar o arquivo %1: %2."_s.arg(arquivo, fs.motivoEsperado()))
        << fs.modo().toStdString();
    EXPECT_TRUE(conteudoDe(arquivo) == antigo) << "o arquivo anterior mudou (" << fs.modo().toStdString() << ")";
    EXPECT_EQ(fs.arquivos(), antes);
}

INSTANTIATE_TEST_SUITE_P(Cargas, GravacaoAtomicaDiscoCheio,
                         testing::Values(CasoCheio{4000, 0}, CasoCheio{40000, 0}, CasoCheio{40000, 8192}),
                         [](const testing::TestParamInfo<CasoCheio>& i) {
                             return "carga" + std::to_string(i.param.tamanho) + "_livre" +
                                    std::to_string(i.param.livre);
                         });

// Files replaced together: room for the first two and not the third, which
// fails: all three old files stay byte-identical and no temporary file is
// left; with room for all, all three are replaced.
TEST(GravacaoAtomica, ArquivosJuntosOuTodosOuNenhum) {
    SistemaCheio fs;
    const QStringList nomes{fs.caminho(u"a1.XML"_s), fs.caminho(u"a2.XML"_s), fs.caminho(u"a3.XML"_s)};
    for (const QString& n : nomes) arquivos::gravaAtomico(n, carga(3000, 'v'));
    const QStringList antes = fs.arquivos();
    const QList<std::pair<QString, QByteArray>> novos{
        {nomes[0], carga(6000, 'a')}, {nomes[1], carga(6000, 'b')}, {nomes[2], carga(60000, 'c')}};

    fs.enche(6 * 4096);
    QString m;
    try {
        arquivos::gravaAtomicoJuntos(novos);
    } catch (const arquivos::ErroGravacao& e) {
        m = e.mensagem();
    }
    fs.esvazia();
    EXPECT_EQ(m, u"Não foi possível gravar o arquivo %1: %2."_s.arg(nomes[2], fs.motivoEsperado()))
        << fs.modo().toStdString();
    for (const QString& n : nomes) EXPECT_TRUE(conteudoDe(n) == carga(3000, 'v')) << n.toStdString() << " mudou";
    EXPECT_EQ(fs.arquivos(), antes);

    arquivos::gravaAtomicoJuntos(novos);
    for (const auto& [n, conteudo] : novos) EXPECT_TRUE(conteudoDe(n) == conteudo) << n.toStdString();
    EXPECT_EQ(fs.arquivos(), antes);
}
