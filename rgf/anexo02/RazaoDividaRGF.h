#pragma once

// The ledger as the two tables of RGF annex II read it: the suite's daily
// ledger CONDIA with its chart CONPLA or, when the audit court's ledger is
// used, CONDIA_TCE with CONPLA_TCE, read once and summed by entity, account,
// nature (D_C), month and the marks the rows test (opening postings IE 1 to
// 3, year-end postings IE 35 and 36, a court order from before May 2000 in
// DISCRI). Each row then takes the groups its masks accept, in memory.
//
// Two selections: the consolidated debt leaves the pension fund out (its
// entities, TABEMPRESA.TIPO 8, and the postings carrying the pension link);
// the pension table takes exactly those. The link and the chamber's code are
// bound as parameters.

#include <QList>
#include <QSet>
#include <QString>

namespace db {
class Conexao;
}

namespace razaoDivida {

struct Grupo {
    int empresa = 0;
    QString balco;
    int mes = 0;
    bool abertura = false;           // IE 1, 2 or 3: the opening postings
    bool encerramento = false;       // IE 35 or 36: the year-end postings
    bool anterior2000 = false;       // DISCRI holds "<2000"
    bool credora = false;            // D_C "C"
    qint64 credito = 0, debito = 0;  // centavos

    // By the account's nature: credits less debits for a credit account,
    // debits less credits otherwise.
    qint64 saldoPelaNatureza() const { return credora ? credito - debito : debito - credito; }
    qint64 creditosMenosDebitos() const { return credito - debito; }
};

enum class Selecao {
    SemPrevidencia,  // TABEMPRESA.TIPO other than 8 (or none), link not the pension's
    Previdencia,     // TABEMPRESA.TIPO 8, or the pension link
};

struct Razao {
    QList<Grupo> grupos;
    // (EMPRESA, BALCO) of the accounts registered in DESCON with an empty
    // TIPO: left out of the rows marked so (suite's ledger only).
    QSet<QPair<int, QString>> contasExcluidas;

    bool excluida(const Grupo& g) const { return contasExcluidas.contains({g.empresa, g.balco}); }
};

// The pension link typed in the window: group and code, digits only, up to
// three each; "%" appended when the whole is shorter than six (a prefix).
// Empty when both are empty. Anything but digits raises ErroConversao.
QString VinculoPrevidencia(const QString& VINGRUPO, const QString& VINCODIGO);

// Checks a link handed to a builder: empty, or digits with an optional "%"
// at the end; otherwise ErroConversao. Returns it.
QString confereVinculo(const QString& vinculo);

// Reads the ledger of `conexao` up to `mesFinal` (1 to 12). `EntidadeCamara` empty: every
// entity; otherwise a number (ErroConversao when it is not). Database errors
// propagate.
Razao le(db::Conexao& conexao, bool audesp, Selecao selecao, const QString& vinculo, const QString& EntidadeCamara,
         int mesFinal, bool comExclusoes);

// The cash book of the pension fund's bank accounts (DESCON.BALCO 311 or
// 312, the fund's entities or the link on the account), summed by month;
// `primeiroDia` marks the entries of 1 January, the opening balance.
struct MovimentoCaixa {
    int mes = 0;
    bool primeiroDia = false;
    qint64 credito = 0, debito = 0;
};
QList<MovimentoCaixa> leCaixaPrevidencia(db::Conexao& conexao, const QString& vinculo, const QString& EntidadeCamara,
                                         int mesFinal);

}  // namespace razaoDivida
