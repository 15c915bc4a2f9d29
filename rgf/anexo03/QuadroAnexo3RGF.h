#pragma once

// The table of RGF annex III, guarantees given and counter-guarantees
// received: made with its fixed rows each time the window is shown, then
// filled at each print with the ledger sums, the RCL of the period and the
// Senate limit, and saved as "ANX03_P632.XML" in the year's data folder by a
// print that completed. The TCE-RO export reads that file as the annex's
// SIGAP data.
//
// Fields: NATU (1; "A" given, "B" received), GRUPO, SEQ (the key), NOME (70),
// EXPORTAR (10), EXER_ANT (the previous year's balance), QUADR1..QUADR3 (the
// columns of quadrimesters 1 to 3, or semesters 1 and 2), LINHAMA,
// SIGAPLRF_RO (30), TIPOGERACAO (1).

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/rcl/DadosResumoRGF.h"
#include "core/rcl/RCLDoPeriodoRGF.h"

class ClientDataSet;
namespace db {
class Conexao;
}

inline constexpr auto kArquivoAnexo3RGF = "ANX03_P632.XML";

// The table with its fixed rows (row 13 only in SIGAP mode), every amount
// 0, TIPOGERACAO "Q", "S" or empty, made in Cds (closed first, bound to no
// file) and left open.
void MontaTabela_Anx3_P632(ClientDataSet& Cds, bool ModoSigap, const QString& TIPOGERACAO);

// What a print computes.
struct EntradaAnexo3RGF {
    TipoPeriodoRGF tipo = TipoPeriodoRGF::Quadrimestre;
    int numero = 1;                  // 1..3 quadrimesters; 1 or 2 (7) semesters
    int ano = 0;                     // the exercise year
    int Divisor = 1;                 // 1 or 1000
    QString UsaAudesp;               // "S": the audit court's ledger for rows 5 and 15
    QString EntidadeCamara;          // the chamber entity chosen; empty = every entity
    db::Conexao* Conexao = nullptr;  // the year's database
};

// The columns of a period: quadrimester k fills QUADR1..QUADRk, semester 1
// QUADR1, semester 2 QUADR1 and QUADR2. Each column is the balance at the end
// of the period it names ("Até o ..."): from 1 January to that day.
int ColunasDoPeriodo(TipoPeriodoRGF tipo, int numero);

// The ledger rows of the open table (loaded from its file, indexed on SEQ):
// for each row the opening entries of 1 January into EXER_ANT and each
// column of the period from the entries of 1 January, the opening ones
// included, to the column's end, divided by the unit;
// rows 4 and 14 take the sums of their parts. Before 2005 the ledger is not
// read. The ledger is Entrada.Conexao's (none raises anexo::ErroEntrada).
// Entity codes are bound as numbers; database errors propagate.
void Gera_Despesa(ClientDataSet& cdsDGC, const EntradaAnexo3RGF& Entrada);

// Row 8 from the RCL of the period (every field read, divided by the unit;
// the previous year's only when above 0), row 10 from the typed limits
// (percentages of row 8 per column), then the totals: 1 = 2+3, 4 = 5+6,
// 7 = 1+4, 11 = 12+13, 14 = 15+16, 17 = 11+14, and 9 = 7 / 8 x 100 (four
// decimals).
// Limites: SALD_ANT and QUAD1..QUAD3 of the "DGC" row of the limits file.
struct LimitesGarantias {
    double SALD_ANT = 0, QUAD1 = 0, QUAD2 = 0, QUAD3 = 0;
};
void CompletaAnexo3RGF(ClientDataSet& cdsDGC, const RCLPeriodoRGF& rcl, const LimitesGarantias& limites, int Divisor);

// The summary rows of the annex, in reais whatever the print's unit: 6 the
// total of the guarantees (row 7), 7 the Senate limit (row 10), each from
// column `coluna`. At R$ 1000 the table is worked out again in reais on a
// copy of cdsDGC, so the summary holds what an R$ 1 print would post.
QMap<int, ValoresResumo> ResumoAnexo3RGF(ClientDataSet& cdsDGC, const EntradaAnexo3RGF& Entrada,
                                         const RCLPeriodoRGF& rcl, const LimitesGarantias& limites, int coluna);

// "AN03-559.TXT" data lines: one per row with an EXPORTAR code: "03",
// "Con", the code (10), year and month of the period's end, EXER_ANT when
// the period starts in January (else 0), 0, the balance at the period's end
// (column `coluna`, 1 to 3: the year's entries up to that day), the caption
// (80) and ten blanks.
QStringList LinhasExportacaoAnexo3(ClientDataSet& cdsDGC, const QDate& inicio, const QDate& fim, int coluna);
