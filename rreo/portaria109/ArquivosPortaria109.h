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
// Calling order (the tables window):
//   portaria109::GERA_XML_101(dm->Conexao, pasta, ano, UsaAudesp == "S", progresso);  // the three files
//   portaria109::CAMPOS_CALCULADOS(pasta + "a1_101Re.XML"); ... "a1_101De.XML"
//   portaria109::gera_Receita_Anexo1B(dm->Conexao, pasta + "a3_101Re.XML");  // not with the audit ledger
//   portaria109::CAMPOS_CALCULADOS_anexo1b(...); twice: totals built on totals of lower SEQ
//
// Formula rows (a CALCULO and no account filter): a walk from the last row
// to the first, each formula in postfix form over the rows by SEQ as the walk
// has left them ("58+59+": row 58 plus row 59); a term without an operator
// takes no part, a missing row is skipped, a row never adds itself, "/" by
// zero gives 0.

#include <QList>
#include <QString>

#include "core/anexo/Progresso.h"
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
// The 115 lines, in their order.
const QList<LinhaBalanco>& TabelaBalanco();
// The line of `seq`, null when there is none.
const LinhaBalanco* LinhaBalancoDoSeq(int seq);

// The year must be four digits: it is written into the statements' dates.
void validaAno(const QString& ano);

// Writes the three files into `pasta` (each first saved empty): blocks 300,
// 301, 303, 304 into "a1_101Re.XML", 302 into "a1_101De.XML", the balance
// sheet (its lines with zero amounts, or the month-14 list when `audesp`)
// into "a3_101Re.XML". The progress counts the eight steps.
void GERA_XML_101(db::Conexao& conexao, const QString& pasta, const QString& ano, bool audesp,
                  const anexo::Progresso& progresso = {});

// The account sums of the balance sheet: every line of "a3_101Re.XML" whose
// line in the program's table has a filter gets the sum of CONPLA.SALDO of
// the accounts it accepts (0 when none). The FILTRO text stored in the file
// is never run.
void gera_Receita_Anexo1B(db::Conexao& conexao, const QString& arquivo);

// One formula walk over an a1 file (VALOR, VALOR1, VALOR2) or over the
// balance sheet (VALOR only). The file is written once, at the end.
void CAMPOS_CALCULADOS(const QString& arquivo);
void CAMPOS_CALCULADOS_anexo1b(const QString& arquivo);

}  // namespace portaria109
