// The column map of RGF annex I on a print table written here: the grupo
// gates the lines, each line's RECUR key, the two columns of the expense
// lines and the one of the limits lines, no column for a line outside the
// map or a row missing from the file, and a missing file named.
#include <QFile>
#include <gtest/gtest.h>

#include "export/tcems/MapaAnexo1RGF.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

const QVariant nulo;

void gravaImpressao(const QString& arquivo) {
    ClientDataSet d(u"d"_s);
    d.AddFieldDef(u"RECUR"_s, FieldType::String, 5);
    d.AddFieldDef(u"SEQ"_s, FieldType::Integer);
    d.AddFieldDef(u"TOTAL"_s, FieldType::Currency);
    d.AddFieldDef(u"PREV_ATUAL"_s, FieldType::Currency);
    d.CreateDataSet();
    // RECUR, SEQ, TOTAL, PREV_ATUAL; no row 00035; two rows 00080 (the
    // chamber's convocation line shares the code of line 9).
    const QList<QVariantList> linhas{
        {u"00010"_s, 1, 1500.25, nulo},  {u"00020"_s, 2, 1000.0, 7.5},   {u"00040"_s, 5, 12.5, nulo},
        {u"00080"_s, 9, 30.0, nulo},     {u"00080"_s, 10, 99.0, nulo},   {u"00090"_s, 90, 1.0, 1.0},
        {u"00100"_s, 11, 1487.75, nulo}, {u"00101"_s, 12, 1490.0, nulo}, {u"00110"_s, 13, 10000.0, nulo},
        {u"00120"_s, 14, 14.9, nulo},    {u"00130"_s, 15, 5400.0, nulo}, {u"00140"_s, 16, 5130.0, nulo},
    };
    for (const QVariantList& l : linhas) {
        d.Append();
        for (int i = 0; i < l.size(); ++i) d.Fields(i).SetValue(l[i]);
        d.Post();
    }
    d.SaveToFile(arquivo);
}

}  // namespace

TEST(MapaAnexo1RGF, ChavePorLinhaEGrupoNosDoisPoderes) {
    AmbienteMS a;
    gravaImpressao(a.dados + u"ANX1_RGF_RJ36_PRINT_MS.XML"_s);
    struct Caso {
        QString grupo, linha;
        QStringList esperado;
    };
    const Caso casos[] = {
        {u"1"_s, u"1"_s, {u"1500.25"_s, u"0.00"_s}},
        {u"1"_s, u"2"_s, {u"1000"_s, u"7.5"_s}},
        {u"1"_s, u"4"_s, {}},  // no row 00035
        {u"1"_s, u"5"_s, {u"12.5"_s, u"0.00"_s}},
        {u"1"_s, u"9"_s, {u"30"_s, u"0.00"_s}},
        {u"1"_s, u"10"_s, {u"1487.75"_s, u"0.00"_s}},
        {u"1"_s, u"11"_s, {}},
        {u"1"_s, u"01"_s, {}},  // "01" is not line 1
        {u"2"_s, u"3"_s, {}},
        {u"2"_s, u"11"_s, {u"1490"_s}},
        {u"3"_s, u"12"_s, {u"10000"_s}},
        {u"2"_s, u"13"_s, {u"14.9"_s}},
        {u"2"_s, u"14"_s, {u"5400"_s}},
        {u"2"_s, u"15"_s, {u"5130"_s}},
        {u"2"_s, u"16"_s, {}},
        {u"4"_s, u"12"_s, {}},
    };
    for (const QString anexo : {u"1E"_s, u"1L"_s})
        for (const Caso& c : casos) {
            tcems::ChamadaAnexo q{a.ms, u"RGF"_s, anexo};
            EXPECT_EQ(tcems::colunasAnexo1RGF(q, c.grupo, c.linha), c.esperado)
                << anexo.toStdString() << " grupo " << c.grupo.toStdString() << " linha " << c.linha.toStdString();
        }

    QFile::remove(a.dados + u"ANX1_RGF_RJ36_PRINT_MS.XML"_s);
    tcems::ChamadaAnexo q{a.ms, u"RGF"_s, u"1E"_s};
    try {
        tcems::colunasAnexo1RGF(q, u"4"_s, u"1"_s);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"ANX1_RGF_RJ36_PRINT_MS.XML"_s)) << e.what();
    }
}
