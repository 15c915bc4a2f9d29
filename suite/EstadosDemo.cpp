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

namespace {

// São Paulo's annexes read the audit court's ledger, whose statements leave
// some rows without an account, and whose revenue-anticipation rows take the
// anticipation credits alone (the suite's take every internal loan).
const struct {
    const char* estado;
    const char* anexo;
    const char* linha;
    const char* motivo;
} kLinhasDoEstado[] = {
    {"SP", "RGF IV", "De Tributos", "the court's statement gives row 22 no account"},
    {"SP", "RGF IV", "Demais Antecipações de Receita",
     "row 13 takes the court's revenue-anticipation account 21161 alone, and the demo has no such credit yet"},
    {"SP", "RGF IV", "Antecipação de Receita", "the sum of rows 12 and 13, both zero on the court's ledger"},
    {"SP", "RGF II", "ANTECIPAÇÃO DE RECEITA ORÇAMENTÁRIA - ARO",
     "row 160 takes the court's account 2116 alone, and the demo has no revenue-anticipation credit yet"},
};

}  // namespace

bool linhaZeroNoEstado(const QString& estado, const QString& anexo, const QString& linha) {
    for (const auto& l : kLinhasDoEstado)
        if (estado == QLatin1String(l.estado) && anexo == QLatin1String(l.anexo) && linha == QString::fromUtf8(l.linha))
            return true;
    return false;
}

}  // namespace demo
