// What the consolidated-debt annex of the RGF needs of the demo year to show
// a financial shortfall in the reports of the year's last period, which
// deduct only the processed payables of the year: expenses of the year
// recognised as processed payables in June, before their commitments were
// made, and written back in September, when the commitments took them over.
// While they are open the payables exceed the cash and the financial
// assets, so the columns of June and August show the shortfall; they net to
// zero within the year.
#include <cmath>

#include "suite/DadosDemoCenarios.h"

using namespace Qt::StringLiterals;

namespace demo::geracao {

namespace {

void lancamentos(const ParametrosAno& p, const LancaRazao& lanca) {
    const qint64 reconhecido = static_cast<qint64>(std::llround(45.0 * 1e6 * p.fator * p.escala)) * 100;
    lanca(QDate(p.ano, 6, 22), u"511900"_s, u"321101"_s, reconhecido,
          u"Reconhecimento de despesas do exercicio sem empenho previo"_s);
    lanca(QDate(p.ano, 9, 21), u"321101"_s, u"511900"_s, reconhecido,
          u"Regularizacao das despesas reconhecidas sem empenho previo"_s);
}

}  // namespace

CenarioDemo cenarioDividaRGF() { return {"dividaRGF", {}, {}, nullptr, lancamentos}; }

}  // namespace demo::geracao
