// The printed pension-fund annex as an accountant reads it: on a demo copy at
// scale 3 (amounts in the hundreds of millions), in both layouts (standard
// and TCE-PI), in R$ 1 and R$ 1000, for bimesters 2 and 6 (the year-end note
// and the signatures), every page passes the report engine's layout check.
//
// LC101_PASTA_PDF_LEIAUTE=<folder> keeps a copy of every PDF printed here.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/dados/EstadoExecucao.h"
#include "tests/apoio/ConsultasPagina.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

TEST(LeiauteAnexo5, PaginasSemProblemasNosDoisLeiautesEUnidades) {
    AmbienteJanela amb(u"PI"_s, 3);
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'N', EMPENHADOSTN = 'S'"_s);
    amb.sql(u"UPDATE PARAMRELATORIO SET ASSINAR577 = 'S'"_s);
    rpt::Document doc;
    rpt::setPreviewRunner([&](rpt::PreviewWindow& w) { doc = rpt::documentoMostrado(w); });
    TFQuadroV_577 w;
    w.show();
    ASSERT_TRUE(w.RG->isVisible());
    ASSERT_TRUE(DefineResolucaoPI(&w, u"Resolução 905/2009"_s));
    const QString pasta = qEnvironmentVariable("LC101_PASTA_PDF_LEIAUTE");
    for (int layout : {0, 1})
        for (int unidade : {0, 1})
            for (int bimestre : {2, 6}) {
                const QString caso =
                    u"anexo-V_%1_%2_bim%3"_s.arg(layout ? u"TCE-PI"_s : u"STN"_s, unidade ? u"R1000"_s : u"R1"_s)
                        .arg(bimestre);
                SCOPED_TRACE(caso.toStdString());
                w.RG->setItemIndex(layout);
                w.grunid->setItemIndex(unidade);
                teste::janelas::escolheBimestre(w, bimestre - 1);
                ui::ScriptedResponder r;
                doc = {};
                w.BtnImprimirClick();
                ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
                ASSERT_GT(doc.pageCount(), 0);
                const QList<rpt::LayoutProblem> problemas = rpt::checkLayout(doc);
                EXPECT_TRUE(problemas.isEmpty()) << rpt::describeLayoutProblems(problemas).toStdString();
                // Every section is printed, the signatures after the last.
                QStringList componentes;
                for (const rpt::Page& p : doc.pages)
                    for (const rpt::PageItem& it : p.items) componentes << it.component;
                for (const char* c :
                     {"ppQ1NOME", "ppQ2NOME", "ppQ3NOME", "ppQ4NOME", "ppQ5NOME", "ppQ6NOME", "ppQ7NOME"})
                    EXPECT_TRUE(componentes.contains(QLatin1String(c))) << c;
                EXPECT_EQ(componentes.contains(u"obs"_s), bimestre == 6);
                // Each section's rows sit under its heading on every page
                // they reach, the expense's continued rows too.
                for (const rpt::Page& p : doc.pages)
                    for (int q = 1; q <= 7; ++q) {
                        const rpt::PageItem* linha = findComponent(p, u"ppQ%1NOME"_s.arg(q));
                        if (!linha) continue;
                        const rpt::PageItem* topo = findComponent(p, u"ppQ%1LinhaSup"_s.arg(q));
                        EXPECT_TRUE(topo && topo->rect.top() < linha->rect.top()) << "page " << p.number << " ppQ" << q;
                    }
                if (!pasta.isEmpty()) {
                    QDir().mkpath(pasta);
                    QFile::remove(pasta + u'/' + caso + u".pdf"_s);
                    QFile::copy(amb.pdf(u"STN_RREO_ANX05%1.PDF"_s.arg(bimestre)), pasta + u'/' + caso + u".pdf"_s);
                }
            }
}
