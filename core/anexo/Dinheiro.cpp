#include "core/anexo/Dinheiro.h"

#include <cmath>

#include "core/rotinas/Rotinas.h"

namespace anexo {

qint64 Centavos(const QVariant& Valor) {
    if (!Valor.isValid() || Valor.isNull()) return 0;
    return std::llround(Valor.toDouble() * 100.0);
}

int CasasNaUnidade(int Divisor) {
    int casas = 2;
    for (int d = Divisor; d >= 10; d /= 10) ++casas;
    return casas;
}

double DivideUnidade(double Valor, int Divisor) {
    const int d = Divisor == 0 ? 1 : Divisor;
    return ArredondaValor(Valor / d, CasasNaUnidade(d));
}

double ReaisNaUnidade(qint64 CentavosValor, int Divisor) {
    // One division, so the result is the nearest double to the exact quotient.
    return static_cast<double>(CentavosValor) / (100.0 * (Divisor == 0 ? 1 : Divisor));
}

}  // namespace anexo
