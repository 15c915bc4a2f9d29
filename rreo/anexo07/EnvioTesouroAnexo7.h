#pragma once
// The primary-result rows written into the two tables of the bimester in the
// treasury's desktop database ("BI<b>_PRIMARIO1" revenue, "BI<b>_PRIMARIO2"
// expense), matched by position: the n-th table row takes the n-th annex row
// the walk reaches.
#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace tesouro {
class BancoTesouro;
}

// The walk of ENVIA_ARQUIVO_STN over `Quadro` (the whole annex table,
// unfiltered, ordered by NATU, GRUPO, ORDEM) from its first row: each revenue table row takes
// PREV_ATUAL, PERIODO, ACUMULADA, ACUM_ANTER as VALOR1..VALOR4 when the annex
// row's ORDEM is 40 or less; the expense table goes on from the annex row
// where the revenue table stopped, passes over its rows whose CODIGO is 45,
// and writes when 40 < ORDEM < 91. Both move on together; once the annex
// rows run out nothing more is written. The gauge restarts for each table
// (its row count) and advances once per row. Then "Arquivo Exportado Com
// Sucesso !" is shown. A database error propagates (rows already written
// stay written).
void EnviaArquivoSTN(ClientDataSet& Quadro, int Bimestre, tesouro::BancoTesouro& Banco,
                     const anexo::Progresso& Progresso = {});
