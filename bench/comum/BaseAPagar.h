#pragma once
// The plain baseline of a statement on the payables: the same commitment,
// cancellation, liquidation and payment rows that CALCULA_APAGAR walks, read
// as plain grouped sums joined to the commitment by PKEMP and grouped as the
// builder groups. Never through the procedure, so that a builder is compared
// with the cost of its rows, not with the procedure itself.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/Auxiliares.h"

namespace bancada {

// Which movements a statement needs: NPROCESSADO reads the commitments and
// the liquidations, APAGAR the commitments and the payments, PROCESSADO the
// liquidations and the payments.
enum MovimentosAPagar { Empenhos = 1, Liquidacoes = 2, Pagamentos = 4, TodosMovimentos = 7 };

// `grupo`: the grouping columns over E (the commitment, DESPES) and what
// `juncoes` joins to it (such as "JOIN DESDIS D ON D.FICHA = E.FICHA");
// `condicao`: a test on them ("1 = 1" for none). Every movement up to `data`.
inline void somasAPagar(db::Conexao& c, const QStringList& grupo, const QString& juncoes, const QString& condicao,
                        int movimentos, const QDate& data) {
    QStringList posicoes;
    for (qsizetype i = 1; i <= grupo.size(); ++i) posicoes << QString::number(i);
    const QString colunas = grupo.isEmpty() ? QString() : grupo.join(QStringLiteral(", ")) + QStringLiteral(", ");
    const QString agrupa =
        grupo.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + posicoes.join(QStringLiteral(", "));
    const auto soma = [&](const QString& valor, const QString& origem, const QString& teste) {
        const db::Resultado r =
            db::buscaTodas(c,
                           QStringLiteral("SELECT ") + colunas + QStringLiteral("SUM(") + valor + QStringLiteral(") ") +
                               origem + QLatin1Char(' ') + juncoes + QStringLiteral(" WHERE ") + teste +
                               QStringLiteral(" <= ? AND (") + condicao + QLatin1Char(')') + agrupa,
                           {data});
        volatile qsizetype n = r.linhas.size();
        (void)n;
    };
    // The commitments with their cancellations (rows of DESPES themselves).
    if (movimentos & Empenhos)
        soma(QStringLiteral("E.VADEM"), QStringLiteral("FROM DESPES E"), QStringLiteral("E.DATAE"));
    if (movimentos & Liquidacoes)
        soma(QStringLiteral("L.VALOR"), QStringLiteral("FROM LIQUIDACAO L JOIN DESPES E ON E.PKEMP = L.PKEMP"),
             QStringLiteral("L.DTLIQ"));
    if (movimentos & Pagamentos)
        soma(QStringLiteral("P.VALOR"), QStringLiteral("FROM RATEIO_PAGAMENTO P JOIN DESPES E ON E.PKEMP = P.PKEMP"),
             QStringLiteral("P.DTLAN"));
}

}  // namespace bancada
