// End to end on a copy of the demo installation of a client in Mato Grosso
// do Sul: the annex XVIII window printed as the TCE-MS screen opens it, then annex XVIII written by the program's map
// from the files it left.
#include <gtest/gtest.h>

#include "core/rotinas/Caminhos.h"
#include "core/dados/UDmMs.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo18/UnitRel18.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/rreo/anexo18/FontesAnexo18.h"

namespace {

using namespace Qt::StringLiterals;

// Each `linha` of the document's one annex, by number: its columns.
QMap<int, QStringList> linhasDoAnexo(tcems::TransparenciaMS& ms) {
    QMap<int, QStringList> r;
    for (const auto& g : ms.documento.raiz().filhos().at(0)->filhos()) {
        if (g->nome() != u"grupo"_s) continue;
        for (const auto& l : g->filhos()) {
            if (l->nome() != u"linha"_s) continue;
            QStringList c;
            for (const auto& x : l->filhos())
                if (x->nome() == u"coluna"_s) c << x->texto();
            r.insert(l->filho(u"numero"_s)->texto().toInt(), c);
        }
    }
    return r;
}

// The summary row of `grupo` and `ordem`, its fields by the text rule.
QStringList doResumo(ClientDataSet& resumo, int grupo, int ordem, const QStringList& campos) {
    if (!resumo.Locate(u"GRUPO;ORDEM"_s, {grupo, ordem})) return QStringList(campos.size(), u"0.00"_s);
    QStringList r;
    for (const QString& c : campos) r << tcems::regraTexto(resumo.FieldByName(c));
    return r;
}

}  // namespace

TEST(MapaAnexo18Demo, AnexoXVIIIImpressoParaOTceMsEscritoPeloMapa) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    ui::ScriptedResponder respostas;
    // The files of the annexes the summary repeats, as their windows leave
    // them for the 3rd bimester.
    anexo18::gravaFontes(BuscaCaminho("D"), 3);
    ASSERT_NO_FATAL_FAILURE(teste::janelas::imprimeComoATelaMs<TForm17>(respostas, 2));
    ASSERT_TRUE(DMMS->ANX18);
    DMMS->NUM_BIM = u"3"_s;

    tcems::TransparenciaMS ms(*DMMS);
    ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, u"18"_s));
    const auto linhas = linhasDoAnexo(ms);
    ASSERT_EQ(linhas.size(), 51);

    ClientDataSet resumo(u"resumo"_s);
    resumo.LoadFromFile(amb.dados(u"ANX17_RESUMO.XML"_s));
    const QStringList pa{u"PERIODO"_s, u"ACUMULADA"_s};
    EXPECT_EQ(linhas[2], doResumo(resumo, 1, 1, pa));
    EXPECT_EQ(linhas[5], doResumo(resumo, 1, 5, pa));
    EXPECT_EQ(linhas[13], doResumo(resumo, 1, 11, pa));
    EXPECT_EQ(linhas[14], doResumo(resumo, 2, 11, pa));
    EXPECT_EQ(linhas[16], doResumo(resumo, 3, 13, {u"ACUMULADA"_s}));
    EXPECT_EQ(linhas[26], doResumo(resumo, 5, 23, {u"PREV_INICIAL"_s, u"ACUMULADA"_s, u"PERC"_s}));
    EXPECT_EQ(linhas[50], doResumo(resumo, 15, 36, {u"ACUMULADA"_s, u"PERC"_s, u"SALDO"_s}));
    EXPECT_NE(linhas[4].first(), u"0.00"_s);  // the demo has revenue

    // Line 1 is the sum of lines 2 to 6 (with 5 and 6 crossed, it is the same
    // sum).
    double soma = 0;
    for (int n = 2; n <= 6; ++n) soma += linhas[n].at(1) == u"0.00"_s ? 0 : linhas[n].at(1).toDouble();
    EXPECT_NEAR(linhas[1].at(1).toDouble(), soma, 0.005);

    // No payables table of annex IX yet: placeholders. The minimums and the
    // annex XI rows from the files the windows wrote.
    EXPECT_EQ(linhas[27], QStringList(4, u"0.00"_s));
    ClientDataSet mde(u"mde"_s);
    mde.LoadFromFile(amb.dados(u"ANX10_MDE.XML"_s));
    ASSERT_TRUE(mde.Locate(u"SEQ"_s, 1));
    EXPECT_EQ(linhas[34], (QStringList{tcems::regraTexto(mde.FieldByName(u"ACUMULADO"_s)), u"25.00"_s,
                                       tcems::regraTexto(mde.FieldByName(u"APLICADO"_s))}));
    ClientDataSet xi(u"xi"_s);
    xi.LoadFromFile(amb.dados(u"ANX11_RESUMOMS.XML"_s));
    ASSERT_TRUE(xi.Locate(u"SEQ"_s, 1));
    EXPECT_EQ(linhas[38], (QStringList{tcems::regraTexto(xi.FieldByName(u"ACUMULADA"_s)),
                                       tcems::regraTexto(xi.FieldByName(u"SALDO"_s))}));
    EXPECT_EQ(linhas[51], QStringList{u"0.00"_s});
}
