#pragma once
#include <QString>

class ClientDataSet;
namespace db {
class Conexao;
}

// The personnel-expense data file of RGF annex I: the typed months and the
// row definitions of the annex, Pasta + stem + suffix + ".XML". The stem is
// "ANX1_DP_P632_Dados" (suffix: the entity code, "0" for the consolidated
// report) or "ANX1_DP_TW82_Dados" (empty suffix); an empty stem means
// "ANX1_RGF_RJ36_Dados". Names are matched without regard to case. The
// windows reach it through core/rcl/ArquivoPessoalRGF.h, which fills in the run
// state and shows the structure warning.

// The file name for a folder, suffix and stem.
QString ArquivoAnexo1Dados(const QString& Pasta, const QString& Sufixo, const QString& Nome);

// What the default rows depend on besides the suffix: the year's database
// (the entities' kinds and names) and the chamber entity whose reports are
// issued (empty: the database's own).
struct EntradaDadosPessoal {
    db::Conexao& Conexao;
    QString EntidadeCamara;
};

namespace dadosrgf {

// Creates the file with its fields when it is missing, then always refreshes
// its default rows (Conteudo_Anx1_Dados).
void Cria_Tabela_Anx1_Dados(ClientDataSet& Cds, const QString& Pasta, const QString& Sufixo, const QString& Nome,
                            const EntradaDadosPessoal& Entrada);

// Refreshes the default rows of Arquivo, located by SEQ: captions, codes,
// formulas and spreadsheet lines are rewritten, TIPO and TOTAL emptied, typed
// amounts kept; rows added by hand (and a chamber's row 10 once written)
// stay. A file written before the field EXPORTAR existed is first rewritten
// with it (digitacao::Add_Campo_XML). The limit captions follow the
// suffix: "0" 60% / 57%; an entity code 6% / 5,7% when
// Entrada.EntidadeCamara is set, else 54% / 51,3%; empty: the database's
// own entity, 6% / 5,7% when it is of kind 2 (legislative), else 54% /
// 51,3%. An entity whose name starts with "C" is a chamber: its file gets
// row 10 and the captions with one blank before the dash.
//
// Cds (the caller's) is closed, bound to Arquivo, loaded and saved, and left
// closed; its Tag is 1 while the routine works and 0 again on every way out.
// A file that does not load raises the loader's error; a file that lacks an
// expected field, or a row that cannot be written, raises
// digitacao::ArquivoSemEstrutura naming the file, with the file left as it
// was.
void Conteudo_Anx1_Dados(ClientDataSet& Cds, const QString& Arquivo, const QString& Sufixo,
                         const EntradaDadosPessoal& Entrada);

}  // namespace dadosrgf
