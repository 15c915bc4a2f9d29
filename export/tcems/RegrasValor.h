#pragma once
#include <QString>

#include "platform/dataset/ClientDataSet.h"

// The value rules of every column map: how a stored or computed amount
// becomes the text of a `coluna`. Numbers are written in the general form
// with "." (numeros::geral): 15 significant digits, no thousands separator,
// no trailing zeros, exponent form below 0.00001 and from 1E15 on ("1E-7").
namespace tcems {

using namespace Qt::StringLiterals;

// "0.00": the default of most columns and the usual placeholder.
inline const QString PADRAO_COLUNA = u"0.00"_s;

// A stored value's plain text with every "," made ".": a number field
// (integer, float or money alike) in the general form, a text field as it
// stands. Empty for a null value.
QString textoDoCampo(const Field& campo);

// Text rule: the stored value's text, or `padrao` when it is null.
QString regraTexto(const Field& campo, const QString& padrao = PADRAO_COLUNA);

// Raw text rule: the stored value's text; a null gives an empty `coluna`.
QString regraTextoCru(const Field& campo);

// Float rule: a computed number in the general form; zero gives "0".
QString regraFloat(double valor);

// Placeholder: a fixed text whatever the data hold.
inline QString marcador(const QString& texto = PADRAO_COLUNA) { return texto; }

// Whether a `coluna` text is an amount the document cannot carry: not finite
// ("INF", "-INF", "NAN": a total that overflowed) or from 1E15 on, where the
// general form turns to an exponent. A court document never carries either.
bool valorForaDoDocumento(const QString& coluna);

// Every `coluna` of the document below `raiz` checked before the document is
// written: the first that valorForaDoDocumento refuses raises
// ErroExportacaoMS naming the file `arquivo`, the column and its line
// (anexo, grupo and linha numbers).
class ElementoXml;
void confereValores(const ElementoXml& raiz, const QString& arquivo);

}  // namespace tcems
