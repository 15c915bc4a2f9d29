#pragma once
// Writing the rows of a builder's table: one writer for title rows, data rows
// (located and updated in place, or appended) and the division of a row by
// the report unit. Each call leaves the row posted; on an error the edit is
// cancelled and the error propagates.
#include <QList>
#include <functional>
#include <QString>
#include <QStringList>
#include <QVariant>

class ClientDataSet;

namespace anexo {

// A field of a row and its value (GRUPO, ORDEM, LINHAMA, CODIGO, NOME, or a
// value column). A null QVariant leaves the cell null.
struct CampoValor {
    QString campo;
    QVariant valor;
};
using Identidade = QList<CampoValor>;

// Appends a row with `Campos` set as given and posts it. Opens the table when
// closed. Rows the layout computes by rules of their own (a deficit, a
// balance, a row of a single statement) go in this way.
void AcrescentaLinha(ClientDataSet& CDS, const Identidade& Campos);

// A title row (or a formula row before its formula): appended with its
// identity fields and 0 in every column of Colunas, posted. Always appended,
// even when a row with the same key exists.
void AcrescentaLinhaTitulo(ClientDataSet& CDS, const Identidade& Campos, const QStringList& Colunas);

// A data row: located by CamposChave ("GRUPO;ORDEM") equal to ValoresChave
// and edited; when absent, appended with its identity fields and 0 in every
// column of Colunas. Then Valores are written as given and the row is
// posted. A row already in the table is thus updated in place, never
// duplicated. Opens the table when closed.
void GravaLinha(ClientDataSet& CDS, const QString& CamposChave, const QVariantList& ValoresChave,
                const Identidade& Campos, const QStringList& Colunas, const Identidade& Valores);

// GravaLinha with one column, Valor rounded to two decimals.
void GravaValorLinha(ClientDataSet& CDS, const QString& CamposChave, const QVariantList& ValoresChave,
                     const Identidade& Campos, const QStringList& Colunas, const QString& Coluna, double Valor);

// Locates the row by CamposChave/ValoresChave and divides each column of
// Colunas by the unit (DivideUnidade; null stays null). With Acabamento the
// row is still in edit state when it runs (the percentage and balance
// columns, computed from the undivided sums, go there; it runs before the
// division). Returns false when the row is not there.
bool DivideLinha(ClientDataSet& CDS, const QString& CamposChave, const QVariantList& ValoresChave,
                 const QStringList& Colunas, int Divisor, const std::function<void(ClientDataSet&)>& Acabamento = {});

}  // namespace anexo
