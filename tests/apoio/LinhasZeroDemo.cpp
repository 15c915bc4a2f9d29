/*
 * Answers whether a row of an annex is expected to print zero on the demo, from one constant table
 * of annex, caption, reason and optional state. linhaZeroPrevista() accepts the entries without a
 * state as well as those of the state asked about, while linhaZeroDoEstado() accepts only the
 * latter. Both scan the same table from the top and compare annex and caption exactly, so adding
 * or removing an entry changes both answers without touching the code. Neither keeps any state
 * between calls.
 */
#include "tests/apoio/LinhasZeroDemo.h"

namespace demo {

namespace {

// Annex and caption together are the key: "De Tributos" stands under RGF II for every demo and
// under RGF IV for SP alone. Some reasons rest on other rows and must be revised with them. In
// RREO X, row 18 sums rows 16 and 17, row 33 copies row 17 and row 35 copies row 16, so giving row
// 16 a source undoes the reason of rows 16, 18 and 35. The RGF VII entry depends on row 34 of RGF
// IV in the same way. A caption split over two literals joins without a separator, so the blank
// belongs inside one of them.
const LinhaZeroDemo kLinhas[] = {
    // Zero whatever the data.
    {"RGF II", "De Tributos", "the suite's ledger has no account for row 91"},
    {"RGF II", "DÍVIDA DE PPP", "the suite's ledger has no account for row 80"},
    {"RGF II", "Externa", "the suite's ledger has no account for row 5"},
    {"RGF II", "Investimentos", "the pension block's row 6 has no statement"},
    {"RGF II", "OUTRAS OBRIGAÇÕES", "row 170 has no statement"},
    {"RGF III", "EXTERNAS ( I )", "rows 2 and 3 have no statement, so their total (row 1) is zero"},
    {"RGF III", "EXTERNAS ( V )", "rows 12 and 13 have no statement, so their total (row 11) is zero"},
    {"RGF III", "Outras Garantias nos Termos da LRF", "row 3 has no statement"},
    {"RGF IV", "Abertura de Crédito", "the suite's ledger has no account for row 7"},
    {"RGF IV", "Aquisição Financiada de Bens e Arrendamento Mercantil Financeiro",
     "the suite's ledger has no account for row 8"},
    {"RGF IV", "Assunção, Reconhecimento e Confissão de Dívidas (LRF, art. 29, § 1º)",
     "the suite's ledger has no account for row 14"},
    {"RGF IV", "Demais Aquisições Financiadas", "the suite's ledger has no account for row 10"},
    {"RGF IV", "Derivadas de PPP", "the suite's ledger has no account for row 9"},
    {"RGF IV", "Externa", "the suite's ledger has no account for row 16"},
    {"RGF IV", "Melhoria da Administração de Receitas e da Gestão Fiscal, Financeira e Patrimonial",
     "the suite's ledger has no account for row 27"},
    {"RGF IV", "OPERAÇÕES DE CRÉDITO POR ANTECIPAÇÃO DA RECEITA ORÇAMENTÁRIA",
     "row 34 has no statement: the builder appends it at zero and the window keeps that value"},
    {"RGF IV", "OPERÇÕES VEDADAS (III)", "the suite's ledger has no account for row 31"},
    {"RGF IV", "Outras Operações de Crédito", "the suite's ledger has no account for row 15"},
    {"RGF IV", "Pela Venda a Termo de Bens e Serviços", "the suite's ledger has no account for row 12"},
    {"RGF IV", "Programa de Iluminação Pública - RELUZ", "the suite's ledger has no account for row 28"},
    {"RGF VII", "Operações de Crédito por Antecipação da Receita",
     "summary row 9 takes row 34 of RGF IV, which has no statement"},
    {"RREO I", "Amortização da Dívida Externa",
     "rows 71 and 72 (external refinancing) are titles without a statement, so their total is zero"},
    {"RREO I", "Reabertura de Créditos Adicionais",
     "the statement fixes the reopened credits at zero (no source in the database)"},
    {"RREO I", "Refinanciamento de Outras Dívidas",
     "a title row of the statement: printed with amounts that no statement fills"},
    {"RREO I", "Transferência de Outras Instit. Públicas",
     "a title row of the statement: printed with amounts that no statement fills"},
    {"RREO I", "Transferência para o Combate à Fome",
     "a title row of the statement: printed with amounts that no statement fills"},
    {"RREO V", "Outros Aportes para o RPPS", "block 4 (contributions to the fund) has no statement"},
    {"RREO V", "Plano Financeiro", "block 4 (contributions to the fund) has no statement"},
    {"RREO V", "Plano Previdenciário", "block 4 (contributions to the fund) has no statement"},
    {"RREO V", "Recursos para Cobertura de Déficit Atuarial", "block 4 (contributions to the fund) has no statement"},
    {"RREO V", "Recursos para Cobertura de Déficit Financeiro", "block 4 (contributions to the fund) has no statement"},
    {"RREO V", "Recursos para Cobertura de Insufuciências Financeiras",
     "block 4 (contributions to the fund) has no statement"},
    {"RREO V", "Recursos para Formatação de Reserva", "block 4 (contributions to the fund) has no statement"},
    {"RREO V", "Reformas",
     "military expense (lines 39 to 42): a municipality has no military staff and the statement reads none"},
    {"RREO V", "TOTAL DOS APORTES PARA O EPPS",
     "block 4 (contributions to the fund) has no statement: lines 60 to 68 print zero"},
    {"RREO V", "Pessoal Militar",
     "military staff (lines 8 to 11 and 87 to 90): a municipality has none; line 39 has no statement"},
    {"RREO V", "DEDUÇÕES DA RECEITA (X)", "line 100 has neither a statement nor a formula"},
    // The fund kept inside the executive (this state's variant): the
    // fund-account mode computes only lines 75 and 76 of the fund's assets.
    {"RREO V", "INVESTIMENTOS", "line 77: the fund-account mode leaves it at zero", "PE"},
    {"RREO V", "OUTROS BENS E DIREITOS", "line 78: the fund-account mode leaves it at zero", "PE"},
    {"RREO VI", "Investimentos", "the statement gives the investments row (SEQ 25) no source"},
    {"RREO X", "1.1.5 - (-)Deduções da Receita do IPTU", "fixed at zero by the statement"},
    {"RREO X", "1.2.5 - (-) Deduções da Receita do ITBI", "fixed at zero by the statement"},
    {"RREO X", "1.3.5 - (-) Deduções da Receita de ISS", "fixed at zero by the statement"},
    {"RREO X", "1.4.5 - (-) Deduções da Receita do IRRF", "fixed at zero by the statement"},
    {"RREO X", "1.5.5 - (-) Deduções da Receita do ITR", "fixed at zero by the statement"},
    {"RREO X", "16. RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DO FUNDEB",
     "fixed at zero by the statement"},
    {"RREO X", "17. DESPESAS VINCULADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR DO FUNDEB",
     "fixed at zero by the statement"},
    {"RREO X", "18. TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16+17)",
     "the sum of rows 16 and 17, both fixed at zero"},
    {"RREO X", "20. RECURSOS RECEBIDOS DO FUNDEB EM 2011 QUE NÃO FORAM UTILIZADOS", "fixed at zero by the statement"},
    {"RREO X", "21. DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE 2012",
     "fixed at zero by the statement"},
    {"RREO X", "33. DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR DO FUNDEB",
     "a copy of row 17, fixed at zero"},
    {"RREO X",
     "34. DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DE OUTROS RECURSOS DE IMPOSTOS",
     "fixed at zero by the statement"},
    {"RREO X",
     "35. RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE IMPOSTOS VINCULADOS AO "
     "ENSINO²",
     "a copy of row 16, fixed at zero"},
    {"RREO X",
     "36. CANCELAMENTO, NO EXERCÍCIO, DE RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE "
     "IMPOSTOS",
     "fixed at zero by the statement"},
    {"RREO X", "8. OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO", "fixed at zero by the statement"},
    {"RREO XI", "( - ) Incentivos Fiscais a Contribuinte", "rows 3 and 4 have no statement (row 5 is row 2)"},
    {"RREO XI", "( - ) Incentivos Fiscais a Contribuinte por Instituições Financeiras",
     "rows 3 and 4 have no statement (row 5 is row 2)"},
    {"RREO XVI", "(-)RP INSC. NO EXER. SEM DISP.FINANC.VINC.DE RECUR.PRÓPRIOS", "a row the statement fixes at zero"},
    {"RREO XVI", "Outras Subfunções(inclui contr. Patronal)",
     "takes only subfunctions beyond the twelfth: a municipality's health budget has fewer"},
    {"RREO XVIII", "Despesas Previdenciárias (II)", "general regime (lines P/4/14 to 18): no municipal source"},
    {"RREO XVIII", "REGIME GERAL DE PREVIDÊNCIA SOCIAL",
     "the general social-security regime is the Union's: the summary's lines P/4/14 to 18 carry no municipal source"},
    {"RREO XVIII", "REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS",
     "a heading of the summary's pension block (lines P/4/14 to 18)"},
    {"RREO XVIII", "Receitas Previdenciárias (I)", "general regime (lines P/4/14 to 18): no municipal source"},
    {"RREO XVIII", "Resultado Previdenciário (I-II)", "the summary's lines G/13/24 to 28 carry no source"},
    {"RREO XVIII", "Resultado Previdenciário (III)=(I-II)", "general regime (lines P/4/14 to 18): no municipal source"},
    // São Paulo's annexes read the audit court's ledger, whose statements
    // leave some rows without an account, and whose revenue-anticipation rows
    // take the anticipation credits alone (the suite's take every internal
    // loan).
    {"RGF IV", "De Tributos", "the court's statement gives row 22 no account", "SP"},
    {"RGF IV", "Demais Antecipações de Receita",
     "row 13 takes the court's revenue-anticipation account 21161 alone, and the demo has no such credit yet", "SP"},
    {"RGF IV", "Antecipação de Receita", "the sum of rows 12 and 13, both zero on the court's ledger", "SP"},
    {"RGF II", "ANTECIPAÇÃO DE RECEITA ORÇAMENTÁRIA - ARO",
     "row 160 takes the court's account 2116 alone, and the demo has no revenue-anticipation credit yet", "SP"},
};

}  // namespace

// An entry without a state answers for whatever state is passed; one with a state answers only for
// that state. For RREO V, "INVESTIMENTOS" gives true with "PE" but false with an empty state,
// because the empty string differs from the entry's "PE". For RGF II, "De Tributos" gives true
// with "PE", "SP" or nothing, since its entry leaves estado null.
bool linhaZeroPrevista(const QString& anexo, const QString& linha, const QString& estado) {
    // Captions carry accents and are decoded as UTF-8; annex names and states are plain ASCII, for
    // which Latin-1 is enough. Nothing is trimmed or folded here: "INVESTIMENTOS" and
    // "Investimentos" are different rows, and a caption passed with a trailing blank matches no
    // entry. The null test on estado comes before the comparison, which therefore sees only real
    // strings. An entry for another state is passed over and the scan goes on, so one row can be
    // listed for two states in two entries.
    for (const LinhaZeroDemo& l : kLinhas)
        if (anexo == QLatin1String(l.anexo) && linha == QString::fromUtf8(l.linha) &&
            (!l.estado || estado == QLatin1String(l.estado)))
            return true;
    // Reached for an unknown annex, for a caption spelt differently from the table and for a row
    // listed only for another state; the result does not tell these apart.
    return false;
}

// Separates what is particular to a state from what holds for every demo. With "SP", "De Tributos"
// of RGF IV gives true, while "De Tributos" of RGF II gives false although linhaZeroPrevista()
// accepts it. Whenever this returns true, linhaZeroPrevista() returns true for the same arguments,
// since it accepts the same entry.
bool linhaZeroDoEstado(const QString& anexo, const QString& linha, const QString& estado) {
    // Testing estado first rules out the shared entries and keeps a null pointer out of the
    // comparison. An empty `estado` matches nothing, because the states named in the table are
    // "PE" and "SP"; here it does not stand for the default demo's shared rows.
    for (const LinhaZeroDemo& l : kLinhas)
        if (l.estado && estado == QLatin1String(l.estado) && anexo == QLatin1String(l.anexo) &&
            linha == QString::fromUtf8(l.linha))
            return true;
    // A row listed for every demo also ends here, so false does not mean that the row carries an
    // amount in this state.
    return false;
}

}  // namespace demo
