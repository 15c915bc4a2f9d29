// The asset-sale table on a small municipality worked out by hand: the
// revenue of movable and immovable assets, the payments from the proceeds'
// accounts ("AA") by category and regime, the block totals, the balance, the
// unit R$ 1000, a year without asset sales, and the period's payments read
// once per run.
#include <gtest/gtest.h>

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/MemoriaExecucao.h"
#include "core/anexo/Progresso.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/ErroConversao.h"
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"
#include "tests/apoio/ContagemExecucao.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/comum/BaseAnexos.h"

using namespace Qt::StringLiterals;

namespace {

using teste::BaseAnexos;

// Sheets: F1 2211.01 movable assets, F2 2221.00 immovable assets, F3 2210.99
// another movable code, F4 2110 a credit operation (not an asset sale).
// Records: D1 4.4 investment, D2 4.5 financial investment, D3 4.6
// amortisation, D4 3.1 of the pension regime (PR), D5 3.1 of the treasury
// (not counted). Accounts: 10 "AA" (the proceeds), 20 an ordinary account.
const QString kBase =
    u"INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TOTOR) VALUES (1, '2211.01.00.00', 1, 1000);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TOTOR) VALUES (2, '2221.00.00.00', 1, 5000);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TOTOR) VALUES (3, '2210.99.00.00', 1, 0);\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TOTOR) VALUES (4, '2110.00.00.00', 1, 9000);\n"
    "INSERT INTO RECALP (FICHA, VALOR, DTLAN) VALUES (1, 250.50, '10.03.2012');\n"
    "INSERT INTO RECALP (FICHA, VALOR, DTLAN) VALUES (2, -1000, '10.11.2012');\n"
    "INSERT INTO RECALP (FICHA, VALOR, DTLAN) VALUES (4, 777, '10.03.2012');\n"
    "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 300.25, '15.02.2012');\n"
    "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3, 100, '15.05.2012');\n"
    "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, 4000, '20.06.2012');\n"
    "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, 500, '20.12.2012');\n"
    "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (4, 9000, '20.06.2012');\n"
    "INSERT INTO DESCON (CONTA, TIPO) VALUES (10, 'AA');\n"
    "INSERT INTO DESCON (CONTA, TIPO) VALUES (20, 'OU');\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO) VALUES (1, 1, '4.4.90.51.00', 'OU');\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO) VALUES (2, 1, '4.5.90.66.00', 'OU');\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO) VALUES (3, 1, '4.6.90.71.00', 'OU');\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO) VALUES (4, 1, '3.1.90.01.00', 'PR');\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO) VALUES (5, 1, '3.1.90.01.00', 'OU');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (1, 1, '10.01.2012', 5000, '4.4.90.51.00');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (2, 2, '10.01.2012', 5000, '4.5.90.66.00');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (3, 3, '10.01.2012', 5000, '4.6.90.71.00');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (4, 4, '10.01.2012', 5000, '3.1.90.01.00');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC) VALUES (5, 5, '10.01.2012', 5000, '3.1.90.01.00');\n"
    "INSERT INTO CHEQORD (ORDPG, CONTA) VALUES (100, 10);\n"
    "INSERT INTO CHEQORD (ORDPG, CONTA) VALUES (101, 10);\n"
    "INSERT INTO CHEQORD (ORDPG, CONTA) VALUES (102, 10);\n"
    "INSERT INTO CHEQORD (ORDPG, CONTA) VALUES (103, 10);\n"
    "INSERT INTO CHEQORD (ORDPG, CONTA) VALUES (104, 10);\n"
    "INSERT INTO CHEQORD (ORDPG, CONTA) VALUES (200, 20);\n"
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (1, 100, 1200.10, '10.03.2012');\n"
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (1, 200, 999, '10.03.2012');\n"
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (2, 101, 300, '10.07.2012');\n"
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (3, 102, 150, '10.12.2012');\n"
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (4, 103, 80, '10.05.2012');\n"
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (5, 104, 70, '10.05.2012');\n"_s;

struct Esperado {
    int ordem;
    double previsao, alteracao, atual, realizada, saldo;
};

void confere(ClientDataSet& cds, const QList<Esperado>& linhas, double divisor = 1) {
    for (const Esperado& e : linhas) {
        SCOPED_TRACE(e.ordem);
        ASSERT_TRUE(cds.Locate("ORDEM", e.ordem));
        EXPECT_NEAR(cds.FieldByName("PREV_INICIAL").AsFloat(), e.previsao / divisor, 0.0051);
        EXPECT_NEAR(cds.FieldByName("ALTERACAO").AsFloat(), e.alteracao / divisor, 0.0051);
        EXPECT_NEAR(cds.FieldByName("PREV_ATUAL").AsFloat(), e.atual / divisor, 0.0051);
        EXPECT_NEAR(cds.FieldByName("ACUMULADA").AsFloat(), e.realizada / divisor, 0.0051);
        EXPECT_NEAR(cds.FieldByName("SALDO").AsFloat(), e.saldo / divisor, 0.0051);
    }
}

// The whole year: movable 1000 + 250.50 forecast, 400.25 received;
// immovable 5000 − 1000, 4500 received; payments from "AA": 1200.10 (4.4),
// 300 (4.5), 150 (4.6), 80 (3 on a pension record). The ordinary account's
// payment and the treasury's 3.1 payment do not count. What is left to
// liquidate on the application rows is (c-d): the payments fill both
// columns, so it is 0.
const QList<Esperado> kAno = {
    {3, 1000, 250.50, 1250.50, 400.25, 850.25},
    {4, 5000, -1000, 4000, 4500, -500},
    {1, 6000, -749.50, 5250.50, 4900.25, 350.25},
    {2, 6000, -749.50, 5250.50, 4900.25, 350.25},
    {5, 6000, -749.50, 5250.50, 4900.25, 350.25},
    {8, 1200.10, 0, 1200.10, 1200.10, 0},
    {9, 300, 0, 300, 300, 0},
    {10, 150, 0, 150, 150, 0},
    {7, 1650.10, 0, 1650.10, 1650.10, 0},
    {12, 80, 0, 80, 80, 0},
    {11, 80, 0, 80, 80, 0},
    {13, 1730.10, 0, 1730.10, 1730.10, 0},
    {6, 1730.10, 0, 1730.10, 1730.10, 0},
    {14, 0, 0, 0, 4900.25 - 1730.10, 4900.25 - 1730.10},
};

TEST(Anexo14Quadro, WholeYearRowByRow) {
    BaseAnexos base(kBase);
    anexo::MedidorProgresso medidor;
    ClientDataSet cds(u"cdsAnx14"_s);
    TRREO_ANX14_REC_DES::GeraQuadro(cds, {QDate(2012, 1, 1), QDate(2012, 12, 31), 1, &dm->sqlClasse.conexao()},
                                    medidor.progresso());
    EXPECT_EQ(cds.RecordCount(), 14);
    EXPECT_EQ(medidor.valor(), medidor.maximo());
    confere(cds, kAno);
    // Order of the report: revenue, application, balance.
    cds.First();
    EXPECT_EQ(cds.FieldByName("NATU").AsString(), "C");
    cds.Last();
    EXPECT_EQ(cds.FieldByName("ORDEM").AsInteger(), 14);
    EXPECT_EQ(cds.FieldByName("NATU").AsString(), "S");

    // A second build on the same dataset starts afresh.
    TRREO_ANX14_REC_DES::GeraQuadro(cds, {QDate(2012, 1, 1), QDate(2012, 12, 31), 1, &dm->sqlClasse.conexao()});
    EXPECT_EQ(cds.RecordCount(), 14);
    confere(cds, kAno);
}

TEST(Anexo14Quadro, PeriodBoundsAndThousands) {
    BaseAnexos base(kBase);
    // January to June: the revenue up to 30 June, the payments of the period.
    ClientDataSet cds;
    TRREO_ANX14_REC_DES::GeraQuadro(cds, {QDate(2012, 1, 1), QDate(2012, 6, 30), 1, &dm->sqlClasse.conexao()});
    confere(cds, {{3, 1000, 250.50, 1250.50, 400.25, 850.25},
                  {4, 5000, 0, 5000, 4000, 1000},
                  {6, 1280.10, 0, 1280.10, 1280.10, 0},
                  {14, 0, 0, 0, 4400.25 - 1280.10, 4400.25 - 1280.10}});
    // Payments before the period's first day are left out.
    TRREO_ANX14_REC_DES::GeraQuadro(cds, {QDate(2012, 7, 1), QDate(2012, 12, 31), 1, &dm->sqlClasse.conexao()});
    confere(cds, {{8, 0, 0, 0, 0, 0}, {9, 300, 0, 300, 300, 0}, {10, 150, 0, 150, 150, 0}});

    // R$ 1000: every amount divided, keeping the cent of reais (only the
    // printed text rounds), and so is the balance: (4900.25 - 1730.10) /
    // 1000, never 4.90 - 1.73 from operands rounded first.
    ClientDataSet mil;
    TRREO_ANX14_REC_DES::GeraQuadro(mil, {QDate(2012, 1, 1), QDate(2012, 12, 31), 1000, &dm->sqlClasse.conexao()});
    confere(mil, kAno, 1000);
    ASSERT_TRUE(mil.Locate("ORDEM", 14));
    EXPECT_NEAR(mil.FieldByName("SALDO").AsFloat(), 3.17015, 1e-9);
}

// Within one run (annex XIV's print and annex XVIII's summary in one visit
// of an export screen) a period's payments are read once: a payment posted
// during the run shows in the next run, and outside any run at once; other
// bounds are read on their own.
TEST(Anexo14Quadro, APeriodsPaymentsAreReadOncePerRun) {
    BaseAnexos base(kBase);
    db::Conexao& c = dm->sqlClasse.conexao();
    const QDate inicio(2012, 1, 1), fim(2012, 12, 31);
    auto gera = [&c, &inicio](ClientDataSet& cds, const QDate& ate, int divisor) {
        TRREO_ANX14_REC_DES::GeraQuadro(cds, {inicio, ate, divisor, &c});
    };
    auto pagamento = [&c](double valor) {
        db::executaSql(c,
                       u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (1, 100, ?, '10.04.2012')"_s,
                       {valor});
    };
    ClientDataSet cds;
    {
        anexo::ExecucaoAPagar execucao(c);
        const int antes = anexo::CalculosDaExecucao();
        gera(cds, fim, 1);
        confere(cds, kAno);
        pagamento(1000);
        // The summary's build in R$ 1000 takes the payments the run read.
        gera(cds, fim, 1000);
        confere(cds, kAno, 1000);
        EXPECT_EQ(anexo::CalculosDaExecucao() - antes, 1);
        // January to June is another statement, which sees the new payment.
        gera(cds, QDate(2012, 6, 30), 1);
        confere(cds, {{8, 2200.10, 0, 2200.10, 2200.10, 0}});
        EXPECT_EQ(anexo::CalculosDaExecucao() - antes, 2);
    }
    const QList<Esperado> comNovo{{8, 2200.10, 0, 2200.10, 2200.10, 0}, {6, 2730.10, 0, 2730.10, 2730.10, 0}};
    gera(cds, fim, 1);
    confere(cds, comNovo);
    pagamento(500);
    gera(cds, fim, 1);
    confere(cds, {{8, 2700.10, 0, 2700.10, 2700.10, 0}});
    {
        anexo::ExecucaoAPagar execucao(c);
        gera(cds, fim, 1);
        confere(cds, {{8, 2700.10, 0, 2700.10, 2700.10, 0}});
    }
}

TEST(Anexo14Quadro, NoAssetSalesGiveZeros) {
    BaseAnexos base(
        u"INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, TOTOR) VALUES (4, '2110.00.00.00', 1, "
        "9000);\nINSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (4, 9000, '20.06.2012');\n"_s);
    ClientDataSet cds;
    TRREO_ANX14_REC_DES::GeraQuadro(cds, {QDate(2012, 1, 1), QDate(2012, 12, 31), 1, &dm->sqlClasse.conexao()});
    EXPECT_EQ(cds.RecordCount(), 14);
    for (cds.First(); !cds.Eof(); cds.Next())
        for (const QString& c : uRREO_ANX14_REC_DES::ColunasValor())
            EXPECT_EQ(cds.FieldByName(c).AsFloat(), 0.0)
                << cds.FieldByName("ORDEM").AsInteger() << " " << c.toStdString();
}

TEST(Anexo14Quadro, InvalidPeriodReadsNothing) {
    BaseAnexos base(kBase);
    ClientDataSet cds;
    EXPECT_THROW(TRREO_ANX14_REC_DES::GeraQuadro(cds, {QDate(), QDate(2012, 12, 31), 1, &dm->sqlClasse.conexao()}),
                 ErroConversao);
}

}  // namespace
