#pragma once
// The table a builder fills: made again from nothing at every build, and
// saved in the year's data folder.
#include <QDate>
#include <QList>
#include <QString>

#include "platform/dataset/FieldDef.h"
#include "platform/text/Erro.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace anexo {

// Steps 1 and 2 of every `GeraQuadro`: the table unfiltered, emptied of the
// previous build and closed without writing anything (a bound file stays as
// it was), given the builder's fields in their fixed order unless it already
// has them (same names in any case, same types, same order), then created
// and left open, empty. A builder saves its table once, complete, at its
// end (SalvaNaPastaDados): never empty before it builds, so that a build
// that fails or is cancelled leaves every file whole or as it was.
void RecriaQuadro(ClientDataSet& CDS, const QList<FieldDef>& Campos);

// Saves the table as `Nome` in the year's data folder, replacing the previous
// file (the write is atomic).
void SalvaNaPastaDados(ClientDataSet& CDS, const QString& Nome);

// A builder's period must be two valid dates: raises ErroConversao ("'x' is
// not a valid date (DataFinal)") otherwise, before anything is read.
void ConferePeriodo(const QDate& DataInicial, const QDate& DataFinal);

// An input a builder cannot work with (a link with more than digits, an
// exercise that is not a year, no database); the text says which.
class ErroEntrada : public Erro {
public:
    using Erro::Erro;
};

// The database named in a builder's input: every builder reads the one its
// caller hands over, never a shared one. None raises ErroEntrada before
// anything is built.
db::Conexao& ConexaoDaEntrada(db::Conexao* Conexao);

}  // namespace anexo
