#pragma once
// The revenue that makes the base of the constitutional minimums in
// education (annex X, its line 3) and in health (annex XVI, its line I): the
// municipal taxes with their fines, interest and overdue debt, and the
// constitutional and legal transfers of taxes. The Treasury compares the two
// statements, so both read their codes here and count the same revenue.
//
// Codes are LIKE masks of the revenue sheet's code (RECDIS.CODRE), read in
// memory by annex X's pass and as SQL by annex XVI's:
//   anexo::CondicaoCodigosSql({anexo::kIptu.imposto, anexo::kItr.imposto}, u"RECDIS.CODRE"_s);
#include <QList>
#include <QString>

namespace anexo {

// Masks separated by "|", any of which accepts a code, and masks the code
// must not match (empty: none).
struct CodigosReceita {
    const char* codigos;
    const char* exceto = "";
};

// One municipal tax: the tax, its fines and interest, its overdue debt and
// the fines and interest of that debt.
struct ImpostoDaBase {
    CodigosReceita imposto, multas, dividaAtiva, multasDividaAtiva;
};

inline constexpr ImpostoDaBase kIptu{{"1112.02%"}, {"1911.38%"}, {"1931.11%"}, {"1913.11%"}};
inline constexpr ImpostoDaBase kItbi{{"1112.08%"}, {"1911.39%"}, {"1931.12%"}, {"1913.12%"}};
inline constexpr ImpostoDaBase kIss{{"1113.05%"}, {"1911.40%"}, {"1931.13%"}, {"1913.13%"}};
inline constexpr ImpostoDaBase kIrrf{{"1112.04.31%|1112.04.34%"}, {"1911.02.03%"}, {"1931.01.03%"}, {"1913.02.03%"}};
inline constexpr ImpostoDaBase kItr{{"1112.01%"}, {"1911.08%"}, {"1931.04%"}, {"1913.08%"}};
inline constexpr ImpostoDaBase kImpostosDaBase[] = {kIptu, kItbi, kIss, kIrrf, kItr};

// The constitutional and legal transfers of taxes: from the Union, codes
// beginning "1721", and from the State, "1722".
inline constexpr CodigosReceita kFpmAlineaB{"1721.01.02%", "1721.01.02.02%"};
inline constexpr CodigosReceita kFpmAlineaD{"1721.01.02.02%"};
inline constexpr CodigosReceita kIcms{"1722.01.01%"};
inline constexpr CodigosReceita kIcmsDesoneracao{"1721.36.00%"};
inline constexpr CodigosReceita kIpiExportacao{"1722.01.04%"};
inline constexpr CodigosReceita kCotaParteItr{"1721.01.05%"};
inline constexpr CodigosReceita kIpva{"1722.01.02%"};
inline constexpr CodigosReceita kIofOuro{"1721.01.32%|1722.22.20%"};
inline constexpr CodigosReceita kTransferenciasDaBase[] = {kFpmAlineaB,    kFpmAlineaD,   kIcms, kIcmsDesoneracao,
                                                           kIpiExportacao, kCotaParteItr, kIpva, kIofOuro};

// The SQL condition that holds when `Campo` matches any of `Codigos`, in
// parentheses; with `Prefixo`, only the masks that begin with it count (the
// Union's transfers apart from the State's). No mask gives a condition that
// never holds.
QString CondicaoCodigosSql(const QList<CodigosReceita>& Codigos, const QString& Campo,
                           const QString& Prefixo = QString());

}  // namespace anexo
