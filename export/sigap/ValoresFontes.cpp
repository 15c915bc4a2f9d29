/*
 * Supplies fixed lists of order numbers, line numbers and account codes, plus key descriptions for
 * one source, to whoever needs to know which values a source may hold. Number lists are put
 * together from inclusive ranges and loose literals; account codes are spelled out. Each accessor
 * builds its list on the first call, in a function-local static, and hands out a const reference
 * to that same object from then on, so callers share it and cannot alter it.
 */
#include "export/sigap/ValoresFontes.h"

using namespace Qt::StringLiterals;

namespace valoresFontes {

// Both ends of a range count, so {2, 5} gives "2", "3", "4", "5". Ranges are expanded in the order
// given, with no sorting or removal of duplicates; a range whose start exceeds its end adds
// nothing. Numbers carry no leading zeros, so "01" would not match "1".
QStringList faixas(std::initializer_list<std::pair<int, int>> limites) {
    QStringList r;
    for (const auto& [de, ate] : limites)
        for (int n = de; n <= ate; ++n) r << QString::number(n);
    return r;
}

namespace {

// The inner braces form the pair and the outer ones the one-element list that `faixas` expects.
QStringList faixa(int de, int ate) { return faixas({{de, ate}}); }

}  // namespace

const QStringList& ordensDividaConsolidada() {
    // The joined pieces give 34 entries; 79 is listed apart from the tens, and 8 to 19 are absent.
    static const QStringList v = faixa(1, 7) + faixa(20, 23) +
                                 QStringList{u"30"_s, u"40"_s, u"50"_s, u"60"_s, u"70"_s, u"79"_s, u"80"_s} +
                                 faixa(90, 95) +
                                 QStringList{u"100"_s, u"110"_s, u"120"_s, u"130"_s, u"140"_s, u"150"_s, u"160"_s,
                                             u"170"_s, u"180"_s, u"190"_s};
    return v;
}

const QStringList& linhasDividaPrevidenciaria() {
    // 47 and 50 are left out, which is why the range stops at 46.
    static const QStringList v = faixa(41, 46) + QStringList{u"48"_s, u"49"_s, u"51"_s};
    return v;
}

const QStringList& seqGarantias() {
    static const QStringList v = faixa(1, 17);
    return v;
}

const QStringList& contasGarantias() {
    // 17 codes, as many as `seqGarantias` has entries; a change to one list should be checked
    // against the other.
    static const QStringList v{u"203010100000000"_s, u"203010101000000"_s, u"203010102000000"_s,
                               u"203010200000000"_s, u"203010201000000"_s, u"203010202000000"_s,
                               u"203010300000000"_s, u"203010400000000"_s, u"203010500000000"_s,
                               u"203010600000000"_s, u"203020100000000"_s, u"203020101000000"_s,
                               u"203020102000000"_s, u"203020200000000"_s, u"203020201000000"_s,
                               u"203020202000000"_s, u"203020300000000"_s};
    return v;
}

const QStringList& linhasOperacoesCredito() {
    // "0" is appended last, so the list is not in numeric order; it has 33 entries, as does
    // `contasOperacoesCredito`.
    static const QStringList v = faixa(1, 32) << u"0"_s;
    return v;
}

const QStringList& contasOperacoesCredito() {
    static const QStringList v{
        u"204010100000000"_s, u"204010101000000"_s, u"204010101010000"_s, u"204010101020000"_s, u"204010102000000"_s,
        u"204010102010000"_s, u"204010102010100"_s, u"204010102010200"_s, u"204010102010201"_s, u"204010102010202"_s,
        u"204010102010300"_s, u"204010102010301"_s, u"204010102010302"_s, u"204010102010400"_s, u"204010102010500"_s,
        u"204010102020000"_s, u"204010102020100"_s, u"204010200000000"_s, u"204010201000000"_s, u"204010201010000"_s,
        u"204010201020000"_s, u"204010201020100"_s, u"204010201020200"_s, u"204010201030000"_s, u"204010202000000"_s,
        u"204010203000000"_s, u"204020100000000"_s, u"204020200000000"_s, u"204020300000000"_s, u"204020400000000"_s,
        u"204020500000000"_s, u"204020600000000"_s, u"204020700000000"_s};
    return v;
}

const QList<anexo::ChaveFonte>& chavesRecurso() {
    using anexo::ChaveFonte;
    // PODER may be blank in both the combined key and its own key, while VINCULADO has no such
    // allowance in either.
    static const QList<ChaveFonte> v{
        ChaveFonte::umaLinhaPorValor({u"VINGRUPO"_s, u"VINCODIGO"_s, u"VINCULADO"_s, u"PODER"_s})
            .podendoFicarEmBranco({u"VINGRUPO"_s, u"PODER"_s}),
        ChaveFonte(u"PODER"_s).conhecendo({QString(), u"E"_s, u"L"_s, u"P"_s}).podendoFicarEmBranco({u"PODER"_s}),
        ChaveFonte(u"VINCULADO"_s).conhecendo({u"A"_s, u"B"_s, u"C"_s})};
    return v;
}

const QStringList& linhasResultadoNominal() {
    static const QStringList v = faixa(12, 21) + faixa(35, 43) + QStringList{u"9000"_s, u"9001"_s};
    return v;
}

const QStringList& ordensRestosUnidade() {
    static const QStringList v{u"1"_s, u"9"_s, u"99"_s};
    return v;
}

const QStringList& gruposRestosUnidade() {
    static const QStringList v{u"0"_s, u"1"_s, u"2"_s, u"9"_s, u"99"_s};
    return v;
}

const QStringList& seqEducacao() {
    // The gaps between ranges are deliberate exclusions: 7 is followed by 10, so "8" and "9" are
    // not in the list.
    static const QStringList v = faixa(1, 7) + faixa(10, 15) + faixa(20, 25) + faixa(30, 35) + faixa(40, 45) +
                                 faixa(50, 60) + faixa(65, 75) + faixa(80, 91) + faixa(99, 106) + faixa(109, 130) +
                                 faixa(134, 145) + faixa(149, 155) + faixa(159, 160) + faixa(164, 169);
    return v;
}

const QStringList& ordensReceitaCredito() {
    static const QStringList v{u"1"_s};
    return v;
}

const QStringList& ordensDespesaCapital() {
    static const QStringList v = faixa(2, 5);
    return v;
}

const QStringList& ordensRegraDeOuro() {
    static const QStringList v{u"6"_s};
    return v;
}

const QStringList& ordensSaude() {
    // Starts at 0, unlike the other ranges; 31, 35, 36 and 9982 are absent.
    static const QStringList v = faixa(0, 30) + QStringList{u"32"_s, u"33"_s, u"34"_s} + faixa(37, 50) +
                                 QStringList{u"9980"_s, u"9981"_s, u"9983"_s, u"9984"_s} + faixa(9994, 9999);
    return v;
}

}  // namespace valoresFontes
