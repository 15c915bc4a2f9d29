// Times the table builders of RGF annexes I (personnel expense, TRGF_ANX1,
// both years), II (consolidated debt, TRGF_ANX2, and the pension table's four
// runs of one print, TRGF_ANX2_PR), III (guarantees, Gera_Despesa), IV
// (credit operations, TRGF_ANX4), V (cash availability, TRGF462DispCaixa)
// and VI (remaining payables, TRGF462RestosPagar) on a demo installation
// made at a chosen scale, each against a plain aggregate pass over the rows
// it reads,
// in alternating pairs so that a change in the machine's load touches both;
// prints the ratio's minimum, median and maximum.
//
// Usage: bench_rgf [scale] [installation folder] [pairs]
//   scale 10 and 7 pairs by default; a folder that already holds an
//   installation is used as it is.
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
#include "core/Caminhos.h"
#include "core/EstadoExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "rgf/QuadroAnexo3RGF.h"
#include "rgf/UClasseRGF462DispCaixa.h"
#include "rgf/UClasseRGF462RestosPagar.h"
#include "rgf/uRGF_ANX1.h"
#include "rgf/uRGF_ANX2.h"
#include "rgf/uRGF_ANX2_PR.h"
#include "rgf/uRGF_ANX4.h"
#include "bench/comum/InstalacaoBancada.h"
#include "suite/InstalacaoDemo.h"

using namespace Qt::StringLiterals;

namespace {

double mede(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Runs the statement and fetches every value.
void consulta(db::Conexao& c, const QString& sql) {
    const db::Resultado r = db::buscaTodas(c, sql);
    volatile qsizetype n = r.linhas.size();
    (void)n;
}

void compara(const char* nome, int pares, const std::function<void()>& construtor, const std::function<void()>& base) {
    construtor();  // warm the caches of both
    base();
    std::vector<double> razoes;
    double tc = 0, tb = 0;
    for (int i = 0; i < pares; ++i) {
        const double c = mede(construtor);
        const double b = mede(base);
        tc += c;
        tb += b;
        razoes.push_back(b > 0 ? c / b : 0.0);
    }
    std::sort(razoes.begin(), razoes.end());
    std::printf("%-34s builder %8.1f ms  baseline %8.1f ms  ratio min %5.2f  median %5.2f  max %5.2f\n", nome,
                tc / pares, tb / pares, razoes.front(), razoes[razoes.size() / 2], razoes.back());
    std::fflush(stdout);
}

// Annex I on the previous and the current year's databases, as one print
// runs it, against one aggregate pass per year over the liquidations and the
// payments it reads, grouped by month.
void compara1(Tdm& modulo, int pares) {
    modulo.ConexaoAnt.abre();
    ClientDataSet cds;
    uRGF_ANX1::Entrada e;
    e.TipoPoder = u"P"_s;
    e.CodigoCamara = u"2"_s;
    auto ano = [&](db::Conexao& c, const QString& anoBase) {
        modulo.sqlClasse.setConexao(c);
        e.AnoBase = anoBase;
        TRGF_ANX1::GeraQuadro(cds, e);
    };
    compara(
        "Anexo I (dois exercicios)", pares,
        [&] {
            ano(modulo.ConexaoAnt, u"2011"_s);
            ano(modulo.Conexao, u"2012"_s);
            modulo.sqlClasse.setConexao(modulo.Conexao);
        },
        [&] {
            for (db::Conexao* c : {&modulo.ConexaoAnt, &modulo.Conexao}) {
                consulta(*c,
                         u"SELECT E.CATEC, EXTRACT(MONTH FROM L.DATAE), SUM(L.VADEM) FROM VIEWLIQ L "
                         u"JOIN DESPES E ON E.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA "
                         u"WHERE D.EMPRESA <> 2 GROUP BY 1, 2"_s);
                consulta(*c,
                         u"SELECT EXTRACT(MONTH FROM A.DTPAG), SUM(A.VAPAG) FROM VIEWVAPAG A "
                         u"JOIN DESDIS D ON D.FICHA = A.FICHA WHERE D.BALCO LIKE '3236%' GROUP BY 1"_s);
            }
        });
}

// Annex II: the consolidated debt against one grouped pass over the ledger
// rows it reads (every entity but the pension fund's), and the pension
// table's yearly run and three period runs against the same four passes
// over the fund's postings and cash book.
void anexoII(db::Conexao& conexao, int pares) {
    ClientDataSet cds;
    uRGF_ANX2::Entrada e;
    e.PeriodoFinal = QDate(2012, 12, 31);
    e.SEMESTRE = 3;
    e.TIPOGERACAO = u"Q"_s;
    e.UsaAudesp = u"N"_s;
    compara(
        "Anexo II TRGF_ANX2 (3o quadr.)", pares, [&] { TRGF_ANX2::GeraQuadro(cds, e); },
        [&] {
            consulta(conexao,
                     u"SELECT G.EMPRESA, G.BALCO, P.D_C, EXTRACT(MONTH FROM G.DATAE), SUM(G.CREDI), SUM(G.DEBIT) "
                     u"FROM CONDIA G JOIN CONPLA P ON P.BALCO = G.BALCO JOIN TABEMPRESA T ON T.EMPRESA = G.EMPRESA "
                     u"WHERE T.TIPO <> 8 OR T.TIPO IS NULL GROUP BY 1, 2, 3, 4"_s);
        });
    ClientDataSet prev;
    uRGF_ANX2_PR::Entrada p;
    p.UsaAudesp = u"N"_s;
    p.TipoGeracao = u"Q"_s;
    const QList<std::pair<QDate, QDate>> periodos = {{QDate(2012, 1, 1), QDate(2012, 12, 31)},
                                                     {QDate(2012, 1, 1), QDate(2012, 4, 30)},
                                                     {QDate(2012, 5, 1), QDate(2012, 8, 31)},
                                                     {QDate(2012, 9, 1), QDate(2012, 12, 31)}};
    compara(
        "Anexo II TRGF_ANX2_PR (4 execucoes)", pares,
        [&] {
            for (const auto& [inicio, fim] : periodos) {
                p.PeriodoInicial = inicio;
                p.PeriodoFinal = fim;
                if (prev.Active()) prev.EmptyDataSet();
                TRGF_ANX2_PR::GeraQuadro(prev, p);
            }
        },
        [&] {
            for (int i = 0; i < periodos.size(); ++i) {
                consulta(conexao,
                         u"SELECT G.BALCO, P.D_C, EXTRACT(MONTH FROM G.DATAE), SUM(G.CREDI), SUM(G.DEBIT) "
                         u"FROM CONDIA G JOIN CONPLA P ON P.BALCO = G.BALCO JOIN TABEMPRESA T ON T.EMPRESA = "
                         u"G.EMPRESA WHERE T.TIPO = 8 GROUP BY 1, 2, 3"_s);
                consulta(conexao,
                         u"SELECT EXTRACT(MONTH FROM O.DTLAN), SUM(O.CREDI), SUM(O.DEBIT) FROM ORDCAI O JOIN DESCON "
                         u"D ON D.CONTA = O.CONTA JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA WHERE T.TIPO = 8 "
                         u"GROUP BY 1"_s);
            }
        });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    [[maybe_unused]] const int escala = instalacao.escala;
    [[maybe_unused]] const QString destino = instalacao.destino;
    const int pares = argc > 3 ? std::max(1, QString::fromLocal8Bit(argv[3]).toInt()) : 7;
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    modulo.sqlClasse.setConexao(modulo.Conexao);
    modulo.qrClasse.setConexao(modulo.Conexao);
    std::printf("Linhas de CONDIA: %s; %d pares alternados.\n",
                qPrintable(db::valorUnico(modulo.Conexao, u"SELECT COUNT(*) FROM CONDIA"_s).toString()), pares);

    anexoII(modulo.Conexao, pares);
    {
        ClientDataSet cds;
        uRGF_ANX4::Entrada e;
        e.DataInicial = QDate(2012, 9, 1);
        e.DataFinal = QDate(2012, 12, 31);
        e.UsaAudesp = u"N"_s;
        e.TIPOGERACAO = u"Q"_s;
        compara(
            "Anexo IV (3o quadrimestre)", pares, [&] { TRGF_ANX4::GeraQuadro(cds, e); },
            [&] {
                consulta(modulo.Conexao,
                         u"SELECT G.BALCO, EXTRACT(MONTH FROM G.DATAE), SUM(G.CREDI), SUM(G.DEBIT) "
                         u"FROM CONDIA G JOIN CONPLA P ON P.BALCO = G.BALCO GROUP BY 1, 2"_s);
            });
    }
    {
        ClientDataSet cds;
        const QString arquivo = arquivos::junta(BuscaCaminho(u"D"_s), QString::fromLatin1(kArquivoAnexo3RGF));
        QFile::remove(arquivo);
        Cria_Tabela_Anx3_P632(cds, arquivo, false, u"Q"_s);
        cds.LoadFromFile(arquivo);
        cds.SetIndexFieldNames(u"SEQ"_s);
        const EntradaAnexo3RGF e{TipoPeriodoRGF::Quadrimestre, 3, 2012, 1, u"N"_s, {}};
        compara(
            "Anexo III Gera_Despesa (3o quadr.)", pares, [&] { Gera_Despesa(cds, e); },
            [&] {
                consulta(modulo.Conexao,
                         u"SELECT BALCO, SUM(CREDI), SUM(DEBIT) FROM CONDIA WHERE BALCO LIKE '38%' "
                         u"OR BALCO LIKE '37%' GROUP BY 1"_s);
            });
    }
    compara1(modulo, pares);
    // The year-end annexes against one plain grouped pass over each source
    // they read: the cash book, CALCULA_APAGAR (twice for annex VI: at the
    // year's end and start) and the ledger's obligation accounts.
    {
        auto caixaEObrigacoes = [&] {
            consulta(modulo.Conexao,
                     u"SELECT D.VINGRUPO, D.VINCODIGO, SUM(O.CREDI), SUM(O.DEBIT) FROM ORDCAI O "
                     u"JOIN DESCON D ON D.CONTA = O.CONTA GROUP BY 1, 2"_s);
            consulta(modulo.Conexao,
                     u"SELECT E.VINGRUPO, E.VINCODIGO, SUM(A.APAGAR), SUM(A.PROCESSADO) FROM "
                     u"CALCULA_APAGAR('31.12.2012') A JOIN DESPES E ON E.PKEMP = A.PKEMP GROUP BY 1, 2"_s);
            consulta(modulo.Conexao,
                     u"SELECT VINGRUPO, VINCODIGO, SUM(CREDI) - SUM(DEBIT) FROM CONDIA WHERE BALCO "
                     u"LIKE '323%' OR BALCO LIKE '324%' GROUP BY 1, 2"_s);
        };
        ClientDataSet cds;
        UClasseRGF462DispCaixa::EmpresaExcluida.clear();
        compara(
            "Anexo V TRGF462DispCaixa", pares, [&] { TRGF462DispCaixa::GeraQuadro(cds, {}, false); }, caixaEObrigacoes);
        ClientDataSet restos;
        UClasseRGF462RestosPagar::EmpresaExcluida.clear();
        compara(
            "Anexo VI TRGF462RestosPagar", pares,
            [&] { TRGF462RestosPagar::GeraQuadro(restos, 1, QDate(2012, 12, 31), QString(), {}, false); },
            [&] {
                caixaEObrigacoes();
                consulta(modulo.Conexao,
                         u"SELECT E.VINGRUPO, E.VINCODIGO, SUM(A.APAGAR), SUM(A.PROCESSADO) FROM "
                         u"CALCULA_APAGAR('01.01.2012') A JOIN DESPES E ON E.PKEMP = A.PKEMP GROUP BY 1, 2"_s);
            });
    }
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
