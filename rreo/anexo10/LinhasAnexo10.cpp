/*
 * Defines the rows of the education annex as one fixed table of data, with a small builder for
 * each way a row can get its value. Each builder fills the fields its kind needs and leaves the
 * others neutral, and the table is put together once and then only read. Nothing is computed or
 * queried here: a caller walks the rows, works out conditions, formulas, copies and rules itself,
 * and asks separately for the caption of a given year. Rows refer to one another by SEQ and not by
 * position, so a SEQ is a key that formulas, copies and the rules depend on.
 */
#include "rreo/anexo10/LinhasAnexo10.h"

#include <vector>

#include "core/anexo/BaseImpostos.h"

using namespace Qt::StringLiterals;

namespace anexo10 {

namespace {

// For rows that have no code in the SIGAP layout: all of sections 1 and 3, and row 142. It is an
// empty string and not a null pointer, so the field can be turned into text like that of the other
// rows.
constexpr const char* kSemSigap = "";

// The section number is more than layout here: it also decides what the condition is tested
// against. The mask "12.365%" of row 101 is read as a programme because the row is in section 6,
// while "1724.01%" of row 88 is a revenue code because it is in section 5. Moving a filter row to
// another section can therefore change its value even when its condition stays as it was.
LinhaAnexo10 filtro(int seq, int quadro, const char* nome, const char* exportar, int ma, int rr, int ms,
                    const char* sigap, Condicao c) {
    // Filled by position, in the order the fields are declared in LinhaAnexo10, so a field added
    // or moved there means revisiting all five builders. The three layout lines are neighbouring
    // integers and a swap would compile. It would also go unnoticed between rr and ms up to
    // section 5, where the two are equal; from row 100 on ms is rr plus two (row 101 has 67 and
    // 69), apart from the rows that carry zeros.
    return {seq, quadro, nome, exportar, ma, rr, ms, sigap, Valores::Filtro, "", 0, false, c};
}
// In a formula the operator comes after the SEQ it applies to, and not before it. Row 169 is
// "165+166+167-168+", which adds 165, 166 and 168 and subtracts 167: with 50, 200, 180 and 5 the
// result is 50 + 200 - 180 + 5 = 75. Read the usual way, the minus would seem to belong to 168.
// The text is stored as it is and not checked here, so a mistyped SEQ shows up only when the
// formula is worked out.
LinhaAnexo10 total(int seq, int quadro, const char* nome, const char* exportar, int ma, int rr, int ms,
                   const char* sigap, const char* formula) {
    // The empty braces give a condition with its declared defaults, meaning empty strings and no
    // pair test, and not null pointers. Origin 0 matches no row, as the SEQs start at 1.
    return {seq, quadro, nome, exportar, ma, rr, ms, sigap, Valores::Total, formula, 0, false, {}};
}
// A heading row for the SIGAP layout that sums the rows of its section. No formula and no copy in
// the table names a group row, so leaving these rows out changes no other value. Keep it so: a
// total that named one would depend on whether the SIGAP rows were asked for.
LinhaAnexo10 grupoSigap(int seq, int quadro, const char* nome, const char* sigap, const char* formula) {
    // The export code is empty and the three layout lines are 0 because the row belongs to no
    // other layout. The flag set to true here is what lets a caller skip the row; the other
    // builders all pass false.
    return {seq, quadro, nome, "", 0, 0, 0, sigap, Valores::Total, formula, 0, true, {}};
}
// For rows the annex must show although nothing feeds them. Most are still named in a total, so a
// value given to one later reaches that total without a change to the formula. Watch the sign: row
// 2 ends in "7+", so the IPTU deductions of row 7 would have to be negative to lower it. With 100
// in row 3 and -8 in row 7, row 2 gives 92.
LinhaAnexo10 zero(int seq, int quadro, const char* nome, const char* exportar, int ma, int rr, int ms,
                  const char* sigap) {
    // Formula, origin and condition are all left neutral, so nothing in the row itself says where
    // a value could come from; the kind alone tells the caller to read nothing.
    return {seq, quadro, nome, exportar, ma, rr, ms, sigap, Valores::Zero, "", 0, false, {}};
}
// For values that neither a filter nor a formula can express, such as the percentages of rows 113
// and 145 or the FUNDEB cash of rows 165 to 168. The row holds only its captions and codes, and
// its SEQ selects the computation. A new rule row therefore needs matching code where the rows are
// evaluated, and renumbering an existing one cuts it off from its computation. Several results go
// on into totals, 142 into 143 and 165 to 168 into 169, so they are needed before those totals.
LinhaAnexo10 regra(int seq, int quadro, const char* nome, const char* exportar, int ma, int rr, int ms,
                   const char* sigap) {
    // No formula or condition is passed, since neither would describe how the value is reached.
    return {seq, quadro, nome, exportar, ma, rr, ms, sigap, Valores::Regra, "", 0, false, {}};
}
// Shows a value again in section 11 without computing it twice, so the two rows cannot drift
// apart. The row copied may itself be a total, which fixes an order: 91 comes from 88 and 81 to
// 86, then 135 copies 91, then 143 adds 135, then 144 subtracts 143. With 100 in row 88 and 60
// over rows 81 to 86, row 91 is 40 and row 135 receives 40.
LinhaAnexo10 copia(int seq, int quadro, const char* nome, const char* exportar, int ma, int rr, int ms,
                   const char* sigap, int origem) {
    // The origin is the SEQ of the source row, not its index in the table. In each copy row it is
    // lower than the row's own SEQ, so the source stands earlier in the table.
    return {seq, quadro, nome, exportar, ma, rr, ms, sigap, Valores::Copia, "", origem, false, {}};
}

// Tax revenue bound to education: sheets of type "ED".
Condicao ed(const char* codigos, const char* exceto = "") {
    // The sheet type is what keeps revenue with similar codes apart: a sheet whose code fits the
    // mask but whose type is "FU" is not counted as tax revenue. The link type is left empty and
    // so is not tested. Designated initializers must follow the order in which Condicao declares
    // its fields. Only the pointers are kept, so the strings passed must live as long as the
    // table, as literals do.
    return {.codigos = codigos, .exceto = exceto, .tipos = "ED"};
}
// The tax base's codes are the health annex's too (core/anexo/BaseImpostos.h).
Condicao ed(const anexo::CodigosReceita& c) { return ed(c.codigos, c.exceto); }
// Sets only the deduction mask, because section 4 takes its values through that mask and not
// through code, type or link. The contributions are held as absolute values, and row 91 relies on
// it: its formula puts a minus after each of 81 to 86, so negative amounts there would raise the
// net result instead of lowering it.
Condicao deducao(const char* mascara) { return {.mascaraDeducao = mascara}; }

// The table is built on the first call and shared by all later ones; the language guarantees that
// two threads calling at once still build it only once. It is constant afterwards, so its elements
// never move and pointers into it stay good until the program ends. Table order is not an order of
// evaluation for totals: row 2 stands before rows 3 to 7, which it adds, so a total can be worked
// out only when the rows it names have their values.
const std::vector<LinhaAnexo10>& tabela() {
    // Many totals name detail rows and skip the subtotals between, as adding both would count an
    // amount twice. Row 1 lists 3 to 7 and not row 2, and row 60 lists them again. A new IPTU
    // detail row must therefore be added by hand to the formulas of 2, 1 and 60. Neighbouring
    // filters are kept apart by their exceptions: row 68 takes "1721.35%" but not "1721.35.01%",
    // which is row 67, so row 66 can add both. The caption of row 141 runs on into row 142, so
    // edit the two together.
    static const std::vector<LinhaAnexo10> t{
        // Section 1: tax revenue
        total(1, 1, "1. RECEITAS DE IMPOSTOS", "", 12, 1, 1, kSemSigap,
              "3+4+5+6+7+11+12+13+14+15+21+22+23+24+25+31+32+33+34+35+41+42+43+44+45+"),
        total(2, 1, "   1.1 - Receita Resultante do Imposto sobre a Propriedade Predial e Terrítorial Urbana - IPTU",
              "", 13, 2, 2, kSemSigap, "3+4+5+6+7+"),
        filtro(3, 1, "      1.1.1 - IPTU", "IMPOSTO", 14, 3, 3, kSemSigap, ed(anexo::kIptu.imposto)),
        filtro(4, 1, "      1.1.2 - Multas, Juros de Mora e Outros Encargos do IPTU", "MULTJURDIV", 15, 4, 4, kSemSigap,
               ed(anexo::kIptu.multas)),
        filtro(5, 1, "      1.1.3 - Dívida Ativa do IPTU", "DIVATIVIMP", 16, 5, 5, kSemSigap,
               ed(anexo::kIptu.dividaAtiva)),
        filtro(6, 1,
               "      1.1.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do "
               "IPTU",
               "MULTJURIMP", 17, 6, 6, kSemSigap, ed(anexo::kIptu.multasDividaAtiva)),
        zero(7, 1, "      1.1.5 - (-)Deduções da Receita do IPTU", "DEDUC_IPTU", 18, 7, 7, kSemSigap),
        total(10, 1, "   1.2 - Receitas Resultante do Imposto sobre Transmissão Inter Vivos - ITBI", "", 19, 8, 8,
              kSemSigap, "11+12+13+14+15+"),
        filtro(11, 1, "      1.2.1 - ITBI", "ITBI", 20, 9, 9, kSemSigap, ed(anexo::kItbi.imposto)),
        filtro(12, 1, "      1.2.2 - Multas, Juros de Mora e Outros Encargos do ITBI", "MULTAITBI", 21, 10, 10,
               kSemSigap, ed(anexo::kItbi.multas)),
        filtro(13, 1, "      1.2.3 - Dívida Ativa do ITBI", "DIVATVITBI", 22, 11, 11, kSemSigap,
               ed(anexo::kItbi.dividaAtiva)),
        filtro(14, 1,
               "      1.2.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do "
               "ITBI",
               "MULDIVITBI", 23, 12, 12, kSemSigap, ed(anexo::kItbi.multasDividaAtiva)),
        zero(15, 1, "      1.2.5 - (-) Deduções da Receita do ITBI", "DEDUC_ITBI", 24, 13, 13, kSemSigap),
        total(20, 1, "   1.3 - Receitas Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS", "", 25, 14,
              14, kSemSigap, "21+22+23+24+25+"),
        filtro(21, 1, "      1.3.1 - ISS", "ISS", 26, 15, 15, kSemSigap, ed(anexo::kIss.imposto)),
        filtro(22, 1, "      1.3.2 - Multas, Juros de Mora e Outros Encargos do ISS", "MULTASISS", 27, 16, 16,
               kSemSigap, ed(anexo::kIss.multas)),
        filtro(23, 1, "      1.3.3 - Dívida Ativa do ISS", "DIVATVISS", 28, 17, 17, kSemSigap,
               ed(anexo::kIss.dividaAtiva)),
        filtro(24, 1,
               "      1.3.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do "
               "ISS",
               "MULTDIVISS", 29, 18, 18, kSemSigap, ed(anexo::kIss.multasDividaAtiva)),
        zero(25, 1, "      1.3.5 - (-) Deduções da Receita de ISS", "DEDUC_ISS", 30, 19, 19, kSemSigap),
        total(30, 1, "   1.4 - Receitas Resultante do Imposto de Renda Retido na Fonte - IRRF", "", 31, 20, 20,
              kSemSigap, "31+32+33+34+35+"),
        filtro(31, 1, "      1.4.1 - IRRF", "IRRF", 32, 21, 21, kSemSigap, ed(anexo::kIrrf.imposto)),
        filtro(32, 1, "      1.4.2 - Multas, Juros de Mora e Outros Encargos do IRRF", "MULTASIRRF", 33, 22, 22,
               kSemSigap, ed(anexo::kIrrf.multas)),
        filtro(33, 1, "      1.4.3 - Dívida Ativa do IRRF", "DIVATVIRRF", 34, 23, 23, kSemSigap,
               ed(anexo::kIrrf.dividaAtiva)),
        filtro(34, 1,
               "      1.4.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do "
               "IRRF",
               "", 35, 24, 24, kSemSigap, ed(anexo::kIrrf.multasDividaAtiva)),
        zero(35, 1, "      1.4.5 - (-) Deduções da Receita do IRRF", "DEDUC_IRRF", 36, 25, 25, kSemSigap),
        // Kept as the layout writes it: without a final operator, row 45
        // takes no part.
        total(40, 1, "   1.5 - Receitas Resultante do Imposto Territorial Rural - ITR (CF, art. 153, §4º, inciso III)",
              "", 37, 26, 26, kSemSigap, "41+42+43+44+45"),
        filtro(41, 1, "      1.5.1 - ITR", "ITR", 38, 27, 27, kSemSigap, ed(anexo::kItr.imposto)),
        filtro(42, 1, "      1.5.2 - Multas, Juros de Mora e Outros Encargos do ITR", "MULTASITR", 39, 28, 28,
               kSemSigap, ed(anexo::kItr.multas)),
        filtro(43, 1, "      1.5.3 - Dívida Ativa do ITR", "DIVATVITR", 40, 29, 29, kSemSigap,
               ed(anexo::kItr.dividaAtiva)),
        filtro(44, 1,
               "      1.5.4 - Multas, Juros de Mora, Atualização Monetária e Outros Encargos da Dívida Ativa do "
               "ITR",
               "MULDIVITR", 41, 30, 30, kSemSigap, ed(anexo::kItr.multasDividaAtiva)),
        zero(45, 1, "      1.5.5 - (-) Deduções da Receita do ITR", "DEDUC_ITR", 42, 31, 31, kSemSigap),
        total(50, 1, "2. RECEITAS DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS", "", 43, 32, 32, kSemSigap,
              "52+53+54+55+56+57+58+59+"),
        total(51, 1, "   2.1 - Cota-Parte FPM", "", 44, 33, 33, kSemSigap, "52+53+"),
        filtro(52, 1, "      2.1.1 - Parcela referente à CF, art. 159, I alínea b", "FPMALIN_B", 45, 34, 34, kSemSigap,
               ed(anexo::kFpmAlineaB)),
        filtro(53, 1, "      2.1.2 - Parcela referente à CF, art. 159, I alínea d", "FPMALIN_D", 46, 35, 35, kSemSigap,
               ed(anexo::kFpmAlineaD)),
        filtro(54, 1, "   2.2 - Cota-Parte ICMS", "ICMS", 47, 36, 36, kSemSigap, ed(anexo::kIcms)),
        filtro(55, 1, "   2.3 - ICMS-Desoneração - L.C. nº87/1996", "LC 87/96", 48, 37, 37, kSemSigap,
               ed(anexo::kIcmsDesoneracao)),
        filtro(56, 1, "   2.4 - Cota-Parte IPI-Exportação", "IPI/EXPORT", 49, 38, 38, kSemSigap,
               ed(anexo::kIpiExportacao)),
        filtro(57, 1, "   2.5 - Cota-Parte ITR", "", 50, 39, 39, kSemSigap, ed(anexo::kCotaParteItr)),
        filtro(58, 1, "   2.6 - Cota-Parte IPVA", "IPVA", 51, 40, 40, kSemSigap, ed(anexo::kIpva)),
        filtro(59, 1, "   2.7 - Cota-Parte IOF-Ouro", "IOF-OURO", 52, 41, 41, kSemSigap, ed(anexo::kIofOuro)),
        total(60, 1, "3. TOTAL DA RECEITA DE IMPOSTOS (1+2)", "", 53, 42, 42, kSemSigap,
              "3+4+5+6+7+11+12+13+14+15+21+22+23+24+25+31+32+33+34+35+41+42+43+44+45+52+53+54+55+56+57+58+59+"),

        // Section 3: additional revenue for teaching
        filtro(65, 3, "4. RECEITA DA APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO", "", 57,
               43, 43, kSemSigap, {.codigos = "1325%", .tipos = "ED|EF|EI|QE", .vinculos = "R"}),
        total(66, 3, "5. RECEITA DE TRANSFERÊNCIA DO FNDE", "", 59, 44, 44, kSemSigap, "67+68+69+"),
        filtro(67, 3, "   5.1 - Transferências do Salário-Educação", "SALED-FNDE", 60, 45, 45, kSemSigap,
               {.codigos = "1721.35.01%", .tipos = "ED|EF|EI|QE", .vinculos = "U"}),
        filtro(68, 3, "   5.2 - Outras Transferências do FNDE", "D+TRANSFNDE", 61, 46, 46, kSemSigap,
               {.codigos = "1721.35%", .exceto = "1721.35.01%", .tipos = "ED|EF|EI|QE", .vinculos = "U"}),
        filtro(69, 3, "   5.3 - Aplicação Financeira dos Recursos do FNDE", "AplFinFNDE", 62, 47, 47, kSemSigap,
               {.codigos = "1325%", .tipos = "ED|EF|EI|QE", .vinculos = "U"}),
        total(70, 3, "6. RECEITA DE TRANSFERÊNCIAS DE CONVÊNIOS", "", 63, 48, 48, kSemSigap, "71+72+"),
        filtro(71, 3, "   6.1 - Transferências de Convênios", "TRANSFCONV", 64, 49, 49, kSemSigap,
               {.codigos = "176%|247%", .tipos = "ED|EF|EI", .vinculos = "O"}),
        filtro(72, 3, "   6.2 - Aplicação Financeira dos Recursos de Convênios", "AplFinCONV", 65, 50, 50, kSemSigap,
               {.codigos = "1325%", .tipos = "ED|EF|EI|QE", .vinculos = "O"}),
        filtro(73, 3, "7. RECEITA DE OPERAÇÕES DE CRÉDITO", "OPERCREDED", 66, 51, 51, kSemSigap,
               {.codigos = "2114.01.00%|2123.01.00%", .tipos = "ED|EF|EI|QE"}),
        zero(74, 3, "8. OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO", "OUTRASRECE", 67, 52, 52, kSemSigap),
        total(75, 3, "9. TOTAL DAS OUTRAS RECEITAS ADICIONAIS DO ENSINO (4+5+6+7+8)", "", 68, 53, 53, kSemSigap,
              "65+67+68+69+71+72+73+74+"),

        // Section 4: contributions to FUNDEB (absolute values)
        total(80, 4, "10. RECEITAS DESTINADAS AO FUNDEB", "", 73, 54, 54, "110010110000000", "81+82+83+84+85+86+"),
        filtro(81, 4, "   10.1 - Cota-Parte FPM Destinada ao FUNDEB - (20% de 2.1.1)", "FPM-RED", 74, 55, 55,
               "110010110010000", deducao("9721.01.02%")),
        filtro(82, 4, "   10.2 - Cota-Parte ICMS Destinada ao FUNDEB - (20% de 2.2)", "ICMS-RED", 75, 56, 56,
               "110010110020000", deducao("9722.01.01%")),
        filtro(83, 4, "   10.3 - ICMS - Desoneração Destinada ao FUNDEB - (20% de 2.3)", "LC87-96-RE", 76, 57, 57,
               "110010110030000", deducao("9721.36.00%")),
        filtro(84, 4, "   10.4 - Cota-Parte IPI-Exportação Destinada ao FUNDEB - (20% de 2.4)", "IPI/EXP-RE", 77, 58,
               58, "110010110040000", deducao("9722.01.04%")),
        filtro(85, 4, "   10.5 - Cota-Parte ITR Destinada ao FUNDEB - (20% de (1.5 + 2.5))", "ITR-RED", 78, 59, 59,
               "110010110050000", deducao("9721.01.05%")),
        filtro(86, 4, "   10.6 - Cota-Parte IPVA Destinada ao FUNDEB - (20% de 2.6)", "IPVA-RED", 79, 60, 60,
               "110010110060000", deducao("9722.01.02%")),

        // Section 5: FUNDEB received
        total(87, 5, "11. RECEITAS RECEBIDAS DO FUNDEB", "", 80, 61, 61, "110010111000000", "88+89+90+"),
        filtro(88, 5, "   11.1 - Transferências de Recursos do FUNDEB", "TRANSFUNDE", 81, 62, 62, "110010111010000",
               {.codigos = "1724.01%", .tipos = "FU"}),
        filtro(89, 5, "   11.2 - Complementação da União ao FUNDEB", "COMPLEFUND", 82, 63, 63, "110010111020000",
               {.codigos = "1724.02%", .tipos = "FU"}),
        filtro(90, 5, "   11.3 - Receita de Aplicação Financeira dos Recursos do FUNDEB", "APLICFINAN", 83, 64, 64,
               "110010111030000", {.codigos = "1325%", .tipos = "FU"}),
        total(91, 5, "12. RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (11.1 - 10)", "", 84, 65, 65,
              "110010112000000", "88+81-82-83-84-85-86-"),

        // Section 6: FUNDEB expense
        grupoSigap(99, 6, "Despesas do FUNDEB", "110010200000000", "101+102+104+105+"),
        total(100, 6, "13. PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO", "", 90, 66, 68, "110010213000000", "101+102+"),
        filtro(101, 6, "   13.1 - Com Educação Infantil", "DESPEDUINF", 91, 67, 69, "110010213010000",
               {.codigos = "12.365%", .tipos = "FM"}),
        filtro(102, 6, "   13.2 - Com Ensino Fundamental", "DESPENS", 92, 68, 70, "110010213020000",
               {.codigos = "12.361%|12.366%", .tipos = "FM"}),
        total(103, 6, "14. OUTRAS DESPESAS", "", 93, 69, 71, "110010214000000", "104+105+"),
        filtro(104, 6, "   14.1 - Com Educação Infantil", "OUTRASDESP", 94, 70, 72, "110010214010000",
               {.codigos = "12.365%", .tipos = "FO"}),
        filtro(105, 6, "   14.2 - Com Ensino Fundamental", "PAGTOPROF", 95, 71, 73, "110010214020000",
               {.codigos = "12.361%", .tipos = "FO"}),
        total(106, 6, "15. TOTAL DAS DESPESAS DO FUNDEB (13+14)", "", 96, 72, 74, "110010215000000",
              "101+102+104+105+"),

        // Section 7: the 60 % minimum
        grupoSigap(109, 7, "Deduções para fins de Limite do FUNDEB para Pagamento dos Profissionais do magistério",
                   "110010300000000", "110+111+112+"),
        zero(110, 7, "16. RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DO FUNDEB",
             "", 98, 73, 75, "110010316000000"),
        zero(111, 7, "17. DESPESAS VINCULADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR DO FUNDEB", "", 99, 74,
             76, "110010317000000"),
        total(112, 7, "18. TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16+17)", "", 100, 75, 77,
              "110010318000000", "110+111+"),
        regra(113, 7,
              "19. MÍNIMO DE 60% DO FUNDEB NA RENUMERAÇÃO DO MAGISTÉRIO COM EDUCAÇÃO INFANTIL E ENSINO "
              "FUNDAMENTAL¹ ((13-18)/11)x100%)",
              "", 101, 76, 78, "110010319000000"),

        // Section 8: resources carried to the next year
        grupoSigap(114, 8, "Controle da Utilização de Recursos no Exercício subsequente", "110010400000000",
                   "115+116+"),
        zero(115, 8, "20. RECURSOS RECEBIDOS DO FUNDEB EM {ANO-1} QUE NÃO FORAM UTILIZADOS", "", 103, 77, 79,
             "110010420000000"),
        zero(116, 8, "21. DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE {ANO}", "DesCuslt20", 104, 78,
             80, "110010421000000"),

        // Section 9: the 25 % share
        grupoSigap(117, 9, "Receitas com ações típicas de MDE", "110010500000000", "118+"),
        regra(118, 9, "22. IMPOSTOS E TRANSFERÊNCIAS DESTINADAS À MDE (25% de 3)", "", 109, 79, 81, "110010522000000"),

        // Section 10: MDE expense
        grupoSigap(119, 10, "Receitas com ações típicas de MDE", "110010600000000", "130+"),
        total(120, 10, "23. EDUCAÇÃO INFANTIL", "", 113, 80, 82, "110010623000000", "121+122+"),
        filtro(121, 10, "   23.1 - Despesas Custeadas com Recursos do FUNDEB", "EDUINFFUNB", 114, 81, 83,
               "110010623010000", {.codigos = "12.365%", .tipos = "FM|FO"}),
        filtro(122, 10, "   23.2 - Despesas Custeadas com Outros Recursos de Impostos", "EDUINFOUTR", 115, 82, 84,
               "110010623020000", {.codigos = "12.365%", .tipos = "EI|ED", .vinculos = "R|-"}),
        total(123, 10, "24. ENSINO FUNDAMENTAL", "", 116, 83, 85, "110010624000000", "124+125+"),
        filtro(124, 10, "   24.1 - Despesas Custeadas com Recursos do FUNDEB", "EDUFUNDAMF", 117, 84, 86,
               "110010624010000", {.codigos = "12.361%", .tipos = "FM|FO"}),
        filtro(125, 10, "   24.2 - Despesas Custeadas com Outros Recursos de Impostos", "EDUFUNDAMO", 118, 85, 87,
               "110010624020000",
               {.codigos = "12.361%",
                .tipos = "EF|ED",
                .vinculos = "R|-",
                .par = Par::ForaReceitas,
                .parCodigos = "1325.01.05%"}),
        filtro(126, 10, "25. ENSINO MÉDIO", "ENSINOMEDI", 119, 86, 88, "110010625000000",
               {.codigos = "12.362%", .tipos = "NV"}),
        filtro(127, 10, "26. ENSINO SUPERIOR", "ENSINOSUP", 120, 87, 89, "110010626000000",
               {.codigos = "12.364%", .tipos = "NV"}),
        filtro(128, 10, "27. ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR", "ENSINOPROF", 121, 88, 90,
               "110010627000000", {.codigos = "12.363%", .tipos = "NV"}),
        filtro(129, 10, "28. OUTRAS", "FINANCVINC", 122, 89, 91, "110010628000000",
               {.codigos = "12%",
                .exceto = "12.361%|12.362%|12.363%|12.364%|12.365%",
                .tipos = "EI|EF|ED",
                .vinculos = "R"}),
        total(130, 10, "29. TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MANUTENÇÃO E DESENVOLVIMENTO (23+24+25+26+27+28)",
              "", 123, 90, 92, "110010629000000", "121+122+124+125+126+127+128+129+"),

        // Section 11: deductions for the 25 % minimum
        grupoSigap(134, 11, "Deduções consideradas para fins de limite constitucional", "110010700000000",
                   "135+136+137+138+139+140+141+"),
        copia(135, 11, "30. RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB = (12)", "", 127, 91, 93,
              "110010730000000", 91),
        copia(136, 11, "31. DESPESAS CUSTEADAS COM A COMPLEMENTAÇÃO DO FUNDEB NO EXERCÍCIO", "CUSTEADAFU", 128, 92, 94,
              "110010731000000", 89),
        copia(137, 11, "32. RECEITA DE APLICAÇÃO FINANCEIRA DOS RECURSOS DO FUNDEB ATÉ O BIMESTRE = (50 h)",
              "RecApFFund", 129, 93, 95, "110010732000000", 90),
        copia(138, 11, "33. DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR DO FUNDEB",
              "DCSupFinEA", 130, 94, 96, "110010733000000", 111),
        zero(139, 11,
             "34. DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DE OUTROS RECURSOS DE "
             "IMPOSTOS",
             "DCSupFinOR", 131, 95, 97, "110010734000000"),
        copia(140, 11,
              "35. RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE IMPOSTOS "
              "VINCULADOS AO ENSINO²",
              "", 132, 96, 98, "110010735000000", 110),
        zero(141, 11,
             "36. CANCELAMENTO, NO EXERCÍCIO, DE RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE "
             "RECURSOS DE IMPOSTOS ",
             "", 0, 97, 99, "110010736000000"),
        regra(142, 11, "    VINCULADOS AO ENSINO = (46g)", "", 133, 0, 0, kSemSigap),
        total(143, 11, "37. TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL (30+31+32+33+34+35+36)",
              "", 134, 98, 100, "110010837000000", "135+136+137+138+139+140+142+"),
        total(144, 11, "38. TOTAL DAS DESPESAS PARA FINS DE LIMITE ((23+24)-37)", "", 135, 99, 101, "110010838000000",
              "120+123+143-"),
        regra(145, 11, "39. MÍNIMO DE 25% DAS RECEITAS RESULTANTES DE IMPOSTOS NA MDE³ ((38)/(3)x100)%", "", 136, 100,
              102, "110010839000000"),

        // Section 12: other expense paid with additional revenue
        grupoSigap(149, 12, "Outras despesas custeadas com receitas adicionais para financiamento do ensino",
                   "110010900000000", "150+151+152+153+"),
        filtro(150, 12,
               "40. DESPESAS CUSTEADAS COM A APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO "
               "ENSINO",
               "", 142, 101, 103, "110010940000000",
               {.codigos = "1325.01.05%", .tipos = "EF|EI|ED|QE", .par = Par::EmDespesasRecursoR}),
        filtro(151, 12, "41. DESPESAS CUSTEADAS COM A CONTRIBUIÇÃO SOCIAL DO SALÁRIO-EDUCAÇÃO", "VINCCONTRI", 143, 102,
               104, "110010941000000",
               {.tipos = "EF|QE",
                .par = Par::EmReceitas,
                .parCodigos = "1721.35.01%",
                .funcao = "12",
                .subfuncao = "361"}),
        filtro(152, 12, "42. DESPESAS CUSTEADAS COM OPERAÇÕES DE CRÉDITO, '", "FINANCOPER", 144, 103, 105,
               "110010942000000",
               {.tipos = "EF|EI|ED|NV",
                .par = Par::EmReceitas,
                .parCodigos = "2114.01.00%|2123.01.00%",
                .funcao = "12",
                .semExtra = true}),
        filtro(153, 12, "43. DESPESAS CUSTEADAS COM OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO", "", 145, 104, 106,
               "110010943000000", {.tipos = "EF|EI|ED", .vinculos = "!R", .funcao = "12", .semExtra = true}),
        total(154, 12,
              "44. TOTAL DAS OUTRAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO "
              "(40+41+42+43)",
              "", 146, 105, 107, "110011044000000", "150+151+152+153+"),
        total(155, 12, "45. TOTAL GERAL DAS DESPESAS COM MDE (29+44)", "", 147, 106, 108, "110011045000000",
              "130+154+"),

        // Section 13: payables of MDE
        grupoSigap(159, 13,
                   "Restos a pagar inscritos com disponibilidade financeira de recursos de impostos vinculados ao "
                   "ensino",
                   "110011100000000", "160+"),
        regra(160, 13, "46. RESTOS A PAGAR DE DESPESAS COM MDE", "", 151, 107, 109, "110011146000000"),

        // Section 14: FUNDEB cash flow
        grupoSigap(164, 14, "Fluxo financeiro dos recursos", "110011200000000", "169+"),
        regra(165, 14, "47. SALDO FINANCEIRO DO FUNDEB EM 31 DE DEZEMBRO DE {ANO-1}", "", 155, 108, 110,
              "110011247000000"),
        regra(166, 14, "48. (+) INGRESSO DE RECURSOS DO FUNDEB ATÉ O BIMESTRE", "", 156, 109, 111, "110011248000000"),
        regra(167, 14, "49. (-) PAGAMENTOS EFETUADOS ATÉ O BIMESTRE", "", 157, 110, 112, "110011249000000"),
        regra(168, 14, "50. (+) RECEITAS DE APLICAÇÃO FINANCEIRA DOS RECURSOS DO FUNDEB ATÉ O BIMESTRE", "", 158, 111,
              113, "110011250000000"),
        total(169, 14, "51. (=) SALDO FINANCEIRO DO FUNDEB NO EXERCÍCIO ATUAL", "", 159, 112, 114, "110011251000000",
              "165+166+167-168+"),
    };
    // Returned by reference because linhasAnexo10 hands out a view into this very vector. Returned
    // by value, the view would point into a temporary already destroyed, and that would still
    // compile.
    return t;
}

}  // namespace

// Gives a read-only view without copying, which callers may keep. The SIGAP group rows are in it,
// so a caller that does not want them has to test soSigap. An index into the view is not a SEQ:
// the numbering has gaps, and index 7 is already row 10.
std::span<const LinhaAnexo10> linhasAnexo10() { return tabela(); }

// Builds a new string at each call and leaves the table untouched, so captions for different years
// can be asked for in any order. The year is not checked: it goes into the text as given.
QString nomeLinha(const LinhaAnexo10& Linha, int Ano) {
    // The captions hold accented letters as UTF-8 bytes, so they must be decoded as such or those
    // letters would be garbled. Rows 115, 116 and 165 carry a year mark; the others come back
    // unchanged. With Ano 2000, row 115 reads 1999 and row 116 reads 2000. The order of the two
    // replacements does not matter, because "{ANO}" with its closing brace does not occur inside
    // "{ANO-1}". QString::number writes plain digits, with no thousands separator.
    return QString::fromUtf8(Linha.nome)
        .replace(u"{ANO-1}"_s, QString::number(Ano - 1))
        .replace(u"{ANO}"_s, QString::number(Ano));
}

}  // namespace anexo10
