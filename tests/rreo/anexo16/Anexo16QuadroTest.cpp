// The health table on a small municipality worked out by hand: the row
// conditions at their edges, the two deduction modes, the year's last
// period, the intra-budget option, the subfunction rows and their limit, the
// unit, the commitment mode of December and the SIGAP rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/rotinas/OperacaoCancelada.h"
#include "platform/text/Arquivos.h"
#include "rreo/anexo10/CalculoAnexo10.h"
#include "rreo/anexo16/uRREO_ANX16.h"
#include "tests/rreo/anexo16/BaseAnexo16.h"

using namespace Qt::StringLiterals;

namespace {

using namespace anexo16;

struct Opcoes {
    int semestre = 1;
    bool despesa = false;  // the SUS link 003/001
    bool intra = false;    // intra-budget expense shown
    int divisor = 1;
    bool sigap = false;
};

void gera(ClientDataSet& cds, const Opcoes& o = {}, const anexo::Progresso& progresso = {}) {
    uRREO_ANX16::Entrada e;
    e.PeriodoInicial = QDate(2012, 1, 1);
    e.PeriodoFinal = fimSemestre(o.semestre);
    e.Divisor = o.divisor;
    e.BIM = QString::number(o.semestre);
    if (o.despesa) {
        e.VinGrupoSUS = u"003"_s;
        e.VinCodigoSUS = u"001"_s;
    }
    e.FiltroIntra = !o.intra;
    e.ModoSigap = o.sigap;
    e.Conexao = &dm->sqlClasse.conexao();
    TRREO_ANX16::GeraQuadro(cds, e, progresso);
}

double v(ClientDataSet& cds, int ordem, const char* campo) {
    if (!cds.Locate("ORDEM", ordem)) {
        ADD_FAILURE() << "no row " << ordem;
        return NAN;
    }
    return cds.FieldByName(campo).AsFloat();
}

// (ORDEM, PREV_INICIAL, PREV_ATUAL, ACUMULADA) in the first semester,
// revenue mode, intra-budget expense left out.
struct Esperado {
    int ordem;
    double inicial, atual, acumulada;
};
const Esperado kPrimeiroSemestre[] = {
    {2, 1005, 1105, 505},  // 1112.02 and the extra 1112.01; the change of February
    {3, 100, 100, 20},     // 1913.09 is not a tax debt
    {5, 2000, 2000, 800},
    {6, 1500, 1500, 600},
    {4, 3500, 3500, 1400},
    {1, 4605, 4705, 1925},
    {8, 300, 300, 120},
    {9, 200, 200, 80},  // TIPO "sd" counts as "SD"
    {10, 100, 100, 30},
    {11, 40, 40, 4},
    {7, 640, 640, 234},
    {12, 500, 500, 250},
    {13, 120, 120, 16},   // 1913.09, 1325.02 and 1600.01 without TIPO; not 1721.22.30
                          // "SD"
    {14, 400, 400, 160},  // the FUNDEB deduction shown positive
    {15, 5465, 5565, 2265},
    {17, 1300, 1400, 650},
    {18, 100, 100, 0},    // liquidated in July
    {19, 800, 800, 400},  // the intra-budget record left out; August's cut not yet
    {21, 400, 400, 200},
    {16, 2200, 2300, 1050},
    {20, 400, 400, 200},
    {24, 2600, 2700, 1250},
    {25, 2600, 2700, 1250},
    {26, 300, 300, 150},
    {28, 600, 600, 230},  // rows 8 + 9 + 10
    {29, 500, 500, 250},
    {30, 40, 40, 4},
    {27, 1140, 1140, 484},
    {33, 1160, 1260, 616},  // 25 - 26 - 28 - 29 - 30 - 32
    {34, 0, 0, 250},        // the health payables of 2011 on an own-resource link
};

TEST(Anexo16Quadro, RowsOfTheFirstSemester) {
    Base base(dados());
    ClientDataSet cds;
    gera(cds);
    for (const Esperado& e : kPrimeiroSemestre) {
        SCOPED_TRACE(e.ordem);
        EXPECT_DOUBLE_EQ(v(cds, e.ordem, "PREV_INICIAL"), e.inicial);
        EXPECT_DOUBLE_EQ(v(cds, e.ordem, "PREV_ATUAL"), e.atual);
        EXPECT_DOUBLE_EQ(v(cds, e.ordem, "ACUMULADA"), e.acumulada);
    }
    // The percentages: revenue against its forecast, own expense against
    // row 25, subfunctions against row 24.
    EXPECT_DOUBLE_EQ(v(cds, 2, "PERC"), 45.70);   // 505 / 1105
    EXPECT_DOUBLE_EQ(v(cds, 17, "PERC"), 46.43);  // 650 / 1400
    EXPECT_DOUBLE_EQ(v(cds, 33, "PERC"), 49.28);  // 616 / 1250
    EXPECT_DOUBLE_EQ(v(cds, 38, "PERC"), 52.0);   // 301: 650 / 1250
    EXPECT_DOUBLE_EQ(v(cds, 2, "PERIODO"), 505);  // from 1 January
    EXPECT_DOUBLE_EQ(v(cds, 2, "ALTERACAO"), 100);
    EXPECT_EQ(cds.FieldByName("BIM").AsString(), "1");
    EXPECT_FALSE(cds.Locate("ORDEM", 9984));  // SIGAP rows only in SIGAP mode
}

// Every formula row holds the sum of its rows in every column, in both
// modes, both semesters, with and without intra-budget expense.
class Anexo16Formulas : public ::testing::TestWithParam<std::tuple<int, bool, bool>> {};

TEST_P(Anexo16Formulas, FormulaRowsAreSumsInEveryColumn) {
    const auto [semestre, despesa, intra] = GetParam();
    Base base(dados(despesa ? "'D'" : "'R'"));
    ClientDataSet cds;
    gera(cds, {semestre, despesa, intra});
    const std::map<int, std::vector<std::pair<int, int>>> formulas{
        {1, {{2, 1}, {3, 1}, {4, 1}}},
        {4, {{5, 1}, {6, 1}}},
        {7, {{8, 1}, {9, 1}, {10, 1}, {11, 1}}},
        {15, {{1, 1}, {7, 1}, {12, 1}, {13, 1}, {14, -1}}},
        {16, {{17, 1}, {18, 1}, {19, 1}}},
        {20, {{21, 1}, {22, 1}, {23, 1}}},
        {24, {{16, 1}, {20, 1}}},
        {25, {{24, 1}}},
        {27, {{28, 1}, {29, 1}, {30, 1}}},
        {29, {{12, 1}}},
        {33, {{25, 1}, {26, -1}, {28, -1}, {29, -1}, {30, -1}, {32, -1}}},
    };
    for (const QString& coluna : uRREO_ANX16::ColunasValor()) {
        const QByteArray c = coluna.toLatin1();
        for (const auto& [alvo, termos] : formulas) {
            double soma = 0;
            for (const auto& [ordem, sinal] : termos) soma += sinal * v(cds, ordem, c);
            EXPECT_NEAR(v(cds, alvo, c), soma, 0.005) << "row " << alvo << " " << c.constData();
        }
        double subfuncoes = 0;
        for (cds.First(); !cds.Eof(); cds.Next())
            if (cds.FieldByName("NATU").AsString() == "B" && cds.FieldByName("ORDEM").AsInteger() < 50)
                subfuncoes += cds.FieldByName(c).AsFloat();
        EXPECT_NEAR(v(cds, 50, c), subfuncoes, 0.005) << c.constData();
        if (despesa) {
            EXPECT_EQ(v(cds, 30, c), 0) << c.constData();
        } else {
            EXPECT_NEAR(v(cds, 28, c), v(cds, 8, c) + v(cds, 9, c) + v(cds, 10, c), 0.005) << c.constData();
            EXPECT_NEAR(v(cds, 30, c), v(cds, 11, c), 0.005) << c.constData();
        }
    }
    // Subfunctions and natures read the same health records.
    EXPECT_DOUBLE_EQ(v(cds, 50, "PREV_ATUAL"), v(cds, 24, "PREV_ATUAL"));
    EXPECT_DOUBLE_EQ(v(cds, 50, "ACUMULADA"), v(cds, 24, "ACUMULADA"));
    if (semestre == 1)
        for (cds.First(); !cds.Eof(); cds.Next())
            EXPECT_EQ(cds.FieldByName("NPROCESSADO").AsFloat(), 0) << cds.FieldByName("ORDEM").AsInteger();
}

INSTANTIATE_TEST_SUITE_P(SemestresModos, Anexo16Formulas,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Bool(), ::testing::Bool()));

TEST(Anexo16Quadro, ExpenseModeDeductsTheSusLink) {
    Base base(dados("'D'"));
    ClientDataSet cds;
    gera(cds, {1, true});
    // Health liquidations on 003/001 up to June; no payables before December.
    EXPECT_DOUBLE_EQ(v(cds, 28, "ACUMULADA"), 400);
    EXPECT_DOUBLE_EQ(v(cds, 28, "NPROCESSADO"), 0);
    EXPECT_DOUBLE_EQ(v(cds, 33, "ACUMULADA"), 1250 - 150 - 400 - 250);

    gera(cds, {2, true});
    EXPECT_DOUBLE_EQ(v(cds, 28, "ACUMULADA"), 430);
    // The link's unprocessed payables at 31 December: 100 + 40 of 2012 and
    // the 90 of 2011.
    EXPECT_DOUBLE_EQ(v(cds, 28, "NPROCESSADO"), 230);
}

TEST(Anexo16Quadro, YearEndColumnsAndIntraBudgetExpense) {
    Base base(dados());
    ClientDataSet cds;
    gera(cds, {2, false, true});
    // Intra-budget record D4 counts; August's cut applies.
    EXPECT_DOUBLE_EQ(v(cds, 19, "PREV_ATUAL"), 950);
    EXPECT_DOUBLE_EQ(v(cds, 19, "ACUMULADA"), 530);
    // Unprocessed payables: D3 (500 + 70 - 430), D4 none, D1 100, D2 0.
    EXPECT_DOUBLE_EQ(v(cds, 19, "NPROCESSADO"), 140);
    EXPECT_DOUBLE_EQ(v(cds, 17, "NPROCESSADO"), 100);
    EXPECT_DOUBLE_EQ(v(cds, 17, "PERC"), 53.57);  // (650 + 100) / 1400
    EXPECT_DOUBLE_EQ(v(cds, 39, "NPROCESSADO"), 140);
    EXPECT_DOUBLE_EQ(v(cds, 2, "ACUMULADA"), 605);
}

TEST(Anexo16Quadro, DecemberWithCommitmentsCountedAsExecuted) {
    Base base(dados("'R'", "'S'"));
    ClientDataSet cds;
    gera(cds, {2});
    EXPECT_DOUBLE_EQ(v(cds, 17, "ACUMULADA"), 750);  // committed, not the 650 liquidated
    EXPECT_DOUBLE_EQ(v(cds, 19, "ACUMULADA"), 570);
    EXPECT_DOUBLE_EQ(v(cds, 38, "ACUMULADA"), 650);  // subfunctions stay liquidated
    gera(cds, {1});
    EXPECT_DOUBLE_EQ(v(cds, 17, "ACUMULADA"), 650);
}

TEST(Anexo16Quadro, SubfunctionRowsInCodeOrderWithTheirLayoutLines) {
    Base base(dados());
    ClientDataSet cds;
    gera(cds);
    struct Sub {
        int ordem;
        const char* codigo;
        int linhama, linharn;
        double atual;
    };
    const Sub esperado[] = {{37, "122", 71, 41, 400}, {38, "301", 65, 35, 1400}, {39, "302", 66, 36, 800},
                            {40, "303", 67, 37, 0},   {41, "304", 68, 38, 0},    {42, "305", 69, 39, 100},
                            {43, "306", 70, 40, 0}};
    for (const Sub& s : esperado) {
        SCOPED_TRACE(s.ordem);
        ASSERT_TRUE(cds.Locate("ORDEM", s.ordem));
        EXPECT_EQ(cds.FieldByName("CODIGO").AsString(), s.codigo);
        EXPECT_EQ(cds.FieldByName("LINHAMA").AsInteger(), s.linhama);
        EXPECT_EQ(cds.FieldByName("LINHARN").AsInteger(), s.linharn);
        EXPECT_DOUBLE_EQ(cds.FieldByName("PREV_ATUAL").AsFloat(), s.atual);
        EXPECT_EQ(cds.FieldByName("GRUPO").AsInteger(), 8);
    }
    ASSERT_TRUE(cds.Locate("ORDEM", 44));
    EXPECT_EQ(cds.FieldByName("NOME").AsString(), QString::fromUtf8("Outras Subfunções(inclui contr. Patronal)"));
    EXPECT_EQ(cds.FieldByName("CODIGO").AsString(), "306");
    EXPECT_EQ(cds.FieldByName("LINHARN").AsInteger(), 41);
    EXPECT_FALSE(cds.Locate("ORDEM", 45));
}

TEST(Anexo16Quadro, FourteenSubfunctionsStayBelowTheTotalRow) {
    QString extra;
    // Seven more subfunctions with health records: 14 in all.
    for (int i = 0; i < 7; ++i) {
        const QString sub = QString::number(400 + i);
        extra +=
            u"INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('%1', 'SUB %1');\n"
            "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, CATEC, MODALIDADE, "
            "DOTAC) VALUES (%2, 1, '10', '%1', '10.%1.0001.2001', '3.3.90.30.00', '90', %3);\n"_s.arg(sub)
                .arg(100 + i)
                .arg(10 * (i + 1));
    }
    Base base(dados() + extra);
    ClientDataSet cds;
    gera(cds);
    int linhas = 0;
    double soma = 0;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        if (cds.FieldByName("NATU").AsString() != "B" || cds.FieldByName("ORDEM").AsInteger() == 50) continue;
        ++linhas;
        EXPECT_LT(cds.FieldByName("ORDEM").AsInteger(), 50);
        soma += cds.FieldByName("PREV_INICIAL").AsFloat();
    }
    EXPECT_EQ(linhas, 13);  // twelve subfunctions and "Outras Subfunções" at 49
    // 405 and 406 (60 + 70) are added into the last row.
    EXPECT_DOUBLE_EQ(v(cds, 49, "PREV_INICIAL"), 130);
    EXPECT_EQ(cds.FieldByName("CODIGO").AsString(), "406");
    EXPECT_DOUBLE_EQ(v(cds, 50, "PREV_INICIAL"), soma);
    EXPECT_DOUBLE_EQ(v(cds, 50, "PREV_INICIAL"), v(cds, 24, "PREV_INICIAL"));
}

TEST(Anexo16Quadro, ThousandsDivideEachAmount) {
    Base base(dados());
    ClientDataSet cds;
    gera(cds, {1, false, false, 1000});
    // Thousands keep the cent of reais: only the printed text rounds.
    EXPECT_DOUBLE_EQ(v(cds, 2, "ACUMULADA"), 0.505);  // 505 / 1000
    EXPECT_DOUBLE_EQ(v(cds, 2, "PERC"), 45.70);       // from the undivided amounts
    EXPECT_DOUBLE_EQ(v(cds, 1, "ACUMULADA"), 1.925);  // (505 + 20 + 1400) / 1000
    EXPECT_EQ(cds.FieldByName("UNIDADE").AsInteger(), 1000);
}

TEST(Anexo16Quadro, SigapRowsRepeatTheirTotals) {
    Base base(dados());
    ClientDataSet cds;
    gera(cds, {1, false, false, 1, true});
    for (const char* c : {"PREV_INICIAL", "ACUMULADA"}) {
        EXPECT_DOUBLE_EQ(v(cds, 0, c), v(cds, 15, c)) << c;
        EXPECT_DOUBLE_EQ(v(cds, 9998, c), v(cds, 24, c)) << c;
        EXPECT_DOUBLE_EQ(v(cds, 9995, c), v(cds, 34, c)) << c;
        EXPECT_DOUBLE_EQ(v(cds, 9994, c), v(cds, 50, c)) << c;
        EXPECT_DOUBLE_EQ(v(cds, 9996, c), v(cds, 25, c) - v(cds, 26, c) - v(cds, 27, c) - v(cds, 32, c)) << c;
    }
    EXPECT_DOUBLE_EQ(v(cds, 9984, "ACUMULADA"), 0);
    ASSERT_TRUE(cds.Locate("ORDEM", 9984));
    EXPECT_EQ(cds.FieldByName("SIGAPLRF_RO").AsString(), "116050000000000");
}

// The base (I) is the education annex's line 3: each tax with its fines,
// interest and overdue debt, ITR's among them, and the transfers; a code
// that annex leaves out of its base is other revenue here. Every sheet
// typed "ED", as the education annex reads the base.
TEST(Anexo16Quadro, ABaseEALinha3DoAnexoDoEnsino) {
    struct Ficha {
        const char* codigo;
        int previsto, recebido, linha;
    };
    const Ficha fichas[] = {
        {"1112.02.00.00", 1000, 600, 2},     // IPTU
        {"1112.01.00.00", 2000, 700, 2},     // ITR
        {"1911.08.00.00", 100, 11, 3},       // ITR's fines and interest
        {"1931.04.00.00", 200, 13, 3},       // its overdue debt
        {"1913.08.00.00", 300, 17, 3},       // that debt's fines and interest
        {"1911.38.00.00", 400, 19, 3},       // IPTU's fines
        {"1931.01.03.00", 500, 23, 3},       // IRRF's overdue debt
        {"1721.01.02.00", 40000, 39414, 5},  // FPM
        {"1721.01.32.00", 600, 29, 5},       // IOF-Ouro of the Union
        {"1722.22.20.00", 700, 31, 6},       // IOF-Ouro of the State
        {"1722.01.02.00", 800, 37, 6},       // IPVA
        {"1113.02.00.00", 900, 41, 13},      // not a tax of the base
        {"1911.02.99.00", 1100, 43, 13},     // nor the fines of another income tax
        {"1721.09.01.00", 1200, 47, 13},     // nor these transfers
        {"1722.01.32.00", 1300, 53, 13},
    };
    QString script = u"INSERT INTO PARAMORC (EMPENHADOSTN, STN_ANX16_TIPO, EXPORTLRF) VALUES ('N', 'R', 'N');\n"_s;
    std::map<int, std::pair<int, int>> esperado;
    int ficha = 0;
    for (const Ficha& f : fichas) {
        ++ficha;
        script +=
            u"INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES (%1, '%2', 'ED', 'N', %3, 1);\n"
            u"INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (%1, %4, '10.03.2012');\n"_s.arg(ficha)
                .arg(QLatin1String(f.codigo))
                .arg(f.previsto)
                .arg(f.recebido);
        esperado[f.linha].first += f.previsto;
        esperado[f.linha].second += f.recebido;
    }
    Base base(script);
    ClientDataSet saude, ensino;
    gera(saude);
    for (const auto& [linha, valores] : esperado) {
        SCOPED_TRACE(linha);
        EXPECT_DOUBLE_EQ(v(saude, linha, "PREV_INICIAL"), valores.first);
        EXPECT_DOUBLE_EQ(v(saude, linha, "ACUMULADA"), valores.second);
    }
    anexo10::GeraQuadro(ensino, {QDate(2012, 5, 1), QDate(2012, 6, 30), 1, false, false, &dm->sqlClasse.conexao()});
    ASSERT_TRUE(ensino.Locate("SEQ", 60));
    EXPECT_DOUBLE_EQ(v(saude, 1, "PREV_INICIAL"), ensino.FieldByName("PREV_INICIAL").AsFloat());
    EXPECT_DOUBLE_EQ(v(saude, 1, "PREV_ATUAL"), ensino.FieldByName("PREV_ATUAL").AsFloat());
    EXPECT_DOUBLE_EQ(v(saude, 1, "ACUMULADA"), ensino.FieldByName("ACUMULADO").AsFloat());
    EXPECT_DOUBLE_EQ(v(saude, 1, "ACUMULADA"), 600 + 700 + 83 + 39414 + 29 + 31 + 37);
}

// A formula row's percentage is its amounts' in reais: the same in R$ 1 and
// R$ 1000, and the same as a data row with those amounts. Row 4 sums the
// FPM's 39,414 received of 40,000 (98.535 %), which the quotient of the
// amounts in thousands, 39.414 / 40, made 98.54 in R$ 1000 alone.
TEST(Anexo16Quadro, OPercentualDeUmaLinhaDeFormulaEODosValoresEmReais) {
    Base base(
        u"INSERT INTO RECDIS (FICHA, CODRE, TIPO, EXTRA, TOTOR, EMPRESA) VALUES (1, '1721.01.02.00', 'ED', 'N', 40000, "
        u"1);\n"
        "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 39414, '10.03.2012');\n"_s);
    ClientDataSet reais, milhares;
    gera(reais);
    gera(milhares, {1, false, false, 1000});
    const double dados = v(reais, 5, "PERC");
    EXPECT_NEAR(dados, 98.535, 0.0051);
    for (ClientDataSet* t : {&reais, &milhares})
        for (int formula : {4, 1}) {
            EXPECT_DOUBLE_EQ(v(*t, 5, "PERC"), dados) << t->FieldByName("UNIDADE").AsInteger();
            EXPECT_DOUBLE_EQ(v(*t, formula, "PERC"), dados)
                << "row " << formula << " in " << t->FieldByName("UNIDADE").AsInteger();
        }
}

}  // namespace

// The table's file is written once, complete: a build that fails or is
// cancelled halfway (the cancel button, a request to end, a database error)
// leaves the last complete build's file byte for byte, where it used to
// leave it empty for annex XVIII's summary to read.
TEST(Anexo16Quadro, UmaConstrucaoQueFalhaOuECanceladaDeixaOArquivoComoEstava) {
    Base base(dados());
    const QString arquivo = arquivos::localiza(BuscaCaminho("D"), "RREO_ANX16.XML");
    {
        ClientDataSet completo;
        gera(completo);
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QByteArray antes = f.readAll();
    f.close();
    const QDateTime gravado = QFileInfo(arquivo).lastModified();
    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    ASSERT_GT(lido.RecordCount(), 30);

    struct Caso {
        const char* nome;
        std::function<void()> interrompe;
    };
    const Caso casos[] = {
        {"cancelada", [] { throw OperacaoCancelada(); }},
        {"falha", [] { throw std::runtime_error("falha no meio da construção"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        anexo::Progresso progresso;
        int passos = 0;
        progresso.aoAvancar = [&](int) {
            if (++passos == 10) c.interrompe();
        };
        ClientDataSet cds;
        EXPECT_ANY_THROW(gera(cds, {.semestre = 2}, progresso));
        EXPECT_EQ(passos, 10);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
        f.close();
        EXPECT_EQ(QFileInfo(arquivo).lastModified(), gravado) << "written again";
    }
}
