// What the education annex (annex X) needs of the demo year and the other
// annexes do not read: the education types of a sheet and two records that
// the reference municipality leaves blank or types otherwise. Only types
// change, so no amount of any other annex moves: the loan for schools is
// typed as education revenue; two records of infant education are typed as
// FUNDEB pay and other FUNDEB expense, and their commitments follow (geraAno).
// (The education salary, the other FNDE transfers, the agreements and the
// income of own resources stay untyped: the health annex counts a typed
// sheet of those codes as other revenue.)
#include <QString>

#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

struct TipoReceita {
    const char *codre, *tipo;
};
const TipoReceita kReceitas[] = {
    {"2114.01.00.00", "QE"},  // the loan for schools
};

struct TipoDespesa {
    const char *funcao, *subfuncao, *catec, *de, *para;
};
const TipoDespesa kDespesas[] = {
    {"12", "365", "4.4.90.51.00", "EI", "FM"},
    {"12", "365", "3.3.90.30.00", "EI", "FO"},
};

void completa(BaseAno& base) {
    // The sheet and its line of the budget's revenue table alike.
    for (LinhaRecdis& r : base.recdis)
        for (const TipoReceita& t : kReceitas)
            if (r.codre == QLatin1String(t.codre) && r.tipo.isEmpty()) r.tipo = QString::fromLatin1(t.tipo);
    for (LinhaRecorc& r : base.recorc)
        for (const TipoReceita& t : kReceitas)
            if (r.codre == QLatin1String(t.codre) && r.tipo.isEmpty()) r.tipo = QString::fromLatin1(t.tipo);
    for (LinhaDesdis& r : base.desdis)
        for (const TipoDespesa& t : kDespesas)
            if (r.funcao == QLatin1String(t.funcao) && r.subfuncao == QLatin1String(t.subfuncao) &&
                r.catec == QLatin1String(t.catec) && r.tipo == QLatin1String(t.de))
                r.tipo = QString::fromLatin1(t.para);
}

}  // namespace

CenarioDemo cenarioAnexo10() { return {"anexo10", {}, {}, completa}; }

}  // namespace demo::geracao
