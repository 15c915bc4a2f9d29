/*
 * Writes rows into a client dataset, either appended outright or matched by key. Each writer opens
 * the dataset if needed, starts an append or an edit, then fills and posts the row through one
 * shared helper that cancels on failure.
 */
#include "core/anexo/LinhaQuadro.h"

#include "core/rotinas/Rotinas.h"
#include "core/anexo/Dinheiro.h"
#include "platform/dataset/ClientDataSet.h"

namespace anexo {

namespace {

// Runs `escreve` on the row being edited or appended and posts it; cancels
// the edit when anything fails.
template <typename F>
void postaOuCancela(ClientDataSet& CDS, F&& escreve) {
    try {
        escreve();
        CDS.Post();
    } catch (...) {
        // Without the cancel the dataset would keep a half-filled row pending; the rethrow still
        // lets the caller see the error.
        CDS.Cancel();
        throw;
    }
}

void escreveCampos(ClientDataSet& CDS, const Identidade& Campos) {
    for (const CampoValor& c : Campos) CDS.FieldByName(c.campo).SetValue(c.valor);
}

void zeraColunas(ClientDataSet& CDS, const QStringList& Colunas) {
    for (const QString& c : Colunas) CDS.FieldByName(c).SetAsFloat(0.0);
}

}  // namespace

void AcrescentaLinha(ClientDataSet& CDS, const Identidade& Campos) {
    if (!CDS.Active()) CDS.Open();
    CDS.Append();
    postaOuCancela(CDS, [&] { escreveCampos(CDS, Campos); });
}

void AcrescentaLinhaTitulo(ClientDataSet& CDS, const Identidade& Campos, const QStringList& Colunas) {
    if (!CDS.Active()) CDS.Open();
    CDS.Append();
    postaOuCancela(CDS, [&] {
        escreveCampos(CDS, Campos);
        // Zeros go in after the fields, so a column given in both lists ends at 0.
        zeraColunas(CDS, Colunas);
    });
}

// The key values serve only the search, so `Campos` or `Valores` must carry them too, or the next
// call won't find the row and appends another.
void GravaLinha(ClientDataSet& CDS, const QString& CamposChave, const QVariantList& ValoresChave,
                const Identidade& Campos, const QStringList& Colunas, const Identidade& Valores) {
    if (!CDS.Active()) CDS.Open();
    const bool nova = !CDS.Locate(CamposChave, ValoresChave);
    if (nova) {
        CDS.Append();
    } else {
        CDS.Edit();
    }
    postaOuCancela(CDS, [&] {
        // Only a new row gets its identity and zeros. Two calls with the same key, the first
        // setting one column to 5 and the second another to 7, leave one row holding both.
        if (nova) {
            escreveCampos(CDS, Campos);
            zeraColunas(CDS, Colunas);
        }
        escreveCampos(CDS, Valores);
    });
}

}  // namespace anexo
