// The builders' table and row writer, on real client datasets.
#include <gtest/gtest.h>

#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/ImprimeQString.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kColunas{u"A"_s, u"B"_s, u"C"_s};

QList<FieldDef> campos() {
    QList<FieldDef> c{{"GRUPO", FieldType::Integer}, {"ORDEM", FieldType::Integer}, {"NOME", FieldType::String, 80}};
    for (const QString& k : kColunas) c.append(FieldDef(k, FieldType::Float));
    return c;
}

TEST(QuadroFrame, LinhaDeDadosAtualizaNoLugarELinhaTituloSempreAcrescenta) {
    ClientDataSet cds(u"cds"_s);
    anexo::RecriaQuadro(cds, campos());
    const anexo::Identidade id{{u"GRUPO"_s, 1}, {u"ORDEM"_s, 2}, {u"NOME"_s, u"  Impostos"_s}};
    anexo::GravaLinha(cds, u"GRUPO;ORDEM"_s, {1, 2}, id, kColunas, {{u"A"_s, 1234.57}});
    anexo::GravaLinha(cds, u"GRUPO;ORDEM"_s, {1, 2}, id, kColunas, {{u"B"_s, 10}});
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName(u"NOME"_s).AsString(), u"  Impostos"_s);
    EXPECT_DOUBLE_EQ(cds.FieldByName(u"A"_s).AsFloat(), 1234.57);
    EXPECT_DOUBLE_EQ(cds.FieldByName(u"C"_s).AsFloat(), 0.0);

    anexo::AcrescentaLinhaTitulo(cds, id, kColunas);
    EXPECT_EQ(cds.RecordCount(), 2);

    // A new build starts from an empty table with the same fields.
    anexo::RecriaQuadro(cds, campos());
    if (!cds.Active()) cds.Open();
    EXPECT_EQ(cds.RecordCount(), 0);
    EXPECT_EQ(cds.FieldCount(), 6);
}

// Rows of their own rule: blank cells stay null, the row goes in even when
// its key is there; a failed write leaves no half row behind.
TEST(QuadroFrame, LinhaPropriaDeixaNulosEErroNaoDeixaMeiaLinha) {
    ClientDataSet cds(u"cds"_s);
    anexo::RecriaQuadro(cds, campos());
    anexo::AcrescentaLinha(cds, {{u"GRUPO"_s, 6}, {u"ORDEM"_s, 180}, {u"A"_s, QVariant()}, {u"B"_s, 12.5}});
    anexo::AcrescentaLinha(cds, {{u"GRUPO"_s, 6}, {u"ORDEM"_s, 180}});
    EXPECT_EQ(cds.RecordCount(), 2);
    cds.First();
    EXPECT_TRUE(cds.FieldByName(u"A"_s).IsNull());
    EXPECT_DOUBLE_EQ(cds.FieldByName(u"B"_s).AsFloat(), 12.5);

    EXPECT_ANY_THROW(anexo::AcrescentaLinha(cds, {{u"GRUPO"_s, 7}, {u"NAO_EXISTE"_s, 1}}));
    EXPECT_ANY_THROW(anexo::GravaLinha(cds, u"GRUPO;ORDEM"_s, {6, 180}, {}, {}, {{u"NAO_EXISTE"_s, 1}}));
    EXPECT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.GetState(), ClientDataSet::State::Browse);
}

// A table kept from another build with other fields gets the builder's; a
// filter left on it is dropped, so no row of the new build is hidden.
TEST(QuadroFrame, RecriaTrocaCamposAlheiosETiraFiltro) {
    ClientDataSet cds(u"cds"_s);
    cds.AddFieldDef(u"SEQ"_s, FieldType::Integer);
    cds.CreateDataSet();
    cds.SetFilter(u"SEQ = 1"_s);
    cds.SetFiltered(true);
    anexo::RecriaQuadro(cds, campos());
    EXPECT_EQ(cds.FieldNames().join(u','), u"GRUPO,ORDEM,NOME,A,B,C"_s);
    EXPECT_FALSE(cds.Filtered());
    anexo::AcrescentaLinhaTitulo(cds, {{u"GRUPO"_s, 1}, {u"ORDEM"_s, 2}}, kColunas);
    EXPECT_EQ(cds.RecordCount(), 1);
}

}  // namespace
