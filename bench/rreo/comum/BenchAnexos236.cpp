// Times each builder of annexes I, II, III and VI on a demo installation made
// at a chosen scale against a baseline of plain aggregate queries that read
// the same rows (every value fetched). Builder and baseline run in
// alternating pairs, so that the machine's load weighs on both alike, and the
// ratio of each pair is reported as min / median / max. Annex III runs a
// second time with the index on the deducted sheet of the receipts inactive
// (a suite's database may lack it), which is rebuilt afterwards. Then each
// annex window prints bimester 6 whole (builders, report layout and PDF),
// timed with the process's peak memory.
//
// Usage: bench_anexos236 [scale] [installation folder] [pairs]
//   scale 10 by default; with a folder that already holds an installation,
//   it is used as it is (no rebuild); 5 pairs by default.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/UDmMs.h"
#include "core/anexo/JanelaAnexo.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/Erro.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "rreo/anexo03/uRREO_ANX3_RCL.h"
#include "rreo/anexo06/uRREO_ANX6.h"
#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

const QDate kInicio(2012, 11, 1);
const QDate kFim(2012, 12, 31);

// Runs the queries and fetches every value.
void consultas(db::Conexao& c, const QStringList& sqls) {
    for (const QString& sql : sqls) {
        const db::Resultado r = db::buscaTodas(c, sql);
        volatile qsizetype n = r.linhas.size();
        (void)n;
    }
}

const QString kAte = u"'31.12.2012'"_s;
const QString kDe = u"'01.11.2012'"_s;

// The expense rows: allocations, changes, commitments, liquidations and
// payments of every budget record, by function, subfunction and modality.
QStringList baseDespesa() {
    const QString grupo = u"D.FUNCAO, D.SUBFUNCAO, D.MODALIDADE"_s;
    return {
        u"SELECT %1, SUM(D.DOTAC) FROM DESDIS D WHERE D.EXTRA = 'N' GROUP BY %1"_s.arg(grupo),
        u"SELECT %1, SUM(A.VALOR) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
        "WHERE D.EXTRA = 'N' AND A.DTLAN <= %2 GROUP BY %1"_s.arg(grupo, kAte),
        u"SELECT %1, SUM(CASE WHEN E.DATAE >= %3 THEN E.VADEM ELSE 0 END), SUM(E.VADEM) FROM DESPES E "
        "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' AND E.DATAE <= %2 GROUP BY %1"_s.arg(grupo, kAte, kDe),
        u"SELECT %1, SUM(CASE WHEN L.DTLIQ >= %3 THEN L.VALOR ELSE 0 END), SUM(L.VALOR) FROM LIQUIDACAO L "
        "JOIN DESPES E ON E.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' "
        "AND L.DTLIQ <= %2 GROUP BY %1"_s.arg(grupo, kAte, kDe),
        u"SELECT %1, SUM(P.VALOR) FROM RATEIO_PAGAMENTO P JOIN DESPES E ON E.PKEMP = P.PKEMP "
        "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE D.EXTRA = 'N' AND P.DTLAN <= %2 GROUP BY %1"_s.arg(grupo, kAte),
    };
}

// The revenue rows: receipts by code and month, estimates and changes by code.
QStringList baseReceita() {
    return {
        u"SELECT R.CODRE, EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E "
        "JOIN RECDIS R ON R.FICHA = E.FICHA GROUP BY 1, 2"_s,
        u"SELECT R.CODRE, SUM(R.TOTOR) FROM RECDIS R GROUP BY 1"_s,
        u"SELECT R.CODRE, SUM(A.VALOR) FROM RECALP A JOIN RECDIS R ON R.FICHA = A.FICHA GROUP BY 1"_s,
    };
}

// The expense rows the revenue side of the budget balance reads for its
// deficit and balance rows: liquidations, commitments with their
// cancellations and payments (the year's payables at its end), and the
// allocation changes.
QStringList baseDeficit() {
    return {
        u"SELECT D.EXTRA, SUM(L.VALOR) FROM LIQUIDACAO L JOIN DESPES E ON E.PKEMP = L.PKEMP "
        "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE L.DTLIQ <= %1 GROUP BY 1"_s.arg(kAte),
        u"SELECT D.EXTRA, SUM(E.VADEM) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
        "WHERE E.DATAE <= %1 GROUP BY 1"_s.arg(kAte),
        u"SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.DTLAN <= %1"_s.arg(kAte),
        u"SELECT A.IE, SUM(A.VALOR) FROM DESALD A WHERE A.DTLAN <= %1 GROUP BY 1"_s.arg(kAte),
    };
}

// The ledger, cash-book and privatization rows of the nominal result.
QStringList baseResultado() {
    return {
        u"SELECT G.BALCO, P.D_C, T.TIPO, SUM(CASE WHEN G.IE IN (1, 2, 3) THEN G.CREDI ELSE 0 END), "
        "SUM(CASE WHEN G.IE IN (1, 2, 3) THEN G.DEBIT ELSE 0 END), "
        "SUM(CASE WHEN EXTRACT(MONTH FROM G.DATAE) < 11 THEN G.CREDI ELSE 0 END), "
        "SUM(CASE WHEN EXTRACT(MONTH FROM G.DATAE) < 11 THEN G.DEBIT ELSE 0 END), "
        "SUM(G.CREDI), SUM(G.DEBIT) FROM CONDIA G JOIN CONPLA P ON P.BALCO = G.BALCO "
        "JOIN TABEMPRESA T ON T.EMPRESA = G.EMPRESA WHERE G.BALCO LIKE '3%' GROUP BY 1, 2, 3"_s,
        u"SELECT C.BALCO, T.TIPO, SUM(O.CREDI), SUM(O.DEBIT) FROM ORDCAI O JOIN DESCON C ON "
        "C.CONTA = O.CONTA JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA GROUP BY 1, 2"_s,
        u"SELECT EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON "
        "R.FICHA = E.FICHA WHERE R.CODRE LIKE '2211.01%' GROUP BY 1"_s,
    };
}

// Prints bimester 6 in R$ 1 in a new window of type J, `vezes` times;
// prints the fastest and the median print. The preview is answered at once
// (the PDF is written before it opens).
template <class J>
double imprimeJanela(const char* anexo, int vezes) {
    J w;
    w.show();
    w.combomes->setCurrentIndex(5);
    emit w.combomes->activated(5);
    w.grunid->setItemIndex(0);
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i) {
        ui::ScriptedResponder r;
        t.push_back(bancada::milissegundos([&] { w.BtnImprimirClick(); }));
        if (!w.UltimaImpressaoCompleta()) {
            std::printf("%-30s impressão incompleta: %s\n", anexo, qPrintable(r.textos().join(u" | ")));
            return 0;
        }
    }
    std::printf("%-30s print %9.1f ms (median %9.1f ms)\n", anexo, *std::min_element(t.begin(), t.end()),
                bancada::mediana(t));
    std::fflush(stdout);
    return *std::min_element(t.begin(), t.end());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
    modulo.sqlClasse.setConexao(modulo.Conexao);
    modulo.qrClasse.setConexao(modulo.Conexao);
    UsaAudesp = u"N"_s;
    std::printf("Linhas: DESPES %s, CONDIA %s, RECEIT %s\n",
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM DESPES").toString()),
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM CONDIA").toString()),
                qPrintable(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM RECEIT").toString()));
    std::printf("Bimestre 6, R$ 1; %d pares construtor/base alternados.\n", pares);

    const auto despesa = [&] { consultas(modulo.Conexao, baseDespesa()); };
    const auto receita = [&] { consultas(modulo.Conexao, baseReceita()); };
    const auto resultado = [&] { consultas(modulo.Conexao, baseResultado()); };
    const auto receitaComDeficit = [&] { consultas(modulo.Conexao, baseReceita() + baseDeficit()); };

    {
        ClientDataSet cds;
        const uRREO_ANX1_RECEITA::Entrada e{kInicio, kFim, 1, {}, nullptr, &modulo.Conexao};
        bancada::comparaEmPares(
            u"Anexo I receita"_s, [&] { TRREO_ANX1_RECEITA::GeraQuadro(cds, e); }, receitaComDeficit, pares);
    }
    {
        ClientDataSet cds;
        const uRREO_ANX1_DESPESA::Entrada e{kInicio, kFim, 1, {}, false, false, nullptr, &modulo.Conexao};
        bancada::comparaEmPares(
            u"Anexo I despesa"_s, [&] { TRREO_ANX1_DESPESA::GeraQuadro(cds, e); }, despesa, pares);
    }
    {
        // Both halves as the window runs them: the year-end payables once.
        ClientDataSet rec, des;
        bancada::comparaEmPares(
            u"Anexo I (as duas metades)"_s,
            [&] {
                const auto apagar = std::make_shared<const uRREO_ANX1_APAGAR::NaoProcessado>(
                    uRREO_ANX1_APAGAR::Calcula(modulo.Conexao, kFim));
                TRREO_ANX1_RECEITA::GeraQuadro(rec, {kInicio, kFim, 1, {}, apagar, &modulo.Conexao});
                TRREO_ANX1_DESPESA::GeraQuadro(des, {kInicio, kFim, 1, {}, false, false, apagar, &modulo.Conexao});
            },
            [&] {
                receitaComDeficit();
                despesa();
            },
            pares);
    }
    {
        ClientDataSet cds;
        const uRREO_ANX2_DESPESA::Entrada e{kInicio, kFim, 1, false, &modulo.Conexao};
        bancada::comparaEmPares(
            u"Anexo II"_s, [&] { TRREO_ANX2_DESPESA::GeraQuadro(cds, e); }, despesa, pares);
    }
    {
        ClientDataSet cds;
        const uRREO_ANX3_RCL::Entrada e{u"2012"_s, &modulo.Conexao};
        bancada::comparaEmPares(
            u"Anexo III (um ano)"_s, [&] { TRREO_ANX3_RCL::GeraQuadro(cds, e); }, receita, pares);
        // A suite's database may lack the index on the deducted sheet: the
        // same comparison with it inactive, then rebuilt.
        try {
            db::executaSql(modulo.Conexao, u"ALTER INDEX IX_RECEIT_FICHADEDUZ INACTIVE"_s);
            bancada::comparaEmPares(
                u"Anexo III sem IX_RECEIT_FICHADEDUZ"_s, [&] { TRREO_ANX3_RCL::GeraQuadro(cds, e); }, receita, pares);
            db::executaSql(modulo.Conexao, u"ALTER INDEX IX_RECEIT_FICHADEDUZ ACTIVE"_s);
        } catch (const Erro& erro) {
            std::printf("Anexo III sem o índice: %s\n", qPrintable(erro.mensagem()));
        }
    }
    {
        ClientDataSet cds;
        const uRREO_ANX6::Entrada e{.DataInicial = kInicio,
                                    .DataFinal = kFim,
                                    .MEXER = u"2012"_s,
                                    .BIM = 6,
                                    .UsaAudesp = UsaAudesp,
                                    .EST = modulo.EstadoCliente(),
                                    .Conexao = &modulo.Conexao};
        bancada::comparaEmPares(
            u"Anexo VI"_s, [&] { TRREO_ANX6::GeraQuadro(cds, e); }, resultado, pares);
    }

    // The whole print of each window, as the user runs it: no publication
    // question, no TCE-MA workbook, no text export.
    std::printf("Impressão completa do bimestre 6 (construtores, leiaute e PDF), melhor de 3:\n");
    db::executaSql(modulo.Conexao, u"UPDATE CADCLI SET TRANSP_WEB = 'N', EST = 'SP'"_s);
    db::executaSql(modulo.Conexao, u"UPDATE PARAMORC SET EXPORTLRF = 'N'"_s);
    TDMMS ms;
    DMMS = &ms;
    AnoExercicio = u"2012"_s;
    rpt::setPreviewRunner([](rpt::PreviewWindow&) {});
    double total = 0;
    total += imprimeJanela<TForm01>("Janela Anexo I", 3);
    total += imprimeJanela<TForm02>("Janela Anexo II", 3);
    total += imprimeJanela<TForm03>("Janela Anexo III", 3);
    total += imprimeJanela<TForm06>("Janela Anexo VI", 3);
    std::printf("%-30s print %9.1f ms   peak memory %.0f MB\n", "Os quatro anexos", total, bancada::picoMemoriaMb());
    rpt::setPreviewRunner({});
    DMMS = nullptr;
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
