#pragma once
#include <QColor>
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ModeloGradeDataSet.h"

class QAction;

// The data-aware grid of the entry windows: a table view over the visible
// rows of a client dataset, through the shared grid model in its "post when
// leaving the row" mode.
//  - Typing into a cell puts the row in edit state; the row is posted when
//    the cursor leaves it (another row chosen, or typed into), or when the
//    window posts it. Esc with no cell editor open cancels the row's
//    pending edit.
//  - Amounts (currency fields) show in the money format and are typed as an accountant writes
//    them ("2.000,00") or with a plain decimal point ("1000.5").
//  - A value the field cannot take (text in an amount column) is refused
//    with the dataset layer's Portuguese message; the row keeps its value and
//    the cell opens again with the typed text, for correction.
//  - With `permiteIncluir`, the down arrow on the last row appends a row.
//  - With `setPermiteExclusao`, Ctrl+Del (or "Excluir registro" in the
//    grid's context menu) deletes the current row once the user confirms.
//  - A column with a pick list (`escolhas`) is edited with a list of its
//    texts, opened by mouse, by F2 or by typing an initial.
struct ColunaGrade {
    QString campo{};
    QString titulo{};  // header text
    int largura = -1;  // pixels; -1 = the view's default
    bool visivel = true;
    bool somenteLeitura = false;
    QStringList escolhas{};  // pick list: the only texts the editor offers
    QColor fundo{};          // invalid: the grid's row colours
    QColor texto{};          // invalid: black
};

// The shared grid model with the entry windows' column settings and row
// colours.
class ModeloEdicao : public ModeloGradeDataSet {
    Q_OBJECT
public:
    explicit ModeloEdicao(QObject* parent = nullptr);

    // One column per field of the dataset as it is now, titled with the
    // field's name. Call again after the dataset is reopened with other
    // fields (the windows do it in their after-open handler).
    void setDataSet(ClientDataSet* cds);
    ClientDataSet* dataSet() const { return DataSet(); }

    QList<ColunaGrade>& colunas() { return colunas_; }
    const QList<ColunaGrade>& colunas() const { return colunas_; }
    // The column of a field (any case), or -1.
    int coluna(const QString& campo) const;
    // Tell the views that titles, colours or visibility changed.
    void colunasMudaram();

    // Rows in two alternating colours (odd record numbers, even ones) where a
    // column has no colour of its own.
    QColor corImpar = Qt::white;
    QColor corPar = Qt::white;

    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    bool moveCursor(int linha) { return MoveCursor(linha); }
    int linhaAtual() const { return LinhaAtual(); }

private:
    QList<ColunaGrade> colunas_;
};

// Paints the focused/selected cell in the grid's selection colour with black
// text; with `pontoViraVirgula` the numeric keypad's decimal key types ","
// (a "." typed elsewhere stays: it groups thousands in "2.000,00"). A value
// the model refused opens again in its cell with the text typed.
class DelegadoEdicao : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QColor corSelecao{255, 128, 64};
    bool pontoViraVirgula = false;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void escolhaFeita();  // a pick list's text was chosen
};

class GradeEdicao : public QTableView {
    Q_OBJECT
public:
    explicit GradeEdicao(QWidget* parent = nullptr);

    ModeloEdicao* modelo() const { return modelo_; }
    DelegadoEdicao* delegado() const { return delegado_; }
    bool permiteIncluir = false;

    // Rows may be deleted, after the confirmation. `recusaExclusao`, when
    // set, gets the grid row and returns why that row must stay (shown to
    // the user instead of the question), or an empty text.
    void setPermiteExclusao(bool sim);
    std::function<QString(int linha)> recusaExclusao;
    // Deletes the current row when the user confirms; false when nothing was
    // deleted.
    bool excluiLinha();

    void setDataSet(ClientDataSet* cds);
    // Applies the columns' widths and visibility to the view.
    void aplicaColunas();
    // A value still in the open cell editor goes into the row (as when the
    // focus leaves the grid) and the editor closes.
    void confirmaEdicao();
    // Opens the cell's editor again with `texto` (after a refused value).
    void reabre(const QModelIndex& indice, const QString& texto);
    using QTableView::edit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    ModeloEdicao* modelo_;
    DelegadoEdicao* delegado_;
    QAction* acaoExcluir_;
    bool permiteExclusao_ = false;
};
