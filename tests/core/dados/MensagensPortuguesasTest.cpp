// What the user reads when a file is wrong: a data packet without a field
// the window reads, a cut packet, a folder or a read-only disk where a file
// should be, a damaged database file. Every message is Portuguese; the
// original text may follow for support.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/mount.h>

#include "core/dados/ErroBanco.h"
#include "core/dados/TextosErro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"
#include "suite/BancoTeste.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

QString mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The boxes the application-wide handler and the report windows' translator
// show for the exception `f` raises.
struct Traducoes {
    QList<ui::Caixa> manipulador, tradutor;
};
Traducoes traduz(const std::function<void()>& f) {
    Traducoes t;
    std::exception_ptr e;
    try {
        f();
    } catch (...) {
        e = std::current_exception();
    }
    EXPECT_TRUE(e) << "nada foi lançado";
    if (!e) return t;
    {
        ui::ScriptedResponder r;
        MostraExcecao(e, {});
        t.manipulador = r.caixas();
    }
    {
        ui::ScriptedResponder r;
        TrataErroBanco(mensagemDe([&] { std::rethrow_exception(e); }));
        t.tradutor = r.caixas();
    }
    return t;
}

bool temIngles(const QString& texto) {
    for (const char* t : {"not found", "Premature", "Read-only", "refers to a directory", "I/O error"})
        if (texto.startsWith(QLatin1String(t)) || texto.contains(u"\r"_s + QLatin1String(t))) return true;
    return false;
}

}  // namespace

// A valid packet that lacks the field the window reads: the structure box,
// naming the file, from both translators.
TEST(MensagensPortuguesas, CampoFaltandoNoPacoteDaAMensagemDeEstruturaComOArquivo) {
    QTemporaryDir d;
    const QString arquivo = d.filePath(u"RREO_ANX06_METAS.XML"_s);
    {
        ClientDataSet velho;
        velho.AddFieldDef(u"SEQ"_s, FieldType::Integer);
        velho.CreateDataSet();
        velho.SaveToFile(arquivo);
    }
    ClientDataSet cdsMetas(u"cdsMetas"_s);
    cdsMetas.LoadFromFile(arquivo);
    EXPECT_EQ(mensagemDe([&] { cdsMetas.FieldByName(u"VALOR"_s); }), arquivo + u": Field 'VALOR' not found"_s);

    const Traducoes t = traduz([&] { cdsMetas.FieldByName(u"VALOR"_s); });
    for (const QList<ui::Caixa>& caixas : {t.manipulador, t.tradutor}) {
        ASSERT_EQ(caixas.size(), 1);
        EXPECT_EQ(caixas[0].titulo, u"ERRO DE ESTRUTURA"_s);
        EXPECT_EQ(caixas[0].texto, textos::estruturaCampo(u"VALOR"_s, arquivo));
    }

    // A dataset filled in memory keeps its own name.
    ClientDataSet memoria(u"cdsMemoria"_s);
    memoria.AddFieldDef(u"SEQ"_s, FieldType::Integer);
    memoria.CreateDataSet();
    EXPECT_EQ(mensagemDe([&] { memoria.FieldByName(u"VALOR"_s); }), u"cdsMemoria: Field 'VALOR' not found"_s);
}

// Causes of the parser and of the file system, in Portuguese, with the
// original text after it where there is one. The parser's own text is in
// Qt's language of the moment: English, or Portuguese once the program's
// start-up (or another test of this program) installed Qt's translation.
TEST(MensagensPortuguesas, CausasDoLeitorEDoSistemaDeArquivos) {
    QTemporaryDir d;
    const QString cortado = d.filePath(u"cortado.xml"_s);
    {
        QFile f(cortado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"SEQ\"");
    }
    struct Caso {
        QString arquivo;
        QString esperado;
    };
    const Caso casos[] = {
        {cortado,
         u"O arquivo \"%1\" não é um pacote de dados válido: o arquivo termina antes do fim do XML (arquivo "
         "incompleto) (linha 1). Detalhe técnico: %2"_s.arg(
             cortado, QCoreApplication::translate("QXmlStream", "Premature end of document."))},
        {d.path(), u"Não foi possível ler o arquivo %1: o nome indica uma pasta."_s.arg(d.path())},
    };
    for (const Caso& c : casos) {
        ClientDataSet cds(u"cdsX"_s);
        const QString m = mensagemDe([&] { cds.LoadFromFile(c.arquivo); });
        EXPECT_EQ(m, c.esperado);
        const Traducoes t = traduz([&] { cds.LoadFromFile(c.arquivo); });
        for (const QList<ui::Caixa>& caixas : {t.manipulador, t.tradutor}) {
            ASSERT_EQ(caixas.size(), 1);
            EXPECT_TRUE(caixas[0].texto.contains(c.esperado)) << caixas[0].texto.toStdString();
            EXPECT_FALSE(temIngles(caixas[0].texto)) << caixas[0].texto.toStdString();
        }
    }
}

TEST(MensagensPortuguesas, DiscoSomenteLeitura) {
    QTemporaryDir d;
    if (::mount("tmpfs", QFile::encodeName(d.path()).constData(), "tmpfs", MS_RDONLY, "size=1m") != 0)
        GTEST_SKIP() << "este processo não pode montar um sistema de arquivos somente leitura";
    ClientDataSet cds(u"cdsX"_s);
    cds.AddFieldDef(u"SEQ"_s, FieldType::Integer);
    cds.CreateDataSet();
    const QString arquivo = d.filePath(u"X.XML"_s);
    const QString m = mensagemDe([&] { cds.SaveToFile(arquivo); });
    ::umount2(QFile::encodeName(d.path()).constData(), MNT_DETACH);
    EXPECT_EQ(m, u"Não foi possível gravar o arquivo %1: o sistema de arquivos é somente leitura."_s.arg(arquivo));
}

// A database file cut short: Firebird's read error comes with a Portuguese
// sentence first, which names the file, from both translators.
TEST(MensagensPortuguesas, BancoDanificadoTemFrasePortuguesa) {
    QTemporaryDir d;
    const QString banco = d.filePath(u"GORV2012.FDB"_s);
    const QString erro = suite::criaBancoTeste(banco);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    QFile f(banco);
    ASSERT_TRUE(f.resize(3 * 8192 + 100));
    db::ParametrosConexao p;
    p.banco = banco;
    const Traducoes t = traduz([&] {
        db::Conexao c(p);
        c.abre();
        db::Consulta q(c);
        q.setSql(u"SELECT COUNT(*) FROM DESPES"_s);
        q.abre();
    });
    for (const QList<ui::Caixa>& caixas : {t.manipulador, t.tradutor}) {
        ASSERT_EQ(caixas.size(), 1);
        EXPECT_TRUE(caixas[0].texto.startsWith(
            u"Não foi possível ler ou gravar o arquivo do banco de dados \"%1\": o arquivo pode estar danificado"_s.arg(
                banco)))
            << caixas[0].texto.toStdString();
        EXPECT_TRUE(caixas[0].texto.contains(u"\r\rDetalhe técnico: I/O error"_s)) << caixas[0].texto.toStdString();
    }
}
