#pragma once
// The data lines of the pension-fund annex's text file "AN05-560.TXT" (the
// window writes the header and replaces the file): five passes over the
// table in SEQ order, lines with a publication code only. Revenue ("Rec",
// block 1) and intra-budget revenue ("Rio", block 7) lines are 58
// characters; expense ("Des", blocks 2 and 8 together) and assets ("Con",
// block 6, then block 4) lines 85. The amounts are the table's, in reais.
#include <QDate>
#include <QStringList>

class ClientDataSet;

namespace anexo5 {

// `Tabela` is the table of TRREO_ANX5::GeraQuadro (open); its filter and
// index are restored. `Inicio` tells the first bimester (January), `Fim`
// gives the year and month of every line.
QStringList LinhasExportacao(ClientDataSet& Tabela, const QDate& Inicio, const QDate& Fim);

}  // namespace anexo5
