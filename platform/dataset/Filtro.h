#pragma once
#include <QString>

#include "platform/dataset/ClientDataSet.h"

// Shows only the rows that `filtro` lets through and puts the cursor on the
// first of them.
void filtra(ClientDataSet& cds, const QString& filtro);

// Shows every row again and, when the dataset is open, puts the cursor on the
// first one. Safe on a closed dataset, so a window may call it before saving
// or closing whatever state its table is in.
void semFiltro(ClientDataSet& cds);
