// The primary-result table on the demo installation: every formula row is
// the sum of its rows in every column, every ledger row equals its own
// row-by-row statements, and the rows annex I also shows agree with annex I.
// A copy of the shared demo installation is checked aspect by aspect.
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "core/dados/BaseDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Datas.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/DemoCompartilhada.h"
#include "tests/rreo/anexo07/BaseAnexo7.h"

using namespace Qt::StringLiterals;

namespace {

// Borrowed pointer to the module that the test keeps on its stack. The helpers read its
// connection, so it must be set before any of them runs.
Tdm* gModulo = nullptr;

// Builds a fresh table on every call, so no check sees rows left by another bimester or unit. The
// input is filled by position: first day, last day, divisor, bimester, ms and connection must keep
// that order. The callers here leave ms false.
std::unique_ptr<ClientDataSet> gera(int bimestre, int divisor, bool ms = false) {
    auto cds = std::make_unique<ClientDataSet>(u"cdsReceita"_s);
    TRREO_ANX7_REC_DES::GeraQuadro(
        *cds, {anexo7::diaInicial(bimestre), anexo7::diaFinal(bimestre), divisor, bimestre, ms, &gModulo->Conexao});
    return cds;
}

// The row number is a double because one row is 16.1. A missing row records a failure but does not
// stop the test, and the value returned then comes from whatever record is current. Each call
// moves the table's cursor.
double celula(ClientDataSet& cds, double ordem, const QString& campo) {
    EXPECT_TRUE(cds.Locate("ORDEM", ordem)) << ordem;
    return cds.FieldByName(campo).AsFloat();
}

double sql(const QString& texto) { return db::valorUnico(gModulo->Conexao, texto).toDouble(); }

// ---------------------------------------------------------------------------
// Formula rows
// ---------------------------------------------------------------------------

struct Identidade {
    double alvo;
    std::vector<std::pair<double, int>> termos;  // row, sign
    // A little over half a cent, which leaves room for floating-point noise on top of one
    // rounding. Row 54 needs more: rows 51, 52 and 53 inside row 50, and row 54 itself, may each
    // be off by half a cent, up to 0.02 in all.
    double tolerancia = 0.006;
};

// Each entry says which rows, with which sign, must add up to the target row. Some targets feed
// later ones: 11 goes into 1, 1 into 40 and 40 into 80. Row 62 takes 58, 59 and 61 away from row
// 55, so what remains is 56 + 60. Rows 25 and 28 appear in no other sum.
const Identidade kIdentidades[] = {
    {1, {{2, 1}, {8, 1}, {11, 1}, {14, 1}, {18, 1}}},
    {2, {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
    {8, {{9, 1}, {10, 1}}},
    {11, {{12, 1}, {13, -1}}},
    {14, {{15, 1}, {16, 1}, {16.1, 1}, {17, 1}}},
    {18, {{19, 1}, {20, 1}}},
    {25, {{26, 1}, {27, 1}}},
    {30, {{21, 1}, {22, -1}, {23, -1}, {24, -1}}},
    {40, {{1, 1}, {30, 1}}},
    {50, {{51, 1}, {52, 1}, {53, 1}}},
    {54, {{50, 1}, {52, -1}}, 0.021},  // a ledger row of its own: three roundings against one
    {55, {{56, 1}, {57, 1}, {61, 1}}},
    {57, {{58, 1}, {59, 1}, {60, 1}}},
    {62, {{55, 1}, {58, -1}, {59, -1}, {61, -1}}},
    {70, {{54, 1}, {62, 1}, {63, 1}, {65, 1}}},
    {80, {{40, 1}, {70, -1}}},
};

// Checks every identity in each value column, at mid-year and at the year's end, in reais and in
// thousands. The sums use the displayed cells, so the check also shows that the rows still add up
// after the division by 1000.
void FormulaRowsAreTheSumsOfTheirRows() {
    for (int bimestre : {2, 6})
        for (int divisor : {1, 1000}) {
            SCOPED_TRACE(u"bimester %1, unit %2"_s.arg(bimestre).arg(divisor).toStdString());
            auto cds = gera(bimestre, divisor);
            for (const Identidade& id : kIdentidades)
                for (const QString& coluna : uRREO_ANX7_REC_DES::ColunasValor()) {
                    double soma = 0;
                    for (const auto& [linha, sinal] : id.termos) soma += sinal * celula(*cds, linha, coluna);
                    // Row 70 (and 80 through it) carries the year-end payables in ACUMULADA.
                    if (id.alvo == 70 && coluna == QLatin1String("ACUMULADA"))
                        for (double l : {54.0, 62.0}) soma += celula(*cds, l, "RP_NAO_PROCESSADO");
                    // Row 70 holds the payables of rows 54 and 62 inside ACUMULADA, so its own
                    // payables column must be zero; otherwise they would be counted twice. If row
                    // 54 had 100 in ACUMULADA and 10 in payables, row 70 would take 110 and 0 from
                    // it. Row 80 subtracts row 70 and inherits this.
                    if (id.alvo == 70 && coluna == QLatin1String("RP_NAO_PROCESSADO")) soma = 0;
                    EXPECT_NEAR(celula(*cds, id.alvo, coluna), soma, id.tolerancia)
                        << "row " << id.alvo << ", " << coluna.toStdString();
                }
            if (bimestre == 6) {
                // The demo's year has unprocessed payables at its end.
                EXPECT_NE(celula(*cds, 54, "RP_NAO_PROCESSADO"), 0.0);
                EXPECT_EQ(celula(*cds, 70, "RP_NAO_PROCESSADO"), 0.0);
            }
        }
}

// ---------------------------------------------------------------------------
// Ledger rows against their own statements, run one by one
// ---------------------------------------------------------------------------

struct LinhaSql {
    double ordem;
    char natu;           // 'C' plain revenue, 'R' deduction-aware, 'P' row 12, 'D' expense
    // Pasted as it stands into a WHERE clause, so it must name the table as RECDIS or DESPES:
    // troca swaps that name for the table or alias a statement uses. Except for nature 'R', the
    // text brings its own leading AND.
    const char* filtro;  // the row's condition on RECDIS / DESPES
};

const LinhaSql kLinhasSql[] = {
    {3, 'C', " AND ((RECDIS.CODRE LIKE '1112.02%') OR (RECDIS.CODRE LIKE '7112.02%')) "},
    {4, 'C', " AND ((RECDIS.CODRE LIKE '1113.05%') OR (RECDIS.CODRE LIKE '7113.05%')) "},
    {7, 'C',
     " AND ((RECDIS.CODRE LIKE '11%') OR (RECDIS.CODRE LIKE '71%')) AND (NOT RECDIS.CODRE LIKE '1112.02%') AND "
     "(NOT RECDIS.CODRE LIKE '1112.04%') AND (NOT RECDIS.CODRE LIKE '1112.08%') AND (NOT RECDIS.CODRE LIKE "
     "'1113.05%') AND (NOT RECDIS.CODRE LIKE '7112.02%') AND (NOT RECDIS.CODRE LIKE '7112.04%') AND (NOT "
     "RECDIS.CODRE LIKE '7112.08%') AND (NOT RECDIS.CODRE LIKE '7113.05%') "},
    {9, 'C', " AND ((RECDIS.CODRE LIKE '1210.29%') OR (RECDIS.CODRE LIKE '1210.46%') OR (RECDIS.CODRE LIKE '72%')) "},
    {10, 'C',
     "AND (RECDIS.CODRE LIKE '12%') AND (NOT RECDIS.CODRE LIKE '1210.29%') AND (NOT RECDIS.CODRE LIKE "
     "'1210.46%') "},
    {12, 'P', "AND ((RECDIS.CODRE LIKE '13%') OR (RECDIS.CODRE LIKE '73%')) "},
    {13, 'C',
     "AND ((RECDIS.CODRE LIKE '1325%') OR (RECDIS.CODRE LIKE '1328%') OR (RECDIS.CODRE LIKE '7325%') OR "
     "(RECDIS.CODRE LIKE '7328%')) "},
    {16.1, 'C', " AND ((RECDIS.CODRE LIKE '176%') OR (RECDIS.CODRE LIKE '776%')) "},
    {19, 'C', " AND ((RECDIS.CODRE LIKE '193%') OR (RECDIS.CODRE LIKE '793%')) "},
    {20, 'C',
     " AND ((RECDIS.CODRE LIKE '19%') OR (RECDIS.CODRE LIKE '14%') OR (RECDIS.CODRE LIKE '15%') OR (RECDIS.CODRE "
     "LIKE '16%') OR (RECDIS.CODRE LIKE '79%') OR (RECDIS.CODRE LIKE '74%') OR (RECDIS.CODRE LIKE '75%') OR "
     "(RECDIS.CODRE LIKE '76%')) AND (NOT RECDIS.CODRE LIKE '193%') AND (NOT RECDIS.CODRE LIKE '793%') "},
    {21, 'C', " AND ((RECDIS.CODRE LIKE '2%') OR (RECDIS.CODRE LIKE '8%')) "},
    {22, 'C', " AND ((RECDIS.CODRE LIKE '21%') OR (RECDIS.CODRE LIKE '81%')) "},
    {23, 'C', " AND ((RECDIS.CODRE LIKE '23%') OR (RECDIS.CODRE LIKE '83%')) "},
    {24, 'C',
     " AND ((RECDIS.CODRE LIKE '221%') OR (RECDIS.CODRE LIKE '222%') OR (RECDIS.CODRE LIKE '821%') OR "
     "(RECDIS.CODRE LIKE '822%')) "},
    {26, 'C', " AND ((RECDIS.CODRE LIKE '247%') OR (RECDIS.CODRE LIKE '847%')) "},
    {27, 'C',
     " AND ((RECDIS.CODRE LIKE '24%') OR (RECDIS.CODRE LIKE '84%')) AND (NOT RECDIS.CODRE LIKE '247%') AND (NOT "
     "RECDIS.CODRE LIKE '847%') "},
    {28, 'C', " AND ((RECDIS.CODRE LIKE '25%') OR (RECDIS.CODRE LIKE '85%')) "},
    {51, 'D', " AND (DESPES.CATEC LIKE '3.1%') "},
    {53, 'D', " AND (DESPES.CATEC LIKE '3.3%') "},
    {54, 'D', " AND (DESPES.CATEC LIKE '3%') AND (NOT DESPES.CATEC LIKE '3.2%') "},
    {56, 'D', " AND (DESPES.CATEC LIKE '4.4%') "},
    {58, 'D', " AND (DESPES.CATEC LIKE '4.5.__.66%') "},
    {60, 'D',
     " AND (DESPES.CATEC LIKE '4.5%') AND ((NOT DESPES.CATEC LIKE '4.5.__.66%') AND (NOT DESPES.CATEC LIKE "
     "'4.5.__.64%')) "},
    {61, 'D', " AND (DESPES.CATEC LIKE '4.6%') "},
};
// Rows 15 to 17 in the version the chart calls for.
const LinhaSql kTransferencias97[] = {
    {15, 'C',
     " AND ((RECDIS.CODRE LIKE '1721.01.02%') OR (RECDIS.CODRE LIKE '7721.01.02%') OR (RECDIS.CODRE LIKE "
     "'9721.01.02%')) "},
    {17, 'C',
     " AND ((RECDIS.CODRE LIKE '17%') OR (RECDIS.CODRE LIKE '77%') OR (RECDIS.CODRE LIKE '97%')) AND (NOT "
     "RECDIS.CODRE LIKE '1721.01.02%') AND (NOT RECDIS.CODRE LIKE '7721.01.02%') AND (NOT RECDIS.CODRE LIKE "
     "'9721.01.02%') AND (NOT RECDIS.CODRE LIKE '1722.01.01%') AND (NOT RECDIS.CODRE LIKE '7722.01.01%') AND (NOT "
     "RECDIS.CODRE LIKE '9722.01.01%') AND (NOT RECDIS.CODRE LIKE '176%') AND (NOT RECDIS.CODRE LIKE '776%') "},
};
// Used when the chart has no 97 codes; the deductions are then found through the deduction sheet
// linked to a receipt. These filters have no leading AND because porSql joins two copies of them
// with OR, and the outer parentheses of row 17 keep its own conditions together inside that OR.
const LinhaSql kTransferenciasR[] = {
    {15, 'R', "((RECDIS.CODRE LIKE '1721.01.02%') OR (RECDIS.CODRE LIKE '7721.01.02%'))"},
    {17, 'R',
     " (((RECDIS.CODRE LIKE '17%') OR (RECDIS.CODRE LIKE '77%')) AND (NOT RECDIS.CODRE LIKE '1721.01.02%') AND "
     "(NOT RECDIS.CODRE LIKE '7721.01.02%') AND (NOT RECDIS.CODRE LIKE '1722.01.01%') AND (NOT RECDIS.CODRE LIKE "
     "'7722.01.01%') AND (NOT RECDIS.CODRE LIKE '176%') AND (NOT RECDIS.CODRE LIKE '776%')) "},
};

// Replaces every occurrence, so a filter that names its table many times moves over whole:
// DESPES.CATEC LIKE '3.1%' becomes DESORC.CATEC LIKE '3.1%'.
QString troca(const char* filtro, const char* de, const char* para) {
    return QString::fromLatin1(filtro).replace(QLatin1String(de), QLatin1String(para));
}

// PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, RP_NAO_PROCESSADO in reais.
std::array<double, 5> porSql(const LinhaSql& l, const QString& ini, const QString& fim, bool dezembro, bool empenhado) {
    // Starts at zero and stays so where nothing applies: the payables element is filled only for
    // expense rows in December, so the comparison expects an exact zero in that column for revenue
    // and for bimester 2.
    std::array<double, 5> v{};
    if (l.natu == 'D') {
        // The initial budget is read from DESORC. The updated one adds the changes in DESALD dated
        // up to the last day of the bimester, so a later change must not show.
        v[0] = sql("SELECT COALESCE(SUM(DOTAC),0) FROM DESORC WHERE (NOT DESORC.CATEC IS NULL) " +
                   troca(l.filtro, "DESPES", "DESORC"));
        v[1] = v[0] + sql("SELECT COALESCE(SUM(VALOR),0) FROM DESALD INNER JOIN DESDIS ON DESDIS.FICHA=DESALD.FICHA "
                          "WHERE (DESALD.DTLAN <=" +
                          fim + ") " + troca(l.filtro, "DESPES", "DESDIS"));
        // Expense realised is the committed amount by its own date in DESPES, or the liquidated
        // amount by the date in VIEWLIQ. Both texts end with an open parenthesis and the date
        // column, so that a BETWEEN or a <= can follow and close it. The row's filter fits both,
        // since each of them includes DESPES.
        const QString origem = empenhado ? "FROM DESPES WHERE (DESPES.DATAE "
                                         : "FROM VIEWLIQ INNER JOIN DESPES ON "
                                           "DESPES.PKEMP=VIEWLIQ.PKEMP WHERE "
                                           "(VIEWLIQ.DATAE ";
        const QString valor = empenhado ? "DESPES.VADEM" : "VIEWLIQ.VADEM";
        v[2] = sql("SELECT CAST(COALESCE(SUM(" + valor + "),0) AS DOUBLE PRECISION) " + origem + "BETWEEN " + ini +
                   " AND " + fim + ") " + l.filtro);
        v[3] = sql("SELECT CAST(COALESCE(SUM(" + valor + "),0) AS DOUBLE PRECISION) " + origem + "<=" + fim + ") " +
                   l.filtro);
        // CALCULA_APAGAR is asked for 31 December of the year stored in CADCLI. Outside December
        // the column is expected to stay empty, so the procedure is not called.
        if (dezembro)
            v[4] =
                sql("SELECT CAST(COALESCE(SUM(NPROCESSADO),0) AS DOUBLE PRECISION) FROM "
                    "CALCULA_APAGAR('31.12.'||(SELECT MEXER FROM CADCLI)) A INNER JOIN DESPES ON "
                    "DESPES.PKEMP=A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE (DESPES.DATAE <=" +
                    fim + ") " + l.filtro);
        return v;
    }
    if (l.natu == 'R') {
        const QString fr = troca(l.filtro, "RECDIS", "R"), ft = troca(l.filtro, "RECDIS", "T");
        // The deductions are forecast in a table of their own, RECORC_DEDUCOES, and are added to
        // the forecast of the sheets. The same filter runs on both under the aliases R and T.
        v[0] =
            sql("SELECT ((COALESCE(SUM(R.TOTOR),0)) + (SELECT COALESCE(SUM(T.VALOR),0) FROM RECORC_DEDUCOES T "
                "WHERE (NOT T.CODRE IS NULL) AND " +
                ft + ")) FROM RECORC R WHERE (NOT R.CODRE IS NULL)  AND " + fr);
        // An entry counts when its own sheet or its deduction sheet meets the filter, and only
        // once when both do. The LEFT JOIN keeps entries without a deduction sheet: the T side is
        // then null, which leaves the R side to decide. An inner join would drop every ordinary
        // receipt.
        const QString ou = "AND (" + fr + " OR " + ft + ")";
        v[1] = v[0] + sql("SELECT COALESCE(SUM(RECALP.VALOR), 0) FROM RECALP INNER JOIN RECDIS R ON R.FICHA = "
                          "RECALP.FICHA LEFT JOIN RECDIS T ON T.FICHA = RECALP.FICHA_DEDUZ WHERE (RECALP.DTLAN <= " +
                          fim + ") " + ou);
        const QString receit =
            "SELECT COALESCE(SUM(RECEIT.VAREC), 0) FROM RECEIT INNER JOIN RECDIS R ON R.FICHA = "
            "RECEIT.FICHA LEFT JOIN RECDIS T ON T.FICHA = RECEIT.FICHADEDUZ WHERE ";
        v[2] = sql(receit + "(RECEIT.DTLAN BETWEEN " + ini + " AND " + fim + ") " + ou);
        v[3] = sql(receit + "(RECEIT.DTLAN <= " + fim + ")" + ou);
        return v;
    }
    v[0] = sql("SELECT COALESCE(SUM(TOTOR),0) FROM RECORC WHERE (NOT RECORC.CODRE IS NULL)" +
               troca(l.filtro, "RECDIS", "RECORC"));
    // Row 12 mixes the two ways: its forecast goes by the sheet's own code alone, without
    // RECORC_DEDUCOES, while the updates and receipts also count when the linked deduction sheet
    // starts with 13 or 73. The condition is written out here because it needs the aliases R and
    // F.
    if (l.natu == 'P') {
        const QString g =
            " AND ((R.CODRE LIKE '13%') OR (R.CODRE LIKE '73%') OR (F.CODRE LIKE '13%') OR (F.CODRE LIKE '73%')) ";
        v[1] = v[0] + sql("SELECT COALESCE(SUM(RECALP.VALOR), 0) FROM RECALP INNER JOIN RECDIS R ON R.FICHA = "
                          "RECALP.FICHA LEFT  JOIN RECDIS F ON F.FICHA = RECALP.FICHA_DEDUZ WHERE (RECALP.DTLAN <= " +
                          fim + ") " + g);
        const QString receit =
            "SELECT COALESCE(SUM(RECEIT.VAREC), 0) FROM RECEIT INNER JOIN RECDIS R ON R.FICHA = "
            "RECEIT.FICHA LEFT  JOIN RECDIS F ON F.FICHA = RECEIT.FICHADEDUZ WHERE ";
        v[2] = sql(receit + "(RECEIT.DTLAN BETWEEN " + ini + " AND " + fim + ") " + g);
        v[3] = sql(receit + "(RECEIT.DTLAN <= " + fim + ")" + g);
        return v;
    }
    // Plain revenue looks only at the entry's own sheet; a linked deduction sheet plays no part.
    v[1] = v[0] + sql("SELECT COALESCE(SUM(RECALP.VALOR), 0) FROM RECALP INNER JOIN RECDIS ON RECDIS.FICHA = "
                      "RECALP.FICHA WHERE (RECALP.DTLAN <= " +
                      fim + ") " + l.filtro);
    const QString receit =
        "SELECT COALESCE(SUM(RECEIT.VAREC), 0) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA = RECEIT.FICHA WHERE ";
    v[2] = sql(receit + "(RECEIT.DTLAN BETWEEN " + ini + " AND " + fim + ") " + l.filtro);
    v[3] = sql(receit + "(RECEIT.DTLAN <= " + fim + ")" + l.filtro);
    return v;
}

void LedgerRowsMatchTheirStatements() {
    // One sheet with a 97 code is enough to choose the first version of rows 15 and 17. Only the
    // existence of a record matters, so the test is isValid and not the value. The choice comes
    // from the database itself, so the test follows the demo's chart if that changes.
    const bool com97 =
        db::valorUnico(gModulo->Conexao, "SELECT FIRST 1 1 FROM RECDIS WHERE CODRE LIKE '97%'").isValid();
    const bool empenhadoStn =
        db::valorUnico(gModulo->Conexao, "SELECT FIRST 1 EMPENHADOSTN FROM PARAMORC").toString().trimmed() == "S";
    std::vector<LinhaSql> linhas(std::begin(kLinhasSql), std::end(kLinhasSql));
    for (const LinhaSql& l : com97 ? std::vector<LinhaSql>(std::begin(kTransferencias97), std::end(kTransferencias97))
                                   : std::vector<LinhaSql>(std::begin(kTransferenciasR), std::end(kTransferenciasR)))
        linhas.push_back(l);
    const char* const campos[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "RP_NAO_PROCESSADO"};
    for (int bimestre : {2, 6}) {
        SCOPED_TRACE(bimestre);
        auto cds = gera(bimestre, 1);
        const QString ini = u"'%1'"_s.arg(anexo7::diaInicial(bimestre).toString("dd.MM.yyyy"));
        const QString fim = u"'%1'"_s.arg(anexo7::diaFinal(bimestre).toString("dd.MM.yyyy"));
        for (const LinhaSql& l : linhas) {
            // The EMPENHADOSTN setting counts only in bimester 6; in bimester 2 the liquidated
            // amounts are expected whatever it says. The five results come back in the order of
            // campos, and a change to one order must be made in the other.
            const auto v = porSql(l, ini, fim, bimestre == 6, bimestre == 6 && empenhadoStn);
            for (int i = 0; i < 5; ++i)
                EXPECT_NEAR(celula(*cds, l.ordem, campos[i]), v[i], 0.005) << "row " << l.ordem << ", " << campos[i];
        }
        // The reserves and the previous years' balances.
        EXPECT_NEAR(
            celula(*cds, 63, "PREV_ATUAL"),
            sql("SELECT COALESCE(SUM(DOTAC), 0) FROM DESDIS WHERE (CATEC LIKE '9%' AND COALESCE(TIPO, '') <> 'PR')") +
                sql("SELECT COALESCE(SUM(VALOR), 0) FROM DESALD INNER JOIN DESDIS ON "
                    "DESDIS.FICHA=DESALD.FICHA WHERE (CATEC LIKE '9%' AND COALESCE(TIPO, '') <> 'PR') AND "
                    "(DESALD.DTLAN <=" +
                    fim + ")"),
            0.005);
        // Rows 63 and 65 share the 9% sheets without overlap: type PR comes here, together with
        // the 7% sheets, and the rest goes to row 63. The COALESCE in the statement for row 63
        // keeps sheets with a null type, which a bare <> 'PR' would drop from both.
        EXPECT_NEAR(celula(*cds, 65, "PREV_ATUAL"),
                    sql("SELECT COALESCE(SUM(DOTAC), 0) FROM DESDIS WHERE (CATEC LIKE '9%' AND TIPO='PR') OR (CATEC "
                        "LIKE '7%')") +
                        sql("SELECT COALESCE(SUM(VALOR), 0) FROM DESALD INNER JOIN DESDIS ON "
                            "DESDIS.FICHA=DESALD.FICHA WHERE ((CATEC LIKE '9%' AND TIPO='PR') OR (CATEC LIKE '7%')) "
                            "AND (DESALD.DTLAN <=" +
                            fim + ")"),
                    0.005);
        EXPECT_NEAR(celula(*cds, 90, "ACUMULADA"),
                    sql("SELECT COALESCE(SUM(VALOR),0) FROM DESALD WHERE IE=3 AND VALOR > 0 AND DTLAN <= " + fim),
                    0.005);
    }
}

// ---------------------------------------------------------------------------
// Against annex I
// ---------------------------------------------------------------------------

void RowsAgreeWithAnnexI() {
    for (int bimestre : {2, 6})
        for (int divisor : {1, 1000}) {
            SCOPED_TRACE(u"bimester %1, unit %2"_s.arg(bimestre).arg(divisor).toStdString());
            auto cds = gera(bimestre, divisor);
            ClientDataSet receita, receitaIntra, despesa;
            const QDate ini = anexo7::diaInicial(bimestre), fim = anexo7::diaFinal(bimestre);
            TRREO_ANX1_RECEITA::GeraQuadro(receita, {ini, fim, divisor, QString(), nullptr, &gModulo->Conexao});
            // The layout that details the intra-budget revenue as the rest.
            TRREO_ANX1_RECEITA::GeraQuadro(receitaIntra, {ini, fim, divisor, u"S"_s, nullptr, &gModulo->Conexao});
            TRREO_ANX1_DESPESA::GeraQuadro(despesa,
                                           {ini, fim, divisor, u"S"_s, false, false, nullptr, &gModulo->Conexao});
            auto anx1 = [](ClientDataSet& t, const std::vector<int>& ordens, const char* campo) {
                double soma = 0;
                for (int o : ordens) {
                    EXPECT_TRUE(t.Locate("ORDEM", o)) << o;
                    soma += t.FieldByName(campo).AsFloat();
                }
                return soma;
            };
            // Annex I's rows are sums of rows rounded one by one.
            const double tolerancia = divisor == 1 ? 0.005 : 0.05;
            // The expense realised: annex I splits out the intra-budget rows.
            struct Par {
                double ordem;
                std::vector<int> anexo1;
            };
            for (const Par& p : {Par{51, {3, 1003}}, Par{52, {4, 1004}}, Par{53, {5, 1005}}, Par{56, {11, 1011}}})
                for (const auto& [coluna7, coluna1] :
                     {std::pair{"PERIODO", "DLIQ_PER"}, std::pair{"ACUMULADA", "DLIQ_ACUM"}})
                    EXPECT_NEAR(celula(*cds, p.ordem, coluna7), anx1(despesa, p.anexo1, coluna1), tolerancia)
                        << "row " << p.ordem << ", " << coluna7;
            // The capital revenue realised, its intra-budget part included:
            // annex I keeps refinancing and the intra-budget revenue apart.
            const std::pair<double, std::vector<int>> receitas[] = {{21, {80, 150, 1080}}, {22, {81, 150, 1081}},
                                                                    {23, {100, 1100}},     {24, {90, 1090}},
                                                                    {25, {110, 1110}},     {28, {120, 1120}}};
            // Row 150, the refinancing, belongs to both row 21 and row 22. In row 30, which is 21
            // less 22, 23 and 24, it therefore cancels out.
            for (const auto& [ordem, ordens1] : receitas)
                for (const char* coluna : {"PERIODO", "ACUMULADA"})
                    EXPECT_NEAR(celula(*cds, ordem, coluna), anx1(receitaIntra, ordens1, coluna), tolerancia)
                        << "row " << ordem << ", " << coluna;
            // The gross revenue (current before the financial exclusions,
            // plus capital) is annex I's revenue with refinancing (V), the
            // intra-budget revenue included. Annex I also counts among its
            // transfers the deduction sheets "95", posted against
            // contribution sheets, which no row of annex VII takes.
            const QString dataFinal = u"'%1'"_s.arg(fim.toString(u"dd.MM.yyyy"_s));
            // First the bimester, then the year up to its last day, in the order of the column
            // loop that reads them through i. These sums come from the ledger in reais, so they
            // are divided here to match the tables' unit.
            const double deducoes95[] = {
                sql(u"SELECT COALESCE(SUM(X.VAREC), 0) FROM RECEIT X JOIN RECDIS R ON R.FICHA = X.FICHA WHERE "
                    "R.CODRE STARTING WITH '95' AND X.DTLAN BETWEEN '%1' AND "_s.arg(ini.toString(u"dd.MM.yyyy"_s)) +
                    dataFinal) /
                    divisor,
                sql(u"SELECT COALESCE(SUM(X.VAREC), 0) FROM RECEIT X JOIN RECDIS R ON R.FICHA = X.FICHA WHERE "
                    "R.CODRE STARTING WITH '95' AND X.DTLAN <= "_s +
                    dataFinal) /
                    divisor};
            int i = 0;
            for (const char* coluna : {"PERIODO", "ACUMULADA"}) {
                // Row 1 already has row 13 taken out, because row 11 is 12 less 13, so row 13 is
                // added back to reach the gross amount. With invented figures, a row 1 of 90 after
                // an exclusion of 10, plus 50 of capital, gives 150.
                const double bruta =
                    celula(*cds, 1, coluna) + celula(*cds, 13, coluna) + celula(*cds, 21, coluna);
                EXPECT_NEAR(bruta + deducoes95[i++], anx1(receita, {170}, coluna), tolerancia) << coluna;
            }
            EXPECT_NEAR(celula(*cds, 90, "ACUMULADA"), anx1(receita, {201}, "ACUMULADA"), 0.005);
        }
}

// Rows the demo's ledgers leave empty in every column.
void EveryRowHoldsAValue() {
    // Uses bimester 6, when the payables column can be filled too. One non-zero column is enough
    // for a row to count as filled. A row of zeros would let the other comparisons pass without
    // proving anything.
    auto cds = gera(6, 1);
    QStringList vazias;
    for (cds->First(); !cds->Eof(); cds->Next()) {
        bool algum = false;
        for (const QString& c : uRREO_ANX7_REC_DES::ColunasValor()) algum |= cds->FieldByName(c).AsFloat() != 0;
        if (!algum) vazias << cds->FieldByName("ORDEM").AsString();
    }
    // Row 100 is the target's heading.
    for (const QString& o : vazias) EXPECT_TRUE(o == "100") << "row " << o.toStdString() << " is empty";
    // The loop above only allows row 100 to be empty; this line also requires it to exist and to
    // hold no amount.
    EXPECT_TRUE(vazias.contains("100"));
}

}  // namespace

// One test runs all the checks, so the demo is copied and opened once. The checks only generate
// tables and read, and none needs the result of another. The copy is declared before the module,
// so C++ destroys the module, with its connection, before the copy. Without a folder the test
// stops before it opens anything.
TEST(Anexo7Demo, TableOfTheDemoInstallation) {
    teste::CopiaDemo copia;
    ASSERT_FALSE(copia.pasta.isEmpty());
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    modulo.sqlClasse.setConexao(modulo.Conexao);
    modulo.qrClasse.setConexao(modulo.Conexao);
    gModulo = &modulo;
    {
        SCOPED_TRACE("formula rows");
        FormulaRowsAreTheSumsOfTheirRows();
    }
    {
        SCOPED_TRACE("ledger rows");
        LedgerRowsMatchTheirStatements();
    }
    {
        SCOPED_TRACE("annex I");
        RowsAgreeWithAnnexI();
    }
    {
        SCOPED_TRACE("rows with values");
        EveryRowHoldsAValue();
    }
    gModulo = nullptr;
}
