// The primary-result table on the small municipality of BaseAnexo7.h: the
// rows of the second bimester by hand, both versions of the current
// transfers, the year's end with liquidations, with commitments and in the
// TCE-MS mode, the unit R$ 1000, and the formula rule with its "16,1" term.
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "core/rotinas/Caminhos.h"
#include "core/anexo/Progresso.h"
#include "platform/text/Arquivos.h"
#include "platform/text/ErroConversao.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/rreo/anexo07/BaseAnexo7.h"

using namespace Qt::StringLiterals;

namespace {

using namespace anexo7;

struct Celula {
    double ordem;
    const char* campo;
    std::optional<double> valor;  // nullopt: a null cell
};

void confere(ClientDataSet& cds, const std::vector<Celula>& celulas) {
    for (const Celula& c : celulas) {
        SCOPED_TRACE(u"ORDEM %1, %2"_s.arg(c.ordem).arg(QLatin1String(c.campo)).toStdString());
        ASSERT_TRUE(cds.Locate("ORDEM", c.ordem)) << "row missing";
        const Field f = cds.FieldByName(QLatin1String(c.campo));
        if (!c.valor) {
            EXPECT_TRUE(f.IsNull()) << f.AsFloat();
        } else {
            EXPECT_FALSE(f.IsNull());
            EXPECT_NEAR(f.AsFloat(), *c.valor, 0.0001);
        }
    }
}

std::unique_ptr<ClientDataSet> gera(int bimestre, int divisor = 1, bool ms = false) {
    auto cds = std::make_unique<ClientDataSet>(u"cdsReceita"_s);
    TRREO_ANX7_REC_DES::GeraQuadro(
        *cds, {diaInicial(bimestre), diaFinal(bimestre), divisor, bimestre, ms, &dm->sqlClasse.conexao()});
    return cds;
}

const QString kCom97 = receitas("9721.01.02.00") + despesas("NULL");

TEST(Anexo7Quadro, SecondBimesterRowByRow) {
    Base base(kCom97);
    anexo::MedidorProgresso medidor;
    ClientDataSet cds(u"cdsReceita"_s);
    TRREO_ANX7_REC_DES::GeraQuadro(cds, {diaInicial(2), diaFinal(2), 1, 2, false, &dm->sqlClasse.conexao()},
                                   medidor.progresso());
    EXPECT_EQ(cds.RecordCount(), 50);
    EXPECT_EQ(medidor.valor(), medidor.maximo());
    EXPECT_EQ(medidor.maximo(), 65);  // fifty rows and fifteen formulas

    confere(cds, {
                     // IPTU: forecast, a change in February, receipts of March (and January before)
                     {3, "PREV_INICIAL", 1000},
                     {3, "PREV_ATUAL", 1100},
                     {3, "PERIODO", 200},
                     {3, "ACUMULADA", 300},
                     {3, "ACUM_ANTER", 0},
                     {3, "RP_NAO_PROCESSADO", 0},
                     {6, "PERIODO", 60},
                     {4, "PERIODO", 400},
                     {7, "PERIODO", 0},
                     {7, "ACUMULADA", 30},
                     {2, "PERIODO", 660},
                     {2, "ACUMULADA", 790},
                     // the real-estate revenue counts the deduction posted against it
                     {12, "PREV_ATUAL", -10},
                     {12, "PERIODO", 75},
                     {13, "PERIODO", 30},
                     {11, "PERIODO", 45},
                     {11, "PREV_ATUAL", -10},
                     // "97" accounts exist: FPM with its deduction account
                     {15, "PREV_INICIAL", 4800},
                     {15, "PERIODO", 800},
                     {16, "PERIODO", 0},
                     {16.1, "PERIODO", 70},
                     {17, "PERIODO", 40},
                     {14, "PERIODO", 910},
                     {14, "PREV_INICIAL", 4800},
                     {19, "PERIODO", 25},
                     {20, "PERIODO", 0},
                     {18, "PERIODO", 25},
                     {1, "PERIODO", 1640},
                     {21, "PERIODO", 650},
                     {22, "PERIODO", 500},
                     {24, "PERIODO", 60},
                     {26, "PERIODO", 90},
                     {25, "PERIODO", 90},
                     {30, "PERIODO", 90},
                     {40, "PERIODO", 1730},
                     // expense
                     {51, "PREV_INICIAL", 10000},
                     {51, "PREV_ATUAL", 11000},
                     {51, "PERIODO", 0},
                     {51, "ACUMULADA", 5000},
                     {52, "ACUMULADA", 700},
                     {53, "PERIODO", 1200},
                     {50, "PERIODO", 1900},
                     {50, "ACUMULADA", 6900},
                     {54, "PREV_ATUAL", 16000},
                     {54, "ACUMULADA", 6200},
                     {56, "PREV_ATUAL", 3030},  // 3000 + 50 - 20 of surplus credits,
                     {56, "ACUMULADA", 1000},
                     {57, "PREV_ATUAL", 900},
                     {55, "PREV_ATUAL", 4930},
                     {62, "PREV_ATUAL", 3230},
                     {62, "ACUMULADA", 1000},
                     {63, "PREV_INICIAL", std::nullopt},
                     {63, "PREV_ATUAL", 600},
                     {63, "ACUMULADA", std::nullopt},
                     {65, "PREV_ATUAL", 1100},
                     {65, "PERIODO", std::nullopt},
                     {70, "PREV_ATUAL", 20930},
                     {70, "ACUMULADA", 7200},
                     {70, "PERIODO", 2200},
                     {80, "PERIODO", 1730 - 2200},
                     {90, "ACUMULADA", 50},
                     {90, "PREV_ATUAL", std::nullopt},
                     {100, "PREV_ATUAL", 0},
                     {100, "ACUMULADA", 0},
                 });

    // Identity of every row, and the order of the index.
    ASSERT_TRUE(cds.Locate("ORDEM", 16.1));
    EXPECT_EQ(cds.FieldByName("EXPORTAR").AsString(), "TRCORRCONF");
    EXPECT_EQ(cds.FieldByName("LINHAMA").AsInteger(), 28);
    EXPECT_EQ(cds.FieldByName("BIMESTRE").AsInteger(), 2);
    EXPECT_EQ(cds.FieldByName("UNIDADE").AsInteger(), 1);
    ASSERT_TRUE(cds.Locate("ORDEM", 17));
    EXPECT_EQ(cds.FieldByName("EXPORTAR").AsString(), "");
    std::vector<double> ordens;
    QStringList naturezas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        ordens.push_back(cds.FieldByName("ORDEM").AsFloat());
        naturezas << cds.FieldByName("NATU").AsString();
    }
    EXPECT_TRUE(std::is_sorted(ordens.begin(), ordens.end()));
    EXPECT_EQ(naturezas.indexOf("D"), 31);  // 31 revenue rows, then the expense side

    // The table's file holds the structure and no rows.
    const QString arquivo = arquivos::localiza(BuscaCaminho("D"), "RREO_ANX7_REC_DES.XML");
    ASSERT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    EXPECT_EQ(lido.RecordCount(), 0);
    EXPECT_EQ(lido.FieldNames().size(), 17);
}

// The intra-budget revenue counts in the row of its kind, as the budget
// balance counts it: patrimonial 7311 and financial investments 7325 with
// the patrimonial revenue (and the latter excluded again), services 7600
// with the other current revenue, active debt 7930 with the active debt
// only, a credit operation 8110 with the capital revenue and the credit
// operations. The gross revenue (rows 1 + 13 + 21) rises by all of them.
TEST(Anexo7Quadro, IntraBudgetRevenueCountsInTheRowOfItsKind) {
    Base base(kCom97 +
              u"INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (30, '7311.00.00.00', 1);\n"
              "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (31, '7325.00.00.00', 1);\n"
              "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (32, '7600.00.00.00', 1);\n"
              "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (33, '7930.00.00.00', 1);\n"
              "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (34, '8110.00.00.00', 1);\n"
              "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (30, NULL, 11, '10.03.2012');\n"
              "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (31, NULL, 7, '10.04.2012');\n"
              "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (32, NULL, 13, '10.04.2012');\n"
              "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (33, NULL, 4, '10.04.2012');\n"
              "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (34, NULL, 100, '10.04.2012');\n"_s);
    auto cds = gera(2);
    // The second bimester without them: rows 12 75, 13 30, 19 25, 20 0,
    // 21 650, 22 500, 1 1640 (SecondBimesterRowByRow).
    confere(*cds, {{12, "PERIODO", 93},
                   {13, "PERIODO", 37},
                   {11, "PERIODO", 56},
                   {19, "PERIODO", 29},
                   {20, "PERIODO", 13},
                   {18, "PERIODO", 42},
                   {1, "PERIODO", 1668},
                   {21, "PERIODO", 750},
                   {22, "PERIODO", 600},
                   {30, "PERIODO", 90},
                   {40, "PERIODO", 1758}});
    double bruta = 0;
    for (double o : {1.0, 13.0, 21.0}) {
        ASSERT_TRUE(cds->Locate("ORDEM", o));
        bruta += cds->FieldByName("ACUMULADA").AsFloat();
    }
    // 2,450 without them (1,770 + 30 + 650 to the end of April).
    EXPECT_DOUBLE_EQ(bruta, 2450 + 11 + 7 + 13 + 4 + 100);
}

// Rows 15 to 17: the plain statements when the chart has "97" deduction
// accounts, the deduction-aware ones (which also count the typed forecast
// deductions) when it has none.
// A reserve record left without a type is the municipality's contingency
// reserve (row 63), not the pension fund's (row 65).
TEST(Anexo7Quadro, AnUntypedReserveRecordIsInTheContingencyReserve) {
    Base base(
        kCom97 +
        u"INSERT INTO DESDIS (FICHA, EMPRESA, CATEC, TIPO, DOTAC) VALUES (20, 1, '9.9.99.99.00', NULL, 250);\n"_s);
    confere(*gera(2), {{63, "PREV_ATUAL", 850}, {65, "PREV_ATUAL", 1100}});
}

TEST(Anexo7Quadro, CurrentTransfersFollowTheDeductionAccounts) {
    struct Caso {
        const char* deducaoFpm;
        double previsaoFpm;
        const char* exportar17;
    };
    for (const Caso& c : {Caso{"9721.01.02.00", 4800, ""}, Caso{"9521.01.02.00", 5000, "OUTRTRANSF"}}) {
        SCOPED_TRACE(c.deducaoFpm);
        Base base(receitas(c.deducaoFpm) + despesas("NULL"));
        auto cds = gera(2);
        confere(*cds, {{15, "PREV_INICIAL", c.previsaoFpm},
                       {15, "PREV_ATUAL", c.previsaoFpm},
                       {15, "PERIODO", 800},
                       {15, "ACUMULADA", 800},
                       {17, "PERIODO", 40},
                       {14, "PERIODO", 910}});
        ASSERT_TRUE(cds->Locate("ORDEM", 17));
        EXPECT_EQ(cds->FieldByName("EXPORTAR").AsString(), QString::fromLatin1(c.exportar17));
        EXPECT_EQ(cds->RecordCount(), 50);
    }
}

// The year's end: the unprocessed payables by row; rows 70 and 80 carry them
// in ACUMULADA once, not at all when the columns already hold commitments,
// and in their own columns in the TCE-MS mode.
TEST(Anexo7Quadro, YearEndPayables) {
    struct Caso {
        const char* empenhado;
        bool ms;
        double acumulada54, rp54, periodo58, acumulada70, rp70;
    };
    const Caso casos[] = {
        {"NULL", false, 6200, 800, 100, 8500, 0},  // liquidations 7200 + payables 1300
        {"'S'", false, 7000, 800, 300, 8500, 0},   // commitments already hold the payables
        {"NULL", true, 6200, 800, 100, 7200, 1300},
        {"'N'", false, 6200, 800, 100, 8500, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(u"EMPENHADOSTN %1, MS %2"_s.arg(QLatin1String(c.empenhado)).arg(c.ms).toStdString());
        Base base(receitas("9721.01.02.00") + despesas(c.empenhado));
        auto cds = gera(6, 1, c.ms);
        confere(*cds, {{54, "ACUMULADA", c.acumulada54},
                       {54, "RP_NAO_PROCESSADO", c.rp54},
                       {56, "RP_NAO_PROCESSADO", 500},
                       {58, "RP_NAO_PROCESSADO", 200},
                       {58, "PERIODO", c.periodo58},
                       {62, "RP_NAO_PROCESSADO", 500},
                       {70, "ACUMULADA", c.acumulada70},
                       {70, "RP_NAO_PROCESSADO", c.rp70},
                       {90, "ACUMULADA", 500}});
        ASSERT_TRUE(cds->Locate("ORDEM", 40));
        const double receita = cds->FieldByName("ACUMULADA").AsFloat();
        confere(*cds, {{80, "ACUMULADA", receita - c.acumulada70}, {80, "RP_NAO_PROCESSADO", -c.rp70}});
    }
    // Before December no row has payables, whatever EMPENHADOSTN says.
    Base base(receitas("9721.01.02.00") + despesas("'S'"));
    auto cds = gera(5);
    for (cds->First(); !cds->Eof(); cds->Next())
        EXPECT_EQ(cds->FieldByName("RP_NAO_PROCESSADO").AsFloat(), 0.0) << cds->FieldByName("ORDEM").AsFloat();
    confere(*cds, {{54, "ACUMULADA", 6200}});
}

// R$ 1000: each row is divided and rounded before the formulas add them.
TEST(Anexo7Quadro, ThousandsAreDividedRowByRow) {
    Base base(kCom97);
    auto cds = gera(2, 1000);
    confere(*cds, {{3, "PREV_ATUAL", 1.1},
                   {3, "ACUMULADA", 0.3},
                   {13, "PERIODO", 0.03},
                   {15, "PERIODO", 0.8},
                   {63, "PREV_ATUAL", 0.6},
                   {70, "PREV_ATUAL", 20.93},
                   {90, "ACUMULADA", 0.05}});
    ASSERT_TRUE(cds->Locate("ORDEM", 12));
    const double patrimonial = cds->FieldByName("PERIODO").AsFloat();
    confere(*cds, {{11, "PERIODO", patrimonial - 0.03}});
    ASSERT_TRUE(cds->Locate("ORDEM", 3));
    EXPECT_EQ(cds->FieldByName("UNIDADE").AsInteger(), 1000);
}

// The formula rule on a table of its own: "16,1" and "16.1" are the same
// row, a row never adds itself, "/" by a zero first column zeroes the row,
// a term that is no number is an error.
TEST(Anexo7Quadro, FormulaTermsAreRowNumbers) {
    ClientDataSet cds;
    cds.SetFieldDefs({{"ORDEM", FieldType::Float},
                      {"PREV_INICIAL", FieldType::Float},
                      {"PREV_ATUAL", FieldType::Float},
                      {"PERIODO", FieldType::Float},
                      {"ACUMULADA", FieldType::Float},
                      {"ACUM_ANTER", FieldType::Float},
                      {"RP_NAO_PROCESSADO", FieldType::Float},
                      {"RP_NAO_PROCESSADO_ANTER", FieldType::Float}});
    cds.CreateDataSet();
    auto linha = [&](double ordem, double valor, double inicial) {
        cds.Append();
        cds.FieldByName("ORDEM").SetAsFloat(ordem);
        for (const QString& c : uRREO_ANX7_REC_DES::ColunasValor()) cds.FieldByName(c).SetAsFloat(valor);
        cds.FieldByName("PREV_INICIAL").SetAsFloat(inicial);
        cds.Post();
    };
    linha(16, 10, 10);
    linha(16.1, 1.25, 1.25);
    linha(17, 0, 0);
    linha(14, 1000, 1000);
    linha(70, 0, 0);
    auto celula = [&](double ordem, const char* campo) {
        EXPECT_TRUE(cds.Locate("ORDEM", ordem));
        return cds.FieldByName(campo).AsFloat();
    };

    EXPECT_TRUE(uRREO_ANX7_REC_DES::SomaFormula(cds, 14, "16+16,1+16.1-14+", true, true));
    EXPECT_DOUBLE_EQ(celula(14, "PERIODO"), 10);
    EXPECT_TRUE(uRREO_ANX7_REC_DES::SomaFormula(cds, 14, "16+16,1+17/", true, true));
    EXPECT_DOUBLE_EQ(celula(14, "ACUMULADA"), 0);
    EXPECT_FALSE(uRREO_ANX7_REC_DES::SomaFormula(cds, 99, "16+", true, true));
    // Row 70 folds the payables into ACUMULADA (and the previous year's into
    // ACUM_ANTER) and shows none of its own.
    EXPECT_TRUE(uRREO_ANX7_REC_DES::SomaFormula(cds, 70, "16+", true, true));
    EXPECT_DOUBLE_EQ(celula(70, "ACUMULADA"), 20);
    EXPECT_DOUBLE_EQ(celula(70, "ACUM_ANTER"), 20);
    EXPECT_DOUBLE_EQ(celula(70, "RP_NAO_PROCESSADO"), 0);
    EXPECT_TRUE(uRREO_ANX7_REC_DES::SomaFormula(cds, 70, "16+", true, false));
    EXPECT_DOUBLE_EQ(celula(70, "ACUMULADA"), 10);
    EXPECT_DOUBLE_EQ(celula(70, "RP_NAO_PROCESSADO"), 0);
    EXPECT_TRUE(uRREO_ANX7_REC_DES::SomaFormula(cds, 70, "16+", false, true));
    EXPECT_DOUBLE_EQ(celula(70, "ACUMULADA"), 10);
    EXPECT_DOUBLE_EQ(celula(70, "RP_NAO_PROCESSADO"), 10);

    EXPECT_THROW(uRREO_ANX7_REC_DES::SomaFormula(cds, 14, "16+x+", true, true), ErroConversao);
}

TEST(Anexo7Quadro, AnInvalidPeriodReadsNothing) {
    Base base(kCom97);
    ClientDataSet cds;
    EXPECT_THROW(TRREO_ANX7_REC_DES::GeraQuadro(cds, {QDate(), diaFinal(2), 1, 2, false, &dm->sqlClasse.conexao()}),
                 ErroConversao);
}

}  // namespace
