#pragma once
// The monthly net current revenue of one exercise year (annex III): January
// to December and the updated estimate of every line of the statement, in
// reais, from the database that dm->sqlClasse points at. The window runs it
// on last year's database and on this year's.
//
// Fields, in this order: SEQ (integer, the key), EXPORTAR (10), CODRE (25),
// NOME (80), ANO (4), VALOR1 ... VALOR12, PREV_ATUAL (floats, reais rounded
// to two decimals). Rows 1 to 23, 25, 27, 28 and 30; row 30 is row 1 minus
// row 23 in every column.
#include <QString>

class ClientDataSet;
class QProgressBar;

namespace uRREO_ANX3_RCL {
// The exercise year of the database the run is pointed at, written into ANO.
extern QString Ano;
}  // namespace uRREO_ANX3_RCL

class TRREO_ANX3_RCL {
public:
    TRREO_ANX3_RCL() = delete;
    // Appends the 27 rows of one year to CDS (the caller empties it before and
    // sets the gauge's maximum), one gauge step per row and one after saving
    // "RREO_ANX3_RCL.XML" in the data folder. Database errors propagate.
    static void GeraQuadro(ClientDataSet& CDS, QProgressBar* BARRAPROGRESSO);
};
