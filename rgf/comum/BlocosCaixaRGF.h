#pragma once

// What the year-end RGF annexes V and VI share about their blocks of
// resource links: the block captions, the division of the printed amounts
// by the unit, and the bold font of their total lines.

#include <QString>
#include <QStringList>

#include "platform/report/PageModel.h"

class ClientDataSet;

namespace blocos {

// "RECURSOS VINCULADOS" (A), "RECURSOS NÃO VINCULADOS" (B), "REGIME PRÓPRIO
// DE PREVIDÊNCIA DO SERVIDORES" (C).
QString Titulo(const QString& vinculado);
// "TOTAL DOS RECURSOS VINCULADOS (I)", "TOTAL DOS RECURSOS NÃO VINCULADOS
// (II)", "TOTAL REGIME PRÓPRIO DE PREVIDÊNCIA DO SERVIDORES".
QString Total(const QString& vinculado);

// Every row's `campos` divided by the unit (anexo::DivideUnidade); nothing
// changes for a divisor of 1. The table is left unfiltered.
void DivideValores(ClientDataSet& cds, const QStringList& campos, int divisor);

rpt::FontSpec negrito(double tamanho);

}  // namespace blocos
