/*
 * Writes dates and month names in fixed forms and reads typed dates back, whatever the locale. The
 * writers answer bad input with an empty text, while the reader raises ErroConversao.
 */
#include "platform/text/Datas.h"

#include "platform/text/ErroConversao.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace datas {

QString dataCurta(const QDate& data) {
    if (!data.isValid()) return QString();
    return u"%1/%2/%3"_s.arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

QDate leDataCurta(const QString& texto) {
    static const QRegularExpression forma(u"^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"_s);
    const QRegularExpressionMatch m = forma.match(texto.trimmed());
    QDate data;
    if (m.hasMatch()) {
        int ano = m.captured(3).toInt();
        // Integer division drops the year within the century: 2025 / 100 * 100 is 2000, so "24"
        // becomes 2024.
        if (m.captured(3).size() == 2) ano += QDate::currentDate().year() / 100 * 100;
        data = QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
    }
    // A text that does not match leaves the date null, and 31/02 builds an invalid one, so both
    // end here.
    if (!data.isValid()) throw ErroConversao(u"'%1' is not a valid date"_s.arg(texto));
    return data;
}

QString nomeMes(int mes) {
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12) return QString();
    return QString::fromUtf8(nomes[mes - 1]);
}

}  // namespace datas
