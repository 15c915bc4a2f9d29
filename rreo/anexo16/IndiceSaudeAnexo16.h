#pragma once
// The table of minimum health percentages printed under annex XVI's
// participation line, "ANX16_INDICE_SAUDE.XML" in the year's data folder:
// two rows, "% Aplicado" (SEQ 1) and "% Mínimo a Aplicar" (SEQ 2), each with
// the percentages of the exercise year and the four years before it (ANO1 is
// the year - 4, ANO5 the year). Typed by the user; a null value reads as 0.
// Annex XVIII reads ANO5 of SEQ 2.
#include <QString>

class ClientDataSet;

// "ANX16_INDICE_SAUDE.XML"
extern const QString kArquivoIndiceSaude;

// Creates Dir + "ANX16_INDICE_SAUDE.XML" with its two labelled rows and no
// values when no such file exists (any case); an existing file is left as
// it is. DataSet is a scratch dataset, left closed.
void Cria_Tabela_Anx16_P441(ClientDataSet& DataSet, const QString& Dir);

// The file of the year's data folder, found whatever its case.
QString ArquivoIndiceSaude();

// Loads the file into `cds` ordered by SEQ and binds it, so that closing the
// dataset writes it back. A missing or damaged file raises an error.
void CarregaIndiceSaude(ClientDataSet& cds);

// The transition rule's fill of the later years, from the minimum row's
// first year m (SEQ 2, its ANO1 as a currency value): m <= 7 gives 8.6,
// 10.2, 11.8, 15; 7 < m < 15 gives m + k(15 - m)/5 for k = 1..3 (four
// decimals) and 15; m >= 15 gives 15 for each. A pending edit is posted
// first; without a row SEQ 2 nothing changes.
void PreencheAnosSeguintes(ClientDataSet& cds);
