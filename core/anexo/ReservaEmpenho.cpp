/*
 * Supplies two SQL fragments for one query, the first giving a count that the second can use as
 * its answer for a null PKEMPA.
 */
#include "core/anexo/ReservaEmpenho.h"

using namespace Qt::StringLiterals;

namespace anexo {

QString ReservaDeChaveZero() { return u"(SELECT COUNT(*) AS RESERVA FROM DESPES WHERE PKEMP = 0 AND TPEM = 'RD') Z"_s; }

QString ApontaReserva(const QString& empenho, const QString& semIndicacao) {
    // Both texts are substituted in a single pass, so a "%1" inside either would stay as it is.
    return u"CASE WHEN %1.PKEMPA IS NULL THEN %2 WHEN EXISTS (SELECT 1 FROM DESPES RA WHERE RA.PKEMP = %1.PKEMPA "
           "AND RA.TPEM = 'RD') THEN 1 ELSE 0 END"_s.arg(empenho, semIndicacao);
}

}  // namespace anexo
