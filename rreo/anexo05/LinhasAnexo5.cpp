/*
 * Holds the annex as data: one ordered list in which a step is either a line, with its source and
 * account masks, or a formula that totals other lines. Line steps of a group of blocks come first
 * and their formulas follow, so the leaf amounts are there when a total reads them. Line numbers
 * tie everything together: formulas refer to them, and the table is sorted by them for the report
 * and the text export. Changing a number therefore means changing each formula that uses it. The
 * line count for the progress bar is taken from the same list.
 */
#include "rreo/anexo05/LinhasAnexo5.h"

#include <algorithm>

#include "core/anexo/ConvencaoDeducao.h"

namespace anexo5 {

namespace {

// Short names for the sources, so that a row of the layout stays readable. Deducoes and Reserva
// serve one line each and are spelled out there.
constexpr Fonte N = Fonte::Nenhuma;
constexpr Fonte R = Fonte::Receita;
constexpr Fonte RD = Fonte::ReceitaDeducao;
// Lines of blocks 2 and 8 can share masks and differ only in the `intra` flag: 33 and 112 both
// have "4.4%|4.5%|4.6%", and the flag alone keeps modality 91 in the second.
constexpr Fonte D = Fonte::Despesa;
constexpr Fonte C = Fonte::Caixa;
constexpr Fonte RI = Fonte::ReceitaIntra;

// A line of the layout.
constexpr PassoAnexo5 L(int quadro, int seq, const char* nome, const char* exportar, int linhaMA, Fonte fonte = N,
                        const char* mascaras = "", const char* exceto = "", bool intra = false) {
    // Filled by position, and `intra` comes last in the parameters but sixth in the struct.
    // Swapping two neighbouring text fields of PassoAnexo5, such as `mascaras` and `exceto`, would
    // still compile and silently turn exclusions into selections. The null at the end is what
    // marks the step as a line.
    return {quadro, seq, nome, exportar, linhaMA, intra, fonte, mascaras, exceto, nullptr};
}
// A formula filling line `alvo`.
constexpr PassoAnexo5 F(int alvo, const char* formula) { return {0, alvo, "", "", 0, false, N, "", "", formula}; }

// The categories of the benefits the fund pays, which the administration's
// current expense (line 32) leaves out.
#define BENEFICIOS "3._.90.01%|3._.90.03%|3._.90.05%|3._.90.08%|3._.90.09%"

}  // namespace

const QList<PassoAnexo5>& Passos() {
    static const QList<PassoAnexo5> passos{
        // Block 1: revenue of the fund.
        L(1, 1, "RECEITAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)", "RecPrevide", 12),
        L(1, 2, "   RECEITAS CORRENTES", "RecCorrent", 13),
        L(1, 3, "      Receita de Contribuição dos Segurados", "RecContrib", 14),
        L(1, 4, "         Pessoal Civil", "Pess Civil", 15),
        L(1, 5, "            Ativo", "AtivoCivil", 16, R, "1210.29.07%|1210.29.15%"),
        L(1, 6, "            Inativo", "InatiCivil", 17, R, "1210.29.09%"),
        L(1, 7, "            Pensionista", "PensiCivil", 18, R, "1210.29.11%"),
        L(1, 8, "         Pessoal Militar", "Pess Milit", 19),
        L(1, 9, "            Ativo", "AtivoMilit", 20, R, "1210.29.08%"),
        L(1, 10, "            Inativo", "InatiMilit", 21, R, "1210.29.10%"),
        L(1, 11, "            Pensionista", "PensiMilit", 22, R, "1210.29.12%"),
        L(1, 12, "      Outras Receitas de Contribuições", "D+Contribu", 23, R, "1210.99%|1210.29.99%"),
        L(1, 13, "      Receita Patrimonial", "RecPatrimo", 24),
        L(1, 14, "         Receitas Imobiliárias", "RecImobil", 25, RD, "1311%|1319%"),
        L(1, 15, "         Receitas de Valores Mobiliários", "RecVIMobil", 26, RD, "1322%|1325%|1329%|1321%|1328%"),
        L(1, 16, "         Outras Receitas Patrimoniais", "D+RecPatri", 27, RD, "1390%"),
        L(1, 17, "      Receita de Serviços", "RecServico", 28, R, "1600.02%|1600.13%|1600.99%"),
        L(1, 18, "      Outras Receitas Correntes", "", 29),
        L(1, 19, "         Compensação Previdenciária do RGPS para o RPPS", "CpRgpsRpps", 30, R, "1922.10%"),
        L(1, 20, "         Demais Receitas Correntes", "D+RecCorre", 31, R,
          "1914%|1912%|1915%|1918%|1919%|1921%|1922.99%|1932%|1990%"),
        L(1, 21, "   RECEITAS DE CAPITAL", "RecCapital", 32),
        L(1, 22, "      Alienação de Bens, Direitos e Ativos", "AlienaBens", 33, R, "2219%|2229%"),
        L(1, 23, "      Amortização de Empréstimo", "AmortizEmp", 34, R, "2300%"),
        L(1, 24, "      Outras Receitas de Capital", "D+RecCapit", 35, R, "2%", "2300%|2219%|2229%"),
        L(1, 25, "   (-) DEDUÇÕES DA RECEITA", "Deducoes", 36, Fonte::Deducoes, anexo::kMascarasDeducao),
        L(1, 26, "RECEITAS PREVIDENCÍARIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (II)", "", 37, R, "7%|8%", "", true),
        L(1, 27, "TOTAL DAS RECEITAS PREVIDENCÍARIAS - RPPS (III) = (I+II)", "", 38),
        F(1, "5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-"),
        F(2, "5+6+7+9+10+11+12+14+15+16+17+19+20+"),
        F(3, "5+6+7+9+10+11+"),
        F(4, "5+6+7+"),
        F(8, "9+10+11+"),
        F(13, "14+15+16+"),
        F(18, "19+20+"),
        F(21, "22+23+24+"),
        F(27, "5+6+7+9+10+11+12+14+15+16+17+19+20+22+23+24+25-26+"),
        // Block 2: expense of the fund.
        L(2, 30, "DESPESAS PREVIDENCÍARIAS - RPPS (EXCETO INTRA-ORÇAMENTÁRIAS) (IV)", "", 43),
        L(2, 31, "   ADMINISTRAÇÃO", "AdmGeral", 44),
        L(2, 32, "      Despesas Correntes", "AdmGerDCor", 45, D, "3%", BENEFICIOS),
        L(2, 33, "      Despesas de Capital", "AdmGerDCap", 46, D, "4.4%|4.5%|4.6%"),
        L(2, 34, "   PREVIDÊNCIA", "PrevSocial", 47),
        L(2, 35, "      Pessoal Civil", "PC", 48),
        L(2, 36, "         Aposentados", "PC Aposent", 49, D, "3._.90.01%"),
        L(2, 37, "         Pensões", "PC Pensoes", 50, D, "3._.90.03%"),
        L(2, 38, "         Outros Benefícios Previdencíarios", "PC D+Benef", 51, D, "3._.90.05%|3._.90.08%|3._.90.09%"),
        L(2, 39, "      Pessoal Militar", "", 52),
        L(2, 40, "         Reformas", "", 53),
        L(2, 41, "         Pensões", "", 54),
        L(2, 42, "         Outros Benefícios Previdencíarios", "", 55),
        L(2, 43, "      Outras Despesas Previdencíarias", "D+DesCorre", 56),
        L(2, 44, "         Compensação Previdencíaria do RPPS para o RGPS", "CPAposenta", 57, D,
          "3.3.20.01.01%|3.3.20.25.01%"),
        L(2, 45, "         Demais Despesas Previdencíarias", "D+DesPrevi", 58, D, "3.3.20.03.01%"),
        L(2, 46, "DESPESAS PREVIDENCIÁRIAS - RPPS (INTRA-ORÇAMENTÁRIAS) (V)", "", 59, D, "%", "", true),
        L(2, 47, "TOTAL DAS DESPESAS PRECIDENCIÁRIAS - RPPS (VI) = (IV+V)", "", 60),
        // Block 3: the result.
        L(3, 50, "RESULTADO PREVIDENCÍARIO (VII) = (III-VI)", "ResConRPPS", 62),
        F(30, "32+33+36+37+38+40+41+42+44+45+"),
        F(31, "32+33+"),
        F(34, "36+37+38+40+41+42+44+45+"),
        F(35, "36+37+38+"),
        F(39, "40+41+42+"),
        F(43, "44+45+"),
        F(47, "30+46+"),
        F(50, "27+47-"),
        // Block 4: contributions to the fund; no source of data.
        L(4, 60, "TOTAL DOS APORTES PARA O EPPS", "", 67),
        L(4, 61, "   Plano Financeiro", "", 68),
        L(4, 62, "      Recursos para Cobertura de Insufuciências Financeiras", "PFInsFinan", 69),
        L(4, 63, "      Recursos para Formatação de Reserva", "PFFormRese", 70),
        L(4, 64, "      Outros Aportes para o RPPS", "PFOutAport", 71),
        L(4, 65, "   Plano Previdenciário", "", 72),
        L(4, 66, "      Recursos para Cobertura de Déficit Financeiro", "PPDefFinan", 73),
        L(4, 67, "      Recursos para Cobertura de Déficit Atuarial", "PPDefAtuar", 74),
        L(4, 68, "      Outros Aportes para o RPPS", "PPOutAport", 75),
        F(60, "62+63+64+66+67+68+"),
        F(61, "62+63+64+"),
        F(65, "66+67+68+"),
        // Block 5: the budget reserve.
        L(5, 70, "VALOR", "", 78, Fonte::Reserva, "7799.99.99%|9999.99.99%"),
        // Block 6: assets and rights (masks on the cash-book account).
        L(6, 75, "CAIXA", "Caixa", 82, C, "3111%"),
        L(6, 76, "BANCOS CONTA MOVIMENTO", "Cta Movto", 83, C, "3112%|3113%|3121%"),
        L(6, 77, "INVESTIMENTOS", "Investimen", 84, C, "3114%"),
        L(6, 78, "OUTROS BENS E DIREITOS", "OutBensDir", 85, C, "3115%"),
        // Block 7: intra-budget revenue.
        L(7, 80, "RECEITAS CORRENTES (VIII)", "RecCorrent", 90),
        L(7, 81, "   Receitas de Contribuições", "", 91),
        L(7, 82, "      Patronal", "CPE", 92),
        L(7, 83, "         Pessoal Civil", "CPEC", 93),
        L(7, 84, "            Ativo", "", 94, RI, "7210.29.01%"),
        L(7, 85, "            Inativo", "", 95, RI, "7210.29.03%"),
        L(7, 86, "            Pensionista", "", 96, RI, "7210.29.05%"),
        L(7, 87, "         Pessoal Militar", "CPEM", 97),
        L(7, 88, "            Ativo", "", 98, RI, "7210.29.02%"),
        L(7, 89, "            Inativo", "", 99, RI, "7210.29.04%"),
        L(7, 90, "            Pensionista", "", 100, RI, "7210.29.06%"),
        L(7, 91, "      Para Cobertura de Déficit Atuarial", "", 101, RI, "7210.29.13%"),
        L(7, 92, "      Em Regime de Débitos e Parcelamentos", "", 102, RI, "7210.29.15%"),
        L(7, 93, "   Receita Patrimonial", "RecPatrimo", 103, RI, "731%|732%"),
        L(7, 94, "   Receita de Serviços", "RecServico", 104, RI, "7600%"),
        L(7, 95, "   Outras Receitas Correntes", "D+RecCorre", 105, RI, "7%",
          "7210.29.01%|7210.29.03%|7210.29.05%|7210.29.02%|7210.29.04%|7210.29.06%|7210.29.13%|7210.29.15%|731%|"
          "732%|7600%"),
        L(7, 96, "RECEITAS DE CAPITAL (IX)", "RecCapital", 106),
        L(7, 97, "   Alienação de Bens", "AlienaBens", 107, RI, "82%"),
        L(7, 98, "   Amortização de Empréstimos", "AmortizEmp", 108, RI, "8300%"),
        L(7, 99, "   Outras Receitas de Capital", "D+RecCapit", 109, RI, "8%", "82%|8300%"),
        L(7, 100, "DEDUÇÕES DA RECEITA (X)", "DeducoesIO", 110),
        L(7, 101, "TOTAL DAS RECEITAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XI) = (VIII+IX-X)", "ReceitasIn", 111),
        F(80, "84+85+86+88+89+90+91+92+93+94+95+"),
        F(81, "84+85+86+88+89+90+91+92+"),
        F(82, "84+85+86+88+89+90+"),
        F(83, "84+85+86+"),
        F(87, "88+89+90+"),
        F(96, "97+98+99+"),
        F(101, "84+85+86+88+89+90+91+92+93+94+95+97+98+99+100-"),
        // Block 8: intra-budget expense (modality 91 on every line). Line 112
        // takes the capital categories of line 33.
        L(8, 110, "ADMINISTRAÇÃO (XII)", "AdmGeral", 116, D, "", "", true),
        L(8, 111, "   Despesas Correntes", "AdmGerDCor", 117, D, "3%", "", true),
        L(8, 112, "   Despesas de Capital", "AdmGerCap", 118, D, "4.4%|4.5%|4.6%", "", true),
        L(8, 113, "TOTAL DAS DESPESAS PREVIDENCIÁRIAS INTRA-ORÇAMENTÁRIAS (XIII) = (XII)", "PrevSocial", 119, D, "", "",
          true),
        F(110, "111+112+"),
        F(113, "111+112+"),
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference and pointers to its steps.
    return passos;
}

// Tells lines from formulas by the null `formula`, the same mark that L and F set. The 86 lines
// are counted and the 29 formulas are not, so a new formula leaves the bar's maximum alone while a
// new line raises it by one.
int NumeroLinhas() {
    // Counted once, since the list never changes after it is built. Taking the number from the
    // list keeps the bar right when lines are added.
    static const int n = static_cast<int>(
        std::count_if(Passos().begin(), Passos().end(), [](const PassoAnexo5& p) { return p.formula == nullptr; }));
    return n;
}

}  // namespace anexo5
