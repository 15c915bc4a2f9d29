#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/dataset/FieldDef.h"

class ClientDataSet;
struct DataRow;
struct DataStore;

// The data-aware grid of a window: a table model over a client dataset.
//
// Rows are the dataset's visible rows (its filter and index applied), plus
// the row being appended, columns its fields in field order (nested fields
// left out), titled with the field names. A cell shows the field's
// display text (the dataset's get-text hook when there is one), so a null
// shows empty; an amount (currency field) without a hook shows in the program's
// money format
// ("1.234,56"). Editing a cell moves the dataset to that row, converts the
// typed text by the field's type (empty text stores null; an amount is read
// as an accountant writes it, "2.000,00", or with a plain decimal point,
// "1000.5") and, by default, posts the row; with Gravacao::AoSairDaLinha the
// row stays in edit until the cursor leaves it (MoveCursor) or the window
// posts it. A text that does not convert, or a post refused by the dataset's
// hooks, leaves the row as it was and is reported (see TrataErro).
//
// The model follows every change made through the dataset or through another
// cursor on the same rows (a clone), whoever makes it. The dataset may be
// destroyed before the model.
class ModeloGradeDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Gravacao { PorCelula, AoSairDaLinha };

    explicit ModeloGradeDataSet(ClientDataSet* ds = nullptr, QObject* parent = nullptr);
    ~ModeloGradeDataSet() override;

    void SetDataSet(ClientDataSet* ds);
    ClientDataSet* DataSet() const { return ds_; }

    // The field of a column ("" when out of range) and the column of a field
    // (-1 when not shown).
    QString CampoDaColuna(int coluna) const;
    int ColunaDoCampo(const QString& campo) const;

    // The stored value of a field in a visible row (invalid when null or out of
    // range), without moving the dataset's cursor.
    QVariant ValorNaLinha(int linha, const QString& campo) const;

    // How an edit's error reaches the user. When set, it receives the error
    // (the dataset's own, with the wording the error translation keys on);
    // otherwise a Portuguese message naming the column is shown through the
    // message seam. erroEdicao is emitted either way, with that message.
    std::function<void(std::exception_ptr)> TrataErro;

    // The message shown for an edit error when TrataErro is not set.
    static QString TextoDoErro(const QString& titulo, FieldType tipo, const QString& digitado, std::exception_ptr erro);

    // Re-reads the dataset from scratch.
    void Atualiza();

    // When a typed value is posted: at once (the default) or when the cursor
    // leaves the row.
    void SetGravacao(Gravacao g) { gravacao_ = g; }

    // Moves the dataset's cursor to the grid row, posting a pending edit of
    // another row; an appended row nothing was typed into is dropped. False
    // when the dataset refused (the error was reported as for an edit).
    bool MoveCursor(int linha);
    // The grid row of the dataset's cursor (-1 when closed); the row being
    // appended is the last.
    int LinhaAtual() const;

    // An amount as typed, in the form the field reads: pt-BR thousands
    // separators dropped ("2.000,00" -> "2000,00"); any other text as it is.
    static QString TextoDeValor(const QString& digitado);
    // The money format of the amounts shown.
    static QString FormatoValor() { return QStringLiteral("#,0.00;-#,0.00"); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // An edit failed; the message is the one described at TrataErro.
    void erroEdicao(const QString& mensagem);

private:
    void desliga();
    void sincroniza();
    bool incluindo() const;
    void relata(std::exception_ptr erro, const QString& mensagem);
    void recalculaColunas();
    int indiceDoCampo(int coluna) const;

    ClientDataSet* ds_ = nullptr;
    int ouvinte_ = 0;
    int ouvinteFim_ = 0;
    bool emEdicao_ = false;
    bool incluindo_ = false;
    Gravacao gravacao_ = Gravacao::PorCelula;
    // What the views were last told: the field of each column, the rows shown
    // and the store state they came from.
    std::vector<int> campos_;
    QStringList nomes_;
    std::vector<std::shared_ptr<DataRow>> linhas_;
    const DataStore* store_ = nullptr;
    unsigned long long versao_ = 0;
    int estado_ = 0;
};
