// Additions to the demo year so that annexes II, III and VI show every row
// they can show: a credit from the excess of revenue opened in February, so
// that the allocation changes of the first bimester do not net to zero.
#include <algorithm>
#include <cmath>

#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

void completa(BaseAno& base) {
    // The first investment record of the city hall.
    const LinhaDesdis* investimento = nullptr;
    for (const LinhaDesdis& r : base.desdis)
        if (r.extra == QLatin1String("N") && r.empresa == 1 && r.catec.startsWith(QLatin1String("4.4"))) {
            investimento = &r;
            break;
        }
    if (!investimento) return;
    const ParametrosAno& p = base.parametros;
    const qint64 valor = static_cast<qint64>(std::llround(0.12 * 1e6 * p.fator * p.escala)) * 100;
    const LinhaDesald credito{investimento->ficha, valor, QDate(p.ano, 2, 24), 2};
    const auto depois = std::upper_bound(base.desald.begin(), base.desald.end(), credito,
                                         [](const LinhaDesald& a, const LinhaDesald& b) { return a.data < b.data; });
    base.desald.insert(depois, credito);
}

}  // namespace

CenarioDemo cenarioAnexos236() { return {"anexos236", {}, {}, completa}; }

}  // namespace demo::geracao
