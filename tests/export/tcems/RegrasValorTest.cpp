// The value rules of the column maps.
#include <gtest/gtest.h>

#include "export/tcems/RegrasValor.h"
#include "tests/ImprimeQString.h"

namespace {

using namespace Qt::StringLiterals;

struct Caso {
    FieldType tipo;
    QVariant valor;
    QString texto;  // text rule, default "0.00"
    QString cru;    // raw text rule
};

TEST(RegrasValor, TextoDoValorGuardadoEPadraoDoNulo) {
    const QVariant nulo;
    const QList<Caso> casos{
        {FieldType::Float, 1500.5, u"1500.5"_s, u"1500.5"_s},
        {FieldType::Float, -80.0, u"-80"_s, u"-80"_s},
        {FieldType::Float, 0.0, u"0"_s, u"0"_s},
        {FieldType::Float, 1e-7, u"1E-7"_s, u"1E-7"_s},
        {FieldType::Float, 0.00001, u"0.00001"_s, u"0.00001"_s},
        {FieldType::Float, 123456789012345.0, u"123456789012345"_s, u"123456789012345"_s},
        {FieldType::Float, 1e15, u"1E15"_s, u"1E15"_s},
        {FieldType::Float, 0.1 + 0.2, u"0.3"_s, u"0.3"_s},  // 15 significant digits
        {FieldType::Currency, 1234.5678, u"1234.5678"_s, u"1234.5678"_s},
        {FieldType::Integer, 1500, u"1500"_s, u"1500"_s},
        {FieldType::String, u"12,5"_s, u"12.5"_s, u"12.5"_s},
        {FieldType::String, u"1.234,56"_s, u"1.234.56"_s, u"1.234.56"_s},  // every "," made "."
        {FieldType::Float, nulo, u"0.00"_s, u""_s},
        {FieldType::Currency, nulo, u"0.00"_s, u""_s},
        {FieldType::String, nulo, u"0.00"_s, u""_s},
    };
    for (const Caso& c : casos) {
        ClientDataSet d(u"d"_s);
        d.AddFieldDef(u"V"_s, c.tipo, 20);
        d.CreateDataSet();
        d.Append();
        d.FieldByName(u"V"_s).SetValue(c.valor);
        d.Post();
        const Field f = d.FieldByName(u"V"_s);
        EXPECT_EQ(tcems::regraTexto(f), c.texto) << c.valor.toString().toStdString();
        EXPECT_EQ(tcems::regraTextoCru(f), c.cru) << c.valor.toString().toStdString();
        EXPECT_EQ(tcems::regraTexto(f, u"0"_s), c.valor.isValid() ? c.texto : u"0"_s);
    }
}

TEST(RegrasValor, NumeroCalculadoEMarcador) {
    EXPECT_EQ(tcems::regraFloat(0), u"0"_s);
    EXPECT_EQ(tcems::regraFloat(-0.0), u"0"_s);
    EXPECT_EQ(tcems::regraFloat(1500.5), u"1500.5"_s);
    EXPECT_EQ(tcems::regraFloat(-1e-6), u"-1E-6"_s);
    EXPECT_EQ(tcems::regraFloat(12.0 / 100.0 * 100.0), u"12"_s);
    EXPECT_EQ(tcems::marcador(), u"0.00"_s);
    EXPECT_EQ(tcems::marcador(u"0"_s), u"0"_s);
}

}  // namespace
