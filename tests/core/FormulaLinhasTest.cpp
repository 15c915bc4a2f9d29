// Formula rows, on real client datasets.
#include <gtest/gtest.h>

#include <cmath>

#include "core/FormulaLinhas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/ErroConversao.h"
#include "tests/ImprimeQString.h"

namespace {

// The order matters: the first column is the one whose zero divisor wipes out every total.
const QStringList kColunas{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

// A builder table: GRUPO, ORDEM, NOME and three value columns.
struct Quadro {
    ClientDataSet cds{QStringLiteral("cdsQuadro")};

    Quadro() {
        cds.AddFieldDef(QStringLiteral("GRUPO"), FieldType::Integer);
        cds.AddFieldDef(QStringLiteral("ORDEM"), FieldType::Integer);
        cds.AddFieldDef(QStringLiteral("NOME"), FieldType::String, 80);
        for (const QString& c : kColunas) cds.AddFieldDef(c, FieldType::Float);
        cds.CreateDataSet();
        // 99 in every column makes it plain whether a call wrote the target: untouched cells stay
        // 99.
        linha(1, 1, {99, 99, 99});  // the target of the formulas below
        linha(1, 3, {10, 20, 30});
        linha(1, 4, {1, 2, 3});
        linha(1, 5, {5, 5, 5});
        linha(1, 6, {0, 5, 5});  // zero in the first column
        linha(1, 7, {2, 0, 5});  // zero in another column
        linha(1, 8, {1, 1, 1});  // the same key in two groups
        linha(2, 8, {2, 2, 2});
        linha(1, 9, {NAN, 4, NAN});  // nulls
        // Three-digit keys, reached in the cases below through terms with a leading zero, such as
        // "0131".
        linha(1, 131, {100, 0, 0});
        linha(1, 132, {200, 0, 0});
    }

    // NAN stands for a null cell.
    void linha(int grupo, int ordem, std::vector<double> v) {
        // v needs one value for each column in kColunas. Cells given as NAN are skipped and keep
        // the null that Append gave them.
        cds.Append();
        cds.FieldByName(QStringLiteral("GRUPO")).SetAsInteger(grupo);
        cds.FieldByName(QStringLiteral("ORDEM")).SetAsInteger(ordem);
        for (int k = 0; k < kColunas.size(); ++k)
            if (!std::isnan(v[k])) cds.FieldByName(kColunas[k]).SetAsFloat(v[k]);
        cds.Post();
    }

    // Moves the cursor to the row found. A failed Locate is only recorded, because ASSERT_ cannot
    // be used in a function that returns a value, and the reading then goes on from the current
    // row.
    std::vector<double> valores(const QString& chaves, const QVariantList& vals) {
        EXPECT_TRUE(cds.Locate(chaves, vals));
        std::vector<double> r;
        for (const QString& c : kColunas) r.push_back(cds.FieldByName(c).AsFloat());
        return r;
    }
    // Suits keys that name one row; ORDEM 8 exists in both groups and needs the overload with
    // GRUPO.
    std::vector<double> valores(int ordem) { return valores(QStringLiteral("ORDEM"), {ordem}); }
};

struct Caso {
    const char* formula;
    std::vector<double> esperado;
};

// Puts the formula itself, in quotes, in the failure output, so even the empty one can be seen.
void PrintTo(const Caso& c, std::ostream* os) { *os << '"' << c.formula << '"'; }

class RegraQuadro : public ::testing::TestWithParam<Caso> {};

// A fresh table for each formula, since a call overwrites row 1. Comparing doubles exactly works
// because every expected total is a whole number.
TEST_P(RegraQuadro, EscreveOsTotaisNaLinhaAlvo) {
    Quadro q;
    const Caso& c = GetParam();
    ASSERT_TRUE(formula::SomaFormula(q.cds, QStringLiteral("ORDEM"), 1, QString::fromUtf8(c.formula), kColunas));
    EXPECT_EQ(q.valores(1), c.esperado) << c.formula;
}

// Each operator follows its term and applies to it, working left to right from zero. "3+4+5-" in
// the first column is 0+10+1-5 = 6, and "3+4*" is 10*1, 20*2, 30*3. "3+4+5" drops the 5 and gives
// 10+1 = 11. In "9+3+" the nulls of row 9 count as zero, so only the second column grows, to 24.
// The empty formula still writes: zeros replace the 99s.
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

// The finishing callback runs while the target row is in edit, after the rounded totals are in its
// fields and before Post, so what it changes is saved with them.
TEST(SomaFormula, ArredondaADuasCasasERodaOAcabamentoAntesDoPost) {
    Quadro q;
    // 0.125 is the telling value: a half goes up to 0.13, where rounding to even would give 0.12.
    q.linha(1, 20, {1.236, 2.344, 0.125});
    // A value no total here can have, so the check below fails if the callback never ran.
    double vistoEmEdicao = -1;
    ASSERT_TRUE(
        formula::SomaFormula(q.cds, QStringLiteral("ORDEM"), 1, QStringLiteral("20+"), kColunas, [&](ClientDataSet& c) {
            EXPECT_EQ(c.GetState(), ClientDataSet::State::Edit);
            vistoEmEdicao = c.FieldByName(QStringLiteral("C")).AsFloat();
            c.FieldByName(QStringLiteral("B")).Clear();
        }));
    EXPECT_DOUBLE_EQ(vistoEmEdicao, 0.13);
    EXPECT_EQ(q.cds.GetState(), ClientDataSet::State::Browse);
    // No Locate first: the call leaves the cursor on the target row. B is null because the
    // callback's Clear outlived the totals.
    EXPECT_TRUE(q.cds.FieldByName(QStringLiteral("B")).IsNull());
    EXPECT_DOUBLE_EQ(q.cds.FieldByName(QStringLiteral("A")).AsFloat(), 1.24);
}

// An absent target is reported by returning false, not by an exception; the row count shows that
// no row was added for it.
TEST(SomaFormula, AlvoInexistenteNaoEscreveNadaNemFalha) {
    Quadro q;
    const int linhas = q.cds.RecordCount();
    EXPECT_FALSE(formula::SomaFormula(q.cds, QStringLiteral("ORDEM"), 500, QStringLiteral("3+4+"), kColunas));
    EXPECT_EQ(q.cds.RecordCount(), linhas);
    EXPECT_EQ(q.valores(1), (std::vector<double>{99, 99, 99}));
}

TEST(SomaFormula, AlvoPorGrupoESeqSomaOsTermosDeTodosOsGrupos) {
    Quadro q;
    // Target group 2, row 8: the group-1 row 8 is another row and counts; the
    // target itself does not.
    ASSERT_TRUE(formula::SomaFormula(q.cds, QStringLiteral("ORDEM"), QStringLiteral("GRUPO;ORDEM"), {2, 8},
                                     QStringLiteral("8+3+"), kColunas));
    // 1+10, 1+20 and 1+30. Had the target counted itself, its 2 would make the first total 13.
    EXPECT_EQ(q.valores(QStringLiteral("GRUPO;ORDEM"), {2, 8}), (std::vector<double>{11, 21, 31}));
    // The other row 8 is unchanged, so the write used both key fields and not ORDEM alone.
    EXPECT_EQ(q.valores(QStringLiteral("GRUPO;ORDEM"), {1, 8}), (std::vector<double>{1, 1, 1}));
}

// Terms must be plain integers: a letter, a space or a decimal point is an error here, although
// the typed-in files' rule below accepts spaces and can accept decimals.
TEST(SomaFormula, TermoMalformadoParaAConstrucao) {
    for (const char* f : {"3+a+", "3+ 4+", "3+4.5+", "SOMA(x:4)"}) {
        Quadro q;
        EXPECT_THROW(formula::SomaFormula(q.cds, QStringLiteral("ORDEM"), 1, QString::fromUtf8(f), kColunas),
                     ErroConversao)
            << f;
        // Where valid terms come before the bad one, their sum must not reach the row: the target
        // is written only once the whole formula has been worked out.
        EXPECT_EQ(q.valores(1), (std::vector<double>{99, 99, 99})) << f;
    }
    try {
        Quadro q;
        formula::SomaFormula(q.cds, QStringLiteral("ORDEM"), 1, QStringLiteral("3+4a+"), kColunas);
        // Reached only if nothing was thrown, which would otherwise let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const ErroConversao& e) {
        // The message quotes just the offending term, not the formula.
        EXPECT_EQ(e.mensagem(), QStringLiteral("'4a' is not a valid integer value"));
    }
}

TEST(SomaFormula, DoisOperadoresSeguidosSaoRecusadosPeloFiltroEOFiltroDoChamadorVolta) {
    // Both hold an empty term, between the two operators in the first and before the leading one
    // in the second.
    for (const char* f : {"3++4+", "+3+"}) {
        Quadro q;
        q.cds.SetFilter(QStringLiteral("GRUPO = 1"));
        q.cds.SetFiltered(true);
        // Any type derived from std::exception will do, unlike the ErroConversao required for
        // malformed terms.
        EXPECT_THROW(formula::SomaFormula(q.cds, QStringLiteral("ORDEM"), 1, QString::fromUtf8(f), kColunas),
                     std::exception)
            << f;
        // The caller's filter and its on/off state must be back even though the call ended in an
        // exception.
        EXPECT_EQ(q.cds.Filter(), QStringLiteral("GRUPO = 1"));
        EXPECT_TRUE(q.cds.Filtered());
        // Of the table's 11 rows, 10 are in group 1; the count shows that the filter is really
        // applied and not just stored.
        EXPECT_EQ(q.cds.RecordCount(), 10);
    }
}

// The first argument is the part and the second the whole. A zero whole gives 0 instead of a
// division by zero, 1 of 3 is rounded to 33.33, and a negative part keeps its sign.
TEST(Percentual, ZeroEmQualquerLadoDaZero) {
    EXPECT_EQ(formula::Percentual(50, 0), 0.0);
    EXPECT_EQ(formula::Percentual(0, 50), 0.0);
    EXPECT_DOUBLE_EQ(formula::Percentual(1, 3), 33.33);
    EXPECT_DOUBLE_EQ(formula::Percentual(-20, 80), -25.0);
}

// Both bounds are included and every term, the last too, gets its "+", since a term without an
// operator would be dropped. A reversed range gives an empty formula, and text without SOMA comes
// back as it was.
TEST(ExpandeSoma, Intervalos) {
    EXPECT_EQ(formula::ExpandeSoma(QStringLiteral("SOMA(14:21)")), QStringLiteral("14+15+16+17+18+19+20+21+"));
    EXPECT_EQ(formula::ExpandeSoma(QStringLiteral("SOMA(7:7)")), QStringLiteral("7+"));
    EXPECT_EQ(formula::ExpandeSoma(QStringLiteral("SOMA(8:7)")), QString());
    EXPECT_EQ(formula::ExpandeSoma(QStringLiteral("3+4+")), QStringLiteral("3+4+"));
}

// ---------------------------------------------------------------------------
// The typed-in files' rule
// ---------------------------------------------------------------------------

struct Digitacao {
    ClientDataSet cds{QStringLiteral("cdsDados")};
    // SEQ is Float by default so that keys such as 16.1 can exist; pass Integer for tables with
    // whole keys only.
    explicit Digitacao(FieldType tipoSeq = FieldType::Float) {
        cds.AddFieldDef(QStringLiteral("SEQ"), tipoSeq);
        for (const QString& c : formula::ColunasValor(2)) cds.AddFieldDef(c, FieldType::Currency);
        cds.CreateDataSet();
    }
    void linha(double seq, double v1, double v2) {
        cds.Append();
        cds.FieldByName(QStringLiteral("SEQ")).SetAsFloat(seq);
        cds.FieldByName(QStringLiteral("VALOR01")).SetAsFloat(v1);
        cds.FieldByName(QStringLiteral("VALOR02")).SetAsFloat(v2);
        cds.Post();
    }
    // Only returns the totals and writes no row. The default alvo is an invalid QVariant, meaning
    // no row is left out as the target.
    std::vector<double> avalia(const QString& f, formula::TermoDigitacao t = formula::TermoDigitacao::Decimal,
                               const QVariant& alvo = QVariant()) {
        return formula::TotaisFormulaDigitacao(cds, QStringLiteral("SEQ"), f, formula::ColunasValor(2), t, alvo);
    }
};

// This rule differs from SomaFormula: decimal keys are allowed, a repeated key counts once, and a
// zero divisor affects only its own column.
TEST(RegraDigitacao, TermosDecimaisBrancosELinhasAusentes) {
    Digitacao d;
    d.linha(15, 1, 10);
    d.linha(16, 2, 20);
    d.linha(16.1, 4, 40);
    d.linha(17, 8, 80);
    // The zero in the first column serves "17+18/": 8/0 gives 0, while the second column still
    // gives 80/5 = 16.
    d.linha(18, 0, 5);
    EXPECT_EQ(d.avalia(QStringLiteral("15+16+16.1+17+")), (std::vector<double>{15, 150}));
    // Spaces around terms are ignored and a comma works as the decimal mark, so this adds rows 15,
    // 16 and 16.1: 1+2+4 = 7.
    EXPECT_EQ(d.avalia(QStringLiteral("15+  16+  16,1+")), (std::vector<double>{7, 70}));
    // A missing row is skipped with its operator: "*" by it changes nothing.
    EXPECT_EQ(d.avalia(QStringLiteral("15+99*")), (std::vector<double>{1, 10}));
    // "/" guards each month by itself.
    EXPECT_EQ(d.avalia(QStringLiteral("17+18/")), (std::vector<double>{0, 16}));
    // A row never adds itself.
    EXPECT_EQ(d.avalia(QStringLiteral("15+17+"), formula::TermoDigitacao::Decimal, 17.0), (std::vector<double>{1, 10}));
    // Only the first row with the key counts.
    d.linha(15, 1000, 1000);
    EXPECT_EQ(d.avalia(QStringLiteral("15+")), (std::vector<double>{1, 10}));
}

TEST(RegraDigitacao, SegundaPassagemExigeNumeroInteiro) {
    Digitacao d(FieldType::Integer);
    d.linha(1, 1, 1);
    d.linha(3, 3, 1);
    // Currency arithmetic: four decimals.
    EXPECT_EQ(d.avalia(QStringLiteral(" 1+ 3/"), formula::TermoDigitacao::Inteiro), (std::vector<double>{0.3333, 1}));
    // Row 16.1 does not exist here, yet this throws instead of skipping the term: the text is
    // converted before the row is looked up.
    EXPECT_THROW(d.avalia(QStringLiteral("1+16.1+"), formula::TermoDigitacao::Inteiro), ErroConversao);
    EXPECT_THROW(d.avalia(QStringLiteral("1+x+"), formula::TermoDigitacao::Decimal), ErroConversao);
    // No SOMA in these files: the text is not a number.
    EXPECT_THROW(d.avalia(QStringLiteral("SOMA(1:3)+")), ErroConversao);
}

}  // namespace
