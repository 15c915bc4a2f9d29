#include "export/tcems/RegrasValor.h"

#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

namespace tcems {

QString textoDoCampo(const Field& campo) {
    if (campo.IsNull()) return {};
    switch (campo.DataType()) {
        case FieldType::Integer:
            return QString::number(campo.AsLargeInt());
        case FieldType::Float:
        case FieldType::Currency:
            return regraFloat(campo.AsFloat());
        default:
            return campo.AsString().replace(u',', u'.');
    }
}

QString regraTexto(const Field& campo, const QString& padrao) { return campo.IsNull() ? padrao : textoDoCampo(campo); }

QString regraTextoCru(const Field& campo) { return textoDoCampo(campo); }

QString regraFloat(double valor) { return numeros::geral(valor, u'.'); }

}  // namespace tcems
