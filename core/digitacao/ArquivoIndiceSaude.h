#pragma once
// The table of minimum health percentages printed under annex XVI's
// participation line, "ANX16_INDICE_SAUDE.XML" in the year's data folder:
// two rows, "% Aplicado" (SEQ 1) and "% Mínimo a Aplicar" (SEQ 2), each with
// the percentages of the exercise year and the four years before it (ANO1 is
// the year - 4, ANO5 the year). Typed by the user; a null value reads as 0.
// Created in one place for the annex window and for the demo installation,
// which ships it filled.
#include <QString>

class ClientDataSet;

// "ANX16_INDICE_SAUDE.XML"
extern const QString kArquivoIndiceSaude;

// Creates Dir + "ANX16_INDICE_SAUDE.XML" with its two labelled rows and no
// values when no such file exists (any case); an existing file is left as
// it is. DataSet is a scratch dataset, left closed.
void Cria_Tabela_Anx16_P441(ClientDataSet& DataSet, const QString& Dir);
