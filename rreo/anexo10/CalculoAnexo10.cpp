#include "rreo/anexo10/CalculoAnexo10.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <array>
#include <cmath>
#include <algorithm>
#include <map>
#include <set>

#include "core/anexo/APagarExecucao.h"
#include "core/rotinas/FormulaLinhas.h"
#include "core/rotinas/Rotinas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Numeros.h"
#include "rreo/anexo10/LinhasAnexo10.h"

using namespace Qt::StringLiterals;
using namespace anexo;

namespace anexo10 {

namespace {

// The running columns, in the order the formulas sum them ("/" tests the
// first).
enum Coluna { PrevInicial, PrevAtual, Periodo, Acumulado, Percentual, Restos, NColunas };
using Valores6 = std::array<double, NColunas>;

bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

QStringList lista(const char* texto) { return QString::fromUtf8(texto).split(u'|', Qt::SkipEmptyParts); }

// ---------------------------------------------------------------------------
// The passes: sums grouped by every column a condition tests
// ---------------------------------------------------------------------------

struct SomaReceita {
    QVariant codigo, tipo, vinculo, par;
    qint64 prevInicial = 0, prevAtual = 0, periodo = 0, acumulado = 0;
};

struct SomaDespesa {
    QVariant cfpro, tipo, vinculo, par, funcao, subfuncao, extra;
    qint64 a = 0, b = 0;
};

// The grouping columns of an expense pass; `par` is the record's link pair
// (of the budget record for the budget, of the commitment otherwise).
QString colunasDespesa(const QString& par) {
    return u"DESDIS.CFPRO, DESDIS.TIPO, VINCODIGO.TIPO, "_s + par +
           u", DESDIS.FUNCAO, DESDIS.SUBFUNCAO, DESDIS.EXTRA"_s;
}
const QString kAgrupaDespesa = u" GROUP BY 1, 2, 3, 4, 5, 6, 7"_s;

QVector<SomaDespesa> leDespesa(db::Conexao& c, const QString& sql, const QVariantList& parametros) {
    QVector<SomaDespesa> r;
    for (const auto& l : db::buscaTodas(c, sql, parametros).linhas)
        r.append({l[0], l[1], l[2], l[3], l[4], l[5], l[6], Centavos(l[7]), l.size() > 8 ? Centavos(l[8]) : 0});
    return r;
}

struct Razao {
    QVector<SomaReceita> receita;
    QVector<SomaDespesa> dotacao;                     // a: initial, b: updated appropriation
    QVector<SomaDespesa> execucao;                    // a: in the bimester, b: up to its end
    QVector<SomaDespesa> restos;                      // a: unprocessed payables to inscribe
    QVector<QPair<QVariant, QVariant>> paresReceita;  // (CODRE, pair) of every sheet
    QSet<QString> paresDespesaR;                      // pairs of the records on links of type 'R'
};

Razao leRazao(db::Conexao& c, const Entrada& e) {
    Razao r;
    const QDate& ini = e.DataInicial;
    const QDate& fim = e.DataFinal;

    // What RECEITA_NIVEL gives each sheet (its forecast, the forecast with
    // its changes up to the end, the receipts of the bimester and of the
    // year to its end), read in one pass instead of four look-ups per sheet.
    // The movements are summed by sheet before the sheet's columns are
    // joined, so that the join and the grouping run once per sheet, not
    // once per receipt.
    const QDate inicioAno(fim.year(), 1, 1);
    for (const auto& l :
         db::buscaTodas(c,
                        u"SELECT RECDIS.CODRE, RECDIS.TIPO, VINCODIGO.TIPO, RECDIS.VINGRUPO || RECDIS.VINCODIGO, "
                        "SUM(X.PI), SUM(X.PA), SUM(X.MES), SUM(X.ATUAL) FROM ("
                        "SELECT U.FICHA, SUM(U.PI) AS PI, SUM(U.PA) AS PA, SUM(U.MES) AS MES, "
                        "SUM(U.ATUAL) AS ATUAL FROM ("
                        "SELECT R.FICHA, COALESCE(R.TOTOR, 0) AS PI, COALESCE(R.TOTOR, 0) AS PA, "
                        "CAST(0 AS NUMERIC(15,2)) AS MES, CAST(0 AS NUMERIC(15,2)) AS ATUAL FROM RECDIS R "
                        "UNION ALL SELECT A.FICHA, 0, A.VALOR, 0, 0 FROM RECALP A WHERE A.DTLAN <= ? "
                        "UNION ALL SELECT E.FICHA, 0, 0, CASE WHEN E.DTLAN >= ? THEN E.VAREC ELSE 0 END, "
                        "CASE WHEN E.DTLAN >= ? THEN E.VAREC ELSE 0 END FROM RECEIT E "
                        "WHERE E.DTLAN <= ? AND E.DTLAN >= ?) U GROUP BY 1) X "
                        "INNER JOIN RECDIS ON RECDIS.FICHA = X.FICHA "
                        "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = RECDIS.VINGRUPO "
                        "AND VINCODIGO.VINCODIGO = RECDIS.VINCODIGO "
                        "GROUP BY 1, 2, 3, 4"_s,
                        {fim, ini, inicioAno, fim, std::min(ini, inicioAno)})
             .linhas)
        r.receita.append({l[0], l[1], l[2], l[3], Centavos(l[4]), Centavos(l[5]), Centavos(l[6]), Centavos(l[7])});

    // What DESPESA_NIVEL gives each budget record of the year (allocation,
    // and allocation with its changes up to the end), in one pass: the
    // procedure's commitments, liquidations and payments are not needed.
    r.dotacao = leDespesa(c,
                          u"SELECT "_s + colunasDespesa(u"DESDIS.VINGRUPO || DESDIS.VINCODIGO"_s) +
                              u", SUM(X.DOTAC), SUM(X.DOTAC + X.ALTDO) FROM ("
                              "SELECT R.FICHA, COALESCE(R.DOTAC, 0) AS DOTAC, CAST(0 AS NUMERIC(15,2)) AS ALTDO "
                              "FROM DESDIS R WHERE R.EXTRA = 'N' "
                              "UNION ALL SELECT A.FICHA, 0, A.VALOR FROM DESALD A "
                              "INNER JOIN DESDIS R ON R.FICHA = A.FICHA WHERE R.EXTRA = 'N' AND A.DTLAN <= ?) X "
                              "INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
                              "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESDIS.VINGRUPO "
                              "AND VINCODIGO.VINCODIGO = DESDIS.VINCODIGO"_s +
                              kAgrupaDespesa,
                          {fim});

    // The commitments (or liquidations) summed by record and link pair
    // first: the record's columns are then joined once per sum, not once
    // per movement. The liquidations are summed by commitment and each sum
    // finds its commitment by key: a hash join of every commitment grows
    // with the square of their number in this engine. Within a run the
    // run's sums of the liquidations by the commitment's columns and month
    // are read instead.
    const int mesInicial = anexo::MesInicialDoGrao(ini), mesFinal = anexo::MesDoGrao(fim);
    const anexo::FonteNoGrao liquidacoes = !e.Empenhado && mesInicial > 0 && mesFinal > 0
                                               ? anexo::FonteLiquidacoesSomada(c)
                                               : anexo::FonteNoGrao{};
    const QString movimento =
        e.Empenhado ? u"SELECT DESPES.FICHA, DESPES.VINGRUPO, DESPES.VINCODIGO, "
                      "SUM(CASE WHEN DESPES.DATAE >= ? THEN DESPES.VADEM ELSE 0 END) AS A, "
                      "SUM(DESPES.VADEM) AS B FROM DESPES WHERE DESPES.DATAE <= ? GROUP BY 1, 2, 3"_s
        : liquidacoes.somada
            ? u"SELECT L.FICHAE AS FICHA, L.VINGRUPO, L.VINCODIGO, "
              "SUM(CASE WHEN L.MESL >= ? THEN L.VADEM ELSE 0 END) AS A, SUM(L.VADEM) AS B FROM "_s +
                  liquidacoes.fonte + u" L WHERE L.MESL <= ? GROUP BY 1, 2, 3"_s
            : u"SELECT DESPES.FICHA, DESPES.VINGRUPO, DESPES.VINCODIGO, SUM(L.A) AS A, SUM(L.B) AS B "
              "FROM (SELECT VIEWLIQ.PKEMP, SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END) "
              "AS A, SUM(VIEWLIQ.VADEM) AS B FROM VIEWLIQ WHERE VIEWLIQ.DATAE <= ? GROUP BY 1) L "
              "INNER JOIN DESPES ON DESPES.PKEMP = L.PKEMP GROUP BY 1, 2, 3"_s;
    r.execucao = leDespesa(c,
                           u"SELECT "_s + colunasDespesa(u"X.VINGRUPO || X.VINCODIGO"_s) +
                               u", SUM(X.A), SUM(X.B) FROM ("_s + movimento +
                               u") X INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
                               "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = X.VINGRUPO "
                               "AND VINCODIGO.VINCODIGO = X.VINCODIGO"_s +
                               kAgrupaDespesa,
                           liquidacoes.somada ? QVariantList{mesInicial, mesFinal} : QVariantList{ini, fim});

    for (const auto& l : db::buscaTodas(c, u"SELECT CODRE, VINGRUPO || VINCODIGO FROM RECDIS"_s).linhas)
        r.paresReceita.append({l[0], l[1]});
    for (const auto& l : db::buscaTodas(c,
                                        u"SELECT DISTINCT DESDIS.VINGRUPO || DESDIS.VINCODIGO FROM DESDIS "
                                        "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESDIS.VINGRUPO "
                                        "AND VINCODIGO.VINCODIGO = DESDIS.VINCODIGO "
                                        "WHERE VINCODIGO.TIPO = 'R'"_s)
                             .linhas)
        if (!nulo(l[0])) r.paresDespesaR.insert(l[0].toString());
    return r;
}

// The single sums: cancelled commitments of education (rules of line 46 and
// of the deduction 36), their payables, and the FUNDEB cash accounts.
struct Avulsos {
    double cancelado = 0, saldoApagar = 0, saldoInicial = 0, credito = 0, aplicacao = 0, pagamento = 0;
};

// The cancelled commitments are reached from the few education records
// through the commitments' record index ("+ 0" keeps the optimizer from
// walking every commitment by date and looking its record up).
Avulsos leAvulsos(db::Conexao& c, const QDate& fim) {
    const auto r =
        db::buscaTodas(c,
                       u"SELECT "
                       "(SELECT SUM(A.VADEM) FROM DESPES A INNER JOIN DESDIS ON DESDIS.FICHA + 0 = A.FICHA "
                       " WHERE DESDIS.BALCO LIKE '3211%' AND A.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED') "
                       " AND A.DATAE + 0 <= ? AND A.VADEM < 0), "
                       "(SELECT SUM(SALDOINICIAL) FROM DESCON WHERE TIPO IN ('FA', 'FU')), "
                       "(SELECT SUM(ORDCAI.CREDI) FROM ORDCAI INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA "
                       " WHERE (DESCON.TIPO = 'FA' OR DESCON.TIPO = 'FU') AND ORDCAI.DTLAN <= ?), "
                       "(SELECT SUM(A.VAREC) FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA "
                       " INNER JOIN DESCON C ON C.CONTA = A.CONTA "
                       " WHERE R.CODRE LIKE '1325%' AND A.DTLAN <= ? AND (C.TIPO = 'FA' OR C.TIPO = 'FU')), "
                       "(SELECT SUM(ORDCAI.DEBIT) FROM ORDCAI INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA "
                       " WHERE (DESCON.TIPO = 'FA' OR DESCON.TIPO = 'FU') AND ORDCAI.DTLAN <= ?) "
                       "FROM RDB$DATABASE"_s,
                       {fim, fim, fim, fim})
            .linhas;
    Avulsos a;
    if (r.isEmpty()) return a;
    const auto& l = r.first();
    a.cancelado = Reais(Centavos(l[0]));
    a.saldoInicial = Reais(Centavos(l[1]));
    a.credito = Reais(Centavos(l[2]));
    a.aplicacao = Reais(Centavos(l[3]));
    a.pagamento = Reais(Centavos(l[4]));
    return a;
}

// What CALCULA_APAGAR gives the annex: the unprocessed payables to inscribe
// at the year's end, grouped as the expense rows test them (allocation
// reserves and the rows pointing at one left out), and the balance still to
// pay of the education payables (line 46). At 31 December both come from
// one run of the procedure, the costliest statement of the annex.
void leApagar(db::Conexao& c, const QDate& fim, Razao& r, Avulsos& a) {
    const QString par = u"DESPES.VINGRUPO || DESPES.VINCODIGO"_s;
    // PKEMP is never null, so the key look-up says what "NOT IN (SELECT ...
    // WHERE TPEM = 'RD')" says without walking every commitment per row.
    // Both tests name the commitment's columns through `t`.
    const auto semReservaEm = [](const QString& t) {
        return u"(NOT %1.TPEM = 'RD') AND NOT EXISTS (SELECT 1 FROM DESPES M "
               "WHERE M.PKEMP = COALESCE(%1.PKEMPA, 0) AND M.TPEM = 'RD')"_s.arg(t);
    };
    const auto educacaoEm = [](const QString& t) {
        return u"F.BALCO LIKE '3211%' AND %1.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED')"_s.arg(t);
    };
    const QString semReserva = semReservaEm(u"DESPES"_s);
    const QString educacao = educacaoEm(u"DESPES"_s);
    const QDate fimAno(fim.year(), 12, 31);
    if (fim == fimAno) {
        // The procedure returns only the commitments made up to its date,
        // which is the end of the period here.
        // The procedure's rows find their commitments by key (not by hash,
        // which grows with the square of the commitments) and are summed first by the commitment columns the tests read
        // (G), so that the record, link and reserve look-ups run once per sum, not once per commitment.
        // Within a run, the payables come summed once by the commitment's
        // columns: G is then read from the run's sums, and the reserve test
        // is their flag.
        const anexo::FonteNoGrao grao =
            anexo::FonteAPagarSomada(c, fimAno, anexo::ValorAPagar::NaoProcessado | anexo::ValorAPagar::APagar);
        const QString agrupado =
            grao.somada ? u"(SELECT A.FICHAE AS FICHA, A.VINGRUPO, A.VINCODIGO, A.TIPO, A.TPEM, A.RESERVA, "
                          "A.FICHA AS FICHAA, SUM(A.NPROCESSADO) AS NP, SUM(A.APAGAR) AS AP FROM "_s +
                              grao.fonte + u" A GROUP BY 1, 2, 3, 4, 5, 6, 7) G "_s
                        : u"(SELECT DESPES.FICHA, DESPES.VINGRUPO, DESPES.VINCODIGO, DESPES.TIPO, "
                          "DESPES.TPEM, DESPES.PKEMPA, A.FICHA AS FICHAA, SUM(A.NPROCESSADO) AS NP, "
                          "SUM(A.APAGAR) AS AP "
                          "FROM "_s +
                              grao.fonte +
                              u" A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                              "GROUP BY 1, 2, 3, 4, 5, 6, 7) G "_s;
        const QString semReservaG = grao.somada ? u"(NOT G.TPEM = 'RD') AND G.RESERVA = 0"_s : semReservaEm(u"G"_s);
        const auto linhas =
            db::buscaTodas(c,
                           u"SELECT X.C1, X.C2, X.C3, X.C4, X.C5, X.C6, X.C7, X.R, X.S, SUM(X.NP), SUM(X.AP) "
                           "FROM (SELECT DESDIS.CFPRO AS C1, DESDIS.TIPO AS C2, VINCODIGO.TIPO AS C3, "
                           "G.VINGRUPO || G.VINCODIGO AS C4, DESDIS.FUNCAO AS C5, DESDIS.SUBFUNCAO AS C6, "
                           "DESDIS.EXTRA AS C7, "
                           "CASE WHEN DESDIS.FICHA IS NOT NULL AND VINCODIGO.VINGRUPO IS NOT NULL AND "_s +
                               semReservaG + u" THEN 1 ELSE 0 END AS R, CASE WHEN "_s + educacaoEm(u"G"_s) +
                               u" THEN 1 ELSE 0 END AS S, G.NP, G.AP "
                               "FROM "_s +
                               agrupado +
                               u"LEFT JOIN DESDIS ON DESDIS.FICHA = G.FICHA "
                               "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = G.VINGRUPO "
                               "AND VINCODIGO.VINCODIGO = G.VINCODIGO "
                               "LEFT JOIN DESDIS F ON F.FICHA = G.FICHAA) X "
                               "WHERE X.R = 1 OR X.S = 1 "
                               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9"_s,
                           {fimAno})
                .linhas;
        qint64 apagar = 0;
        for (const auto& l : linhas) {
            if (l[7].toInt() == 1) r.restos.append({l[0], l[1], l[2], l[3], l[4], l[5], l[6], Centavos(l[9]), 0});
            if (l[8].toInt() == 1) apagar += Centavos(l[10]);
        }
        a.saldoApagar = Reais(apagar);
        return;
    }
    if (fim.month() == 12)
        r.restos = leDespesa(c,
                             u"SELECT "_s + colunasDespesa(par) + u", SUM(A.NPROCESSADO) FROM "_s +
                                 anexo::FonteAPagar(c, fimAno, anexo::ValorAPagar::NaoProcessado) +
                                 u" A "
                                 "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                                 "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                 "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESPES.VINGRUPO "
                                 "AND VINCODIGO.VINCODIGO = DESPES.VINCODIGO WHERE "_s +
                                 semReserva + u" AND (DESPES.DATAE <= ?)"_s + kAgrupaDespesa,
                             {fimAno, fim});
    const anexo::FonteNoGrao grao = anexo::FonteAPagarSomada(c, fim, anexo::ValorAPagar::APagar);
    a.saldoApagar = Reais(Centavos(
        db::valorUnico(c,
                       grao.somada ? u"SELECT SUM(A.APAGAR) FROM "_s + grao.fonte +
                                         u" A INNER JOIN DESDIS F ON F.FICHA = A.FICHA WHERE "_s + educacaoEm(u"A"_s)
                                   : u"SELECT SUM(A.APAGAR) FROM "_s + grao.fonte +
                                         u" A "
                                         "INNER JOIN DESDIS F ON F.FICHA = A.FICHA "
                                         "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP WHERE "_s +
                                         educacao,
                       {fim})));
}

// ---------------------------------------------------------------------------
// A row's condition in memory
// ---------------------------------------------------------------------------

// The pairs of the sheets whose code one of the masks accepts, as the
// subquery "SELECT (VINGRUPO||VINCODIGO) FROM RECDIS WHERE CODRE LIKE ..."
// gives them.
struct ConjuntoPares {
    QSet<QString> pares;
    bool temNulo = false;
    bool vazio = true;
};

class Filtro {
public:
    Filtro(const Condicao& c, const Razao& razao)
        : c_(c),
          codigo_(c.codigos, c.exceto),
          tipos_(lista(c.tipos)),
          vinculos_(lista(c.vinculos)),
          paresR_(razao.paresDespesaR) {
        if (c.par == Par::EmReceitas || c.par == Par::ForaReceitas) {
            const CondicaoCodigo sub(c.parCodigos, "");
            for (const auto& [codigo, par] : razao.paresReceita)
                if (sub.aceita(codigo)) {
                    conjunto_.vazio = false;
                    if (nulo(par))
                        conjunto_.temNulo = true;
                    else
                        conjunto_.pares.insert(par.toString());
                }
        }
    }

    bool aceita(const QVariant& codigo, const QVariant& tipo, const QVariant& vinculo, const QVariant& par,
                const QVariant& funcao = {}, const QVariant& subfuncao = {}, const QVariant& extra = {}) const {
        if (!codigo_.vazia() && !codigo_.aceita(codigo)) return false;
        if (!tipos_.isEmpty() && (nulo(tipo) || !tipos_.contains(tipo.toString()))) return false;
        if (!vinculos_.isEmpty() && !aceitaVinculo(vinculo)) return false;
        if (*c_.funcao && (nulo(funcao) || funcao.toString() != QLatin1String(c_.funcao))) return false;
        if (*c_.subfuncao && (nulo(subfuncao) || subfuncao.toString() != QLatin1String(c_.subfuncao))) return false;
        if (c_.semExtra && (nulo(extra) || extra.toString() == u"S"_s)) return false;
        switch (c_.par) {
            case Par::Nenhum:
                return true;
            case Par::EmReceitas:
                return !nulo(par) && conjunto_.pares.contains(par.toString());
            case Par::ForaReceitas:
                // NOT IN over an empty list holds; a null on either side
                // leaves the test unknown, which fails it.
                if (conjunto_.vazio) return true;
                return !nulo(par) && !conjunto_.temNulo && !conjunto_.pares.contains(par.toString());
            case Par::EmDespesasRecursoR:
                return !nulo(par) && paresR_.contains(par.toString());
        }
        return false;
    }

private:
    bool aceitaVinculo(const QVariant& v) const {
        for (const QString& item : vinculos_) {
            if (item == u"-"_s) {
                if (nulo(v)) return true;
            } else if (item.startsWith(u'!')) {
                if (!nulo(v) && v.toString() != item.mid(1)) return true;
            } else if (!nulo(v) && v.toString() == item) {
                return true;
            }
        }
        return false;
    }

    const Condicao& c_;
    CondicaoCodigo codigo_;
    QStringList tipos_;
    QStringList vinculos_;
    const QSet<QString>& paresR_;
    ConjuntoPares conjunto_;
};

// ---------------------------------------------------------------------------
// The build
// ---------------------------------------------------------------------------

const QStringList kColunas{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s,
                           u"ACUMULADO"_s,    u"PERCENTUAL"_s, u"RESTOS"_s};

// The terms of a formula that take part: each number followed by an operator.
QList<int> termos(const QString& formula) {
    QList<int> r;
    QString t;
    for (const QChar ch : formula) {
        if (ch == u'+' || ch == u'-' || ch == u'*' || ch == u'/') {
            r.append(numeros::leInteiro(t));
            t.clear();
        } else {
            t += ch;
        }
    }
    return r;
}

class Construcao {
public:
    Construcao(ClientDataSet& cds, db::Conexao& c, const Entrada& e, const Progresso& p)
        : cds_(cds),
          conexao_(c),
          e_(e),
          progresso_(p),
          ano_(e.DataFinal.year()),
          divisor_(e.Divisor == 0 ? 1 : e.Divisor) {
        for (auto& v : corrente_) v.fill(0.0);
    }

    void executa() {
        razao_ = leRazao(conexao_, e_);
        avulsos_ = leAvulsos(conexao_, e_.DataFinal);
        leApagar(conexao_, e_.DataFinal, razao_, avulsos_);

        std::map<int, const LinhaAnexo10*> naTabela;
        for (const LinhaAnexo10& l : linhasAnexo10())
            if (!l.soSigap || e_.ModoSigap) naTabela[l.seq] = &l;
        progresso_.inicia(static_cast<int>(naTabela.size()));

        // A total runs once the rows its terms name are built (and, when
        // they are totals themselves, summed), so that the rows after it
        // that read it (lines 19, 22, 30 and 39) see the summed value.
        QList<const LinhaAnexo10*> pendentes;
        std::set<int> somados;
        auto pronta = [&](const LinhaAnexo10& t) {
            if (!incluidas_.contains(t.seq)) return false;
            for (int n : termos(QString::fromUtf8(t.formula))) {
                const auto it = naTabela.find(n);
                if (it == naTabela.end()) continue;
                if (!incluidas_.contains(n)) return false;
                if (it->second->valores == Valores::Total && n != t.seq && !somados.contains(n)) return false;
            }
            return true;
        };
        for (const auto& [seq, linha] : naTabela) {
            Inclui_Conta_X(*linha);
            if (linha->valores == Valores::Total) pendentes.append(linha);
            for (bool algum = true; algum;) {
                algum = false;
                for (qsizetype i = 0; i < pendentes.size(); ++i)
                    if (pronta(*pendentes[i])) {
                        Totalizar_Conta(*pendentes[i]);
                        somados.insert(pendentes[i]->seq);
                        pendentes.removeAt(i);
                        algum = true;
                        break;
                    }
            }
        }
    }

private:
    double emUnidade(double reais) const { return reais / divisor_; }
    // What a row keeps of an amount in the unit: the cent of reais, so that
    // a figure in R$ 1000 rounds once, when printed. Percentages keep two
    // decimals: the percentage column, and every column of the minimums'
    // rows (113 and 145), which the unit does not change.
    double guardado(int coluna, double valor, int seq = 0) const {
        const bool percentual = coluna == Percentual || seq == 113 || seq == 145;
        return ArredondaValor(valor, percentual ? 2 : CasasNaUnidade(divisor_));
    }

    // Computes one row from the database or from rows before it, appends
    // it and keeps its unrounded values.
    void Inclui_Conta_X(const LinhaAnexo10& l) {
        Valores6 v{};
        switch (l.valores) {
            case Valores::Filtro:
                if (l.quadro == 4)
                    deducaoFundeb(l, v);
                else if (l.quadro == 6 || l.quadro == 10 || (l.quadro == 12 && l.seq != 150))
                    despesa(l, v);
                else
                    receita(l, v);
                break;
            case Valores::Regra:
                regra(l, v);
                break;
            case Valores::Copia:
                v[Acumulado] = corrente_[l.origem][Acumulado];
                break;
            case Valores::Total:
            case Valores::Zero:
                break;
        }

        Identidade campos{{u"QUADRO"_s, l.quadro},
                          {u"SEQ"_s, l.seq},
                          {u"NOME"_s, nomeLinha(l, ano_)},
                          {u"EXPORTAR"_s, QString::fromUtf8(l.exportar)}};
        for (int c = 0; c < NColunas; ++c) campos.append({kColunas[c], guardado(c, v[c], l.seq)});
        campos.append({u"LINHAMA"_s, l.linhaMA});
        campos.append({u"LINHARR"_s, l.linhaRR});
        campos.append({u"LINHAMS"_s, l.linhaMS});
        campos.append({u"BIM"_s, (e_.DataFinal.month() + 1) / 2});
        campos.append({u"UNIDADE"_s, divisor_});
        campos.append({u"SIGAPLRF_RO"_s, QString::fromUtf8(l.sigap)});
        AcrescentaLinha(cds_, campos);
        corrente_[l.seq] = v;
        incluidas_.insert(l.seq);
        progresso_.avanca();
    }

    void receita(const LinhaAnexo10& l, Valores6& v) const {
        const Filtro f(l.condicao, razao_);
        qint64 pi = 0, pa = 0, per = 0, acu = 0;
        for (const SomaReceita& s : razao_.receita)
            if (f.aceita(s.codigo, s.tipo, s.vinculo, s.par)) {
                pi += s.prevInicial;
                pa += s.prevAtual;
                per += s.periodo;
                acu += s.acumulado;
            }
        v[PrevInicial] = emUnidade(Reais(pi));
        v[PrevAtual] = emUnidade(Reais(pa));
        v[Periodo] = emUnidade(Reais(per));
        v[Acumulado] = emUnidade(Reais(acu));
        v[Percentual] = percentualReceita(Reais(acu), Reais(pa));
    }

    // Realised over forecast; a revenue with both negative shows the share
    // negative, as the layout prints deductions.
    static double percentualReceita(double acumulado, double previsao) {
        const double p = formula::Percentual(acumulado, previsao);
        return (acumulado < 0 && previsao < 0) ? -p : p;
    }

    // What DEDUCOES_FUNDEB gives for the mask (every sheet whose code it
    // accepts, whatever its type), from the revenue pass, in absolute values.
    void deducaoFundeb(const LinhaAnexo10& l, Valores6& v) const {
        const QString mascara = QString::fromUtf8(l.condicao.mascaraDeducao);
        qint64 pi = 0, pa = 0, per = 0, acu = 0;
        for (const SomaReceita& s : razao_.receita)
            if (!nulo(s.codigo) && CasaMascara(s.codigo.toString(), mascara)) {
                pi += s.prevInicial;
                pa += s.prevAtual;
                per += s.periodo;
                acu += s.acumulado;
            }
        v[PrevInicial] = emUnidade(std::abs(Reais(pi)));
        v[PrevAtual] = emUnidade(std::abs(Reais(pa)));
        v[Periodo] = emUnidade(std::abs(Reais(per)));
        v[Acumulado] = emUnidade(std::abs(Reais(acu)));
        v[Percentual] = std::abs(formula::Percentual(Reais(acu), Reais(pa)));
    }

    void despesa(const LinhaAnexo10& l, Valores6& v) const {
        const Filtro f(l.condicao, razao_);
        auto soma = [&](const QVector<SomaDespesa>& fonte, qint64& a, qint64& b) {
            for (const SomaDespesa& s : fonte)
                if (f.aceita(s.cfpro, s.tipo, s.vinculo, s.par, s.funcao, s.subfuncao, s.extra)) {
                    a += s.a;
                    b += s.b;
                }
        };
        qint64 pi = 0, pa = 0, per = 0, acu = 0, restos = 0, nada = 0;
        soma(razao_.dotacao, pi, pa);
        soma(razao_.execucao, per, acu);
        soma(razao_.restos, restos, nada);
        v[PrevInicial] = emUnidade(Reais(pi));
        v[PrevAtual] = emUnidade(Reais(pa));
        v[Periodo] = emUnidade(Reais(per));
        v[Acumulado] = emUnidade(Reais(acu));
        v[Restos] = emUnidade(Reais(restos));
        const double acumulado = Reais(acu), previsao = Reais(pa);
        v[Percentual] = (previsao > 0 && acumulado > 0)
                            ? formula::Percentual(acumulado + (e_.Empenhado ? 0.0 : Reais(restos)), previsao)
                            : 0.0;
    }

    void regra(const LinhaAnexo10& l, Valores6& v) const {
        const auto& c = corrente_;
        switch (l.seq) {
            case 113:  // share of FUNDEB spent on teachers' pay
                v[Acumulado] = formula::Percentual(c[100][Acumulado] - c[112][Acumulado], c[87][Acumulado]);
                break;
            case 118:  // a quarter of the tax revenue
                for (int k : {PrevInicial, PrevAtual, Periodo, Acumulado}) v[k] = c[60][k] * 25.0 / 100.0;
                v[Percentual] = formula::Percentual(c[60][Acumulado], c[60][PrevAtual]);
                break;
            case 142:
                v[Acumulado] = emUnidade(avulsos_.cancelado);
                break;
            case 145: {  // share of tax revenue spent on teaching
                const double numerador = c[144][Acumulado] + (e_.Empenhado ? 0.0 : c[144][Restos]);
                const double p = formula::Percentual(numerador, c[60][Acumulado]);
                for (int k : {PrevInicial, PrevAtual, Periodo, Acumulado, Percentual}) v[k] = p;
                break;
            }
            case 160:
                v[Periodo] = emUnidade(avulsos_.saldoApagar);
                v[Acumulado] = emUnidade(avulsos_.cancelado);
                break;
            case 165:
                v[Acumulado] = emUnidade(avulsos_.saldoInicial);
                break;
            case 166:
                v[Acumulado] = emUnidade(avulsos_.credito - avulsos_.aplicacao - avulsos_.saldoInicial);
                break;
            case 167:
                v[Acumulado] = emUnidade(avulsos_.pagamento);
                break;
            case 168:
                v[Acumulado] = emUnidade(avulsos_.aplicacao);
                break;
            default:
                break;
        }
    }

    // Sums the formula over the running values and overwrites the row.
    void Totalizar_Conta(const LinhaAnexo10& l) {
        const std::vector<double> t =
            formula::AvaliaPosfixa(QString::fromUtf8(l.formula), NColunas, formula::GuardaDivisao::PrimeiraColuna,
                                   [this](const QString& termo) -> formula::ValoresTermo {
                                       const int n = numeros::leInteiro(termo);
                                       if (n < 0 || n >= static_cast<int>(corrente_.size()))
                                           return std::vector<double>(NColunas, 0.0);
                                       return std::vector<double>(corrente_[n].begin(), corrente_[n].end());
                                   });
        if (!cds_.Locate(u"SEQ"_s, l.seq)) return;

        // The totals are in the unit: formula::Percentual gives the
        // percentage of the amounts in reais, the same in R$ 1 and R$ 1000.
        const double restos = e_.Empenhado ? 0.0 : t[Restos];
        double perc = 0;
        if (t[Acumulado] != 0 && t[PrevAtual] != 0) {
            perc = formula::Percentual(t[Acumulado] + restos, t[PrevAtual]);
            if (t[Acumulado] < 0 && t[PrevAtual] < 0) perc = -perc;
        }
        // Line 38 shows the payables to inscribe with the expense.
        const double acumulado = l.seq == 144 ? t[Acumulado] + restos : t[Acumulado];
        Identidade valores;
        for (int c : {PrevInicial, PrevAtual, Periodo, Restos})
            valores.append({kColunas[c], guardado(c, t[c], l.seq)});
        valores.append({u"ACUMULADO"_s, guardado(Acumulado, acumulado, l.seq)});
        valores.append({u"PERCENTUAL"_s, guardado(Percentual, perc)});
        if (l.seq == 91)
            valores.append({u"NOME"_s, t[Acumulado] > 0
                                           ? u"12. ACRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)"_s
                                           : u"12. DECRÉSCIMO RESULTANTE DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)"_s});
        GravaLinha(cds_, u"SEQ"_s, {l.seq}, {}, {}, valores);

        Valores6& r = corrente_[l.seq];
        for (int c = 0; c < NColunas; ++c) r[c] = t[c];
        r[Percentual] = perc;
    }

    ClientDataSet& cds_;
    db::Conexao& conexao_;
    const Entrada& e_;
    const Progresso& progresso_;
    const int ano_;
    const int divisor_;
    Razao razao_;
    Avulsos avulsos_;
    std::array<Valores6, 201> corrente_{};
    QSet<int> incluidas_;
};

}  // namespace

QList<FieldDef> camposAnexo10() {
    return {{"QUADRO", FieldType::Integer},        {"SEQ", FieldType::Integer},        {"NOME", FieldType::String, 255},
            {"EXPORTAR", FieldType::String, 10},   {"PREV_INICIAL", FieldType::Float}, {"PREV_ATUAL", FieldType::Float},
            {"PERIODO", FieldType::Float},         {"ACUMULADO", FieldType::Float},    {"RESTOS", FieldType::Float},
            {"PERCENTUAL", FieldType::Float},      {"LINHAMA", FieldType::Integer},    {"LINHARR", FieldType::Integer},
            {"LINHAMS", FieldType::Integer},       {"BIM", FieldType::Integer},        {"UNIDADE", FieldType::Integer},
            {"SIGAPLRF_RO", FieldType::String, 40}};
}

void GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada, const Progresso& Progresso) {
    ConferePeriodo(Entrada.DataInicial, Entrada.DataFinal);
    db::Conexao& Conexao = ConexaoDaEntrada(Entrada.Conexao);
    RecriaQuadro(CDS, camposAnexo10());
    Construcao(CDS, Conexao, Entrada, Progresso).executa();
}

}  // namespace anexo10
