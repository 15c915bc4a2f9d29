#pragma once
#include "export/tcems/TransparenciaMS.h"

// The column maps of the RGF annexes, as BlocosColunas.cpp registers them.
namespace tcems {

// Annex II: lines 1 to 27 and 38 from the consolidated-debt rows of
// "P632AX02BMA.XML" by `ORDEM`, lines 30 to 37 and 39 from the pension rows
// of "P632AX02AMA.XML" by `LINHAMA`, line 28 (unprocessed payables) from the
// database; four columns by quadrimester, three by semester.
QStringList colunasAnexo2RGF(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex III: the guarantee rows of "P632AX03AMA.XML" by `SEQ`, the line
// number as the key; four columns by quadrimester, three by semester.
QStringList colunasAnexo3RGF(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex IV: the credit-operation rows of "RGF_ANX4.XML" by `LINHAMS`, the
// line number as the key; the period and the accumulated amount.
QStringList colunasAnexo4RGF(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

}  // namespace tcems
