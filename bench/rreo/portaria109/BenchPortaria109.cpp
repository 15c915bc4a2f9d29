// Times the generation of the three ordinance-109 data files (the revenue,
// expense and payables blocks, the balance sheet with its account sums and
// its two formula walks, as the tables window runs them) against a baseline
// of plain aggregate queries reading the same revenue, expense, payables and
// ledger rows (every value fetched), in alternating pairs so that a busy
// machine weighs on both alike, and prints generation / baseline.
//
// Usage: bench_portaria109 [scale] [installation folder] [pairs]
//   scale 10 by default; with a folder that already holds an installation,
//   it is used as it is (no rebuild); 5 pairs by default.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/portaria109/ArquivosPortaria109.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

// The rows the files are made of: the year's receipts by code, the year's
// commitments, liquidations and payments by record, the payables' payments
// and cancellations, the ledger's balances.
void base(db::Conexao& c, const QDate& inicio, const QDate& fim) {
    const std::pair<QString, QVariantList> consultas[] = {
        {u"SELECT R.CODRE, SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
         "WHERE E.DTLAN BETWEEN ? AND ? GROUP BY 1"_s,
         {inicio, fim}},
        {u"SELECT D.CATEC, D.FUNCAO, D.SUBFUNCAO, SUM(E.VADEM) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
         "WHERE E.DATAE BETWEEN ? AND ? GROUP BY 1, 2, 3"_s,
         {inicio, fim}},
        {u"SELECT D.CATEC, D.FUNCAO, D.SUBFUNCAO, SUM(L.VALOR) FROM LIQUIDACAO L JOIN DESPES E ON E.PKEMP = L.PKEMP "
         "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE L.DTLIQ BETWEEN ? AND ? GROUP BY 1, 2, 3"_s,
         {inicio, fim}},
        {u"SELECT D.CATEC, D.FUNCAO, D.SUBFUNCAO, SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPES E "
         "ON E.PKEMP = P.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA WHERE P.DTLAN BETWEEN ? AND ? GROUP BY 1, 2, 3"_s,
         {inicio, fim}},
        {u"SELECT E.CATEC_ANT, E.CFPRO_ANT, D.RPROC, SUM(A.VAPAG), SUM(A.VADEMANULA) "
         "FROM CALCULA_SITUACAO_COM_ANULACAO(?) A JOIN DESPES E ON E.PKEMP = A.PKEMP "
         "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.BALCO LIKE '3211%' GROUP BY 1, 2, 3"_s,
         {fim}},
        {u"SELECT BALCO, SUM(SALDO) FROM CONPLA GROUP BY 1"_s, {}},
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
    const QString ano = modulo.AnoCliente();
    std::printf("Linhas: DESPES %s, RECEIT %s, LIQUIDACAO %s, CONPLA %s\n",
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM DESPES"_s).toString()),
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM RECEIT"_s).toString()),
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM LIQUIDACAO"_s).toString()),
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM CONPLA"_s).toString()));
    const QString pasta = temporaria.filePath(u"p109"_s);
    QDir().mkpath(pasta);
    auto geracao = [&] { portaria109::Recalcula(modulo.Conexao, pasta, ano, false); };
    const QDate inicio(ano.toInt(), 1, 1), fim(ano.toInt(), 12, 31);
    auto linhaBase = [&] { base(modulo.Conexao, inicio, fim); };
    std::printf("Portaria 109, exercício %s; %d pares alternados.\n", qPrintable(ano), pares);
    bancada::comparaEmPares(u"Arquivos da Portaria 109"_s, geracao, linhaBase, pares);
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
