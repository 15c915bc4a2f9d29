// End to end on a copy of the demo installation of a client in Mato Grosso
// do Sul: the health window printed as the TCE-MS screen opens it for
// bimester 6, then its annex written by the program's map from the health
// table and the staging file it left, line by line, valid against the
// court's schema; and the map's edges on a table edited by hand.
#include <QFile>
#include <gtest/gtest.h>

#include "core/dados/UDmMs.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/LeituraDocumento.h"

namespace {

using namespace teste::documento;

using namespace Qt::StringLiterals;

// The `coluna` texts of every template line, by its number.
QMap<QString, QStringList> colunasPorLinha(tcems::TransparenciaMS& ms) {
    QMap<QString, QStringList> r;
    for (const auto& a : ms.documento.raiz().filhos())
        for (const auto& g : a->filhos())
            if (g->nome() == u"grupo"_s)
                for (const auto& l : g->filhos())
                    if (l->nome() == u"linha"_s) r[textoDe(*l, u"numero"_s)] = colunasDe(*l);
    return r;
}

struct MapaAnexo16Demo : ::testing::Test {
    teste::janelas::AmbienteJanela amb{u"MS"_s};
    ui::ScriptedResponder respostas;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        TForm16 w;
        w.show();
        w.PreparaExportacaoMS(1);
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << respostas.textos().join(u" | "_s).toStdString();
        ASSERT_TRUE(DMMS->ANX16);
        DMMS->NUM_BIM = u"6"_s;
    }
};

}  // namespace

TEST_F(MapaAnexo16Demo, EveryLineTakesItsRow) {
    tcems::TransparenciaMS ms(*DMMS);
    ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, u"16"_s));
    const QMap<QString, QStringList> c = colunasPorLinha(ms);
    ASSERT_EQ(c.size(), 44);

    ClientDataSet t(u"t"_s), est(u"est"_s);
    t.LoadFromFile(amb.dados(u"RREO_ANX16_462.XML"_s));
    est.LoadFromFile(amb.dados(u"QM58AX16MA.XML"_s));
    auto campos = [&](int ordem, QStringList nomes) {
        QStringList r;
        if (!t.Locate(u"ORDEM"_s, ordem)) return tcems::repete(nomes.size());
        for (const QString& n : nomes) r << tcems::regraTexto(t.FieldByName(n));
        return r;
    };
    const QStringList quatro{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"PERC"_s};
    const QStringList cinco{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"NPROCESSADO"_s, u"PERC"_s};
    for (int l = 1; l <= 15; ++l) EXPECT_EQ(c[QString::number(l)], campos(l, quatro)) << l;
    for (int l = 16; l <= 30; ++l) EXPECT_EQ(c[QString::number(l)], campos(l, cinco)) << l;
    EXPECT_EQ(c[u"31"_s], campos(32, cinco));
    EXPECT_EQ(c[u"32"_s], campos(33, cinco));
    EXPECT_EQ(c[u"33"_s], campos(34, {u"ACUMULADA"_s, u"NPROCESSADO"_s}));
    ASSERT_TRUE(est.Locate(u"LINHA"_s, 62));
    EXPECT_EQ(c[u"34"_s], QStringList{tcems::regraTexto(est.FieldByName(u"F"_s))});
    EXPECT_NE(c[u"34"_s].first(), u"0.00"_s);
    // Lines 35 to 40: the subfunctions 301 to 306 by code.
    for (int l = 35; l <= 40; ++l) {
        ASSERT_TRUE(t.Locate(u"CODIGO"_s, QString::number(266 + l))) << l;
        EXPECT_EQ(c[QString::number(l)], campos(t.FieldByName(u"ORDEM"_s).AsInteger(), quatro)) << l;
    }
    EXPECT_NE(c[u"35"_s][2], u"0.00"_s);
    // Line 41: the other subfunctions (the administration's 122 and "Outras").
    double soma[4] = {0, 0, 0, 0};
    for (t.First(); !t.Eof(); t.Next()) {
        const QString codigo = t.FieldByName(u"CODIGO"_s).AsString();
        if (t.FieldByName(u"GRUPO"_s).AsInteger() != 8 || (codigo >= u"301"_s && codigo <= u"306"_s)) continue;
        for (int i = 0; i < 4; ++i) soma[i] += t.FieldByName(quatro[i]).AsFloat();
    }
    QStringList e41;
    for (double s : soma) e41 << tcems::regraFloat(s);
    EXPECT_EQ(c[u"41"_s], e41);
    EXPECT_EQ(c[u"42"_s], campos(50, quatro));
    EXPECT_EQ(c[u"43"_s], campos(43, quatro));
    QStringList e44;
    for (const QString& n : quatro) {
        double s = 0;
        for (int o : {44, 37})
            if (t.Locate(u"ORDEM"_s, o)) s += t.FieldByName(n).AsFloat();
        e44 << (s == 0 ? u"0.00"_s : tcems::regraFloat(s));
    }
    EXPECT_EQ(c[u"44"_s], e44);

    const QString arquivo = amb.demo.raiz.filePath(u"RREO_MS.XML"_s);
    ms.SALVA_ARQUIVO(ms.documento.linhas(), arquivo, u"ISO"_s);
    EXPECT_EQ(teste::validaEsquema(arquivo), QString());
}

// The edges of the map on the same files edited by hand: lines 44 and 41
// with nothing to add, a missing participation row, a missing row.
TEST_F(MapaAnexo16Demo, EdgesOnAnEditedTable) {
    const QString arquivo = amb.dados(u"RREO_ANX16_462.XML"_s);
    ClientDataSet t(u"t"_s);
    t.LoadFromFile(arquivo);
    // Only the rows of the layout's own subfunctions remain in grupo 8, and
    // row 44 goes; row 37 keeps 100 of PREV_INICIAL.
    for (t.First(); !t.Eof();) {
        const int ordem = t.FieldByName(u"ORDEM"_s).AsInteger();
        const QString codigo = t.FieldByName(u"CODIGO"_s).AsString();
        const bool fora = t.FieldByName(u"GRUPO"_s).AsInteger() == 8 && !(codigo >= u"301"_s && codigo <= u"306"_s);
        if (ordem == 44 || ordem == 20 || (fora && ordem != 37))
            t.Delete();
        else
            t.Next();
    }
    ASSERT_TRUE(t.Locate(u"ORDEM"_s, 37));
    t.Edit();
    t.FieldByName(u"CODIGO"_s).SetAsString(u"301"_s);  // still a layout code: not in line 41
    t.FieldByName(u"PREV_INICIAL"_s).SetAsFloat(100);
    t.FieldByName(u"PREV_ATUAL"_s).SetAsFloat(0);
    t.FieldByName(u"ACUMULADA"_s).SetAsFloat(0);
    t.FieldByName(u"PERC"_s).SetAsFloat(0);
    t.Post();
    t.SaveToFile(arquivo);
    ClientDataSet est(u"est"_s);
    est.LoadFromFile(amb.dados(u"QM58AX16MA.XML"_s));
    ASSERT_TRUE(est.Locate(u"LINHA"_s, 62));
    est.Delete();
    est.SaveToFile(amb.dados(u"QM58AX16MA.XML"_s));

    tcems::TransparenciaMS ms(*DMMS);
    ASSERT_NO_THROW(ms.CRIAR_XML(u"RREO"_s, u"16"_s));
    const QMap<QString, QStringList> c = colunasPorLinha(ms);
    EXPECT_EQ(c[u"44"_s], QStringList({u"100"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}));
    EXPECT_EQ(c[u"41"_s], QStringList({u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(c[u"34"_s], QStringList{u"0.00"_s});
    EXPECT_EQ(c[u"20"_s], tcems::repete(5));
    ASSERT_TRUE(t.Locate(u"ORDEM"_s, 50));
    EXPECT_EQ(c[u"42"_s].first(), tcems::regraTexto(t.FieldByName(u"PREV_INICIAL"_s)));

    // Without the minimum-percentage table line 34 has nothing to read: the
    // annex fails naming the file (the run then writes no document).
    ASSERT_TRUE(QFile::remove(amb.dados(u"QM58AX16MA.XML"_s)));
    tcems::TransparenciaMS semTabela(*DMMS);
    try {
        semTabela.CRIAR_XML(u"RREO"_s, u"16"_s);
        ADD_FAILURE() << "sem erro";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"QM58AX16MA.XML"_s)) << e.what();
    }
}
