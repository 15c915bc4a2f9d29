// The column maps of RREO annexes I, III, VI and X and the annex II writer, on
// small data files written here; the expected texts are worked out by hand.
#include <gtest/gtest.h>

#include "export/tcems/MapasRREO.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

using teste::gravaTabela;
using teste::zeros;

// The empty amount. Its text depends on the map: "0.00" in annexes I, III, VI and X, "0.00" or "0"
// by column in annex XI, and an empty coluna element in annex II.
const QVariant nulo;

// --- annex I ------------------------------------------------------------------------

QList<FieldDef> camposReceita() {
    // The order is that of the values in gravaReceita, which are given by position. A later test
    // also removes PERC2 by its index, 6, so a field inserted before it would make that test drop
    // another one.
    QList<FieldDef> c{{u"LINHAMS"_s, FieldType::Integer}};
    for (const char* n : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "PERC1", "ACUMULADA", "PERC2", "AREALIZAR"})
        c << FieldDef{QString::fromLatin1(n), FieldType::Float};
    return c;
}

// Writes the revenue file with planted values that must not come out: AREALIZAR is 55 in row 1,
// where PREV_ATUAL less ACUMULADA is 0. com127 decides whether the row 127 exists.
void gravaReceita(const QString& dados, bool com127) {
    QList<QVariantList> l{
        // LINHAMS, PREV_INICIAL, PREV_ATUAL, PERIODO, PERC1, ACUMULADA, PERC2, AREALIZAR (stale)
        {1, 900.0, 1000.0, 250.25, 25.03, 1000.0, 100.0, 55.0},
        {2, nulo, 1500.5, nulo, nulo, nulo, nulo, nulo},
        {125, 10.0, 100.0, 5.0, 80.0, 40.0, 12.5, 0.0},
        {126, 10.0, 100.0, 5.0, 20.0, 60.0, 2.5, 0.0},
    };
    // The two 999 percentages must give way to the sums of rows 125 and 126: 80 + 20 = 100 for
    // PERC1 and 12.5 + 2.5 = 15 for PERC2. The other amounts of this row come out as stored.
    if (com127) l << QVariantList{127, 20.0, 200.0, 10.0, 999.0, 100.0, 999.0, 0.0};
    gravaTabela(dados + u"RREO_ANX01_REC_462.XML"_s, camposReceita(), l);
}

QList<FieldDef> camposDespesa() {
    QList<FieldDef> c{{u"ORDEM"_s, FieldType::Integer}};
    for (const char* n : {"DOT_INICIAL", "CRED_ADD", "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM", "DLIQ_PER", "DLIQ_ACUM",
                          "RP_NAO_PROCESSADO", "DLIQ_PERC", "SALDO"})
        c << FieldDef{QString::fromLatin1(n), FieldType::Float};
    return c;
}

// SALDO holds 999 in row 1 to show that the balance is computed there, 110 - 40 = 70. Row 80 is
// the opposite case: 500 - 100 would be 400, but the stored 7 is expected.
void gravaDespesa(const QString& dados) {
    gravaTabela(
        dados + u"RREO_ANX01_DES_462.XML"_s, camposDespesa(),
        {
            // ORDEM, DOT_INICIAL, CRED_ADD, DOT_ATUAL, DEMP_PER, DEMP_ACUM, DLIQ_PER, DLIQ_ACUM, RP, DLIQ_PERC, SALDO
            {1, 100.0, 10.0, 110.0, 5.0, 50.0, 4.0, 40.0, 3.0, 36.36, 999.0},
            {30, 7.0, 0.0, 7.0, 1.0, 2.0, 1.0, 2.0, 0.5, 28.57, nulo},
            {1030, 8.0, nulo, 8.0, 0.0, 0.0, 0.0, 8.0, 0.0, 100.0, 0.0},
            {80, 500.0, 0.0, 500.0, 0.0, 0.0, 0.0, 100.0, 0.0, 20.0, 7.0},
        });
}

QStringList colunas1(AmbienteMS& a, tcems::ChamadaAnexo& q, const QString& grupo, const QString& linha) {
    return tcems::colunasAnexo1RREO(q, grupo, linha);
}

// The lines run in order on one q, because the percentages of 125 and 126 are retained there until
// 127 uses them. A fresh q for each line, or 127 asked first, would lose the sums.
TEST(MapaAnexo1RREO, ReceitaSomaOsPercentuaisDe125E126Em127ERecalculaAArealizar) {
    AmbienteMS a;
    gravaReceita(a.dados, true);
    // The bytes of the file before the calls, compared at the end: the recomputed balance may go
    // neither into the loaded rows nor back to the disk.
    const QByteArray antes = teste::leArquivo(a.dados + u"RREO_ANX01_REC_462.XML"_s);
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"1"_s};
    struct Caso {
        QString linha;
        QStringList esperado;
    };
    const Caso casos[] = {
        // PREV_ATUAL − ACUMULADA = 0 is a computed zero: "0".
        {u"1"_s, {u"900"_s, u"1000"_s, u"250.25"_s, u"25.03"_s, u"1000"_s, u"100"_s, u"0"_s}},
        // nulls by the text rule; A REALIZAR with an empty ACUMULADA.
        {u"2"_s, {u"0.00"_s, u"1500.5"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"1500.5"_s}},
        {u"125"_s, {u"10"_s, u"100"_s, u"5"_s, u"80"_s, u"40"_s, u"12.5"_s, u"60"_s}},
        {u"126"_s, {u"10"_s, u"100"_s, u"5"_s, u"20"_s, u"60"_s, u"2.5"_s, u"40"_s}},
        {u"127"_s, {u"20"_s, u"200"_s, u"10"_s, u"100"_s, u"100"_s, u"15"_s, u"100"_s}},
        {u"3"_s, zeros(7)},
    };
    for (const Caso& c : casos) EXPECT_EQ(colunas1(a, q, u"1"_s, c.linha), c.esperado) << c.linha.toStdString();
    // The loaded rows were not changed: A REALIZAR is still the stale one.
    ClientDataSet& d = a.ms.carregaDados(u"RREO_ANX01_REC_462.XML"_s, u"LINHAMS"_s);
    ASSERT_TRUE(d.FindKey({1}));
    EXPECT_EQ(d.FieldByName(u"AREALIZAR"_s).AsFloat(), 55.0);
    EXPECT_EQ(teste::leArquivo(a.dados + u"RREO_ANX01_REC_462.XML"_s), antes);
}

TEST(MapaAnexo1RREO, Linha127SemLinhaDaZerosENaoAsSomas) {
    AmbienteMS a;
    gravaReceita(a.dados, false);
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"1"_s};
    colunas1(a, q, u"1"_s, u"125"_s);
    colunas1(a, q, u"1"_s, u"126"_s);
    EXPECT_EQ(colunas1(a, q, u"1"_s, u"127"_s), zeros(7));
    EXPECT_EQ(q.RETIDO1, 100.0);
}

TEST(MapaAnexo1RREO, DespesaPorOrdemComRestosNoSextoBimestre) {
    AmbienteMS a;
    gravaDespesa(a.dados);
    struct Caso {
        QString bimestre, linha;
        QStringList esperado;
    };
    // The line leads to ORDEM through a table: 131 to 1, 141 to 30, 152 to 1030 and 161 to 80. The
    // line is matched as text, so "0131" finds nothing, unlike the maps that convert the line to a
    // number. A line without a row still gets the full width, nine columns or ten in bimester 6.
    const Caso casos[] = {
        // ORDEM 1; the balance is DOT_ATUAL − DLIQ_ACUM, not the stored 999.
        {u"5"_s, u"131"_s, {u"100"_s, u"10"_s, u"110"_s, u"5"_s, u"50"_s, u"4"_s, u"40"_s, u"36.36"_s, u"70"_s}},
        // ORDEM 30: nine values in bimester 5, ten in 6 with the payables eighth.
        {u"5"_s, u"141"_s, {u"7"_s, u"0"_s, u"7"_s, u"1"_s, u"2"_s, u"1"_s, u"2"_s, u"28.57"_s, u"5"_s}},
        {u"6"_s, u"141"_s, {u"7"_s, u"0"_s, u"7"_s, u"1"_s, u"2"_s, u"1"_s, u"2"_s, u"0.5"_s, u"28.57"_s, u"5"_s}},
        // ORDEM 1030: a null by the text rule; a computed zero balance "0".
        {u"5"_s, u"152"_s, {u"8"_s, u"0.00"_s, u"8"_s, u"0"_s, u"0"_s, u"0"_s, u"8"_s, u"100"_s, u"0"_s}},
        // ORDEM 80 keeps its stored balance.
        {u"6"_s, u"161"_s, {u"500"_s, u"0"_s, u"500"_s, u"0"_s, u"0"_s, u"0"_s, u"100"_s, u"0"_s, u"20"_s, u"7"_s}},
        // no row for the key; a line outside the table.
        {u"5"_s, u"140"_s, zeros(9)},
        {u"5"_s, u"200"_s, zeros(9)},
        {u"6"_s, u"200"_s, zeros(10)},
        {u"5"_s, u"0131"_s, zeros(9)},
    };
    for (const Caso& c : casos) {
        // The bimester is set before q is built, and q is new for each case, so nothing retained
        // by one case can reach the next.
        a.flags.NUM_BIM = c.bimestre;
        tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"1"_s};
        EXPECT_EQ(tcems::colunasAnexo1RREO(q, u"2"_s, c.linha), c.esperado)
            << c.linha.toStdString() << " bimestre " << c.bimestre.toStdString();
    }
}

// --- annex III ------------------------------------------------------------------------

void gravaAnexo3(const QString& dados) {
    QList<FieldDef> campos{{u"SEQ"_s, FieldType::Integer}};
    // The names are padded to two digits, VALOR01 to VALOR24: two years of twelve months each,
    // from which the map takes a run of twelve.
    for (int m = 1; m <= 24; ++m) campos << FieldDef{u"VALOR%1"_s.arg(m, 2, 10, QLatin1Char('0')), FieldType::Currency};
    campos << FieldDef{u"PREV_ATUAL"_s, FieldType::Currency};
    // Each amount spells its own place, month times 100 plus SEQ: VALOR07 of row 1 is 701. A
    // column read from the wrong month or row therefore shows in the text. Month 9 is left empty
    // in every row, and vazia empties the whole row.
    auto linha = [](int seq, bool vazia) {
        QVariantList l{seq};
        for (int m = 1; m <= 24; ++m) l << (vazia || m == 9 ? nulo : QVariant(m * 100.0 + seq));
        l << (vazia ? nulo : QVariant(5000.5));
        return l;
    };
    gravaTabela(dados + u"ANX3_RCL_RJ36_PRINT.XML"_s, campos, {linha(1, false), linha(27, false), linha(2, true)});
}

// The twelve expected texts from the month primeiro on, built by the formula of gravaAnexo3, with
// "0.00" for the empty month 9.
QStringList meses(int primeiro, int seq) {
    QStringList r;
    for (int m = primeiro; m < primeiro + 12; ++m) r << (m == 9 ? u"0.00"_s : QString::number(m * 100 + seq));
    return r;
}

TEST(MapaAnexo3RREO, DozeMesesDoBimestreSeuTotalEAPrevisao) {
    AmbienteMS a;
    gravaAnexo3(a.dados);
    // Bimester 3: July of the previous year (VALOR07) to June; VALOR09 empty.
    int total3 = 0;
    // The months 7 to 18 add up to 150, less the empty 9 is 141, so the total is 141 * 100 + 11 =
    // 14111. The window of bimester 6 has no empty month: 222 * 100 + 12 = 22212.
    for (int m = 7; m <= 18; ++m)
        if (m != 9) total3 += m * 100 + 1;
    int total6 = 0;
    for (int m = 13; m <= 24; ++m) total6 += m * 100 + 1;
    struct Caso {
        QString bimestre, linha;
        QStringList esperado;
    };
    const Caso casos[] = {
        {u"3"_s, u"1"_s, meses(7, 1) << QString::number(total3) << u"5000.5"_s},
        {u"6"_s, u"1"_s, meses(13, 1) << QString::number(total6) << u"5000.5"_s},
        // Line 28 reads the row SEQ 27; line 24 has no row.
        {u"6"_s, u"28"_s, meses(13, 27) << QString::number(total6 + 12 * 26) << u"5000.5"_s},
        {u"6"_s, u"24"_s, zeros(14)},
        {u"6"_s, u"27"_s, zeros(14)},
        // Every month empty: twelve defaults and a computed zero total.
        {u"6"_s, u"2"_s, zeros(12) << u"0"_s << u"0.00"_s},
    };
    for (const Caso& c : casos) {
        a.flags.NUM_BIM = c.bimestre;
        tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"3"_s};
        EXPECT_EQ(tcems::colunasAnexo3RREO(q, u"1"_s, c.linha), c.esperado)
            << c.linha.toStdString() << " bimestre " << c.bimestre.toStdString();
    }
}

// --- annex VI ---------------------------------------------------------------------------

TEST(MapaAnexo6RREO, ResultadoNominalMetaEPrevidencia) {
    AmbienteMS a;
    gravaTabela(a.dados + u"RREO_ANX06_462.XML"_s,
                {{u"SEQ"_s, FieldType::Integer},
                 {u"EXER_ANT"_s, FieldType::Float},
                 {u"BIM_ANT"_s, FieldType::Float},
                 {u"BIM_ATUAL"_s, FieldType::Float}},
                {{1, 1000.0, 900.0, 800.0}, {10, 5.0, -100.0, -50.25}, {20, 30.0, nulo, 10.0}});
    const QList<FieldDef> meta{{u"NOME"_s, FieldType::String, 100}, {u"VALOR"_s, FieldType::Currency}};
    gravaTabela(a.dados + u"ANX6_METAFISCAL.XML"_s, meta, {{u"META"_s, 1500000.0}, {u"OUTRA"_s, 7.0}});
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"6"_s};
    struct Caso {
        QString linha;
        QStringList esperado;
    };
    const Caso casos[] = {
        {u"1"_s, {u"1000"_s, u"900"_s, u"800"_s}},
        {u"10"_s, {u"-100"_s, u"-50.25"_s}},
        {u"11"_s, {u"1500000"_s}},
        {u"12"_s, {u"30"_s, u"0.00"_s, u"10"_s}},
        {u"13"_s, zeros(3)},
        {u"9"_s, zeros(3)},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tcems::colunasAnexo6RREO(q, u"1"_s, c.linha), c.esperado) << c.linha.toStdString();

    gravaTabela(a.dados + u"ANX6_METAFISCAL.XML"_s, meta, {});
    EXPECT_EQ(tcems::colunasAnexo6RREO(q, u"1"_s, u"11"_s), zeros(1));
    QFile::remove(a.dados + u"ANX6_METAFISCAL.XML"_s);
    try {
        tcems::colunasAnexo6RREO(q, u"1"_s, u"11"_s);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"ANX6_METAFISCAL.XML"_s)) << e.what();
    }
    // Line 10 does not need the target's file.
    EXPECT_EQ(tcems::colunasAnexo6RREO(q, u"1"_s, u"10"_s).size(), 2);
}

// --- annex X ----------------------------------------------------------------------------

// The grupo chooses the columns of the row whose LINHAMS is the line; the
// payables to inscribe only in the expense grupos of the 6th bimester.
TEST(MapaAnexo10RREO, ColunasPorGrupoComRestosNoSextoBimestre) {
    AmbienteMS a;
    QList<FieldDef> campos{{u"LINHAMS"_s, FieldType::Integer}};
    for (const char* n : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "RESTOS", "PERCENTUAL"})
        campos << FieldDef{QString::fromLatin1(n), FieldType::Float};
    gravaTabela(a.dados + u"ANX10_577.XML"_s, campos,
                {
                    // LINHAMS, PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, RESTOS, PERCENTUAL
                    {1, 100.0, 110.0, 20.5, 90.0, 7.0, 81.82},
                    {3, 1.0, 2.0, nulo, 3.0, 0.0, 150.0},
                    {68, 500.0, 600.0, 50.0, 300.0, 25.0, 54.17},
                    {76, nulo, nulo, nulo, 62.47, nulo, nulo},
                    {109, nulo, nulo, 341.5, -37.5, nulo, nulo},
                });
    struct Caso {
        QString bimestre, grupo, linha;
        QStringList esperado;
    };
    const Caso casos[] = {
        // A single-value grupo first in the annex loads the file itself.
        {u"5"_s, u"6"_s, u"76"_s, {u"62.47"_s}},
        {u"5"_s, u"1"_s, u"1"_s, {u"100"_s, u"110"_s, u"20.5"_s, u"90"_s, u"81.82"_s}},
        {u"6"_s, u"1"_s, u"1"_s, {u"100"_s, u"110"_s, u"20.5"_s, u"90"_s, u"81.82"_s}},
        {u"5"_s, u"5"_s, u"68"_s, {u"500"_s, u"600"_s, u"50"_s, u"300"_s, u"54.17"_s}},
        {u"6"_s, u"5"_s, u"68"_s, {u"500"_s, u"600"_s, u"50"_s, u"300"_s, u"25"_s, u"54.17"_s}},
        {u"6"_s, u"9"_s, u"69"_s, zeros(6)},
        {u"5"_s, u"11"_s, u"69"_s, zeros(5)},
        {u"5"_s, u"3"_s, u"3"_s, {u"1"_s, u"2"_s, u"0.00"_s, u"3"_s, u"150"_s}},
        {u"6"_s, u"4"_s, u"1"_s, zeros(1)},
        {u"5"_s, u"12"_s, u"109"_s, {u"341.5"_s, u"-37.5"_s}},
        {u"5"_s, u"13"_s, u"110"_s, zeros(1)},
        {u"5"_s, u"14"_s, u"1"_s, {}},
    };
    for (const Caso& c : casos) {
        a.flags.NUM_BIM = c.bimestre;
        // A new q for each case makes every grupo the first of its annex, so no case can lean on a
        // file that an earlier grupo loaded.
        tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"10"_s};
        EXPECT_EQ(tcems::colunasAnexo10RREO(q, c.grupo, c.linha), c.esperado)
            << "grupo " << c.grupo.toStdString() << " linha " << c.linha.toStdString() << " bimestre "
            << c.bimestre.toStdString();
    }
    QFile::remove(a.dados + u"ANX10_577.XML"_s);
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"10"_s};
    EXPECT_EQ(tcems::colunasAnexo10RREO(q, u"4"_s, u"1"_s), zeros(1));  // reads nothing
    // Grupo 7 does need the file. The call on grupo 4 just above passed with the same q, so the
    // error comes from the reading and not from building q.
    try {
        tcems::colunasAnexo10RREO(q, u"7"_s, u"79"_s);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"ANX10_577.XML"_s)) << e.what();
    }
}

// --- annex XI ----------------------------------------------------------------------------

// The grupo chooses the file; the one-row files give their first row on every
// line, the expense rows are found by ORDEM (a missing one: no column); a
// null gives "0.00" first and "0" after.
TEST(MapaAnexo11RREO, ArquivoPorGrupoLinhaAusenteEPeriodoVazio) {
    AmbienteMS a;
    QList<FieldDef> campos{{u"ORDEM"_s, FieldType::Integer}};
    for (const char* n : {"PREV_ATUAL", "PERIODO", "ACUMULADA", "SALDO"})
        campos << FieldDef{QString::fromLatin1(n), FieldType::Float};
    // Grupo 1 shows PREV_ATUAL, ACUMULADA and SALDO but not PERIODO; the 0.0 stored there would
    // appear as an extra "0" if it were taken.
    gravaTabela(a.dados + u"QUADROXI633R.XML"_s, campos, {{1, 5000.0, 0.0, 1200.5, 3799.5}});
    gravaTabela(a.dados + u"QUADROXI633D.XML"_s, campos,
                {
                    // ORDEM, PREV_ATUAL, PERIODO, ACUMULADA, SALDO
                    {2, 9000.0, 2500.25, 100.0, 6399.75},
                    {3, 0.0, nulo, 0.0, 0.0},
                    {5, nulo, 2500.25, nulo, -1.5},
                });
    gravaTabela(a.dados + u"QUADROXI633A.XML"_s, campos, {});
    struct Caso {
        QString grupo, linha;
        QStringList esperado;
    };
    // In grupo 2 the line is converted to a number, so "03" finds ORDEM 3. Its PREV_ATUAL is a
    // stored zero and gives "0"; the empty one of ORDEM 5 gives "0.00". The missing row 7 gives an
    // empty list, whereas the file of grupo 3, which has no rows at all, still gives its three
    // defaults.
    const Caso casos[] = {
        {u"1"_s, u"1"_s, {u"5000"_s, u"1200.5"_s, u"3799.5"_s}},
        {u"1"_s, u"9"_s, {u"5000"_s, u"1200.5"_s, u"3799.5"_s}},  // the first row whatever the line
        {u"2"_s, u"2"_s, {u"9000"_s, u"2500.25"_s, u"100"_s, u"6399.75"_s}},
        {u"2"_s, u"03"_s, {u"0"_s, u"0"_s, u"0"_s, u"0"_s}},             // an empty PERIODO gives "0"
        {u"2"_s, u"5"_s, {u"0.00"_s, u"2500.25"_s, u"0"_s, u"-1.5"_s}},  // an empty PREV_ATUAL "0.00"
        {u"2"_s, u"7"_s, {}},                                            // no row 7: no column
        {u"3"_s, u"6"_s, {u"0.00"_s, u"0"_s, u"0"_s}},                   // a file without rows
        {u"4"_s, u"1"_s, {}},
    };
    for (const Caso& c : casos) {
        tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"11"_s};
        EXPECT_EQ(tcems::colunasAnexo11RREO(q, c.grupo, c.linha), c.esperado)
            << "grupo " << c.grupo.toStdString() << " linha " << c.linha.toStdString();
    }
    QFile::remove(a.dados + u"QUADROXI633D.XML"_s);
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"11"_s};
    try {
        tcems::colunasAnexo11RREO(q, u"2"_s, u"2"_s);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"QUADROXI633D.XML"_s)) << e.what();
    }
}

// --- through CRIAR_XML: the program's maps on their templates ----------------------------------

TEST(MapasRREO, ArquivoAusenteOuCampoFaltandoNomeiaOArquivo) {
    AmbienteMS a;
    // CRIAR_XML works from the annex's template, so it must be in place for the run to get as far
    // as the data files.
    a.copiaModelo(u"ID_ANX1_RREO.XML"_s);
    a.flags.NUM_BIM = u"1"_s;
    // Returns the error's text, or an empty string when CRIAR_XML succeeds, so a run that wrongly
    // passes fails the checks below.
    auto erro = [&](const QString& anx) {
        try {
            a.ms.CRIAR_XML(u"RREO"_s, anx);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // No data file has been written yet. The second call of erro runs only when the check fails,
    // since the message streamed to EXPECT_TRUE is not evaluated otherwise.
    EXPECT_TRUE(erro(u"1"_s).contains(u"RREO_ANX01_REC_462.XML"_s)) << erro(u"1"_s).toStdString();
    QList<FieldDef> semPerc2 = camposReceita();
    // Index 6 is PERC2, counting LINHAMS as 0. The file is also written without rows, yet the
    // message expected is the one about the field, so the fields must be checked before the rows.
    semPerc2.removeAt(6);
    gravaTabela(a.dados + u"RREO_ANX01_REC_462.XML"_s, semPerc2, {});
    EXPECT_EQ(erro(u"1"_s), u"O arquivo \""_s + a.dados + u"RREO_ANX01_REC_462.XML\" não tem o campo \"PERC2\"."_s);
    // A damaged packet.
    teste::gravaArquivo(a.dados + u"RREO_ANX01_REC_462.XML"_s, "<DATAPACKET Version=\"2.0\"><METADATA>");
    EXPECT_TRUE(erro(u"1"_s).contains(u"RREO_ANX01_REC_462.XML"_s)) << erro(u"1"_s).toStdString();
}

// A source the map needs that holds no row is an error naming it, as a
// missing one is: the annex would come out with every line at its defaults
// under "gerado com sucesso". (A missing row of a file that has rows keeps
// its defaults.)
TEST(MapasRREO, ArquivoSemLinhasNomeiaOArquivo) {
    AmbienteMS a;
    a.copiaModelo(u"ID_ANX1_RREO.XML"_s);
    a.flags.NUM_BIM = u"1"_s;
    auto erro = [&](const QString& anx) {
        try {
            a.ms.CRIAR_XML(u"RREO"_s, anx);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // All the fields are present here, so the lack of rows is the only thing left to report.
    gravaTabela(a.dados + u"RREO_ANX01_REC_462.XML"_s, camposReceita(), {});
    EXPECT_EQ(erro(u"1"_s), u"O arquivo \""_s + a.dados + u"RREO_ANX01_REC_462.XML\" não tem linhas."_s);
}

// --- annex II ---------------------------------------------------------------------------

QList<FieldDef> camposAnexo2() {
    QList<FieldDef> c{{u"GRUPO"_s, FieldType::Integer},
                      {u"FUNCAO"_s, FieldType::String, 10},
                      {u"CODIGO"_s, FieldType::String, 10},
                      {u"NOME"_s, FieldType::String, 80}};
    // SALDO stands before RP_NAO_PROCESSADO and the two percentages, which is not the order of the
    // written columns. linha2 fills the amounts by position, so its lists must follow this order.
    for (const char* n : {"DOT_INICIAL", "CRED_ADD", "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM", "DLIQ_PER", "DLIQ_ACUM",
                          "SALDO", "RP_NAO_PROCESSADO", "DEMP_TPERC", "DLIQ_TPERC"})
        c << FieldDef{QString::fromLatin1(n), FieldType::Float};
    return c;
}

// GRUPO, FUNCAO, CODIGO, NOME, then the eleven amounts in the order above.
QVariantList linha2(int grupo, const QString& funcao, const QString& codigo, const QString& nome,
                    const QVariantList& valores) {
    QVariantList l{grupo, funcao, codigo, nome};
    // Amounts left out of a list become 0.0, not empty. This matters to the writer, which gives
    // "0" for a zero and an empty element for a null, so a null has to be passed explicitly.
    for (int i = 0; i < 11; ++i) l << (i < valores.size() ? valores[i] : QVariant(0.0));
    return l;
}

// Writes ten rows covering each reason to write or skip one. The rows of GRUPO 0, 2 and 4, the row
// whose CODIGO repeats its FUNCAO and the one with only zeros are not expected in the document.
// funcaoRuim and codigoRuim, when not empty, replace the keys of the row 08/244 to provoke the
// conversion errors.
void gravaAnexo2(const QString& dados, const QString& funcaoRuim = {}, const QString& codigoRuim = {}) {
    const QVariant z(0.0);
    gravaTabela(dados + u"RREO_ANX2_DESPESA.XML"_s, camposAnexo2(),
                {
                    linha2(0, {}, {}, u"DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"_s, {1000.0, 0.0, 1000.0}),
                    linha2(1, u"04"_s, u"04"_s, u"Administração"_s, {500.0, 0.0, 500.0}),
                    linha2(1, u"04"_s, u"122"_s, u"   Administração Geral"_s,
                           {500.0, 10.0, 510.0, 20.0, 200.5, 15.0, 150.0, 360.0, 5.0, 39.8, 30.39}),
                    // only the additional credits: written, with zeros
                    linha2(1, u"04"_s, u"123"_s, u"   Administração Financeira"_s, {z, 3.0}),
                    // only unprocessed payables: written in the 6th bimester only
                    linha2(1, u"04"_s, u"124"_s, u"   Controle Interno"_s, {z, z, z, z, z, z, z, z, 9.0}),
                    // nulls and one amount: empty columns
                    linha2(1, funcaoRuim.isEmpty() ? u"08"_s : funcaoRuim, codigoRuim.isEmpty() ? u"244"_s : codigoRuim,
                           u"   Assistência Comunitária nº 1"_s,
                           {nulo, nulo, 50.0, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo}),
                    linha2(1, u"08"_s, u"243"_s, u"   Assistência à Criança"_s, {}),
                    linha2(2, {}, {}, u"DESPESAS INTRA"_s, {40.0}),
                    linha2(3, u"10"_s, u"301"_s, u"   Atenção Básica"_s, {40.0, 0.0, 40.0, 1.0, 2.0, 3.0, 4.0, 36.0}),
                    linha2(4, {}, {}, u"TOTAL"_s, {1040.0}),
                });
}

TEST(EscritorAnexo2RREO, DocumentoDouradoNoQuintoENoSextoBimestre) {
    AmbienteMS a;
    gravaAnexo2(a.dados);
    // Writes the annex for one bimester and returns the saved bytes. novoDocumento comes first
    // because the lambda runs twice on the same a.ms; otherwise the second file would also carry
    // the annex of the first.
    auto documento = [&](const QString& bimestre) {
        a.flags.NUM_BIM = bimestre;
        a.ms.novoDocumento();
        a.ms.CRIAR_XML(u"RREO"_s, u"2"_s);
        const QString arquivo = a.saida + u"ANEXO2_"_s + bimestre + u".XML"_s;
        a.ms.SALVA_ARQUIVO(a.ms.documento.linhas(), arquivo, u"ISO"_s);
        EXPECT_EQ(teste::validaEsquema(arquivo), QString());
        return teste::leArquivo(arquivo);
    };
    const QByteArray cabeca =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
        "<lrf xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:schemaLocation=\"http://www.tce.ms.gov.br/xsds/lrf.xsd\">\r\n"
        "  <anexo>\r\n"
        "    <numero>2</numero>\r\n"
        "    <descricao>Anexo II - RREO</descricao>\r\n"
        "    <tipo>1</tipo>\r\n"
        "    <grupo>\r\n"
        "      <numero>1</numero>\r\n"
        "      <descricao>Grupo 1</descricao>\r\n";
    // Builds the expected element. Function and subfunction are numbers, so "04" is written as 4,
    // and the descriptions lose their accents and leading spaces: "nº 1" becomes "no 1".
    auto linha = [](int tipo, int funcao, int sub, const char* descricao, const QList<const char*>& colunas) {
        QByteArray l = "      <linha>\r\n        <tipofuncao>" + QByteArray::number(tipo) +
                       "</tipofuncao>\r\n        <funcao>" + QByteArray::number(funcao) +
                       "</funcao>\r\n        <subfuncao>" + QByteArray::number(sub) +
                       "</subfuncao>\r\n        <descricao>" + descricao + "</descricao>\r\n";
        // An empty text stands for a null amount and becomes a self-closed element; the column is
        // kept so that the later ones do not shift.
        for (const char* c : colunas)
            l += *c ? "        <coluna>" + QByteArray(c) + "</coluna>\r\n" : QByteArray("        <coluna/>\r\n");
        return l + "      </linha>\r\n";
    };
    const QByteArray pe = "    </grupo>\r\n  </anexo>\r\n</lrf>\r\n";
    // DOT_INICIAL, DOT_ATUAL, DEMP_PER, DEMP_ACUM, DLIQ_PER, DLIQ_ACUM, DLIQ_TPERC, DEMP_TPERC, SALDO
    const QByteArray quinto =
        cabeca + linha(1, 10, 301, "Atencao Basica", {"40", "40", "1", "2", "3", "4", "0", "0", "36"}) +
        linha(2, 4, 122, "Administracao Geral", {"500", "510", "20", "200.5", "15", "150", "30.39", "39.8", "360"}) +
        linha(2, 4, 123, "Administracao Financeira", {"0", "0", "0", "0", "0", "0", "0", "0", "0"}) +
        linha(2, 8, 244, "Assistencia Comunitaria no 1", {"", "50", "", "", "", "", "", "", ""}) + pe;
    // The row of GRUPO 3 comes first with tipofuncao 1, before those of GRUPO 1 with tipofuncao 2,
    // although the file holds them the other way round. Row 124 is absent, since its only amount
    // is RP_NAO_PROCESSADO.
    const QByteArray obtido5 = documento(u"5"_s);
    EXPECT_EQ(obtido5, quinto) << teste::diferenca(quinto, obtido5);
    // Bimester 6: RP_NAO_PROCESSADO seventh, SALDO tenth; the payables-only row is written.
    const QByteArray sexto =
        cabeca + linha(1, 10, 301, "Atencao Basica", {"40", "40", "1", "2", "3", "4", "0", "0", "0", "36"}) +
        linha(2, 4, 122, "Administracao Geral",
              {"500", "510", "20", "200.5", "15", "150", "5", "30.39", "39.8", "360"}) +
        linha(2, 4, 123, "Administracao Financeira", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}) +
        linha(2, 4, 124, "Controle Interno", {"0", "0", "0", "0", "0", "0", "9", "0", "0", "0"}) +
        linha(2, 8, 244, "Assistencia Comunitaria no 1", {"", "50", "", "", "", "", "", "", "", ""}) + pe;
    const QByteArray obtido6 = documento(u"6"_s);
    EXPECT_EQ(obtido6, sexto) << teste::diferenca(sexto, obtido6);
    // Whatever the writer does to select its rows, it must leave CdsXML unfiltered and with the
    // ten rows of gravaAnexo2.
    EXPECT_FALSE(a.ms.CdsXML.Filtered());
    EXPECT_EQ(a.ms.CdsXML.RecordCount(), 10);
}

TEST(EscritorAnexo2RREO, ArquivoVazioNaoEscreveOAnexoEFalhasNomeiamOArquivo) {
    AmbienteMS a;
    a.flags.NUM_BIM = u"2"_s;
    gravaTabela(a.dados + u"RREO_ANX2_DESPESA.XML"_s, camposAnexo2(), {});
    a.ms.CRIAR_XML(u"RREO"_s, u"2"_s);
    EXPECT_TRUE(a.ms.documento.raiz().filhos().empty());

    auto erro = [&] {
        try {
            a.ms.CRIAR_XML(u"RREO"_s, u"2"_s);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // The bad key replaces "08" in a row that has an amount and would be written. The message must
    // quote the field and its text, so "8A" may not be read as 8.
    gravaAnexo2(a.dados, u"8A"_s);
    EXPECT_EQ(erro(), u"O arquivo \""_s + a.dados +
                          u"RREO_ANX2_DESPESA.XML\" tem o FUNCAO \"8A\", que não é um número inteiro."_s);
    // The empty first argument leaves FUNCAO at "08", so the error can come only from CODIGO,
    // whose inner space must not be dropped to make 244.
    gravaAnexo2(a.dados, {}, u"24 4"_s);
    EXPECT_EQ(erro(), u"O arquivo \""_s + a.dados +
                          u"RREO_ANX2_DESPESA.XML\" tem o CODIGO \"24 4\", que não é um número inteiro."_s);
    QFile::remove(a.dados + u"RREO_ANX2_DESPESA.XML"_s);
    EXPECT_TRUE(erro().contains(u"RREO_ANX2_DESPESA.XML"_s)) << erro().toStdString();
}

}  // namespace
