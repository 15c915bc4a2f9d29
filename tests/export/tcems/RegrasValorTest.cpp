// The value rules of the column maps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/tcems/DocumentoLrf.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"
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

// A total that overflowed reads "INF", never "0"; from 1E15 on the general
// form is an exponent: neither is an amount a court document carries.
TEST(RegrasValor, ValorQueODocumentoNaoComporta) {
    const double infinito = std::numeric_limits<double>::infinity();
    EXPECT_EQ(tcems::regraFloat(infinito), u"INF"_s);
    EXPECT_EQ(tcems::regraFloat(1e308 + 1e308), u"INF"_s);
    EXPECT_EQ(tcems::regraFloat(-infinito), u"-INF"_s);
    EXPECT_EQ(tcems::regraFloat(std::nan("")), u"NAN"_s);
    for (const QString& fora : {u"INF"_s, u"-INF"_s, u"NAN"_s, u"1E15"_s, u"-2.5E20"_s, u"1E308"_s, u"1.5E+16"_s})
        EXPECT_TRUE(tcems::valorForaDoDocumento(fora)) << fora.toStdString();
    for (const QString& cabe : {u"0"_s, u"0.00"_s, u"999999999999999"_s, u"-123456789012345"_s, u"1E-7"_s, u"-1.5E-6"_s,
                                u"12.5"_s, u""_s, u"Educação"_s, u"1.234.56"_s})
        EXPECT_FALSE(tcems::valorForaDoDocumento(cabe)) << cabe.toStdString();
}

// Lines 20 and 21 of grupo 1 of anexo 5, line 21's second column `soma`;
// with `semNumero`, a third line without a number holding that column.
void montaDocumento(tcems::DocumentoLrf& doc, const QString& soma, const QString& semNumero = {}) {
    tcems::ElementoXml& anexo = doc.raiz().acrescenta(u"anexo"_s);
    anexo.acrescentaInteiro(u"numero"_s, 5);
    tcems::ElementoXml& grupo = anexo.acrescenta(u"grupo"_s);
    grupo.acrescentaInteiro(u"numero"_s, 1);
    tcems::ElementoXml& boa = grupo.acrescenta(u"linha"_s);
    boa.acrescentaInteiro(u"numero"_s, 20);
    boa.acrescenta(u"coluna"_s, u"1500.5"_s);
    tcems::ElementoXml& ruim = grupo.acrescenta(u"linha"_s);
    ruim.acrescentaInteiro(u"numero"_s, 21);
    ruim.acrescenta(u"coluna"_s, u"12.5"_s);
    ruim.acrescenta(u"coluna"_s, soma);
    if (!semNumero.isEmpty()) grupo.acrescenta(u"linha"_s).acrescenta(u"coluna"_s, semNumero);
}

// The first `coluna` the document cannot carry is named with its place: the
// column, the line, the grupo and the anexo (by their numbers, or the line's
// place in its grupo when it has none).
TEST(RegrasValor, DocumentoConferidoNomeiaColunaLinhaGrupoEAnexo) {
    {
        tcems::DocumentoLrf doc;
        montaDocumento(doc, u"0"_s);
        EXPECT_NO_THROW(tcems::confereValores(doc.raiz(), u"/pasta/LRF_TRANSPARENCIA_QUAD.XML"_s));
    }
    try {
        tcems::DocumentoLrf doc;
        montaDocumento(doc, u"INF"_s);
        tcems::confereValores(doc.raiz(), u"/pasta/LRF_TRANSPARENCIA_QUAD.XML"_s);
        ADD_FAILURE() << "sem erro";
    } catch (const tcems::ErroExportacaoMS& e) {
        EXPECT_EQ(e.mensagem(),
                  u"O campo \"coluna 2\" da linha 21 do grupo 1 do anexo 5 do arquivo "
                  u"\"LRF_TRANSPARENCIA_QUAD.XML\" tem um valor que não cabe no documento: INF. Nenhum "
                  u"arquivo foi gerado."_s);
    }
    // A line without a number is named by its place in the grupo.
    try {
        tcems::DocumentoLrf doc;
        montaDocumento(doc, u"0"_s, u"1E20"_s);
        tcems::confereValores(doc.raiz(), u"LRF_TRANSPARENCIA_QUAD.XML"_s);
        ADD_FAILURE() << "sem erro";
    } catch (const tcems::ErroExportacaoMS& e) {
        EXPECT_TRUE(e.mensagem().startsWith(u"O campo \"coluna 1\" da linha 3 do grupo 1 do anexo 5 "_s))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(u": 1E20."_s)) << e.mensagem().toStdString();
    }
}

}  // namespace
