// End to end on a copy of the demo installation of a client in Mato Grosso
// do Sul: the primary-result and asset-sale windows printed as the TCE-MS
// screen opens them, then their annexes written by the program's maps from
// the files they left, every line with its map's column count and the
// amounts of the files.
#include <gtest/gtest.h>

#include "core/dados/UDmMs.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo14/UnitRel14.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"

namespace {

using namespace Qt::StringLiterals;

// Each `linha` of the document's one annex: its number and its columns.
QList<QPair<QString, QStringList>> numerosEColunas(tcems::TransparenciaMS& ms) {
    QList<QPair<QString, QStringList>> r;
    for (const tcems::ElementoXml* l : teste::documento::linhasDoAnexo(*ms.documento.raiz().filhos().at(0)))
        r << qMakePair(teste::documento::textoDe(*l, u"numero"_s), teste::documento::colunasDe(*l));
    return r;
}

}  // namespace

TEST(MapasAnexos7e14Demo, ImpressosParaOTceMsEscritosPelosMapas) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    ui::ScriptedResponder respostas;
    ASSERT_NO_FATAL_FAILURE(teste::janelas::imprimeComoATelaMs<TForm07>(respostas, 5));
    ASSERT_NO_FATAL_FAILURE(teste::janelas::imprimeComoATelaMs<TForm14>(respostas, 0));
    ASSERT_TRUE(DMMS->ANX7);
    ASSERT_TRUE(DMMS->ANX14);
    DMMS->NUM_BIM = u"6"_s;

    {
        tcems::TransparenciaMS ms(*DMMS);
        ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, u"7"_s));
        const auto linhas = numerosEColunas(ms);
        ASSERT_EQ(linhas.size(), 56);
        ClientDataSet quadro(u"quadro"_s);
        quadro.LoadFromFile(amb.dados(u"RREO_ANX07_462.XML"_s));
        for (const auto& [numero, c] : linhas) {
            const int n = numero.toInt();
            ASSERT_EQ(c.size(), n == 56 ? 1 : n > 37 ? 6 : 4) << n;
        }
        // Line 1 is row 1, line 54 (the primary result) row 80.
        ASSERT_TRUE(quadro.Locate(u"ORDEM"_s, 1.0));
        EXPECT_EQ(linhas[0].second[2], tcems::regraTexto(quadro.FieldByName(u"ACUMULADA"_s)));
        ASSERT_TRUE(quadro.Locate(u"ORDEM"_s, 80.0));
        EXPECT_EQ(linhas[53].second[2], tcems::regraTexto(quadro.FieldByName(u"ACUMULADA"_s)));
        EXPECT_NE(linhas[53].second[2], u"0.00"_s);
    }
    {
        tcems::TransparenciaMS ms(*DMMS);
        ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, u"14"_s));
        const auto linhas = numerosEColunas(ms);
        ASSERT_EQ(linhas.size(), 12);
        ClientDataSet quadro(u"quadro"_s);
        quadro.LoadFromFile(amb.dados(u"ANX14_RREO.XML"_s));
        // Revenue lines 1 to 3 are rows 2 to 4; the application grupo has a
        // fourth column; line 12 is the balance.
        ASSERT_TRUE(quadro.Locate(u"ORDEM"_s, 2));
        EXPECT_EQ(linhas[0].second, (QStringList{tcems::regraTexto(quadro.FieldByName(u"PREV_ATUAL"_s)),
                                                 tcems::regraTexto(quadro.FieldByName(u"ACUMULADA"_s), u"0"_s),
                                                 tcems::regraTexto(quadro.FieldByName(u"SALDO"_s), u"0"_s)}));
        EXPECT_EQ(linhas[3].second.size(), 4);
        ASSERT_TRUE(quadro.Locate(u"ORDEM"_s, 14));
        EXPECT_EQ(linhas[11].second.last(), tcems::regraTexto(quadro.FieldByName(u"SALDO"_s), u"0"_s));
    }
}
