#pragma once
// The annex II table read the long way: one UNION of seven SELECT blocks over
// the allocation records' execution (the totals (I), (II) and (III), and the
// function and subfunction rows of each class), in report order. The builder
// runs the execution once and adds the blocks up itself; these helpers check
// that its table holds, row for row, what the seven-block statement gives.
#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

#include "core/comum/Utilitarios.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Datas.h"
#include "tests/apoio/DataSql.h"

namespace teste236 {

inline QString instrucaoSeteBlocos(const QDate& inicio, const QDate& fim) {
    const QString semIntra = QStringLiteral("D.MODALIDADE <> '91' AND D.EXTRA = 'N'");
    const QString intra = QStringLiteral("D.MODALIDADE = '91'");
    const QString indentado = QStringLiteral("CAST((CAST('   ' AS VARCHAR(3))||S.NOME) AS VARCHAR(80))");
    struct Bloco {
        QString tipo, funcao, nfuncao, subfuncao, nsubfuncao, onde, agrupa;
    };
    const Bloco blocos[] = {
        {"0", "0", "'DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)'", "0", "'DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)'",
         semIntra, ""},
        {"1", "D.FUNCAO", "A.NOME", "D.FUNCAO", "A.NOME", semIntra, "D.FUNCAO, A.NOME"},
        {"1", "D.FUNCAO", "A.NOME", "D.SUBFUNCAO", indentado, semIntra, "D.FUNCAO, A.NOME, D.SUBFUNCAO, S.NOME"},
        {"2", "0", "'DESPESAS INTRA-ORÇAMENTÁRIAS (II)'", "0", "'DESPESAS INTRA-ORÇAMENTÁRIAS (II)'", intra, ""},
        {"3", "D.FUNCAO", "A.NOME", "D.FUNCAO", "A.NOME", intra, "D.FUNCAO, A.NOME"},
        {"3", "D.FUNCAO", "A.NOME", "D.SUBFUNCAO", indentado, intra, "D.FUNCAO, A.NOME, D.SUBFUNCAO, S.NOME"},
        {"4", "0", "'TOTAL (III)=(I+II)'", "0", "'TOTAL (III)=(I+II)'",
         "((D.MODALIDADE <> '91') AND (D.EXTRA = 'N')) OR (D.MODALIDADE = '91')", ""},
    };
    QStringList partes;
    for (const Bloco& b : blocos) {
        QString sql = QStringLiteral(
                          "SELECT CAST(%1 AS INTEGER) AS TIPO, CAST(%2 AS INTEGER) AS FUNCAO, "
                          "CAST(%3 AS VARCHAR(80)) AS NFUNCAO, CAST(%4 AS INTEGER) AS SUBFUNCAO, "
                          "CAST(%5 AS VARCHAR(80)) AS NSUBFUNCAO, ")
                          .arg(b.tipo, b.funcao, b.nfuncao, b.subfuncao, b.nsubfuncao);
        sql += QStringLiteral(
            "COALESCE(SUM(N.DOTAC),0), COALESCE(SUM(N.ALTDO),0), COALESCE(SUM(N.EMPMES),0), "
            "COALESCE(SUM(N.EMPATUAL),0), COALESCE(SUM(N.LIQMES),0), COALESCE(SUM(N.LIQATUAL),0), "
            "COALESCE(((SUM(N.EMPATUAL) - SUM(N.PAGOATUAL)) - (SUM(N.LIQATUAL) - SUM(N.PAGOATUAL))),0) ");
        sql += QStringLiteral(
                   "FROM DESPESA_NIVEL(%1,%2) N INNER JOIN DESDIS D ON D.FICHA = N.FICHA "
                   "INNER JOIN TABFUNCAO A ON A.FUNCAO = D.FUNCAO "
                   "INNER JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = D.SUBFUNCAO WHERE %3 ")
                   .arg(datas::literalSql(inicio), datas::literalSql(fim), b.onde);
        if (!b.agrupa.isEmpty()) sql += QStringLiteral("GROUP BY ") + b.agrupa + QStringLiteral(" ");
        partes << sql;
    }
    return partes.join(QStringLiteral("UNION ")) + QStringLiteral("ORDER BY 1, 2, 4");
}

// The builder's table (R$ 1) against the statement's rows: same rows in the
// same order, same codes and captions, same amounts (the unprocessed payables
// only in December).
inline void confereComSeteBlocos(ClientDataSet& cds, db::Conexao& conexao, const QDate& inicio, const QDate& fim) {
    const db::Resultado r = db::buscaTodas(conexao, instrucaoSeteBlocos(inicio, fim));
    ASSERT_EQ(cds.RecordCount(), r.linhas.size());
    const bool dezembro = fim.month() == 12;
    const char* const colunas[] = {"DOT_INICIAL", "CRED_ADD",  "DEMP_PER",         "DEMP_ACUM",
                                   "DLIQ_PER",    "DLIQ_ACUM", "RP_NAO_PROCESSADO"};
    cds.First();
    for (const auto& l : r.linhas) {
        SCOPED_TRACE(cds.FieldByName("ORDEM").AsInteger());
        EXPECT_EQ(cds.FieldByName("GRUPO").AsInteger(), l[0].toInt());
        EXPECT_EQ(cds.FieldByName("FUNCAO").AsString(), QString::number(l[1].toInt()));
        EXPECT_EQ(cds.FieldByName("NFUNCAO").AsString(), l[2].toString());
        EXPECT_EQ(cds.FieldByName("CODIGO").AsString(), QString::number(l[3].toInt()));
        EXPECT_EQ(cds.FieldByName("NOME").AsString(), l[4].toString());
        for (int i = 0; i < 7; ++i) {
            const double esperado = i == 6 && !dezembro ? 0.0 : ArredondaValor(l[5 + i].toDouble(), 2);
            EXPECT_EQ(cds.FieldByName(colunas[i]).AsFloat(), esperado) << colunas[i];
        }
        cds.Next();
    }
}

}  // namespace teste236
