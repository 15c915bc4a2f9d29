// The expense table of the budget-balance annex on the small municipality of
// BaseAnexo1.h: every expected figure below was worked out by hand from its
// allocations, credits, commitments and liquidations.
#include <gtest/gtest.h>

#include "platform/db/Auxiliares.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/rreo/anexo01/BaseAnexo1.h"

using namespace Qt::StringLiterals;

namespace {

using anexo1::Celula;
using std::nullopt;

// Builds the expense table from a scripted database for each test and compares chosen cells with
// hand-worked amounts. A test constructs the fixture, changes the database if it needs to, calls
// gera, and then reads the rows left in cds, found by their ORDEM. The database must be in its
// final state before gera, because the figures are worked out during that call. The tests vary one
// thing at a time against the plain second-bimester table: the parameters, extra records, the
// divisor, the detail layout, or the year-end rules of bimester 6.
struct Despesa {
    // The script is the whole starting database, so a test that needs more records passes kBase
    // with its own INSERT statements appended; the fixture is not shared, and nothing carries over
    // between tests.
    explicit Despesa(const QString& script = anexo1::kBase) : base(script) {}
    // Owns the connection that gera lends to the build by pointer. Members are destroyed in
    // reverse order, so being declared first keeps it alive longer than cds and barra.
    teste::BaseAnexos base;
    ClientDataSet cds{u"cdsRREO_ANX1_DES"_s};
    anexo::MedidorProgresso barra;

    // The defaults give the plain table: amounts in reais, no detail, liquidations shown as such,
    // and no TCE-MS export. The three flags are all bool and positional, so a call such as gera(6,
    // 1, false, false, true) sets only exportaMS; swapping two of them would still compile and
    // test another layout.
    void gera(int bimestre, int divisor = 1, bool detalha = false, bool empenhadoLiquidado = false,
              bool exportaMS = false) {
        // Positional initialisation, so the values must follow the field order of Entrada; the two
        // adjacent bool fields would change places without a compiler error. Detail is asked for
        // with "S" and left off with an empty string.
        const uRREO_ANX1_DESPESA::Entrada e{anexo1::diaInicial(bimestre),
                                            anexo1::diaFinal(bimestre),
                                            divisor,
                                            detalha ? u"S"_s : QString(),
                                            empenhadoLiquidado,
                                            exportaMS,
                                            nullptr,
                                            &base.modulo->Conexao};
        // The rows land in the fixture's own cds, which is why the tests can read them after e has
        // gone out of scope. Progress is reported to barra, whose final value the first test
        // checks.
        TRREO_ANX1_DESPESA::GeraQuadro(cds, e, barra.progresso());
    }
};

// ---------------------------------------------------------------------------
// Bimester 2 (March-April)
// ---------------------------------------------------------------------------

TEST(Anexo1Despesa, SecondBimesterInReais) {
    Despesa d;
    d.gera(2);
    // Three identities help when a figure has to change: DOT_ATUAL is DOT_INICIAL plus CRED_ADD,
    // SALDO takes DLIQ_ACUM from it, and SALDOEMP takes DEMP_ACUM. For row 3 that is 11000, 11000
    // - 6000 = 5000 and 11000 - 6700 = 4300. The balance after commitments of a subtotal is the
    // sum of its rows, so the 400 of 'PR' missing from row 30 carries upwards: row 1 has 4300 +
    // 530 + 600 + 700 = 6130, not 14730 - 8200 = 6530. A nullopt expects a blank cell, which is
    // different from zero.
    anexo1::confere(d.cds, {
                               // Personnel: 10000 + 1000 of credits (May's cut comes later);
                               // committed 2000 - 300 cancelled in the bimester, the allocation
                               // reserve and its cancellation left out; liquidated 1000 (5000 in
                               // January).
                               {3, "DOT_INICIAL", 10000},
                               {3, "CRED_ADD", 1000},
                               {3, "DOT_ATUAL", 11000},
                               {3, "DEMP_PER", 1700},
                               {3, "DEMP_ACUM", 6700},
                               {3, "DEMP_PERC", 60.91},
                               {3, "DLIQ_PER", 1000},
                               {3, "DLIQ_ACUM", 6000},
                               {3, "DLIQ_PERC", 54.55},
                               {3, "SALDO", 5000},
                               {3, "SALDOEMP", 4300},
                               {3, "RP_NAO_PROCESSADO", 0},
                               // Amortization without the intra-budget and the refinanced codes.
                               {13, "DOT_INICIAL", 2000},
                               {13, "CRED_ADD", 30},
                               {13, "DOT_ATUAL", 2030},
                               {13, "DEMP_ACUM", 1500},
                               {13, "DLIQ_ACUM", 1000},
                               {13, "DEMP_PERC", 73.89},
                               {13, "DLIQ_PERC", 49.26},
                               {13, "SALDO", 1030},
                               {13, "SALDOEMP", 530},
                               // Contingency reserve: the pension fund's ('PR') is not here.
                               {20, "DOT_INICIAL", 800},
                               {20, "CRED_ADD", -200},
                               {20, "DOT_ATUAL", 600},
                               {20, "DEMP_ACUM", 0},
                               {20, "SALDO", 600},
                               {20, "DEMP_PERC", 0},
                               // Pension reserve: 9% with 'PR' (400) and 7% (600) plus its credit;
                               // the balance after commitments stays that of the 7% records.
                               {30, "DOT_INICIAL", 1000},
                               {30, "CRED_ADD", 100},
                               {30, "DOT_ATUAL", 1100},
                               {30, "SALDO", 1100},
                               {30, "SALDOEMP", 700},
                               {30, "DEMP_ACUM", 0},
                               // Intra-budget expense, one row.
                               {40, "DOT_INICIAL", 1300},
                               {40, "DEMP_PER", 600},
                               {40, "DLIQ_ACUM", 600},
                               {40, "DLIQ_PERC", 46.15},
                               // Refinancing.
                               {63, "DOT_INICIAL", 500},
                               {63, "DEMP_ACUM", 400},
                               {63, "DLIQ_ACUM", 400},
                               {63, "DLIQ_PERC", 80},
                               {71, "DOT_INICIAL", 0},
                               {72, "DLIQ_ACUM", 0},
                               // Subtotals.
                               {2, "DOT_ATUAL", 11000},
                               {2, "DEMP_PERC", 60.91},
                               {1, "DOT_INICIAL", 13800},
                               {1, "CRED_ADD", 930},
                               {1, "DOT_ATUAL", 14730},
                               {1, "DEMP_PER", 3200},
                               {1, "DEMP_ACUM", 8200},
                               {1, "DLIQ_PER", 2000},
                               {1, "DLIQ_ACUM", 7000},
                               {1, "SALDO", 7730},
                               {1, "SALDOEMP", 6130},
                               {1, "DEMP_PERC", 55.67},
                               {1, "DLIQ_PERC", 47.52},
                               {50, "DOT_INICIAL", 15100},
                               {50, "DOT_ATUAL", 16030},
                               {50, "DEMP_ACUM", 8800},
                               {50, "DLIQ_ACUM", 7600},
                               {60, "DOT_INICIAL", 500},
                               {60, "DLIQ_ACUM", 400},
                               {80, "DOT_INICIAL", 15600},
                               {80, "DOT_ATUAL", 16530},
                               {80, "DEMP_PER", 4200},
                               {80, "DEMP_ACUM", 9200},
                               {80, "DLIQ_PER", 3000},
                               {80, "DLIQ_ACUM", 8000},
                               {80, "SALDOEMP", 6930},
                               {80, "SALDO", nullopt},
                               {80, "DEMP_PERC", nullopt},
                               {80, "DLIQ_PERC", nullopt},
                               // Revenue realised up to April (8218) above the liquidated 8000.
                               {90, "DLIQ_ACUM", 218},
                               {90, "DOT_INICIAL", nullopt},
                               {90, "DEMP_ACUM", nullopt},
                               {90, "SALDO", nullopt},
                               {100, "DLIQ_ACUM", 8218},
                               {100, "DOT_ATUAL", 16530},
                               {100, "SALDO", nullopt},
                               {100, "DLIQ_PERC", nullopt},
                           });
    // Sort order is part of the result, since the rows are read out in this order: by group first,
    // then by ORDEM within it.
    EXPECT_EQ(d.cds.IndexFieldNames(), u"GRUPO;ORDEM"_s);
    // Locate moves the cursor that FieldByName reads from, so a failed search has to stop the test
    // here; otherwise the name would be compared on some other row.
    ASSERT_TRUE(d.cds.Locate("ORDEM", 4));
    // The five leading spaces are the row's indentation and belong to the stored name, so the
    // comparison includes them.
    EXPECT_EQ(d.cds.FieldByName("NOME").AsString(), u"     JUROS E ENCARGOS DA DíVIDA"_s);
    ASSERT_TRUE(d.cds.Locate("ORDEM", 72));
    EXPECT_EQ(d.cds.FieldByName("LINHAMA").AsInteger(), 0);
    // The bar ends full only if the build reports as many steps as it announced, so adding or
    // removing a step on one side alone fails here.
    EXPECT_EQ(d.barra.valor(), d.barra.maximo());
}

// The counterpart of the 1700 in the first test: with the parameter set, the reserve commitments
// net of their cancellation add 300, giving 2000 in the bimester and 7000 to date. The percentage
// becomes 7000 / 11000 = 63.64 and the balance 11000 - 7000 = 4000, while the liquidated 6000 does
// not move.
TEST(Anexo1Despesa, ReserveCommitmentsCountWhenTheParametersShowThem) {
    Despesa d;
    // Has to run before gera, as a table already built would not pick up the new parameter.
    db::executaSql(d.base.modulo->Conexao, "UPDATE PARAMEDU SET RD = 'T'");
    d.gera(2);
    anexo1::confere(d.cds, {{3, "DEMP_PER", 2000},
                            {3, "DEMP_ACUM", 7000},
                            {3, "DEMP_PERC", 63.64},
                            {3, "SALDOEMP", 4000},
                            {3, "DLIQ_ACUM", 6000}});
}

// A contingency reserve record left without a type is the municipality's:
// it adds to the contingency reserve, not to the pension fund's, and so to the
// expense total.
TEST(Anexo1Despesa, AnUntypedReserveRecordIsInTheContingencyReserve) {
    // TIPO is NULL on purpose. In SQL a comparison such as TIPO <> 'PR' is not true for NULL, so a
    // plain inequality would drop this record from the contingency reserve without any error.
    Despesa d(anexo1::kBase +
              u"INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES "
              "(20, 1, '9.9.99.99.00', '99', NULL, 'N', 250);\n"_s);
    d.gera(2);
    // Row 20 gains the 250 in both columns, 800 + 250 = 1050 and 600 + 250 = 850, and row 30 keeps
    // its 1000, which shows that the record is counted in one reserve only.
    anexo1::confere(d.cds, {{20, "DOT_INICIAL", 1050}, {20, "DOT_ATUAL", 850}, {30, "DOT_INICIAL", 1000}});
    // A second, independent database without the extra record supplies the baseline, so the check
    // on the expense total is on the difference of 250 and does not repeat the 13800.
    Despesa sem;
    sem.gera(2);
    // Both cursors must stand on row 1 before the two amounts are compared. The values are whole
    // reais, which a double holds exactly, so plain equality is enough.
    ASSERT_TRUE(d.cds.Locate("ORDEM", 1) && sem.cds.Locate("ORDEM", 1));
    EXPECT_EQ(d.cds.FieldByName("DOT_INICIAL").AsFloat(), sem.cds.FieldByName("DOT_INICIAL").AsFloat() + 250);
}

TEST(Anexo1Despesa, ThousandsDivideTheMoneyAndKeepThePercentages) {
    Despesa d;
    d.gera(2, 1000);
    // A percentage is a ratio of two amounts divided alike, so it stays the same: 6.7 / 11 is
    // still 60.91. The amounts keep more than two decimals; rounding to cents after the division
    // would turn 0.218 into 0.22.
    anexo1::confere(d.cds, {
                               {3, "DOT_INICIAL", 10},
                               {3, "CRED_ADD", 1},
                               {3, "DEMP_PER", 1.7},
                               {3, "DEMP_ACUM", 6.7},
                               {3, "DEMP_PERC", 60.91},
                               {3, "DLIQ_PERC", 54.55},
                               {3, "SALDOEMP", 4.3},
                               {80, "DLIQ_ACUM", 8},
                               // The superávit is worked out in reais (218) and then divided,
                               // keeping the cent of reais.
                               {90, "DLIQ_ACUM", 0.218},
                           });
}

// The detail layout replaces row 40 with rows numbered from 1001, where 1003 and 1013 are the
// intra-budget counterparts of 3 and 13. Their sum, 1000 + 300 = 1300, equals the old row 40, so
// rows 50 and 80 must show the same totals as without detail.
TEST(Anexo1Despesa, DetailSplitsTheIntraBudgetExpense) {
    Despesa d;
    d.gera(2, 1, true);
    anexo1::confere(d.cds, {
                               {1003, "DOT_INICIAL", 1000},
                               {1003, "DEMP_ACUM", 600},
                               {1003, "DLIQ_ACUM", 600},
                               // Amortization takes modality 91 only: the refinanced 4.6.90.77
                               // stays in block XI.
                               {1013, "DOT_INICIAL", 300},
                               {1013, "DEMP_ACUM", 0},
                               {1020, "DOT_INICIAL", 0},
                               {1030, "DOT_INICIAL", 0},
                               {1001, "DOT_INICIAL", 1300},
                               {1001, "DEMP_ACUM", 600},
                               {50, "DOT_INICIAL", 15100},
                               {50, "DLIQ_ACUM", 7600},
                               {80, "DOT_INICIAL", 15600},
                           });
    // Row 40 must be gone, not merely zero: its amount is now in row 1001, and printing both would
    // show the intra-budget expense twice.
    EXPECT_FALSE(d.cds.Locate("ORDEM", 40));
    ASSERT_TRUE(d.cds.Locate("ORDEM", 1001));
    EXPECT_EQ(d.cds.FieldByName("LINHAMA").AsInteger(), 89);
    // GRUPO leads the sort key seen in the first test, so this value decides which block of the
    // table the row belongs to.
    EXPECT_EQ(d.cds.FieldByName("GRUPO").AsInteger(), 2);
}

// Guards the division by DOT_ATUAL: with a zero allocation the percentages are 0 while the amounts
// and the negative balance, 0 - 50 = -50, are still shown. The subtotal above has an allocation to
// divide by, so it does count the 50: (1500 + 50) / 2030 = 76.35.
TEST(Anexo1Despesa, AnAllocationOfZeroLeavesThePercentagesAtZero) {
    // A property purchase committed and liquidated on a record with no
    // allocation.
    Despesa d(anexo1::kBase +
              u"INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, ELEMENTO, TIPO, EXTRA, DOTAC) VALUES (20, 1, "
              "'4.5.90.61.00', '61', 'OU', 'N', 0);\n"
              "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, ELEMENTO, TIPO) VALUES (20, "
              "20, '10.03.2012', 50, 'OR', '4.5.90.61.00', '61', 'OU');\n"
              "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (20, 50, '12.03.2012');\n"_s);
    d.gera(2);
    anexo1::confere(d.cds, {
                               {12, "DOT_ATUAL", 0},
                               {12, "DEMP_ACUM", 50},
                               {12, "DLIQ_ACUM", 50},
                               {12, "DEMP_PERC", 0},
                               {12, "DLIQ_PERC", 0},
                               {12, "SALDO", -50},
                               {12, "SALDOEMP", -50},
                               {10, "DOT_ATUAL", 2030},
                               {10, "DEMP_ACUM", 1550},
                               {10, "DEMP_PERC", 76.35},
                           });
}

// ---------------------------------------------------------------------------
// Bimester 6: unprocessed payables
// ---------------------------------------------------------------------------

TEST(Anexo1Despesa, LastBimesterCountsTheUnprocessedPayables) {
    Despesa d;
    d.gera(6);
    // In row 3 the executed side is 6000 liquidated plus 700 of payables, so SALDO is 10500 - 6700
    // = 3800 and DLIQ_PERC is 6700 / 10500 = 63.81, equal to the committed side. DLIQ_ACUM itself
    // stays at 6000 in the data rows; only row 80 takes the payables into that column, 700 + 500 +
    // 50 = 1250 on top of 8150. Row 90 depends on that sum: against 8150 alone, the revenue of
    // 8548 would leave a superávit.
    anexo1::confere(d.cds, {
                               // 700 committed and not liquidated on 31 December (the reserve
                               // commitment left out): the executed balance and percentage count
                               // it beside the liquidations; it is in the 6700 committed already,
                               // so the committed ones count each commitment once.
                               {3, "CRED_ADD", 500},
                               {3, "DOT_ATUAL", 10500},
                               {3, "DEMP_PER", 0},
                               {3, "DEMP_ACUM", 6700},
                               {3, "DLIQ_ACUM", 6000},
                               {3, "RP_NAO_PROCESSADO", 700},
                               {3, "SALDO", 3800},
                               {3, "SALDOEMP", 3800},
                               {3, "DLIQ_PERC", 63.81},
                               {3, "DEMP_PERC", 63.81},
                               // A formula row's committed percentage does not add the payables.
                               {2, "RP_NAO_PROCESSADO", 700},
                               {2, "DEMP_PERC", 63.81},
                               {2, "DLIQ_PERC", 63.81},
                               {40, "DEMP_PER", 200},
                               {40, "DLIQ_PER", 150},
                               {40, "RP_NAO_PROCESSADO", 50},
                               {40, "SALDO", 500},
                               {40, "SALDOEMP", 500},
                               {13, "RP_NAO_PROCESSADO", 500},
                               // Row 80: liquidated 8150 plus the 1250 payables; no payables,
                               // percentage or balance of its own.
                               {80, "DLIQ_ACUM", 9400},
                               {80, "RP_NAO_PROCESSADO", nullopt},
                               {80, "SALDO", nullopt},
                               {80, "DLIQ_PERC", nullopt},
                               // Revenue 8548 is below it: no superávit.
                               {90, "DLIQ_ACUM", 0},
                               {100, "DLIQ_ACUM", 9400},
                               {100, "RP_NAO_PROCESSADO", nullopt},
                           });
}

// Here the liquidated columns carry the commitments, which already contain the payables, so adding
// those again would count them twice: row 3 would fall to a balance of 3100 with 70.48 percent,
// and row 80 would rise from 9400 to 10650.
TEST(Anexo1Despesa, LastBimesterWithCommitmentsAsLiquidated) {
    Despesa d;
    d.gera(6, 1, false, true);
    anexo1::confere(d.cds, {
                               // What prints is the committed balance and percentage, each
                               // commitment (the 700 of payables among them) counted once, in the
                               // data rows and in the subtotals.
                               {3, "DLIQ_PER", 0},
                               {3, "DLIQ_ACUM", 6700},
                               {3, "DLIQ_PERC", 63.81},
                               {3, "SALDO", 3800},
                               {3, "SALDOEMP", 3800},
                               {2, "DLIQ_PERC", 63.81},
                               {2, "DEMP_PERC", 63.81},
                               {80, "DLIQ_ACUM", 9400},
                               {80, "RP_NAO_PROCESSADO", nullopt},
                           });
}

// The export changes the totals and not the data rows: row 3 still reports its 700 of payables,
// but row 80 stops at the liquidated 8150. The superávit is measured against that smaller figure,
// so 8548 - 8150 = 398 appears where the ordinary table of the same bimester has 0.
TEST(Anexo1Despesa, LastBimesterInTheTceMsExportLeavesRow80Liquidated) {
    Despesa d;
    d.gera(6, 1, false, false, true);
    anexo1::confere(d.cds, {{80, "DLIQ_ACUM", 8150},
                            {80, "RP_NAO_PROCESSADO", nullopt},
                            {3, "RP_NAO_PROCESSADO", 700},
                            {90, "DLIQ_ACUM", 398}});
}

}  // namespace
