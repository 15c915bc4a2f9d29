// The division by the report unit: in R$ 1000 an amount keeps the cent of
// reais, so that the printed figure rounds once, from the amount in reais.
#include <gtest/gtest.h>

#include "core/anexo/Dinheiro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/DisplayFormat.h"

using namespace Qt::StringLiterals;

namespace {

struct CasoUnidade {
    double reais;
    int divisor;
    double naUnidade;
    const char* impresso;  // "#,0" in R$ 1000, "#,0.00" in R$ 1
};

const CasoUnidade kCasos[] = {
    // The cent of a thousand would make it 12,578.50, printed "12.578".
    {12578504.77, 1000, 12578.50477, "12.579"},
    {-12578504.77, 1000, -12578.50477, "-12.579"},
    // Four decimals would make it 12,577.5000, printed "12.578".
    {12577499.95, 1000, 12577.49995, "12.577"},
    // A true half of a thousand goes to the even one.
    {12578500.00, 1000, 12578.5, "12.578"},
    {12579500.00, 1000, 12579.5, "12.580"},
    {0.01, 1000, 0.00001, "0"},
    {34437575.00, 1, 34437575.00, "34.437.575,00"},
    // Residues of sums in centavos are the cent they stand for.
    {0.1 + 0.2, 1, 0.3, "0,30"},
    {1234.5, 0, 1234.5, "1.234,50"},
};

}  // namespace

TEST(Dinheiro, MilharesGuardamOCentavoDoRealEArredondamUmaVezNaImpressao) {
    for (const CasoUnidade& c : kCasos) {
        SCOPED_TRACE(c.reais);
        const double v = anexo::DivideUnidade(c.reais, c.divisor);
        EXPECT_DOUBLE_EQ(v, c.naUnidade);
        EXPECT_EQ(rpt::displayText(v, c.divisor == 1000 ? u"#,0;-#,0"_s : u"#,0.00;-#,0.00"_s),
                  QString::fromUtf8(c.impresso));
    }
    EXPECT_EQ(anexo::CasasNaUnidade(1), 2);
    EXPECT_EQ(anexo::CasasNaUnidade(0), 2);
    EXPECT_EQ(anexo::CasasNaUnidade(1000), 5);
}

// A table kept in reais in currency fields, divided in place: in R$ 1 it
// stays byte for byte; in R$ 1000 the amounts become floats with the cent of
// reais (a currency field would make 12,579,499.96 reais 12,579.5000 and
// print "12.580"), the other fields, the rows' order, the index and the
// filter as they were, a null amount null.
TEST(Dinheiro, CamposDivididosNaUnidadeViramFloatSoEmMilhares) {
    ClientDataSet t;
    t.SetFieldDefs({{u"SEQ"_s, FieldType::Integer},
                    {u"NOME"_s, FieldType::String, 20},
                    {u"VALOR"_s, FieldType::Currency},
                    {u"OUTRO"_s, FieldType::Currency}});
    t.CreateDataSet();
    const struct {
        int seq;
        QVariant valor;
    } linhas[] = {{3, 12579499.96}, {1, -12578504.77}, {2, QVariant()}};
    for (const auto& l : linhas) {
        t.Append();
        t.FieldByName(u"SEQ"_s).SetAsInteger(l.seq);
        t.FieldByName(u"NOME"_s).SetAsString(u"linha %1"_s.arg(l.seq));
        t.FieldByName(u"VALOR"_s).SetValue(l.valor);
        t.FieldByName(u"OUTRO"_s).SetAsCurrency(1234.5);
        t.Post();
    }
    t.SetIndexFieldNames(u"SEQ"_s);
    t.SetFilter(u"SEQ<>2"_s);
    t.SetFiltered(true);

    const QByteArray antes = t.XMLData();
    anexo::DivideCamposNaUnidade(t, {u"valor"_s}, 1);
    EXPECT_EQ(t.XMLData(), antes);

    anexo::DivideCamposNaUnidade(t, {u"valor"_s}, 1000);
    EXPECT_EQ(t.FieldByName(u"VALOR"_s).DataType(), FieldType::Float);
    EXPECT_EQ(t.FieldByName(u"OUTRO"_s).DataType(), FieldType::Currency);
    EXPECT_TRUE(t.Filtered());
    EXPECT_EQ(t.IndexFieldNames(), u"SEQ"_s);
    QStringList vistas;
    for (t.First(); !t.Eof(); t.Next()) vistas << t.FieldByName(u"NOME"_s).AsString();
    EXPECT_EQ(vistas, (QStringList{u"linha 1"_s, u"linha 3"_s}));
    ASSERT_TRUE(t.Locate(u"SEQ"_s, 3));
    EXPECT_DOUBLE_EQ(t.FieldByName(u"VALOR"_s).AsFloat(), 12579.49996);
    EXPECT_EQ(rpt::displayText(t.FieldByName(u"VALOR"_s).Value(), u"#,0;-#,0"_s), u"12.579"_s);
    EXPECT_DOUBLE_EQ(t.FieldByName(u"OUTRO"_s).AsFloat(), 1234.5);
    ASSERT_TRUE(t.Locate(u"SEQ"_s, 1));
    EXPECT_EQ(rpt::displayText(t.FieldByName(u"VALOR"_s).Value(), u"#,0;-#,0"_s), u"-12.579"_s);

    // The file keeps the rows in the order they were stored.
    t.SetFiltered(false);
    ClientDataSet arquivo;
    arquivo.SetXMLData(t.XMLData());
    QList<int> ordem;
    for (arquivo.First(); !arquivo.Eof(); arquivo.Next()) ordem << arquivo.FieldByName(u"SEQ"_s).AsInteger();
    EXPECT_EQ(ordem, (QList<int>{3, 1, 2}));
    ASSERT_TRUE(arquivo.Locate(u"SEQ"_s, 2));
    EXPECT_TRUE(arquivo.FieldByName(u"VALOR"_s).IsNull());
}

// An amount a table held with four decimals of reais keeps them in the unit:
// its R$ 1 figure as it was, its R$ 1000 figure that one divided by 1000.
TEST(Dinheiro, ComoMoedaNaUnidadeGuardaQuatroCasasDoReal) {
    struct Caso {
        double naUnidade;
        int divisor;
        double guardado;
        const char* impresso;
    };
    const Caso casos[] = {
        // 54 % of 100,099,074.00; four decimals of a thousand would make it
        // 54,053.5000, printed "54.054".
        {54053499.96 / 1000, 1000, 54053.49996, "54.053"},
        // 51.3 % of 100,099,074.00: the four decimals of reais, not the cent.
        {51350824.962 / 1000, 1000, 51350.824962, "51.351"},
        {51350824.962, 1, 51350824.962, "51.350.824,96"},
        {12345.67891, 1, 12345.6789, "12.345,68"},
        {12345.67891, 0, 12345.6789, "12.345,68"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.naUnidade);
        const double v = anexo::ComoMoedaNaUnidade(c.naUnidade, c.divisor);
        EXPECT_DOUBLE_EQ(v, c.guardado);
        EXPECT_EQ(rpt::displayText(v, c.divisor == 1000 ? u"#,0;-#,0"_s : u"#,0.00;-#,0.00"_s),
                  QString::fromUtf8(c.impresso));
    }
}

// In R$ 1000 the named currency fields of a table become float ones, so a
// quotient keeps its decimals; the rows, the other fields and the index stay.
// In R$ 1 nothing changes, the packet byte for byte.
TEST(Dinheiro, CamposNaUnidadeDeixamDeArredondarAQuatroCasas) {
    auto tabela = [](ClientDataSet& t) {
        t.SetFieldDefs({FieldDef(u"SEQ"_s, FieldType::Integer), FieldDef(u"TOTAL"_s, FieldType::Currency),
                        FieldDef(u"VALOR01"_s, FieldType::Currency)});
        t.CreateDataSet();
        for (int seq : {2, 1}) {
            t.Append();
            t.FieldByName(u"SEQ"_s).SetAsInteger(seq);
            t.FieldByName(u"TOTAL"_s).SetAsFloat(12579499.96 * seq);
            t.FieldByName(u"VALOR01"_s).SetAsFloat(0.00004);
            t.Post();
        }
        t.SetIndexFieldNames(u"SEQ"_s);
    };
    ClientDataSet reais;
    tabela(reais);
    const QByteArray antes = reais.XMLData();
    anexo::CamposNaUnidade(reais, {u"TOTAL"_s}, 1);
    EXPECT_EQ(reais.XMLData(), antes);

    ClientDataSet milhares;
    tabela(milhares);
    anexo::CamposNaUnidade(milhares, {u"TOTAL"_s, u"FALTA"_s}, 1000);
    EXPECT_EQ(milhares.FieldByName(u"TOTAL"_s).DataType(), FieldType::Float);
    EXPECT_EQ(milhares.FieldByName(u"VALOR01"_s).DataType(), FieldType::Currency);
    ASSERT_EQ(milhares.RecordCount(), 2);
    milhares.First();
    EXPECT_EQ(milhares.FieldByName(u"SEQ"_s).AsInteger(), 1) << "the index kept";
    EXPECT_DOUBLE_EQ(milhares.FieldByName(u"TOTAL"_s).AsFloat(), 12579499.96);
    EXPECT_EQ(milhares.FieldByName(u"VALOR01"_s).AsFloat(), 0);
    milhares.Edit();
    milhares.FieldByName(u"TOTAL"_s).SetAsFloat(anexo::DivideUnidade(12579499.96, 1000));
    milhares.FieldByName(u"VALOR01"_s).SetAsFloat(12579.49996);
    milhares.Post();
    EXPECT_DOUBLE_EQ(milhares.FieldByName(u"TOTAL"_s).AsFloat(), 12579.49996);
    EXPECT_DOUBLE_EQ(milhares.FieldByName(u"VALOR01"_s).AsFloat(), 12579.5) << "still a currency field";
}
