// Times the pension-fund annex builder (bimester 6, the previous year from its
// database) on a demo installation made at a chosen scale, against a baseline
// of plain aggregate queries that read the same revenue, expense and cash
// rows of the fund in both years (every value fetched). Builder and baseline
// run in alternating pairs, so a busy machine slows both alike; the medians
// and their ratio are printed.
//
// Usage: bench_anexo5 [scale] [installation folder]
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

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo05/uRREO_ANX5.h"
#include "bench/comum/BaseAPagar.h"
#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "bench/comum/UmaImpressao.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

const QDate kInicio(2012, 11, 1);
const QDate kFim(2012, 12, 31);
const QDate kFimAnterior(2011, 12, 31);

void consultas(db::Conexao& c, const QStringList& sqls, const QVariantList& parametros) {
    for (const QString& sql : sqls) {
        const db::Resultado r = db::buscaTodas(c, sql, sql.contains(u'?') ? parametros : QVariantList{});
        volatile qsizetype n = r.linhas.size();
        (void)n;
    }
}

// The fund's rows of one year, summed by code, up to the date bound as "?".
const QStringList kBaseAno{
    u"SELECT R.CODRE, SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
    u"JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA WHERE T.TIPO = 8 AND E.DTLAN <= ? GROUP BY 1"_s,
    u"SELECT E.CATEC, SUM(L.VADEM) FROM VIEWLIQ L JOIN DESPES E ON E.PKEMP = L.PKEMP "
    u"JOIN DESDIS D ON D.FICHA = E.FICHA JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "
    u"WHERE T.TIPO = 8 AND L.DATAE <= ? GROUP BY 1"_s,
    u"SELECT C.BALCO, SUM(O.CREDI - O.DEBIT) FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA "
    u"JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA WHERE T.TIPO = 8 AND O.DTLAN <= ? GROUP BY 1"_s,
};
// The fund's commitments not liquidated at the year's end, by code.
void naoProcessados(db::Conexao& c, const QDate& fim) {
    bancada::somasAPagar(c, {u"E.CATEC"_s},
                         u"JOIN DESDIS D ON D.FICHA = E.FICHA JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"_s,
                         u"T.TIPO = 8"_s, bancada::Empenhos | bancada::Liquidacoes, fim);
}

// Only the current year reads the budget and its changes.
const QStringList kBaseOrcamento{
    u"SELECT R.CODRE, SUM(R.TOTOR) FROM RECORC R JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA "
    u"WHERE T.TIPO = 8 GROUP BY 1"_s,
    u"SELECT R.CODRE, SUM(A.VALOR) FROM RECALP A JOIN RECDIS R ON R.FICHA = A.FICHA "
    u"JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA WHERE T.TIPO = 8 AND A.DTLAN <= ? GROUP BY 1"_s,
    u"SELECT D.CATEC, SUM(D.DOTAC) FROM DESDIS D JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "
    u"WHERE T.TIPO = 8 GROUP BY 1"_s,
    u"SELECT D.CATEC, SUM(A.VALOR) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
    u"JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA WHERE T.TIPO = 8 AND A.DTLAN <= ? GROUP BY 1"_s,
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    [[maybe_unused]] const int escala = instalacao.escala;
    [[maybe_unused]] const QString destino = instalacao.destino;
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    modulo.ConexaoAnt.abre();
    UsaAudesp = u"N"_s;
    std::printf("Linhas: RECEIT %s, DESPES %s, ORDCAI %s\n",
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM RECEIT"_s).toString()),
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM DESPES"_s).toString()),
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM ORDCAI"_s).toString()));
    std::printf("Bimestre 6, com o exercício anterior; pares alternados, medianas.\n");

    ClientDataSet cds;
    const uRREO_ANX5::Entrada e{kInicio, kFim, true, QString(), &modulo.Conexao, &modulo.ConexaoAnt};
    auto construtor = [&] { TRREO_ANX5::GeraQuadro(cds, e); };
    auto base = [&] {
        consultas(modulo.Conexao, kBaseOrcamento + kBaseAno, {kFim});
        naoProcessados(modulo.Conexao, kFim);
        consultas(modulo.ConexaoAnt, kBaseAno, {kFimAnterior});
        naoProcessados(modulo.ConexaoAnt, kFimAnterior);
    };
    bancada::comparaEmPares(u"Anexo V"_s, construtor, base, 5);
    bancada::comparaEmPares(u"Anexo V (uma impressão)"_s,
                            bancada::comoUmaImpressao({&modulo.Conexao, &modulo.ConexaoAnt}, construtor), base, 5);
    return 0;
}
