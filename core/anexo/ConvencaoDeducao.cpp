/*
 * Matches revenue codes against the deduction masks and builds the SQL term for a forecast's sign,
 * NULL giving 0.
 */
#include "core/anexo/ConvencaoDeducao.h"

#include "core/anexo/MascaraCodigo.h"

using namespace Qt::StringLiterals;

namespace anexo {

bool CodigoDeducao(const QVariant& codigo) {
    static const CondicaoCodigo deducoes(kMascarasDeducao, "");
    return deducoes.aceita(codigo);
}

QString SinalDaFicha(const QString& alias) { return u"SIGN(COALESCE(%1.TOTOR, 0))"_s.arg(alias); }

}  // namespace anexo
