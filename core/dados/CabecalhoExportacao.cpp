// Header line of the fixed-width text exports ("Layout COP - LRF").
#include <QDateTime>

#include "core/dados/BaseDados.h"
#include "core/rotinas/FormatadoresTexto.h"

using namespace Qt::StringLiterals;

namespace {

// Kind code of the entity (TABEMPRESA.TIPO) in the receiving system.
QString codigoTipo(const QVariant& tipo) {
    // The kind is a 1-based position in the table: 2 gives "5", while 3, 7, 9 and 10 share "9". A
    // null kind converts to 0 and gets the empty result, like any number outside 1 to 10.
    if (!tipo.isValid()) return QString();
    static const char* codigos[] = {"1", "5", "9", "2", "4", "3", "9", "6", "9", "9"};
    const int t = tipo.toInt();
    return (t >= 1 && t <= 10) ? QString::fromLatin1(codigos[t - 1]) : QString();
}

}  // namespace

// Settles the entity code, looks up its name and kind, then reads city and year from CADCLI and
// joins it all into one line. It takes over the shared QrAux, so a caller still reading rows from
// that query loses them.
QString Tdm::cabecalho(const QString& entidade, const QDate& dataFinal, const QString& codigoRelatorio) {
    QString codigo = entidade.trimmed();
    if (codigo.isEmpty()) {
        QrAux.fecha();
        QrAux.setSql(
            u"SELECT EMPRESA FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)"_s);
        QrAux.abre();
        codigo = QrAux.eof() ? QString() : QrAux.valor("EMPRESA").toString();
        QrAux.fecha();
    }

    // The entity is looked up by a bound code; a code that is not a number
    // names no entity.
    QString nome;
    QVariant tipo;
    bool numero = false;
    const qlonglong empresa = codigo.toLongLong(&numero);
    // With a non-numeric code such as "12A" the lookup is skipped: nome stays empty and tipo
    // invalid, and the line is still built.
    if (numero) {
        QrAux.fecha();
        QrAux.setSql(u"SELECT E.NOME, E.TIPO FROM TABEMPRESA E WHERE E.EMPRESA = :EMPRESA"_s);
        QrAux.setParametro("EMPRESA", empresa);
        QrAux.abre();
        if (!QrAux.eof()) {
            nome = QrAux.valor("NOME").toString();
            tipo = QrAux.valor("TIPO");
        }
        QrAux.fecha();
    }
    QrAux.fecha();
    QrAux.setSql(u"SELECT FIRST 1 CID AS CIDADE, MEXER AS EXERCICIO FROM CADCLI"_s);
    QrAux.abre();
    const QString cidade = QrAux.eof() ? QString() : QrAux.valor("CIDADE").toString();
    const QString exercicio = QrAux.eof() ? QString() : QrAux.valor("EXERCICIO").toString();
    QrAux.fecha();

    // No separator is added between the pieces, so the order and width of each one fix where the
    // next starts. Name and city are cut to 80 and 40 characters before AjustaTamanho gets them.
    return u"00   "_s + AjustaTamanho(80, nome.left(80)) + u"00000"_s + exercicio + u"0112"_s + codigoRelatorio +
           FormataData(QDate::currentDate()) + FormataData(QDate::currentDate()) + FormataHora(QTime::currentTime()) +
           FormataData(QDate::currentDate()) + u"00001"_s + u"WIN"_s + AjustaTamanho(40, u"MASTER"_s) +
           codigoTipo(tipo) + AjustaTamanho(40, cidade.left(40)) + u"2"_s + u"N"_s + u"N"_s + FormataData(dataFinal) +
           FormataData(dataFinal) + u"01"_s;
}

QString Tdm::CABECALHO_PUBLICA_RREO(const QString& ENTIDADE, const QDate& DATA_FINAL) {
    return cabecalho(ENTIDADE, DATA_FINAL, u"575"_s);
}

QString Tdm::CABECALHO_PUBLICA_RGF(const QString& ENTIDADE, const QDate& DATA_FINAL) {
    return cabecalho(ENTIDADE, DATA_FINAL, u"574"_s);
}
