#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"

// What every column map of an annex shares: the key of a template line from
// the annex's key table, the row of that key in the annex data file, and the
// row's fields as `coluna` texts. A map is then a table of lines, keys,
// fields and defaults read by these routines.
namespace tcems {

// Template lines `primeira` to `ultima` (as numbers written without leading
// zeros: "07" is not line 7) take the keys `chave`, `chave` + 1, ...
struct FaixaChaves {
    int primeira;
    int ultima;
    double chave;
};

// How a map finds the key of a line: its ranges, and what a line outside
// them uses (its own number, or no key at all: a missing row).
struct TabelaChaves {
    QList<FaixaChaves> faixas;
    bool demaisPelaPropriaLinha = true;
};

// The key of template line `LINHA`, or none. A line outside the ranges keeps
// its text, which the search converts to the key field's type ("07" finds 7).
std::optional<QVariant> chaveDaLinha(const TabelaChaves& tabela, const QString& LINHA);

// The line's number when its text is one of `linhas` exactly.
bool linhaEntre(const QString& LINHA, int primeira, int ultima);

// Loads `arquivo` from the year's data folder into the module's `CdsXML`,
// indexed on `campoChave`, checks its fields as exigeCamposDados does (the
// key is a number unless it is one of `outros`) and finds `chave`. The row,
// or null when the key is none or no row carries it.
ClientDataSet* linhaDoArquivo(ChamadaAnexo& chamada, const QString& arquivo, const QString& campoChave,
                              const std::optional<QVariant>& chave, const QStringList& campos,
                              const QStringList& outros = {});

// The same check on an already loaded data set. `campos` are read as
// numbers (the value rules, sums, keys): each must be there and stored as a
// number (integer, floating point or currency), or the file is refused
// naming the field, since a text field would go into the court's document
// as it stands ("8e+06"). `outros` (codes, captions, keys compared as text)
// need only be there. A file without rows is an error naming it too, as a
// missing file is: the annex would come out with its lines missing or all
// defaults. `SemLinhas::Aceito` is for the files whose empty form has an
// outcome of its own (no annex II, the defaults of a one-row file). An
// amount of `campos` the document cannot carry (from 1E15 on) is refused
// naming the file, the field and the row (TransparenciaMS::confereFonte).
enum class SemLinhas { Erro, Aceito };
void exigeCamposDados(TransparenciaMS& ms, ClientDataSet& dados, const QString& arquivo, const QStringList& campos,
                      SemLinhas semLinhas = SemLinhas::Erro, const QStringList& outros = {});

// Each field of the row by the text rule (`padrao` for a null); `padrao`
// once per field when the row is missing.
QStringList colunasDaLinha(ClientDataSet* linha, const QStringList& campos, const QString& padrao = PADRAO_COLUNA);

// `padrao` `n` times.
QStringList repete(int n, const QString& padrao = PADRAO_COLUNA);

// A field read as a number; a null counts as 0.
double valorDe(ClientDataSet& linha, const QString& campo);

}  // namespace tcems
