// The layout check on small reports that break one rule each, and the
// signature band that takes the last rows with it to a new page.
#include <gtest/gtest.h>

#include "tests/apoio/ConsultasPagina.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportModel.h"

using namespace rpt;
using namespace Qt::StringLiterals;

namespace {

// A list of n rows (NOME, VALOR) on A4 portrait, margins 10 mm, a heading in
// the page header and the detail band `altura` mm high.
struct Relatorio {
    RowsPipeline dados{u"dados"_s};
    Report r{u"Relatorio"_s};
    explicit Relatorio(int n, double altura = 5) {
        dados.setFields({u"NOME"_s, u"VALOR"_s});
        for (int i = 1; i <= n; ++i) dados.append(QVariantList{u"LINHA %1"_s.arg(i), 1000.0 * i});
        r.pipeline = &dados;
        r.page.setMargins(10, 10, 10, 10);
        r.pageHeader().height = 10;
        r.pageHeader().addLabel(u"ppTitulo"_s, QRectF(0, 0, 190, 5), u"TÍTULO"_s);
        r.detail().height = altura;
        r.detail().addDBText(u"ppNome"_s, QRectF(0, 0, 60, 4), u"NOME"_s);
        r.detail().addDBText(u"ppValor"_s, QRectF(60, 0, 40, 4), u"VALOR"_s, u"#,0.00"_s).alignment =
            Qt::AlignRight | Qt::AlignVCenter;
    }
    QList<LayoutProblem> problemas() { return checkLayout(r.prepare()); }
};

QList<LayoutProblem::Kind> tipos(const QList<LayoutProblem>& ps) {
    QList<LayoutProblem::Kind> k;
    for (const LayoutProblem& p : ps) k << p.kind;
    return k;
}

}  // namespace

TEST(LayoutCheck, RelatorioLimpoNaoTemProblema) {
    Relatorio rel(30);
    const QList<LayoutProblem> ps = rel.problemas();
    EXPECT_TRUE(ps.isEmpty()) << describeLayoutProblems(ps).toStdString();
}

// Each case breaks one rule; the problem names its components and page.
TEST(LayoutCheck, CadaRegraQuebradaApareceComComponenteEPagina) {
    struct Caso {
        const char* nome;
        std::function<void(Relatorio&)> monta;
        LayoutProblem::Kind tipo;
        QStringList componentes;
    };
    const QList<Caso> casos = {
        {"amount wider than its box",
         [](Relatorio& r) { r.r.dbText(u"ppValor"_s).geometry.setWidth(8); },
         LayoutProblem::TooWide,
         {u"ppValor"_s}},
        {"amounts running together",
         [](Relatorio& r) {
             r.r.detail().addDBText(u"ppValor2"_s, QRectF(100, 0, 40, 4), u"VALOR"_s, u"#,0.00"_s).alignment =
                 Qt::AlignLeft | Qt::AlignVCenter;
         },
         LayoutProblem::Overlap,
         {u"ppValor"_s, u"ppValor2"_s}},
        {"text on a box's left rule",
         [](Relatorio& r) { r.r.pageHeader().addLine(u"ppBorda"_s, QRectF(0, 0, 0.1, 6), Line::Left); },
         LayoutProblem::CrossesRule,
         {u"ppTitulo"_s, u"ppBorda"_s}},
        {"wrapped text taller than its box",
         [](Relatorio& r) {
             Memo& m = r.r.pageHeader().addMemo(u"ppNota"_s, QRectF(100, 5, 20, 4),
                                                u"uma nota longa demais para a caixa que lhe deram"_s);
             m.wordWrap = true;
         },
         LayoutProblem::TooWide,
         {u"ppNota"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Relatorio rel(3);
        c.monta(rel);
        const QList<LayoutProblem> ps = rel.problemas();
        ASSERT_FALSE(ps.isEmpty());
        EXPECT_EQ(ps.first().kind, c.tipo) << describeLayoutProblems(ps).toStdString();
        EXPECT_EQ(ps.first().components, c.componentes);
        EXPECT_EQ(ps.first().page, 1);
        EXPECT_TRUE(ps.first().toString().startsWith(u"page 1: "_s));
    }
}

// Two amounts on a line, the second left-aligned `espaco` mm after the end
// of the first (8-point font: a digit is 1.57 mm): touching below three
// quarters of a digit, apart from there on.
TEST(LayoutCheck, ValoresQueSeTocamNaLinhaFalham) {
    const struct {
        double espaco;
        bool falha;
    } casos[] = {{-1, true}, {0, true}, {0.5, true}, {1.1, true}, {1.3, false}, {3, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.espaco);
        Relatorio rel(3);
        rel.r.detail().addDBText(u"ppValor2"_s, QRectF(100 + c.espaco, 0, 40, 4), u"VALOR"_s, u"#,0.00"_s).alignment =
            Qt::AlignLeft | Qt::AlignVCenter;
        const QList<LayoutProblem> ps = rel.problemas();
        EXPECT_EQ(!ps.isEmpty(), c.falha) << describeLayoutProblems(ps).toStdString();
        for (const LayoutProblem& p : ps) {
            EXPECT_EQ(p.kind, LayoutProblem::Overlap);
            QStringList componentes = p.components;
            componentes.sort();
            EXPECT_EQ(componentes, (QStringList{u"ppValor"_s, u"ppValor2"_s}));
        }
    }
}

TEST(LayoutCheck, PaginaSemLinhaDeDadosFalha) {
    // 51 rows of 5 mm take 255 of page 1's 267 mm under the heading; a
    // summary of 30 mm then stands alone on page 2.
    Relatorio rel(51);
    rel.r.summary().height = 30;
    rel.r.summary().addLabel(u"ppAssinatura"_s, QRectF(0, 20, 60, 4), u"ASSINATURA"_s);
    const QList<LayoutProblem> ps = rel.problemas();
    EXPECT_EQ(tipos(ps), QList<LayoutProblem::Kind>{LayoutProblem::NoDetailRow})
        << describeLayoutProblems(ps).toStdString();
    EXPECT_EQ(ps.value(0).page, 2);
}

// With keepWithRows the band takes the page's last rows along: the next
// page starts with them, every row prints once, and no page is rows-less.
TEST(LayoutCheck, AssinaturaLevaAsUltimasLinhasParaANovaPagina) {
    Relatorio rel(51);
    Band& s = rel.r.summary();
    s.height = 30;
    s.keepWithRows = 3;
    s.addLabel(u"ppAssinatura"_s, QRectF(0, 20, 60, 4), u"ASSINATURA"_s);
    const Document doc = rel.r.prepare();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(checkLayout(doc).isEmpty()) << describeLayoutProblems(checkLayout(doc)).toStdString();
    EXPECT_EQ(pagesWith(doc, u"LINHA 48"_s), QList<int>{1});
    EXPECT_EQ(pagesWith(doc, u"LINHA 49"_s), QList<int>{2});
    EXPECT_EQ(pagesWith(doc, u"LINHA 51"_s), QList<int>{2});
    EXPECT_EQ(pagesWith(doc, u"ASSINATURA"_s), QList<int>{2});
    const Page& p2 = doc.pages[1];
    // The moved rows start right under the heading, in order, then the band.
    EXPECT_NEAR(findText(p2, u"LINHA 49"_s)->rect.top(), 20, 0.01);
    EXPECT_NEAR(findText(p2, u"LINHA 51"_s)->rect.top(), 30, 0.01);
    EXPECT_NEAR(findText(p2, u"ASSINATURA"_s)->rect.top(), 55, 0.01);
    EXPECT_TRUE(findText(doc.pages[1], u"TÍTULO"_s));
}
