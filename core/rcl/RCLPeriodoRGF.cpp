/*
 * Supplies the current value of NumPortaria to the dadosrgf reader at each call.
 */
#include "core/rcl/RCLPeriodoRGF.h"

#include "core/dados/EstadoExecucao.h"

RCLPeriodoRGF LeRCLPeriodoRGF(TipoPeriodoRGF tipo, int numero, const QString& ano) {
    return dadosrgf::LeRCLPeriodoRGF(tipo, numero, ano, NumPortaria);
}
