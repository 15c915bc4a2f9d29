// End to end on a copy of the demo installation of a client in Mato Grosso
// do Sul: the credit-operation window printed as the TCE-MS screen opens it,
// then its annex written by the program's map from the three files it left,
// every line with the amounts of its row, valid against the court's schema.
#include <gtest/gtest.h>

#include "core/dados/UDmMs.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"

namespace {

using namespace teste::documento;

using namespace Qt::StringLiterals;

}  // namespace

TEST(MapaAnexo11Demo, AnexoXIImpressoParaOTceMsEscritoPeloMapa) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    ui::ScriptedResponder respostas;
    ASSERT_NO_FATAL_FAILURE(teste::janelas::imprimeComoATelaMs<TForm11_Novo>(respostas, 5));
    ASSERT_TRUE(DMMS->ANX11);
    DMMS->NUM_BIM = u"6"_s;

    tcems::TransparenciaMS ms(*DMMS);
    ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, u"11"_s));
    const auto& anexos = ms.documento.raiz().filhos();
    ASSERT_EQ(anexos.size(), 1u);

    ClientDataSet r(u"r"_s), d(u"d"_s), a(u"a"_s);
    r.LoadFromFile(amb.dados(u"QUADROXI633R.XML"_s));
    d.LoadFromFile(amb.dados(u"QUADROXI633D.XML"_s));
    a.LoadFromFile(amb.dados(u"QUADROXI633A.XML"_s));
    auto texto = [](ClientDataSet& t, const char* campo) {
        return tcems::regraTexto(t.FieldByName(QLatin1String(campo)));
    };
    int linhas = 0;
    for (const auto& g : anexos[0]->filhos()) {
        if (g->nome() != u"grupo"_s) continue;
        const QString grupo = textoDe(*g, u"numero"_s);
        for (const auto& l : g->filhos()) {
            if (l->nome() != u"linha"_s) continue;
            ++linhas;
            const QString numero = textoDe(*l, u"numero"_s);
            SCOPED_TRACE(numero.toStdString());
            const QStringList c = colunasDe(*l);
            if (grupo == u"2"_s) {
                ASSERT_TRUE(d.Locate(u"ORDEM"_s, numero.toInt()));
                EXPECT_EQ(c, QStringList({texto(d, "PREV_ATUAL"), texto(d, "PERIODO"), texto(d, "ACUMULADA"),
                                          texto(d, "SALDO")}));
            } else {
                ClientDataSet& t = grupo == u"1"_s ? r : a;
                t.First();
                EXPECT_EQ(c, QStringList({texto(t, "PREV_ATUAL"), texto(t, "ACUMULADA"), texto(t, "SALDO")}));
            }
        }
    }
    EXPECT_EQ(linhas, 6);
    d.Locate(u"ORDEM"_s, 2);
    EXPECT_NE(texto(d, "ACUMULADA"), u"0"_s) << "the year-end payables of bimester 6";
    const QString arquivo = amb.demo.raiz.filePath(u"RREO_MS.XML"_s);
    ms.SALVA_ARQUIVO(ms.documento.linhas(), arquivo, u"ISO"_s);
    EXPECT_EQ(teste::validaEsquema(arquivo), QString());
}
