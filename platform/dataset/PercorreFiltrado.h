#pragma once
#include <QString>

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Filtro.h"

// Visits, in the dataset's order, the rows that `filtro` lets through, and
// leaves the dataset unfiltered afterwards, also when a visit fails. The
// annex windows walk their tables this way to write the staging rows and the
// text exports.
template <class F>
void PercorreFiltrado(ClientDataSet& cds, const QString& filtro, F visita) {
    // Not semFiltro: its move to the first row posts a pending edit, which
    // may throw, and this runs while a failed visit unwinds.
    struct Limpa {
        ClientDataSet& c;
        ~Limpa() {
            c.SetFiltered(false);
            c.SetFilter(QString());
        }
    } limpa{cds};
    filtra(cds, filtro);
    for (; !cds.Eof(); cds.Next()) visita();
}
