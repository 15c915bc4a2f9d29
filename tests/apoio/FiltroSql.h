#pragma once
// An account condition written into a test's own SQL text, where the test
// sums the database independently of the program:
//
//   receita(d, b, kNaoIntra, MontaFiltroLike(u"95%;97%"_s, u"RECDIS.CODRE"_s));
#include <QString>

// " and (R.CODRE like '11%' OR R.CODRE like'12%')" for the list "11%;12%" and
// the field "R.CODRE": patterns separated by ";", joined with OR (with AND
// when Campo contains " NOT "). A quote inside a pattern is doubled, so no
// pattern can end the literal.
QString MontaFiltroLike(const QString& Lista, const QString& Campo);
