// End to end on a copy of the demo installation of a client in Mato Grosso
// do Sul: the RREO run of the 6th bimester computes annex IX from the demo's
// commitments and payments, and every line of the document carries the
// values of "ANX9_MS.XML".
#include <gtest/gtest.h>

#include "export/tcems/CodigosAnexo.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"

namespace {

using namespace Qt::StringLiterals;
using namespace teste::documento;

const QStringList kCampos = {u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s, u"PR_CANC"_s, u"PR_PAGO"_s, u"PR_APAGAR"_s,
                             u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"NP_CANC"_s, u"NP_PAGO"_s, u"NP_APAGAR"_s};

}  // namespace

TEST(EscritorAnexo9Demo, SextoBimestreCalculadoDoBancoIgualAoArquivo) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    ui::ScriptedResponder respostas;
    DMMS->NUM_BIM = u"6"_s;
    DMMS->BIM_3 = true;
    for (int n = 1; n <= 18; ++n) DMMS->AnexoRREO(n) = true;
    tcems::TransparenciaMS ms(*DMMS);
    // Only annex IX is written: the others have tests of their own.
    for (const tcems::CodigoAnexo& c : tcems::codigosAnexo())
        if (c.par != tcems::ParAnexo{u"RREO"_s, u"9"_s}) ms.escritores[c.par] = [](tcems::ChamadaAnexo&) {};
    const QString pasta = amb.demo.raiz.filePath(u"Transparencia"_s) + u'/';
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_TRUE(ms.CRIAR_ATE_50_BIM(pasta)) << respostas.textos().join(u" | "_s).toStdString();
    const QString documento = pasta + u"LRF_TRANSPARENCIA_BIM.XML"_s;
    EXPECT_EQ(teste::validaEsquema(documento), QString());

    ClientDataSet tabela(u"anx9"_s);
    tabela.LoadFromFile(amb.dados(u"ANX9_MS.XML"_s));
    ASSERT_EQ(tabela.RecordCount(), 26);
    tabela.SetIndexFieldNames(u"ORDEM"_s);
    const auto& anexos = ms.documento.raiz().filhos();
    ASSERT_EQ(anexos.size(), 1u);
    const auto linhas = linhasDoAnexo(*anexos[0]);
    ASSERT_EQ(linhas.size(), 26);
    for (const auto* l : linhas) {
        const int n = textoDe(*l, u"numero"_s).toInt();
        ASSERT_TRUE(tabela.FindKey({n})) << n;
        QStringList esperado;
        for (const QString& c : kCampos) esperado << tcems::regraTexto(tabela.FieldByName(c));
        EXPECT_EQ(colunasDe(*l), esperado) << "linha " << n;
    }

    // The demo has payables of both kinds: the total inscribed is the sum of
    // the payables accounts' commitments of earlier years in the groups and
    // entities the annex takes, or intra-budget.
    ASSERT_TRUE(tabela.FindKey({26}));
    const double inscrito =
        tabela.FieldByName(u"PR_INSCANTERIOR"_s).AsFloat() + tabela.FieldByName(u"PR_INSCDEZ"_s).AsFloat() +
        tabela.FieldByName(u"NP_INSCANTERIOR"_s).AsFloat() + tabela.FieldByName(u"NP_INSCDEZ"_s).AsFloat();
    EXPECT_GT(tabela.FieldByName(u"PR_INSCDEZ"_s).AsFloat(), 0);
    EXPECT_GT(tabela.FieldByName(u"NP_INSCDEZ"_s).AsFloat(), 0);
    const double direto =
        amb.valor(
               u"SELECT COALESCE(SUM(B.VADEM), 0) FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA "
               "JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.BALCO LIKE '3211%' "
               "AND EXTRACT(YEAR FROM B.DATAE) < 2012 AND (C.RPROC IN ('S', 'N') OR C.RPROC IS NULL) "
               "AND (SUBSTRING(B.CATEC_ANT FROM 5 FOR 2) = '91' OR (SUBSTRING(B.CATEC_ANT FROM 3 FOR 1) "
               "IN ('1','2','3','4','5','6') AND (D.ADM = 'I' OR ((D.ADM = 'D' OR D.ADM IS NULL) "
               "AND (D.TIPO IN (1, 2) OR D.TIPO IS NULL)))))"_s)
            .toDouble();
    EXPECT_NEAR(inscrito, direto, 0.005);
}
