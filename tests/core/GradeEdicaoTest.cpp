// The entry windows' grid typed into as a user does: amounts as an
// accountant writes them, the money format, a refused value kept in its cell
// for correction, and the row posted when the cursor leaves it.
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/GradeEdicao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/core/DigitacaoGrade.h"

namespace {

// cds is declared before grade and so destroyed after it, which matters because the grid is given
// its address. The three rows start with VALOR01 null.
struct Grade {
    ClientDataSet cds{QStringLiteral("cdsDados")};
    GradeEdicao grade;
    Grade() {
        cds.AddFieldDef("SEQ", FieldType::Integer);
        cds.AddFieldDef("NOCAT", FieldType::String, 30);
        cds.AddFieldDef("VALOR01", FieldType::Currency);
        cds.CreateDataSet();
        for (int i = 1; i <= 3; ++i) {
            cds.Append();
            cds.FieldByName("SEQ").SetAsInteger(i);
            cds.FieldByName("NOCAT").SetAsString(QStringLiteral("LINHA %1").arg(i));
            cds.Post();
        }
        grade.setDataSet(&cds);
        grade.resize(600, 300);
        grade.show();
    }
    // Reads the formatted text through the model by zero-based row, without moving the dataset's
    // cursor.
    QString mostra(int linha) const {
        auto* m = grade.modelo();
        return m->data(m->index(linha, m->coluna("VALOR01")), Qt::DisplayRole).toString();
    }
    // Moves the dataset to the row, as SetRecNo counts from 1. A null gives -1, which none of the
    // tests expects as an amount.
    double valor(int linha) {
        cds.SetRecNo(linha + 1);
        return cds.FieldByName("VALOR01").IsNull() ? -1 : cds.FieldByName("VALOR01").AsFloat();
    }
};

// A dot is read by its context: in "1.000" it separates thousands, in "1000.5" it is the decimal
// mark. Whatever was typed, the display has dots for thousands, a comma and two decimals.
TEST(GradeEdicao, ValoresComoOContadorEscreveEMostradosNoFormatoDeDinheiro) {
    const struct {
        const char* digitado;
        double valor;
        const char* mostrado;
    } casos[] = {
        {"2.000,00", 2000, "2.000,00"},
        {"1000.5", 1000.5, "1.000,50"},
        {"1234,5", 1234.5, "1.234,50"},
        {"-1.234.567,89", -1234567.89, "-1.234.567,89"},
        {"1.000", 1000, "1.000,00"},
        {"0,5", 0.5, "0,50"},
        {"174110035", 174110035, "174.110.035,00"},
    };
    for (const auto& c : casos) {
        Grade g;
        ui::ScriptedResponder r;
        teste::digita(&g.grade, 0, "VALOR01", QString::fromUtf8(c.digitado));
        // Must come before valor(), which moves the dataset itself; the grid's own row change is
        // what should post the amount.
        g.grade.setCurrentIndex(g.grade.modelo()->index(1, 0));  // leaves the row: posted
        EXPECT_TRUE(r.caixas().isEmpty()) << c.digitado;
        EXPECT_EQ(g.mostra(0), QString::fromUtf8(c.mostrado)) << c.digitado;
        EXPECT_DOUBLE_EQ(g.valor(0), c.valor) << c.digitado;
    }
}

// A refused amount must not be lost: one message appears, then the cell is open again with the
// typed text, and correcting it goes through with no further message.
TEST(GradeEdicao, ValorRecusadoFicaNaCelulaParaCorrecao) {
    Grade g;
    ui::ScriptedResponder r;
    teste::digita(&g.grade, 1, "VALOR01", "2.000,0O");  // a letter O
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, "Número inválido favor redigitá-lo!");
    // The cell is open again with what was typed, ready for correction.
    const QModelIndex celula = g.grade.modelo()->index(1, g.grade.modelo()->coluna("VALOR01"));
    EXPECT_EQ(g.grade.currentIndex(), celula);
    auto* editor = qobject_cast<QLineEdit*>(g.grade.indexWidget(celula));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "2.000,0O");
    // Correcting it: the end of the text retyped.
    editor->end(false);
    // Removes the letter O at the end; the zero sent next completes "2.000,00".
    editor->backspace();
    QKeyEvent zero(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, "0");
    QCoreApplication::sendEvent(editor, &zero);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    // Lets work queued by the Return key run before the results are checked.
    QCoreApplication::processEvents();
    // Still the single message from the first attempt.
    EXPECT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(g.mostra(1), "2.000,00");
    g.grade.confirmaEdicao();
    // The cursor never left the row, so nothing has posted it yet and the test does so itself.
    g.cds.Post();
    EXPECT_DOUBLE_EQ(g.valor(1), 2000);
}

// Edits to several cells of one row stay pending together and are posted when another row is
// entered; Escape then discards only the row being edited.
TEST(GradeEdicao, LinhaGravadaAoSairDelaEEscCancela) {
    Grade g;
    ui::ScriptedResponder r;
    teste::digita(&g.grade, 0, "VALOR01", "10");
    EXPECT_EQ(g.cds.GetState(), ClientDataSet::State::Edit) << "still in the row: not posted yet";
    EXPECT_EQ(g.mostra(0), "10,00") << "the pending value shows";
    teste::digita(&g.grade, 0, "NOCAT", "RECEITA");
    teste::digita(&g.grade, 2, "VALOR01", "30");  // typing into another row posts the first
    // Both cells of row 0 were saved together by the move to row 2.
    EXPECT_DOUBLE_EQ(g.grade.modelo()->ValorNaLinha(0, "VALOR01").toDouble(), 10);
    EXPECT_EQ(g.grade.modelo()->ValorNaLinha(0, "NOCAT").toString(), "RECEITA");
    EXPECT_EQ(g.cds.GetState(), ClientDataSet::State::Edit);
    teste::tecla(&g.grade, Qt::Key_Escape);  // no editor open: the row's edit is cancelled
    EXPECT_EQ(g.cds.GetState(), ClientDataSet::State::Browse);
    // The 30 is gone and the cell is null again, shown as empty text and not as "0,00".
    EXPECT_EQ(g.mostra(2), "");
    EXPECT_TRUE(r.caixas().isEmpty());
}

// Only the keypad's dot becomes a comma; the one on the main keyboard stays a dot, so thousands
// can still be typed.
TEST(GradeEdicao, PontoDoTecladoNumericoViraVirgula) {
    Grade g;
    g.grade.delegado()->pontoViraVirgula = true;
    ui::ScriptedResponder r;
    const QModelIndex celula = g.grade.modelo()->index(0, g.grade.modelo()->coluna("VALOR01"));
    g.grade.setCurrentIndex(celula);
    g.grade.edit(celula);
    auto* editor = qobject_cast<QLineEdit*>(g.grade.indexWidget(celula));
    ASSERT_NE(editor, nullptr);
    // The keys below must build the text from nothing.
    editor->clear();
    const struct {
        int tecla;
        const char* texto;
        Qt::KeyboardModifiers mod;
    } teclas[] = {{Qt::Key_1, "1", Qt::NoModifier}, {Qt::Key_Period, ".", Qt::NoModifier},
                  {Qt::Key_2, "2", Qt::NoModifier}, {Qt::Key_3, "3", Qt::NoModifier},
                  {Qt::Key_4, "4", Qt::NoModifier}, {Qt::Key_Period, ".", Qt::KeypadModifier},
                  {Qt::Key_5, "5", Qt::NoModifier}};
    for (const auto& t : teclas) {
        // The two dots have the same key code and text; the modifier alone tells the keypad's from
        // the other.
        QKeyEvent e(QEvent::KeyPress, t.tecla, t.mod, QString::fromLatin1(t.texto));
        QCoreApplication::sendEvent(editor, &e);
    }
    EXPECT_EQ(editor->text(), "1.234,5");
    g.grade.confirmaEdicao();
    EXPECT_EQ(g.mostra(0), "1.234,50");
    EXPECT_TRUE(r.caixas().isEmpty());
}

}  // namespace
