#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "core/anexo/ChavesFonte.h"

// The key of every annex data file the transparency document reads: the
// field (or fields) its map finds the lines by, the values that name one row
// and the values the map knows. A copy of a row with another amount, a line
// number no line has, or a row repeated would otherwise change a line of the
// court's document, or leave it at zeros, under "gerado com sucesso".
namespace tcems {

// The declaration of `arquivo` (its name, in any letter case); a file outside
// the table (a test's own) has the fields `indice` as keys, any value in any
// number of rows.
QList<anexo::ChaveFonte> chavesDaFonte(const QString& arquivo, const QStringList& indice);

}  // namespace tcems
