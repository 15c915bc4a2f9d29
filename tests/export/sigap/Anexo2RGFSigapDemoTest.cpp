// RGF annex II printed in SIGAP mode through its window on a copy of the
// demo installation with state "RO", then its two SIGAP files built from
// what the window wrote: the debt file with both tables and the group rows,
// and the debt-limit file, each valid against its schema.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "export/sigap/ArquivosRGF.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/sigap/ApoioSigap.h"

using namespace Qt::StringLiterals;

TEST(DemoSigapAnexo2RGF, ArquivosDaDividaSaemDaJanelaEmModoSigap) {
    teste::janelas::AmbienteJanela amb{u"RO"_s};
    ASSERT_TRUE(amb.pronto());
    UsaAudesp = u"N"_s;
    NumPortaria = u"249"_s;
    std::array<std::optional<double>, 6> bimestres;
    for (int b = 1; b <= 6; ++b) bimestres[b - 1] = 100000000.0 + b * 1000000.0;
    teste::janelas::gravaLojaRCL(amb, 90000000.0, bimestres);
    MODO_SIGAP = true;
    SIGAP_RGF_ANX2 = false;
    {
        TFGF_Anx02 w;
        w.show();
        w.PreparaSigap(1);  // second four-month period
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    }
    MODO_SIGAP = false;
    EXPECT_TRUE(SIGAP_RGF_ANX2);

    QTemporaryDir saida;
    const QString pasta = saida.path() + u"/"_s;
    const sigap::ContextoSigap ctx = teste_sigap::contexto(BuscaCaminho(u"D"_s), pasta);
    const sigap::RegistrosSigap divida = sigap::RGFDividaConsolidadaLiquida(ctx);
    const sigap::RegistrosSigap limite = sigap::RGFTrajetoriaAjusteDividaConsolidada(ctx);
    // Every consolidated row with a SIGAP account (all but the heading 79,
    // with rows 180 and 190 of the mode), the nine pension rows and the five
    // group rows.
    EXPECT_EQ(divida.quantidade(), 30 + 9 + 5);
    EXPECT_EQ(limite.quantidade(), 1);
    for (const sigap::RegistrosSigap* r : {&divida, &limite}) {
        ASSERT_EQ(sigap::GerarXML(pasta, *r), QString());
        // The file's root, its name without ".xml", names its schema.
        const QString raiz = QFileInfo(r->nomeArquivo()).completeBaseName();
        EXPECT_TRUE(teste_sigap::validaEsquema(pasta + r->nomeArquivo(), raiz));
    }

    // The net debt of August, unsigned, with "N"; the limit's percentages.
    ClientDataSet t;
    t.LoadFromFile(amb.dados(u"ANX2_RGF_SIGAP.XML"_s));
    ASSERT_TRUE(t.Locate(u"ORDEM"_s, 30));
    const double dcl = t.FieldByName(u"QUADR2"_s).AsFloat();
    bool achou = false;
    for (int i = 0; i < divida.quantidade(); ++i) {
        if (divida.valor(i, u"ContaLRF"_s) != u"202010300000000"_s) continue;
        achou = true;
        EXPECT_EQ(divida.valor(i, u"dclSinal"_s), u"N"_s);
        EXPECT_EQ(divida.valor(i, u"dclSaldoAte2oQuad"_s), QString::number(std::abs(dcl), 'f', 2));
        EXPECT_EQ(divida.valor(i, u"dclMesAnoMovimento"_s), u"2012-08-31"_s);
    }
    EXPECT_TRUE(achou);
    EXPECT_EQ(limite.valor(0, u"tdc2oQuadDCLsRCL"_s), u"120.00"_s);
}
