// End to end on a copy of the demo installation of a client in Mato Grosso
// do Sul: the education window printed as the TCE-MS screen opens it, then
// its annex written by the program's map from the file it left, every line
// with its grupo's columns and the amounts of the file, valid against the
// court's schema.
#include <gtest/gtest.h>

#include <map>

#include "core/dados/UDmMs.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"

namespace {

using namespace teste::documento;

using namespace Qt::StringLiterals;

}  // namespace

TEST(MapaAnexo10Demo, AnexoXImpressoParaOTceMsEscritoPeloMapa) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    ui::ScriptedResponder respostas;
    ASSERT_NO_FATAL_FAILURE(teste::janelas::imprimeComoATelaMs<TFQuadroX_577>(respostas, 5));
    ASSERT_TRUE(DMMS->ANX10);
    DMMS->NUM_BIM = u"6"_s;

    tcems::TransparenciaMS ms(*DMMS);
    ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, u"10"_s));
    const auto& anexos = ms.documento.raiz().filhos();
    ASSERT_EQ(anexos.size(), 1u);

    ClientDataSet quadro(u"quadro"_s);
    quadro.LoadFromFile(amb.dados(u"ANX10_577.XML"_s));
    quadro.SetIndexFieldNames(u"LINHAMS"_s);
    // Columns by grupo in the 6th bimester: the expense grupos carry the
    // payables to inscribe.
    const std::map<int, int> colunasDoGrupo{{1, 5}, {2, 5}, {3, 5},  {4, 1},  {5, 6},  {6, 1}, {7, 1},
                                            {8, 5}, {9, 6}, {10, 1}, {11, 6}, {12, 2}, {13, 1}};
    int grupos = 0, achadas = 0;
    for (const auto& g : anexos[0]->filhos()) {
        if (g->nome() != u"grupo"_s) continue;
        ++grupos;
        const int grupo = textoDe(*g, u"numero"_s).toInt();
        for (const auto& l : g->filhos()) {
            if (l->nome() != u"linha"_s) continue;
            const QString numero = textoDe(*l, u"numero"_s);
            const QStringList c = colunasDe(*l);
            ASSERT_EQ(c.size(), colunasDoGrupo.at(grupo)) << "grupo " << grupo << " linha " << numero.toStdString();
            if (grupo == 4 || !quadro.FindKey({numero.toInt()})) continue;
            ++achadas;
            const QString acumulado = tcems::regraTexto(quadro.FieldByName(u"ACUMULADO"_s));
            if (c.size() >= 5) {
                EXPECT_EQ(c[0], tcems::regraTexto(quadro.FieldByName(u"PREV_INICIAL"_s))) << numero.toStdString();
                EXPECT_EQ(c[3], acumulado) << numero.toStdString();
                EXPECT_EQ(c.last(), tcems::regraTexto(quadro.FieldByName(u"PERCENTUAL"_s))) << numero.toStdString();
                if (c.size() == 6) EXPECT_EQ(c[4], tcems::regraTexto(quadro.FieldByName(u"RESTOS"_s)));
            } else {
                EXPECT_EQ(c.last(), acumulado) << numero.toStdString();
            }
        }
    }
    EXPECT_EQ(grupos, 13);
    EXPECT_EQ(achadas, 112);  // every line of the layout but the headings of grupo 4
    const QString arquivo = amb.demo.raiz.filePath(u"RREO_MS.XML"_s);
    ms.SALVA_ARQUIVO(ms.documento.linhas(), arquivo, u"ISO"_s);
    EXPECT_EQ(teste::validaEsquema(arquivo), QString());
}
