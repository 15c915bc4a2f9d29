#pragma once
// Deduction sheets (the refunds of a revenue, FUNDEB's share of it): each
// keeps its deductions under one sign for the whole year, negative as the
// chart of revenue has it, positive in some charts. The sign belongs to the
// sheet and comes from what a reversal cannot flip: the sheet's own
// forecast; without one, the forecast of the table's deduction line (its
// other deduction sheets); without either, negative. A record of the
// sheet's sign deducts; a record against it (a reversal) gives back, in
// every column, so a column whose reversals outweigh its deductions deducts
// a negative amount and the net revenue rises.
//
//   // a ledger summed by sheet code and by the sign of the sheet's forecast
//   sql = u"SELECT R.CODRE, SUM(RECEIT.VAREC), "_s + anexo::SinalDaFicha(u"R"_s) + u" FROM ... GROUP BY 1, 3"_s;
//   const anexo::ConvencaoDeducao convencao(previsaoDasDeducoes);  // the deduction line's forecast, centavos
//   deducoes += convencao.deduzido(sinalDaFicha, valor);           // > 0 lowers the revenue
#include <QString>
#include <QVariant>

namespace anexo {

// The codes of the deduction sheets the revenue tables deduct.
inline constexpr const char* kMascarasDeducao = "95%|97%";

// Whether `codigo` is the code of a deduction sheet of kMascarasDeducao.
bool CodigoDeducao(const QVariant& codigo);

// The sign (-1, 0 or 1) of the forecast of the revenue sheet `alias`
// (RECDIS), as a column of a statement and a term of its GROUP BY.
QString SinalDaFicha(const QString& alias);

class ConvencaoDeducao {
public:
    // `previsaoDaLinha`: the forecast of the deduction line in centavos, as
    // stored (the sum over its codes, each with its sign).
    explicit ConvencaoDeducao(qint64 previsaoDaLinha) : positivaNaLinha_(previsaoDaLinha > 0) {}

    // Whether a sheet whose forecast has the sign `sinalDaFicha` keeps its
    // deductions positive.
    bool positiva(int sinalDaFicha) const { return sinalDaFicha > 0 || (sinalDaFicha == 0 && positivaNaLinha_); }

    // What `valor`, posted on such a sheet, deducts from the revenue.
    qint64 deduzido(int sinalDaFicha, qint64 valor) const { return positiva(sinalDaFicha) ? valor : -valor; }

private:
    bool positivaNaLinha_;
};

}  // namespace anexo
