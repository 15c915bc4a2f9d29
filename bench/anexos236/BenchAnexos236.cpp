// Times each builder of annexes I, II, III and VI on a demo installation made
// at a chosen scale, and a baseline of plain aggregate queries that read the
// same rows (every value fetched), and prints builder / baseline per annex.
//
// Usage: bench_anexos236 [scale] [installation folder]
//   scale 10 by default; with a folder that already holds an installation,
//   it is used as it is (no rebuild).
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "core/BaseDados.h"
#include "core/EstadoExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexos_1_2_3_6/uRREO_ANX1_DESPESA.h"
#include "rreo/anexos_1_2_3_6/uRREO_ANX1_RECEITA.h"
#include "rreo/anexos_1_2_3_6/uRREO_ANX2_DESPESA.h"
#include "rreo/anexos_1_2_3_6/uRREO_ANX3_RCL.h"
#include "rreo/anexos_1_2_3_6/uRREO_ANX6.h"
#include "suite/InstalacaoDemo.h"

namespace {

// The two months of bimester 6, as the builders take them. kDe and kAte below repeat the same days
// as SQL text, so the two pairs must change together or builder and baseline would cover different
// periods.
const QDate kInicio(2012, 11, 1);
const QDate kFim(2012, 12, 31);

// Best of three runs, in milliseconds.
double mede(const std::function<void()>& f) {
    // Starts above what a run could take, so the first run replaces it. Runs of 30, 20 and 25 ms
    // give 20: the minimum drops the runs slowed by a cold cache or a busy machine.
    double melhor = 1e18;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        melhor = std::min(melhor, t.nsecsElapsed() / 1e6);
    }
    return melhor;
}

// Runs the queries and fetches every value.
void consultas(db::Conexao& c, const QStringList& sqls) {
    for (const QString& sql : sqls) {
        const db::Resultado r = db::buscaTodas(c, sql);
        // The volatile write keeps the result in use, so the optimizer cannot drop it.
        volatile qsizetype n = r.linhas.size();
        (void)n;
    }
}

// The quotes are part of the value because these dates are pasted into the statements, not bound
// as parameters. Firebird reads the dotted form as day.month.year.
const QString kAte = QStringLiteral("'31.12.2012'");
const QString kDe = QStringLiteral("'01.11.2012'");

// The expense rows: allocations, changes, commitments, liquidations and
// payments of every budget record, by function, subfunction and modality.
QStringList baseDespesa() {
    // Goes in as %1 twice per statement, in the select list and in GROUP BY, which must name the
    // same columns for the SQL to be valid.
    const QString grupo = QStringLiteral("D.FUNCAO, D.SUBFUNCAO, D.MODALIDADE");
    // Only DESDIS has the grouping columns here, so each movement is joined back to it by FICHA;
    // liquidations and payments first reach their commitment by PKEMP. Where there are two sums,
    // the first counts from kDe and the second from the beginning: a commitment of 15 October is
    // in the second only, one of 10 November in both.
    return {
        QStringLiteral("SELECT %1, SUM(D.DOTAC) FROM DESDIS D WHERE D.EXTRA = 'N' GROUP BY %1").arg(grupo),
        QStringLiteral("SELECT %1, SUM(A.VALOR) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
                       "WHERE D.EXTRA = 'N' AND A.DTLAN <= %2 GROUP BY %1")
            .arg(grupo, kAte),
        QStringLiteral("SELECT %1, SUM(CASE WHEN E.DATAE >= %3 THEN E.VADEM ELSE 0 END), SUM(E.VADEM) FROM DESPES E "
                       "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' AND E.DATAE <= %2 GROUP BY %1")
            .arg(grupo, kAte, kDe),
        QStringLiteral(
            "SELECT %1, SUM(CASE WHEN L.DTLIQ >= %3 THEN L.VALOR ELSE 0 END), SUM(L.VALOR) FROM LIQUIDACAO L "
            "JOIN DESPES E ON E.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' "
            "AND L.DTLIQ <= %2 GROUP BY %1")
            .arg(grupo, kAte, kDe),
        QStringLiteral("SELECT %1, SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPES E ON E.PKEMP = P.PKEMP "
                       "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' AND P.DTLAN <= %2 GROUP BY %1")
            .arg(grupo, kAte),
    };
}

// The revenue rows: receipts by code and month, estimates and changes by code.
QStringList baseReceita() {
    // No date limit here, unlike the expense statements: the receipts are read whole and split by
    // month. GROUP BY 1, 2 refers to places in the select list, so reordering the columns changes
    // the grouping.
    return {
        QStringLiteral("SELECT R.CODRE, EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E "
                       "JOIN RECDIS R ON R.FICHA = E.FICHA GROUP BY 1, 2"),
        QStringLiteral("SELECT R.CODRE, SUM(R.TOTOR) FROM RECDIS R GROUP BY 1"),
        QStringLiteral("SELECT R.CODRE, SUM(A.VALOR) FROM RECALP A JOIN RECDIS R ON R.FICHA = A.FICHA GROUP BY 1"),
    };
}

// The expense rows the revenue side of the budget balance reads for its
// deficit and balance rows: liquidations, commitments with their
// cancellations and payments (the year's payables at its end), and the
// allocation changes.
QStringList baseDeficit() {
    // EXTRA is a grouping column here, not a filter as in baseDespesa, so the rows outside EXTRA =
    // 'N' are added up as well.
    return {
        QStringLiteral("SELECT D.EXTRA, SUM(L.VALOR) FROM LIQUIDACAO L JOIN DESPES E ON E.PKEMP = L.PKEMP "
                       "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE L.DTLIQ <= %1 GROUP BY 1")
            .arg(kAte),
        QStringLiteral("SELECT D.EXTRA, SUM(E.VADEM) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                       "WHERE E.DATAE <= %1 GROUP BY 1")
            .arg(kAte),
        QStringLiteral("SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.DTLAN <= %1").arg(kAte),
        QStringLiteral("SELECT A.IE, SUM(A.VALOR) FROM DESALD A WHERE A.DTLAN <= %1 GROUP BY 1").arg(kAte),
    };
}

// The ledger, cash-book and privatization rows of the nominal result.
QStringList baseResultado() {
    // One pass over the ledger yields three pairs of credit and debit sums: IE 1 to 3, months
    // before November, and everything. A credit of 100 in October with IE 5 adds 0 to the first
    // pair and 100 to the other two.
    return {
        QStringLiteral("SELECT G.BALCO, P.D_C, T.TIPO, SUM(CASE WHEN G.IE IN (1, 2, 3) THEN G.CREDI ELSE 0 END), "
                       "SUM(CASE WHEN G.IE IN (1, 2, 3) THEN G.DEBIT ELSE 0 END), "
                       "SUM(CASE WHEN EXTRACT(MONTH FROM G.DATAE) < 11 THEN G.CREDI ELSE 0 END), "
                       "SUM(CASE WHEN EXTRACT(MONTH FROM G.DATAE) < 11 THEN G.DEBIT ELSE 0 END), "
                       "SUM(G.CREDI), SUM(G.DEBIT) FROM CONDIA G JOIN CONPLA P ON P.BALCO = G.BALCO "
                       "JOIN TABEMPRESA T ON T.EMPRESA = G.EMPRESA WHERE G.BALCO LIKE '3%' GROUP BY 1, 2, 3"),
        QStringLiteral("SELECT C.BALCO, T.TIPO, SUM(O.CREDI), SUM(O.DEBIT) FROM ORDCAI O JOIN DESCON C ON "
                       "C.CONTA = O.CONTA JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA GROUP BY 1, 2"),
        QStringLiteral("SELECT EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON "
                       "R.FICHA = E.FICHA WHERE R.CODRE LIKE '2211.01%' GROUP BY 1"),
    };
}

// Both times are in milliseconds: 300 over 150 prints 2.00. A baseline of zero prints 0.00 instead
// of dividing by it.
void linha(const char* anexo, double construtor, double base) {
    std::printf("%-28s builder %9.1f ms   baseline %9.1f ms   ratio %6.2f\n", anexo, construtor, base,
                base > 0 ? construtor / base : 0.0);
    // Output sent to a pipe or a file is buffered, so without this the finished annexes would not
    // show until later.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Used only when an installation is created below; an existing folder keeps the size it was
    // made with. Text that is not a number gives 0.
    const int escala = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    // Declared before the data module, so it is destroyed after it: the folder is removed only
    // once the module that opened its databases is gone.
    QTemporaryDir temporaria;
    QString destino = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporaria.filePath(QStringLiteral("demo"));
    // This one file decides whether the folder counts as an installation. A folder named on the
    // command line is therefore filled on the first run and reused on the next.
    if (!QFileInfo::exists(destino + QStringLiteral("/gorv.ini"))) {
        std::printf("Criando a instalação de demonstração (escala %d) em %s...\n", escala, qPrintable(destino));
        std::fflush(stdout);
        demo::OpcoesDemo o;
        o.destino = destino;
        o.escala = escala;
        const QString erro = demo::criaInstalacaoDemo(o);
        // An empty text means the installation was made; otherwise it is the message to show.
        if (!erro.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return 1;
        }
    }
    // Nothing else in main passes the folder on: the data module below is built without arguments.
    // Keep this line ahead of it.
    qputenv("LC101_EXE_DIR", destino.toLocal8Bit());
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    modulo.ConexaoAnt.abre();
    // The builders of annexes I, II, III and VI are called with only a dataset and their input, no
    // connection, so what they read from has to be set up before the first of them runs.
    modulo.sqlClasse.setConexao(modulo.Conexao);
    modulo.qrClasse.setConexao(modulo.Conexao);
    UsaAudesp = QStringLiteral("N");
    // Counted from the database, so the size shown is right also for a reused folder, whose scale
    // may differ from the argument.
    std::printf("Linhas: DESPES %s, CONDIA %s, RECEIT %s\n",
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM DESPES").toString()),
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM CONDIA").toString()),
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM RECEIT").toString()));
    std::printf("Bimestre 6, R$ 1; melhor de três execuções.\n");

    const double despesa = mede([&] { consultas(modulo.Conexao, baseDespesa()); });
    const double receita = mede([&] { consultas(modulo.Conexao, baseReceita()); });
    const double resultado = mede([&] { consultas(modulo.Conexao, baseResultado()); });
    const double receitaComDeficit = mede([&] { consultas(modulo.Conexao, baseReceita() + baseDeficit()); });

    {
        ClientDataSet cds;
        const uRREO_ANX1_RECEITA::Entrada e{kInicio, kFim, 1, {}};
        linha("Anexo I receita", mede([&] {
                  // The three timed runs share one dataset. Emptying it before the second and
                  // third keeps the rows of an earlier run from piling up; the test skips this
                  // while the dataset is not active. The emptying is inside the measured time.
                  if (cds.Active()) cds.EmptyDataSet();
                  TRREO_ANX1_RECEITA::GeraQuadro(cds, e);
              }),
              receitaComDeficit);
    }
    {
        ClientDataSet cds;
        const uRREO_ANX1_DESPESA::Entrada e{kInicio, kFim, 1, {}, false, false};
        linha("Anexo I despesa", mede([&] {
                  if (cds.Active()) cds.EmptyDataSet();
                  TRREO_ANX1_DESPESA::GeraQuadro(cds, e);
              }),
              despesa);
    }
    {
        ClientDataSet cds;
        const uRREO_ANX2_DESPESA::Entrada e{kInicio, kFim, 1, false};
        linha("Anexo II", mede([&] {
                  if (cds.Active()) cds.EmptyDataSet();
                  TRREO_ANX2_DESPESA::GeraQuadro(cds, e);
              }),
              despesa);
    }
    {
        ClientDataSet cds;
        // Takes the year alone, not the two dates, which suits a baseline whose receipts have no
        // date limit.
        const uRREO_ANX3_RCL::Entrada e{QStringLiteral("2012")};
        linha("Anexo III (um ano)", mede([&] {
                  if (cds.Active()) cds.EmptyDataSet();
                  TRREO_ANX3_RCL::GeraQuadro(cds, e);
              }),
              receita);
    }
    {
        ClientDataSet cds;
        const uRREO_ANX6::Entrada e{kInicio, kFim, 1, QStringLiteral("2012"), {}, QStringLiteral("6"), 1};
        // Set against the ledger, cash-book and privatization sums, not the expense or revenue
        // ones.
        linha("Anexo VI", mede([&] { TRREO_ANX6::GeraQuadro(cds, e); }), resultado);
    }
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
