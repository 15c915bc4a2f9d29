#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStyledItemDelegate>
#include <QTableView>

#include <memory>
#include <vector>

#include "platform/dataset/ClientDataSet.h"

// The data-aware grid of the entry windows: a table view over the visible
// rows of a client dataset that edits them as the entry windows always did.
//  - Typing into a cell puts the row in edit state; the row is posted when
//    the cursor leaves it (another row chosen, or typed into), or when the
//    window posts it. Esc with no cell editor open cancels the row's
//    pending edit.
//  - A value the field cannot take (text in an amount column) is refused
//    with the dataset layer's Portuguese message; the row keeps its value.
//  - With `permiteIncluir`, the down arrow on the last row appends a row.
struct ColunaGrade {
    QString campo;
    QString titulo;    // header text
    int largura = -1;  // pixels; -1 = the view's default
    bool visivel = true;
    bool somenteLeitura = false;
    QColor fundo;  // invalid: the grid's row colours
    QColor texto;  // invalid: black
};

class ModeloEdicao : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloEdicao(QObject* parent = nullptr);
    ~ModeloEdicao() override;

    // One column per field of the dataset as it is now, titled with the
    // field's name. Call again after the dataset is reopened with other
    // fields (the windows do it in their after-open handler).
    void setDataSet(ClientDataSet* cds);
    ClientDataSet* dataSet() const { return cds_; }

    QList<ColunaGrade>& colunas() { return colunas_; }
    // The column of a field (any case), or -1.
    int coluna(const QString& campo) const;
    // Tell the views that titles, colours or visibility changed.
    void colunasMudaram();

    // Rows in two alternating colours (odd record numbers, even ones) where a
    // column has no colour of its own.
    QColor corImpar = Qt::white;
    QColor corPar = Qt::white;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Moves the dataset's cursor to the grid row (posting a pending edit of
    // another row). False when the dataset refused (the error was shown).
    bool moveCursor(int linha);
    int linhaAtual() const;
    // The view row of the row being appended, or -1.
    int linhaIncluida() const;

private:
    void dataSetMudou();
    void atualiza();
    std::vector<QVariant> valores(int linha) const;

    ClientDataSet* cds_ = nullptr;
    int ouvinte_ = 0;
    QList<ColunaGrade> colunas_;
    std::vector<std::shared_ptr<DataRow>> linhas_;
    bool incluindo_ = false;
    bool calado_ = false;
};

// Paints the focused/selected cell in the grid's selection colour with black
// text, and gives amount editors the "." to "," rule when asked.
class DelegadoEdicao : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QColor corSelecao{255, 128, 64};
    bool pontoViraVirgula = false;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

class GradeEdicao : public QTableView {
    Q_OBJECT
public:
    explicit GradeEdicao(QWidget* parent = nullptr);

    ModeloEdicao* modelo() const { return modelo_; }
    DelegadoEdicao* delegado() const { return delegado_; }
    bool permiteIncluir = false;

    void setDataSet(ClientDataSet* cds);
    // Applies the columns' widths and visibility to the view.
    void aplicaColunas();
    // A value still in the open cell editor goes into the row (as when the
    // focus leaves the grid) and the editor closes.
    void confirmaEdicao();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;

private:
    ModeloEdicao* modelo_;
    DelegadoEdicao* delegado_;
};
