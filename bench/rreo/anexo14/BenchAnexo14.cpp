// Times the asset-sale builder (the whole year, as the window runs it)
// against a baseline of plain aggregate queries reading the same forecast,
// changes, receipts and payments (every value fetched).
//
// Usage: bench_anexo14 [scale] [installation folder] [pairs]
//   scale 10 by default; a folder that already holds an installation is
//   used as it is; 5 pairs by default.
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "core/dados/BaseDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

// The rows of the table, summed by code: the revenue sheets' forecast,
// changes and receipts, and the period's payments with their payment order's
// account and the commitment's category.
void base(db::Conexao& c, const QDate& inicio, const QDate& fim) {
    const std::pair<QString, QVariantList> consultas[] = {
        {u"SELECT CODRE, SUM(TOTOR) FROM RECDIS GROUP BY 1"_s, {}},
        {u"SELECT R.CODRE, SUM(A.VALOR) FROM RECALP A JOIN RECDIS R ON R.FICHA = A.FICHA "
         "WHERE A.DTLAN <= ? GROUP BY 1"_s,
         {fim}},
        {u"SELECT R.CODRE, SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
         "WHERE E.DTLAN <= ? GROUP BY 1"_s,
         {fim}},
        {u"SELECT E.CATEC, O.CONTA, SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN CHEQORD O ON O.ORDPG = P.ORDPG "
         "JOIN DESPES E ON E.PKEMP = P.PKEMP WHERE P.DTLAN BETWEEN ? AND ? GROUP BY 1, 2"_s,
         {inicio, fim}},
    };
    for (const auto& [sql, parametros] : consultas) {
        const db::Resultado r = db::buscaTodas(c, sql, parametros);
        volatile qsizetype n = r.linhas.size();
        (void)n;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    const int pares = bancada::repeticoes(argc, argv, 5);
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    std::printf("Linhas: RECEIT %s, RATEIO_PAGAMENTO %s\n",
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM RECEIT"_s).toString()),
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM RATEIO_PAGAMENTO"_s).toString()));
    const QDate inicio(2012, 1, 1), fim(2012, 12, 31);
    ClientDataSet cds(u"cdsAnx14"_s);
    bancada::comparaEmPares(
        u"Anexo XIV, ano inteiro"_s,
        [&] {
            TRREO_ANX14_REC_DES::GeraQuadro(cds, {inicio, fim, 1, &modulo.Conexao});
        },
        [&] { base(modulo.Conexao, inicio, fim); }, pares);
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
