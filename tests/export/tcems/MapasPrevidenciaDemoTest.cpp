// End to end on a copy of the demo installation of a client in Mato Grosso
// do Sul: the pension-fund windows (annexes V and XIII) printed as the
// TCE-MS screen opens them, then their annexes written from the files they
// left: annex V's 86 lines with their block's columns and the table's
// amounts, annex XIII's years up to 2044; valid against the court's schema.
#include <gtest/gtest.h>

#include "core/dados/UDmMs.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo13/UnitRel13.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"

namespace {

using namespace teste::documento;

using namespace Qt::StringLiterals;

// The template line's `SEQ` in the table.
int seqDaLinha(int linha) {
    const struct {
        int primeira, ultima, seq;
    } faixas[] = {{28, 45, 30}, {46, 46, 50}, {47, 47, 60},  {48, 55, 61}, {56, 56, 70},
                  {57, 60, 75}, {61, 80, 80}, {81, 82, 100}, {83, 86, 110}};
    for (const auto& f : faixas)
        if (linha >= f.primeira && linha <= f.ultima) return f.seq + linha - f.primeira;
    return linha;
}

}  // namespace

TEST(MapasPrevidenciaDemo, AnexosVEXIIIImpressosParaOTceMsEscritosPeloPrograma) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'N'"_s);
    ui::ScriptedResponder respostas;
    ASSERT_NO_FATAL_FAILURE(teste::janelas::imprimeComoATelaMs<TFQuadroV_577>(respostas, 5));
    ASSERT_NO_FATAL_FAILURE(teste::janelas::imprimeComoATelaMs<TForm13>(respostas, 0));
    ASSERT_TRUE(DMMS->ANX5);
    ASSERT_TRUE(DMMS->ANX13);
    DMMS->NUM_BIM = u"6"_s;

    tcems::TransparenciaMS ms(*DMMS);
    ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, u"5"_s));
    ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, u"13"_s));
    const auto& anexos = ms.documento.raiz().filhos();
    ASSERT_EQ(anexos.size(), 2u);

    // Annex V: every line, its block's columns, the table's amounts.
    ClientDataSet quadro(u"quadro"_s);
    quadro.LoadFromFile(amb.dados(u"RREO_ANX05_577.XML"_s));
    quadro.SetIndexFieldNames(u"SEQ"_s);
    int linhas = 0;
    for (const auto& g : anexos[0]->filhos()) {
        if (g->nome() != u"grupo"_s) continue;
        for (const auto& l : g->filhos()) {
            if (l->nome() != u"linha"_s) continue;
            ++linhas;
            const int numero = textoDe(*l, u"numero"_s).toInt();
            const QStringList c = colunasDe(*l);
            ASSERT_TRUE(quadro.FindKey({seqDaLinha(numero)})) << numero;
            auto campo = [&](const char* nome) { return tcems::regraTexto(quadro.FieldByName(QLatin1String(nome))); };
            if (numero == 56) {
                EXPECT_EQ(c, QStringList{campo("ACUMULADO")});
            } else if (numero >= 57 && numero <= 60) {
                EXPECT_EQ(c, (QStringList{campo("PREV_ATUAL"), campo("ACUMULADO_ANT"), campo("ACUMULADO")})) << numero;
            } else if (numero >= 28 && numero <= 46) {
                EXPECT_EQ(c, (QStringList{campo("PREV_INICIAL"), campo("PREV_ATUAL"), campo("PERIODO"),
                                          campo("ACUMULADO"), campo("RP_NAO_PROCESSADO"), campo("ACUMULADO_ANT"),
                                          campo("RP_NAO_PROCESSADO_ANT")}))
                    << numero;
            } else {
                EXPECT_EQ(c, (QStringList{campo("PREV_INICIAL"), campo("PREV_ATUAL"), campo("PERIODO"),
                                          campo("ACUMULADO"), campo("ACUMULADO_ANT")}))
                    << numero;
            }
        }
    }
    EXPECT_EQ(linhas, 86);

    // Annex XIII: the typed years from 2011 to 2044.
    ClientDataSet projecao(u"projecao"_s);
    projecao.LoadFromFile(amb.dados(u"ANX13_RREO_MS.XML"_s));
    projecao.SetIndexFieldNames(u"ANO"_s);
    const tcems::ElementoXml* grupo = anexos[1]->filho(u"grupo"_s);
    ASSERT_NE(grupo, nullptr);
    QList<int> anos;
    for (const auto& l : grupo->filhos()) {
        if (l->nome() != u"linha"_s) continue;
        const int ano = textoDe(*l, u"exercicio"_s).toInt();
        anos << ano;
        ASSERT_TRUE(projecao.FindKey({ano})) << ano;
        const QStringList c = colunasDe(*l);
        ASSERT_EQ(c.size(), 4);
        EXPECT_EQ(c[0], tcems::regraTexto(projecao.FieldByName(u"RECEITA"_s)));
        EXPECT_EQ(c[2], tcems::regraTexto(projecao.FieldByName(u"SALDO"_s)));
    }
    ASSERT_EQ(anos.size(), 34);
    EXPECT_EQ(anos.first(), 2011);
    EXPECT_EQ(anos.last(), 2044);

    const QString arquivo = amb.demo.raiz.filePath(u"RREO_MS.XML"_s);
    ms.SALVA_ARQUIVO(ms.documento.linhas(), arquivo, u"ISO"_s);
    EXPECT_EQ(teste::validaEsquema(arquivo), QString());
}
