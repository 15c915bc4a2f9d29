// Times the annex IX table (bimester 6: the line set, the commitments with
// their cancellations, the payments and the balances to pay) and the annex XI
// sums against baselines of plain grouped queries reading the same rows
// (every value fetched), in alternating pairs so that a busy machine weighs
// on both alike, and prints builder / baseline for each.
//
// Usage: bench_anexos9_11 [scale] [installation folder] [pairs]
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
#include "core/dados/UDmMs.h"
#include "export/tcems/MapasRREO.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo11/uRREO_ANX11.h"
#include "rreo/anexo09/uRREO_ANX9.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

void consulta(db::Conexao& c, const QString& sql, const QVariantList& p = {}) {
    const db::Resultado r = db::buscaTodas(c, sql, p);
    volatile qsizetype n = r.linhas.size();
    (void)n;
}

// The prior-year commitments, their payments and balances to pay, grouped
// by record kind and unit.
void baseAnexo9(db::Conexao& c, const QDate& fim) {
    consulta(c,
             u"SELECT R.RPROC, D.CODLO_ANT, SUM(D.VADEM) FROM DESPES D JOIN DESDIS R ON R.FICHA = D.FICHA "
             "WHERE R.BALCO LIKE '3211%' GROUP BY 1, 2"_s);
    consulta(c,
             u"SELECT R.RPROC, D.CODLO_ANT, SUM(P.VAPAG) FROM VIEWVAPAG P JOIN DESPES D ON D.PKEMP = P.PKEMP "
             "JOIN DESDIS R ON R.FICHA = D.FICHA WHERE R.BALCO LIKE '3211%' AND P.DTPAG <= ? GROUP BY 1, 2"_s,
             {fim});
    bancada::somasAPagar(c, {u"R.RPROC"_s, u"E.CODLO_ANT"_s}, u"JOIN DESDIS R ON R.FICHA = E.FICHA"_s,
                         u"R.BALCO LIKE '3211%'"_s, bancada::Empenhos | bancada::Pagamentos, fim);
}

// The TCE-MS annex IX's rows: the payables accounts' commitments and their
// payments up to the cut-off, summed by processed flag, entity kind, group,
// modality, year and entry kind.
void baseAnexo9MS(db::Conexao& c, const QDate& fim) {
    consulta(
        c,
        u"SELECT C.RPROC, D.ADM, D.TIPO, SUBSTRING(B.CATEC_ANT FROM 3 FOR 1), SUBSTRING(B.CATEC_ANT FROM 5 FOR 2), "
        "EXTRACT(YEAR FROM B.DATAE), B.TPEM, SUM(B.VADEM) FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA "
        "JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.BALCO LIKE '3211%' GROUP BY 1, 2, 3, 4, 5, 6, 7"_s);
    consulta(
        c,
        u"SELECT C.RPROC, D.ADM, D.TIPO, SUBSTRING(B.CATEC_ANT FROM 3 FOR 1), SUBSTRING(B.CATEC_ANT FROM 5 FOR 2), "
        "SUM(R.VALOR) FROM RATEIO_PAGAMENTO R JOIN DESPES B ON B.PKEMP = R.PKEMP JOIN DESDIS C ON C.FICHA = "
        "B.FICHA JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.BALCO LIKE '3211%' AND R.DTLAN <= ? "
        "GROUP BY 1, 2, 3, 4, 5"_s,
        {fim});
}

// The credit-operation revenue and the capital expense, grouped by code.
void baseAnexo11(db::Conexao& c, const QDate& fim) {
    consulta(c, u"SELECT CODRE, SUM(TOTOR) FROM RECDIS GROUP BY 1"_s);
    consulta(c,
             u"SELECT R.CODRE, SUM(A.VALOR) FROM RECALP A JOIN RECDIS R ON R.FICHA = A.FICHA "
             "WHERE A.DTLAN <= ? GROUP BY 1"_s,
             {fim});
    consulta(c,
             u"SELECT R.CODRE, SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA "
             "WHERE E.DTLAN <= ? GROUP BY 1"_s,
             {fim});
    consulta(c, u"SELECT CATEC, SUM(DOTAC) FROM DESORC GROUP BY 1"_s);
    consulta(c,
             u"SELECT D.CATEC, SUM(A.VALOR) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
             "WHERE A.DTLAN <= ? GROUP BY 1"_s,
             {fim});
    consulta(c,
             u"SELECT E.CATEC, SUM(L.VADEM) FROM VIEWLIQ L JOIN DESPES E ON E.PKEMP = L.PKEMP "
             "WHERE L.DATAE <= ? GROUP BY 1"_s,
             {fim});
    bancada::somasAPagar(c, {u"R.CATEC"_s}, u"JOIN DESDIS R ON R.FICHA = E.FICHA"_s, u"R.EXTRA = 'N'"_s,
                         bancada::Empenhos | bancada::Liquidacoes, fim);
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
    db::Conexao& c = modulo.Conexao;
    std::printf("Linhas: DESPES %s, RATEIO_PAGAMENTO %s, RECEIT %s\n",
                qPrintable(db::valorUnico(c, u"SELECT COUNT(*) FROM DESPES"_s).toString()),
                qPrintable(db::valorUnico(c, u"SELECT COUNT(*) FROM RATEIO_PAGAMENTO"_s).toString()),
                qPrintable(db::valorUnico(c, u"SELECT COUNT(*) FROM RECEIT"_s).toString()));
    const QDate fim(2012, 12, 31);
    ClientDataSet cds(u"CdsTemp"_s);
    TDMMS flags;
    flags.NUM_BIM = u"6"_s;
    tcems::TransparenciaMS ms(flags);
    struct Caso {
        const char* nome;
        std::function<void()> construtor, base;
    };
    const Caso casos[] = {
        {"Anexo IX",
         [&] {
             uRREO_ANX9::GeraQuadro(cds, {2012, fim, 6, 1, &c});
         },
         [&] { baseAnexo9(c, fim); }},
        {"Anexo IX TCE-MS", [&] { tcems::calculaAnexo9RREO(ms); }, [&] { baseAnexo9MS(c, fim); }},
        {"Anexo XI",
         [&] {
             (void)uRREO_ANX11::Calcula({fim, 1, &c});
         },
         [&] { baseAnexo11(c, fim); }},
    };
    std::printf("Bimestre 6; mediana de %d pares alternados.\n", pares);
    for (const Caso& k : casos) {
        bancada::comparaEmPares(QString::fromLatin1(k.nome), k.construtor, k.base, pares);
        bancada::comparaEmPares(QString::fromLatin1(k.nome) + u" (uma impressão)"_s,
                                bancada::comoUmaImpressao({&c}, k.construtor), k.base, pares);
    }
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
