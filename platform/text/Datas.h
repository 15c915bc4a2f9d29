#pragma once
#include <QDate>
#include <QString>

// Dates as text. The program's short date format is "dd/mm/yyyy" whatever
// the machine's locale; SQL receives dates as 'dd.mm.yyyy' literals.
namespace datas {

// "dd/mm/yyyy" (two-digit day and month, four-digit year). An invalid date
// gives an empty text.
QString dataCurta(const QDate& data);

// Reads a date in the short format. Day and month may have one or two digits;
// a two-digit year belongs to the current century. Surrounding blanks are
// ignored. Raises ErroConversao ("'x' is not a valid date") otherwise.
QDate leDataCurta(const QString& texto);

// "Janeiro" .. "Dezembro" for 1 .. 12; empty for any other number.
QString nomeMes(int mes);

}  // namespace datas
