#pragma once
// Writing the rows of a builder's table: one writer for title rows and data
// rows (located and updated in place, or appended). Each call leaves the row
// posted; on an error the edit is cancelled and the error propagates.
#include <QList>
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

}  // namespace anexo
