#include "core/anexo/Dinheiro.h"

#include <cmath>

#include "core/rotinas/Rotinas.h"

namespace anexo {

qint64 Centavos(const QVariant& Valor) {
    if (!Valor.isValid() || Valor.isNull()) return 0;
    return std::llround(Valor.toDouble() * 100.0);
}

double DivideUnidade(double Valor, int Divisor) { return ArredondaValor(Valor / (Divisor == 0 ? 1 : Divisor), 2); }

double ReaisNaUnidade(qint64 CentavosValor, int Divisor) {
    // One division, so the result is the nearest double to the exact quotient.
    return static_cast<double>(CentavosValor) / (100.0 * (Divisor == 0 ? 1 : Divisor));
}

}  // namespace anexo
