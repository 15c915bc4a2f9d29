// Times the health builder (the year's last period, revenue mode) against a
// baseline of plain aggregate queries reading the same revenue, expense and
// payables rows (every value fetched), in alternating pairs so that a busy
// machine weighs on both alike, and prints builder / baseline.
//
// Usage: bench_anexo16 [scale] [installation folder] [pairs]
//   scale 10 by default; with a folder that already holds an installation,
//   it is used as it is (no rebuild); 5 pairs by default.
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/comum/BaseAPagar.h"
#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "bench/comum/UmaImpressao.h"
#include "core/dados/BaseDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo16/uRREO_ANX16.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

// The rows the table is made of, summed by the columns its rows test.
void base(db::Conexao& c, const QDate& inicio, const QDate& fim) {
    const std::pair<QString, QVariantList> consultas[] = {
        {u"SELECT CODRE, TIPO, EXTRA, SUM(TOTOR) FROM RECDIS GROUP BY 1, 2, 3"_s, {}},
        {u"SELECT R.CODRE, R.TIPO, R.EXTRA, SUM(A.VALOR) FROM RECALP A JOIN RECDIS R ON R.FICHA = A.FICHA "
         "WHERE A.DTLAN <= ? GROUP BY 1, 2, 3"_s,
         {fim}},
        {u"SELECT R.CODRE, R.TIPO, R.EXTRA, SUM(CASE WHEN E.DTLAN >= ? THEN E.VAREC ELSE 0 END), SUM(E.VAREC) "
         "FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA WHERE E.DTLAN <= ? GROUP BY 1, 2, 3"_s,
         {inicio, fim}},
        {u"SELECT CATEC, CFPRO, FUNCAO, SUBFUNCAO, MODALIDADE, SUM(DOTAC) FROM DESDIS GROUP BY 1, 2, 3, 4, 5"_s, {}},
        {u"SELECT D.CATEC, D.CFPRO, D.FUNCAO, D.SUBFUNCAO, D.MODALIDADE, SUM(A.VALOR) FROM DESALD A "
         "JOIN DESDIS D ON D.FICHA = A.FICHA WHERE A.DTLAN <= ? GROUP BY 1, 2, 3, 4, 5"_s,
         {fim}},
        {u"SELECT D.CATEC, D.CFPRO, D.FUNCAO, D.SUBFUNCAO, D.MODALIDADE, "
         "SUM(CASE WHEN L.DTLIQ >= ? THEN L.VALOR ELSE 0 END), SUM(L.VALOR) FROM LIQUIDACAO L "
         "JOIN DESPES E ON E.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA WHERE L.DTLIQ <= ? "
         "GROUP BY 1, 2, 3, 4, 5"_s,
         {inicio, fim}},
        {u"SELECT SUM(E.VADEM) FROM DESPES E JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.BALCO LIKE '3211%'"_s, {}},
    };
    for (const auto& [sql, parametros] : consultas) {
        const db::Resultado r = db::buscaTodas(c, sql, parametros);
        volatile qsizetype n = r.linhas.size();
        (void)n;
    }
    bancada::somasAPagar(c, {u"D.CATEC"_s, u"D.CFPRO"_s, u"D.FUNCAO"_s, u"D.SUBFUNCAO"_s, u"D.MODALIDADE"_s},
                         u"JOIN DESDIS D ON D.FICHA = E.FICHA"_s, u"1 = 1"_s, bancada::Empenhos | bancada::Liquidacoes,
                         fim);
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
    std::printf("Linhas: DESPES %s, RECEIT %s, LIQUIDACAO %s\n",
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM DESPES"_s).toString()),
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM RECEIT"_s).toString()),
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM LIQUIDACAO"_s).toString()));

    const QDate inicio(2012, 1, 1), fim(2012, 12, 31);
    ClientDataSet cds(u"cdsAnx16"_s);
    modulo.sqlClasse.setConexao(modulo.Conexao);
    modulo.qrClasse.setConexao(modulo.Conexao);
    uRREO_ANX16::Entrada e;
    e.PeriodoInicial = inicio;
    e.PeriodoFinal = fim;
    e.BIM = u"2"_s;
    e.Conexao = &modulo.Conexao;
    auto construtor = [&] { TRREO_ANX16::GeraQuadro(cds, e); };
    auto linhaBase = [&] { base(modulo.Conexao, inicio, fim); };
    std::printf("Anexo XVI, 2º semestre; %d pares alternados.\n", pares);
    bancada::comparaEmPares(u"Anexo XVI"_s, construtor, linhaBase, pares);
    bancada::comparaEmPares(u"Anexo XVI (uma impressão)"_s, bancada::comoUmaImpressao({&modulo.Conexao}, construtor),
                            linhaBase, pares);
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
