// What the ordinance-109 tables need of the demo year: a name in RECTAB for
// every level of every revenue code (the revenue block lists levels 1 to 4
// and the full code, each with its name). Only those tables read RECTAB.
#include <QSet>

#include "suite/DadosDemoCenarios.h"

using namespace Qt::StringLiterals;

namespace demo::geracao {

namespace {

// The level codes of a revenue code as the year's revenue procedure cuts
// them: the first one to four digits filled with zeros, and the code itself.
QStringList niveis(const QString& codigo) {
    if (codigo.size() < 4) return {codigo};
    return {codigo.left(1) + u"000.00.00.00"_s, codigo.left(2) + u"00.00.00.00"_s, codigo.left(3) + u"0.00.00.00"_s,
            codigo.left(4) + u".00.00.00"_s, codigo};
}

void completa(BaseAno& base) {
    TabelaSimples* rectab = nullptr;
    for (TabelaSimples& t : base.simples)
        if (t.nome == QLatin1String("RECTAB")) rectab = &t;
    if (!rectab) return;
    const int colCodigo = rectab->colunas.indexOf(u"CODRE"_s);
    QSet<QString> nomeados;
    for (const auto& l : rectab->linhas) nomeados.insert(l.value(colCodigo).toString());
    for (const LinhaRecdis& r : base.recdis)
        for (const QString& codigo : niveis(r.codre)) {
            if (nomeados.contains(codigo)) continue;
            nomeados.insert(codigo);
            QString digitos = codigo;
            digitos.remove(QLatin1Char('.'));
            rectab->linhas.append({digitos, codigo, u"OUTRAS RECEITAS - "_s + codigo});
        }
}

}  // namespace

CenarioDemo cenarioPortaria109() { return {"portaria109", {}, {}, completa}; }

}  // namespace demo::geracao
