#pragma once
// Small routines shared by the builders of annexes I, II, III and VI: the
// period texts the window hands over, money in centavos, and saving a table
// in the data folder.
#include <QDate>
#include <QString>
#include <QVariant>

class ClientDataSet;

namespace uRREO_ANX236_Apoio {

// The period texts come ready-quoted from the window ("'01.03.2012'") and go
// into the statements as they are. Anything else is refused here, so no other
// text can ever reach the SQL: raises std::invalid_argument.
QString ConfereDataSql(const QString& literal);
// The checked literal as a date, for statements that bind the period.
QDate DataDoPeriodo(const QString& literal);
// The month of a quoted date, the characters 5 and 6 ("03").
QString MesDaData(const QString& literal);

// An amount read from the database (NUMERIC as double, or NULL) in
// centavos, so that sums of many amounts stay exact.
qint64 Centavos(const QVariant& valor);
inline double Reais(qint64 centavos) { return static_cast<double>(centavos) / 100.0; }

// Closes the table and opens it again: the first time (no fields yet) with
// the builder's fields from `defineCampos`, later with the fields it has.
void AbreQuadro(ClientDataSet& cds, void (*defineCampos)(ClientDataSet&));

// Saves the table as `nome` in the year's data folder, replacing the previous
// file (the write is atomic).
void SalvaNaPastaDados(ClientDataSet& cds, const QString& nome);

}  // namespace uRREO_ANX236_Apoio
