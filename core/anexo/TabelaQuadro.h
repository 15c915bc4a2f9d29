#pragma once
// The table a builder fills: made again from nothing at every build, and
// saved in the year's data folder.
#include <QDate>
#include <QList>
#include <QString>

#include "platform/dataset/FieldDef.h"

class ClientDataSet;

namespace anexo {

// Steps 1 and 2 of every `GeraQuadro`: the table unfiltered, emptied of the
// previous build and closed (a bound file is written empty), given the
// builder's fields in their fixed order unless it already has them (same
// names in any case, same types, same order), then created and left open,
// empty.
void RecriaQuadro(ClientDataSet& CDS, const QList<FieldDef>& Campos);

// Saves the table as `Nome` in the year's data folder, replacing the previous
// file (the write is atomic).
void SalvaNaPastaDados(ClientDataSet& CDS, const QString& Nome);

// A builder's period must be two valid dates: raises ErroConversao ("'x' is
// not a valid date (DataFinal)") otherwise, before anything is read.
void ConferePeriodo(const QDate& DataInicial, const QDate& DataFinal);

}  // namespace anexo
