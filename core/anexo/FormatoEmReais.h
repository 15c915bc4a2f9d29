#pragma once
// Amounts a print reads in reais whatever its unit (a typed figure, a target
// read from its file), printed in the unit of the print as every amount the
// builders divided:
//
//   leiaute::FormatoMonetarioEmReais(rel, {u"ppDBMetaValor"_s},
//       [this] { return FormatoValor(); }, [this] { return Divisor(); });
//
// A 3,200,000.00 target prints "3.200" in R$ 1000 and "3.200.000,00" in R$ 1.
#include <QString>
#include <QStringList>

#include <functional>

namespace rpt {
class Report;
}

namespace leiaute {

// Each money field of `campos` holds an amount in reais: as it prints, it is
// divided by `divisor()` (anexo::DivideUnidade) and shown in `formato()`,
// both asked at each print (the unit may change between prints). An empty
// field prints nothing.
void FormatoMonetarioEmReais(rpt::Report& rel, const QStringList& campos, const std::function<QString()>& formato,
                             const std::function<int()>& divisor);

}  // namespace leiaute
