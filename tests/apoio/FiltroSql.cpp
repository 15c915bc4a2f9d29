/*
 * Expands a semicolon-separated pattern list into one parenthesised LIKE condition.
 */
#include "tests/apoio/FiltroSql.h"

using namespace Qt::StringLiterals;

QString MontaFiltroLike(const QString& Lista, const QString& Campo) {
    const QString juncao = Campo.toUpper().contains(u" NOT "_s) ? u"AND"_s : u"OR"_s;
    // Quotes are doubled first, because the next replace inserts quotes of its own.
    QString lista = QString(Lista).replace(QLatin1Char('\''), u"''"_s);
    lista.replace(QLatin1Char(';'), u"' "_s + juncao + QLatin1Char(' ') + Campo + u" like'"_s);
    return u" and ("_s + Campo + u" like "_s + QLatin1Char('\'') + lista + u"')"_s;
}
