// The printed pages of annexes IX and XI on a demo copy with amounts in the
// hundreds of millions, in both layouts (STN and TCE-PI), both units and
// bimesters 2 and 6: no text wider than its box, no overlap, no page with
// headings alone.
#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "core/anexo/JanelaComRelatorio.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

void confereLeiaute(const std::function<std::unique_ptr<JanelaAnexoBimestre>()>& cria) {
    AmbienteJanela amb(u"PI"_s, 3);
    ASSERT_TRUE(amb.pronto());
    amb.sql(u"UPDATE PARAMRELATORIO SET ASSINAR577 = 'S'"_s);
    rpt::Document documento;
    rpt::setPreviewRunner([&](rpt::PreviewWindow& p) { documento = rpt::documentoMostrado(p); });
    std::unique_ptr<JanelaAnexoBimestre> w = cria();
    w->show();
    ASSERT_TRUE(DefineResolucaoPI(w.get(), u"Resolução 905/2009"_s));
    for (int layout : {0, 1})
        for (int unidade : {0, 1})
            for (int bimestre : {2, 6}) {
                SCOPED_TRACE(u"layout %1, unit %2, bimester %3"_s.arg(layout).arg(unidade).arg(bimestre).toStdString());
                w->RG->setItemIndex(layout);
                w->grunid->setItemIndex(unidade);
                teste::janelas::escolheBimestre(*w, bimestre - 1);
                ui::ScriptedResponder r;
                documento = {};
                w->BtnImprimirClick();
                ASSERT_TRUE(w->UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
                ASSERT_GT(documento.pageCount(), 0);
                const QList<rpt::LayoutProblem> problemas = rpt::checkLayout(documento);
                EXPECT_TRUE(problemas.isEmpty()) << rpt::describeLayoutProblems(problemas).toStdString();
            }
    rpt::setPreviewRunner([&amb](rpt::PreviewWindow&) { ++amb.previas; });
}

}  // namespace

TEST(LeiauteAnexos9e11, Anexo9) {
    confereLeiaute([] { return std::make_unique<TForm09>(); });
}

TEST(LeiauteAnexos9e11, Anexo11) {
    confereLeiaute([] { return std::make_unique<TForm11_Novo>(); });
}
