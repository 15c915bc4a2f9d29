// Additions to the demo year so that RGF annex II shows every row it can
// show: processed payables of earlier years recognised in May and written
// off in September, large enough that the deductions of a period ending in
// August fall below zero, so the shortfall row prints beside the
// deductions of April. They net to zero within the year.
#include <cmath>

#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

void lancamentos(const ParametrosAno& p, const LancaRazao& lanca) {
    const qint64 reconhecido = static_cast<qint64>(std::llround(45.0 * 1e6 * p.fator * p.escala)) * 100;
    lanca(QDate(p.ano, 5, 18), QStringLiteral("511900"), QStringLiteral("321102"), reconhecido,
          QStringLiteral("Reconhecimento de restos a pagar processados de exercicios anteriores"));
    lanca(QDate(p.ano, 9, 18), QStringLiteral("321102"), QStringLiteral("511900"), reconhecido,
          QStringLiteral("Cancelamento de restos a pagar processados de exercicios anteriores"));
}

}  // namespace

CenarioDemo cenarioAnexo2RGF() { return {"anexo2RGF", {}, {}, nullptr, lancamentos}; }

}  // namespace demo::geracao
