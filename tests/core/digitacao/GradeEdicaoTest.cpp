// The entry windows' grid typed into as a user does: amounts as an
// accountant writes them, the money format, a refused value kept in its cell
// for correction, the row posted when the cursor leaves it, a column chosen
// from a pick list by keyboard and mouse, and a row deleted after the
// confirmation.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "core/digitacao/GradeEdicao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/digitacao/DigitacaoGrade.h"

using namespace Qt::StringLiterals;

namespace {

// The dataset is declared before the grid, so C++ destroys the grid first and the pointer given to
// setDataSet stays valid for the grid's whole life. Rows 0 to 2 hold SEQ 1 to 3 and LINHA 1 to 3.
// VALOR01 is left null in all three, so an amount found there came from the test itself.
struct Grade {
    ClientDataSet cds{u"cdsDados"_s};
    GradeEdicao grade;
    Grade() {
        cds.AddFieldDef("SEQ", FieldType::Integer);
        cds.AddFieldDef("NOCAT", FieldType::String, 30);
        cds.AddFieldDef("VALOR01", FieldType::Currency);
        cds.CreateDataSet();
        for (int i = 1; i <= 3; ++i) {
            cds.Append();
            cds.FieldByName("SEQ").SetAsInteger(i);
            cds.FieldByName("NOCAT").SetAsString(u"LINHA %1"_s.arg(i));
            cds.Post();
        }
        grade.setDataSet(&cds);
        grade.resize(600, 300);
        grade.show();
    }
    // Reads through the model's display role, so the result is the formatted text and includes an
    // edit not yet posted. It leaves the dataset's cursor alone. `linha` counts from 0.
    QString mostra(int linha) const {
        auto* m = grade.modelo();
        return m->data(m->index(linha, m->coluna("VALOR01")), Qt::DisplayRole).toString();
    }
    // Moves the dataset's cursor to the row, unlike mostra. Grid rows count from 0 and records
    // from 1, so row 0 is record 1. A null amount comes back as -1, which therefore cannot serve
    // as an expected amount in a test.
    double valor(int linha) {
        cds.SetRecNo(linha + 1);
        return cds.FieldByName("VALOR01").IsNull() ? -1 : cds.FieldByName("VALOR01").AsFloat();
    }
};

// A dot is read by what surrounds it: "1.000" is one thousand because three digits follow, while
// "1000.5" is a thousand and a half. With a comma present, as in "-1.234.567,89", the dots are
// group marks. Whatever way it was typed, the cell shows dots for thousands and two decimals after
// a comma.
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
        // A new grid and responder per case: row 0 starts null again and a box from one case
        // cannot be counted in the next.
        Grade g;
        ui::ScriptedResponder r;
        teste::digita(&g.grade, 0, "VALOR01", QString::fromUtf8(c.digitado));
        g.grade.setCurrentIndex(g.grade.modelo()->index(1, 0));  // leaves the row: posted
        EXPECT_TRUE(r.caixas().isEmpty()) << c.digitado;
        EXPECT_EQ(g.mostra(0), QString::fromUtf8(c.mostrado)) << c.digitado;
        EXPECT_DOUBLE_EQ(g.valor(0), c.valor) << c.digitado;
    }
}

// A refused Enter must lose nothing: one message, the same cell current, and the editor reopened
// with the raw text. digita returns null after Enter, so the reopened editor has to be looked up
// again through indexWidget.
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
    // The backspace removes the letter O and leaves "2.000,0"; the zero typed next completes
    // "2.000,00". Had the editor reopened with its text selected, end(false) would still drop the
    // selection first.
    editor->backspace();
    // The event carries the text "0" besides the key code, because QLineEdit inserts an event's
    // text and not its key.
    QKeyEvent zero(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, "0");
    QCoreApplication::sendEvent(editor, &zero);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(g.mostra(1), "2.000,00");
    // The cursor never left row 1, so nothing has posted the row yet. It is posted by hand here,
    // before valor moves the dataset and reads the stored amount.
    g.grade.confirmaEdicao();
    g.cds.Post();
    EXPECT_DOUBLE_EQ(g.valor(1), 2000);
}

// Two fields of row 0 are edited under one pending edit, which is posted when typing begins in row
// 2. Row 2's own edit is then thrown away by Esc, while row 0 keeps what was posted.
TEST(GradeEdicao, LinhaGravadaAoSairDelaEEscCancela) {
    Grade g;
    ui::ScriptedResponder r;
    teste::digita(&g.grade, 0, "VALOR01", "10");
    EXPECT_EQ(g.cds.GetState(), ClientDataSet::State::Edit) << "still in the row: not posted yet";
    EXPECT_EQ(g.mostra(0), "10,00") << "the pending value shows";
    teste::digita(&g.grade, 0, "NOCAT", "RECEITA");
    teste::digita(&g.grade, 2, "VALOR01", "30");  // typing into another row posts the first
    // Row 0 is read through the model and not with valor, which would move the dataset off row 2
    // while that row's edit is still pending.
    EXPECT_DOUBLE_EQ(g.grade.modelo()->ValorNaLinha(0, "VALOR01").toDouble(), 10);
    EXPECT_EQ(g.grade.modelo()->ValorNaLinha(0, "NOCAT").toString(), "RECEITA");
    EXPECT_EQ(g.cds.GetState(), ClientDataSet::State::Edit);
    // The Enter sent by digita has closed the editor, so the key goes to the grid itself. Row 2's
    // amount falls back to null, which displays as empty text.
    teste::tecla(&g.grade, Qt::Key_Escape);  // no editor open: the row's edit is cancelled
    EXPECT_EQ(g.cds.GetState(), ClientDataSet::State::Browse);
    EXPECT_EQ(g.mostra(2), "");
    EXPECT_TRUE(r.caixas().isEmpty());
}

// The keys are sent one by one here because digita sends them without modifiers, and the modifier
// is what tells the two dots apart. The dot of the main keyboard stays a group mark and the
// keypad's dot becomes the decimal comma, giving "1.234,5".
TEST(GradeEdicao, PontoDoTecladoNumericoViraVirgula) {
    Grade g;
    g.grade.delegado()->pontoViraVirgula = true;
    ui::ScriptedResponder r;
    const QModelIndex celula = g.grade.modelo()->index(0, g.grade.modelo()->coluna("VALOR01"));
    g.grade.setCurrentIndex(celula);
    g.grade.edit(celula);
    auto* editor = qobject_cast<QLineEdit*>(g.grade.indexWidget(celula));
    ASSERT_NE(editor, nullptr);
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
        QKeyEvent e(QEvent::KeyPress, t.tecla, t.mod, QString::fromLatin1(t.texto));
        QCoreApplication::sendEvent(editor, &e);
    }
    EXPECT_EQ(editor->text(), "1.234,5");
    // Commits the open editor without leaving the row, so mostra reads the pending amount.
    g.grade.confirmaEdicao();
    EXPECT_EQ(g.mostra(0), "1.234,50");
    EXPECT_TRUE(r.caixas().isEmpty());
}

// ---- pick list -------------------------------------------------------------------

struct GradeEscolha : Grade {
    const QStringList tipos{u"FILTRA"_s, u"NÃO FILTRA"_s};
    // The base constructor has already attached the dataset, so the column exists when its list of
    // choices is set. The choices belong to the model's column and therefore apply to all rows.
    GradeEscolha() {
        grade.modelo()->colunas()[grade.modelo()->coluna("NOCAT")].escolhas = tipos;
        grade.setFocus();
    }
    QModelIndex celula(int linha) const { return grade.modelo()->index(linha, grade.modelo()->coluna("NOCAT")); }
    // Null when the cell has no editor or one that is not a combo box, so the tests also use it to
    // check that the list has closed. It must be asked again after a key that can close the list,
    // since the old pointer may be gone.
    QComboBox* lista(int linha) const { return qobject_cast<QComboBox*>(grade.indexWidget(celula(linha))); }
    // The cell's text, a pending edit of its row included.
    QString texto(int linha) const { return celula(linha).data().toString(); }
    // Item views receive mouse input on their viewport, so the event goes there and `p` is in
    // viewport coordinates, as visualRect returns them.
    void clique(QEvent::Type tipo, const QPoint& p) {
        QMouseEvent e(tipo, p, grade.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grade.viewport(), &e);
    }
};

// Three ways through the same list. The initial picks and closes at once, without a list left
// open; F2 opens it on the current text; an arrow key picks and closes too. The last part covers a
// stored text that is not one of the choices.
TEST(GradeEdicao, ListaDeEscolhaPelaInicialPelaSetaEPeloF2) {
    GradeEscolha g;
    ui::ScriptedResponder r;
    // An initial typed on the cell picks the text it begins, and the cell closes.
    g.grade.setCurrentIndex(g.celula(0));
    QKeyEvent n(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, u"n"_s);
    // A lower-case "n" is enough to pick "NÃO FILTRA". The choice is a pending edit like typed
    // text, hence the Edit state until the row is left.
    QCoreApplication::sendEvent(&g.grade, &n);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.lista(0), nullptr);
    EXPECT_EQ(g.cds.GetState(), ClientDataSet::State::Edit);
    g.grade.setCurrentIndex(g.grade.modelo()->index(1, 0));  // leaves the row: posted
    EXPECT_EQ(g.texto(0), "NÃO FILTRA");
    EXPECT_EQ(g.cds.GetState(), ClientDataSet::State::Browse);

    // F2 opens the list on the cell's text; only the listed texts are offered.
    g.grade.setCurrentIndex(g.celula(0));
    teste::tecla(&g.grade, Qt::Key_F2);
    QComboBox* lista = g.lista(0);
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(lista->isEditable());
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
    EXPECT_EQ(itens, g.tipos);
    EXPECT_EQ(lista->currentText(), "NÃO FILTRA");
    // From the second text, Up goes to "FILTRA". The move itself commits and closes the editor,
    // with no Enter needed.
    teste::tecla(lista, Qt::Key_Up);
    EXPECT_EQ(g.lista(0), nullptr);
    EXPECT_EQ(g.texto(0), "FILTRA");

    // A stored text outside the list selects nothing; Esc keeps it.
    g.cds.SetRecNo(3);
    // Written straight into the dataset, because the list would not offer this text. "Filtra"
    // differs from "FILTRA" in case alone, and that is enough for no item to be selected.
    g.cds.Edit();
    g.cds.FieldByName("NOCAT").SetAsString("Filtra");
    g.cds.Post();
    g.grade.setCurrentIndex(g.celula(2));
    teste::tecla(&g.grade, Qt::Key_F2);
    ASSERT_NE(g.lista(2), nullptr);
    EXPECT_EQ(g.lista(2)->currentIndex(), -1);
    teste::tecla(g.lista(2), Qt::Key_Escape);
    EXPECT_EQ(g.texto(2), "Filtra");
    EXPECT_TRUE(r.caixas().isEmpty());
}

TEST(GradeEdicao, ListaDeEscolhaAbertaPeloDuploCliqueEEscolhidaNela) {
    GradeEscolha g;
    ui::ScriptedResponder r;
    // Starts on another row, so the double click also has to move the current cell to row 0.
    g.grade.setCurrentIndex(g.grade.modelo()->index(1, 0));
    const QPoint p = g.grade.visualRect(g.celula(0)).center();
    // Qt reports a double click as press, release and then the double-click event, so the same
    // sequence is sent.
    g.clique(QEvent::MouseButtonPress, p);
    g.clique(QEvent::MouseButtonRelease, p);
    g.clique(QEvent::MouseButtonDblClick, p);
    QComboBox* lista = g.lista(0);
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->view()->isVisible()) << "the texts show at once";
    // The second text, taken in the open list.
    lista->view()->setCurrentIndex(lista->model()->index(1, 0));
    // While the list is open the key belongs to its popup view, not to the combo box.
    teste::tecla(lista->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.lista(0), nullptr);
    EXPECT_EQ(g.texto(0), "NÃO FILTRA");
    EXPECT_TRUE(r.caixas().isEmpty());
}

// ---- deleting a row -----------------------------------------------------------------

TEST(GradeEdicao, CtrlDelExcluiALinhaDepoisDaConfirmacao) {
    // Does not run the event loop, so what is checked after it has happened while the key was
    // being handled.
    auto ctrlDel = [](GradeEdicao& grade) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
        QCoreApplication::sendEvent(&grade, &e);
    };
    // Walks the dataset from first record to end and so moves its cursor. The check of
    // currentIndex against linhaAtual after the deletion therefore also covers the grid following
    // the dataset.
    auto nomes = [](ClientDataSet& cds) {
        QStringList n;
        for (cds.First(); !cds.Eof(); cds.Next()) n << cds.FieldByName("NOCAT").AsString();
        return n;
    };
    Grade g;
    ui::ScriptedResponder r;
    g.grade.setCurrentIndex(g.grade.modelo()->index(1, 1));
    ctrlDel(g.grade);  // not allowed: nothing asked, nothing deleted
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(g.cds.RecordCount(), 3);
    EXPECT_EQ(g.grade.contextMenuPolicy(), Qt::DefaultContextMenu);

    g.grade.setPermiteExclusao(true);
    // The answer is queued before the key is sent, since the question is asked and answered inside
    // that call.
    r.responde(ui::Botao::Cancelar);
    ctrlDel(g.grade);
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].titulo, "Confirmação");
    EXPECT_EQ(r.caixas()[0].texto, "Excluir registro?");
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Pergunta);
    EXPECT_EQ(r.caixas()[0].botoes, ui::Botao::Ok | ui::Botao::Cancelar);
    EXPECT_EQ(g.cds.RecordCount(), 3);

    // A pending edit of the row goes with it.
    teste::digita(&g.grade, 1, "VALOR01", "10");
    r.responde(ui::Botao::Ok);
    ctrlDel(g.grade);
    EXPECT_EQ(r.caixas().size(), 2);
    EXPECT_EQ(nomes(g.cds), (QStringList{"LINHA 1", "LINHA 3"}));
    EXPECT_EQ(g.grade.modelo()->rowCount(), 2);
    EXPECT_EQ(g.grade.currentIndex().row(), g.grade.modelo()->linhaAtual());

    // A row the window keeps: its reason instead of the question.
    g.grade.recusaExclusao = [&g](int linha) {
        // An empty text lets the deletion go on to the question and any other text refuses it.
        // Only SEQ 1 is refused here, so row 1 can still be deleted through the menu below.
        return g.grade.modelo()->ValorNaLinha(linha, "SEQ").toInt() == 1 ? u"Fica."_s : QString();
    };
    g.grade.setCurrentIndex(g.grade.modelo()->index(0, 1));
    ctrlDel(g.grade);
    ASSERT_EQ(r.caixas().size(), 3);
    EXPECT_EQ(r.caixas()[2].texto, "Fica.");
    EXPECT_EQ(r.caixas()[2].icone, ui::Icone::Aviso);
    EXPECT_EQ(g.cds.RecordCount(), 2);

    // The context menu's item does the same (the mouse's way).
    EXPECT_EQ(g.grade.contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(g.grade.actions().size(), 1);
    EXPECT_EQ(g.grade.actions()[0]->text(), "Excluir registro");
    // After the first deletion two rows are left, and index 1 is now LINHA 3.
    g.grade.setCurrentIndex(g.grade.modelo()->index(1, 1));
    r.responde(ui::Botao::Ok);
    g.grade.actions()[0]->trigger();
    EXPECT_EQ(nomes(g.cds), QStringList{"LINHA 1"});
    // Three answers were queued for three questions. The refusal notice in between took none of
    // them.
    EXPECT_EQ(r.pendentes(), 0);
}

}  // namespace
