// The Maranhão variant as a TCE-MA client has it: the text export to the
// export folder is off, so the RREO list asks for the court's workbook, and
// an annex opened from the list fills a copy of the court's old-format .xls
// (converted by LibreOffice) on a fresh copy of the demo installation.
#include <QApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo14/UnitRel14.h"
#include "rreo/lista/UAnexoimprime.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;

namespace {

// What the annex XIV window printed: whether the print ran to its end, and
// row 1 (the year's asset-sale revenue).
struct Impressao {
    bool completa = false;
    double linha1 = 0;
};

// Once the list has opened annex XIV (modally, over its backdrop): its only
// period, print, close.
void imprimeAnexo14QuandoAberto(Impressao* impressao) {
    teste::janelas::quandoAberta<TForm14>([impressao](TForm14& anexo) {
        anexo.combomes->setCurrentIndex(0);
        anexo.BtnImprimirClick();
        impressao->completa = anexo.UltimaImpressaoCompleta();
        EXPECT_TRUE(anexo.cdsAnx14.Locate(u"ORDEM"_s, 1));
        impressao->linha1 = anexo.cdsAnx14.FieldByName(u"ACUMULADA"_s).AsFloat();
    });
}

}  // namespace

TEST(DemoMaranhao, ListaPedeAPlanilhaDoTceEOAnexoPreencheACopiaDoXls) {
    if (office::conversorXls().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; scripts/setup installs libreoffice-calc-nogui";
    teste::janelas::AmbienteJanela amb(u"MA"_s);
    ASSERT_TRUE(amb.pronto());
    EXPECT_EQ(amb.valor(u"SELECT EXPORTLRF FROM PARAMORC"_s).toString(), u"N"_s)
        << "the text export stays off in Maranhão";

    TFrmImprime lista;
    lista.resize(900, 600);
    lista.show();
    ASSERT_TRUE(lista.pnlVisXLS->isVisible());
    EXPECT_EQ(lista.RzGroupArq->title(), u" Informe o Caminho da Planilha do TCE-MA "_s);

    // The user types the path of the workbook the court handed out.
    const QString livro = amb.livroTCEXls({u"Anexo I - BO"_s, u"Anexo XIV - Alienação"_s});
    ASSERT_FALSE(livro.isEmpty());
    lista.Edit1->setText(livro);

    QTreeWidgetItem* linha = lista.ListView1->topLevelItem(13);
    ASSERT_NE(linha, nullptr);
    ASSERT_EQ(linha->text(1), u"Anexo XIV"_s);
    lista.ListView1->setCurrentItem(linha);
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Sim);  // fill the workbook
    Impressao impressao;
    imprimeAnexo14QuandoAberto(&impressao);
    lista.ListView1Click();
    ASSERT_TRUE(impressao.completa) << r.textos().join(u" | "_s).toStdString();

    const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
    ASSERT_EQ(abertos.size(), 1) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(abertos[0].valor.endsWith(u".xlsx"_s)) << abertos[0].valor.toStdString();
    office::PastaTrabalhoLida copia;
    ASSERT_TRUE(copia.abre(abertos[0].valor));
    ASSERT_TRUE(copia.selecionaPlanilha(u"Anexo XIV - Alienação"_s));
    EXPECT_EQ(copia.celula(u"A4"_s).toString(), amb.cliente());
    EXPECT_EQ(copia.celula(u"A8"_s).toString(), u"2012 -  Janeiro - Dezembro"_s);
    // Row 1 of the annex two lines below its line of the sheet.
    EXPECT_GT(impressao.linha1, 0.0);
    EXPECT_NEAR(copia.celula(u"C13"_s).toDouble(), impressao.linha1, 1e-6);
    EXPECT_TRUE(QFile::exists(livro)) << "the court's own file stays";
    EXPECT_EQ(QFileInfo(livro).suffix(), u"xls"_s);
}
