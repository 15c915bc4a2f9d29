#pragma once
// The health table written into the four tables of a period in the
// treasury's desktop database, matched by position: "BI<n>_RSPS1" the
// revenue rows 1 to 15, "BI<n>_RSPS2" the rows above 15 and below 34,
// "BI<n>_RSPS3" the payables control (row 34), "BI<n>_RSPS5" the
// subfunction rows, passing over the table row whose CODIGO is 43.
#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace tesouro {
class BancoTesouro;
}

// The walk of ENVIA_ARQUIVO_STN for the period item `Item` (1 or 2: the
// database has tables for those only; any other writes nothing and returns
// false). `Quadro` is the annex table (any filter; its rows 1 to 34 and its
// NATU "B" rows are read in ORDEM order). Each written table row takes
// PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA as VALOR1..VALOR4. One annex
// cursor runs through the first three tables: a table row is written when
// the annex row it pairs with belongs to the table, and both move on
// together; past the last annex row the last one stays paired. In RSPS5 the
// rows beyond the subfunction rows stay unwritten. The gauge restarts for
// each table. Then "Arquivo Exportado Com Sucesso !" is shown. A database
// error propagates (rows already written stay written).
bool EnviaArquivoSTNAnexo16(ClientDataSet& Quadro, int Item, tesouro::BancoTesouro& Banco,
                            const anexo::Progresso& Progresso = {});
