// The column maps of RGF annexes III and IV on small data files written
// here; the expected texts are worked out by hand.
#include <gtest/gtest.h>

#include "export/tcems/MapasRGF.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

// The empty amount of the tables below, a QVariant without a value. Both maps turn it into "0.00",
// while the 0.0 stored in QUADR2 comes out as "0", so the expected texts tell an empty field from
// a zero.
const QVariant nulo;

using teste::gravaTabela;

struct Caso {
    bool semestre;
    QString linha;
    QStringList esperado;
};

}  // namespace

TEST(MapaAnexo3RGF, LinhaComoChaveNosDoisTiposDePeriodo) {
    AmbienteMS a;
    gravaTabela(a.dados + u"P632AX03AMA.XML"_s, {u"SEQ"_s, FieldType::Integer},
                {u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s},
                {
                    {1, 1500.5, 12.5, 0.0, 30.0},
                    {7, nulo, 70.0, nulo, -7.25},
                });
    tcems::ChamadaAnexo q{a.ms, u"RGF"_s, u"3"_s};
    const Caso casos[] = {
        {false, u"1"_s, {u"1500.5"_s, u"12.5"_s, u"0"_s, u"30"_s}},
        {true, u"1"_s, {u"1500.5"_s, u"12.5"_s, u"0"_s}},  // no third quadrimester
        {false, u"7"_s, {u"0.00"_s, u"70"_s, u"0.00"_s, u"-7.25"_s}},
        {false, u"07"_s, {u"0.00"_s, u"70"_s, u"0.00"_s, u"-7.25"_s}},  // the key is converted
        {false, u"2"_s, QStringList(4, u"0.00"_s)},
        {true, u"2"_s, QStringList(3, u"0.00"_s)},
    };
    for (const Caso& c : casos) {
        a.flags.SEMESTRE = c.semestre;
        EXPECT_EQ(tcems::colunasAnexo3RGF(q, u"1"_s, c.linha), c.esperado)
            << c.linha.toStdString() << (c.semestre ? " semestre" : " quadrimestre");
    }
}

TEST(MapaAnexo4RGF, LinhaComoChaveDuasColunas) {
    AmbienteMS a;
    gravaTabela(a.dados + u"RGF_ANX4.XML"_s, {u"LINHAMS"_s, FieldType::Integer},
                {u"PERIODO"_s, u"ACUMULADO"_s, u"EXERC_ANT"_s},
                {
                    {7, 250.75, 1000.0, 9.0},
                    {26, nulo, 5003.0, nulo},
                });
    tcems::ChamadaAnexo q{a.ms, u"RGF"_s, u"4"_s};
    const Caso casos[] = {
        {true, u"7"_s, {u"250.75"_s, u"1000"_s}},
        {false, u"07"_s, {u"250.75"_s, u"1000"_s}},
        {false, u"26"_s, {u"0.00"_s, u"5003"_s}},
        {true, u"8"_s, {u"0.00"_s, u"0.00"_s}},
    };
    for (const Caso& c : casos) {
        a.flags.SEMESTRE = c.semestre;
        EXPECT_EQ(tcems::colunasAnexo4RGF(q, u"1"_s, c.linha), c.esperado) << c.linha.toStdString();
    }

    // Without the file the error names it.
    QFile::remove(a.dados + u"RGF_ANX4.XML"_s);
    // The same q has already read this file, so rows kept from the earlier calls must not be
    // served once it is gone.
    try {
        tcems::colunasAnexo4RGF(q, u"1"_s, u"7"_s);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"RGF_ANX4.XML"_s)) << e.what();
    }
}
