#pragma once
#include <QList>
#include <QStringList>

#include <initializer_list>
#include <utility>

#include "core/anexo/ChavesFonte.h"

// The key values the annex windows write into the data files the courts'
// exports read (SIGAP and the TCE-MS transparency document), in every variant
// a window has: the suite's ledger or the audit court's, SIGAP mode or not,
// any power, period or unit. A value outside them is no row of the window's,
// so the file is damaged. Several files are one table written under two
// names (annex II's, annex III's, annex IV's, the resource rows of annexes V
// and VI), so both exports take the values from here. The lists follow the
// windows' row tables; a key whose values come from the database (a resource
// code, a budget unit, a year) has no closed set and is not here.
namespace valoresFontes {

// The whole numbers of the ranges (first and last included), as the key
// check compares them ("7"): faixas({{1, 7}, {20, 23}}).
QStringList faixas(std::initializer_list<std::pair<int, int>> limites);

// --- RGF ---------------------------------------------------------------------

// Annex II's consolidated-debt rows ("ANX2_RGF_SIGAP.XML", "P632AX02BMA.XML"),
// ORDEM: the rows of the suite's ledger (180 and 190 in SIGAP mode) and of
// the audit court's (140 to 160).
const QStringList& ordensDividaConsolidada();

// Annex II's pension-scheme rows ("ANX2_RGF_PREV_SIGAP.XML",
// "P632AX02AMA.XML"), LINHAMA: the nine rows of either ledger.
const QStringList& linhasDividaPrevidenciaria();

// Annex III's fixed rows ("ANX03_P632.XML", "P632AX03AMA.XML"): SEQ 1 to 17
// (row 13 in SIGAP mode only) and each row's SIGAP account.
const QStringList& seqGarantias();
const QStringList& contasGarantias();

// Annex IV's rows ("ANX4_RGF_SIGAP.XML", "RGF_ANX4.XML"): the court's line
// LINHAMS, 1 to 32 on the suite's ledger and 0 on every row of the audit
// court's; and the SIGAP account of each row of the suite's ledger (with the
// split of the external operations, 204010102020100, in SIGAP mode).
const QStringList& linhasOperacoesCredito();
const QStringList& contasOperacoesCredito();

// The resource rows of annexes V and VI ("ANX5_RGF_P557_DispCaixaSIGAP.XML",
// "ANX6_RGF_SIGAP.XML"): a row per resource, kind and power; a copy of one
// would be summed into its lines again (a posting may carry no resource
// group). The kind is earmarked ("A"), free ("B") or the pension scheme's
// ("C"); the power the chamber's ("L"), the executive's ("E"), the pension
// fund's ("P"), or blank where the window did not split the rows by power
// (the TCE-MS option). A row of another kind or power would be left out of
// its lines, or counted in the wrong one, without a word.
const QList<anexo::ChaveFonte>& chavesRecurso();

// --- RREO --------------------------------------------------------------------

// Annex VI's SIGAP file ("ANX6_RREO_SIGAP.XML"), LINHA: the spreadsheet line
// of every row of the nominal-result table, those of SIGAP mode (9000, 9001)
// included; the pension debt's three rows share line 35.
const QStringList& linhasResultadoNominal();

// Annex IX's rows ("ANX9_RREO_SIGAP.XML"): ORDEM the section (1 the budget
// payables, 9 the intra-budget ones, 99 the total) and GRUPO the level (1 a
// power, 2 a body, 9 a power's intra-budget row, 0 a section's total, 99 the
// grand total).
const QStringList& ordensRestosUnidade();
const QStringList& gruposRestosUnidade();

// Annex X's rows ("ANX10_RREO_SIGAP.XML"), SEQ: every row of the education
// table, the SIGAP group rows included.
const QStringList& seqEducacao();

// Annex XI's three tables, ORDEM: the revenue row 1
// ("ANX11R_RREO_SIGAP.XML"), the expense rows 2 to 5 ("ANX11D_…"), the
// result row 6 ("ANX11A_…").
const QStringList& ordensReceitaCredito();
const QStringList& ordensDespesaCapital();
const QStringList& ordensRegraDeOuro();

// Annex XVI's rows ("ANX16_RREO_SIGAP.XML"), ORDEM: the health table's rows
// (no row 31, 35 or 36), the subfunctions from 37 (twelve, then the row of
// the others, at most 49), the total 50, and the rows of SIGAP mode (0 and
// 9980 upwards).
const QStringList& ordensSaude();

}  // namespace valoresFontes
