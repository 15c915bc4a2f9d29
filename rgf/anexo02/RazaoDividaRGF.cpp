/*
 * Turns the daily ledger, and the cash book of the pension fund, into short lists of monthly sums
 * in centavos. The function le puts one statement together from fixed table names, the selection
 * and the filters, and its groups carry the marks that later tests need, so callers need not go
 * back to the database for each row. VinculoPrevidencia makes the pension link from typed text,
 * and both readers check the link again before any query. Typed values reach the database as bound
 * parameters, in the order of their question marks.
 */
#include "rgf/anexo02/RazaoDividaRGF.h"

#include <QRegularExpression>
#include <QVariant>

#include "platform/db/Consulta.h"
#include "core/anexo/Dinheiro.h"
#include "platform/text/ErroConversao.h"
#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

namespace razaoDivida {

namespace {

// An invalid variant means no entity filter, which the callers test with isValid. A plain 0 could
// not say that, since it would read as an entity code.
QVariant codigoEntidade(const QString& EntidadeCamara) {
    if (EntidadeCamara.trimmed().isEmpty()) return {};
    return numeros::leInteiro(EntidadeCamara);
}

bool soDigitos(const QString& texto) {
    static const QRegularExpression digitos(u"^[0-9]*$"_s);
    return digitos.match(texto).hasMatch();
}

}  // namespace

// Group 12 and code 3 give 123%, a prefix pattern; 100 and 200 give 100200, matched whole. The
// parts are checked one by one, since a group of four digits and a code of two would also join to
// six.
QString VinculoPrevidencia(const QString& VINGRUPO, const QString& VINCODIGO) {
    const QString grupo = VINGRUPO.trimmed(), codigo = VINCODIGO.trimmed();
    for (const QString& parte : {grupo, codigo})
        if (parte.size() > 3 || !soDigitos(parte))
            throw ErroConversao(u"'%1' is not a valid integer value"_s.arg(parte));
    QString vinculo = grupo + codigo;
    if (!vinculo.isEmpty() && vinculo.size() < 6) vinculo += u'%';
    return vinculo;
}

QString confereVinculo(const QString& vinculo) {
    // A builder can be handed a link that never went through VinculoPrevidencia, so the form is
    // tested here too: 123% passes, 12a% is refused.
    static const QRegularExpression forma(u"^[0-9]{0,6}%?$"_s);
    if (!forma.match(vinculo).hasMatch()) throw ErroConversao(u"'%1' is not a valid integer value"_s.arg(vinculo));
    return vinculo;
}

Razao le(db::Conexao& conexao, bool audesp, Selecao selecao, const QString& vinculo, const QString& EntidadeCamara,
         int mesFinal, bool comExclusoes) {
    confereVinculo(vinculo);
    const QVariant empresa = codigoEntidade(EntidadeCamara);
    const QString t = audesp ? u"CONDIA_TCE"_s : u"CONDIA"_s;
    const QString origem = audesp ? u" FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
                                    u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG "_s
                                  : u" FROM CONDIA INNER JOIN CONPLA ON CONPLA.BALCO = CONDIA.BALCO "
                                    u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA.EMPRESA "_s;
    const QString plano = audesp ? u"CONPLA_TCE"_s : u"CONPLA"_s;
    // A posting without a link compares as empty text, so it never matches
    // the pension link and stays in the consolidated debt.
    const QString link = u"(COALESCE(%1.VINGRUPO, '') || COALESCE(%1.VINCODIGO, ''))"_s.arg(t);
    QString condicao;
    // Question marks are bound by position: the link when there is one, the last month, then the
    // entity. A new condition must add its value at the same point of the sequence.
    QVariantList parametros;
    if (selecao == Selecao::SemPrevidencia) {
        // The null test keeps entities without a type, because null compared with 8 is unknown and
        // would drop them. With the other branch this splits the postings in two, none of them in
        // both.
        condicao = u"((TABEMPRESA.TIPO <> 8) OR (TABEMPRESA.TIPO IS NULL))"_s;
        if (!vinculo.isEmpty()) {
            condicao += u" AND (%1 NOT LIKE ?)"_s.arg(link);
            parametros << vinculo;
        }
    } else {
        // The outer parentheses hold the OR together before more conditions are joined with AND;
        // without them a posting of a type 8 entity would pass whatever its account or month.
        condicao =
            vinculo.isEmpty() ? u"(TABEMPRESA.TIPO = 8)"_s : u"((TABEMPRESA.TIPO = 8) OR (%1 LIKE ?))"_s.arg(link);
        if (!vinculo.isEmpty()) parametros << vinculo;
    }
    // The rows of both tables test accounts of the financial and permanent
    // groups only: 3 in the suite's chart, 1 and 2 in the court's.
    condicao += audesp ? u" AND (%1.BALCO STARTING WITH '1' OR %1.BALCO STARTING WITH '2')"_s.arg(t)
                       : u" AND %1.BALCO STARTING WITH '3'"_s.arg(t);
    condicao += u" AND EXTRACT(MONTH FROM %1.DATAE) <= ?"_s.arg(t);
    parametros << mesFinal;
    if (empresa.isValid()) {
        condicao += u" AND %1.EMPRESA = ?"_s.arg(t);
        parametros << empresa;
    }
    // The court's ledger gets a constant 0 so that both statements keep seven grouping columns and
    // the amounts stay at positions 7 and 8.
    const QString anterior2000 =
        audesp ? u"0"_s
               : u"CASE WHEN CONDIA.BALCO STARTING WITH '3424' AND CONDIA.DISCRI LIKE '%<2000%' THEN 1 ELSE 0 END"_s;

    Razao r;
    db::Consulta q(conexao);
    q.setSql(
        u"SELECT %1.EMPRESA, %1.BALCO, %2.D_C, EXTRACT(MONTH FROM %1.DATAE), "
        u"CASE WHEN %1.IE IN (1, 2, 3) THEN 1 ELSE 0 END, CASE WHEN %1.IE IN (35, 36) THEN 1 ELSE 0 END, "_s.arg(
            t, plano) +
        anterior2000 +
        u", CAST(COALESCE(SUM(%1.CREDI), 0) AS DOUBLE PRECISION), "
        u"CAST(COALESCE(SUM(%1.DEBIT), 0) AS DOUBLE PRECISION)"_s.arg(t) +
        origem + u"WHERE "_s + condicao + u" GROUP BY 1, 2, 3, 4, 5, 6, 7"_s);
    q.setParametros(parametros);
    for (q.abre(); !q.eof(); q.proximo()) {
        Grupo g;
        g.empresa = q.valor(0).toInt();
        g.balco = q.valor(1).toString();
        // Anything but C, a null included, makes a debit account. Credits of 500.00 and debits of
        // 120.00 then give saldoPelaNatureza 380.00 for a credit account and -380.00 otherwise.
        g.credora = q.valor(2).toString().trimmed() == u"C"_s;
        g.mes = q.valor(3).toInt();
        g.abertura = q.valor(4).toInt() == 1;
        g.encerramento = q.valor(5).toInt() == 1;
        g.anterior2000 = q.valor(6).toInt() == 1;
        g.credito = anexo::Centavos(q.valor(7));
        g.debito = anexo::Centavos(q.valor(8));
        r.grupos << g;
    }
    q.fecha();

    if (comExclusoes && !audesp) {
        q.setSql(u"SELECT DISTINCT EMPRESA, BALCO FROM DESCON WHERE TIPO = '' AND EMPRESA IS NOT NULL"_s);
        q.setParametros({});
        // The groups themselves stay complete; a row that leaves these accounts out asks through
        // excluida.
        for (q.abre(); !q.eof(); q.proximo()) r.contasExcluidas.insert({q.valor(0).toInt(), q.valor(1).toString()});
        q.fecha();
    }
    return r;
}

QList<MovimentoCaixa> leCaixaPrevidencia(db::Conexao& conexao, const QString& vinculo, const QString& EntidadeCamara,
                                         int mesFinal) {
    confereVinculo(vinculo);
    const QVariant empresa = codigoEntidade(EntidadeCamara);
    QVariantList parametros;
    QString selecao = u"(TABEMPRESA.TIPO = 8)"_s;
    if (!vinculo.isEmpty()) {
        selecao =
            u"((TABEMPRESA.TIPO = 8) OR "
            u"((COALESCE(DESCON.VINGRUPO, '') || COALESCE(DESCON.VINCODIGO, '')) LIKE ?))"_s;
        parametros << vinculo;
    }
    // The month is added before the entity because the entity condition comes last in the
    // statement.
    parametros << mesFinal;
    QString entidade;
    if (empresa.isValid()) {
        entidade = u" AND DESCON.EMPRESA = ?"_s;
        parametros << empresa;
    }
    QList<MovimentoCaixa> movimentos;
    db::Consulta q(conexao);
    q.setSql(
        u"SELECT EXTRACT(MONTH FROM G.DTLAN), "
        u"CASE WHEN EXTRACT(DAY FROM G.DTLAN) <= 1 AND EXTRACT(MONTH FROM G.DTLAN) <= 1 THEN 1 ELSE 0 END, "
        u"CAST(COALESCE(SUM(G.CREDI), 0) AS DOUBLE PRECISION), "
        u"CAST(COALESCE(SUM(G.DEBIT), 0) AS DOUBLE PRECISION) "
        u"FROM ORDCAI G INNER JOIN DESCON ON DESCON.CONTA = G.CONTA "
        u"INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA WHERE "_s +
        selecao +
        u" AND (DESCON.BALCO LIKE '311%' OR DESCON.BALCO LIKE '312%') AND EXTRACT(MONTH FROM G.DTLAN) <= ?"_s +
        entidade + u" GROUP BY 1, 2"_s);
    q.setParametros(parametros);
    // January can give two records, one for the entries of the 1st and one for the rest of the
    // month; the whole movement of January is their sum.
    for (q.abre(); !q.eof(); q.proximo())
        movimentos << MovimentoCaixa{q.valor(0).toInt(), q.valor(1).toInt() == 1, anexo::Centavos(q.valor(2)),
                                     anexo::Centavos(q.valor(3))};
    q.fecha();
    return movimentos;
}

}  // namespace razaoDivida
