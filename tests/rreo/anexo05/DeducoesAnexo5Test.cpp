// The deductions of the pension-fund table on a fund with one refunds sheet:
// every expected figure below was worked out by hand.
//
// The fund (entity 3, a pension fund) has its other contributions sheet F1
// 1210.99 (forecast 120,000.00, nothing received), a real-estate sheet F2
// 1311 (no forecast, nothing received) and the refunds sheet F3
// 9512.10.99, whose forecast, changes and receipts each case gives. The
// print is the second bimester (March and April). Line 1 is line 12 plus
// line 14 less line 25; with no intra-budget revenue and no expense, lines
// 27 and 50 equal it.
#include <gtest/gtest.h>

#include <array>

#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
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

struct Caso {
    const char* nome;
    int previsao;                   // F3's forecast
    const char* movimentos;         // F3's changes (RECALP) and receipts (RECEIT)
    std::array<double, 4> linha25;  // PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO
    std::array<double, 3> linha14;  // PREV_ATUAL, PERIODO, ACUMULADO
    std::array<double, 3> linha1;   // PREV_ATUAL, PERIODO, ACUMULADO (and lines 27 and 50)
};

const Caso kCasos[] = {
    // The change lowers the refunds: 6,000 - 420.
    {"stored negative, change +420",
     -6000,
     "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (3, 1, 420, '2012-02-20');",
     {6000, 5580, 0, 0},
     {0, 0, 0},
     {114420, 0, 0}},
    // The change raises them: 6,000 + 420.
    {"stored negative, change -420",
     -6000,
     "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (3, 1, -420, '2012-02-20');",
     {6000, 6420, 0, 0},
     {0, 0, 0},
     {113580, 0, 0}},
    // A sheet that keeps its refunds positive: +420 raises them.
    {"stored positive, change +420",
     6000,
     "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (3, 1, 420, '2012-02-20');",
     {6000, 6420, 0, 0},
     {0, 0, 0},
     {113580, 0, 0}},
    // Posted against the real-estate sheet, the change is netted in line 14
    // (the refunds fall by 420, so the revenue rises by 420) and not in
    // line 25; line 1 ends as in the first case.
    {"change netted in line 14",
     -6000,
     "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, VALOR, DTLAN) VALUES (3, 2, 420, '2012-02-20');",
     {6000, 6000, 0, 0},
     {420, 0, 0},
     {114420, 0, 0}},
    // 1,000 refunded in January, 100 of it reversed in March (posted against
    // no sheet): 900 refunded, and the bimester lowers the refunds by 100.
    {"stored negative, refund and reversal",
     -6000,
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, -1000, '2012-01-10');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, NULL, 100, '2012-03-15');",
     {6000, 6000, -100, 900},
     {0, 0, 0},
     {114000, 100, -900}},
    {"stored positive, refund and reversal",
     6000,
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 1, 1000, '2012-01-10');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, NULL, -100, '2012-03-15');",
     {6000, 6000, -100, 900},
     {0, 0, 0},
     {114000, 100, -900}},
    // The same against the real-estate sheet: 150 refunded in January, 30
    // reversed in March; line 14 nets 120, and gains 30 in the bimester.
    {"refund and reversal netted in line 14",
     -6000,
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 2, -150, '2012-01-10');\n"
     "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (3, 2, 30, '2012-03-15');",
     {6000, 6000, 0, 0},
     {0, 30, -120},
     {114000, 30, -120}},
};

}  // namespace

// A deduction counts by the magnitude of its sheet's total in each column
// (|forecast + changes|, not |forecast| + |changes|), whatever the sign the
// sheet keeps, and the net revenue loses exactly that.
TEST(Anexo5Deducoes, MagnitudeOfTheSheetsTotalInEachColumn) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        teste::BaseAnexos base(kFundo.arg(c.previsao) + QString::fromLatin1(c.movimentos));
        ClientDataSet cds(u"cdsREC_DESP"_s);
        TRREO_ANX5::GeraQuadro(cds, {QDate(2012, 3, 1), QDate(2012, 4, 30), false, QString(), &base.modulo->Conexao,
                                     &base.modulo->ConexaoAnt});
        auto confere = [&](int seq, const QStringList& colunas, const auto& esperado) {
            ASSERT_TRUE(cds.Locate(u"SEQ"_s, seq)) << seq;
            for (int i = 0; i < colunas.size(); ++i)
                EXPECT_NEAR(cds.FieldByName(colunas[i]).AsFloat(), esperado[i], 0.005)
                    << "line " << seq << " " << colunas[i].toStdString();
        };
        confere(25, {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s}, c.linha25);
        confere(14, {u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s}, c.linha14);
        for (int seq : {1, 27, 50}) {
            confere(seq, {u"PREV_INICIAL"_s}, std::array<double, 1>{114000});
            confere(seq, {u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s}, c.linha1);
        }
    }
}
