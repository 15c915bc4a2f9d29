/*
 * Builds the revenue side of the budget-balance annex by walking one fixed layout, kLinhas, from
 * top to bottom. The forecast, its changes and the receipts are read once into centavo sums by
 * revenue code, and every data row picks its share out of those sums by mask. Subtotals are then
 * computed from rows already in the dataset, and the deficit reads the subtotal with refinancing
 * back from it, so the order of the layout is part of the calculation. Deductions need their
 * convention and the patrimonial masks settled before the first row is written, which GeraQuadro
 * does ahead of its main loop.
 */
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"

#include <QVector>

#include "core/rotinas/FormulaLinhas.h"
#include "core/rotinas/Rotinas.h"
#include "core/anexo/APagarExecucao.h"
#include "core/anexo/ConvencaoDeducao.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LinhaQuadro.h"
#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "rreo/anexo01/uRREO_ANX1_APAGAR.h"

namespace uRREO_ANX1_RECEITA {
// GeraQuadro works from the Entrada passed to it and nothing below reads this variable, so setting
// it alone changes no table.
Entrada Ultima;
}  // namespace uRREO_ANX1_RECEITA

using namespace Qt::StringLiterals;
using namespace anexo;
using uRREO_ANX1_RECEITA::Entrada;

namespace {

// Which of the two layouts an entry belongs to. An ORDEM may stand in both with a different Tipo:
// row 4 is a data row summing 111% without detail, and a heading filled from 4001 to 4004 with it.
// Each such pair needs opposite values here, or the row would be made twice.
enum class Quando { Sempre, ComDetalhe, SemDetalhe };

// Titulo: appended with zeros (a formula may fill it later); Dados: sums of
// the codes its masks accept; Deducao: the same, also netting the changes
// and receipts of a deduction sheet posted against a sheet whose code
// matches;
// Formula: a subtotal over rows already built (the rule holds the formula);
// Deficit and Saldo: the rows of blocks VI and "previous years' balances".
enum class Tipo { Titulo, Dados, Deducao, Formula, Deficit, Saldo };

// One step of the build, which is not always one row: a Formula entry creates nothing, has grupo 0
// and blank texts, and uses just ordem (the row to fill) and regra.
struct LinhaReceita {
    // Tested by entra against the requested layout before anything else in the entry is used.
    Quando quando;
    // Picks the function that handles the entry in GeraQuadro; Deducao shares linhaDados with
    // Dados and differs there in how deductions are counted.
    Tipo tipo;
    // grupo and ordem together are the key a data row is written under, but formulas look rows up
    // by ordem alone, so an ordem must stay unique across the groups of a layout. linhaMS is the
    // sort key of the detailed table.
    int grupo, ordem, linhaMS, linhaMA;
    // Only shown in the row; the sums go by regra. The two may differ: row 12 shows 1220.00.00 and
    // sums both 122% and 123%.
    const char* codigo;
    // The leading spaces are the printed indentation. The NOME field holds 80 characters, which
    // bounds a new text.
    const char* nome;
    // A code is tested once against the whole list, so one that fits two masks of the same row is
    // still added once.
    const char* regra;   // masks ("122%|123%") or, for a Formula, the formula
    // Keeps a code from reaching a total twice. Row 82 takes 211% without 2115%, because row 152
    // takes 2115% in block IV; both lead to row 170 (82 through 81, 80, 1 and 140, and 152 through
    // 151 and 150), so without the exception the refinancing would be added there two times.
    const char* exceto;  // masks the row leaves out
};

// The layout, in build order. A Formula entry fills the row whose ORDEM it
// names. "Outros Impostos" (4004) leaves out the codes beginning with one of
// the three detailed taxes; "Outras Receitas Correntes" (134) every
// intra-budget code the rows 131 to 133 take.
const LinhaReceita kLinhas[] = {
    {Quando::Sempre, Tipo::Titulo, 1, 1, 1, 14, "0000.00.00", "RECEITAS(EXCETO INTRA-ORÇAMENTÁRIAS)(I)", "", ""},
    {Quando::Sempre, Tipo::Titulo, 1, 2, 2, 15, "1000.00.00", "RECEITAS CORRENTES", "", ""},
    {Quando::Sempre, Tipo::Titulo, 1, 3, 3, 16, "1100.00.00", "  RECEITA TRIBUTARIA", "", ""},
    {Quando::SemDetalhe, Tipo::Dados, 1, 4, 0, 17, "1111.02.00", "     Impostos", "111%", ""},
    {Quando::SemDetalhe, Tipo::Dados, 1, 5, 0, 18, "1120.00.00", "    Taxas", "112%", ""},
    {Quando::SemDetalhe, Tipo::Dados, 1, 6, 0, 19, "1130.00.00", "    Contribuicao de Melhoria", "113%", ""},
    {Quando::SemDetalhe, Tipo::Formula, 0, 3, 0, 0, "", "", "4+5+6+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 1, 4, 4, 17, "1110.00.00", "   Impostos", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1, 4001, 5, 17, "1112.02.00", "     IPTU", "1112.02%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1, 4002, 6, 17, "1112.08.00", "     ITBI", "1112.08%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1, 4003, 7, 17, "1113.05.00", "     ISS", "1113.05%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1, 4004, 8, 17, "1110.00.00", "     Outros Impostos", "111%",
     "1112.02%|1113.05%|1112.08%"},
    {Quando::ComDetalhe, Tipo::Formula, 0, 4, 0, 0, "", "", "4001+4002+4003+4004+", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1, 5, 9, 18, "1120.00.00", "    Taxas", "112%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1, 6, 10, 19, "1130.00.00", "    Contribuicao de Melhoria", "113%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 3, 0, 0, "", "", "4+5+6+", ""},
    {Quando::Sempre, Tipo::Titulo, 1, 10, 11, 20, "1200.00.00", "  RECEITA DE CONTRIBUICOES", "", ""},
    {Quando::Sempre, Tipo::Dados, 1, 11, 12, 21, "1210.00.00", "    Contribuicoes Sociais", "121%", ""},
    {Quando::Sempre, Tipo::Dados, 1, 12, 13, 22, "1220.00.00", "    Contribuicoes Econômicas", "122%|123%", ""},
    {Quando::Sempre, Tipo::Formula, 0, 10, 0, 0, "", "", "11+12+", ""},
    {Quando::Sempre, Tipo::Titulo, 1, 20, 14, 23, "1300.00.00", "  RECEITA PATRIMONIAL", "", ""},
    {Quando::Sempre, Tipo::Deducao, 1, 21, 15, 24, "1310.00.00", "    Receitas Imobiliárias", "131%", ""},
    {Quando::Sempre, Tipo::Deducao, 1, 22, 16, 25, "1320.00.00", "    Receitas de Valores Mobiliários", "132%", ""},
    {Quando::Sempre, Tipo::Deducao, 1, 23, 17, 26, "1330.00.00", "    Receitas de Concessões e Permissões", "133%", ""},
    {Quando::Sempre, Tipo::Deducao, 1, 24, 18, 27, "1340.00.00", "    Compensação Financeiras", "134%", ""},
    {Quando::Sempre, Tipo::Deducao, 1, 25, 19, 28, "1390.00.00", "    Outras Receitas Patrimoniais", "139%", ""},
    {Quando::Sempre, Tipo::Formula, 0, 20, 0, 0, "", "", "21+22+23+24+25+", ""},
    {Quando::Sempre, Tipo::Titulo, 1, 30, 20, 29, "1400.00.00", "  RECEITA AGROPECUARIA", "", ""},
    {Quando::Sempre, Tipo::Dados, 1, 31, 21, 30, "1410.00.00", "    Receita da Produção Vegetal", "141%", ""},
    {Quando::Sempre, Tipo::Dados, 1, 32, 22, 31, "1420.00.00", "    Receita da Produção Animal e Derivados", "142%",
     ""},
    {Quando::Sempre, Tipo::Dados, 1, 33, 23, 32, "1490.00.00", "    Outras Receitas Agropecuárias", "149%", ""},
    {Quando::Sempre, Tipo::Formula, 0, 30, 0, 0, "", "", "31+32+33+", ""},
    {Quando::Sempre, Tipo::Titulo, 1, 40, 24, 33, "1500.00.00", "  RECEITA INDUSTRIAL", "", ""},
    // Made in both layouts: the intra-budget detail changes block II only,
    // and without this row the extractive-mineral revenue would drop out of
    // the industrial revenue (40) and of every total above it. It has no
    // TCE-MS line, like row 1041.
    {Quando::Sempre, Tipo::Dados, 1, 41, 0, 0, "1510.00.00", "    Receita da Indústria Extrativa Mineral", "151%", ""},
    {Quando::Sempre, Tipo::Dados, 1, 42, 25, 34, "1520.00.00", "    Receita da Indústria de Transformação", "152%", ""},
    {Quando::Sempre, Tipo::Dados, 1, 43, 26, 35, "1530.00.00", "    Receita da Indústria de Construção", "153%", ""},
    {Quando::Sempre, Tipo::Dados, 1, 44, 27, 36, "1590.00.00", "    Outras Receitas da Indústria", "159%", ""},
    {Quando::Sempre, Tipo::Formula, 0, 40, 0, 0, "", "", "41+42+43+44+", ""},
    {Quando::ComDetalhe, Tipo::Dados, 1, 50, 28, 37, "1500.00.00", "  RECEITA DE SERVIÇOS", "16%", ""},
    {Quando::SemDetalhe, Tipo::Titulo, 1, 50, 28, 37, "1500.00.00", "  RECEITA DE SERVIÇOS", "", ""},
    {Quando::SemDetalhe, Tipo::Dados, 1, 51, 0, 0, "1510.00.00", "    Receita de Serviços", "16%", ""},
    {Quando::SemDetalhe, Tipo::Formula, 0, 50, 0, 0, "", "", "51+", ""},
    {Quando::Sempre, Tipo::Titulo, 1, 60, 29, 38, "1700.00.00", "  TRANSFERENCIAS CORRENTES", "", ""},
    {Quando::Sempre, Tipo::Dados, 1, 61, 30, 39, "1720.00.00", "    Transferências Intergovernamentais", "172%|97%|95%",
     ""},
    {Quando::Sempre, Tipo::Dados, 1, 62, 31, 40, "1730.00.00", "    Transferências de Instituições Privadas", "173%",
     ""},
    {Quando::Sempre, Tipo::Dados, 1, 63, 32, 41, "1740.00.00", "    Transferências do Exterior", "174%", ""},
    {Quando::Sempre, Tipo::Dados, 1, 64, 33, 42, "1750.00.00", "    Transferências de Pessoas", "175%", ""},
    {Quando::Sempre, Tipo::Dados, 1, 65, 34, 43, "1760.00.00", "    Transferências de Convênios", "176%", ""},
    {Quando::Sempre, Tipo::Formula, 0, 60, 0, 0, "", "", "61+62+63+64+65+", ""},
    {Quando::Sempre, Tipo::Titulo, 1, 70, 36, 45, "1900.00.00", "  OUTRAS RECEITAS CORRENTES", "", ""},
    {Quando::Sempre, Tipo::Dados, 1, 71, 37, 46, "1910.00.00", "    Multas e Juros de Mora", "191%", ""},
    {Quando::Sempre, Tipo::Dados, 1, 72, 38, 47, "1920.00.00", "    Indenizações e Restituições", "192%", ""},
    {Quando::Sempre, Tipo::Dados, 1, 73, 39, 48, "1930.00.00", "    Receita da Dívida Ativa", "193%", ""},
    {Quando::Sempre, Tipo::Dados, 1, 74, 40, 49, "1990.00.00", "    Receitas Correntes Diversas", "199%", ""},
    {Quando::Sempre, Tipo::Formula, 0, 70, 0, 0, "", "", "71+72+73+74+", ""},
    {Quando::Sempre, Tipo::Formula, 0, 2, 0, 0, "", "", "3+10+20+30+40+50+60+70+", ""},
    {Quando::Sempre, Tipo::Titulo, 2, 80, 41, 50, "2000.00.00", "RECEITAS DE CAPITAL", "", ""},
    {Quando::Sempre, Tipo::Titulo, 2, 81, 42, 51, "2100.00.00", "  OPERAÇÕES DE CRÉDITO", "", ""},
    {Quando::Sempre, Tipo::Dados, 2, 82, 43, 52, "2110.00.00", "    Operações de Crédito Internas", "211%", "2115%"},
    {Quando::Sempre, Tipo::Dados, 2, 83, 44, 53, "2120.00.00", "    Operações de Crédito Externas", "212%", "2122%"},
    {Quando::Sempre, Tipo::Formula, 0, 81, 0, 0, "", "", "82+83+", ""},
    {Quando::Sempre, Tipo::Titulo, 2, 90, 45, 54, "2200.00.00", "  ALIENAÇÃO DE BENS", "", ""},
    {Quando::Sempre, Tipo::Dados, 2, 91, 46, 55, "2210.00.00", "    Alienação de Bens Móveis", "221%", ""},
    {Quando::Sempre, Tipo::Dados, 2, 92, 47, 56, "2220.00.00", "    Alienação de Bens Imóveis", "222%", ""},
    {Quando::Sempre, Tipo::Formula, 0, 90, 0, 0, "", "", "91+92+", ""},
    {Quando::Sempre, Tipo::Dados, 2, 100, 48, 57, "2300.00.00", "  ARMORTIZAÇÃO DE EMPRÉSTIMOS", "23%", ""},
    {Quando::Sempre, Tipo::Titulo, 2, 110, 49, 58, "2400.00.00", "  TRANSFERENCIAS DE CAPITAL", "", ""},
    {Quando::Sempre, Tipo::Dados, 2, 111, 50, 59, "2420.00.00", "    Transferências Intergovernamentais", "242%", ""},
    {Quando::Sempre, Tipo::Dados, 2, 112, 51, 60, "2430.00.00", "    Transferências de Instituições Privadas", "243%",
     ""},
    {Quando::Sempre, Tipo::Dados, 2, 113, 52, 61, "2440.00.00", "    Transferências do Exterior", "244%", ""},
    {Quando::Sempre, Tipo::Dados, 2, 114, 53, 62, "2450.00.00", "    Transferências de Pessoas", "245%", ""},
    {Quando::Sempre, Tipo::Titulo, 2, 115, 54, 63, "2450.00.00", "    Transferência de Outras Instit. Públicas", "",
     ""},
    {Quando::Sempre, Tipo::Dados, 2, 116, 55, 64, "2470.00.00", "    Transferências de Convênios", "247%", ""},
    {Quando::Sempre, Tipo::Titulo, 2, 117, 56, 65, "2470.00.00", "    Transferência para o Combate à Fome", "", ""},
    {Quando::Sempre, Tipo::Formula, 0, 110, 0, 0, "", "", "111+112+113+114+115+116+117+", ""},
    {Quando::Sempre, Tipo::Titulo, 2, 120, 57, 66, "2500.00.00", "  OUTRAS RECEITAS DE CAPITAL", "", ""},
    {Quando::Sempre, Tipo::Dados, 2, 121, 58, 67, "2520.00.00", "    Integralização do Capital Social", "252%", ""},
    {Quando::Sempre, Tipo::Dados, 2, 122, 59, 68, "2540.00.00", "    Remuneração das Disponibilidades", "254%", ""},
    {Quando::Sempre, Tipo::Dados, 2, 123, 60, 69, "2590.00.00", "    Receitas de Capital Diversas", "259%", ""},
    {Quando::Sempre, Tipo::Formula, 0, 120, 0, 0, "", "", "121+122+123+", ""},
    {Quando::Sempre, Tipo::Formula, 0, 80, 0, 0, "", "", "81+90+100+110+120+", ""},
    {Quando::Sempre, Tipo::Formula, 0, 1, 0, 0, "", "", "2+80+", ""},
    {Quando::SemDetalhe, Tipo::Titulo, 2, 130, 0, 70, "7000.00.00", "RECEITAS INTRA-ORÇAMENTÁRIAS (II)", "", ""},
    {Quando::SemDetalhe, Tipo::Dados, 2, 131, 0, 0, "7200.00.00", "  Receita de Contribuições", "721%|722%", ""},
    {Quando::SemDetalhe, Tipo::Dados, 2, 132, 0, 0, "7300.00.00", "  Receita Patrimonial", "731%|732%|733%|734%|739%",
     ""},
    {Quando::SemDetalhe, Tipo::Dados, 2, 133, 0, 0, "7500.00.00", "  Receita de Serviços", "76%", ""},
    {Quando::SemDetalhe, Tipo::Dados, 2, 134, 0, 0, "7600.00.00", "  Outras Receitas Correntes", "7%|8%",
     "731%|732%|733%|734%|739%|721%|722%|76%"},
    {Quando::SemDetalhe, Tipo::Formula, 0, 130, 0, 0, "", "", "0131+0132+0133+0134+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1001, 61, 70, "0000.00.00", "RECEITAS INTRA-ORÇAMENTÁRIAS (II)", "", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1002, 62, 15, "7000.00.00", "RECEITAS CORRENTES", "", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1003, 63, 16, "7100.00.00", "  RECEITA TRIBUTARIA", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1004, 64, 17, "7110.00.00", "    Impostos", "711%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1005, 65, 18, "7120.00.00", "    Taxas", "712%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1006, 66, 19, "7130.00.00", "    Contribuicao de Melhoria", "713%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1003, 0, 0, "", "", "1004+1005+1006+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1010, 67, 20, "7200.00.00", "  RECEITA DE CONTRIBUICOES", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1011, 68, 21, "7210.00.00", "    Contribuicoes Sociais", "721%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1012, 69, 22, "7220.00.00", "    Contribuicoes Econômicas", "722%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1010, 0, 0, "", "", "1011+1012+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1020, 70, 23, "7300.00.00", "  RECEITA PATRIMONIAL", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1021, 71, 24, "7310.00.00", "    Receitas Imobiliárias", "731%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1022, 72, 25, "7320.00.00", "    Receitas de Valores Mobiliários", "732%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1023, 73, 26, "7330.00.00", "    Receitas de Concessões e Permissões", "733%",
     ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1024, 74, 27, "7340.00.00", "    Compensação Financeiras", "734%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1025, 75, 28, "7390.00.00", "    Outras Receitas Patrimoniais", "739%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1020, 0, 0, "", "", "1021+1022+1023+1024+1025+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1030, 76, 29, "7400.00.00", "  RECEITA AGROPECUARIA", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1031, 77, 30, "7410.00.00", "    Receita da Produção Vegetal", "741%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1032, 78, 31, "7420.00.00", "    Receita da Produção Animal e Derivados",
     "742%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1033, 79, 32, "7490.00.00", "    Outras Receitas Agropecuárias", "749%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1030, 0, 0, "", "", "1031+1032+1033+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1040, 80, 33, "1500.00.00", "  RECEITA INDUSTRIAL", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1041, 0, 0, "1510.00.00", "    Receita da Indústria Extrativa Mineral", "751%",
     ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1042, 81, 34, "7520.00.00", "    Receita da Indústria de Transformação",
     "752%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1043, 82, 35, "7530.00.00", "    Receita da Indústria de Construção", "753%",
     ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1044, 83, 36, "7590.00.00", "    Outras Receitas da Indústria", "759%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1040, 0, 0, "", "", "1041+1042+1043+1044+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1050, 84, 37, "7500.00.00", "  RECEITA DE SERVIÇOS", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1051, 0, 0, "7510.00.00", "    Receita de Serviços", "76%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1050, 0, 0, "", "", "1051+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1060, 85, 38, "7700.00.00", "  TRANSFERENCIAS CORRENTES", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1061, 86, 39, "7720.00.00", "    Transferências Intergovernamentais", "772%",
     ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1062, 87, 40, "7730.00.00", "    Transferências de Instituições Privadas",
     "773%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1063, 88, 41, "7740.00.00", "    Transferências do Exterior", "774%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1064, 89, 42, "7750.00.00", "    Transferências de Pessoas", "775%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1065, 90, 43, "7760.00.00", "    Transferências de Convênios", "776%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1060, 0, 0, "", "", "1061+1062+1063+1064+1065+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1070, 92, 45, "7900.00.00", "  OUTRAS RECEITAS CORRENTES", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1071, 93, 46, "7910.00.00", "    Multas e Juros de Mora", "791%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1072, 94, 47, "7920.00.00", "    Indenizações e Restituições", "792%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1073, 95, 48, "7930.00.00", "    Receita da Dívida Ativa", "793%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1074, 96, 49, "7990.00.00", "    Receitas Correntes Diversas", "799%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1070, 0, 0, "", "", "1071+1072+1073+1074+", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1002, 0, 0, "", "", "1003+1010+1020+1030+1040+1050+1060+1070+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1080, 97, 50, "8000.00.00", "RECEITAS DE CAPITAL", "", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1081, 98, 51, "8100.00.00", "  OPERAÇÕES DE CRÉDITO", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1082, 99, 52, "8110.00.00", "    Operações de Crédito Internas", "811%",
     "8115%"},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1083, 100, 53, "8120.00.00", "    Operações de Crédito Externas", "812%",
     "8122%"},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1081, 0, 0, "", "", "1082+1083+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1090, 101, 54, "8200.00.00", "  ALIENAÇÃO DE BENS", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1091, 102, 55, "8210.00.00", "    Alienação de Bens Móveis", "821%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1092, 103, 56, "8220.00.00", "    Alienação de Bens Imóveis", "822%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1090, 0, 0, "", "", "1091+1092+", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1100, 104, 57, "8300.00.00", "  ARMORTIZAÇÃO DE EMPRÉSTIMOS", "83%", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1110, 105, 58, "8400.00.00", "  TRANSFERENCIAS DE CAPITAL", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1111, 106, 59, "8420.00.00", "    Transferências Intergovernamentais", "842%",
     ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1112, 107, 60, "8430.00.00", "    Transferências de Instituições Privadas",
     "843%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1113, 108, 61, "8440.00.00", "    Transferências do Exterior", "844%", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1114, 109, 62, "8450.00.00", "    Transferências de Pessoas", "845%", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1115, 110, 63, "8450.00.00", "    Transferência de Outras Instit. Públicas",
     "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1116, 111, 64, "8470.00.00", "    Transferências de Convênios", "847%", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1117, 112, 65, "8470.00.00", "    Transferência para o Combate à Fome", "",
     ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1110, 0, 0, "", "", "1111+1112+1113+1114+1115+1116+1117+", ""},
    {Quando::ComDetalhe, Tipo::Titulo, 2, 1120, 113, 66, "8500.00.00", "  OUTRAS RECEITAS DE CAPITAL", "", ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1121, 114, 67, "8520.00.00", "    Integralização do Capital Social", "852%",
     ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1122, 115, 68, "8540.00.00", "    Remuneração das Disponibilidades", "854%",
     ""},
    {Quando::ComDetalhe, Tipo::Dados, 2, 1123, 116, 69, "8590.00.00", "    Receitas de Capital Diversas", "859%", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1120, 0, 0, "", "", "1121+1122+1123+", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1080, 0, 0, "", "", "1081+1090+1100+1110+1120+", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 1001, 0, 0, "", "", "1002+1080+", ""},
    {Quando::Sempre, Tipo::Titulo, 3, 140, 117, 71, "0000.00.00", "SUBTOTAL DAS RECEITAS (III)=(I+II)", "", ""},
    {Quando::ComDetalhe, Tipo::Formula, 0, 140, 0, 0, "", "", "1+1001+", ""},
    {Quando::SemDetalhe, Tipo::Formula, 0, 140, 0, 0, "", "", "1+130+", ""},
    {Quando::Sempre, Tipo::Titulo, 4, 150, 118, 72, "2115.00.00", "  OPERAÇÕES DE CRÉDITO - REFINANCIAMENTO (IV)", "",
     ""},
    {Quando::Sempre, Tipo::Titulo, 4, 151, 119, 73, "2115.00.00", "   Operações de Crédito Internas", "", ""},
    {Quando::Sempre, Tipo::Dados, 4, 152, 120, 74, "2115.00.00", "    Refinanciamento da Dívida Mobiliária", "2115%",
     ""},
    {Quando::Sempre, Tipo::Titulo, 4, 153, 121, 75, "2115.00.00", "    Refinanciamento de Outras Dívidas", "", ""},
    {Quando::Sempre, Tipo::Formula, 0, 151, 0, 0, "", "", "152+153+", ""},
    {Quando::Sempre, Tipo::Titulo, 4, 160, 122, 76, "2120.00.00", "   Operações de Crédito Externas", "", ""},
    {Quando::Sempre, Tipo::Dados, 4, 161, 123, 77, "2120.00.00", "    Refinanciamento da Dívida Mobiliária", "2122%",
     ""},
    {Quando::Sempre, Tipo::Titulo, 4, 162, 124, 78, "2115.00.00", "   Refinanciamento de Outras Dívidas", "", ""},
    {Quando::Sempre, Tipo::Formula, 0, 160, 0, 0, "", "", "161+162+", ""},
    {Quando::Sempre, Tipo::Formula, 0, 150, 0, 0, "", "", "151+160+", ""},
    {Quando::Sempre, Tipo::Titulo, 5, 170, 125, 79, "0000.00.00", "SUBTOTAL COM REFINANCIAMENTO (V) = (III+IV)", "",
     ""},
    {Quando::Sempre, Tipo::Formula, 0, 170, 0, 0, "", "", "140+150+", ""},
    {Quando::Sempre, Tipo::Deficit, 6, 180, 126, 80, "0000.00.00", "DÉFICIT (VI)", "", ""},
    {Quando::Sempre, Tipo::Titulo, 7, 190, 127, 81, "0000.00.00", "TOTAL (VII) = (V+VI)", "", ""},
    {Quando::Sempre, Tipo::Formula, 0, 190, 0, 0, "", "", "170+180+", ""},
    {Quando::Sempre, Tipo::Saldo, 8, 200, 128, 82, "0000.00.00",
     "SALDOS DE EXERCÍCIOS ANTERIORES (UTILIZADOS PARA CRÉDITO ADICIONAIS", "", ""},
    {Quando::Sempre, Tipo::Saldo, 8, 201, 129, 83, "0000.00.00", "  Superávit Financeiro", "", ""},
    {Quando::Sempre, Tipo::Saldo, 8, 202, 130, 84, "0000.00.00", "  Reabertura de Créditos Adicionais", "", ""},
    {Quando::Sempre, Tipo::Formula, 0, 200, 0, 0, "", "", "201+202+", ""},

};

// PERC1 and PERC2 are missing on purpose: percentages of different bases cannot be added, so
// SomaFormula works them out again from the summed money columns.
const char* const kColunasSomadas[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "AREALIZAR"};

// The layout's texts carry accents, so the literals are read as UTF-8 and the source has to be
// kept in that encoding.
QString s(const char* t) { return QString::fromUtf8(t); }

// True when the entry belongs to the requested layout. GeraQuadro asks it both when collecting the
// patrimonial masks and when building, so that the two passes see the same entries.
bool entra(const LinhaReceita& l, bool detalha) {
    // For an entry that is not Sempre, the inner comparison is true for ComDetalhe and false for
    // SemDetalhe, and must equal detalha. A SemDetalhe entry with detalha false gives false ==
    // false, so it enters; with detalha true it stays out.
    return l.quando == Quando::Sempre || (l.quando == Quando::ComDetalhe) == detalha;
}

// ---------------------------------------------------------------------------
// The revenue ledgers, read once per build and summed by code
// ---------------------------------------------------------------------------

struct SomaCodigo {
    // Decides the row a group falls in, and through CodigoDeducao whether it is revenue or a
    // deduction.
    QVariant codigo;     // RECDIS.CODRE of the sheet posted to
    // Lets a patrimonial row find the deductions made against it even though they are posted under
    // a code of their own. Forecast entries leave it empty.
    QVariant deduzido;   // RECDIS.CODRE of the sheet it deducts from (NULL when none)
    // Stays 0 for the forecast and the changes, which fill acumulado alone. Amounts are whole
    // centavos so that adding many groups brings in no binary rounding error.
    qint64 periodo = 0;  // centavos
    qint64 acumulado = 0;
    // Handed to the deduction convention, which uses it to tell how the amounts of that sheet are
    // signed. Ordinary revenue does not use it.
    int sinal = 0;  // sign of the forecast of the sheet posted to (of the code's, for the forecast)
};

// The whole material of the data rows, kept for the length of one build. In the changes and
// receipts a code can stand in several entries, one for each deducted code and sign, so a reader
// must add all the matches and not stop at the first.
struct Razao {
    QVector<SomaCodigo> previsao;     // RECORC.TOTOR by CODRE (in `acumulado`)
    // periodo is 0 here: a change counts in the updated forecast from its date on, whichever
    // bimester it was made in.
    QVector<SomaCodigo> alteracoes;   // RECALP.VALOR up to the period end (in `acumulado`)
    // One query fills both amounts. Receipts up to the period end go into acumulado, and those
    // dated from its start also into periodo: 100.00 received before the start and 40.00 within
    // the period give 14000 and 4000 centavos.
    QVector<SomaCodigo> arrecadacao;  // RECEIT.VAREC in the bimester / up to its end
};

// Three queries serve the whole table, where asking the database row by row would walk the same
// ledgers for every line of the layout. inicio affects only the bimester's receipts; the
// accumulated sums have no lower date limit and take everything the connected database holds up to
// fim.
Razao leRazao(db::Conexao& c, const QDate& inicio, const QDate& fim) {
    Razao r;
    // The forecast has no date and no EXTRA filter, and carries its code itself, so no join to the
    // sheets is needed. With no deducted sheet to name, deduzido stays empty and linhaDados places
    // a forecast by its own code alone.
    for (const auto& l :
         db::buscaTodas(c, u"SELECT CODRE, SUM(TOTOR), SIGN(SUM(TOTOR)) FROM RECORC GROUP BY CODRE"_s).linhas)
        r.previsao.append({l[0], QVariant(), 0, Centavos(l[1]), l[2].toInt()});

    // The join to T must be a LEFT JOIN: an ordinary change deducts from no sheet, and an inner
    // join would drop it. Grouping by column 4, the sign, keeps sheets of the same code but
    // different sign apart, since the convention may read their amounts differently.
    for (const auto& l : db::buscaTodas(c,
                                        u"SELECT R.CODRE, T.CODRE, SUM(RECALP.VALOR), "_s + SinalDaFicha(u"R"_s) +
                                            u" FROM RECALP "
                                            "INNER JOIN RECDIS R ON R.FICHA = RECALP.FICHA "
                                            "LEFT JOIN RECDIS T ON T.FICHA = RECALP.FICHA_DEDUZ "
                                            "WHERE R.EXTRA = 'N' AND RECALP.DTLAN <= ? "
                                            "GROUP BY R.CODRE, T.CODRE, 4"_s,
                                        {fim})
                             .linhas)
        r.alteracoes.append({l[0], l[1], 0, Centavos(l[2]), l[3].toInt()});

    // Nearly every receipt lies before the period end, so the date index
    // would only add a second bitmap to each record's walk ("+ 0" keeps the
    // optimizer on the record index alone). The receipts are summed by
    // sheet first and the sheets' codes joined to those sums: a lookup per
    // receipt costs more than the sums.
    for (const auto& l :
         db::buscaTodas(c,
                        u"SELECT R.CODRE, T.CODRE, SUM(X.PERIODO), SUM(X.ACUMULADO), "_s + SinalDaFicha(u"R"_s) +
                            u" FROM (SELECT RECEIT.FICHA, "
                            "RECEIT.FICHADEDUZ, SUM(CASE WHEN RECEIT.DTLAN >= ? THEN RECEIT.VAREC ELSE 0 END) AS "
                            "PERIODO, SUM(RECEIT.VAREC) AS ACUMULADO FROM RECEIT WHERE RECEIT.DTLAN + 0 <= ? GROUP BY "
                            "1, 2) X "
                            "INNER JOIN RECDIS R ON R.FICHA = X.FICHA "
                            "LEFT JOIN RECDIS T ON T.FICHA = X.FICHADEDUZ "
                            "WHERE R.EXTRA = 'N' "
                            "GROUP BY R.CODRE, T.CODRE, 5"_s,
                        {inicio, fim})
             .linhas)
        r.arrecadacao.append({l[0], l[1], Centavos(l[2]), Centavos(l[3]), l[4].toInt()});
    return r;
}

// ---------------------------------------------------------------------------
// Writing rows
// ---------------------------------------------------------------------------

const QList<FieldDef> kCampos{
    {"ORDEM", FieldType::Integer},      {"GRUPO", FieldType::Integer},     {"LINHAMS", FieldType::Integer},
    {"LINHAMA", FieldType::Integer},    {"CODIGO", FieldType::String, 25}, {"NOME", FieldType::String, 80},
    {"PREV_INICIAL", FieldType::Float}, {"PREV_ATUAL", FieldType::Float},  {"PERIODO", FieldType::Float},
    {"ACUMULADA", FieldType::Float},    {"PERC1", FieldType::Float},       {"PERC2", FieldType::Float},
    {"AREALIZAR", FieldType::Float},    {"UNIDADE", FieldType::Integer}};

// The cells that headings start with at zero and that linhaEspecial starts with at null. A new
// value column has to be added here as well as in kCampos, and in kColunasSomadas if subtotals
// should add it.
const QStringList kValores{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s,  u"ACUMULADA"_s,
                           u"PERC1"_s,        u"PERC2"_s,      u"AREALIZAR"_s};

// The descriptive cells of a row, built in one place so that headings, data rows and special rows
// carry them alike. Formula entries never come here, as their row already has its texts.
Identidade identidade(const LinhaReceita& l) {
    return {{u"ORDEM"_s, l.ordem},     {u"GRUPO"_s, l.grupo},      {u"LINHAMA"_s, l.linhaMA},
            {u"LINHAMS"_s, l.linhaMS}, {u"CODIGO"_s, s(l.codigo)}, {u"NOME"_s, s(l.nome)}};
}

// A row of its own rule: every value cell blank but those given.
void linhaEspecial(ClientDataSet& cds, const LinhaReceita& l, const Identidade& valores) {
    // The list is put together in order: description, then a null for each value column, then the
    // given values. A given column therefore appears twice, and its value has to come after the
    // null to be the one that remains.
    Identidade campos = identidade(l);
    for (const QString& c : kValores) campos.append({c, QVariant()});
    AcrescentaLinha(cds, campos + valores);
}

// How the deduction sheets (kMascarasDeducao) count: each under its
// convention for the year (the deduction sheets' forecast decides for a
// sheet without one), lowering the revenue; one posted against a sheet of
// a patrimonial row (Tipo::Deducao) is netted there and counted nowhere
// else.
struct Deducoes {
    // One convention serves the whole build, so the forecast, the changes and the receipts of a
    // deduction are read the same way.
    ConvencaoDeducao convencao;
    // Filled from the Deducao entries (rows 21 to 25) before the first row is written; while it is
    // empty, netada answers false for every group.
    QList<CondicaoCodigo> netas;  // the masks of the patrimonial rows

    // Looks at the sheet the group deducts from, not at the one it is posted to. linhaDados uses
    // the answer to keep such a group out of the row that matches the deduction's own code.
    bool netada(const SomaCodigo& s) const {
        for (const CondicaoCodigo& n : netas)
            if (n.aceita(s.deduzido)) return true;
        // No patrimonial row claims the deduction, so it counts under its own code.
        return false;
    }
    // What the group `s` of a deduction sheet adds to the revenue in `campo`.
    qint64 parcela(const SomaCodigo& s, qint64 SomaCodigo::*campo) const {
        // The convention returns how much is deducted, and the minus turns it into a loss of
        // revenue: 500 centavos deducted add -500 to the row. The member pointer lets the same
        // rule serve periodo and acumulado.
        return -convencao.deduzido(s.sinal, s.*campo);
    }
};

// A data row: the sums of the codes its masks accept, a deduction lowering
// them by what its sheet deducts. The percentages come from the undivided
// amounts; then the money is divided by the unit.
void linhaDados(ClientDataSet& cds, const LinhaReceita& l, const Razao& razao, const Deducoes& deducoes, int divisor) {
    // Made once for the row and reused for every group of the three ledgers.
    const CondicaoCodigo cond(l.regra, l.exceto);
    const bool netaDeducoes = l.tipo == Tipo::Deducao;
    // What a group of changes or receipts adds to the row in `campo`.
    auto parcela = [&](const SomaCodigo& s, qint64 SomaCodigo::*campo) -> qint64 {
        // The group is posted under a code of this row, as opposed to merely deducting from one of
        // its sheets. The next tests need to tell the two cases apart.
        const bool deSuaConta = cond.aceita(s.codigo);
        // A patrimonial row also lets in groups posted elsewhere when they deduct from one of its
        // codes. For row 21 (131%), a deduction against a sheet coded 131... passes through the
        // second condition although its own code does not fit.
        if (!deSuaConta && !(netaDeducoes && cond.aceita(s.deduzido))) return 0;
        // Ordinary revenue is added as posted, with the sign it has; only deductions go through
        // the convention.
        if (!CodigoDeducao(s.codigo)) return s.*campo;
        // The counterpart of the netting. Say a deduction whose code fits 95% is posted against a
        // sheet coded 132...: row 22 takes it as a negative amount, and row 61, which accepts 95%,
        // must return 0 for it, or the same deduction would lower the current revenue twice.
        if (deSuaConta && !netaDeducoes && deducoes.netada(s)) return 0;
        return deducoes.parcela(s, campo);
    };

    // Summed in centavos and converted to reais only once all the groups are in.
    qint64 previsao = 0, alteracao = 0, periodo = 0, acumulada = 0;
    // Does not use parcela: forecast entries name no deducted sheet, so a deduction's forecast
    // lowers the row of its own code and is not moved to a patrimonial row.
    for (const SomaCodigo& p : razao.previsao)
        if (cond.aceita(p.codigo))
            previsao += CodigoDeducao(p.codigo) ? deducoes.parcela(p, &SomaCodigo::acumulado) : p.acumulado;
    // The changes are kept apart from the forecast because PREV_INICIAL shows the one and
    // PREV_ATUAL the sum of both.
    for (const SomaCodigo& a : razao.alteracoes) alteracao += parcela(a, &SomaCodigo::acumulado);
    // The same groups feed both columns, so a receipt of the bimester is counted in the bimester
    // and in the year to date under the same deduction rule.
    for (const SomaCodigo& r : razao.arrecadacao) {
        periodo += parcela(r, &SomaCodigo::periodo);
        acumulada += parcela(r, &SomaCodigo::acumulado);
    }

    const double prevInicial = Reais(previsao);
    // Adding two doubles can leave a trace beyond the cents (0.1 + 0.2 is not exactly 0.3), so the
    // sum is rounded back to two places before it serves as a base for the percentages and the
    // balance.
    const double prevAtual = ArredondaValor(prevInicial + Reais(alteracao), 2);
    const double vPeriodo = Reais(periodo);
    const double vAcumulada = Reais(acumulada);
    double perc1 = 0, perc2 = 0;
    // With an updated forecast of zero or below there is no meaningful base, and both percentages
    // stay 0 even if something was received.
    if (prevAtual > 0) {
        perc1 = formula::Percentual(vPeriodo, prevAtual);
        perc2 = formula::Percentual(vAcumulada, prevAtual);
    }
    // Not held at zero: with 1,000.00 forecast and 1,200.00 received the cell is -200.00, and
    // subtotals add it with that sign.
    const double aRealizar = ArredondaValor(prevAtual - vAcumulada, 2);

    // Each money column is divided on its own from its amount in reais, while PERC1 and PERC2 go
    // in untouched. The key pair occurs once among the data rows of a layout, so no row writes
    // over another.
    GravaLinha(cds, u"GRUPO;ORDEM"_s, {l.grupo, l.ordem}, identidade(l), {},
               {{u"PREV_INICIAL"_s, DivideUnidade(prevInicial, divisor)},
                {u"PREV_ATUAL"_s, DivideUnidade(prevAtual, divisor)},
                {u"PERIODO"_s, DivideUnidade(vPeriodo, divisor)},
                {u"ACUMULADA"_s, DivideUnidade(vAcumulada, divisor)},
                {u"PERC1"_s, perc1},
                {u"PERC2"_s, perc2},
                {u"AREALIZAR"_s, DivideUnidade(aRealizar, divisor)}});
}

// Block VI: the expense liquidated up to the period end (plus, at the year's
// end, what was committed and not yet liquidated) above the revenue with
// refinancing of row 170; never negative.
void linhaDeficit(ClientDataSet& cds, const LinhaReceita& l, const Entrada& e) {
    // If row 170 cannot be found the revenue stays 0 and the whole expense would come out as
    // deficit.
    double receita = 0;
    // Row 170 has to be summed by now, which holds because its formula stands before the Deficit
    // entry in kLinhas. The value read is already in the report unit, not in reais.
    if (cds.Locate("GRUPO;ORDEM", QVariantList{5, 170})) receita = cds.FieldByName("ACUMULADA").AsFloat();

    // The same connection serves the liquidations and, in December, the unprocessed payables.
    db::Conexao& c = ConexaoDaEntrada(e.Conexao);
    // "+0" on the record keys lets the walk start from the hundred budget
    // records and reach the liquidations through their commitment index,
    // instead of looking up a commitment for every liquidation.
    // Within a run, the run's sums of the liquidations by the commitment's
    // columns and month.
    const int mes = anexo::MesDoGrao(e.DataFinal);
    // Monthly sums can answer only when the end date yields a month; otherwise an empty source is
    // passed on. The query then follows liquidacoes.somada: the summed source is cut by its month
    // column, VIEWLIQ by the exact date. Both must select the same expense, so a change to the
    // EXTRA filter in one belongs in the other too.
    const anexo::FonteNoGrao liquidacoes = mes > 0 ? anexo::FonteLiquidacoesSomada(c) : anexo::FonteNoGrao{};
    // Read as written, "+ 0" on both keys has the engine walk the sheets and
    // reach their commitments and liquidations by index: at scale 30 682,500
    // page fetches and 0.23-0.28 s of CPU, against 1,382,216 and 0.47-0.50 s
    // when every liquidation looks its commitment and sheet up.
    qint64 executada = Centavos(
        liquidacoes.somada ? db::valorUnico(c,
                                            u"SELECT COALESCE(SUM(L.VADEM),0) AS VADEM FROM "_s + liquidacoes.fonte +
                                                u" L INNER JOIN DESDIS ON DESDIS.FICHA = L.FICHAE "
                                                "WHERE DESDIS.EXTRA='N' AND L.MESL <= ?"_s,
                                            {mes})
                           : db::valorUnico(c,
                                            u"SELECT COALESCE(SUM(VIEWLIQ.VADEM),0) AS VADEM FROM VIEWLIQ "
                                            "INNER JOIN DESPES ON DESPES.PKEMP+0=VIEWLIQ.PKEMP "
                                            "INNER JOIN DESDIS ON DESDIS.FICHA+0=DESPES.FICHA "
                                            "WHERE DESDIS.EXTRA='N' AND VIEWLIQ.DATAE <= ?"_s,
                                            {e.DataFinal}));
    // In the other months a commitment not yet liquidated is left out of the executed expense. In
    // December it counts: 9,000.00 liquidated and 500.00 of unprocessed budget payables make
    // 950000 centavos.
    if (e.DataFinal.month() == 12) {
        // Kept while its groups are walked: a loop over a member of the
        // returned pointer would read them after a pointer of its own (no
        // ready one given) was freed.
        const auto apagar = uRREO_ANX1_APAGAR::Obtem(e.NaoProcessadoPronto, c, e.DataFinal);
        // Groups not marked as budgetary are passed over, in step with the query above, which
        // takes only sheets with EXTRA = 'N'. The amounts are centavos like executada and are
        // added without conversion.
        for (const uRREO_ANX1_APAGAR::Grupo& g : apagar->grupos)
            if (g.orcamentario) executada += g.naoProcessado;
    }

    // A divisor of 0 is taken as 1, so that multiplying the revenue back below does not wipe it
    // out.
    const int divisor = e.Divisor == 0 ? 1 : e.Divisor;
    // Brings both sides to reais before comparing. With divisor 1000, a revenue of 12.5 in row 170
    // is 12,500.00; against 1500000 centavos executed (15,000.00) the difference is 2,500.00.
    const double diferenca = Reais(executada) - receita * divisor;
    // Expense equal to or below the revenue gives 0, so a surplus never shows here as a negative
    // deficit.
    const double deficit = diferenca > 0 ? DivideUnidade(diferenca, divisor) : 0.0;
    // Only the year-to-date cell has a figure. The total in row 190 adds it to row 170, which
    // raises the accumulated revenue to the executed expense whenever there is a deficit.
    linhaEspecial(cds, l, {{u"ACUMULADA"_s, deficit}});
}

// The previous years' balances: only the financial surplus (credits opened
// from it up to the period end) has a source; the reopened credits are 0.
void linhaSaldo(ClientDataSet& cds, const LinhaReceita& l, const Entrada& e) {
    // The value rows 200 and 202 keep. Row 200 is only a starting point, since the formula 201+202
    // fills it right after.
    double acumulada = 0;
    // The one row of the three that goes to the database. COALESCE makes the sum 0 when no credit
    // matches, and entries of zero or negative value are left out.
    if (l.ordem == 201)
        acumulada = DivideUnidade(
            Reais(Centavos(db::valorUnico(
                ConexaoDaEntrada(e.Conexao),
                u"SELECT COALESCE(SUM(VALOR), 0) AS SALDO FROM DESALD WHERE IE=3 AND VALOR > 0 AND DTLAN <= ?"_s,
                {e.DataFinal}))),
            e.Divisor);
    // PREV_ATUAL gets a zero and not a blank, so that rows 200, 201 and 202 show the same two
    // cells; SomaFormula blanks the rest of row 200 to match.
    linhaEspecial(cds, l, {{u"PREV_ATUAL"_s, 0.0}, {u"ACUMULADA"_s, acumulada}});
}

// A subtotal: the rows of the formula summed column by column (already in
// the report unit), the percentages recomputed from the result; the total
// (190) and the balances (200) leave some cells blank.
void SomaFormula(const QString& campoChave, int alvo, const QString& texto, ClientDataSet& cds, int divisor) {
    // The target row has to exist before this runs: a heading or, for 200, a Saldo entry with the
    // same ORDEM stands earlier in the layout. Rows are found by ORDEM without GRUPO because a
    // formula may cross groups, as 140 in group 3 does when it adds row 1 of group 1 and row 1001
    // of group 2.
    QStringList colunas;
    for (const char* c : kColunasSomadas) colunas << s(c);
    // The callback gets the dataset to finish the target row: it reads the summed columns back
    // from it and sets the cells that cannot be had by adding.
    formula::SomaFormula(
        cds, campoChave, alvo, texto, colunas,
        [alvo](ClientDataSet& c) {
            // The base is the summed forecast. Rows with 50 received of 100 and 10 of 400 give 60
            // of 500, which is 12 percent, while adding their own 50 and 2.5 percent would show
            // 52.5.
            const double atual = c.FieldByName("PREV_ATUAL").AsFloat();
            c.FieldByName("PERC1").SetAsFloat(formula::Percentual(c.FieldByName("PERIODO").AsFloat(), atual));
            c.FieldByName("PERC2").SetAsFloat(formula::Percentual(c.FieldByName("ACUMULADA").AsFloat(), atual));
            // The accumulated column of the total includes the deficit of row 180, which is not
            // revenue, so no share of the forecast and no balance to collect is shown for it.
            // PERC1 stays, as the deficit has no bimester value.
            if (alvo == 190) {
                c.FieldByName("PERC2").Clear();
                c.FieldByName("AREALIZAR").Clear();
            } else if (alvo == 200) {
                // Leaves PREV_ATUAL and ACUMULADA, the two cells linhaSaldo writes in the rows
                // being added; without this the columns blank in 201 and 202 would appear as
                // figures in their heading.
                for (const char* campo : {"PREV_INICIAL", "PERIODO", "PERC1", "PERC2", "AREALIZAR"})
                    c.FieldByName(campo).Clear();
            }
        },
        CasasNaUnidade(divisor));
}

}  // namespace

// Prepares everything the rows share (period, empty table, ledgers, deduction rules) and then
// handles the layout entry by entry. The rows are written straight into CDS, which also serves as
// working storage for the formulas and the deficit.
void TRREO_ANX1_RECEITA::GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada,
                                    const anexo::Progresso& BARRAPROGRESSO) {
    // Comes before the table is recreated, so the period is checked while CDS is still as the
    // caller left it.
    ConferePeriodo(Entrada.DataInicial, Entrada.DataFinal);
    // Just a capital S asks for detail; an empty or different text gives the short layout. The
    // choice also affects block I, where the detailed layout splits the taxes into rows 4001 to
    // 4004.
    const bool detalha = Entrada.DetalhaIntra == QLatin1String("S");

    // Formulas and the deficit look rows up in CDS by their keys, so rows left from an earlier
    // build must not be there when this one starts.
    RecriaQuadro(CDS, kCampos);
    BARRAPROGRESSO.inicia(90);

    // Read once here and passed by reference to every data row, so all of them are computed from
    // the same figures.
    const Razao razao = leRazao(ConexaoDaEntrada(Entrada.Conexao), Entrada.DataInicial, Entrada.DataFinal);
    // The sum is signed and taken as stored. It cannot go through Deducoes::parcela, because that
    // needs the convention this very sum is about to decide.
    qint64 previsaoDeducoes = 0;
    for (const SomaCodigo& p : razao.previsao)
        if (CodigoDeducao(p.codigo)) previsaoDeducoes += p.acumulado;
    // The masks start empty and are added by the loop that follows; linhaDados must not be called
    // before both are in place.
    Deducoes deducoes{ConvencaoDeducao(previsaoDeducoes), {}};
    // A pass of its own, ahead of the build: whether a data row must give up a deduction to a
    // patrimonial row cannot depend on which of the two comes first in the layout.
    for (const LinhaReceita& l : kLinhas)
        if (l.tipo == Tipo::Deducao && entra(l, detalha)) deducoes.netas.append(CondicaoCodigo(l.regra, l.exceto));

    // The order of the array carries the dependencies: a formula comes after the rows it adds and
    // the heading it fills, the deficit after 170, the total after the deficit. Moving an entry
    // can change figures as well as the place of a row.
    for (const LinhaReceita& l : kLinhas) {
        if (!entra(l, detalha)) continue;
        switch (l.tipo) {
            case Tipo::Titulo:
                // The zeros matter for headings no formula fills, such as 115, 117, 153 and 162:
                // they are terms of their parents' formulas and add nothing there.
                AcrescentaLinhaTitulo(CDS, identidade(l), kValores);
                break;
            case Tipo::Dados:
            case Tipo::Deducao:
                // Both kinds go through the same function, which checks l.tipo itself to decide on
                // the netting.
                linhaDados(CDS, l, razao, deducoes, Entrada.Divisor);
                break;
            case Tipo::Formula:
                // Adds no row; it overwrites the zeros of a heading made earlier, so running it
                // twice for the same target would still need the same source rows in place.
                SomaFormula(u"ORDEM"_s, l.ordem, s(l.regra), CDS, Entrada.Divisor);
                break;
            case Tipo::Deficit:
                // Takes the whole Entrada because it runs its own query and needs the end date,
                // the connection and any payables computed beforehand.
                linhaDeficit(CDS, l, Entrada);
                break;
            case Tipo::Saldo:
                // Called for 200, 201 and 202; the function tells them apart by ordem.
                linhaSaldo(CDS, l, Entrada);
                break;
        }
        // Counts entries that enter the layout, formulas included, so the steps outnumber the rows
        // of the table.
        BARRAPROGRESSO.avanca();
    }

    // The simplified summary, which prints in reais, refuses a table in
    // R$ 1000.
    anexo::MarcaUnidade(CDS, Entrada.Divisor);
    // In the detailed layout ORDEM would put the tax rows 4001 to 4004 behind row 70 at the end of
    // group 1; their LINHAMS values 5 to 8 place them between Impostos (4) and Taxas (9). The
    // short layout leaves LINHAMS at 0 in many rows, so there ORDEM gives the sequence.
    CDS.SetIndexFieldNames(detalha ? u"GRUPO;LINHAMS"_s : u"GRUPO;ORDEM"_s);
    // Building and looking up rows leave the cursor anywhere, so the caller is handed the table at
    // its first row in the new order.
    CDS.First();
    BARRAPROGRESSO.avanca();
}
