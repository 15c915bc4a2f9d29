// Times the education annex computation (bimester 6, R$ 1) on a demo
// installation made at a chosen scale against a baseline of plain aggregate
// queries that read the same rows (every value fetched). Builder and
// baseline run in alternating pairs, so that a busy machine slows both
// alike; the ratio's minimum, median and maximum are printed. A second
// comparison adds to the baseline one plain read of CALCULA_APAGAR, the
// suite's procedure the annex calls, so that what the procedure costs and
// what the annex's own statements cost can be told apart.
//
// Usage: bench_anexo10 [scale] [installation folder] [pairs] [check file]
//   scale 10 and 5 pairs by default; with a folder that already holds an
//   installation, it is used as it is (no rebuild). With a check file, the
//   tables of the six bimesters (liquidated and committed, with the SIGAP
//   rows) are written there, every field of every row, so that two versions
//   of the builder can be compared for identical results.
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "core/dados/BaseDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo10/CalculoAnexo10.h"
#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "bench/comum/UmaImpressao.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

const QDate kInicio(2012, 11, 1);
const QDate kFim(2012, 12, 31);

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

// Every field of every row of the tables of the six bimesters, liquidated
// and committed, with the SIGAP rows, one row a line.
QByteArray conferencia(db::Conexao& c) {
    QByteArray saida;
    for (const bool empenhado : {false, true})
        for (int bimestre = 1; bimestre <= 6; ++bimestre) {
            const QDate inicio(2012, 2 * bimestre - 1, 1);
            const anexo10::Entrada e{inicio, inicio.addMonths(2).addDays(-1), 1, empenhado, true, &c};
            ClientDataSet cds;
            anexo10::GeraQuadro(cds, e);
            for (cds.First(); !cds.Eof(); cds.Next()) {
                QStringList campos{QString::number(bimestre), empenhado ? u"E"_s : u"L"_s};
                for (int i = 0; i < cds.FieldCount(); ++i) {
                    const Field f = cds.Fields(i);
                    const QVariant v = f.Value();
                    campos.append(f.IsNull()                        ? u"<nulo>"_s
                                  : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                    : v.toString());
                }
                saida += campos.join(u'|').toUtf8() + '\n';
            }
        }
    return saida;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    const int pares = bancada::repeticoes(argc, argv, 5);
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    std::printf("Linhas: DESPES %s, RECEIT %s, ORDCAI %s\n",
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM DESPES").toString()),
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM RECEIT").toString()),
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM ORDCAI").toString()));
    std::printf("Anexo X, bimestre 6, R$ 1; %d pares alternados.\n", pares);

    ClientDataSet cds;
    const anexo10::Entrada e{kInicio, kFim, 1, false, false, &modulo.Conexao};
    const auto construtor = [&] { anexo10::GeraQuadro(cds, e); };
    bancada::comparaEmPares(
        u"Anexo X"_s, construtor, [&] { baseline(modulo.Conexao); }, pares);
    bancada::comparaEmPares(
        u"Anexo X (uma impressão)"_s, bancada::comoUmaImpressao({&modulo.Conexao}, construtor),
        [&] { baseline(modulo.Conexao); }, pares);
    bancada::comparaEmPares(
        u"Anexo X (base com CALCULA_APAGAR)"_s, construtor,
        [&] {
            baseline(modulo.Conexao);
            const db::Resultado r = db::buscaTodas(
                modulo.Conexao, u"SELECT A.PKEMP, A.FICHA, A.NPROCESSADO, A.APAGAR FROM CALCULA_APAGAR(?) A"_s, {kFim});
            volatile qsizetype n = r.linhas.size();
            (void)n;
        },
        pares);

    if (argc > 4) {
        const QString arquivo = QString::fromLocal8Bit(argv[4]);
        arquivos::gravaAtomico(arquivo, conferencia(modulo.Conexao));
        std::printf("Tabelas dos seis bimestres gravadas em %s\n", qPrintable(arquivo));
    }
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
