// The transparency document's bytes: the golden file, the schema, the code
// page, and what a real XML parser reads back.
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "export/tcems/DocumentoLrf.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

// Annexes I (captions as stored, two anexo records, one without grupo) and
// III (captions folded) of the fixture templates, with the test's block.
struct DocumentoDourado : ::testing::Test {
    AmbienteMS amb;
    // The blocks hold a pointer to this list and append to it whenever CRIAR_XML asks for a line's
    // columns.
    QStringList chamadas;
    QString arquivo;

    // Templates, data file and blocks must be in place before CRIAR_XML runs. Both annexes go into
    // the one document begun by novoDocumento, which SALVA_ARQUIVO then writes once, so each test
    // reads the same two-annex file.
    void SetUp() override {
        amb.copiaModelo(u"ID_ANX1_RREO.XML"_s);
        amb.copiaModelo(u"ID_ANX3_RREO.XML"_s);
        teste::gravaDadosTeste(amb.dados);
        amb.ms.blocos[{u"RREO"_s, u"1"_s}] = teste::blocoDeTeste(&chamadas);
        amb.ms.blocos[{u"RREO"_s, u"3"_s}] = teste::blocoDeTeste(&chamadas);
        amb.ms.novoDocumento();
        amb.ms.CRIAR_XML(u"RREO"_s, u"1"_s);
        amb.ms.CRIAR_XML(u"RREO"_s, u"3"_s);
        arquivo = amb.saida + tcems::ARQUIVO_BIMESTRAL;
        amb.ms.SALVA_ARQUIVO(amb.ms.documento.linhas(), arquivo, u"ISO"_s);
    }
};

// leArquivo gives empty bytes for a file it can't open, so the golden copy is first checked not to
// be empty; otherwise two unreadable files would compare equal.
TEST_F(DocumentoDourado, BytesIguaisAoArquivoEscritoAMao) {
    const QByteArray esperado = teste::leArquivo(teste::fixture(u"LRF_DOURADO.XML"_s));
    const QByteArray obtido = teste::leArquivo(arquivo);
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_TRUE(obtido == esperado) << teste::diferenca(esperado, obtido);
    EXPECT_EQ(teste::validaEsquema(arquivo), QString());
}

// Each entry is annex:group/line as the block received it. "07" and "02" keep the template's
// leading zero, and FindKey still matches "07" to the row whose integer key is 7.
TEST_F(DocumentoDourado, ColunasRecebemOsNumerosDoModeloSemConversao) {
    EXPECT_EQ(chamadas, (QStringList{u"1:1/1"_s, u"1:1/07"_s, u"1:02/10"_s, u"3:1/1"_s, u"3:1/2"_s}));
}

TEST_F(DocumentoDourado, UmByteWindows1252PorCaractereSemUtf8) {
    const QByteArray b = teste::leArquivo(arquivo);
    // The literal is cut after \xE7 because a hex escape takes every hex digit that follows, and
    // the "a" of "ament" is one.
    EXPECT_TRUE(
        b.contains("Or\xE7"
                   "ament\xE1rias"))
        << "ç is 0xE7, á is 0xE1";
    EXPECT_FALSE(b.contains("\xC3\xA7")) << "no UTF-8 pair for ç";
    EXPECT_FALSE(b.contains("\xEF\xBB\xBF")) << "no byte-order mark";
    EXPECT_TRUE(b.contains("&lt;IPTU&gt; ? \x80</descricao>")) << "€ is 0x80, a character outside the page is ?";
    EXPECT_TRUE(b.contains("Cota-Parte  FPM    \x80</descricao>")) << "folded: the ? becomes a blank";
    EXPECT_TRUE(b.endsWith("</lrf>\r\n"));
    EXPECT_EQ(b.count("\r\n"), b.count("\n")) << "every line ends with CR LF";
}

TEST_F(DocumentoDourado, ParserXmlLeOsTextosENumerosEscritos) {
    QXmlStreamReader r(teste::leArquivo(arquivo));
    QStringList descricoes, colunas, numeros;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        const QString nome = r.name().toString();
        if (nome == u"descricao"_s)
            descricoes << r.readElementText();
        else if (nome == u"coluna"_s)
            colunas << r.readElementText();
        else if (nome == u"numero"_s)
            numeros << r.readElementText();
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(numeros,
              (QStringList{u"1"_s, u"1"_s, u"1"_s, u"7"_s, u"2"_s, u"10"_s, u"2"_s, u"3"_s, u"1"_s, u"1"_s, u"2"_s}));
    // The declared ISO-8859-1 reads byte 0x80 as U+0080, not as the euro:
    // the one range where the two code pages part.
    const QString euro = QString(QChar(0x80));
    // In annex III the annex title keeps its accents, while the line captions lose theirs along
    // with their punctuation.
    EXPECT_EQ(descricoes, (QStringList{u"Anexo I - RREO"_s, u"RECEITAS & DESPESAS <Orçamentárias>"_s,
                                       u"RECEITAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"_s,
                                       u"Receita Tributária & Contribuições <IPTU> ? "_s + euro, u"DESPESAS"_s,
                                       u"DESPESAS CORRENTES"_s, u"Anexo sem grupos"_s,
                                       u"Anexo III - RREO "_s + QChar(0x97) + u" Receita Corrente Líquida"_s,
                                       u"Receitas Correntes"_s, u"Impostos  Taxas e Contribuicoes de Melhoria"_s,
                                       u"Transferencias E Cota-Parte  FPM    "_s + euro}));
    // Four columns per line: PREV, raw ATUAL, TEXTO, running sum. A null gives an empty column
    // under the raw rule but "0.00" under the text rule, and a decimal comma becomes a point. The
    // last sum is 1500.5 + 1E15 = 1000000000001500.5, written with 15 significant digits as
    // 1.0000000000015E15.
    const QStringList esperadas{
        u"1500.5"_s, u""_s,           u"12.5"_s,  u"1500.5"_s,        // linha 1
        u"1E-7"_s,   u"-80"_s,        u"0.00"_s,  u"1500.5000001"_s,  // linha 7
        u"0"_s,      u"1234567.89"_s, u"7"_s,     u"1500.5000001"_s,  // linha 10
        u"1500.5"_s, u""_s,           u"12.5"_s,  u"1500.5"_s,        // annex III starts its sum again
        u"1E15"_s,   u"0.5"_s,        u"-3.25"_s, u"1.0000000000015E15"_s};
    EXPECT_EQ(colunas, esperadas);
    for (const QString& c : colunas)
        if (!c.isEmpty()) {
            bool ok = false;
            c.toDouble(&ok);
            EXPECT_TRUE(ok) << c.toStdString();
        }
}

// ---- the serializer and the file's bytes, on small trees -----------------

QByteArray bytesDe(const tcems::DocumentoLrf& d) { return tcems::bytesDoArquivo(d.linhas(), u"ISO"_s); }

TEST(DocumentoLrf, DocumentoVazioTemSoADeclaracaoEARaiz) {
    const tcems::DocumentoLrf d;
    EXPECT_EQ(bytesDe(d), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
                                     "<lrf xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                     "xsi:schemaLocation=\"http://www.tce.ms.gov.br/xsds/lrf.xsd\"/>\r\n"));
}

TEST(DocumentoLrf, TextoEscapadoEControlesViramBranco) {
    struct Caso {
        QString texto;
        QByteArray linha;
    };
    const QList<Caso> casos{
        {u"A & B <c> \"d\" 'e'"_s, "  <ente>A &amp; B &lt;c&gt; \"d\" 'e'</ente>"},
        {u"a"_s + QChar(0x01) + u"b"_s + QChar(0x1F) + u"c"_s + QChar(0x0B), "  <ente>a b c </ente>"},
        {u"tab\there"_s, "  <ente>tab\there</ente>"},
        {u""_s, "  <ente/>"},
        {u"ç€"_s + QChar(0x4E2D) + QString::fromUcs4(U"\U0001F600"),
         "  <ente>\xE7\x80?"
         "?</ente>"},
    };
    for (const Caso& c : casos) {
        tcems::DocumentoLrf d;
        d.raiz().acrescenta(u"ente"_s, c.texto);
        const QList<QByteArray> linhas = bytesDe(d).split('\n');
        // Declaration, opening root, the ente line, closing root, and the empty piece after the
        // last line feed. Splitting at the line feed leaves the carriage return on each line,
        // hence the '\r' added below.
        ASSERT_EQ(linhas.size(), 5);
        EXPECT_EQ(linhas[2], c.linha + '\r') << c.texto.toStdString();
    }
}

// The empty xmlns goes from the root and from the inner element, under either code; only "ISO"
// replaces the first line.
TEST(DocumentoLrf, SalvaArquivoTrocaADeclaracaoEApagaXmlnsVazio) {
    const QStringList linhas{u"<?xml version=\"1.0\"?>"_s, u"<lrf xmlns=\"\">"_s, u"  <a xmlns=\"\"/>"_s, u"</lrf>"_s};
    EXPECT_EQ(tcems::bytesDoArquivo(linhas, u"ISO"_s),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n<lrf>\r\n  "
                         "<a/>\r\n</lrf>\r\n"));
    // Another code keeps the serializer's declaration.
    EXPECT_TRUE(tcems::bytesDoArquivo(linhas, u"UTF"_s).startsWith("<?xml version=\"1.0\"?>\r\n<lrf>\r\n"));
}

// defineInteiro looks for a child of that name and appends one only if there is none. The second
// "funcao" therefore changes 4 to 8 at index 1, ahead of descricao, and the count stays at three.
TEST(DocumentoLrf, FuncoesDaLinhaSaoCriadasUmaVezNoFim) {
    tcems::DocumentoLrf d;
    tcems::ElementoXml& linha = d.raiz().acrescenta(u"anexo"_s).acrescenta(u"grupo"_s).acrescenta(u"linha"_s);
    linha.defineInteiro(u"tipofuncao"_s, 1);
    linha.defineInteiro(u"funcao"_s, 4);
    linha.acrescenta(u"descricao"_s, u"Administração"_s);
    linha.defineInteiro(u"funcao"_s, 8);  // rewritten in place
    ASSERT_EQ(linha.filhos().size(), 3u);
    EXPECT_EQ(linha.filhos()[1]->nome(), u"funcao"_s);
    EXPECT_EQ(linha.filhos()[1]->texto(), u"8"_s);
}

}  // namespace
