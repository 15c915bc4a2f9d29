/*
 * Checks the quoted period dates before they enter a statement, turns amounts into whole centavos,
 * and opens and saves the annexes' tables. DataDoPeriodo and MesDaData both go through
 * ConfereDataSql, so a malformed literal raises there instead of yielding a wrong date or month.
 */
#include "rreo/anexos_1_2_3_6/uRREO_ANX236_Apoio.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

#include "core/Caminhos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"

namespace uRREO_ANX236_Apoio {

QString ConfereDataSql(const QString& literal) {
    static const QRegularExpression forma(QStringLiteral("^'(\\d{2})\\.(\\d{2})\\.(\\d{4})'$"));
    const auto m = forma.match(literal);
    // The pattern alone would let '31.02.2012' through; the calendar test refuses it.
    if (!m.hasMatch() || !QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid())
        throw std::invalid_argument(QStringLiteral("Data do período inválida: %1").arg(literal).toStdString());
    return literal;
}

QDate DataDoPeriodo(const QString& literal) {
    return QDate::fromString(ConfereDataSql(literal).mid(1, 10), QStringLiteral("dd.MM.yyyy"));
}

QString MesDaData(const QString& literal) { return ConfereDataSql(literal).mid(4, 2); }

qint64 Centavos(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return 0;
    // Rounds instead of truncating: 0.29 * 100 is slightly below 29 as a double and would be cut
    // to 28.
    return std::llround(valor.toDouble() * 100.0);
}

void AbreQuadro(ClientDataSet& cds, void (*defineCampos)(ClientDataSet&)) {
    cds.Close();
    if (!cds.HasFieldDefs()) {
        defineCampos(cds);
        cds.CreateDataSet();
    } else {
        cds.Open();
    }
}

void SalvaNaPastaDados(ClientDataSet& cds, const QString& nome) {
    cds.SaveToFile(arquivos::localiza(BuscaCaminho(QStringLiteral("D")), nome));
}

}  // namespace uRREO_ANX236_Apoio
