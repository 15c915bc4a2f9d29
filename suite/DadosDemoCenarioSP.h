#pragma once
// A client in São Paulo keeps, besides the suite's ledger, the audit court's
// ledger: `CONDIA_TCE` on the court's chart `CONPLA_TCE`, and the closing
// month's balances in `CONPLA_TCE_MES` (month 14). The demo makes them from
// the generated year, as the suite's export to the court does: every posting
// of the suite's balance-sheet and memorandum accounts on the court's account
// that stands for it, the pension fund's revenue on the court's revenue
// control account, the bank accounts' court account in `DESCON.BALCO_TCE`,
// and the court's expense accounts (one per classification of `TABCATEC`).
#include <QString>

namespace demo {

// One account of the suite's chart and the court's account it goes to.
// `antesDe2000` splits the court orders: the postings whose description
// holds "<2000" (orders before 5 May 2000) go to `tceAntesDe2000`.
struct ContaTribunal {
    const char* suite;
    const char* tce;
    const char* titulo;  // the court account's title
    const char* tceAntesDe2000 = nullptr;
};

// The court's revenue control accounts the pension fund's receipts are
// posted to (debit, credit).
inline constexpr auto kReceitaRppsDebito = "191140100";
inline constexpr auto kReceitaRppsCredito = "291140100";

// Fills the court's ledger, chart and month-14 balances of the database
// `arquivo` from its own data. Empty text on success, otherwise the reason.
QString criaRazaoTribunal(const QString& arquivo);

}  // namespace demo
