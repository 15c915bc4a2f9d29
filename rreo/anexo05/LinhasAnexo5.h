#pragma once
// The fixed layout of the pension-fund annex (RREO annex V): its 86 lines in
// eight blocks and the 29 subtotal formulas, in the order the build runs
// them. A formula reads the line values as they stand when it runs, so the
// order matters: line 27 uses line 26 as computed, line 47 the total 30
// filled just before it, line 50 lines 27 and 47.
#include <QList>

namespace anexo5 {

// Where a line's amounts come from.
enum class Fonte {
    Nenhuma,         // title or total: zeros until a formula fills it
    Receita,         // block 1: revenue codes not beginning with 7 or 8 (7 or 8 for "IN")
    ReceitaDeducao,  // block 1, lines 14-16: also the records posted against a deduction sheet of these codes
    Deducoes,        // block 1, line 25: the deduction sheets, each by the convention of its sheet
    Despesa,         // blocks 2 and 8: expense categories, modality 91 only for "IN"
    Reserva,         // block 5: the budget reserve forecast and its changes
    Caixa,           // block 6: the fund's cash and investment accounts
    ReceitaIntra,    // block 7: intra-budget revenue codes (7 and 8)
};

// One step of the build: a line (`formula` null) or a formula filling the
// line `seq` (`nome`, `mascaras` ... unused).
struct PassoAnexo5 {
    int quadro;
    int seq;
    const char* nome;      // caption, leading blanks included (three per level)
    const char* exportar;  // publication code of the text export; "" when not exported
    int linhaMA;           // spreadsheet row minus 2
    bool intra;            // kind "IN": the intra-budget lines of blocks 1 and 2
    Fonte fonte;
    const char* mascaras;  // account masks of SQL LIKE, "|"-separated; "" with a source means every code
    const char* exceto;    // masks the line leaves out
    const char* formula;   // postfix formula over line numbers ("5+6+7+"), or null for a line
};

// Every step, in build order.
const QList<PassoAnexo5>& Passos();

// Number of lines (not formulas): the gauge's steps.
int NumeroLinhas();

}  // namespace anexo5
