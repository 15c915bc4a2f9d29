// The panel on which a window takes typed values: where it appears, its
// buttons, and the one-amount grid that reads what the accountant types.
#include <QHBoxLayout>
#include <gtest/gtest.h>

#include "core/anexo/PainelValores.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

// A window with an option row, as the annex frame gives one.
struct Janela {
    // Members are built in declaration order, so the window must stand before the option row that
    // takes it as parent. As its child, the row is deleted by the window.
    QWidget janela;
    QWidget* opcoes = new QWidget(&janela);
    Janela() {
        new QHBoxLayout(opcoes);
        janela.resize(640, 480);
        // Qt reports a child as visible only while its ancestors are shown, so the visibility
        // checks need a window that is really open.
        janela.show();
    }
};

TEST(PainelValores, AbreSobreTodaAJanelaEFechaNoMesmoBotao) {
    Janela j;
    int parametros = 0;
    auto* painel =
        new PainelValores(u"Panel4"_s, new QWidget, u"Texto do painel"_s, j.opcoes, &j.janela, [&] { ++parametros; });
    EXPECT_EQ(painel->objectName(), u"Panel4"_s);
    EXPECT_FALSE(painel->isVisible());
    EXPECT_EQ(painel->BitBtn1->text(), u"Parâmetros"_s);
    EXPECT_EQ(painel->BitBtn1->parentWidget(), j.opcoes);
    painel->BitBtn1->click();
    EXPECT_EQ(parametros, 1);
    EXPECT_FALSE(painel->isVisible()) << "what the button shows is the window's to decide";
    EXPECT_EQ(painel->BitBtn2, nullptr);  // saves nothing on request until asked to

    // Shown after the window was resized and over what was made after it
    // (the gauge): it covers all of the window.
    auto* depois = new QWidget(&j.janela);
    // A widget made after its siblings lies on top of them, and one added to a window already open
    // must be shown by hand. This one therefore hides the panel unless alterna raises it.
    depois->show();
    j.janela.resize(700, 500);
    depois->setGeometry(j.janela.rect());
    // The return value is the new state: true when this call opened the panel, false when it
    // closed it.
    EXPECT_TRUE(painel->alterna());
    EXPECT_TRUE(painel->isVisible());
    EXPECT_EQ(painel->geometry(), j.janela.rect());
    // The point is the middle of the 700 x 500 window. childAt gives the deepest widget there,
    // which may be something inside the panel, so an ancestor match counts as well.
    QWidget* noMeio = j.janela.childAt(350, 250);
    EXPECT_TRUE(noMeio == painel || painel->isAncestorOf(noMeio));
    EXPECT_FALSE(painel->alterna());
    EXPECT_FALSE(painel->isVisible());
}

TEST(PainelValores, ConfirmarEFecharChamamOQueAJanelaDefine) {
    Janela j;
    auto* painel = new PainelValores(u"Panel4"_s, new QWidget, u"Texto"_s, j.opcoes, &j.janela, [] {});
    QStringList chamadas;
    // The first function belongs to Confirmar, the second to Fechar. The clicks below come in the
    // opposite order, so swapped functions would change the recorded list.
    painel->adicionaBotoes([&] { chamadas << u"confirma"_s; }, [&] { chamadas << u"fecha"_s; });
    EXPECT_EQ(painel->BitBtn2->text(), u"Confirmar"_s);
    EXPECT_TRUE(painel->BitBtn2->isDefault());
    EXPECT_EQ(painel->BitBtn3->text(), u"Fechar"_s);
    EXPECT_FALSE(painel->BitBtn3->isDefault());
    painel->BitBtn3->click();
    painel->BitBtn2->click();
    EXPECT_EQ(chamadas, QStringList({u"fecha"_s, u"confirma"_s}));
}

// The target file as the windows keep it: a caption and the amount.
struct Meta {
    ClientDataSet cds{u"cdsMetas"_s};
    // With comLinha false the dataset is open but has no record, which is a different case from a
    // closed one.
    explicit Meta(bool comLinha = true) {
        cds.AddFieldDef(u"NOME"_s, FieldType::String, 60);
        cds.AddFieldDef(u"VALOR"_s, FieldType::Currency);
        cds.CreateDataSet();
        if (!comLinha) return;
        cds.Append();
        cds.FieldByName(u"NOME"_s).SetAsString(u"META"_s);
        cds.FieldByName(u"VALOR"_s).SetAsCurrency(1500.5);
        cds.Post();
    }
    // Reads the current record, and during an edit that includes the amount not yet posted.
    double valor() { return cds.FieldByName(u"VALOR"_s).AsFloat(); }
};

struct CasoDigitado {
    const char* texto;
    double esperado;
};

TEST(GradeValor, LeOValorComoOContadorEscreve) {
    // The dot groups thousands and the comma starts the decimals, so "1.234.567,89" is 1234567.89.
    // Grouping is optional, as "1234567,89" gives the same amount.
    const CasoDigitado casos[] = {
        {"1.234.567,89", 1234567.89},
        {"-1.250.000,50", -1250000.50},
        {"99", 99},
        {"0,5", 0.5},
        {"1234567,89", 1234567.89},
        {"-0,01", -0.01},
    };
    for (const CasoDigitado& c : casos) {
        SCOPED_TRACE(c.texto);
        // Each case needs a fresh dataset, because the one before ends in Edit with its amount
        // changed.
        Meta m;
        GradeValor grade(u"DBGrid1"_s, u"Informe o Valor Para  Meta  Fiscal"_s, m.cds, u"VALOR"_s);
        grade.mostra();
        EXPECT_EQ(grade.item(0, 0)->text(), u"1.500,50"_s);
        EXPECT_EQ(m.cds.GetState(), ClientDataSet::State::Browse) << "showing is not editing";
        // It must exist before the text is set, since it collects the message boxes which that
        // change may open.
        ui::ScriptedResponder r;
        grade.item(0, 0)->setText(QString::fromUtf8(c.texto));
        EXPECT_TRUE(r.caixas().isEmpty());
        // The typed amount is in the record but not posted; saving or cancelling it is left to the
        // code that uses the grid.
        EXPECT_EQ(m.cds.GetState(), ClientDataSet::State::Edit);
        EXPECT_DOUBLE_EQ(m.valor(), c.esperado);
    }
}

TEST(GradeValor, TextoQueNaoEhNumeroEhRecusadoEOValorVolta) {
    // The whole text must read as one number: a second comma, a trailing letter or a currency sign
    // is enough to refuse it, even when part of it is numeric.
    const char* textos[] = {"abc", "1,234,56", "12a", "R$ 10,00"};
    for (const char* texto : textos) {
        SCOPED_TRACE(texto);
        Meta m;
        GradeValor grade(u"DBGrid1"_s, u"Título"_s, m.cds, u"VALOR"_s);
        grade.mostra();
        ui::ScriptedResponder r;
        grade.item(0, 0)->setText(QString::fromUtf8(texto));
        // An ASSERT, because the lines below index the first box. Putting the old text back also
        // changes the cell, and that must not raise a second box.
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_EQ(r.caixas()[0].titulo, u"Atenção"_s);
        EXPECT_EQ(r.caixas()[0].texto, u"'%1' não é um valor válido."_s.arg(QString::fromUtf8(texto)));
        EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Erro);
        EXPECT_EQ(grade.item(0, 0)->text(), u"1.500,50"_s);
        // A refused text must not even open an edit, otherwise the record would be left in Edit
        // with nothing to save.
        EXPECT_EQ(m.cds.GetState(), ClientDataSet::State::Browse);
        EXPECT_DOUBLE_EQ(m.valor(), 1500.5);
    }
}

// Before the window loads its file, or with a file without rows, the cell
// is empty and whatever is typed there goes nowhere.
TEST(GradeValor, SemLinhaNadaEhGravado) {
    Meta vazia(false);
    GradeValor grade(u"DBGrid1"_s, u"Título"_s, vazia.cds, u"VALOR"_s);
    grade.mostra();
    EXPECT_TRUE(grade.item(0, 0)->text().isEmpty());
    ui::ScriptedResponder r;
    grade.item(0, 0)->setText(u"10,00"_s);
    EXPECT_TRUE(r.caixas().isEmpty());
    // Browse together with an empty dataset shows that typing did not append a record to hold the
    // amount.
    EXPECT_EQ(vazia.cds.GetState(), ClientDataSet::State::Browse);
    EXPECT_TRUE(vazia.cds.IsEmpty());

    Meta fechada;
    // Here the row exists but the dataset is closed, so the grid has to look at that before it
    // reads the field, and typing must not reopen it.
    fechada.cds.Close();
    GradeValor outra(u"DBGrid1"_s, u"Título"_s, fechada.cds, u"VALOR"_s);
    outra.mostra();
    EXPECT_TRUE(outra.item(0, 0)->text().isEmpty());
    outra.item(0, 0)->setText(u"10,00"_s);
    EXPECT_FALSE(fechada.cds.Active());
}

}  // namespace
