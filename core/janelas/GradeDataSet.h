#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

#include "platform/dataset/ClientDataSet.h"

// Read-only table model over the visible rows of a client dataset (filter
// and index applied), one column per field, or per listed field.
class ModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloDataSet(QObject* parent = nullptr);
    ~ModeloDataSet() override;

    // `campos` empty: every field of the dataset.
    void setDataSet(ClientDataSet* cds, const QStringList& campos = {});
    ClientDataSet* dataSet() const { return cds_; }
    QString campoDaColuna(int coluna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The dataset's cursor moved without its rows changing.
    void cursorMudou();

private:
    void dataSetMudou();
    QStringList camposEfetivos() const;

    ClientDataSet* cds_ = nullptr;
    int ouvinte_ = 0;
    QStringList campos_;
    // What the model last showed, to tell a change of rows from a move.
    std::vector<std::shared_ptr<DataRow>> linhas_;
    quint64 versao_ = 0;
    QStringList colunas_;
};

// The pickers' grid: read-only, whole rows selected, rows painted in two
// alternating light colours (239, 239, 230 on odd record numbers, 247, 247,
// 239 on even ones) and the selected row in light yellow (247, 222, 156) with
// black text. The selection follows the dataset's cursor and moves it.
class GradeDataSet : public QTableView {
    Q_OBJECT
public:
    explicit GradeDataSet(QWidget* parent = nullptr);

    void setDataSet(ClientDataSet* cds, const QStringList& campos = {});

signals:
    void tituloClicado(const QString& campo);
    void duploClique();
    void enterPressionado();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void sincronizaSelecao();
    void selecaoMudou();
    ModeloDataSet* modelo_;
    bool sincronizando_ = false;
};
