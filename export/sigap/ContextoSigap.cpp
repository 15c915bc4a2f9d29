/*
 * Derives the entity code, which is cut here because FormataCampo only pads, and the movement
 * date, which ends without a day for an unknown month.
 */
#include "export/sigap/ContextoSigap.h"

#include "export/sigap/FormatacaoSigap.h"

using namespace Qt::StringLiterals;

namespace sigap {

QString ContextoSigap::codigoEntidade() const { return FormataCampo(u"N"_s, CodEntidade, 4).left(4); }

QString ContextoSigap::movimento(const QString& mes) const {
    return AnoSIGAP + u'-' + mes + u'-' + UltimoDiaMesTexto(mes, AnoSIGAP);
}

}  // namespace sigap
