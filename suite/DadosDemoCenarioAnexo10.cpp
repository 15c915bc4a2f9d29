// What the education annex (annex X) needs of the demo year and the other
// annexes do not read: the education types of sheets and records that the
// reference municipality leaves blank or types otherwise. Only types change,
// so no amount of any annex moves: the education salary and the other FNDE
// transfers, the loan for schools, the agreement receipts and the financial
// income of own resources are typed as education revenue; two records of
// infant education are typed as FUNDEB pay and other FUNDEB expense.
#include <QHash>
#include <QString>

#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

struct TipoReceita {
    const char *codre, *tipo;
};
const TipoReceita kReceitas[] = {
    {"1721.35.01.00", "EF"},  // education salary, on a link of type "U"
    {"1721.35.99.00", "EI"},  // other FNDE transfers
    {"2114.01.00.00", "QE"},  // the loan
    {"1761.00.00.00", "ED"},  // agreements, on a link of type "O"
    {"1325.01.00.00", "EF"},  // financial income of own resources (type "R")
};

struct TipoDespesa {
    const char *funcao, *subfuncao, *catec, *de, *para;
};
const TipoDespesa kDespesas[] = {
    {"12", "365", "4.4.90.51.00", "EI", "FM"},
    {"12", "365", "3.3.90.30.00", "EI", "FO"},
};

void completa(BaseAno& base) {
    for (LinhaRecdis& r : base.recdis)
        for (const TipoReceita& t : kReceitas)
            if (r.codre == QLatin1String(t.codre) && r.tipo.isEmpty()) r.tipo = QString::fromLatin1(t.tipo);
    // The commitments carry their record's type.
    QHash<int, QString> fichas;
    for (LinhaDesdis& r : base.desdis)
        for (const TipoDespesa& t : kDespesas)
            if (r.funcao == QLatin1String(t.funcao) && r.subfuncao == QLatin1String(t.subfuncao) &&
                r.catec == QLatin1String(t.catec) && r.tipo == QLatin1String(t.de)) {
                r.tipo = QString::fromLatin1(t.para);
                fichas.insert(r.ficha, r.tipo);
            }
    for (LinhaDespes& e : base.despes)
        if (fichas.contains(e.ficha)) e.tipo = fichas.value(e.ficha);
}

}  // namespace

CenarioDemo cenarioAnexo10() { return {"anexo10", {}, {}, completa}; }

}  // namespace demo::geracao
