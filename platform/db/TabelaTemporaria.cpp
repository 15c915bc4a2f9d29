/*
 * Looks the table up in the system tables, then either creates it whole or adds the columns it
 * lacks. The same column text serves both paths: CREATE takes it entire, while ALTER TABLE needs
 * it cut into single definitions.
 */
#include "platform/db/TabelaTemporaria.h"

#include <QSet>
#include <QStringList>

#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/text/Erro.h"

using namespace Qt::StringLiterals;

namespace db {

namespace {

// The column definitions of `colunas` ("NOME TIPO, ..."), split at the
// commas outside parentheses.
QStringList definicoes(const QString& colunas) {
    QStringList r;
    int profundidade = 0;
    qsizetype inicio = 0;
    // The index runs one past the end, where a made-up comma closes the last definition: "A
    // INTEGER, B NUMERIC(15,2)" gives two pieces, as the comma at depth 1 is skipped.
    for (qsizetype i = 0; i <= colunas.size(); ++i) {
        const QChar ch = i < colunas.size() ? colunas.at(i) : u',';
        if (ch == u'(') ++profundidade;
        if (ch == u')') --profundidade;
        if (ch == u',' && profundidade == 0) {
            r << colunas.mid(inicio, i - inicio).trimmed();
            inicio = i + 1;
        }
    }
    return r;
}

}  // namespace

void garanteTabelaTemporaria(Conexao& c, const QString& tabela, const QString& colunas) {
    const auto existe = [&c, &tabela] {
        // The stored name is matched exactly, but unquoted DDL folds names to upper case, so
        // `tabela` must come in upper case.
        return valorUnico(c, u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"_s, {tabela}).toInt() > 0;
    };
    if (existe()) {
        QSet<QString> presentes;
        for (const auto& l :
             buscaTodas(c, u"SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"_s,
                        {tabela})
                 .linhas)
            presentes.insert(l.value(0).toString());
        // Only the name before the first space is compared; a changed type goes unnoticed.
        for (const QString& definicao : definicoes(colunas))
            if (!presentes.contains(definicao.section(u' ', 0, 0)))
                executaSql(c, u"ALTER TABLE "_s + tabela + u" ADD "_s + definicao);
        return;
    }
    try {
        executaSql(c,
                   u"CREATE GLOBAL TEMPORARY TABLE "_s + tabela + u" ("_s + colunas + u") ON COMMIT PRESERVE ROWS"_s);
    } catch (const Erro&) {
        if (!existe()) throw;
        return;
    }
    try {
        executaSql(c, u"GRANT ALL ON "_s + tabela + u" TO PUBLIC"_s);
    } catch (const Erro&) {
        // The creator still can.
    }
}

}  // namespace db
