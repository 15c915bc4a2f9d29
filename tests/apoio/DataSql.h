#pragma once
// A date written into a test's SQL text, where the program binds it: the
// ready-quoted literal, quotes included.
//
//   db::executaSql(conexao, u"DELETE FROM RECEIT WHERE DTLAN > "_s + datas::literalSql(fim));
#include <QDate>
#include <QString>

namespace datas {

// "'01.03.2012'" for 1 March 2012.
QString literalSql(const QDate& data);

}  // namespace datas
