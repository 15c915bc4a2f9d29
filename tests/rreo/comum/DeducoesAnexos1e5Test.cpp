// The deductions of the revenue in the pension-fund table (annex V) and in
// the budget balance (annex I), on a fund with one refunds sheet: every
// expected figure below was worked out by hand.
//
// The fund (entity 3, a pension fund) has its other contributions sheet F1
// 1210.99 (forecast 120,000.00, nothing received), a real-estate sheet F2
// 1311 (no forecast, nothing received) and the refunds sheet F3
// 9512.10.99, whose forecast, changes and receipts each case gives (a case
// may add another deduction sheet). In annex V line 1 is line 12 plus line
// 14 less line 25; with no intra-budget revenue and no expense, lines 27
// and 50 equal it, lines 13 equals line 14 and lines 15 and 16 stay 0.
// Annex I counts the same records: its row 11 (121%) holds F1, row 21
// (131%, netting the deductions posted against F2) what line 14 holds, row
// 61 (95%, 97%) the deductions lowering the revenue, so the negative of
// line 25, and row 1 the net revenue of line 1.
#include <gtest/gtest.h>

#include <array>

#include "platform/dataset/ClientDataSet.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "rreo/anexo05/uRREO_ANX5.h"
#include "tests/comum/BaseAnexos.h"

using namespace Qt::StringLiterals;

namespace {

const QString kFundo =
    uR"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'INSTITUTO DE PREVIDENCIA', 8);
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (1, '1210.99.00.00', 3, 'N', 120000);
INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (3, '1210.99.00.00', 120000);
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (2, '1311.00.00.00', 3, 'N', 0);
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (3, '9512.10.99.00', 3, 'N', %1);
INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (3, '9512.10.99.00', %1);
)"_s;

using Colunas = std::array<double, 4>;  // PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO

struct Caso {
    const char* nome;
    int bimestre;            // the print's
    int previsao;            // F3's forecast (0: none)
    const char* movimentos;  // F3's changes (RECALP) and receipts (RECEIT), and other sheets
    Colunas linha25;
    Colunas linha14;
    Colunas linha1;
};

const Caso kCasos[] = {
    // A refund of December reversed on 5 January (+1,200.00) beyond the
    // bimester's refunds (500.00 + 564.03): the refunds net to 135.97 coming
    // back, line 25 prints -135.97 and the revenue rises by it.
    {"stored negative, reversal beyond the bimester's refunds",
     1,
     -6000,
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, 1200, '2012-01-05');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, -500, '2012-01-10');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, -564.03, '2012-02-15');",
     {6000, 6000, -135.97, -135.97},
     {0, 0, 0, 0},
     {114000, 114000, 135.97, 135.97}},
    // The same on a sheet that keeps its refunds positive.
    {"stored positive, reversal beyond the bimester's refunds",
     1,
     6000,
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, -1200, '2012-01-05');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, 500, '2012-01-10');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, 564.03, '2012-02-15');",
     {6000, 6000, -135.97, -135.97},
     {0, 0, 0, 0},
     {114000, 114000, 135.97, 135.97}},
    // No forecast and only reversals (a change of +200.00, a receipt of
    // +300.00): stored negative, so both give back.
    {"only reversals, no forecast",
     1,
     0,
     "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (3, 1, 200, '2012-02-20');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, 300, '2012-01-05');",
     {0, -200, -300, -300},
     {0, 0, 0, 0},
     {120000, 120200, 300, 300}},
    // The same posted against the real-estate sheet: netted in line 14
    // (row 21 of annex I) only, never in line 25 (row 61) as well.
    {"only reversals, no forecast, netted in line 14",
     1,
     0,
     "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (3, 2, 200, '2012-02-20');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 2, 300, '2012-01-05');",
     {0, 0, 0, 0},
     {0, 200, 300, 300},
     {120000, 120200, 300, 300}},
    // No forecast of its own beside a deduction sheet stored positive
    // (9721.99, forecast +500.00, no records): F3 takes the line's
    // convention, so its -300.00 gives back.
    {"no forecast, the line's other sheet stored positive",
     1,
     0,
     "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (4, '9721.99.00.00', 3, 'N', 500);\n"
     "INSERT INTO RECORC (EMPRESA, CODRE, TOTOR) VALUES (3, '9721.99.00.00', 500);\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, -300, '2012-01-05');",
     {500, 500, -300, -300},
     {0, 0, 0, 0},
     {119500, 119500, 300, 300}},
    // A change lowers the refunds: 6,000 - 420 (never |-6,000| + |+420|).
    {"stored negative, change +420",
     2,
     -6000,
     "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (3, 1, 420, '2012-02-20');",
     {6000, 5580, 0, 0},
     {0, 0, 0, 0},
     {114000, 114420, 0, 0}},
    // It raises them: 6,000 + 420.
    {"stored negative, change -420",
     2,
     -6000,
     "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (3, 1, -420, '2012-02-20');",
     {6000, 6420, 0, 0},
     {0, 0, 0, 0},
     {114000, 113580, 0, 0}},
    // A sheet that keeps its refunds positive: +420 raises them.
    {"stored positive, change +420",
     2,
     6000,
     "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (3, 1, 420, '2012-02-20');",
     {6000, 6420, 0, 0},
     {0, 0, 0, 0},
     {114000, 113580, 0, 0}},
    // Posted against the real-estate sheet, the change is netted in line 14
    // (the refunds fall by 420, so the revenue rises by 420) and not in
    // line 25; line 1 ends as in the first change.
    {"change netted in line 14",
     2,
     -6000,
     "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (3, 2, 420, '2012-02-20');",
     {6000, 6000, 0, 0},
     {0, 420, 0, 0},
     {114000, 114420, 0, 0}},
    // 1,000 refunded in January, 100 of it reversed in March (posted against
    // no sheet): 900 refunded, and the bimester lowers the refunds by 100.
    {"stored negative, refund and reversal in another bimester",
     2,
     -6000,
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, -1000, '2012-01-10');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, NULL, 100, '2012-03-15');",
     {6000, 6000, -100, 900},
     {0, 0, 0, 0},
     {114000, 114000, 100, -900}},
    {"stored positive, refund and reversal in another bimester",
     2,
     6000,
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, 1000, '2012-01-10');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, NULL, -100, '2012-03-15');",
     {6000, 6000, -100, 900},
     {0, 0, 0, 0},
     {114000, 114000, 100, -900}},
    // The same against the real-estate sheet: 150 refunded in January, 30
    // reversed in March; line 14 nets 120, and gains 30 in the bimester.
    {"refund and reversal netted in line 14",
     2,
     -6000,
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 2, -150, '2012-01-10');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 2, 30, '2012-03-15');",
     {6000, 6000, 0, 0},
     {0, 0, 30, -120},
     {114000, 114000, 30, -120}},
};

Colunas negativo(const Colunas& c) { return {-c[0], -c[1], -c[2], -c[3]}; }

}  // namespace

// A deduction sheet's convention is its own for the year, from its forecast
// (or the line's, or negative): a record against it lowers the deductions
// in every column, a deduction line may print negative, a deduction netted
// through a patrimonial sheet counts once, and annex I counts each record
// as annex V does.
TEST(DeducoesAnexos1e5, ConvencaoDaFichaEmTodasAsColunasNosDoisAnexos) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        teste::BaseAnexos base(kFundo.arg(c.previsao) + QString::fromLatin1(c.movimentos));
        const QDate inicio(2012, 2 * c.bimestre - 1, 1);
        const QDate fim = QDate(2012, 2 * c.bimestre, 1).addMonths(1).addDays(-1);

        ClientDataSet v(u"cdsREC_DESP"_s);
        TRREO_ANX5::GeraQuadro(v, {inicio, fim, false, QString(), &base.modulo->Conexao, &base.modulo->ConexaoAnt});
        auto linha = [&](int seq, const Colunas& esperado) {
            ASSERT_TRUE(v.Locate(u"SEQ"_s, seq)) << seq;
            const char* colunas[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO"};
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(v.FieldByName(QLatin1String(colunas[i])).AsFloat(), esperado[i], 0.005)
                    << "annex V line " << seq << " " << colunas[i];
        };
        linha(25, c.linha25);
        for (int seq : {13, 14}) linha(seq, c.linha14);
        for (int seq : {15, 16}) linha(seq, {0, 0, 0, 0});
        for (int seq : {1, 27, 50}) linha(seq, c.linha1);

        ClientDataSet r(u"cdsReceita"_s);
        uRREO_ANX1_RECEITA::Entrada e{inicio, fim, 1, QString(), {}, &base.modulo->Conexao};
        TRREO_ANX1_RECEITA::GeraQuadro(r, e);
        auto linhaAnexo1 = [&](int ordem, const Colunas& esperado) {
            ASSERT_TRUE(r.Locate(u"ORDEM"_s, ordem)) << ordem;
            const char* colunas[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA"};
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(r.FieldByName(QLatin1String(colunas[i])).AsFloat(), esperado[i], 0.005)
                    << "annex I row " << ordem << " " << colunas[i];
        };
        linhaAnexo1(11, {120000, 120000, 0, 0});
        linhaAnexo1(21, c.linha14);
        linhaAnexo1(61, negativo(c.linha25));
        for (int ordem : {1, 140}) linhaAnexo1(ordem, c.linha1);
    }
}
