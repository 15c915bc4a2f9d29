// Times the education annex computation (bimester 6, R$ 1) on a demo
// installation made at a chosen scale against a baseline of plain aggregate
// queries that read the same rows (every value fetched). Builder and
// baseline run in alternating pairs, so that a busy machine slows both
// alike; the ratio of each pair and their median are printed.
//
// Usage: bench_anexo10 [scale] [installation folder] [pairs]
//   scale 10 by default; with a folder that already holds an installation,
//   it is used as it is (no rebuild).
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/BaseDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexos_5_10_17_p109/CalculoAnexo10.h"
#include "bench/comum/InstalacaoBancada.h"
#include "suite/InstalacaoDemo.h"

using namespace Qt::StringLiterals;

namespace {

const QDate kInicio(2012, 11, 1);
const QDate kFim(2012, 12, 31);

double mede(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The rows the annex reads, each summed once by its sheet, record, commitment
// or account: receipts, forecasts and their changes; allocations and their
// changes, commitments, liquidations and payments; the cash book of the
// bank accounts.
void baseline(db::Conexao& c) {
    const QVariantList p{kInicio, kFim};
    const QList<QPair<QString, QVariantList>> sqls{
        {u"SELECT E.FICHA, SUM(CASE WHEN E.DTLAN >= ? THEN E.VAREC ELSE 0 END), SUM(E.VAREC) FROM RECEIT E "
         "WHERE E.DTLAN <= ? GROUP BY 1"_s,
         p},
        {u"SELECT R.FICHA, R.CODRE, R.TIPO, R.VINGRUPO, R.VINCODIGO, R.TOTOR FROM RECDIS R"_s, {}},
        {u"SELECT A.FICHA, SUM(A.VALOR) FROM RECALP A WHERE A.DTLAN <= ? GROUP BY 1"_s, {kFim}},
        {u"SELECT D.FICHA, D.CFPRO, D.TIPO, D.FUNCAO, D.SUBFUNCAO, D.EXTRA, D.DOTAC FROM DESDIS D"_s, {}},
        {u"SELECT A.FICHA, SUM(A.VALOR) FROM DESALD A WHERE A.DTLAN <= ? GROUP BY 1"_s, {kFim}},
        {u"SELECT E.FICHA, SUM(CASE WHEN E.DATAE >= ? THEN E.VADEM ELSE 0 END), SUM(E.VADEM) FROM DESPES E "
         "WHERE E.DATAE <= ? GROUP BY 1"_s,
         p},
        {u"SELECT L.PKEMP, SUM(CASE WHEN L.DTLIQ >= ? THEN L.VALOR ELSE 0 END), SUM(L.VALOR) FROM LIQUIDACAO L "
         "WHERE L.DTLIQ <= ? GROUP BY 1"_s,
         p},
        {u"SELECT P.PKEMP, SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.DTLAN <= ? GROUP BY 1"_s, {kFim}},
        {u"SELECT O.CONTA, SUM(O.CREDI), SUM(O.DEBIT) FROM ORDCAI O WHERE O.DTLAN <= ? GROUP BY 1"_s, {kFim}},
    };
    for (const auto& [sql, parametros] : sqls) {
        const db::Resultado r = db::buscaTodas(c, sql, parametros);
        volatile qsizetype n = r.linhas.size();
        (void)n;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    [[maybe_unused]] const int escala = instalacao.escala;
    [[maybe_unused]] const QString destino = instalacao.destino;
    const int pares = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 3;
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    std::printf("Linhas: DESPES %s, RECEIT %s, ORDCAI %s\n",
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM DESPES").toString()),
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM RECEIT").toString()),
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM ORDCAI").toString()));
    std::printf("Anexo X, bimestre 6, R$ 1; %d pares alternados.\n", pares);

    ClientDataSet cds;
    const anexo10::Entrada e{kInicio, kFim, 1, false, false};
    std::vector<double> razoes;
    for (int i = 0; i < pares; ++i) {
        const double construtor = mede([&] { anexo10::GeraQuadro(cds, modulo.Conexao, e); });
        const double base = mede([&] { baseline(modulo.Conexao); });
        razoes.push_back(base > 0 ? construtor / base : 0.0);
        std::printf("par %d: construtor %9.1f ms   base %9.1f ms   razão %6.2f\n", i + 1, construtor, base,
                    razoes.back());
        std::fflush(stdout);
    }
    std::sort(razoes.begin(), razoes.end());
    std::printf("razão mediana %.2f\n", razoes[razoes.size() / 2]);
    return 0;
}
