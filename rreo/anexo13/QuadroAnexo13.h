#pragma once

// The table of RREO annex XIII, the actuarial projection of the entity's own
// pension scheme: nothing from the database. The projection the user typed,
// year by year, in reais ("ANX13_RREO_RJ36.XML" in the year's data folder),
// becomes the table as printed, in the print's unit ("ANX13_RREO.XML").
//
// Fields of the typed file: ANO (integer), RECEITA, DESPESA, SALDO
// (currency). The table adds RESULTADO (currency, = RECEITA − DESPESA,
// computed by the dataset's OnCalcFields, which the caller sets) before
// SALDO, and is indexed "INDICE" on ANO. In R$ 1000 its four amounts are
// floats (GeraQuadro).

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/dataset/FieldDef.h"

class ClientDataSet;

namespace quadro13 {

inline constexpr auto kArquivoDigitado = "ANX13_RREO_RJ36.XML";
// The typed amounts, in the file's order.
const QStringList& Valores();
QList<FieldDef> CamposDigitados();
QList<FieldDef> CamposTabela();

// The typed file `Arquivo` into CDS (made anew with CamposTabela, all rows
// in year order, left on the first). Raises the file's error when it cannot
// be read or lacks a field; CDS is then closed.
void CarregaDigitado(ClientDataSet& CDS, const QString& Arquivo);
// The same from the typed file's rows, open in `Arquivo`.
void MontaTabela(ClientDataSet& CDS, ClientDataSet& Arquivo);

struct Entrada {
    QString Pasta;    // the year's data folder: the typed file, and the table written
    int Divisor = 1;  // 1 or 1000
};
// The typed file into CDS, its amounts and RESULTADO divided by the unit
// once (anexo::DivideCamposNaUnidade: in R$ 1000 floats with the cent of
// reais, so the printed cent of a thousand follows the amount in reais),
// saved as "ANX13_RREO.XML" in the data folder; the same errors as
// CarregaDigitado.
void GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada);

}  // namespace quadro13
