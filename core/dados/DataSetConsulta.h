#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Conexao.h"

// A client dataset fed by a SQL query, with the edits kept as pending
// updates until they are applied to the database (the query, its provider
// and the client dataset of a data-aware window, in one object).
//
//   DataSetConsulta cds("cdsPARAM");
//   cds.CommandText = "SELECT * FROM PARAMRELATORIO WHERE ID = 1";
//   cds.TabelaAtualizacao = "PARAMRELATORIO";
//   cds.CamposChave = {"ID"};
//   cds.AbreConsulta();                 // rows of the query, nothing pending
//   cds.Edit(); cds.FieldByName("NOME1").SetAsString("Ana"); cds.Post();
//   if (cds.ChangeCount() > 0) falhas = cds.ApplyUpdates();
//
// The rows are read on `Conexao`, or on the data module's current-year
// connection when it is null. Field types, widths and the required flag (NOT
// NULL columns) come from the query's columns. Typed values go to the
// database only as bound parameters.
class DataSetConsulta : public ClientDataSet {
public:
    explicit DataSetConsulta(const QString& nome = QString());

    QString CommandText;
    QVariantList Parametros;         // bound by position, in order of occurrence
    db::Conexao* Conexao = nullptr;  // null: dm->Conexao

    // Where ApplyUpdates writes: the table and the key columns that make the
    // WHERE clause of updates and deletes.
    QString TabelaAtualizacao;
    QStringList CamposChave;
    // Columns read but never written back (a joined table's column, such as
    // the supplier's NOME beside the commitment's own): left out of every
    // INSERT and UPDATE.
    QStringList CamposNaoGravados;
    // Fields the window works out itself (internalCalc), placed after the
    // query's columns: OnCalcFields fills them for every row read and at
    // each post; they are filtered like any field and never written back.
    QList<FieldDef> CamposCalculados;

    // Closes the dataset, runs CommandText and opens with its rows; the
    // pending updates are dropped.
    void AbreConsulta();

    // Rows inserted, changed or deleted since the rows were read or last
    // applied (a pending edit counts only once posted).
    int ChangeCount() const;

    // Writes every pending row: an INSERT of its non-null fields, an UPDATE of
    // its changed fields by key, or a DELETE by key. A row the database
    // refuses stays pending and counts as a failure; its reason goes to
    // ErrosAplicacao. Returns the number of failures (0: all written).
    // Statements run on the connection's active transaction when there is
    // one. With `maxErros` >= 0 the run stops once more than that many rows
    // failed. With `tudoOuNada`, a run with any failure keeps every row
    // pending, the written ones too: the caller rolls its transaction back.
    int ApplyUpdates(int maxErros = -1, bool tudoOuNada = false);
    QStringList ErrosAplicacao;

    // Puts the rows back as they were read (or last applied).
    void CancelUpdates();

private:
    db::Conexao& conexao() const;
    void guardaOriginais();
    void calculaLidos();
    bool gravavel(const FieldDef& d) const;

    struct Original {
        std::shared_ptr<DataRow> linha;
        std::vector<QVariant> valores;
    };
    std::vector<Original> originais_;
    std::shared_ptr<DataStore> lidos_;  // the store the originals belong to
};
