// The nominal-result table on a small ledger worked out by hand: the city
// hall's debt, cash, other assets and processed payables, a privatization
// receipt, a pension fund (entity type 8) with its actuarial liability and
// cash, an entry under the pension link, an entry without a link; and the
// same figures on the audit-court ledger.
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/rotinas/Caminhos.h"
#include "core/anexo/Progresso.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/text/Arquivos.h"
#include "rreo/anexo06/uRREO_ANX6.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/comum/BaseAnexos.h"

using namespace Qt::StringLiterals;

namespace {

using teste::valor;

// Account 1 belongs to entity 1 and account 2 to entity 3, the pension fund; credits add to the
// cash and debits take from it. Account 1 thus reads 5000 at the opening, 6000 at the end of
// February and 4500 at the end of April, with the 300 of May still outside. The receipts of 150
// and 250 give row 7 its 150, then 400.
const QString kComum =
    u"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'INSTITUTO DE PREVIDÊNCIA', 8);\n"
    "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES (1, 1, '311200', '111110', "
    "'001', '000');\n"
    "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BALCO_TCE, VINGRUPO, VINCODIGO) VALUES (2, 3, '311200', '111110', "
    "'006', '001');\n"
    "INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (1, 5000, 0, '01.01.2012');\n"
    "INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (1, 1000, 0, '10.02.2012');\n"
    "INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (1, 0, 1500, '10.03.2012');\n"
    "INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (1, 0, 300, '10.05.2012');\n"
    "INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (2, 20000, 0, '01.01.2012');\n"
    "INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) VALUES (2, 500, 0, '10.03.2012');\n"
    "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, VINGRUPO, VINCODIGO) VALUES (20, '2211.01.00.00', 1, '007', '001');\n"
    "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (20, 150, '10.02.2012');\n"
    "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (20, 250, '10.04.2012');\n"_s;

// Builds one insert for the suite's own ledger. The link's group and code arrive with their quotes
// already on, unlike the other texts, so that a caller can pass a bare NULL for an entry without a
// link.
QString lancamento(int seq, const char* data, const char* conta, double credito, double debito, int ie, int empresa,
                   const char* discri = "", const char* vg = "'001'", const char* vc = "'000'") {
    // Each arg call fills the lowest-numbered markers still left, so the calls must follow the
    // order %1 to %10. The description goes through fromUtf8 because it may hold accents.
    return u"INSERT INTO CONDIA (SEQUENCIA, DATAE, BALCO, CREDI, DEBIT, IE, DISCRI, EMPRESA, VINGRUPO, "
           "VINCODIGO) VALUES (%1, '%2', '%3', %4, %5, %6, '%7', %8, %9, %10);\n"_s.arg(seq)
               .arg(QLatin1String(data), QLatin1String(conta))
               .arg(credito)
               .arg(debito)
               .arg(ie)
               .arg(QString::fromUtf8(discri))
               .arg(empresa)
               .arg(QLatin1String(vg), QLatin1String(vc));
}

// Row 1 adds accounts 341 and 342: 10000 + 2000 = 12000 at the opening, less 1000 and plus the
// unlinked 13 gives 11013 by the end of February, then less 500 and plus 400 gives 10913 by the
// end of April. The 3000 marked <2000 stays out of row 1 but counts in row 8, whose opening is
// 5000.
const QString kRazao =
    kComum +
    u"INSERT INTO CONPLA (BALCO, D_C) VALUES ('341101', 'C');\n"
    "INSERT INTO CONPLA (BALCO, D_C) VALUES ('342101', 'C');\n"
    "INSERT INTO CONPLA (BALCO, D_C) VALUES ('342401', 'C');\n"
    "INSERT INTO CONPLA (BALCO, D_C) VALUES ('343101', 'C');\n"
    "INSERT INTO CONPLA (BALCO, D_C) VALUES ('313100', 'D');\n"
    "INSERT INTO CONPLA (BALCO, D_C) VALUES ('321101', 'C');\n"
    "INSERT INTO CONPLA (BALCO, D_C) VALUES ('321102', 'C');\n"_s +
    lancamento(1, "01.01.2012", "341101", 10000, 0, 1, 1) + lancamento(2, "15.02.2012", "341101", 0, 1000, 10, 1) +
    lancamento(3, "10.04.2012", "341101", 0, 500, 10, 1) +
    lancamento(4, "01.01.2012", "342401", 3000, 0, 1, 1, "PRECATÓRIO <2000") +
    lancamento(5, "01.01.2012", "342101", 2000, 0, 1, 1) + lancamento(6, "20.03.2012", "342101", 400, 0, 10, 1) +
    lancamento(7, "01.01.2012", "313100", 0, 700, 1, 1) + lancamento(8, "10.03.2012", "313100", 200, 0, 10, 1) +
    lancamento(9, "01.01.2012", "321101", 900, 0, 1, 1) + lancamento(10, "15.03.2012", "321101", 0, 600, 10, 1) +
    lancamento(11, "31.12.2012", "321101", 100, 0, 35, 1) + lancamento(12, "01.01.2012", "321102", 50, 0, 1, 1) +
    lancamento(13, "01.01.2012", "343101", 80000, 0, 1, 3, "", "'006'", "'001'") +
    lancamento(14, "15.12.2012", "343101", 5000, 0, 10, 3, "", "'006'", "'001'") +
    lancamento(15, "01.01.2012", "321101", 30, 0, 1, 3, "", "'006'", "'001'") +
    lancamento(16, "10.03.2012", "313100", 0, 111, 10, 1, "", "'006'", "'001'") +
    lancamento(17, "05.01.2012", "341101", 13, 0, 10, 1, "", "NULL", "NULL");

// Counterpart of lancamento for the audit-court ledger, with the date after the amounts instead of
// before them. One argument fills both UG and EMPRESA, and the link is fixed at 001/000.
QString lancamentoTce(int seq, int ug, const char* conta, double credito, double debito, const char* data, int ie) {
    return u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, EMPRESA, BALCO, CREDI, DEBIT, DATAE, IE, VINGRUPO, "
           "VINCODIGO) VALUES (%1, %2, %2, '%3', %4, %5, '%6', %7, '001', '000');\n"_s.arg(seq)
               .arg(ug)
               .arg(QLatin1String(conta))
               .arg(credito)
               .arg(debito)
               .arg(QLatin1String(data))
               .arg(ie);
}

// Entity 1 gets a debt of 1000 + 200, other assets of 300, payables of 50 plus 20 posted on 31
// December, and 70 for row 8. Entity 3 gets 400, 60 and 25. Account 112100 lands in row 4 for
// entity 1 and in row 26 for entity 3: the entity picks the block.
const QString kTce =
    kComum +
    u"INSERT INTO CONPLA_TCE (BALCO, D_C) VALUES ('212170201', 'C');\n"
    "INSERT INTO CONPLA_TCE (BALCO, D_C) VALUES ('112100', 'D');\n"
    "INSERT INTO CONPLA_TCE (BALCO, D_C) VALUES ('212160201', 'C');\n"
    "INSERT INTO CONPLA_TCE (BALCO, D_C) VALUES ('222401', 'C');\n"
    "INSERT INTO CONPLA_TCE (BALCO, D_C) VALUES ('212301', 'C');\n"_s +
    lancamentoTce(1, 1, "212170201", 1000, 0, "01.01.2012", 1) +
    lancamentoTce(2, 1, "212170201", 200, 0, "10.03.2012", 10) +
    lancamentoTce(3, 1, "112100", 0, 300, "01.01.2012", 1) + lancamentoTce(4, 1, "212160201", 50, 0, "01.01.2012", 1) +
    lancamentoTce(5, 1, "212160201", 20, 0, "31.12.2012", 33) + lancamentoTce(6, 1, "222401", 70, 0, "01.01.2012", 1) +
    lancamentoTce(7, 3, "212301", 400, 0, "01.01.2012", 1) + lancamentoTce(8, 3, "112100", 0, 60, "10.03.2012", 10) +
    lancamentoTce(9, 3, "212160201", 25, 0, "01.01.2012", 1);

struct Bimestre {
    int bim;
    QDate inicio;
    QDate fim;
};
// 2012 is a leap year, so the first bimester ends on 29 February; ending it on the 28th would lose
// a posting made on the 29th.
const Bimestre kBim1{1, QDate(2012, 1, 1), QDate(2012, 2, 29)};
const Bimestre kBim2{2, QDate(2012, 3, 1), QDate(2012, 4, 30)};
const Bimestre kBim6{6, QDate(2012, 11, 1), QDate(2012, 12, 31)};

using Tripla = std::array<double, 3>;

// gtest builds a new fixture object for each test, so the mode fields return to their defaults. A
// test changes them before it calls gera, which reads them again on every call.
class Anexo6 : public ::testing::Test {
protected:
    void SetUp() override { barra = std::make_unique<anexo::MedidorProgresso>(); }
    void gera(teste::BaseAnexos& base, const Bimestre& b, int divisor = 1, const QString& vinculo = QString()) {
        const uRREO_ANX6::Entrada e{.DataInicial = b.inicio,
                                    .DataFinal = b.fim,
                                    .Divisor = divisor,
                                    .MEXER = "2012",
                                    .VinculoPrevidencia = vinculo,
                                    .BIM = b.bim,
                                    .UNID = divisor,
                                    .UsaAudesp = usaAudesp,
                                    .ModoSigap = modoSigap,
                                    .EST = estado,
                                    .Conexao = &base.modulo->Conexao};
        // Some tests generate more than once into the same table, so the rows of the earlier run
        // go first; otherwise linha could read a stale row with the same SEQ.
        if (cds.Active()) cds.EmptyDataSet();
        TRREO_ANX6::GeraQuadro(cds, e, barra->progresso());
    }
    Tripla linha(int seq) {
        return {valor(cds, "SEQ", {seq}, "EXER_ANT").toDouble(), valor(cds, "SEQ", {seq}, "BIM_ANT").toDouble(),
                valor(cds, "SEQ", {seq}, "BIM_ATUAL").toDouble()};
    }
    // Compares only the rows it is given. EXPECT_DOUBLE_EQ allows just a few units in the last
    // binary place, so an amount wrong by a cent fails.
    void confere(const std::vector<std::pair<int, Tripla>>& esperado) {
        for (const auto& [seq, t] : esperado) {
            const Tripla obtido = linha(seq);
            for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(obtido[i], t[i]) << "SEQ " << seq << ", coluna " << i;
        }
    }
    QList<int> sequencias() {
        QList<int> r;
        for (cds.First(); !cds.Eof(); cds.Next()) r << cds.FieldByName("SEQ").AsInteger();
        return r;
    }

    ClientDataSet cds;
    std::unique_ptr<anexo::MedidorProgresso> barra;
    // "S" reads the audit-court ledger, "N" the suite's own.
    QString usaAudesp = "N";
    bool modoSigap = false;
    QString estado = "SP";
};

// The last column shows how the derived rows follow: row 2 is 4500 + 611 - 350 = 4761, row 6 is
// 10913 - 4761 = 6152 and row 9 is 6152 + 400 - 5400 = 1152. Row 10 sets that 1152 against the
// other two columns of row 9: 1152 - 413 = 739 and 1152 - 2250 = -1098. In the pension block, row
// 28 is 80000 - 20470 = 59530.
TEST_F(Anexo6, MidYearBimesterOnTheSuitesLedger) {
    teste::BaseAnexos base(kRazao);
    gera(base, kBim2);
    confere({
        {1, {12000, 11013, 10913}},  // the court order from before 2000 stays out
        {3, {5000, 6000, 4500}},     // the cash book of the city hall's accounts
        {4, {700, 700, 611}},        // debit nature: debits less credits
        {5, {950, 950, 350}},        {2, {4750, 5750, 4761}},     {6, {7250, 5263, 6152}},
        {7, {0, 150, 400}},          {8, {5000, 5000, 5400}},     {9, {2250, 413, 1152}},
        {10, {0, 739, -1098}},       {21, {80000, 80000, 80000}}, {22, {0, 0, 0}},
        {20, {80000, 80000, 80000}}, {24, {20000, 20000, 20500}}, {27, {30, 30, 30}},
        {23, {19970, 19970, 20470}}, {28, {60030, 60030, 59530}}, {29, {0, 0, 0}},
        {30, {60030, 60030, 59530}},
    });
    EXPECT_EQ(sequencias(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    EXPECT_EQ(valor(cds, "SEQ", {10}, "TIPO").toString(), "RS");
    EXPECT_EQ(valor(cds, "SEQ", {10}, "GRUPO").toInt(), 2);
    EXPECT_EQ(valor(cds, "SEQ", {24}, "TIPO").toString(), "PR");
    EXPECT_EQ(valor(cds, "SEQ", {24}, "LINHAMA").toInt(), 37);
    EXPECT_EQ(valor(cds, "SEQ", {5}, "SIGAPLRF_RO").toString(), "106010204000000");
    EXPECT_EQ(valor(cds, "SEQ", {30}, "LINHARN").toInt(), 21);
    EXPECT_EQ(valor(cds, "SEQ", {1}, "EXPORTAR").toString(), "DIVICONSOL");
    EXPECT_EQ(valor(cds, "SEQ", {1}, "BIMESTRE").toString(), "2");
    EXPECT_EQ(valor(cds, "SEQ", {1}, "UNIDADE").toInt(), 1);
    EXPECT_EQ(cds.FieldNames().join(","),
              "SEQ,LINHAMA,GRUPO,TIPO,NOME,EXPORTAR,EXER_ANT,BIM_ANT,BIM_ATUAL,BIMESTRE,"
              "UNIDADE,LINHARN,SIGAPLRF_RO");
    EXPECT_EQ(barra->maximo(), 22);
    EXPECT_EQ(barra->valor(), 22);
    EXPECT_TRUE(QFileInfo::exists(arquivos::localiza(BuscaCaminho("D"), "RREO_ANX6.XML")));
}

// No bimester precedes the first, so the previous-bimester column repeats the opening balances:
// row 1 reads 12000 twice before 11013. Both results in row 10 then subtract the same base and
// must be equal.
TEST_F(Anexo6, FirstBimesterStartsFromTheYearsOpening) {
    teste::BaseAnexos base(kRazao);
    gera(base, kBim1);
    confere({{1, {12000, 12000, 11013}}, {3, {5000, 5000, 6000}}, {5, {950, 950, 950}}, {7, {0, 0, 150}}});
    const Tripla nominal = linha(10);
    EXPECT_DOUBLE_EQ(nominal[1], nominal[2]);
}

// At the year's end the processed payables are those of the year (321101),
// every posting to 31 December, the year-end inscription included: as RGF
// annex II reads them, and as the previous year's column (its opening
// balances) holds the previous year's inscription.
TEST_F(Anexo6, UltimoBimestreLeOsRestosProcessadosComAInscricaoDoAno) {
    teste::BaseAnexos base(kRazao);
    gera(base, kBim6);
    // Account 321102 drops out in this bimester, so its 50 leaves every column and row 5 opens at
    // 900 instead of 950. Row 2 ends at 4200 + 611 - 400 = 4411, where 4200 is the cash after the
    // 300 of May. The 5000 of 15 December reaches only the last column of row 21.
    confere({{5, {900, 300, 400}},  // 321101 only: 900 - 600 + the inscription of 100 on 31 December
             {27, {30, 30, 30}},
             {2, {4800, 4511, 4411}},
             {9, {2200, 1402, 1502}},
             {10, {0, 100, -698}},
             {21, {80000, 80000, 85000}}});
}

TEST_F(Anexo6, ThousandsTakeTheNominalResultFromTheStoredDebt) {
    teste::BaseAnexos base(kRazao);
    gera(base, kBim6, 1000);
    // The reais of the test above divided by 1000, the cent of reais kept:
    // the nominal result is 1.502 - 2.2, never the difference of amounts
    // rounded to the cent of a thousand first.
    confere({{9, {2.2, 1.402, 1.502}}, {10, {0, 0.1, -0.698}}, {21, {80, 80, 85}}});
    EXPECT_EQ(valor(cds, "SEQ", {9}, "UNIDADE").toInt(), 1000);
}

// Entry 16 belongs to entity 1 but carries the link 006/001. Once the link is given, its 111
// leaves row 4 (611 - 111 = 500) and shows in row 26. A group without a code becomes the prefix
// pattern 006%, while 006001 names group and code; both reach the same entry.
TEST_F(Anexo6, ThePensionLinkMovesItsEntriesToThePensionBlock) {
    teste::BaseAnexos base(kRazao);
    for (const QString& vinculo : {uRREO_ANX6::MontaVinculoPrevidencia("006", ""), u"006001"_s}) {
        SCOPED_TRACE(vinculo.toStdString());
        gera(base, kBim2, 1, vinculo);
        confere({{4, {700, 700, 500}},
                 {26, {0, 0, 111}},
                 // An entry without any link stays with the city hall.
                 {1, {12000, 11013, 10913}}});
    }
    EXPECT_EQ(uRREO_ANX6::MontaVinculoPrevidencia("006", ""), "006%");
    EXPECT_EQ(uRREO_ANX6::MontaVinculoPrevidencia("", ""), "");
    // A link that does not match leaves the blocks as they are.
    gera(base, kBim2, 1, "007%");
    confere({{4, {700, 700, 611}}, {26, {0, 0, 0}}});
}

// The refused samples hold a quote, a doubled percent sign, a seventh digit and letters.
// GeraQuadro must throw on its own as well, so the refusal does not depend on the caller having
// asked VinculoValido first.
TEST_F(Anexo6, ALinkOtherThanDigitsIsRefused) {
    teste::BaseAnexos base(kRazao);
    for (const char* ruim : {"0' OR '1'='1", "01%%", "0060012", "abc"}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(uRREO_ANX6::VinculoValido(ruim));
        EXPECT_THROW(gera(base, kBim2, 1, ruim), anexo::ErroEntrada);
    }
    for (const char* bom : {"", "0%", "006%", "006001"}) EXPECT_TRUE(uRREO_ANX6::VinculoValido(bom)) << bom;
}

TEST_F(Anexo6, RondoniaCountsTheRecognizedLiabilitiesByTheYearInTheirDescription) {
    // The opening takes last year's debts; the bimester's columns this
    // year's, up to the day before the bimester and up to its last day.
    teste::BaseAnexos base(u"INSERT INTO CONPLA (BALCO, D_C) VALUES ('342101', 'C');\n"_s +
                           lancamento(1, "01.01.2012", "342101", 700, 0, 1, 1, "PARCELAMENTO 2011") +
                           lancamento(2, "29.02.2012", "342101", 50, 0, 10, 1, "ACORDO 2012") +
                           lancamento(3, "01.03.2012", "342101", 300, 0, 10, 1, "ACORDO 2012") +
                           lancamento(4, "30.04.2012", "342101", 20, 0, 10, 1, "ACORDO 2012") +
                           lancamento(5, "01.05.2012", "342101", 1000, 0, 10, 1, "ACORDO 2012"));
    // For RO the opening keeps the 700 described with 2011, and the other columns add only entries
    // described with 2012: 50 up to 29 February, then 50 + 300 + 20 = 370 up to 30 April. The 1000
    // of 1 May falls one day outside. For SP the description plays no part and the columns
    // accumulate to 700, 750 and 1070.
    estado = "RO";
    gera(base, kBim2);
    confere({{8, {700, 50, 370}}});
    estado = "SP";
    gera(base, kBim2);
    confere({{8, {700, 750, 1070}}});
}

// Each refusal is provoked alone: first a year that is not a number, with a usable connection,
// then a good year without a connection. Both calls also leave the progress argument to its
// default.
TEST_F(Anexo6, InputsItCannotUseAreRefused) {
    teste::BaseAnexos base(kRazao);
    uRREO_ANX6::Entrada e{.DataInicial = kBim2.inicio, .DataFinal = kBim2.fim, .MEXER = "dois mil", .BIM = 2};
    e.Conexao = &base.modulo->Conexao;
    e.EST = "RO";
    EXPECT_THROW(TRREO_ANX6::GeraQuadro(cds, e), anexo::ErroEntrada);
    e.MEXER = "2012";
    e.Conexao = nullptr;
    EXPECT_THROW(TRREO_ANX6::GeraQuadro(cds, e), anexo::ErroEntrada);
}

TEST_F(Anexo6, DeductionsAboveTheAssetsCountAsZeroOutsideThePensionScheme) {
    teste::BaseAnexos base(
        u"INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'INSTITUTO', 8);\n"
        "INSERT INTO CONPLA (BALCO, D_C) VALUES ('341101', 'C');\n"
        "INSERT INTO CONPLA (BALCO, D_C) VALUES ('321101', 'C');\n"_s +
        lancamento(1, "01.01.2012", "341101", 1000, 0, 1, 1) + lancamento(2, "01.01.2012", "321101", 900, 0, 1, 1) +
        lancamento(3, "01.01.2012", "321101", 30, 0, 1, 3, "", "'006'", "'001'"));
    // With no assets the deductions would be 0 - 900, so row 2 stops at zero and row 6 keeps the
    // whole 1000. The pension block has no such floor: row 23 is 0 - 30 = -30 and row 28 becomes 0
    // - (-30) = 30.
    gera(base, kBim2);
    confere({{2, {0, 0, 0}}, {6, {1000, 1000, 1000}}, {23, {-30, -30, -30}}, {28, {30, 30, 30}}});
}

TEST_F(Anexo6, SigapModeAddsItsTwoEmptyRows) {
    teste::BaseAnexos base(kRazao);
    modoSigap = true;
    gera(base, kBim2);
    EXPECT_TRUE(sequencias().contains(9000));
    EXPECT_TRUE(sequencias().contains(9001));
    confere({{9000, {0, 0, 0}}, {9001, {0, 0, 0}}, {2, {4750, 5750, 4761}}});
    EXPECT_EQ(valor(cds, "SEQ", {9001}, "NOME").toString(), u"Obrigações não Integrantes da DC"_s);
}

TEST_F(Anexo6, AuditCourtLedgerHasItsOwnAccountsAndRows) {
    teste::BaseAnexos base(kTce);
    usaAudesp = "S";
    modoSigap = true;
    gera(base, kBim2);
    // This ledger has no rows 21 and 22, and rows 9000 and 9001 stay away although the SIGAP mode
    // is on. Row 2 has a floor at zero but is not capped by the debt: 5250 against a debt of 1000
    // makes row 6 negative, -4250.
    EXPECT_EQ(sequencias(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 23, 24, 25, 26, 27, 28, 29, 30}));
    // The rows keep the signs they have on the suite's ledger: the asset
    // 112 reads debits less credits and adds to the deductions, the
    // payables are subtracted, in both blocks.
    confere({{1, {1000, 1000, 1200}},
             {3, {5000, 6000, 4500}},  // the bank accounts' audit-court account
             {4, {300, 300, 300}},
             {5, {50, 50, 50}},
             {2, {5250, 6250, 4750}},  // 3 + 4 - 5
             {6, {-4250, -5250, -3550}},
             {7, {0, 150, 400}},
             {8, {70, 70, 70}},
             {9, {-4320, -5170, -3220}},  // 6 + 7 - 8
             {20, {400, 400, 400}},
             {24, {20000, 20000, 20500}},
             {26, {0, 0, 60}},
             {27, {25, 25, 25}},
             {23, {19975, 19975, 20535}},  // 24 + 25 + 26 - 27
             {28, {-19575, -19575, -20135}},
             {30, {-19575, -19575, -20135}}});
    EXPECT_EQ(valor(cds, "SEQ", {1}, "LINHARN").toInt(), 0);
    EXPECT_EQ(valor(cds, "SEQ", {1}, "SIGAPLRF_RO").toString(), "");

    // Bimester 6: the payables of both blocks with every entry kind, the
    // year-end inscription (kind 33 on 31 December) included.
    gera(base, kBim6);
    confere({{5, {50, 50, 70}}, {27, {25, 25, 25}}, {26, {0, 60, 60}}});
}

}  // namespace
