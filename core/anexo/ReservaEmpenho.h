#pragma once
// Whether a commitment points at a reserve commitment ('RD'). A commitment
// names the one it points at in PKEMPA; one that names none counts as
// pointing at the commitment of key 0, so it points at a reserve when a
// reserve of key 0 exists. That answer is the same for every such
// commitment: a statement reads it once, in the one-row derived table
// `ReservaDeChaveZero()` crossed with the commitments, instead of looking
// key 0 up for each (annex I's commitments at scale 30: 661,917 to 200,529
// page fetches), and looks up only the reserves that are named.
//
//   // RREO I: the commitments, reserves and those pointing at one left out.
//   u"SELECT SUM(D.VADEM) FROM "_s + anexo::ReservaDeChaveZero() + u" CROSS JOIN DESPES D "
//   u"WHERE NOT D.TPEM = 'RD' AND "_s + anexo::ApontaReserva(u"D"_s, u"Z.RESERVA"_s) + u" = 0"_s
#include <QString>

namespace anexo {

// "(SELECT COUNT(*) AS RESERVA FROM DESPES WHERE PKEMP = 0 AND TPEM = 'RD')
// Z": RESERVA is 1 when a reserve of key 0 exists, 0 otherwise (the key is
// unique).
QString ReservaDeChaveZero();

// An SQL expression, 1 when the commitment `empenho` (an alias of DESPES)
// points at a reserve, 0 otherwise; `semIndicacao` is the answer for a
// commitment that names none ("Z.RESERVA", or the literal read once).
QString ApontaReserva(const QString& empenho, const QString& semIndicacao);

}  // namespace anexo
