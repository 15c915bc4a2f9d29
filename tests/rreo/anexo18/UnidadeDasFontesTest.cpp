// The summary prints in reais: a source annex printed in R$ 1000 just
// before it must not reach the summary as reais. Each case prints the
// source annex on the demo in R$ 1 and then in R$ 1000 (bimester 3), then
// the summary: the figure the summary shows is the one in reais.
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

#include "platform/text/Numeros.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "rreo/anexo18/UnitRel18.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/rreo/anexo18/FontesAnexo18.h"

using teste::janelas::AmbienteJanela;
using teste::janelas::escolheBimestre;
using teste::janelas::textoPdf;

namespace {

using namespace Qt::StringLiterals;

struct UnidadeDasFontes : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        anexo18::gravaFontes(BuscaCaminho(u"D"_s), 3);
    }
};

// Prints window J for the third bimester in R$ 1 (unidade 0) or R$ 1000 (1).
template <class J>
void imprimeTerceiroBimestre(int unidade) {
    J w;
    w.show();
    escolheBimestre(w, 2);
    w.grunid->setItemIndex(unidade);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
}

// A figure of a file the summary reads, by its key.
double valorDoArquivo(const QString& arquivo, const QString& chave, int linha, const QString& campo) {
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    EXPECT_TRUE(cds.Locate(chave, linha)) << arquivo.toStdString() << " " << linha;
    return cds.FieldByName(campo).AsFloat();
}

// A source whose file the summary takes as reais whatever the unit the
// annex printed in: what the summary shows of each row.
struct CasoEmReais {
    const char* anexo;
    std::function<void(int)> imprime;  // the source annex, in the unit given
    QString arquivo;                   // the file the summary reads
    QString chave;
    QList<int> linhas;
    QString campo;
};

}  // namespace

// Annex X's education minimums (lines 38 and 13 of annex X, the 25 % and
// the 60 %): on the demo, bimester 3, 17,128,811.02 and 10,542,185.40
// reais in R$ 1, so 17,128.81102 and 10,542.18540 in the table in R$ 1000;
// the minimums file kept 17,128.8110 and 10,542.1854 and the summary
// printed "17.128,81" as reais. It shows the reais, to the cent. The RCL
// store (annex III) and annex V's file are kept in reais by their annexes:
// the RCL of bimester 3, 81,394,335.06, and annex V's lines 27, 47 and 50,
// 7,657,783.06 - 5,863,207.02 = 1,794,576.04, reach the summary unchanged.
TEST_F(UnidadeDasFontes, UmaFonteEmMilharChegaAoResumoEmReais) {
    const CasoEmReais casos[] = {
        {"10", imprimeTerceiroBimestre<TFQuadroX_577>, u"ANX10_MDE.XML"_s, u"SEQ"_s, {1, 2}, u"ACUMULADO"_s},
        {"3", imprimeTerceiroBimestre<TForm03>, u"ANX3_RCL_TOT.XML"_s, u"ANO"_s, {2012}, u"BIM3"_s},
        {"5", imprimeTerceiroBimestre<TFQuadroV_577>, u"RREO_ANX05_577.XML"_s, u"SEQ"_s, {27, 47, 50},
         u"ACUMULADO"_s},
    };
    for (const CasoEmReais& c : casos) {
        SCOPED_TRACE(c.anexo);
        const QString arquivo = amb.dados(c.arquivo);
        QFile::remove(arquivo);  // the annex's own file in place of the hand-written one
        c.imprime(0);
        QList<double> reais;
        for (int l : c.linhas) reais << valorDoArquivo(arquivo, c.chave, l, c.campo);
        c.imprime(1);

        TForm17 w;
        w.show();
        escolheBimestre(w, 2);
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        const QString texto = textoPdf(amb.pdf(u"STN_RREO_ANX173.PDF"_s)).simplified();
        for (qsizetype i = 0; i < c.linhas.size(); ++i) {
            EXPECT_GT(reais[i], 1000.0) << "a figure the unit changes";
            EXPECT_DOUBLE_EQ(valorDoArquivo(arquivo, c.chave, c.linhas[i], c.campo), reais[i]);
            const QString impresso = numeros::formata(u"#,0.00;-#,0.00"_s, reais[i]);
            EXPECT_TRUE(texto.contains(impresso)) << impresso.toStdString();
        }
    }
}

// A source that other readers read in the unit it was printed in: printed
// in R$ 1000, the summary is refused naming the annex, and its earlier file
// stays.
TEST_F(UnidadeDasFontes, UmaFonteLidaNaUnidadeEmMilharRecusaOResumo) {
    const struct {
        const char* anexo;
        std::function<void(int)> imprime;
    } casos[] = {
        {"1", imprimeTerceiroBimestre<TForm01>},
        {"11", imprimeTerceiroBimestre<TForm11_Novo>},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anexo);
        anexo18::gravaFontes(BuscaCaminho(u"D"_s), 3);
        c.imprime(1);
        const QString resumo = amb.dados(u"ANX17_RESUMO.XML"_s);
        QFile::remove(resumo);

        TForm17 w;
        w.show();
        escolheBimestre(w, 2);
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        EXPECT_FALSE(w.UltimaImpressaoCompleta());
        const QString anexo = QString::fromLatin1(c.anexo);
        EXPECT_EQ(r.textos(), QStringList{u"O Anexo %1 foi calculado para outro período ou em R$ 1.000! Recalcule o "
                                          u"Anexo %1 em R$ 1 referente ao periodo em questão!"_s.arg(anexo)});
        EXPECT_FALSE(QFile::exists(resumo));

        // The same annex printed again in R$ 1 lets the summary print.
        c.imprime(0);
        ui::ScriptedResponder de_novo;
        w.BtnImprimirClick();
        EXPECT_TRUE(w.UltimaImpressaoCompleta()) << de_novo.textos().join(u" | "_s).toStdString();
    }
}
