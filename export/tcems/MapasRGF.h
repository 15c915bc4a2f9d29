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

// Annexes V and VI, executive ("5E", "6E") and legislative ("5L", "6L"):
// the sums of the rows of "ANX5_RGF_P557_DispCaixaSIGAP.XML" (cash,
// obligations, net cash) and of "ANX6_RGF_SIGAP.XML" (payables of earlier
// years and inscribed, processed and not, net cash, then "0.00") that the
// line's power and court-code test choose. Executive lines "1" and "20" to
// "25" are fixed, any other is a court code; the legislative template has
// line "1" only (other lines get no column).
QStringList colunasAnexo5RGF(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);
QStringList colunasAnexo6RGF(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex VII: the row of "P632AX07MA.XML" whose `ORDEM` is the line number,
// its two values; "0.00" twice when there is none.
QStringList colunasAnexo7RGF(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

}  // namespace tcems
