// Additions to the demo year so that RGF annex II shows every row it can
// show: processed payables of earlier years recognised in May and written
// off in September, large enough that the deductions of a period ending in
// August fall below zero, so the shortfall row prints beside the
// deductions of April. They net to zero within the year.
#include <cmath>

#include "suite/DadosDemoCenarios.h"

using namespace Qt::StringLiterals;

namespace demo::geracao {

namespace {

void lancamentos(const ParametrosAno& p, const LancaRazao& lanca) {
    const qint64 reconhecido = static_cast<qint64>(std::llround(45.0 * 1e6 * p.fator * p.escala)) * 100;
    lanca(QDate(p.ano, 5, 18), u"511900"_s, u"321102"_s, reconhecido,
          u"Reconhecimento de restos a pagar processados de exercicios anteriores"_s);
    lanca(QDate(p.ano, 9, 18), u"321102"_s, u"511900"_s, reconhecido,
          u"Cancelamento de restos a pagar processados de exercicios anteriores"_s);
}

}  // namespace

CenarioDemo cenarioAnexo2RGF() { return {"anexo2RGF", {}, {}, nullptr, lancamentos}; }

}  // namespace demo::geracao
