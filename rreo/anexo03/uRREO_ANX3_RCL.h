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

#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRREO_ANX3_RCL {
// What one build computes.
struct Entrada {
    // The exercise year of the database the run is pointed at, written into
    // ANO.
    QString Ano;
    db::Conexao* Conexao = nullptr;  // the database of that year
};
// The last input a window handed over, kept between prints as the unit's
// variables are: written by the caller, never read by the builder.
extern Entrada Ultima;
}  // namespace uRREO_ANX3_RCL

class TRREO_ANX3_RCL {
public:
    TRREO_ANX3_RCL() = delete;
    // Rebuilds CDS with the 27 rows of one year, one step per row and one
    // after saving "RREO_ANX3_RCL.XML" in the data folder. The caller sets
    // the gauge's maximum (it runs twice on one gauge). Database errors
    // propagate.
    static void GeraQuadro(ClientDataSet& CDS, const uRREO_ANX3_RCL::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
