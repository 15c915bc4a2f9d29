// The column map of RREO annex XVIII on small data files written here; the
// expected texts are worked out by hand.
#include <gtest/gtest.h>

#include "export/tcems/MapasRREO.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

// A default QVariant stands for an empty field in the rows below. Empty differs from zero in the
// expected texts: an empty amount reads "0.00" in the summary lines, a stored 0.0 reads "0".
const QVariant nulo;

using teste::gravaTabela;

// Rows are given by position, so each row written with this list must keep this column order.
const QList<FieldDef> kResumo = {{u"GRUPO"_s, FieldType::Integer},         {u"ORDEM"_s, FieldType::Integer},
                                 {u"PREV_INICIAL"_s, FieldType::Currency}, {u"PREV_ATUAL"_s, FieldType::Currency},
                                 {u"PERIODO"_s, FieldType::Currency},      {u"ACUMULADA"_s, FieldType::Currency},
                                 {u"PERC"_s, FieldType::Currency},         {u"SALDO"_s, FieldType::Currency}};

// Eleven fields: ORDEM, the five NP_ amounts, then the five PR_ amounts. The rows written to
// ANX9_MS.XML follow this order by position.
QList<FieldDef> camposRestos() {
    QList<FieldDef> c{{u"ORDEM"_s, FieldType::Integer}};
    for (const QString& p : {u"NP_"_s, u"PR_"_s})
        for (const QString& n : {u"INSCANTERIOR"_s, u"INSCDEZ"_s, u"CANC"_s, u"PAGO"_s, u"APAGAR"_s})
            c << FieldDef{p + n, FieldType::Float};
    return c;
}

// Kept apart from SetUp because one test writes the file again with fewer rows. MINIMO is a text
// field, so a row can hold "25%" with its sign, or nothing.
void gravaEducacao(const AmbienteMS& a, const QList<QVariantList>& linhas) {
    gravaTabela(a.dados + u"ANX10_MDE.XML"_s,
                {{u"SEQ"_s, FieldType::Integer},
                 {u"ACUMULADO"_s, FieldType::Currency},
                 {u"APLICADO"_s, FieldType::Currency},
                 {u"MINIMO"_s, FieldType::String, 20}},
                linhas);
}

// One call of the map: the grupo and linha passed in and the column texts expected back, where an
// empty list means no column at all.
struct Caso {
    QString grupo, linha;
    QStringList esperado;
};

// The placeholder answer: n columns of the same text. It tells a line answered with zeros from one
// that gets no column.
QStringList vezes(int n, const QString& t = u"0.00"_s) { return QStringList(n, t); }

// The same q serves the whole list and carries the summary section held from one call to the next,
// so the order of the cases is part of the test: moving a case can change what a later one should
// return.
void confere(tcems::ChamadaAnexo& q, std::initializer_list<Caso> casos) {
    for (const Caso& c : casos)
        EXPECT_EQ(tcems::colunasAnexo18RREO(q, c.grupo, c.linha), c.esperado)
            << c.grupo.toStdString() << "/" << c.linha.toStdString();
}

// GoogleTest builds a new fixture and runs SetUp again for each test, so a test may overwrite or
// delete the data files without upsetting the others.
class MapaAnexo18RREO : public ::testing::Test {
protected:
    void SetUp() override {
        // GRUPO, ORDEM, PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, PERC, SALDO
        gravaTabela(a.dados + u"ANX17_RESUMO.XML"_s, kResumo,
                    {
                        {1, 1, nulo, nulo, 1000.5, 2000.0, nulo, nulo},
                        {1, 3, nulo, nulo, 200.25, nulo, nulo, nulo},
                        {1, 4, nulo, nulo, 4.0, 44.0, nulo, nulo},
                        {1, 5, nulo, nulo, 5.0, 55.0, nulo, nulo},
                        {1, 6, nulo, nulo, 6.0, 66.0, nulo, nulo},
                        {1, 11, nulo, nulo, 111.0, 1111.0, nulo, nulo},
                        {2, 11, nulo, nulo, 211.0, 2111.0, nulo, nulo},
                        {1, 24, 99.0, 99.0, 99.0, 99.0, 99.0, 99.0},
                        {3, 13, nulo, nulo, nulo, 13000.0, nulo, nulo},
                        {4, 14, nulo, nulo, nulo, 0.0, nulo, nulo},
                        {5, 23, 10.0, nulo, nulo, -5.5, 12.34, nulo},
                        {13, 30, 1.0, 2.0, 3.0, 4.0, nulo, nulo},
                        {14, 35, nulo, nulo, nulo, 7.0, nulo, 8.0},
                        {15, 36, nulo, nulo, nulo, 9.0, 15.5, 10.0},
                    });
        gravaTabela(a.dados + u"ANX9_MS.XML"_s, camposRestos(),
                    {
                        // ORDEM, NP: INSCANTERIOR, INSCDEZ, CANC, PAGO, APAGAR, then PR: the same
                        {1, 100.0, 50.5, 10.0, 20.0, 120.5, 200.0, 0.25, nulo, 30.0, 170.25},
                        {2, 2.0, 2.0, 2.0, 2.0, 2.0, 1.0, 1.0, 1.0, 1.0, 1.0},
                    });
        gravaEducacao(a, {{1, 1000.0, 27.5, u"25%"_s}, {2, 500.0, 65.2, u"60%"_s}});
        gravaTabela(
            a.dados + u"ANX11_RESUMOMS.XML"_s,
            {{u"SEQ"_s, FieldType::Integer}, {u"ACUMULADA"_s, FieldType::Float}, {u"SALDO"_s, FieldType::Float}},
            {{1, 800.0, 200.0}});
    }

    AmbienteMS a;
};

}  // namespace

TEST_F(MapaAnexo18RREO, ResumoPorSecaoEOrdem) {
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"18"_s};
    confere(q, {
                   // sums over rows 1 to 5 and 6 to 11 of section 1, null as 0
                   {u"1"_s, u"1"_s, {u"1209.75"_s, u"2099"_s}},
                   {u"1"_s, u"7"_s, {u"117"_s, u"1177"_s}},
                   {u"1"_s, u"3"_s, vezes(2)},                  // row 2 missing
                   {u"1"_s, u"4"_s, {u"200.25"_s, u"0.00"_s}},  // row 3, null amount
                   {u"1"_s, u"5"_s, {u"5"_s, u"55"_s}},         // row 5, not 4
                   {u"1"_s, u"6"_s, {u"4"_s, u"44"_s}},         // row 4, not 5
                   {u"1"_s, u"8"_s, {u"6"_s, u"66"_s}},
                   {u"1"_s, u"13"_s, {u"111"_s, u"1111"_s}},  // row 11 of section 1
                   {u"2"_s, u"14"_s, {u"211"_s, u"2111"_s}},  // row 11 of section 2
                   {u"2"_s, u"16"_s, {u"13000"_s}},
                   {u"9"_s, u"16"_s, {u"13000"_s}},  // the grupo is ignored
                   {u"3"_s, u"17"_s, {u"0.00"_s, u"0"_s}},
                   {u"3"_s, u"26"_s, {u"10"_s, u"-5.5"_s, u"12.34"_s}},
                   {u"5"_s, u"40"_s, vezes(4)},  // row 24 is in section 1 only
                   {u"5"_s, u"45"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s}},
                   {u"6"_s, u"49"_s, {u"7"_s, u"8"_s}},
                   {u"6"_s, u"50"_s, {u"9"_s, u"15.5"_s, u"10"_s}},
                   // lines 1 and 7 leave the held section alone
                   {u"1"_s, u"1"_s, {u"1209.75"_s, u"2099"_s}},
                   {u"6"_s, u"52"_s, vezes(3)},  // section 15 held, no key
                   {u"1"_s, u"05"_s, vezes(2)},  // section 1, no key
                   {u"6"_s, u"51"_s, vezes(1)},
               });

    // As the first summary line of an annex, a line outside every section
    // has no section to write.
    tcems::ChamadaAnexo nova{a.ms, u"RREO"_s, u"18"_s};
    // A new call object is needed here, since q already holds a section and would answer with
    // placeholders.
    EXPECT_EQ(tcems::colunasAnexo18RREO(nova, u"6"_s, u"52"_s), QStringList{});
}

// A missing row is answered differently by source: a payables line such as 29 gets no column,
// while the lines on education and annex XI get zeros.
TEST_F(MapaAnexo18RREO, RestosAPagarMinimosEAnexoXI) {
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"18"_s};
    confere(q, {
                   // processed: inscribed sum, then raw texts (a null is empty)
                   {u"4"_s, u"27"_s, {u"200.25"_s, u""_s, u"30"_s, u"170.25"_s}},
                   {u"4"_s, u"28"_s, {u"2"_s, u"1"_s, u"1"_s, u"1"_s}},
                   {u"4"_s, u"29"_s, {}},  // row 17 missing
                   {u"4"_s, u"30"_s, {u"150.5"_s, u"10"_s, u"20"_s, u"120.5"_s}},
                   {u"4"_s, u"32"_s, {}},
                   // lines 27 plus 30
                   {u"4"_s, u"33"_s, {u"350.75"_s, u"10"_s, u"50"_s, u"290.75"_s}},
                   {u"4"_s, u"027"_s, {}},
                   {u"4"_s, u"034"_s, {}},
                   {u"5"_s, u"34"_s, {u"1000"_s, u"25.00"_s, u"27.5"_s}},
                   {u"5"_s, u"35"_s, vezes(3)},
                   {u"5"_s, u"36"_s, {u"500"_s, u"60"_s, u"65.2"_s}},
                   {u"5"_s, u"37"_s, vezes(3)},
                   {u"5"_s, u"38"_s, {u"800"_s, u"200"_s}},
                   {u"5"_s, u"39"_s, vezes(2)},  // row 5 missing
               });

    // A client outside MS, no payables table yet, and a minimum without its
    // tax-revenue row and with an empty percentage.
    QFile::remove(a.dados + u"ANX11_RESUMOMS.XML"_s);
    // With the table gone, even "027", which matched no line before, gets four placeholders: the
    // file is checked before the key. Since q is the one used above, this also requires that the
    // amounts already read are not kept.
    QFile::remove(a.dados + u"ANX9_MS.XML"_s);
    gravaEducacao(a, {{2, 500.0, 65.2, nulo}});
    confere(q, {
                   {u"5"_s, u"38"_s, vezes(2)},
                   {u"5"_s, u"39"_s, vezes(2)},
                   {u"4"_s, u"27"_s, vezes(4)},
                   {u"4"_s, u"33"_s, vezes(4)},
                   {u"4"_s, u"027"_s, vezes(4)},
                   {u"5"_s, u"34"_s, vezes(3)},
                   {u"5"_s, u"36"_s, {u"500"_s, u"0.00"_s, u"65.2"_s}},
               });
}

TEST_F(MapaAnexo18RREO, SemLinhasDaSecaoUmAsSomasSaoZeroESemResumoHaErro) {
    gravaTabela(a.dados + u"ANX17_RESUMO.XML"_s, kResumo, {{2, 1, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}});
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"18"_s};
    EXPECT_EQ(tcems::colunasAnexo18RREO(q, u"1"_s, u"1"_s), (QStringList{u"0"_s, u"0"_s}));

    // Passes when the call throws and the message contains trecho. ADD_FAILURE is reached only if
    // the call returned.
    const auto falha = [&q](const QString& linha, const QString& trecho) {
        try {
            tcems::colunasAnexo18RREO(q, u"1"_s, linha);
            ADD_FAILURE() << "no error for " << linha.toStdString();
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(trecho)) << e.what();
        }
    };
    falha(u"x"_s, u"\"x\""_s);  // not a number
    QFile::remove(a.dados + u"ANX17_RESUMO.XML"_s);
    falha(u"2"_s, u"ANX17_RESUMO.XML"_s);
    falha(u"38"_s, u"ANX17_RESUMO.XML"_s);
    // these lines need no summary
    EXPECT_EQ(tcems::colunasAnexo18RREO(q, u"1"_s, u"35"_s), vezes(3));
    EXPECT_EQ(tcems::colunasAnexo18RREO(q, u"1"_s, u"51"_s), vezes(1));
    EXPECT_EQ(tcems::colunasAnexo18RREO(q, u"1"_s, u"34"_s), (QStringList{u"1000"_s, u"25.00"_s, u"27.5"_s}));
}
