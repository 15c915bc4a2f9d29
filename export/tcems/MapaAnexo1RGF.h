#pragma once
#include "export/tcems/TransparenciaMS.h"

// The column map of RGF annex I, for the executive ("1E") and the
// legislative ("1L") runs alike: the print table the annex I window saved
// for the TCE-MS export, "ANX1_RGF_RJ36_PRINT_MS.XML", by `RECUR`. Grupo
// "1" lines 1 to 10 take TOTAL and PREV_ATUAL of the expense rows; grupo
// "2" or "3" lines 11 to 15 take TOTAL of the limits rows. Any other line,
// or a row missing from the file, gets no column.
namespace tcems {

QStringList colunasAnexo1RGF(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

}  // namespace tcems
