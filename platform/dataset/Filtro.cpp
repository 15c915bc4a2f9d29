/*
 * Sets or clears filter text and switch together, then moves the cursor to match.
 */
#include "platform/dataset/Filtro.h"

void filtra(ClientDataSet& cds, const QString& filtro) {
    cds.SetFilter(filtro);
    cds.SetFiltered(true);
    cds.First();
}

void semFiltro(ClientDataSet& cds) {
    cds.SetFiltered(false);
    cds.SetFilter(QString());
    if (cds.Active()) cds.First();
}
