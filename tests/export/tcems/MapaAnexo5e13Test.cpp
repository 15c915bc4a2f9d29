// The column map of RREO annex V and the annex XIII writer, on small data
// files written here; the expected texts are worked out by hand.
#include <gtest/gtest.h>

#include "export/tcems/MapasRREO.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

// An empty field, which must read "0.00" where a stored zero reads "0".
const QVariant nulo;

using teste::gravaTabela;
using teste::zeros;

}  // namespace

// The template numbers the lines one after the other; the table keeps its
// block numbers. Expense lines (28 to 46) carry the payables, the reserve
// its forecast, the assets their balances.
TEST(MapaAnexo5RREO, LinhasDoModeloParaASequenciaDoQuadro) {
    AmbienteMS a;
    QList<FieldDef> campos{FieldDef(u"SEQ"_s, FieldType::Integer)};
    // The order of these names is the order of the values in the rows below, after SEQ.
    for (const char* n : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "ACUMULADO_ANT", "RP_NAO_PROCESSADO",
                          "RP_NAO_PROCESSADO_ANT"})
        campos << FieldDef(QString::fromLatin1(n), FieldType::Float);
    gravaTabela(a.dados + u"RREO_ANX05_577.XML"_s, campos,
                {
                    // SEQ, PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, ACUMULADO_ANT, RP, RP_ANT
                    {5, 100.0, 110.0, 20.5, 60.0, 55.0, 0.0, 0.0},
                    {32, 1000.0, 1200.0, 150.0, 700.0, 650.0, 12.5, nulo},
                    {50, -10.0, -20.0, 5.0, -30.25, 7.0, 0.0, 0.0},
                    {63, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0},
                    {70, 999.0, nulo, nulo, 4321.5, nulo, nulo, nulo},
                    {76, nulo, 800.0, nulo, 900.0, 750.0, nulo, nulo},
                    {113, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5},
                });
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"5"_s};
    struct Caso {
        QString linha;
        QStringList esperado;
    };
    const Caso casos[] = {
        {u"5"_s, {u"100"_s, u"110"_s, u"20.5"_s, u"60"_s, u"55"_s}},
        {u"30"_s, {u"1000"_s, u"1200"_s, u"150"_s, u"700"_s, u"12.5"_s, u"650"_s, u"0.00"_s}},
        {u"46"_s, {u"-10"_s, u"-20"_s, u"5"_s, u"-30.25"_s, u"0"_s, u"7"_s, u"0"_s}},
        {u"50"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}},
        {u"56"_s, {u"4321.5"_s}},
        {u"58"_s, {u"800"_s, u"750"_s, u"900"_s}},
        {u"86"_s, {u"1.5"_s, u"2.5"_s, u"3.5"_s, u"4.5"_s, u"5.5"_s}},
        // missing rows: the defaults of the line's block
        {u"45"_s, zeros(7)},
        {u"47"_s, zeros(5)},
        {u"57"_s, zeros(3)},
        {u"6"_s, zeros(5)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tcems::colunasAnexo5RREO(q, u"1"_s, c.linha), c.esperado) << c.linha.toStdString();
}

// The years of the projection up to 2044, in order, in the template's one
// grupo: revenue, expense, balance and their result ("0" for none).
TEST(EscritorAnexo13RREO, AnosAte2044EmOrdemComOResultado) {
    AmbienteMS a;
    // The template the writer starts from, as a data packet with the grupo rows nested in the
    // annex row. Its numbers, tipo and descriptions must come out unchanged in the expected
    // document below.
    teste::gravaArquivo(
        a.tabdef + u"ID_ANX13_RREO.XML"_s,
        "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"numero\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "<FIELD attrname=\"tipo\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "<FIELD attrname=\"descricao\" fieldtype=\"string\" WIDTH=\"255\"/>"
        "<FIELD attrname=\"grupo\" fieldtype=\"nested\"><FIELDS>"
        "<FIELD attrname=\"numero\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "<FIELD attrname=\"descricao\" fieldtype=\"string\" WIDTH=\"255\"/>"
        "</FIELDS><PARAMS/></FIELD></FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW numero=\"13\" tipo=\"1\" descricao=\"Anexo XIII - RREO\"><grupo>"
        "<ROWgrupo numero=\"1\" descricao=\"PROJECAO ATUARIAL\"/></grupo></ROW></ROWDATA></DATAPACKET>");
    // The years are out of order and one is past the limit, so the test fails if the writer keeps
    // the file's order or lets 2045 through. The empty RECEITA of 2044 must read "0.00".
    gravaTabela(
        a.dados + u"ANX13_RREO_MS.XML"_s,
        {FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"RECEITA"_s, FieldType::Currency),
         FieldDef(u"DESPESA"_s, FieldType::Currency), FieldDef(u"SALDO"_s, FieldType::Currency)},
        {{2045, 1.0, 1.0, 1.0}, {2011, 1000.5, 400.0, 600.5}, {2044, nulo, 0.5, -0.5}, {2012, 300.0, 300.0, 0.0}});
    a.ms.novoDocumento();
    a.ms.CRIAR_XML(u"RREO"_s, u"13"_s);
    const QString arquivo = a.saida + u"ANEXO13.XML"_s;
    a.ms.SALVA_ARQUIVO(a.ms.documento.linhas(), arquivo, u"ISO"_s);
    // The check returns its complaint as text, so an empty string means the file is valid.
    EXPECT_EQ(teste::validaEsquema(arquivo), QString());
    // Builds one expected linha. Here it is identified by exercicio, the year, where other annexes
    // use numero. Spaces and CRLF line ends count, because the files are compared byte by byte.
    auto linha = [](int ano, const QList<const char*>& colunas) {
        QByteArray l = "      <linha>\r\n        <exercicio>" + QByteArray::number(ano) + "</exercicio>\r\n";
        for (const char* c : colunas) l += "        <coluna>" + QByteArray(c) + "</coluna>\r\n";
        return l + "      </linha>\r\n";
    };
    // Four columns a year, the last one repeating the balance: 2011 gives 1000.5 - 400 = 600.5
    // twice, and 2012 gives 300 - 300, written "0". The year 2045 must not appear.
    const QByteArray esperado =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
        "<lrf xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.tce.ms.gov.br/xsds/lrf.xsd\">\r\n"
        "  <anexo>\r\n"
        "    <numero>13</numero>\r\n"
        "    <descricao>Anexo XIII - RREO</descricao>\r\n"
        "    <tipo>1</tipo>\r\n"
        "    <grupo>\r\n"
        "      <numero>1</numero>\r\n"
        "      <descricao>PROJECAO ATUARIAL</descricao>\r\n" +
        linha(2011, {"1000.5", "400", "600.5", "600.5"}) + linha(2012, {"300", "300", "0", "0"}) +
        linha(2044, {"0.00", "0.5", "-0.5", "-0.5"}) + "    </grupo>\r\n  </anexo>\r\n</lrf>\r\n";
    const QByteArray obtido = teste::leArquivo(arquivo);
    EXPECT_EQ(obtido, esperado) << teste::diferenca(esperado, obtido);
    // CdsXML belongs to a.ms and outlives the call. A filter left on by the writer would hide rows
    // from whatever uses the data set next.
    EXPECT_FALSE(a.ms.CdsXML.Filtered());

    // Without the data file the writer names it.
    QFile::remove(a.dados + u"ANX13_RREO_MS.XML"_s);
    // The second run begins with a new document, as the first did, so what was already written
    // plays no part in the error.
    a.ms.novoDocumento();
    try {
        a.ms.CRIAR_XML(u"RREO"_s, u"13"_s);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        // The message must carry the file's name, so an exception raised for some other reason
        // does not pass.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"ANX13_RREO_MS.XML"_s)) << e.what();
    }
}
