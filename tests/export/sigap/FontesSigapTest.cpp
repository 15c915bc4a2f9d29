// What the file builders accept of their sources: the declared fields of the
// consolidated-debt, nominal-result and health sources (an amount stored as
// text is refused naming the file and the field, never written as it
// stands), and a source without rows (refused, but for the files whose
// empty form has an outcome of its own).
#include <functional>
#include <gtest/gtest.h>

#include "export/sigap/ArquivosRGF.h"
#include "export/sigap/ArquivosRREO.h"
#include "export/sigap/Publicidade.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Erro.h"
#include "tests/ImprimeQString.h"
#include "tests/export/sigap/ApoioSigap.h"

using namespace Qt::StringLiterals;
using namespace sigap;

namespace {

using Construtor = std::function<RegistrosSigap(const ContextoSigap&)>;

QString mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return u"<sem erro>"_s;
}

// The fixture's fields of `arquivo` with `campo` made text, and one row of
// the fixture's first row (the amount as text: "8e+06").
void campoComoTexto(const teste_sigap::PastaDados& dados, const QString& arquivo, const QString& campo) {
    ClientDataSet cds;
    cds.LoadFromFile(dados.caminho(arquivo));
    QList<FieldDef> campos = cds.FieldDefs();
    QVariantList linha;
    cds.First();
    for (int i = 0; i < campos.size(); ++i) {
        if (campos[i].name == campo) {
            campos[i] = FieldDef(campo, FieldType::String, 20);
            linha << u"8e+06"_s;
        } else {
            linha << cds.Fields(i).Value();
        }
    }
    dados.grava(arquivo, campos, {linha});
}

// The fixture's fields of `arquivo`, no row.
void semLinhas(const teste_sigap::PastaDados& dados, const QString& arquivo) {
    ClientDataSet cds;
    cds.LoadFromFile(dados.caminho(arquivo));
    dados.grava(arquivo, cds.FieldDefs(), {});
}

}  // namespace

TEST(FontesSigap, CampoDeclaradoDeOutroTipoNomeiaArquivoECampo) {
    teste_sigap::PastaDados dados;
    const ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    const struct {
        QString arquivo, campo;
        Construtor construtor;
    } casos[] = {
        {u"ANX2_RGF_SIGAP.XML"_s, u"EXER_ANT"_s, RGFDividaConsolidadaLiquida},
        {u"ANX2_RGF_SIGAP.XML"_s, u"QUADR2"_s, RGFDividaConsolidadaLiquida},
        {u"ANX2_RGF_SIGAP.XML"_s, u"ORDEM"_s, RGFDividaConsolidadaLiquida},
        {u"ANX6_RREO_SIGAP.XML"_s, u"G"_s, RRresultadoNominalDivida},
        {u"ANX6_RREO_SIGAP.XML"_s, u"C"_s, RRresultadoNominalDivida},
        {u"ANX16_RREO_SIGAP.XML"_s, u"ACUMULADA"_s, RRreceitaDespesaSAUDE},
        {u"ANX16_RREO_SIGAP.XML"_s, u"NPROCESSADO"_s, RRreceitaDespesaSAUDE},
    };
    for (const auto& c : casos) {
        dados.restaura();
        campoComoTexto(dados, c.arquivo, c.campo);
        EXPECT_EQ(mensagemDe([&] { c.construtor(ctx); }),
                  u"O campo \"%1\" do arquivo \"%2\" não é do tipo esperado."_s.arg(c.campo, c.arquivo));
    }
    // The fixture as it is passes.
    dados.restaura();
    for (const auto& c : casos)
        EXPECT_EQ(mensagemDe([&] { c.construtor(ctx); }), u"<sem erro>"_s) << c.arquivo.toStdString();
}

TEST(FontesSigap, FonteSemLinhasRecusadaSalvoAsDeResultadoProprio) {
    teste_sigap::PastaDados dados;
    ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    const struct {
        QString arquivo;
        Construtor construtor;
        bool aceita;
    } casos[] = {
        {u"ANX6_RREO_SIGAP.XML"_s, RRresultadoNominalDivida, false},
        {u"ANX16_RREO_SIGAP.XML"_s, RRreceitaDespesaSAUDE, false},
        {u"PublicacaoSIGAP.XML"_s, Publicidade, false},
        {u"ANX1_RGF_RJ36_RETLIMSIGAP.XML"_s, RGFRetLimDespesaPessoal, false},
        {u"ANX2_RGF_LIMITES_SIGAP.XML"_s, RGFTrajetoriaAjusteDividaConsolidada, false},
        {u"ANX2_RGF_SIGAP.XML"_s, RGFDividaConsolidadaLiquida, false},
        {u"ANX2_RGF_PREV_SIGAP.XML"_s, RGFDividaConsolidadaLiquida, false},
        {u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, RGFdisponibilidadeCaixa, false},
        {u"ANX6_RGF_SIGAP.XML"_s, RGFRestosPagar, false},
        {u"ANX03_P632.XML"_s, RGFGarantiaContraGarantia, false},
        {u"ANX4_RGF_SIGAP.XML"_s, RGFOperacaoCredito, false},
        {u"ANX9_RREO_SIGAP.XML"_s, RRrestosUnidadeorcamentaria, false},
        {u"ANX13_RREO_SIGAP.XML"_s, RRprojecaoAtuarialRPPS, false},
        // Nothing typed: no target, "0.00".
        {u"ANX6_METAFISCAL.XML"_s, RRresultadoNominalDivida, true},
        // The three groups of education, the three totals of annex XI.
        {u"ANX10_RREO_SIGAP.XML"_s, RRreceitaDespesaMDE, true},
        {u"ANX11R_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, true},
        {u"ANX11D_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, true},
        {u"ANX11A_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, true},
    };
    for (const auto& c : casos) {
        dados.restaura();
        semLinhas(dados, c.arquivo);
        EXPECT_EQ(mensagemDe([&] { c.construtor(ctx); }),
                  c.aceita ? u"<sem erro>"_s : u"O arquivo \"%1\" não tem linhas."_s.arg(c.arquivo));
    }
}
