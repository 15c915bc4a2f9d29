// Times the primary-result builder (bimester 6, on the year's and on the
// previous year's database, as the window runs it) against a baseline of
// plain aggregate queries reading the same revenue and expense rows (every
// value fetched), in alternating pairs so that a busy machine weighs on both
// alike, and prints builder / baseline.
//
// Usage: bench_anexo7 [scale] [installation folder] [pairs]
//   scale 10 by default; with a folder that already holds an installation,
//   it is used as it is (no rebuild); 5 pairs by default.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/dados/BaseDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"
#include "bench/comum/BaseAPagar.h"
#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "bench/comum/UmaImpressao.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

// The revenue and expense rows the table is made of, summed by code.
void base(db::Conexao& c, const QDate& inicio, const QDate& fim) {
    const std::pair<QString, QVariantList> consultas[] = {
        {u"SELECT CODRE, SUM(TOTOR) FROM RECORC GROUP BY CODRE"_s, {}},
        {u"SELECT CODRE, SUM(VALOR) FROM RECORC_DEDUCOES GROUP BY CODRE"_s, {}},
        {u"SELECT R.CODRE, SUM(A.VALOR) FROM RECALP A JOIN RECDIS R ON R.FICHA = A.FICHA "
         "WHERE A.DTLAN <= ? GROUP BY 1"_s,
         {fim}},
        {u"SELECT R.CODRE, SUM(CASE WHEN E.DTLAN >= ? THEN E.VAREC ELSE 0 END), SUM(E.VAREC) FROM RECEIT E "
         "JOIN RECDIS R ON R.FICHA = E.FICHA WHERE E.DTLAN <= ? GROUP BY 1"_s,
         {inicio, fim}},
        {u"SELECT CATEC, SUM(DOTAC) FROM DESORC GROUP BY 1"_s, {}},
        {u"SELECT CATEC, TIPO, SUM(DOTAC) FROM DESDIS GROUP BY 1, 2"_s, {}},
        {u"SELECT D.CATEC, SUM(A.VALOR) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
         "WHERE A.DTLAN <= ? GROUP BY 1"_s,
         {fim}},
        {u"SELECT E.CATEC, SUM(CASE WHEN L.DTLIQ >= ? THEN L.VALOR ELSE 0 END), SUM(L.VALOR) FROM LIQUIDACAO L "
         "JOIN DESPES E ON E.PKEMP = L.PKEMP WHERE L.DTLIQ <= ? GROUP BY 1"_s,
         {inicio, fim}},
    };
    for (const auto& [sql, parametros] : consultas) {
        const db::Resultado r = db::buscaTodas(c, sql, parametros);
        volatile qsizetype n = r.linhas.size();
        (void)n;
    }
    bancada::somasAPagar(c, {u"E.CATEC"_s}, QString(), u"1 = 1"_s, bancada::Empenhos | bancada::Liquidacoes, fim);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    [[maybe_unused]] const int escala = instalacao.escala;
    [[maybe_unused]] const QString destino = instalacao.destino;
    const int pares = bancada::repeticoes(argc, argv, 5);
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    modulo.ConexaoAnt.abre();
    std::printf("Linhas: DESPES %s, RECEIT %s, LIQUIDACAO %s\n",
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM DESPES"_s).toString()),
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM RECEIT"_s).toString()),
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM LIQUIDACAO"_s).toString()));

    struct Ano {
        db::Conexao* conexao;
        QDate inicio, fim;
    };
    const Ano anos[] = {{&modulo.Conexao, QDate(2012, 11, 1), QDate(2012, 12, 31)},
                        {&modulo.ConexaoAnt, QDate(2011, 11, 1), QDate(2011, 12, 31)}};
    ClientDataSet cds(u"cdsReceita"_s);
    auto construtor = [&] {
        for (const Ano& a : anos) {
            modulo.sqlClasse.setConexao(*a.conexao);
            modulo.qrClasse.setConexao(*a.conexao);
            TRREO_ANX7_REC_DES::GeraQuadro(cds, {a.inicio, a.fim, 1, 6, false, a.conexao});
        }
    };
    auto linhaBase = [&] {
        for (const Ano& a : anos) base(*a.conexao, a.inicio, a.fim);
    };
    std::printf("Anexo VII, bimestre 6, os dois anos; %d pares alternados.\n", pares);
    bancada::comparaEmPares(u"Anexo VII"_s, construtor, linhaBase, pares);
    // Each year's print is one run on its connection.
    bancada::comparaEmPares(
        u"Anexo VII (uma impressão por ano)"_s,
        [&] {
            for (const Ano& a : anos)
                bancada::comoUmaImpressao({a.conexao}, [&] {
                    modulo.sqlClasse.setConexao(*a.conexao);
                    modulo.qrClasse.setConexao(*a.conexao);
                    TRREO_ANX7_REC_DES::GeraQuadro(cds, {a.inicio, a.fim, 1, 6, false, a.conexao});
                })();
        },
        linhaBase, pares);
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
