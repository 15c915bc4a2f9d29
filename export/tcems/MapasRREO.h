#pragma once
#include "export/tcems/TransparenciaMS.h"

// The column maps of the RREO annexes and the annex II writer, as
// BlocosColunas.cpp registers them.
namespace tcems {

// Annex I: revenue lines (grupo "1") from "RREO_ANX01_REC_462.XML" by
// `LINHAMS`; every other grupo from "RREO_ANX01_DES_462.XML" by `ORDEM`.
QStringList colunasAnexo1RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);
// Annex III: twelve months, their total and the updated forecast from
// "ANX3_RCL_RJ36_PRINT.XML" by `SEQ`.
QStringList colunasAnexo3RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);
// Annex VI: "RREO_ANX06_462.XML" by `SEQ`; the target line from
// "ANX6_METAFISCAL.XML".
QStringList colunasAnexo6RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex VII: "RREO_ANX07_462.XML" by `ORDEM` (16.1 a row); the target line
// from "ANX7_RP_P441.XML".
QStringList colunasAnexo7RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);
// Annex XIV: "ANX14_RREO.XML" by `ORDEM`; grupo "2" has one column more.
QStringList colunasAnexo14RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex V: "RREO_ANX05_577.XML" by `SEQ`, the columns of the line's block.
QStringList colunasAnexo5RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex X: "ANX10_577.XML" by `LINHAMS`; the grupo chooses the columns.
QStringList colunasAnexo10RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex XI: grupo "1" the revenue row of "QUADROXI633R.XML", "2" the
// expense rows of "QUADROXI633D.XML" by `ORDEM`, "3" the result row of
// "QUADROXI633A.XML".
QStringList colunasAnexo11RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex XVI: "RREO_ANX16_462.XML" by `ORDEM` through the key table, the
// subfunctions by code, the participation from "QM58AX16MA.XML".
QStringList colunasAnexo16RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex XVIII: the summary "ANX17_RESUMO.XML" by section and `ORDEM`, the
// payables of "ANX9_MS.XML", the minimums of "ANX10_MDE.XML" and the annex XI
// rows of "ANX11_RESUMOMS.XML", by the line number alone.
QStringList colunasAnexo18RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex XVII: grupo "1" the commitments of "ANX17_PPP_ESP.XML" by `SEQ`,
// grupo "3" lines 18 to 20 the expense rows of "ANX17_PPP_DES.XML" by title.
QStringList colunasAnexo17RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

// Annex II: the subfunction rows of "RREO_ANX2_DESPESA.XML", intra-budget
// first, under one `grupo`.
void escreveAnexo2RREO(ChamadaAnexo& chamada);
// Annex IX: the remaining payables by power, administration and expense
// group, computed from the database for bimester `NUM_BIM` and kept in
// "ANX9_MS.XML", then the template walk with the ten-value block.
void escreveAnexo9RREO(ChamadaAnexo& chamada);
// The computation alone: `CDSANX9` filled and saved as "ANX9_MS.XML".
void calculaAnexo9RREO(TransparenciaMS& modulo);
// The ten values of line `LINHA` of "ANX9_MS.XML": processed, then unprocessed.
QStringList colunasAnexo9RREO(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);
// Annex XIII: the projection's years of "ANX13_RREO_MS.XML" up to 2044 under
// each `grupo` of its template.
void escreveAnexo13RREO(ChamadaAnexo& chamada);
// Annex XVII: its template, with grupo 2 made of the two `ente` lines.
void escreveAnexo17RREO(ChamadaAnexo& chamada);

}  // namespace tcems
