// The chamber's RCL entry: what is typed in the grid reaches the RCL store.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/rcl/ParamRCL.h"
#include "core/comum/RegistroJanelas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/CelulaDoArquivo.h"
#include "tests/comum/FechamentoPelaBarra.h"
#include "tests/comum/OutraCopia.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/core/digitacao/DigitacaoGrade.h"

using namespace Qt::StringLiterals;

namespace {

// The other copy: "grava|<store>|<year>|<field>|<figure>" (the store's path
// given, since this test's fixture makes an installation of its own) sets
// the cell under the store's lock and says "gravou".
bool fazPapelDeOutraCopia() {
    const QStringList papel = teste::papelDeOutraCopia().split(u'|');
    if (papel.first() != u"grava"_s) return false;
    teste::gravaCelula(papel[1], u"ANO"_s, papel[2], papel[3], papel[4]);
    teste::dizAoTeste(u"gravou"_s);
    return true;
}

class ParamRCLTest : public ::testing::Test {
protected:
    void SetUp() override {
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        arquivo = BuscaCaminho("D") + "ANX3_RCL_TOT.XML";
    }
    std::unique_ptr<TfrmparamRCL> abre() {
        auto janela = std::make_unique<TfrmparamRCL>();
        janela->show();
        return janela;
    }
    // The store's rows as a reader finds them: {ANO, BIM1..BIM6, SALD_ANT},
    // nulls as -1, in file order.
    QList<QList<double>> loja() {
        ClientDataSet cds;
        cds.LoadFromFile(arquivo);
        QList<QList<double>> linhas;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            QList<double> l{double(cds.FieldByName("ANO").AsInteger())};
            for (const char* f : {"BIM1", "BIM2", "BIM3", "BIM4", "BIM5", "BIM6", "SALD_ANT"})
                l << (cds.FieldByName(f).IsNull() ? -1 : cds.FieldByName(f).AsFloat());
            linhas << l;
        }
        return linhas;
    }
    // What the RGF annexes do with the store: the row of the year, through a
    // filter, first row; the figure of the field.
    double figuraRGF(int ano, const QString& campo) {
        ClientDataSet cds;
        cds.LoadFromFile(arquivo);
        cds.SetFilter(u"ANO=%1"_s.arg(ano));
        cds.SetFiltered(true);
        cds.First();
        return cds.Eof() ? -1 : cds.FieldByName(campo).AsFloat();
    }
    // Closed as the title bar closes it: the save runs once the event loop
    // takes over (the posted events are handled here).
    static void fechaPelaBarra(TfrmparamRCL& j) {
        teste::fechaPelaBarra(j);
        QCoreApplication::processEvents();
    }
    int linhaDoAno(TfrmparamRCL& j, int ano) {
        auto* m = j.gridpesquisa->modelo();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, m->coluna("ANO")), Qt::DisplayRole).toString() == QString::number(ano)) return r;
        return -1;
    }
    teste::AmbienteBaseDados amb{true, false};
    std::unique_ptr<Tdm> modulo;
    QString arquivo;
};

}  // namespace

TEST_F(ParamRCLTest, JanelaComSeusTextos) {
    ASSERT_TRUE(janelas::registrada("frmparamRCL"));
    std::unique_ptr<QWidget> w(janelas::cria("FrmparamRCL"));
    auto* j = qobject_cast<TfrmparamRCL*>(w.get());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->objectName(), "frmparamRCL");
    EXPECT_EQ(j->windowTitle(), "Receita Corrente Líquida");
    EXPECT_EQ(j->Panel1->text(), "Parâmetros Necessários Para Calculo dos anexos");
    EXPECT_EQ(j->Label1->text().toStdString(),
              "Preencha o quadro abaixo com os respectivos valores em milhares da Receita Corrente Líquida referente "
              "aos ultimos 12 \nmeses totalizados no período em questão.\n\nATENÇÃO: O preenchimento dessa tabela "
              "é obrigatório sempre para o LEGISLATIVO e para o EXECUTIVO que não tenha os \ndados do ano anterior.");
    EXPECT_EQ(j->Label2->text().toStdString(),
              "OBS: Não digitar a coluna de mês de referencia, e sim a coluna Total referente aos ultimos 12 meses, "
              "\nda Receita Corrente Líquida calculada na prefeitura no bimestre em questão (em unidade de Real e não "
              "em Milhares).");
    EXPECT_EQ(j->Label2->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(j->btnOK->text(), "OK");
    EXPECT_TRUE(j->btnOK->isDefault());
    EXPECT_EQ(j->btnFechar->text(), "Fechar");
}

// A chamber without a store types the figure of the second bimester with a
// point as decimal separator; the RGF annexes then find it in the store.
TEST_F(ParamRCLTest, RCLDigitadaChegaALojaQueOsAnexosRGFLeem) {
    ASSERT_FALSE(QFile::exists(arquivo));
    ui::ScriptedResponder r;
    auto j = abre();
    ASSERT_TRUE(QFile::exists(arquivo)) << "created on show";
    ASSERT_EQ(j->gridpesquisa->modelo()->rowCount(), 2);
    EXPECT_EQ(linhaDoAno(*j, 2011), 0);
    EXPECT_EQ(linhaDoAno(*j, 2012), 1);
    EXPECT_EQ(loja(), (QList<QList<double>>{{2011, 0, 0, 0, 0, 0, 0, 0}, {2012, 0, 0, 0, 0, 0, 0, 0}}));

    QLineEdit* editor = teste::digita(j->gridpesquisa, 1, "BIM2", "1234567.89", false);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "1234567.89") << "a point typed off the keypad stays: it may group thousands";
    teste::tecla(editor, Qt::Key_Return);
    j->btnOKClick();
    EXPECT_EQ(j->cdsRecCorLiq.GetState(), ClientDataSet::State::Browse) << "OK posts the row";
    EXPECT_TRUE(j->isVisible()) << "and the window stays open";
    j->btnFecharClick();
    EXPECT_EQ(j->result(), QDialog::Rejected);

    EXPECT_DOUBLE_EQ(figuraRGF(2012, "BIM2"), 1234567.89);
    EXPECT_DOUBLE_EQ(figuraRGF(2012, "BIM4"), 0);
    EXPECT_TRUE(r.caixas().isEmpty());
}

// Each row is posted when the cursor leaves it; "Fechar" loses only the row
// still being edited.
TEST_F(ParamRCLTest, FecharGuardaLinhasPostadasEPerdeSoAEmEdicao) {
    ui::ScriptedResponder r;
    auto j = abre();
    teste::digita(j->gridpesquisa, 0, "BIM6", "900000");  // 2011
    teste::digita(j->gridpesquisa, 1, "BIM1", "150000");  // 2012: posts the 2011 row
    teste::digita(j->gridpesquisa, 1, "BIM2", "160000");  // still being edited
    EXPECT_EQ(j->cdsRecCorLiq.GetState(), ClientDataSet::State::Edit);
    j->btnFecharClick();
    EXPECT_EQ(loja(), (QList<QList<double>>{{2011, 0, 0, 0, 0, 0, 900000, 0}, {2012, 0, 0, 0, 0, 0, 0, 0}}));

    // Closed any other way, the row being edited is kept too.
    auto k = abre();
    teste::digita(k->gridpesquisa, 1, "BIM1", "150000");
    fechaPelaBarra(*k);
    EXPECT_FALSE(k->isVisible());
    EXPECT_DOUBLE_EQ(figuraRGF(2012, "BIM1"), 150000);
    EXPECT_DOUBLE_EQ(figuraRGF(2011, "BIM6"), 900000);
}

// Rows of other years stay and are shown in year order; the user may add one.
TEST_F(ParamRCLTest, AnosDigitadosFicamEmOrdem) {
    {
        ClientDataSet cds;
        cds.AddFieldDef("ANO", FieldType::Integer);
        cds.AddFieldDef("NOME", FieldType::String, 40);
        for (const char* f : {"BIM1", "BIM2", "BIM3", "BIM4", "BIM5", "BIM6", "SALD_ANT"})
            cds.AddFieldDef(f, FieldType::Currency);
        cds.CreateDataSet();
        for (int ano : {2012, 2009, 2011}) {
            cds.Append();
            cds.FieldByName("ANO").SetAsInteger(ano);
            cds.FieldByName("BIM1").SetAsCurrency(ano);
            cds.Post();
        }
        cds.SaveToFile(arquivo);
    }
    ui::ScriptedResponder r;
    auto j = abre();
    EXPECT_EQ(linhaDoAno(*j, 2009), 0);
    EXPECT_EQ(linhaDoAno(*j, 2011), 1);
    EXPECT_EQ(linhaDoAno(*j, 2012), 2);
    // Down on the last row appends a row.
    j->gridpesquisa->setCurrentIndex(j->gridpesquisa->modelo()->index(2, 0));
    teste::tecla(j->gridpesquisa, Qt::Key_Down);
    ASSERT_EQ(j->gridpesquisa->modelo()->rowCount(), 4);
    teste::digita(j->gridpesquisa, 3, "ANO", "2010");
    teste::digita(j->gridpesquisa, 3, "BIM3", "77,5");
    j->btnOKClick();
    j->btnFecharClick();
    ASSERT_EQ(loja().size(), 4);
    EXPECT_DOUBLE_EQ(figuraRGF(2010, "BIM3"), 77.5);
    EXPECT_DOUBLE_EQ(figuraRGF(2009, "BIM1"), 2009);

    auto k = abre();
    for (int ano : {2009, 2010, 2011, 2012}) EXPECT_EQ(linhaDoAno(*k, ano), ano - 2009) << ano;
    k->btnFecharClick();
}

// Text in an amount column is refused with a message; the rows already
// posted and saved are untouched.
TEST_F(ParamRCLTest, TextoNaColunaDeValorERecusado) {
    ui::ScriptedResponder r;
    auto j = abre();
    QCoreApplication::processEvents();  // the window's first activation re-reads the file by year
    teste::digita(j->gridpesquisa, 1, "BIM1", "500");
    j->btnOKClick();
    teste::digita(j->gridpesquisa, 1, "BIM2", "abc");
    QCoreApplication::processEvents();  // the cell opens again once its editor has closed
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, "Número inválido favor redigitá-lo!");
    auto* m = j->gridpesquisa->modelo();
    const QModelIndex celula = m->index(1, m->coluna("BIM2"));
    EXPECT_EQ(m->data(celula, Qt::DisplayRole).toString(), "0,00");
    // The typed text waits in its cell for correction, not lost.
    auto* editor = qobject_cast<QLineEdit*>(j->gridpesquisa->indexWidget(celula));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "abc");
    teste::digita(j->gridpesquisa, 1, "BIM2", "2.500,00");
    EXPECT_EQ(r.caixas().size(), 1);
    j->btnOKClick();
    j->btnFecharClick();
    EXPECT_DOUBLE_EQ(figuraRGF(2012, "BIM1"), 500);
    EXPECT_DOUBLE_EQ(figuraRGF(2012, "BIM2"), 2500);
}

// Another copy of the program saves the store (2012's first bimester) while
// the window is open on it, and its user types 2012's second bimester.
// Closing writes nothing and asks; reading again keeps the window open on
// both figures, and closing then writes them.
TEST_F(ParamRCLTest, OutraCopiaGravaALojaAbertaEFecharAvisaERele) {
    if (fazPapelDeOutraCopia()) return;
    ui::ScriptedResponder r;
    auto j = abre();
    teste::digita(j->gridpesquisa, 1, "BIM2", "160000");
    {
        teste::OutraCopia outra(u"grava|%1|2012|BIM1|150000"_s.arg(arquivo));
        ASSERT_FALSE(outra.espera(u"gravou"_s).isEmpty()) << outra.relato();
        EXPECT_TRUE(outra.termina()) << outra.relato();
    }
    r.responde(ui::Botao::Sim);
    fechaPelaBarra(*j);
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_TRUE(r.caixas()[0].texto.startsWith(u"O arquivo %1 foi alterado por outra cópia do programa"_s.arg(arquivo)))
        << r.caixas()[0].texto.toStdString();
    EXPECT_TRUE(j->isVisible()) << "read again: the window stays open";
    EXPECT_EQ(loja()[1], (QList<double>{2012, 150000, 0, 0, 0, 0, 0, 0})) << "nothing of this window written yet";

    r.limpa();
    fechaPelaBarra(*j);
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(loja()[1], (QList<double>{2012, 150000, 160000, 0, 0, 0, 0, 0}));
}

