#pragma once
// What the demo's accountant typed beside the ledger, in the exercise year's
// data folder, each file written through the program's own writer on the
// year's database (`banco`) as the windows would have written it:
//   - RGF annex I: the chamber's personnel file ("ANX1_DP_P632_Dados" + the
//     chamber's code + ".XML") with extraordinary sessions of the previous
//     year that its ledger does not hold (row 10, July and December);
//   - RREO annex VII: previous-year months of "Dívida Ativa" (row 19) and
//     "Outras Despesas Correntes" (row 53) in "ANX7_RP_P441.XML", which
//     must already exist (the fiscal target is written first), with the
//     entry window's formula rows computed as its "Ok" leaves them;
//   - RGF annex V: the obligation filters ("ANX5_RGF_OBRIGACOES.XML") with
//     the payroll consignments (3231) left out of the suite's ledger;
//   - RREO annex III: the previous year's employer contributions to the
//     pension fund (row 26, "Patronal", January to December) in
//     "ANX3_RCL_RJ36_Dados.XML", as the month's receipts of the previous
//     year's database on the sheets 1210.29.01 the statement's builder does
//     not deduct (not typed "CS"), with the row definitions written as the
//     annex III window writes them and the formula rows as the entry
//     window's "Ok" leaves them.
#include <QString>

namespace demo {

// The amounts typed, for the tests that check the figures they move.
inline constexpr double kConvocacaoJulho = 15840.00;          // RGF I row 10, VALOR07
inline constexpr double kConvocacaoDezembro = 9360.00;        // RGF I row 10, VALOR12
inline constexpr double kDividaAtivaMensal = 4250.00;         // RREO VII row 19, every month
inline constexpr double kOutrasCorrentesBimestre = 18600.00;  // RREO VII row 53, months 2, 4, .. 12
inline constexpr auto kObrigacaoExcluida = "3231%";           // RGF V, "NÃO FILTRA" in the suite's chart

// Empty text on success, otherwise the reason. `banco` is the exercise
// year's database, `bancoAnterior` the year before's.
QString gravaDigitadosContador(const QString& pastaDados, const QString& banco, const QString& bancoAnterior,
                               const QString& estado);

}  // namespace demo
