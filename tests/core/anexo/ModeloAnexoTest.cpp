// The section template of the annex reports: the title block or the court's
// region in its place, the legal line and the unit in both layouts, the
// court's one-line strip of a section that keeps its titles, the footer and
// the signatures, all laid out without a layout problem; the frame's label
// lists taken from the section records.
#include <gtest/gtest.h>

#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/ModeloAnexo.h"
#include "tests/apoio/ConsultasPagina.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportModel.h"

using namespace Qt::StringLiterals;

namespace {

leiaute::Secao secao(bool piComTitulos) {
    leiaute::Secao s{.titulos = {u"ppCab"_s, u"ppCli"_s, {u"TÍTULO UM"_s, u"TÍTULO DOIS"_s}, u"ppPeri"_s},
                     .linhaAnexo = u"RREO - Anexo X (LRF, Art. 52)"_s,
                     .unidade = u"ppUnid"_s,
                     .pi = {u"ppPI"_s, u"ANEXO XXX"_s, {}, u"ppReso"_s, u"ppPeriPI"_s},
                     .rodape = {.portaria = u"ppPortaria"_s},
                     .assinaturas = u"ppAss"_s};
    if (piComTitulos) s.pi.linhas = {u"TÍTULO DO TRIBUNAL"_s};
    return s;
}

struct Relatorio {
    rpt::RowsPipeline cliente{u"cliente"_s, {u"CLNT1"_s}};
    rpt::RowsPipeline assinaturas{u"assinaturas"_s, {u"NOME1"_s, u"CARGO1"_s}};
    rpt::RowsPipeline dados{u"dados"_s, {u"NOME"_s}};
    rpt::Report r{u"Relatorio"_s};
    leiaute::Secao s;

    explicit Relatorio(bool piComTitulos) : s(secao(piComTitulos)) {
        cliente.append(QVariantList{u"PREFEITURA MUNICIPAL DE TESTE"_s});
        assinaturas.append(QVariantList{u"FULANO DE TAL"_s, u"PREFEITO"_s});
        dados.append(QVariantList{u"LINHA ÚNICA"_s});
        r.pipeline = &dados;
        const double largura = 190;
        const double y = leiaute::MontaCabecalhoSecao(r.pageHeader(), largura, s, &cliente);
        r.detail().height = 4;
        r.detail().addDBText(u"ppNome"_s, QRectF(0, 0, 100, 4), u"NOME"_s);
        leiaute::MontaRodape(r.pageFooter(), largura, s.rodape, &cliente);
        leiaute::MontaAssinaturas(r.summary(), s.assinaturas, largura, 2, &assinaturas);
        r.pageHeader().height = y + 1;
    }
    // What the frame's print sequence sets, by the names the family record
    // takes from the section (JanelaAnexo::RotulosDasSecoes).
    rpt::Document imprime(bool tcePI) {
        const JanelaAnexo::Rotulos nomes = JanelaAnexo::RotulosDasSecoes({&s});
        for (const QString& n : nomes.cliente) r.setCaption(n, u"PREFEITURA MUNICIPAL DE TESTE"_s);
        for (const QString& n : nomes.periodo) r.setCaption(n, u"PERIODO: Janeiro a Abril 2012"_s);
        for (const QString& n : nomes.regioesPI) r.setVisible(n, tcePI);
        for (const QString& n : nomes.periodoPI) r.setCaption(n, u"Referência: Março - Abril"_s);
        for (const QString& n : nomes.cabecalhosSTN) r.setVisible(n, !tcePI);
        for (const QString& n : nomes.unidade) r.setCaption(n, u"R$ Milhares"_s);
        for (const QString& n : nomes.portaria) r.setCaption(n, u"Portaria Nº 1"_s);
        r.label(s.pi.resolucao).caption = u"Resolução 905/2009"_s;
        return r.prepare();
    }
};

}  // namespace

TEST(ModeloAnexo, PadraoTrazTitulosPeriodoLeiEUnidadeSemORegiaoDoTribunal) {
    for (bool piComTitulos : {true, false}) {
        Relatorio rel(piComTitulos);
        const rpt::Document doc = rel.imprime(false);
        ASSERT_EQ(doc.pageCount(), 1);
        const QStringList t = texts(doc.pages[0]);
        for (const QString& s : {u"PREFEITURA MUNICIPAL DE TESTE"_s, u"TÍTULO UM"_s, u"TÍTULO DOIS"_s,
                                 u"PERIODO: Janeiro a Abril 2012"_s, u"RREO - Anexo X (LRF, Art. 52)"_s,
                                 u"R$ Milhares"_s, u"Portaria Nº 1"_s, u"FULANO DE TAL"_s, u"Página 1"_s})
            EXPECT_TRUE(t.contains(s)) << s.toStdString();
        for (const QString& s : {u"ANEXO XXX"_s, u"Referência: Março - Abril"_s, u"Resolução 905/2009"_s})
            EXPECT_FALSE(t.contains(s)) << s.toStdString();
        const QList<rpt::LayoutProblem> ps = rpt::checkLayout(doc);
        EXPECT_TRUE(ps.isEmpty()) << rpt::describeLayoutProblems(ps).toStdString();
    }
}

// The court's region with titles takes the place of the title block; the
// legal line and the unit stay.
TEST(ModeloAnexo, TcePIComTitulosSubstituiOBlocoDeTitulos) {
    Relatorio rel(true);
    const rpt::Document doc = rel.imprime(true);
    const QStringList t = texts(doc.pages[0]);
    for (const QString& s :
         {u"ANEXO XXX"_s, u"TÍTULO DO TRIBUNAL"_s, u"Referência: Março - Abril"_s, u"Resolução 905/2009"_s,
          u"PREFEITURA MUNICIPAL DE TESTE"_s, u"Página 1 de 1"_s, u"RREO - Anexo X (LRF, Art. 52)"_s, u"R$ Milhares"_s})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    for (const QString& s : {u"TÍTULO UM"_s, u"PERIODO: Janeiro a Abril 2012"_s})
        EXPECT_FALSE(t.contains(s)) << s.toStdString();
    const QList<rpt::LayoutProblem> ps = rpt::checkLayout(doc);
    EXPECT_TRUE(ps.isEmpty()) << rpt::describeLayoutProblems(ps).toStdString();
}

// A court region without titles is a strip under the legal line: the
// title block stays.
TEST(ModeloAnexo, TcePISemTitulosMantemOBlocoEAcrescentaAFaixa) {
    Relatorio rel(false);
    const rpt::Document doc = rel.imprime(true);
    const rpt::Page& p = doc.pages[0];
    for (const QString& s : {u"ANEXO XXX"_s, u"Referência: Março - Abril"_s, u"Resolução 905/2009"_s, u"TÍTULO UM"_s,
                             u"PERIODO: Janeiro a Abril 2012"_s})
        EXPECT_TRUE(findText(p, s)) << s.toStdString();
    EXPECT_GT(findText(p, u"ANEXO XXX"_s)->rect.top(), findText(p, u"RREO - Anexo X (LRF, Art. 52)"_s)->rect.top());
    EXPECT_LT(findText(p, u"ANEXO XXX"_s)->rect.top(), findText(p, u"LINHA ÚNICA"_s)->rect.top());
    const QList<rpt::LayoutProblem> ps = rpt::checkLayout(doc);
    EXPECT_TRUE(ps.isEmpty()) << rpt::describeLayoutProblems(ps).toStdString();
}

// The family record's lists come from the sections, in section order; only a
// court region with titles hides the title block.
TEST(ModeloAnexo, RotulosDaFamiliaVemDasSecoes) {
    const leiaute::Secao comTitulos = secao(true);
    leiaute::Secao faixa = secao(false);
    faixa.titulos.regiao = u"ppCab2"_s;
    faixa.titulos.cliente = u"ppCli2"_s;
    faixa.unidade = u"ppUnid2"_s;
    const JanelaAnexo::Rotulos r = JanelaAnexo::RotulosDasSecoes({&comTitulos, &faixa}, {u"ppAcum"_s});
    EXPECT_EQ(r.cliente, (QStringList{u"ppCli"_s, u"ppCli2"_s}));
    EXPECT_EQ(r.unidade, (QStringList{u"ppUnid"_s, u"ppUnid2"_s}));
    EXPECT_EQ(r.regioesPI, (QStringList{u"ppPI"_s, u"ppPI"_s}));
    EXPECT_EQ(r.cabecalhosSTN, QStringList{u"ppCab"_s});
    EXPECT_EQ(r.portaria, (QStringList{u"ppPortaria"_s, u"ppPortaria"_s}));
    EXPECT_EQ(r.acumulado, QStringList{u"ppAcum"_s});
}
