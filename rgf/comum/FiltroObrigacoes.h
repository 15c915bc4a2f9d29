#pragma once

// The obligation filter file of RGF annex V, "ANX5_RGF_OBRIGACOES.XML" in the
// year's data folder: per chart of accounts ("SIAFI": the audit court's
// ledger CONDIA_TCE; "GORV": the suite's CONDIA), whether it is the active
// one and which ledger accounts hold short-term liabilities (patterns
// included with "FILTRA", excluded with "NÃO FILTRA"). The cash-availability
// builder reads it; the window `TFrmParamObrigacoes` edits it.
//
//   chart  tipoplano String(10), Ativo String(1), contas (nested)
//   filter TIPO String(10), CONTA String(20)
//
// A filter's TIPO is "FILTRA" or "NÃO FILTRA" and nothing else: a mistyped
// kind would silently drop its pattern and change the annex's figures, so it
// is refused, whether chosen in the grid or read from the file. Account
// patterns are matched with LIKE and bound as parameters; they hold digits,
// "%" and "_" only, checked the same way.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Erro.h"

namespace obrigacoes {

inline constexpr auto kArquivo = "ANX5_RGF_OBRIGACOES.XML";

// The two kinds of filter, in the order of the grid's pick list.
const QStringList& Tipos();

// The file's path in the year's data folder (an existing file in any case).
QString CaminhoArquivo();
// "SP", "PA", "MT", "RO" and "AL" keep the SIAFI-based chart.
bool EstadoSiafi(const QString& estado);
QList<FieldDef> Campos();

// Creates the file with its default contents for the client's state through
// `plano` and its nested `detalhe` (attached here), and saves it; both are
// left open on the new rows.
void CriaPadrao(ClientDataSet& plano, ClientDataSet& detalhe, const QString& estado);
// The same in the data folder `pasta` (the demo installation, which has no
// run state).
void CriaPadrao(ClientDataSet& plano, ClientDataSet& detalhe, const QString& estado, const QString& pasta);
// CriaPadrao when the file is missing, under the file's lock (another copy
// doing the same at once finds it made); true when it was made here.
bool CriaSeFaltar(ClientDataSet& plano, ClientDataSet& detalhe, const QString& estado);
// Loads the file into `plano`/`detalhe`; creates it first when missing.
void Carrega(ClientDataSet& plano, ClientDataSet& detalhe, const QString& estado);

// Digits, "%" and "_" only, at least one character.
bool PadraoValido(const QString& conta);
// Exactly one of Tipos().
bool TipoValido(const QString& tipo);
// Why a filter row cannot be used (its TIPO first, then its CONTA), or an
// empty text.
QString MotivoRecusa(const QString& tipo, const QString& conta);

// A filter row of the file that is refused: the print stops naming it.
class ErroFiltro : public Erro {
public:
    using Erro::Erro;
};

// The active chart and its patterns, in the file's order. `tipoplano` is
// empty when no chart is active (the suite's ledger, no account condition).
struct Filtro {
    QString tipoplano;
    QStringList incluir;
    QStringList excluir;
    bool siafi() const { return tipoplano.trimmed().compare(QLatin1String("SIAFI"), Qt::CaseInsensitive) == 0; }
};
// Reads the active chart ("ATIVO = 'S' ", the first one). A row whose TIPO
// or pattern fails the checks raises ErroFiltro.
Filtro LeFiltro(ClientDataSet& plano, ClientDataSet& detalhe);

}  // namespace obrigacoes
