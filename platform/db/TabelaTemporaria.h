#pragma once
// A global temporary table whose rows belong to the attachment that wrote
// them (ON COMMIT PRESERVE ROWS): every workstation and every user fills and
// reads its own rows of one shared definition.
#include <QString>

namespace db {

class Conexao;

// Makes `tabela` with the column definitions `colunas` ("NOME TIPO, ...")
// when the database has none, granted to every user. Another workstation
// may make it at the same moment: a failed creation is fine when the table
// is there afterwards. A table an earlier version made may lack columns
// added since: they are added (statements that name their columns leave
// the new ones empty). Raises Erro when the table cannot be made or
// completed; a grant refused leaves the table to its creator.
void garanteTabelaTemporaria(Conexao& conexao, const QString& tabela, const QString& colunas);

}  // namespace db
