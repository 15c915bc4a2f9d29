// The printed annexes I, II, III and VI as an accountant reads them: on a
// demo copy at scale 3 (amounts in the hundreds of millions), in both
// layouts (standard and TCE-PI), in R$ 1 and R$ 1000, for bimesters 2 and 6,
// every page the preview shows passes the report engine's layout check (no
// text wider than its box, no texts running together, no text on a rule, no
// page without a data row), and the preview opens on the first page.
//
// LC101_PASTA_PDF_LEIAUTE=<folder> keeps a copy of every PDF printed here,
// to look at the pages (pdftoppm -png -r 60).
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/dados/EstadoExecucao.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo06/UnitRel06.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

constexpr int kEscala = 3;

// A copy of the printed PDF in LC101_PASTA_PDF_LEIAUTE, when set.
void guardaPdf(const QString& pdf, const QString& caso) {
    const QString pasta = qEnvironmentVariable("LC101_PASTA_PDF_LEIAUTE");
    if (pasta.isEmpty()) return;
    QDir().mkpath(pasta);
    const QString destino = pasta + u'/' + QString(caso).replace(u' ', u'_').replace(u'$', QString()) + u".pdf"_s;
    QFile::remove(destino);
    QFile::copy(pdf, destino);
}

struct Impressao {
    rpt::Document documento;
    int paginaInicial = 0;
};

// Prints the window in every combination and runs the check on what the
// preview received. `prepara` runs once, after the window is created.
void confereLeiaute(const QString& anexo, const std::function<std::unique_ptr<JanelaAnexoBimestre>()>& cria,
                    const QString& pdf, const std::function<void(AmbienteJanela&)>& prepara = {}) {
    AmbienteJanela amb(u"PI"_s, kEscala);  // the TCE-PI layout is offered
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'N'"_s);
    amb.sql(u"UPDATE PARAMRELATORIO SET ASSINAR577 = 'S'"_s);
    if (prepara) prepara(amb);
    Impressao ultima;
    rpt::setPreviewRunner([&](rpt::PreviewWindow& w) {
        ultima.documento = rpt::documentoMostrado(w);
        ultima.paginaInicial = rpt::paginaMostrada(w);
        ++amb.previas;
    });
    std::unique_ptr<JanelaAnexoBimestre> w = cria();
    w->show();
    ASSERT_TRUE(DefineResolucaoPI(w.get(), u"Resolução 905/2009"_s));
    for (int layout : {0, 1})
        for (int unidade : {0, 1})
            for (int bimestre : {2, 6}) {
                const QString caso =
                    u"%1 %2 %3 bimestre %4"_s
                        .arg(anexo, layout ? u"TCE-PI"_s : u"STN"_s, unidade ? u"R$ 1000"_s : u"R$ 1"_s)
                        .arg(bimestre);
                SCOPED_TRACE(caso.toStdString());
                w->RG->setItemIndex(layout);
                w->grunid->setItemIndex(unidade);
                teste::janelas::escolheBimestre(*w, bimestre - 1);
                ui::ScriptedResponder r;
                ultima = {};
                w->BtnImprimirClick();
                ASSERT_TRUE(w->UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
                ASSERT_GT(ultima.documento.pageCount(), 0);
                const QList<rpt::LayoutProblem> problemas = rpt::checkLayout(ultima.documento);
                EXPECT_TRUE(problemas.isEmpty()) << rpt::describeLayoutProblems(problemas).toStdString();
                EXPECT_EQ(ultima.paginaInicial, 1) << "the preview opens on the first page";
                guardaPdf(amb.pdf(pdf.arg(bimestre)), caso);
            }
}

// Commitments taken as liquidated at the year's end: bimester 6 prints the
// closing note, which takes room from the pages.
void empenhadoComoLiquidado(AmbienteJanela& amb) { amb.sql(u"UPDATE PARAMORC SET EMPENHADOSTN = 'S'"_s); }

}  // namespace

TEST(LeiauteAnexos, Anexo1) {
    confereLeiaute(
        u"anexo-I"_s, [] { return std::make_unique<TForm01>(); }, u"STN_RREO_ANX01%1.PDF"_s, empenhadoComoLiquidado);
}

// The extractive-mineral rows print under the industrial revenue of their
// block, with the intra-budget detail (one in each block) and without it;
// the detailed expense of the year's end keeps its signatures with rows.
TEST(LeiauteAnexos, Anexo1ReceitaExtrativaMineralSobAReceitaIndustrial) {
    AmbienteJanela amb(u"PI"_s, kEscala);  // the TCE-PI layout is offered
    ASSERT_TRUE(amb.pronto());
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'N'"_s);
    amb.sql(u"UPDATE PARAMRELATORIO SET ASSINAR577 = 'S'"_s);
    empenhadoComoLiquidado(amb);
    rpt::Document doc;
    rpt::setPreviewRunner([&](rpt::PreviewWindow& w) { doc = rpt::documentoMostrado(w); });
    TForm01 w;
    w.show();
    for (const bool detalhe : {true, false}) {
        SCOPED_TRACE(detalhe ? "com detalhe" : "sem detalhe");
        w.chRecIntra->setChecked(detalhe);
        w.chDespIntra->setChecked(detalhe);
        teste::janelas::escolheBimestre(w, 5);
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        guardaPdf(amb.pdf(u"STN_RREO_ANX016.PDF"_s), detalhe ? u"anexo-I detalhe"_s : u"anexo-I sem detalhe"_s);
        EXPECT_TRUE(rpt::checkLayout(doc).isEmpty())
            << rpt::describeLayoutProblems(rpt::checkLayout(doc)).toStdString();
        // The revenue rows as read, in order.
        QStringList linhas;
        for (const rpt::Page& p : doc.pages)
            for (const rpt::PageItem& it : p.items)
                if (it.component == u"ppRecNOME"_s) linhas << it.text.trimmed();
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_EQ(linhas.first(), u"RECEITAS(EXCETO INTRA-ORÇAMENTÁRIAS)(I)"_s);
        QList<int> mineral;
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas[i] == u"Receita da Indústria Extrativa Mineral"_s) mineral << i;
        ASSERT_EQ(mineral.size(), detalhe ? 2 : 1);
        for (int i : mineral) {
            EXPECT_EQ(linhas.value(i - 1), u"RECEITA INDUSTRIAL"_s) << i;
            EXPECT_EQ(linhas.value(i + 1), u"Receita da Indústria de Transformação"_s) << i;
        }
        // The intra-budget block starts with its title and its current
        // revenue, not with one of its rows without a TCE-MS line.
        const int intra = linhas.indexOf(u"RECEITAS INTRA-ORÇAMENTÁRIAS (II)"_s);
        ASSERT_GT(intra, 0);
        EXPECT_NE(linhas.value(intra + 1), u"Receita de Serviços"_s);
        EXPECT_NE(linhas.value(intra + 1), u"Receita da Indústria Extrativa Mineral"_s);
    }
}

TEST(LeiauteAnexos, Anexo2) {
    confereLeiaute(
        u"anexo-II"_s, [] { return std::make_unique<TForm02>(); }, u"STN_RREO_ANX02%1.PDF"_s, empenhadoComoLiquidado);
}

TEST(LeiauteAnexos, Anexo3) {
    confereLeiaute(
        u"anexo-III"_s, [] { return std::make_unique<TForm03>(); }, u"STN_RREO_ANX03%1.PDF"_s);
}

TEST(LeiauteAnexos, Anexo6) {
    confereLeiaute(
        u"anexo-VI"_s, [] { return std::make_unique<TForm06>(); }, u"STN_RREO_ANX06%1.PDF"_s);
}
