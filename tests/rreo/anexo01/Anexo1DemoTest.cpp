// The budget-balance tables on the demo installation: every subtotal equals
// the sum of its rows in every money column, the deficit and the superávit
// are never both positive, every row that can be non-zero is non-zero, and
// the rows read once by code agree with the row-by-row statements of the
// layout. The installation is built once (it takes a few seconds) and
// checked aspect by aspect.
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <memory>

#include "core/dados/BaseDados.h"
#include "platform/db/Auxiliares.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/rreo/anexo01/BaseAnexo1.h"

using namespace Qt::StringLiterals;

namespace {

// Set by the test at the end of the file once its connection is open. The helpers use it without a
// null check, so they may be called only while that test runs.
Tdm* gModulo = nullptr;

// The pair of tables of one period. The pointers let gera return it by value without copying a
// dataset.
struct Tabelas {
    std::unique_ptr<ClientDataSet> receita = std::make_unique<ClientDataSet>(u"cdsRREO_ANX1_REC"_s);
    std::unique_ptr<ClientDataSet> despesa = std::make_unique<ClientDataSet>(u"cdsRREO_ANX1_DES"_s);
};

// Builds both tables for the same dates, unit and detail option, which matters where a row of one
// is compared with a row of the other. Detail is passed as "S", no detail as an empty string.
Tabelas gera(int bimestre, bool detalha, int divisor = 1) {
    Tabelas t;
    const QString detalhe = detalha ? u"S"_s : QString();
    TRREO_ANX1_RECEITA::GeraQuadro(*t.receita, {anexo1::diaInicial(bimestre), anexo1::diaFinal(bimestre), divisor,
                                                detalhe, nullptr, &gModulo->Conexao});
    TRREO_ANX1_DESPESA::GeraQuadro(*t.despesa, {anexo1::diaInicial(bimestre), anexo1::diaFinal(bimestre), divisor,
                                                detalhe, false, false, nullptr, &gModulo->Conexao});
    return t;
}

// The value of a cell, null as 0; nullopt when the row is missing.
std::optional<double> celula(ClientDataSet& cds, int ordem, const char* campo) {
    // Locate moves the dataset's cursor to the row, so this must not be called on a dataset that a
    // First/Next loop is still walking.
    if (!cds.Locate("ORDEM", ordem)) return std::nullopt;
    return cds.FieldByName(QLatin1String(campo)).AsFloat();
}
// Tells a blank cell from a zero one, which celula cannot. A missing row gives false, not true.
bool nula(ClientDataSet& cds, int ordem, const char* campo) {
    return cds.Locate("ORDEM", ordem) && cds.FieldByName(QLatin1String(campo)).IsNull();
}

// ---------------------------------------------------------------------------
// Subtotals
// ---------------------------------------------------------------------------

enum Leiaute { Ambos, ComDetalhe, SemDetalhe };
// One rule: in each money column the cell of row alvo equals the sum of the cells of the rows in
// parcelas. The parts may be subtotals themselves; each is read as it stands in the table and
// checked by its own entry, so the order of the entries does not matter.
struct Soma {
    int alvo;
    std::vector<int> parcelas;
    Leiaute leiaute = Ambos;  // rows 4 and 50 are data rows in the other layout
};

// The chain ends in the totals: 140 is 1 + 1001 + 130, 170 adds the rows under 150, and 190 adds
// row 180, the deficit. Row 4 is split into 4001 to 4004 only with detail, and row 50 into 51 only
// without it.
const Soma kSomasReceita[] = {
    {3, {4, 5, 6}},
    {4, {4001, 4002, 4003, 4004}, ComDetalhe},
    {10, {11, 12}},
    {20, {21, 22, 23, 24, 25}},
    {30, {31, 32, 33}},
    {40, {41, 42, 43, 44}},
    {50, {51}, SemDetalhe},
    {60, {61, 62, 63, 64, 65}},
    {70, {71, 72, 73, 74}},
    {2, {3, 10, 20, 30, 40, 50, 60, 70}},
    {81, {82, 83}},
    {90, {91, 92}},
    {110, {111, 112, 113, 114, 115, 116, 117}},
    {120, {121, 122, 123}},
    {80, {81, 90, 100, 110, 120}},
    {1, {2, 80}},
    {130, {131, 132, 133, 134}},
    {1003, {1004, 1005, 1006}},
    {1010, {1011, 1012}},
    {1020, {1021, 1022, 1023, 1024, 1025}},
    {1030, {1031, 1032, 1033}},
    {1040, {1041, 1042, 1043, 1044}},
    {1050, {1051}},
    {1060, {1061, 1062, 1063, 1064, 1065}},
    {1070, {1071, 1072, 1073, 1074}},
    {1002, {1003, 1010, 1020, 1030, 1040, 1050, 1060, 1070}},
    {1081, {1082, 1083}},
    {1090, {1091, 1092}},
    {1110, {1111, 1112, 1113, 1114, 1115, 1116, 1117}},
    {1120, {1121, 1122, 1123}},
    {1080, {1081, 1090, 1100, 1110, 1120}},
    {1001, {1002, 1080}},
    {140, {1, 1001, 130}},
    {151, {152, 153}},
    {160, {161, 162}},
    {150, {151, 160}},
    {170, {140, 150}},
    {190, {170, 180}},
    {200, {201, 202}},
};
const char* const kDinheiroReceita[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "AREALIZAR"};

// Rows 1, 40 and 1001 make up 50; with the refinancing in 60 they give 80, and row 90, the
// superávit, closes the table in 100.
const Soma kSomasDespesa[] = {
    {2, {3, 4, 5}},
    {10, {11, 12, 13}},
    {1, {2, 10, 20, 30}},
    {50, {1, 40, 1001}},
    {1002, {1003, 1004, 1005}},
    {1010, {1011, 1012, 1013}},
    {1001, {1002, 1010, 1020, 1030}},
    {61, {62, 63}},
    {70, {71, 72}},
    {60, {61, 70}},
    {80, {50, 60}},
    {100, {80, 90}},
};
const char* const kDinheiroDespesa[] = {"DOT_INICIAL", "CRED_ADD",  "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM",
                                        "DLIQ_PER",    "DLIQ_ACUM", "SALDO",     "SALDOEMP", "RP_NAO_PROCESSADO"};

// A row missing from the layout (its option off) counts as zero; a cell the
// layout leaves blank in the subtotal is not compared.
template <size_t N, size_t M>
void confereSomas(ClientDataSet& cds, bool detalha, const Soma (&somas)[N], const char* const (&colunas)[M],
                  const std::function<double(int alvo, const char* coluna, double soma)>& ajuste = {}) {
    for (const Soma& s : somas) {
        // With detail the SemDetalhe entries are skipped, without it the ComDetalhe ones; Ambos
        // equals neither and is kept. So row 50 is checked against 51 only when detalha is false.
        // A target row absent from the table is passed over too.
        if (s.leiaute == (detalha ? SemDetalhe : ComDetalhe) || !cds.Locate("ORDEM", s.alvo)) continue;
        for (const char* coluna : colunas) {
            if (nula(cds, s.alvo, coluna)) continue;
            double soma = 0;
            for (int p : s.parcelas) soma += celula(cds, p, coluna).value_or(0);
            // Lets the caller change the expected sum for cells that follow another rule than
            // plain addition.
            if (ajuste) soma = ajuste(s.alvo, coluna, soma);
            // The optional can be dereferenced because Locate found the target row above. The
            // tolerance is in the printed unit, half a cent in R$ 1. Eight parts rounded one by
            // one, as under row 2, could stray by about 0.04 from a subtotal rounded on its own,
            // and that would fail.
            EXPECT_NEAR(*celula(cds, s.alvo, coluna), soma, 0.005) << "row " << s.alvo << ", " << coluna;
        }
    }
}

void EverySubtotalIsTheSumOfItsRows() {
    // Eight pairs of tables: a bimester within the year and the last one, each without and with
    // detail, in units of 1 and 1000.
    for (int bimestre : {2, 6})
        for (bool detalha : {false, true})
            for (int divisor : {1, 1000}) {
                SCOPED_TRACE(
                    u"bimester %1, detail %2, unit %3"_s.arg(bimestre).arg(detalha).arg(divisor).toStdString());
                Tabelas t = gera(bimestre, detalha, divisor);
                confereSomas(*t.receita, detalha, kSomasReceita, kDinheiroReceita);
                // At the year's end row 80 also counts its rows' unprocessed
                // payables as liquidated.
                ClientDataSet& d = *t.despesa;
                confereSomas(d, detalha, kSomasDespesa, kDinheiroDespesa,
                             [&](int alvo, const char* coluna, double soma) {
                                 // Example: if rows 50 and 60 hold 100 and 20 liquidated and 7 and
                                 // 3 in unprocessed payables, row 80 has to show 130. Row 100
                                 // needs no such case, as it adds up the row 80 already raised.
                                 // The column is compared as text, since comparing the two char
                                 // pointers would not compare the names.
                                 if (bimestre == 6 && alvo == 80 && QLatin1String(coluna) == QLatin1String("DLIQ_ACUM"))
                                     return soma + celula(d, 50, "RP_NAO_PROCESSADO").value_or(0) +
                                            celula(d, 60, "RP_NAO_PROCESSADO").value_or(0);
                                 return soma;
                             });
            }
}

// ---------------------------------------------------------------------------
// Deficit and superávit
// ---------------------------------------------------------------------------

void DeficitAndSuperavitAreNeverBothPositive() {
    // Collected over the six bimesters. Without them, tables that left both rows at zero all year
    // would pass the checks in the loop.
    bool algumDeficit = false, algumSuperavit = false;
    for (int bimestre = 1; bimestre <= 6; ++bimestre) {
        SCOPED_TRACE(bimestre);
        Tabelas t = gera(bimestre, false);
        // Both rows are read without a test for their presence, so they have to exist in every
        // bimester. The deficit stands among the revenues and the superávit among the expenses,
        // hence both tables from one call.
        const double deficit = *celula(*t.receita, 180, "ACUMULADA");
        const double superavit = *celula(*t.despesa, 90, "DLIQ_ACUM");
        EXPECT_GE(deficit, 0);
        EXPECT_GE(superavit, 0);
        EXPECT_FALSE(deficit > 0 && superavit > 0) << deficit << " / " << superavit;
        algumDeficit = algumDeficit || deficit > 0;
        algumSuperavit = algumSuperavit || superavit > 0;
    }
    // The demo's year shows both: a superávit during the year, a deficit at
    // its end covered by the surplus credits.
    EXPECT_TRUE(algumDeficit);
    EXPECT_TRUE(algumSuperavit);
}

// ---------------------------------------------------------------------------
// Every row that can be non-zero is non-zero
// ---------------------------------------------------------------------------

void EveryRowThatCanHoldAValueHoldsOne() {
    // Rows without codes, the reopened credits and the external refinancing
    // never have a value; the intra-budget reserves would need a reserve of
    // element 91, which rows 20 and 30 would count as well.
    const QList<int> semValorReceita{115, 117, 153, 162, 1115, 1117, 202};
    // Row 90 is here because the tables below are those of bimester 6, when the year closes with a
    // deficit in revenue row 180 and the superávit is zero.
    const QList<int> semValorDespesa{70, 71, 72, 1020, 1030, 90};
    for (bool detalha : {false, true}) {
        SCOPED_TRACE(detalha ? "detail" : "no detail");
        Tabelas t = gera(6, detalha);
        for (ClientDataSet* cds : {t.receita.get(), t.despesa.get()}) {
            const bool receita = cds == t.receita.get();
            for (cds->First(); !cds->Eof(); cds->Next()) {
                const int ordem = cds->FieldByName("ORDEM").AsInteger();
                bool algum = false;
                // The first two columns belong to the revenue table and the other three to the
                // expense table. FindField passes over those the current table lacks, so one loop
                // serves both.
                for (const char* c : {"PREV_ATUAL", "ACUMULADA", "DOT_ATUAL", "DEMP_ACUM", "DLIQ_ACUM"})
                    if (cds->FindField(QLatin1String(c)).IsValid())
                        algum = algum || cds->FieldByName(QLatin1String(c)).AsFloat() != 0;
                // The comparison works both ways: a row outside the list has to hold a value, and
                // a listed row that gains one fails as well and must then leave the list.
                const bool esperado = !(receita ? semValorReceita : semValorDespesa).contains(ordem);
                EXPECT_EQ(algum, esperado) << (receita ? "revenue" : "expense") << " row " << ordem;
                // Receipts and execution, not only forecasts and allocations.
                if (receita && esperado && ordem != 200 && ordem != 201)
                    EXPECT_NE(cds->FieldByName("ACUMULADA").AsFloat(), 0) << "revenue row " << ordem;
                // Rows 20 and 30 are satisfied by any of the columns above, so an allocation
                // without liquidation is enough for them.
                if (!receita && esperado && ordem != 20 && ordem != 30)
                    EXPECT_NE(cds->FieldByName("DLIQ_ACUM").AsFloat(), 0) << "expense row " << ordem;
            }
        }
        // The unprocessed payables are not among the columns scanned above and get their own
        // check. It comes after the loop because celula moves the cursor.
        EXPECT_GT(*celula(*t.despesa, 3, "RP_NAO_PROCESSADO"), 0);
        EXPECT_GT(*celula(*t.receita, 201, "ACUMULADA"), 0);
    }
}

// ---------------------------------------------------------------------------
// The rows read once by code agree with the layout's row-by-row statements
// ---------------------------------------------------------------------------

double sql(const QString& texto) { return db::valorUnico(gModulo->Conexao, texto).toDouble(); }

// A row of the revenue table and the condition that selects its codes; detalha tells which of the
// two layouts to read it from.
struct LinhaReceitaSql {
    int ordem;
    bool detalha;
    const char* teste;  // the mask test on the revenue code, written on "CODRE"
    // When true, teste is not a condition but a bare LIKE pattern such as 132%, which the
    // statements place between quotes themselves.
    bool deducao;
};

// Recomputes four columns of some rows with one SQL statement each, straight from the forecast,
// alteration and receipt tables, and compares them with what GeraQuadro produced.
void RevenueRowsMatchTheirStatements() {
    const LinhaReceitaSql linhas[] = {
        {4004, true, "(CODRE LIKE '111%') AND (SUBSTRING(CODRE FROM 1 FOR 7) NOT IN ('1112.02', '1113.05', '1112.08'))",
         false},
        {134, false,
         "((CODRE LIKE '7%') OR (CODRE LIKE '8%')) AND ((CODRE NOT LIKE '731%') AND (CODRE NOT LIKE '732%') "
         "AND (CODRE NOT LIKE '733%') AND (CODRE NOT LIKE '734%') AND (CODRE NOT LIKE '739%') AND "
         "(CODRE NOT LIKE '721%') AND (CODRE NOT LIKE '722%') AND (CODRE NOT LIKE '76%'))",
         false},
        {12, false, "((CODRE LIKE '122%') OR (CODRE LIKE '123%'))", false},
        {61, false, "((CODRE LIKE '172%') OR (CODRE LIKE '97%') OR (CODRE LIKE '95%'))", false},
        {82, false, "(CODRE LIKE '211%') AND (CODRE NOT LIKE '2115%')", false},
        {22, false, "132%", true},
        {21, false, "131%", true},
    };
    for (int bimestre : {3, 6}) {
        // The dates go into the statements without quotes added here, so these helpers have to
        // return complete SQL literals.
        const QString di = anexo1::inicioBimestre(bimestre), df = anexo1::fimBimestre(bimestre);
        // Both layouts are built once per bimester and shared by all the rows below.
        Tabelas sem = gera(bimestre, false), com = gera(bimestre, true);
        for (const LinhaReceitaSql& l : linhas) {
            SCOPED_TRACE(u"bimester %1, row %2"_s.arg(bimestre).arg(l.ordem).toStdString());
            ClientDataSet& cds = l.detalha ? *com.receita : *sem.receita;
            QString previsao, alteracao, periodo, acumulada;
            // A deduction entry counts when its own FICHA or the one it deduces from matches the
            // pattern. The left join keeps entries without a second FICHA, and the OR counts an
            // entry that matches on both sides just once. The initial forecast has only its own
            // code to test.
            if (l.deducao) {
                const QString mascara = QLatin1String(l.teste);
                previsao = u"SELECT SUM(TOTOR) FROM RECORC WHERE (CODRE LIKE '%1')"_s.arg(mascara);
                const QString ambas = u"((R.CODRE LIKE '%1') OR (T.CODRE LIKE '%1'))"_s.arg(mascara);
                // The two-argument arg fills both places in one pass, so the percent signs inside
                // the inserted patterns are not read as places.
                alteracao =
                    u"SELECT SUM(RECALP.VALOR) FROM RECALP INNER JOIN RECDIS R ON R.FICHA = RECALP.FICHA "
                    "LEFT JOIN RECDIS T ON T.FICHA = RECALP.FICHA_DEDUZ WHERE R.EXTRA='N' AND %1 "
                    "AND (RECALP.DTLAN <= %2)"_s.arg(ambas, df);
                const QString base =
                    u"SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS R ON R.FICHA = "
                    "RECEIT.FICHA LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ WHERE "
                    "(R.EXTRA='N') AND %1 "_s.arg(ambas);
                // Here arg applies to the date part alone, before it is joined to base.
                periodo = base + u"AND (RECEIT.DTLAN BETWEEN %1 AND %2)"_s.arg(di, df);
                acumulada = base + u"AND (RECEIT.DTLAN <= %1)"_s.arg(df);
            } else {
                QString teste = QLatin1String(l.teste);
                // Built before the replacement below, because RECORC is read alone and RECDIS is
                // not part of this statement.
                previsao = u"SELECT SUM(TOTOR) FROM RECORC WHERE "_s + teste;
                // The joined statements need the qualified column. The replacement finds CODRE
                // only right after an opening parenthesis, so a new test has to be written that
                // way; SUBSTRING(CODRE in row 4004 fits too.
                teste.replace(u"(CODRE"_s, u"(RECDIS.CODRE"_s);
                alteracao =
                    u"SELECT SUM(RECALP.VALOR) FROM RECALP INNER JOIN RECDIS ON RECDIS.FICHA=RECALP.FICHA "
                    "WHERE RECDIS.EXTRA='N' AND %1 AND (RECALP.DTLAN<=%2)"_s.arg(teste, df);
                const QString base =
                    u"SELECT SUM(RECEIT.VAREC) FROM RECEIT INNER JOIN RECDIS ON "
                    "RECDIS.FICHA=RECEIT.FICHA WHERE RECDIS.EXTRA='N' AND %1 "_s.arg(teste);
                periodo = base + u"AND (RECEIT.DTLAN BETWEEN %1 AND %2)"_s.arg(di, df);
                acumulada = base + u"AND (RECEIT.DTLAN <= %1)"_s.arg(df);
            }
            const double pi = sql(previsao);
            EXPECT_NEAR(*celula(cds, l.ordem, "PREV_INICIAL"), pi, 0.005);
            // The updated forecast is the initial one plus every alteration dated up to the end of
            // the bimester, those before its first day included.
            EXPECT_NEAR(*celula(cds, l.ordem, "PREV_ATUAL"), pi + sql(alteracao), 0.005);
            EXPECT_NEAR(*celula(cds, l.ordem, "PERIODO"), sql(periodo), 0.005);
            EXPECT_NEAR(*celula(cds, l.ordem, "ACUMULADA"), sql(acumulada), 0.005);
        }
    }
}

struct LinhaDespesaSql {
    int ordem;
    bool detalha;
    // The account test with "%1" for the qualifier of CATEC, "%2" for TIPO
    // and "%3" for ELEMENTO.
    const char* teste;
};

// Does for the expense table what the revenue check does, over allocations, credits, commitments
// and liquidations, and at the year's end also the unprocessed payables.
void ExpenseRowsMatchTheirStatements() {
    const LinhaDespesaSql linhas[] = {
        {3, false, "(%1CATEC LIKE '3.1%') AND (%1CATEC NOT LIKE '_._.91%')"},
        {13, false,
         "(%1CATEC LIKE '4.6%') AND (%1CATEC NOT LIKE '_._.91%') AND (%1CATEC NOT LIKE '4.6.90.76%') "
         "AND (%1CATEC NOT LIKE '4.6.90.77%')"},
        {20, false, "(%1CATEC LIKE '9.9%') AND (COALESCE(%2TIPO, '') <> 'PR')"},
        {40, false, "(%1CATEC LIKE '_._.91%')"},
        {62, false, "(%1CATEC LIKE '4.6.90.76%')"},
        {1013, true, "(%1CATEC LIKE '4.6.91%')"},
        {1011, true, "(%1CATEC LIKE '4.4.91%')"},
        {1030, true, "(%1CATEC LIKE '7%') AND (%3ELEMENTO = '91')"},
    };
    // Leaves out the commitments of type RD and those whose PKEMPA refers to one. The COALESCE is
    // needed because NULL NOT IN (...) is not true in SQL, and commitments with a null PKEMPA
    // would drop out of the sum.
    const QString reserva =
        u"NOT D.TPEM = 'RD' AND COALESCE(D.PKEMPA, 0) NOT IN "
        "(SELECT A.PKEMP FROM DESPES A WHERE A.TPEM = 'RD') AND "_s;
    // The same filter with another inner alias, since the payables statement already uses A for
    // the result of CALCULA_APAGAR.
    const QString reservaM =
        u"NOT D.TPEM = 'RD' AND COALESCE(D.PKEMPA, 0) NOT IN "
        "(SELECT M.PKEMP FROM DESPES M WHERE M.TPEM = 'RD') AND "_s;
    for (int bimestre : {3, 6}) {
        const QString di = anexo1::inicioBimestre(bimestre), df = anexo1::fimBimestre(bimestre);
        Tabelas sem = gera(bimestre, false), com = gera(bimestre, true);
        for (const LinhaDespesaSql& l : linhas) {
            SCOPED_TRACE(u"bimester %1, row %2"_s.arg(bimestre).arg(l.ordem).toStdString());
            ClientDataSet& cds = l.detalha ? *com.despesa : *sem.despesa;
            const QString t = QLatin1String(l.teste);
            // Works on a copy, as replace changes the string in place and the same test is needed
            // three times. A test without %2 or %3 simply has nothing to replace there.
            auto qualifica = [&t](const char* catec, const char* tipo, const char* elemento) {
                return QString(t)
                    .replace(QLatin1String("%1"), QLatin1String(catec))
                    .replace(QLatin1String("%2"), QLatin1String(tipo))
                    .replace(QLatin1String("%3"), QLatin1String(elemento));
            };
            const QString emDesdis = qualifica("DESDIS.", "DESDIS.", "DESDIS.");
            const QString emDespes = qualifica("D.", "D.", "D.");
            // In the liquidation join the category and the element come from the commitment, the
            // type from the allocation. Row 20 becomes (DESPES.CATEC LIKE '9.9%') AND
            // (COALESCE(DESDIS.TIPO, '') <> 'PR').
            const QString naLiquidacao = qualifica("DESPES.", "DESDIS.", "DESPES.");
            const double dot = sql("SELECT COALESCE(SUM(DOTAC),0) FROM DESDIS WHERE " + emDesdis);
            const double cred =
                sql("SELECT COALESCE(SUM(VALOR),0) FROM DESALD INNER JOIN DESDIS ON "
                    "DESDIS.FICHA=DESALD.FICHA WHERE DESALD.DTLAN <=" +
                    df + " AND " + emDesdis);
            // The period sum is bounded on both sides, the accumulated one below only by the last
            // day. Both carry the RD filter, which the liquidation statements do without.
            const double empPer = sql("SELECT COALESCE(SUM(D.VADEM),0) FROM DESPES D WHERE " + reserva +
                                      "D.DATAE BETWEEN " + di + " AND " + df + " AND " + emDespes);
            const double empAcum =
                sql("SELECT SUM(D.VADEM) FROM DESPES D WHERE " + reserva + "D.DATAE <=" + df + " AND " + emDespes);
            // VIEWLIQ is joined to its commitment by PKEMP and from there to the allocation by
            // FICHA, which makes the columns used in naLiquidacao available.
            const QString liq =
                "SELECT COALESCE(SUM(VIEWLIQ.VADEM),0) FROM VIEWLIQ INNER JOIN DESPES ON "
                "DESPES.PKEMP=VIEWLIQ.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE ";
            const double liqPer = sql(liq + "VIEWLIQ.DATAE BETWEEN " + di + " AND " + df + " AND " + naLiquidacao);
            const double liqAcum = sql(liq + "VIEWLIQ.DATAE <= " + df + " AND " + naLiquidacao);
            EXPECT_NEAR(*celula(cds, l.ordem, "DOT_INICIAL"), dot, 0.005);
            EXPECT_NEAR(*celula(cds, l.ordem, "CRED_ADD"), cred, 0.005);
            EXPECT_NEAR(*celula(cds, l.ordem, "DEMP_PER"), empPer, 0.005);
            EXPECT_NEAR(*celula(cds, l.ordem, "DEMP_ACUM"), empAcum, 0.005);
            EXPECT_NEAR(*celula(cds, l.ordem, "DLIQ_PER"), liqPer, 0.005);
            EXPECT_NEAR(*celula(cds, l.ordem, "DLIQ_ACUM"), liqAcum, 0.005);
            // The statement asks for the payables as at 31 December of the year in CADCLI, so it
            // is comparable only with the table of the last bimester.
            if (bimestre == 6) {
                const double rp =
                    sql("SELECT CAST(COALESCE(SUM(A.NPROCESSADO), 0) AS DOUBLE PRECISION) FROM "
                        "CALCULA_APAGAR('31.12.' ||(SELECT MEXER FROM CADCLI)) A INNER JOIN DESPES D "
                        "ON D.PKEMP = A.PKEMP WHERE " +
                        reservaM + "D.DATAE <=" + df + " AND " + emDespes);
                EXPECT_NEAR(*celula(cds, l.ordem, "RP_NAO_PROCESSADO"), rp, 0.005);
            }
        }
    }
}

}  // namespace

// One test for all aspects, so the installation is created once. The checks use EXPECT, so a
// failed aspect does not keep the following ones from running, and the trace label tells which one
// a failure belongs to.
TEST(Anexo1Demo, TablesOfTheDemoInstallation) {
    QTemporaryDir raiz;
    demo::OpcoesDemo opcoes;
    opcoes.destino = raiz.filePath(u"demo"_s);
    const QString erro = demo::criaInstalacaoDemo(opcoes);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    // Set before the data module is created and its connection opened, so that the demo folder is
    // already in place for them.
    qputenv("LC101_EXE_DIR", opcoes.destino.toLocal8Bit());
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    // Both query objects work on the connection opened just above.
    modulo.sqlClasse.setConexao(modulo.Conexao);
    modulo.qrClasse.setConexao(modulo.Conexao);
    gModulo = &modulo;
    // A precondition on the demo data: MAX returns a letter after F, such as T, as soon as one row
    // holds it, and COALESCE turns the null of an empty table into F.
    ASSERT_EQ(db::valorUnico(modulo.Conexao, "SELECT COALESCE(MAX(RD), 'F') FROM PARAMEDU").toString(), "F");

    {
        SCOPED_TRACE("subtotals");
        EverySubtotalIsTheSumOfItsRows();
    }
    {
        SCOPED_TRACE("deficit and superávit");
        DeficitAndSuperavitAreNeverBothPositive();
    }
    {
        SCOPED_TRACE("rows with values");
        EveryRowThatCanHoldAValueHoldsOne();
    }
    {
        SCOPED_TRACE("revenue statements");
        RevenueRowsMatchTheirStatements();
    }
    {
        SCOPED_TRACE("expense statements");
        ExpenseRowsMatchTheirStatements();
    }
    // Cleared while modulo still exists, so the global is not left pointing at a destroyed local.
    gModulo = nullptr;
    qunsetenv("LC101_EXE_DIR");
}
