#pragma once
// The annex window's use of the table of minimum health percentages
// (core/digitacao/ArquivoIndiceSaude.h): its load and the fill of the later years.
// Annex XVIII reads ANO5 of SEQ 2.
#include <QString>

#include "core/digitacao/ArquivoEmEdicao.h"
#include "core/digitacao/ArquivoIndiceSaude.h"

class ClientDataSet;

// The file of the year's data folder, found whatever its case.
QString ArquivoIndiceSaude();

// Loads the file into `cds` ordered by SEQ, through `edicao`, which the
// window's save writes it back with (digitacao::GravaDigitado: only over the
// file it read). A missing or damaged file raises an error.
void CarregaIndiceSaude(ClientDataSet& cds, digitacao::ArquivoEmEdicao& edicao);

// The transition rule's fill of the later years, from the minimum row's
// first year m (SEQ 2, its ANO1 as a currency value): m <= 7 gives 8.6,
// 10.2, 11.8, 15; 7 < m < 15 gives m + k(15 - m)/5 for k = 1..3 (four
// decimals) and 15; m >= 15 gives 15 for each. A pending edit is posted
// first; without a row SEQ 2 nothing changes.
void PreencheAnosSeguintes(ClientDataSet& cds);
