// Every kind of file the program writes, over an existing file on a full
// file system: the write fails with a Portuguese message naming the file and
// every file already there stays byte-identical, for payloads below and above
// 16 KB (below it a buffered write used to report success and leave an empty
// file).
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "core/janelas/WebStn.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPainter.h"
#include "platform/text/ArquivoIni.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"
#include "suite/TabdefDemo.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/SistemaCheio.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype k16KB = 16 * 1024;

// Text that does not compress, so that zipped and PDF payloads grow with it.
QString textoAleatorio(int tamanho, quint32 semente) {
    QRandomGenerator g(semente);
    QString t;
    t.reserve(tamanho);
    for (int i = 0; i < tamanho; ++i) t += QChar(u'a' + g.bounded(26));
    return t;
}

// A writer: writes its kind of file(s) into `pasta`, a large or small
// payload, in version `versao` (so that the old and new contents differ).
// Returns the error message, empty on success.
using Gravador = std::function<QString(const QString& pasta, bool grande, int versao)>;

QString gravaIni(const QString& pasta, bool grande, int versao) {
    try {
        ArquivoIni ini(pasta, u"gorv.ini"_s);
        ini.grava(u"EXPORTACAO"_s, u"PUBLICA"_s, textoAleatorio(grande ? 30000 : 3000, versao));
    } catch (const ErroGravacaoIni& e) {
        return e.mensagem();
    }
    return {};
}

QString gravaPacote(const QString& pasta, bool grande, int versao) {
    ClientDataSet cds(u"cdsMetas"_s);
    cds.AddFieldDef(u"SEQ"_s, FieldType::Integer);
    cds.AddFieldDef(u"DESCRICAO"_s, FieldType::String, 100);
    cds.CreateDataSet();
    for (int i = 0; i < (grande ? 400 : 40); ++i) {
        cds.Append();
        cds.FieldByName(u"SEQ"_s).SetAsInteger(i);
        cds.FieldByName(u"DESCRICAO"_s).SetAsString(textoAleatorio(60, versao * 1000 + i));
        cds.Post();
    }
    try {
        cds.SaveToFile(QDir(pasta).filePath(u"RREO_ANX06_METAS.XML"_s));
    } catch (const arquivos::ErroGravacao& e) {
        return e.mensagem();
    }
    return {};
}

QString gravaPdf(const QString& pasta, bool grande, int versao) {
    rpt::Document doc;
    rpt::Page p;
    p.sizeMm = QSizeF(210, 297);
    rpt::PageItem r;
    r.kind = rpt::PageItem::Rect;
    r.rect = QRectF(10, 10 + versao, 50, 20);
    r.penWidth = 1;
    p.items << r;
    if (grande) {
        // Boxes at random places do not compress: the PDF passes 16 KB.
        QRandomGenerator g(versao);
        for (int i = 0; i < 4000; ++i) {
            rpt::PageItem caixa = r;
            caixa.rect = QRectF(g.bounded(190.0), g.bounded(277.0), g.bounded(20.0), g.bounded(20.0));
            p.items << caixa;
        }
    }
    doc.pages << p;
    try {
        rpt::writePdf(doc, QDir(pasta).filePath(u"RREO_ANX01.PDF"_s));
    } catch (const rpt::ReportError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QString gravaPastaTrabalho(const QString& pasta, bool grande, int versao) {
    // The template is made once, on the first (unlimited) call: with a
    // file-size limit in force it could not be written either.
    static QTemporaryDir modelos;
    const QString modelo = modelos.filePath(u"modelo.xlsx"_s);
    QString erro;
    if (!QFileInfo::exists(modelo) && !office::PastaTrabalhoLida::criaVazia(modelo, {u"Plan1"_s}, &erro))
        return u"modelo: "_s + erro;
    office::PastaTrabalhoLida livro;
    if (!livro.abre(modelo) || !livro.selecionaPlanilha(u"Plan1"_s)) return u"modelo: "_s + livro.erro();
    for (int i = 1; i <= (grande ? 300 : 10); ++i)
        livro.escreveTexto(u"A%1"_s.arg(i), textoAleatorio(100, versao * 1000 + i));
    if (!livro.salvaComo(QDir(pasta).filePath(u"QM58AX01MA.XLSX"_s))) return livro.erro();
    return {};
}

// The treasury pages: the first build writes every page, a second one
// rewrites the availability pages.
QString gravaPaginas(const QString& pasta, bool, int) {
    static QTemporaryDir tabdef;
    static const QString erroTabdef = demo::criaTabdef(tabdef.path());
    if (!erroTabdef.isEmpty()) return u"TABDEF: "_s + erroTabdef;
    ui::ScriptedResponder r;
    try {
        MontaPaginasSTN(tabdef.path(), pasta + u"/"_s, 2012);
    } catch (const arquivos::ErroGravacao& e) {
        return e.mensagem();
    }
    return r.caixas().isEmpty() ? QString() : r.caixas().first().texto;
}

struct Escritor {
    const char* nome;
    Gravador grava;
    bool grande;
};

void PrintTo(const Escritor& e, std::ostream* os) { *os << e.nome; }

// The bytes of every file under `pasta`.
QMap<QString, QByteArray> retrato(const QString& pasta) {
    QMap<QString, QByteArray> m;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(u"/.enchimento"_s)) continue;
        QFile arq(f);
        arq.open(QIODevice::ReadOnly);
        m.insert(QDir(pasta).relativeFilePath(f), arq.readAll());
    }
    return m;
}

qsizetype tamanhoTotal(const QMap<QString, QByteArray>& m) {
    qsizetype t = 0;
    for (const QByteArray& b : m) t = std::max(t, b.size());
    return t;
}

class DiscoCheio : public testing::TestWithParam<Escritor> {};

}  // namespace

TEST_P(DiscoCheio, ArquivosAnterioresFicamIntactosEAMensagemEPortuguesa) {
    const Escritor e = GetParam();

    // The payload is really on its side of 16 KB (largest file written).
    QTemporaryDir normal;
    ASSERT_EQ(e.grava(normal.path(), e.grande, 1), QString());
    const qsizetype tamanho = tamanhoTotal(retrato(normal.path()));
    if (e.grande)
        ASSERT_GT(tamanho, k16KB);
    else
        ASSERT_LT(tamanho, k16KB);

    SistemaCheio fs;
    ASSERT_EQ(e.grava(fs.pasta(), e.grande, 0), QString());
    const QMap<QString, QByteArray> antes = retrato(fs.pasta());
    ASSERT_FALSE(antes.isEmpty());

    fs.enche();
    const QString mensagem = e.grava(fs.pasta(), e.grande, 1);
    fs.esvazia();

    EXPECT_TRUE(mensagem.startsWith(u"Não foi possível gravar o arquivo "_s + fs.pasta()))
        << mensagem.toStdString() << " (" << fs.modo().toStdString() << ")";
    EXPECT_TRUE(mensagem.contains(fs.motivoEsperado())) << mensagem.toStdString();
    const QMap<QString, QByteArray> depois = retrato(fs.pasta());
    EXPECT_EQ(depois.keys(), antes.keys()) << "arquivos temporários ou perdidos";
    for (auto it = antes.begin(); it != antes.end(); ++it)
        EXPECT_TRUE(depois.value(it.key()) == it.value())
            << "mudou: " << it.key().toStdString() << " (" << fs.modo().toStdString() << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Escritores, DiscoCheio,
    testing::Values(Escritor{"ini_pequeno", gravaIni, false}, Escritor{"ini_grande", gravaIni, true},
                    Escritor{"pacote_pequeno", gravaPacote, false}, Escritor{"pacote_grande", gravaPacote, true},
                    Escritor{"pdf_pequeno", gravaPdf, false}, Escritor{"pdf_grande", gravaPdf, true},
                    Escritor{"pasta_trabalho_pequena", gravaPastaTrabalho, false},
                    Escritor{"pasta_trabalho_grande", gravaPastaTrabalho, true},
                    Escritor{"paginas_stn", gravaPaginas, false}),
    [](const testing::TestParamInfo<Escritor>& i) { return std::string(i.param.nome); });
