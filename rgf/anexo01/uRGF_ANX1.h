#pragma once

// The table of RGF annex I, the statement of personnel expense: twelve
// rows (the gross personnel expense and its parts, the expense not
// computed and its parts, the contributions to the own pension regime and
// the total for the limit), each with the twelve months of one exercise
// year, January to December.
//
// It reads one database, the one its input names, so the window
// runs it once on the previous year's database and once on the current
// one. Liquidations are read once, summed by category, record kind and
// month, and each row takes the categories its masks accept; the pension
// contributions are the payments on the "3236" records.
//
// Fields, in order: ORDEM, GRUPO (integers), CODIGO (25), NOME (100),
// EXPORTAR (10), VALOR1..VALOR12 (floats, reais rounded to two decimals).
// The table ends indexed on ORDEM. The window saves the current year's as
// `kArquivoAnexo1RGF` in the year's data folder with the print's own files,
// once its computation completed: the builder runs twice in a print, and a
// print refused or cancelled after the first run leaves the file as it was.

#include <QString>

#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRGF_ANX1 {

inline constexpr auto kArquivoAnexo1RGF = "RGF_ANX1.XML";

struct Entrada {
    QString AnoBase;                 // four-digit year of the database read
    QString TipoPoder;               // "C" the chamber's report; "P" the executive's or the consolidated one
    QString CodigoCamara;            // the chamber left out of an executive report; "0" consolidated
    QString EntidadeCamara;          // the chamber chosen in the main window; empty = none
    bool Pasep = false;              // "Considerar PASEP": the option of the print, for both years
    QString EST;                     // the client's state in that year's CADCLI: "SP" reads the PASEP and caps row 9
    db::Conexao* Conexao = nullptr;  // the database of that year
};
// The last input a window handed over (written by the caller, never read by
// the builder).
extern Entrada Ultima;

}  // namespace uRGF_ANX1

class TRGF_ANX1 {
public:
    TRGF_ANX1() = delete;
    // Fills CDS (rebuilt from nothing) from Entrada.Conexao:
    // eleven rows, twelve for a chamber's report (row 10). One gauge step
    // per row (row 10 absent or not) and one at the end, 13 in all.
    // Database and file errors propagate; an entity code that is not a
    // number (an executive report without a chamber code) raises
    // ErroConversao.
    static void GeraQuadro(ClientDataSet& CDS, const uRGF_ANX1::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
