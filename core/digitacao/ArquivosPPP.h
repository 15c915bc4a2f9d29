#pragma once
// The two typed tables of RREO annex XVII (public-private partnerships), in
// the year's data folder: their fields and fixed rows, written in one place
// for the annex window, which creates and edits them, and for the demo
// installation, which ships them filled.
//   "ANX17_PPP_ESP.XML": SEQ, TITULO (120), SALDO_INICIAL, BIMESTRE,
//       ACUMULADA, SALDO; 17 fixed rows;
//   "ANX17_PPP_DES.XML": SEQ, TITULO (120), COLUNA00 .. COLUNA10 (the
//       exercises Y - 1 .. Y + 9); 5 fixed rows, found by TITULO.
#include <QList>
#include <QStringList>

#include "platform/dataset/FieldDef.h"

namespace ppp {

inline const QString kArquivoESP = QStringLiteral("ANX17_PPP_ESP.XML");
inline const QString kArquivoDES = QStringLiteral("ANX17_PPP_DES.XML");

// The amount fields of each table.
QStringList ValoresESP();  // SALDO_INICIAL, BIMESTRE, ACUMULADA, SALDO
QStringList ValoresDES();  // COLUNA00 .. COLUNA10

QList<FieldDef> CamposESP();
QList<FieldDef> CamposDES();

// The fixed row titles, in SEQ order (leading blanks indent them).
const QStringList& TitulosESP();
const QStringList& TitulosDES();

}  // namespace ppp
