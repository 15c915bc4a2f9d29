/*
 * Forwards to dadosrgf::LeRCLPeriodoRGF, adding NumPortaria as it stands at the call.
 */
#include "core/RCLPeriodoRGF.h"

#include "core/EstadoExecucao.h"

RCLPeriodoRGF LeRCLPeriodoRGF(TipoPeriodoRGF tipo, int numero, const QString& ano) {
    return dadosrgf::LeRCLPeriodoRGF(tipo, numero, ano, NumPortaria);
}
