#include "suite/EstadosDemo.h"

using namespace Qt::StringLiterals;

namespace demo {

// GO is the plain case; SP has the audit court's ledger, MS and RO the
// export screens, MA the TCE-MA workbooks, PI the TCE-PI layout, and PE, PR
// and PI the health annex by bimester.
QStringList estadosDemo() { return {u"GO"_s, u"MA"_s, u"MS"_s, u"PE"_s, u"PI"_s, u"PR"_s, u"RO"_s, u"SP"_s}; }

QString recusaEstado(const QString& estado) {
    if (estadosDemo().contains(estado)) return {};
    return u"Estado sem instalação de demonstração: %1. Use um destes: %2."_s.arg(estado, estadosDemo().join(u", "_s));
}

}  // namespace demo
