// The revenue table of the budget-balance annex on the small municipality of
// BaseAnexo1.h: every expected figure below was worked out by hand from its
// sheets, forecast changes and receipts.
#include <gtest/gtest.h>

#include "platform/db/Auxiliares.h"
#include "platform/db/ErroBanco.h"
#include "platform/text/ErroConversao.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/rreo/anexo01/BaseAnexo1.h"

using namespace Qt::StringLiterals;

namespace {

using anexo1::Celula;
using std::nullopt;

struct Receita {
    explicit Receita(const QString& script = anexo1::kBase) : base(script) {}
    teste::BaseAnexos base;
    ClientDataSet cds{u"cdsRREO_ANX1_REC"_s};
    anexo::MedidorProgresso barra;

    void gera(int bimestre, int divisor, bool detalha) {
        const uRREO_ANX1_RECEITA::Entrada e{
            anexo1::diaInicial(bimestre), anexo1::diaFinal(bimestre), divisor, detalha ? u"S"_s : QString(), nullptr,
            &base.modulo->Conexao};
        TRREO_ANX1_RECEITA::GeraQuadro(cds, e, barra.progresso());
    }
};

// ---------------------------------------------------------------------------
// Data rows, subtotals and the special rows, bimester 2 (March-April)
// ---------------------------------------------------------------------------

TEST(Anexo1Receita, SecondBimesterInReais) {
    Receita r;
    r.gera(2, 1, false);
    anexo1::confere(r.cds, {
                               // Taxes: forecast 3500, changed by +100 in February (the +50 of May
                               // is later); IPTU 300 + ISS 400 + other 60 in the bimester, plus the
                               // IPTU of January; the extra-budget IPTU sheet never counts.
                               {4, "PREV_INICIAL", 3500},
                               {4, "PREV_ATUAL", 3600},
                               {4, "PERIODO", 760},
                               {4, "ACUMULADA", 960},
                               {4, "PERC1", 21.11},
                               {4, "PERC2", 26.67},
                               {4, "AREALIZAR", 2640},
                               // Real estate, deduction form: the change (-10) and the receipt (-5)
                               // posted on the deduction sheet 9131 count through the sheet they
                               // deduct from.
                               {21, "PREV_INICIAL", 100},
                               {21, "PREV_ATUAL", 90},
                               {21, "PERIODO", 35},
                               {21, "ACUMULADA", 35},
                               {21, "PERC1", 38.89},
                               {21, "PERC2", 38.89},
                               {21, "AREALIZAR", 55},
                               // Transfers: FPM 9000 less its FUNDEB deduction 1800 (the 97 sheet).
                               {61, "PREV_INICIAL", 4000},
                               {61, "PREV_ATUAL", 4000},
                               {61, "PERIODO", 7200},
                               {61, "ACUMULADA", 7200},
                               {61, "PERC1", 180},
                               {61, "PERC2", 180},
                               {61, "AREALIZAR", -3200},
                               // Refinancing goes to block IV, never to the credit operations row.
                               {82, "PREV_INICIAL", 0},
                               {82, "ACUMULADA", 0},
                               {152, "PREV_INICIAL", 200},
                               {152, "PREV_ATUAL", 200},
                               {152, "ACUMULADA", 0},
                               {152, "PERC1", 0},
                               {152, "AREALIZAR", 200},
                               // Intra-budget contributions (detail off).
                               {131, "PREV_INICIAL", 300},
                               {131, "PERIODO", 23},
                               {131, "ACUMULADA", 23},
                               {131, "PERC1", 7.67},
                               // Subtotals.
                               {3, "PREV_ATUAL", 3600},
                               {3, "ACUMULADA", 960},
                               {1, "PREV_INICIAL", 7600},
                               {1, "PREV_ATUAL", 7690},
                               {1, "PERIODO", 7995},
                               {1, "ACUMULADA", 8195},
                               {1, "AREALIZAR", -505},
                               {130, "PREV_INICIAL", 300},
                               {130, "ACUMULADA", 23},
                               {140, "PREV_INICIAL", 7900},
                               {140, "PREV_ATUAL", 7990},
                               {140, "PERIODO", 8018},
                               {140, "ACUMULADA", 8218},
                               {170, "PREV_INICIAL", 8100},
                               {170, "PREV_ATUAL", 8190},
                               {170, "PERIODO", 8018},
                               {170, "ACUMULADA", 8218},
                               {170, "PERC1", 97.90},
                               {170, "PERC2", 100.34},
                               {170, "AREALIZAR", -28},
                               // Liquidated expense up to April (8000) is below the revenue: no
                               // deficit, never a negative one.
                               {180, "ACUMULADA", 0},
                               {180, "PREV_INICIAL", nullopt},
                               {180, "PREV_ATUAL", nullopt},
                               {180, "PERIODO", nullopt},
                               {180, "PERC1", nullopt},
                               {180, "PERC2", nullopt},
                               {180, "AREALIZAR", nullopt},
                               // The total repeats row 170 and leaves two cells blank.
                               {190, "PREV_INICIAL", 8100},
                               {190, "PREV_ATUAL", 8190},
                               {190, "PERIODO", 8018},
                               {190, "ACUMULADA", 8218},
                               {190, "PERC1", 97.90},
                               {190, "PERC2", nullopt},
                               {190, "AREALIZAR", nullopt},
                               // Surplus credits up to April: +50 (the -20 and June's +450 do not count).
                               {201, "ACUMULADA", 50},
                               {201, "PREV_ATUAL", 0},
                               {201, "PERIODO", nullopt},
                               {202, "ACUMULADA", 0},
                               {202, "PREV_ATUAL", 0},
                               {200, "ACUMULADA", 50},
                               {200, "PREV_ATUAL", 0},
                               {200, "PREV_INICIAL", nullopt},
                               {200, "PERIODO", nullopt},
                               {200, "PERC1", nullopt},
                               {200, "PERC2", nullopt},
                               {200, "AREALIZAR", nullopt},
                               // Rows without codes stay zero.
                               {115, "ACUMULADA", 0},
                               {117, "PREV_ATUAL", 0},
                               {153, "PREV_INICIAL", 0},
                               {162, "ACUMULADA", 0},
                           });
    EXPECT_EQ(r.cds.IndexFieldNames(), u"GRUPO;ORDEM"_s);
    EXPECT_EQ(r.barra.valor(), r.barra.maximo());
}

TEST(Anexo1Receita, LastBimesterAddsTheUnliquidatedCommitmentsToTheDeficit) {
    Receita r;
    r.gera(6, 1, false);
    anexo1::confere(r.cds, {
                               {4, "PREV_INICIAL", 3500},
                               {4, "PREV_ATUAL", 3650},
                               {4, "PERIODO", 100},
                               {4, "ACUMULADA", 1110},
                               {4, "PERC1", 2.74},
                               {4, "PERC2", 30.41},
                               {4, "AREALIZAR", 2540},
                               {170, "ACUMULADA", 8548},
                               // Liquidated 8150 plus 1550 committed and not liquidated on 31
                               // December (the reserve commitment included), on budget records only.
                               {180, "ACUMULADA", 1152},
                               {190, "ACUMULADA", 9700},
                               {201, "ACUMULADA", 500},
                               {200, "ACUMULADA", 500},
                           });
}

TEST(Anexo1Receita, ThousandsDivideTheMoneyAndKeepThePercentages) {
    Receita r;
    r.gera(2, 1000, false);
    anexo1::confere(r.cds, {
                               {4, "PREV_INICIAL", 3.5},
                               {4, "PREV_ATUAL", 3.6},
                               {4, "PERIODO", 0.76},
                               {4, "ACUMULADA", 0.96},
                               {4, "PERC1", 21.11},
                               {4, "PERC2", 26.67},
                               {4, "AREALIZAR", 2.64},
                               {61, "ACUMULADA", 7.2},
                               {61, "PERC2", 180},
                               {201, "ACUMULADA", 0.05},
                           });

    Receita fim;
    fim.gera(6, 1000, false);
    // Every amount in thousands keeps the cent of reais, totals too: row 170
    // is 8,548 reais, 8.548 thousand (not the sum of rows rounded to 8.55),
    // and the deficit, 9,700 - 8,548 reais, 1.152 thousand.
    anexo1::confere(fim.cds, {{170, "ACUMULADA", 8.548}, {180, "ACUMULADA", 1.152}, {201, "ACUMULADA", 0.5}});
}

TEST(Anexo1Receita, PercentagesOfADataRowNeedAPositiveForecast) {
    // A transfer from persons forecast at -100 that brought in 10: the data
    // row shows no percentage; the subtotal above it divides whatever is
    // non-zero.
    Receita r(anexo1::kBase +
              u"INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (11, '1750.00.00.00', 1, 'N', -100);\n"
              "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (1, '1750.00.00.00', -100);\n"
              "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (11, NULL, 10, '10.03.2012');\n"_s);
    r.gera(2, 1, false);
    anexo1::confere(r.cds, {
                               {64, "PREV_ATUAL", -100},
                               {64, "PERIODO", 10},
                               {64, "PERC1", 0},
                               {64, "PERC2", 0},
                               {64, "AREALIZAR", -110},
                               {60, "PREV_ATUAL", 3900},
                               {60, "PERIODO", 7210},
                               {60, "PERC1", 184.87},
                           });
}

// ---------------------------------------------------------------------------
// The two layouts
// ---------------------------------------------------------------------------

TEST(Anexo1Receita, DetailBreaksDownTheTaxesAndTheIntraBudgetRevenue) {
    Receita r;
    r.gera(2, 1, true);
    anexo1::confere(r.cds, {
                               {4001, "PREV_INICIAL", 1000},
                               {4001, "PREV_ATUAL", 1100},
                               {4001, "PERIODO", 300},
                               {4001, "ACUMULADA", 500},
                               {4001, "PERC1", 27.27},
                               {4001, "PERC2", 45.45},
                               {4001, "AREALIZAR", 600},
                               {4002, "PREV_INICIAL", 0},
                               {4002, "ACUMULADA", 0},
                               {4002, "PERC1", 0},
                               {4003, "PREV_ATUAL", 2000},
                               {4003, "ACUMULADA", 400},
                               {4003, "PERC2", 20},
                               // Other taxes: 111 without the three detailed codes.
                               {4004, "PREV_INICIAL", 500},
                               {4004, "ACUMULADA", 60},
                               {4004, "PERC1", 12},
                               {4, "PREV_INICIAL", 3500},
                               {4, "PREV_ATUAL", 3600},
                               {4, "PERIODO", 760},
                               {4, "ACUMULADA", 960},
                               {4, "PERC1", 21.11},
                               {4, "PERC2", 26.67},
                               {4, "AREALIZAR", 2640},
                               {1011, "PREV_INICIAL", 300},
                               {1011, "ACUMULADA", 23},
                               {1001, "PREV_INICIAL", 300},
                               {1001, "ACUMULADA", 23},
                               // Row 140 adds row 1001 in place of row 130.
                               {140, "PREV_INICIAL", 7900},
                               {140, "ACUMULADA", 8218},
                           });
    for (int ausente : {130, 131, 132, 133, 134, 51}) EXPECT_FALSE(r.cds.Locate("ORDEM", ausente)) << ausente;
    // The extractive-mineral row stays (it has no TCE-MS line), so its
    // revenue is not lost from the industrial revenue.
    EXPECT_TRUE(r.cds.Locate("ORDEM", 41));

    // Print order: group, then the TCE-MS line; the intra-budget rows
    // without a line (1041, 1051) lead group 2, and every row of the detail
    // carries the TCE-MA line of its counterpart in (I).
    EXPECT_EQ(r.cds.IndexFieldNames(), u"GRUPO;LINHAMS"_s);
    r.cds.First();
    while (!r.cds.Eof() && r.cds.FieldByName("GRUPO").AsInteger() < 2) r.cds.Next();
    EXPECT_EQ(r.cds.FieldByName("LINHAMS").AsInteger(), 0);
    EXPECT_TRUE(QList<int>({1041, 1051}).contains(r.cds.FieldByName("ORDEM").AsInteger()));
    for (const auto& [ordem, linhaMA] :
         {std::pair{4, 17}, {4001, 17}, {4004, 17}, {1001, 70}, {1002, 15}, {1123, 69}}) {
        ASSERT_TRUE(r.cds.Locate("ORDEM", ordem));
        EXPECT_EQ(r.cds.FieldByName("LINHAMA").AsInteger(), linhaMA) << ordem;
    }
}

TEST(Anexo1Receita, WithoutDetailTaxesAreThreeRowsAndIntraBudgetFive) {
    Receita r;
    r.gera(2, 1, false);
    for (int ausente : {4001, 4002, 4003, 4004, 1001, 1123}) EXPECT_FALSE(r.cds.Locate("ORDEM", ausente)) << ausente;
    for (int presente : {4, 5, 6, 41, 51, 130, 131, 132, 133, 134})
        EXPECT_TRUE(r.cds.Locate("ORDEM", presente)) << presente;
    ASSERT_TRUE(r.cds.Locate("ORDEM", 4));
    EXPECT_EQ(r.cds.FieldByName("NOME").AsString(), u"     Impostos"_s);
    EXPECT_EQ(r.cds.FieldByName("LINHAMS").AsInteger(), 0);
}

// ---------------------------------------------------------------------------
// Rebuilding and failures
// ---------------------------------------------------------------------------

TEST(Anexo1Receita, EveryBuildStartsFromAnEmptyTable) {
    Receita r;
    r.gera(2, 1, true);
    const int comDetalhe = r.cds.RecordCount();
    r.gera(2, 1, false);
    const int semDetalhe = r.cds.RecordCount();
    r.gera(2, 1, false);
    EXPECT_EQ(r.cds.RecordCount(), semDetalhe);
    EXPECT_NE(comDetalhe, semDetalhe);
    anexo1::confere(r.cds, {{4, "ACUMULADA", 960}, {1, "ACUMULADA", 8195}});
}

TEST(Anexo1Receita, ErrorsReachTheCaller) {
    Receita r;
    // A period that is not a date is refused before any statement runs.
    const uRREO_ANX1_RECEITA::Entrada semFim{QDate(2012, 3, 1), QDate(2012, 2, 30),     1, {},
                                             nullptr,           &r.base.modulo->Conexao};
    EXPECT_THROW(TRREO_ANX1_RECEITA::GeraQuadro(r.cds, semFim), ErroConversao);

    // A database without the forecast table: the statement's error leaves
    // the build at once.
    db::executaSql(r.base.modulo->Conexao, "DROP TABLE RECORC");
    EXPECT_THROW(r.gera(2, 1, false), db::ErroBanco);
}

}  // namespace
