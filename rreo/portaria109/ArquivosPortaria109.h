#pragma once

// The three data files of the annual tables of STN ordinance 109, in the
// year's data folder, all with the same fields (Campos()):
//   "a1_101Re.XML": block 300 (revenue collected by level of the revenue
//       classification), 301 (expense committed, liquidated and paid by
//       economic category), 303 (remaining payables of earlier years paid and
//       cancelled, by their former category) and 304 (the same by function);
//   "a1_101De.XML": block 302 (expense by function and subfunction);
//   "a3_101Re.XML": the balance sheet, blocks 310 (assets, SEQ 1 to 63) and
//       311 (liabilities, SEQ 201 to 252), from the fixed table below (its
//       amounts from account sums on CONPLA.SALDO and formula rows), or with
//       the audit-court ledger (UsaAudesp "S") the month-14 trial balance of
//       CONPLA_TCE_MES, liabilities with their sign reversed.
// Everything covers the whole exercise year.
//
// A run builds the three in memory and writes them together only once all
// of them are complete (Recalcula), so that a run that fails leaves the files
// of the last complete run as they were and never a file that looks complete
// but is not: a file in the data folder always comes from a complete run.
//
// The steps of a run, in order (Recalcula):
//   GERA_XML_101(conexao, tabelas, ano, audesp);   // the blocks and the balance-sheet lines
//   CAMPOS_CALCULADOS(tabelas.receita); CAMPOS_CALCULADOS(tabelas.despesa);
//   gera_Receita_Anexo1B(conexao, tabelas.balanco);  // not with the audit ledger
//   CAMPOS_CALCULADOS_anexo1b(tabelas.balanco);    // twice: totals built on totals of lower SEQ
//   Grava(tabelas, pasta);                         // the three files, together
//
// Formula rows (a CALCULO and no account filter): a walk from the last row
// to the first, each formula in postfix form over the rows by SEQ as the walk
// has left them ("58+59+": row 58 plus row 59); a term without an operator
// takes no part, a missing row is skipped, a row never adds itself, "/" by
// zero gives 0.

#include <QList>
#include <QString>

#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldDef.h"

namespace db {
class Conexao;
}

namespace portaria109 {

inline const QString kArquivoReceita = QStringLiteral("a1_101Re.XML");
inline const QString kArquivoDespesa = QStringLiteral("a1_101De.XML");
inline const QString kArquivoBalanco = QStringLiteral("a3_101Re.XML");

// SEQ, NORDE, RECUR, CODIGO .. CODIGO4, CATEGORIA, GRUPO, MODALIDADE,
// ELEMENTO, NOCAT, FILTRO, CALCULO, VALOR .. VALOR3.
QList<FieldDef> Campos();

// One statement line of the balance sheet. `filtro` is a condition on the
// chart of accounts (appended to "select sum(saldo) AS VALOR from conpla
// where "), `calculo` a formula over other lines; either may be empty.
struct LinhaBalanco {
    const char* norde;
    int seq;
    const char* recur;
    const char* nocat;
    const char* filtro;
    const char* calculo;
};
// The line of `seq`, null when there is none.
const LinhaBalanco* LinhaBalancoDoSeq(int seq);

// The year must be four digits: it is written into the statements' dates.
void validaAno(const QString& ano);

// The three files of one run, in memory.
struct Tabelas {
    ClientDataSet receita{QStringLiteral("a1_101Re")};
    ClientDataSet despesa{QStringLiteral("a1_101De")};
    ClientDataSet balanco{QStringLiteral("a3_101Re")};
};

// Fills the three: blocks 300, 301, 303, 304 into `receita`, 302 into
// `despesa`, the balance sheet (its lines with zero amounts, or the month-14
// list when `audesp`) into `balanco`. The progress counts its six steps.
void GERA_XML_101(db::Conexao& conexao, Tabelas& tabelas, const QString& ano, bool audesp,
                  const anexo::Progresso& progresso = {});

// The account sums of the balance sheet: every line whose line in the
// program's table has a filter gets the sum of CONPLA.SALDO of the accounts
// it accepts (0 when none). The FILTRO text the dataset carries is never run.
void gera_Receita_Anexo1B(db::Conexao& conexao, ClientDataSet& balanco);

// One formula walk over an a1 table (VALOR, VALOR1, VALOR2) or over the
// balance sheet (VALOR only).
void CAMPOS_CALCULADOS(ClientDataSet& tabela);
void CAMPOS_CALCULADOS_anexo1b(ClientDataSet& tabela);

// Writes the three into `pasta` as one: when any of them cannot be written
// (a full disk) none is replaced (arquivos::ErroGravacao).
void Grava(Tabelas& tabelas, const QString& pasta);

// The whole run, in the order above, the three files written at its end.
void Recalcula(db::Conexao& conexao, const QString& pasta, const QString& ano, bool audesp,
               const anexo::Progresso& progresso = {});

}  // namespace portaria109
