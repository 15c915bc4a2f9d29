// Header line of the fixed-width text exports ("Layout COP - LRF").
#include <QDateTime>

#include "core/BaseDados.h"

namespace {

// Field formatters until the shared ones are in place.
QString formataData(const QDate& d) { return d.toString(QStringLiteral("ddMMyyyy")); }
QString formataHora(const QTime& t) { return t.toString(QStringLiteral("HHmm")); }
// Cuts first and pads after, so the result has exactly tamanho characters: "MASTER" at 40 becomes
// the word and 34 spaces.
QString ajustaTamanho(int tamanho, const QString& texto) {
    return texto.left(tamanho).leftJustified(tamanho, QLatin1Char(' '));
}

// Kind code of the entity (TABEMPRESA.TIPO) in the receiving system.
QString codigoTipo(const QVariant& tipo) {
    if (!tipo.isValid()) return QString();
    // Indexed by kind minus one: kind 2 gives "5", and kinds 3, 7, 9 and 10 share "9". A kind
    // outside 1 to 10 gives an empty text.
    static const char* codigos[] = {"1", "5", "9", "2", "4", "3", "9", "6", "9", "9"};
    const int t = tipo.toInt();
    return (t >= 1 && t <= 10) ? QString::fromLatin1(codigos[t - 1]) : QString();
}

}  // namespace

// Runs up to three queries one after another on the shared QrAux, closing it before each new
// statement, then joins the results into one line.
QString Tdm::cabecalho(const QString& entidade, const QDate& dataFinal, const QString& codigoRelatorio) {
    QString codigo = entidade.trimmed();
    // A blank entity stands for the company that CADCLI points to.
    if (codigo.isEmpty()) {
        QrAux.fecha();
        QrAux.setSql(QStringLiteral(
            "SELECT EMPRESA FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)"));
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
    if (numero) {
        QrAux.fecha();
        QrAux.setSql(QStringLiteral("SELECT E.NOME, E.TIPO FROM TABEMPRESA E WHERE E.EMPRESA = :EMPRESA"));
        QrAux.setParametro("EMPRESA", empresa);
        QrAux.abre();
        // When no row is found the name stays empty and its field is filled with 80 spaces.
        if (!QrAux.eof()) {
            nome = QrAux.valor("NOME").toString();
            tipo = QrAux.valor("TIPO");
        }
        QrAux.fecha();
    }
    QrAux.fecha();
    QrAux.setSql(QStringLiteral("SELECT FIRST 1 CID AS CIDADE, MEXER AS EXERCICIO FROM CADCLI"));
    QrAux.abre();
    const QString cidade = QrAux.eof() ? QString() : QrAux.valor("CIDADE").toString();
    const QString exercicio = QrAux.eof() ? QString() : QrAux.valor("EXERCICIO").toString();
    QrAux.fecha();

    // Fields are found by position, so their order and widths matter. The prefix takes columns 1
    // to 5, the name 6 to 85 and the zeros 86 to 90; a four-digit year then fills 91 to 94.
    return QStringLiteral("00   ") + ajustaTamanho(80, nome.left(80)) + QStringLiteral("00000") + exercicio +
           QStringLiteral("0112") + codigoRelatorio + formataData(QDate::currentDate()) +
           formataData(QDate::currentDate()) + formataHora(QTime::currentTime()) + formataData(QDate::currentDate()) +
           QStringLiteral("00001") + QStringLiteral("WIN") + ajustaTamanho(40, QStringLiteral("MASTER")) +
           codigoTipo(tipo) + ajustaTamanho(40, cidade.left(40)) + QStringLiteral("2") + QStringLiteral("N") +
           QStringLiteral("N") + formataData(dataFinal) + formataData(dataFinal) + QStringLiteral("01");
}

// Differs from the RGF header in the report code alone.
QString Tdm::CABECALHO_PUBLICA_RREO(const QString& ENTIDADE, const QDate& DATA_FINAL) {
    return cabecalho(ENTIDADE, DATA_FINAL, QStringLiteral("575"));
}

QString Tdm::CABECALHO_PUBLICA_RGF(const QString& ENTIDADE, const QDate& DATA_FINAL) {
    return cabecalho(ENTIDADE, DATA_FINAL, QStringLiteral("574"));
}
