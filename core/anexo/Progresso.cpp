/*
 * Holds the stop check that build steps make and the arithmetic that moves a gauge.
 */
#include "core/anexo/Progresso.h"

#include <QtGlobal>
#include <algorithm>

#include "core/rotinas/OperacaoCancelada.h"
#include "platform/db/TerminoPorSinal.h"

namespace anexo {

void paraSeTerminoSolicitado() {
    if (db::terminoSolicitado()) throw OperacaoCancelada();
}

int posicaoAvancada(int Atual, int Minimo, int Maximo, int Passos) {
    // Added in 64 bits, so a large Passos cannot overflow. From -1 with Minimo 0, 3 steps give 3.
    const qint64 novo = qint64(std::max(Atual, Minimo)) + Passos;
    // std::clamp needs its lower bound no greater than its upper one, hence the inner max.
    return static_cast<int>(std::clamp<qint64>(novo, Minimo, std::max(Minimo, Maximo)));
}

}  // namespace anexo
