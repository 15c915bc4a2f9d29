// Formula rows, on real client datasets.
#include <gtest/gtest.h>

#include <cmath>

#include "core/rotinas/FormulaLinhas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/ErroConversao.h"
#include "tests/ImprimeQString.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kColunas{u"A"_s, u"B"_s, u"C"_s};

// A builder table: GRUPO, ORDEM, NOME and three value columns.
struct Quadro {
    ClientDataSet cds{u"cdsQuadro"_s};

    Quadro() {
        cds.AddFieldDef(u"GRUPO"_s, FieldType::Integer);
        cds.AddFieldDef(u"ORDEM"_s, FieldType::Integer);
        cds.AddFieldDef(u"NOME"_s, FieldType::String, 80);
        for (const QString& c : kColunas) cds.AddFieldDef(c, FieldType::Float);
        cds.CreateDataSet();
        linha(1, 1, {99, 99, 99});  // the target of the formulas below
        linha(1, 3, {10, 20, 30});
        linha(1, 4, {1, 2, 3});
        linha(1, 5, {5, 5, 5});
        linha(1, 6, {0, 5, 5});  // zero in the first column
        linha(1, 7, {2, 0, 5});  // zero in another column
        linha(1, 8, {1, 1, 1});  // the same key in two groups
        linha(2, 8, {2, 2, 2});
        linha(1, 9, {NAN, 4, NAN});  // nulls
        linha(1, 131, {100, 0, 0});
        linha(1, 132, {200, 0, 0});
    }

    // NAN stands for a null cell.
    void linha(int grupo, int ordem, std::vector<double> v) {
        cds.Append();
        cds.FieldByName(u"GRUPO"_s).SetAsInteger(grupo);
        cds.FieldByName(u"ORDEM"_s).SetAsInteger(ordem);
        for (int k = 0; k < kColunas.size(); ++k)
            if (!std::isnan(v[k])) cds.FieldByName(kColunas[k]).SetAsFloat(v[k]);
        cds.Post();
    }

    std::vector<double> valores(const QString& chaves, const QVariantList& vals) {
        EXPECT_TRUE(cds.Locate(chaves, vals));
        std::vector<double> r;
        for (const QString& c : kColunas) r.push_back(cds.FieldByName(c).AsFloat());
        return r;
    }
    std::vector<double> valores(int ordem) { return valores(u"ORDEM"_s, {ordem}); }
};

struct Caso {
    const char* formula;
    std::vector<double> esperado;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << '"' << c.formula << '"'; }

class RegraQuadro : public ::testing::TestWithParam<Caso> {};

TEST_P(RegraQuadro, EscreveOsTotaisNaLinhaAlvo) {
    Quadro q;
    const Caso& c = GetParam();
    ASSERT_TRUE(formula::SomaFormula(q.cds, u"ORDEM"_s, 1, QString::fromUtf8(c.formula), kColunas));
    EXPECT_EQ(q.valores(1), c.esperado) << c.formula;
}

INSTANTIATE_TEST_SUITE_P(Formulas, RegraQuadro,
                         ::testing::Values(Caso{"3+4+5-", {6, 17, 28}},
                                           // Text after the last operator is never applied.
                                           Caso{"3+4+5", {11, 22, 33}}, Caso{"0131+0132+", {300, 0, 0}},
                                           Caso{"SOMA(3:5)", {16, 27, 38}},
                                           // SOMA replaces the whole formula, whatever else it holds.
                                           Caso{"7+SOMA(3:5)9-", {16, 27, 38}},
                                           // An upper bound below the lower writes zeros over the old values.
                                           Caso{"SOMA(5:3)", {0, 0, 0}},
                                           // A row that is not in the table (its option off) adds zero.
                                           Caso{"3+77+", {10, 20, 30}},
                                           // A row never adds itself.
                                           Caso{"1+3+", {10, 20, 30}}, Caso{"SOMA(1:3)", {10, 20, 30}},
                                           // Every row with the key counts, whatever its group.
                                           Caso{"8+", {3, 3, 3}}, Caso{"9+3+", {10, 24, 30}},
                                           Caso{"3+4*", {10, 40, 90}}, Caso{"3+4/", {10, 10, 10}},
                                           // "/" by a row whose first column is 0 zeroes every total...
                                           Caso{"3+6/", {0, 0, 0}},
                                           // ...and a zero in another column zeroes that column only.
                                           Caso{"3+7/", {5, 0, 6}}, Caso{"", {0, 0, 0}}));

TEST(SomaFormula, ArredondaADuasCasasERodaOAcabamentoAntesDoPost) {
    Quadro q;
    q.linha(1, 20, {1.236, 2.344, 0.125});
    double vistoEmEdicao = -1;
    ASSERT_TRUE(formula::SomaFormula(q.cds, u"ORDEM"_s, 1, u"20+"_s, kColunas, [&](ClientDataSet& c) {
        EXPECT_EQ(c.GetState(), ClientDataSet::State::Edit);
        vistoEmEdicao = c.FieldByName(u"C"_s).AsFloat();
        c.FieldByName(u"B"_s).Clear();
    }));
    EXPECT_DOUBLE_EQ(vistoEmEdicao, 0.13);
    EXPECT_EQ(q.cds.GetState(), ClientDataSet::State::Browse);
    EXPECT_TRUE(q.cds.FieldByName(u"B"_s).IsNull());
    EXPECT_DOUBLE_EQ(q.cds.FieldByName(u"A"_s).AsFloat(), 1.24);
}

TEST(SomaFormula, AlvoInexistenteNaoEscreveNadaNemFalha) {
    Quadro q;
    const int linhas = q.cds.RecordCount();
    EXPECT_FALSE(formula::SomaFormula(q.cds, u"ORDEM"_s, 500, u"3+4+"_s, kColunas));
    EXPECT_EQ(q.cds.RecordCount(), linhas);
    EXPECT_EQ(q.valores(1), (std::vector<double>{99, 99, 99}));
}

TEST(SomaFormula, AlvoPorGrupoESeqSomaOsTermosDeTodosOsGrupos) {
    Quadro q;
    // Target group 2, row 8: the group-1 row 8 is another row and counts; the
    // target itself does not.
    ASSERT_TRUE(formula::SomaFormula(q.cds, u"ORDEM"_s, u"GRUPO;ORDEM"_s, {2, 8}, u"8+3+"_s, kColunas));
    EXPECT_EQ(q.valores(u"GRUPO;ORDEM"_s, {2, 8}), (std::vector<double>{11, 21, 31}));
    EXPECT_EQ(q.valores(u"GRUPO;ORDEM"_s, {1, 8}), (std::vector<double>{1, 1, 1}));
}

TEST(SomaFormula, TermoMalformadoParaAConstrucao) {
    for (const char* f : {"3+a+", "3+ 4+", "3+4.5+", "SOMA(x:4)"}) {
        Quadro q;
        EXPECT_THROW(formula::SomaFormula(q.cds, u"ORDEM"_s, 1, QString::fromUtf8(f), kColunas), ErroConversao) << f;
        EXPECT_EQ(q.valores(1), (std::vector<double>{99, 99, 99})) << f;
    }
    try {
        Quadro q;
        formula::SomaFormula(q.cds, u"ORDEM"_s, 1, u"3+4a+"_s, kColunas);
        ADD_FAILURE() << "no error";
    } catch (const ErroConversao& e) {
        EXPECT_EQ(e.mensagem(), u"'4a' is not a valid integer value"_s);
    }
}

TEST(SomaFormula, DoisOperadoresSeguidosSaoRecusadosPeloFiltroEOFiltroDoChamadorVolta) {
    for (const char* f : {"3++4+", "+3+"}) {
        Quadro q;
        q.cds.SetFilter(u"GRUPO = 1"_s);
        q.cds.SetFiltered(true);
        EXPECT_THROW(formula::SomaFormula(q.cds, u"ORDEM"_s, 1, QString::fromUtf8(f), kColunas), std::exception) << f;
        EXPECT_EQ(q.cds.Filter(), u"GRUPO = 1"_s);
        EXPECT_TRUE(q.cds.Filtered());
        EXPECT_EQ(q.cds.RecordCount(), 10);
    }
}

TEST(Percentual, ZeroEmQualquerLadoDaZero) {
    EXPECT_EQ(formula::Percentual(50, 0), 0.0);
    EXPECT_EQ(formula::Percentual(0, 50), 0.0);
    EXPECT_DOUBLE_EQ(formula::Percentual(1, 3), 33.33);
    EXPECT_DOUBLE_EQ(formula::Percentual(-20, 80), -25.0);
}

// The amounts of a table in R$ 1000 keep the cent of reais: the percentage
// is the one of the amounts in reais, whatever their unit.
TEST(Percentual, OMesmoEmReaisEEmMilhares) {
    const struct {
        double parte, todo;
    } casos[] = {{39414, 40000}, {27184.5, 100000}, {394.14, 400}, {12578504.77, 33333333.33}, {-1.5, 2}};
    for (const auto& c : casos)
        EXPECT_EQ(formula::Percentual(c.parte / 1000, c.todo / 1000), formula::Percentual(c.parte, c.todo))
            << c.parte << " / " << c.todo;
}

TEST(ExpandeSoma, Intervalos) {
    EXPECT_EQ(formula::ExpandeSoma(u"SOMA(14:21)"_s), u"14+15+16+17+18+19+20+21+"_s);
    EXPECT_EQ(formula::ExpandeSoma(u"SOMA(7:7)"_s), u"7+"_s);
    EXPECT_EQ(formula::ExpandeSoma(u"SOMA(8:7)"_s), QString());
    EXPECT_EQ(formula::ExpandeSoma(u"3+4+"_s), u"3+4+"_s);
}

// ---------------------------------------------------------------------------
// The typed-in files' rule
// ---------------------------------------------------------------------------

struct Digitacao {
    ClientDataSet cds{u"cdsDados"_s};
    explicit Digitacao(FieldType tipoSeq = FieldType::Float) {
        cds.AddFieldDef(u"SEQ"_s, tipoSeq);
        for (const QString& c : formula::ColunasValor(2)) cds.AddFieldDef(c, FieldType::Currency);
        cds.CreateDataSet();
    }
    void linha(double seq, double v1, double v2) {
        cds.Append();
        cds.FieldByName(u"SEQ"_s).SetAsFloat(seq);
        cds.FieldByName(u"VALOR01"_s).SetAsFloat(v1);
        cds.FieldByName(u"VALOR02"_s).SetAsFloat(v2);
        cds.Post();
    }
    std::vector<double> avalia(const QString& f, formula::TermoDigitacao t = formula::TermoDigitacao::Decimal,
                               const QVariant& alvo = QVariant()) {
        return formula::TotaisFormulaDigitacao(cds, u"SEQ"_s, f, formula::ColunasValor(2), t, alvo);
    }
};

TEST(RegraDigitacao, TermosDecimaisBrancosELinhasAusentes) {
    Digitacao d;
    d.linha(15, 1, 10);
    d.linha(16, 2, 20);
    d.linha(16.1, 4, 40);
    d.linha(17, 8, 80);
    d.linha(18, 0, 5);
    EXPECT_EQ(d.avalia(u"15+16+16.1+17+"_s), (std::vector<double>{15, 150}));
    EXPECT_EQ(d.avalia(u"15+  16+  16,1+"_s), (std::vector<double>{7, 70}));
    // A missing row is skipped with its operator: "*" by it changes nothing.
    EXPECT_EQ(d.avalia(u"15+99*"_s), (std::vector<double>{1, 10}));
    // "/" guards each month by itself.
    EXPECT_EQ(d.avalia(u"17+18/"_s), (std::vector<double>{0, 16}));
    // A row never adds itself.
    EXPECT_EQ(d.avalia(u"15+17+"_s, formula::TermoDigitacao::Decimal, 17.0), (std::vector<double>{1, 10}));
    // Only the first row with the key counts.
    d.linha(15, 1000, 1000);
    EXPECT_EQ(d.avalia(u"15+"_s), (std::vector<double>{1, 10}));
}

TEST(RegraDigitacao, SegundaPassagemExigeNumeroInteiro) {
    Digitacao d(FieldType::Integer);
    d.linha(1, 1, 1);
    d.linha(3, 3, 1);
    // Currency arithmetic: four decimals.
    EXPECT_EQ(d.avalia(u" 1+ 3/"_s, formula::TermoDigitacao::Inteiro), (std::vector<double>{0.3333, 1}));
    EXPECT_THROW(d.avalia(u"1+16.1+"_s, formula::TermoDigitacao::Inteiro), ErroConversao);
    EXPECT_THROW(d.avalia(u"1+x+"_s, formula::TermoDigitacao::Decimal), ErroConversao);
    // No SOMA in these files: the text is not a number.
    EXPECT_THROW(d.avalia(u"SOMA(1:3)+"_s), ErroConversao);
}

}  // namespace
