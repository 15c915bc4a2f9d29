#pragma once
// The rows of the education annex (maintenance and development of teaching,
// MDE, and the FUNDEB fund), in the order they are built: caption, text
// export code, the lines of the courts' layouts, and how each row gets its
// values. The table is fixed in the program.
#include <QString>
#include <span>

namespace anexo10 {

// How a row gets its values.
enum class Valores {
    Filtro,  // the sums its condition accepts (section decides revenue, FUNDEB deduction or expense)
    Total,   // its formula over rows built before it
    Zero,    // nothing is read; 0 unless a total overwrites it
    Regra,   // a computation of its own, chosen by its SEQ
    Copia,   // ACUMULADO of another row
};

// The test of the VINCULO pair (VINGRUPO followed by VINCODIGO) of a sheet or
// record against the pairs of other sheets or records.
enum class Par {
    Nenhum,
    // the pair is one of those of the revenue sheets whose code `parCodigos` accepts
    EmReceitas,
    // the pair is none of those (a null pair, or a null pair among them, fails)
    ForaReceitas,
    // the pair is one of those of the budget records whose link is of type 'R'
    EmDespesasRecursoR,
};

// A row's condition, read in memory over the sums of a pass grouped by the
// columns it tests. Lists are separated by "|"; an empty list tests nothing.
struct Condicao {
    const char* codigos = "";  // masks of the sheet code (CODRE) or of the programme (CFPRO)
    const char* exceto = "";   // masks the code must not match
    const char* tipos = "";    // the sheet's or record's TIPO is one of these
    // The link type (VINCODIGO.TIPO) is one of these; "-" in the list stands
    // for a link without type, and "!R" for a typed link other than 'R'.
    const char* vinculos = "";
    Par par = Par::Nenhum;
    const char* parCodigos = "";  // the sheets whose pairs Par reads
    const char* funcao = "";      // DESDIS.FUNCAO equals
    const char* subfuncao = "";   // DESDIS.SUBFUNCAO equals
    bool semExtra = false;        // DESDIS.EXTRA is set and is not 'S'
    // Section 4: the mask of the deduction sheets handed to DEDUCOES_FUNDEB.
    const char* mascaraDeducao = "";
};

struct LinhaAnexo10 {
    int seq;
    int quadro;
    const char* nome;  // "{ANO}" and "{ANO-1}" stand for the year and the year before
    const char* exportar;
    int linhaMA, linhaRR, linhaMS;
    const char* sigap;
    Valores valores;
    const char* formula = "";  // Total
    int origem = 0;            // Copia: the row copied
    bool soSigap = false;      // a group row of the SIGAP layout only
    Condicao condicao = {};    // Filtro
};

// Every row, in SEQ order (SIGAP group rows included; 113 rows without them,
// 122 with them).
std::span<const LinhaAnexo10> linhasAnexo10();

// The caption of a row for the exercise year Ano.
QString nomeLinha(const LinhaAnexo10& Linha, int Ano);

}  // namespace anexo10
