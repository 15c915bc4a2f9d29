// Times the table builders of RGF annexes I (personnel expense, TRGF_ANX1,
// both years), II (consolidated debt, TRGF_ANX2, and the pension table's four
// runs of one print, TRGF_ANX2_PR), III (guarantees, Gera_Despesa), IV
// (credit operations, TRGF_ANX4), V (cash availability, TRGF462DispCaixa)
// and VI (remaining payables, TRGF462RestosPagar) on a demo installation
// made at a chosen scale, each against a plain aggregate pass over the rows
// it reads, in alternating pairs so that a change in the machine's load
// touches both; prints the ratio's minimum, median and maximum.
//
// Usage: bench_rgf [scale] [installation folder] [pairs]
//   scale 10 and 7 pairs by default; a folder that already holds an
//   installation is used as it is.
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo03/QuadroAnexo3RGF.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"
#include "rgf/anexo01/uRGF_ANX1.h"
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"
#include "rgf/anexo04/uRGF_ANX4.h"
#include "bench/comum/BaseAPagar.h"
#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the statement and fetches every value.
void consulta(db::Conexao& c, const QString& sql) {
    const db::Resultado r = db::buscaTodas(c, sql);
    volatile qsizetype n = r.linhas.size();
    (void)n;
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
        e.Conexao = &c;
        e.EST = db::valorUnico(c, u"SELECT EST FROM CADCLI"_s).toString();
        TRGF_ANX1::GeraQuadro(cds, e);
    };
    bancada::comparaEmPares(
        u"Anexo I (dois exercicios)"_s,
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
        },
        pares);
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
    e.Conexao = &conexao;
    bancada::comparaEmPares(
        u"Anexo II TRGF_ANX2 (3o quadr.)"_s, [&] { TRGF_ANX2::GeraQuadro(cds, e); },
        [&] {
            consulta(conexao,
                     u"SELECT G.EMPRESA, G.BALCO, P.D_C, EXTRACT(MONTH FROM G.DATAE), SUM(G.CREDI), SUM(G.DEBIT) "
                     u"FROM CONDIA G JOIN CONPLA P ON P.BALCO = G.BALCO JOIN TABEMPRESA T ON T.EMPRESA = G.EMPRESA "
                     u"WHERE T.TIPO <> 8 OR T.TIPO IS NULL GROUP BY 1, 2, 3, 4"_s);
        },
        pares);
    ClientDataSet prev;
    uRGF_ANX2_PR::Entrada p;
    p.UsaAudesp = u"N"_s;
    p.TipoGeracao = u"Q"_s;
    p.Conexao = &conexao;
    const QList<std::pair<QDate, QDate>> periodos = {{QDate(2012, 1, 1), QDate(2012, 12, 31)},
                                                     {QDate(2012, 1, 1), QDate(2012, 4, 30)},
                                                     {QDate(2012, 5, 1), QDate(2012, 8, 31)},
                                                     {QDate(2012, 9, 1), QDate(2012, 12, 31)}};
    bancada::comparaEmPares(
        u"Anexo II TRGF_ANX2_PR (4 execucoes)"_s,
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
        },
        pares);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    [[maybe_unused]] const int escala = instalacao.escala;
    [[maybe_unused]] const QString destino = instalacao.destino;
    const int pares = bancada::repeticoes(argc, argv, 7);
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
        e.Conexao = &modulo.Conexao;
        bancada::comparaEmPares(
            u"Anexo IV (3o quadrimestre)"_s, [&] { TRGF_ANX4::GeraQuadro(cds, e); },
            [&] {
                consulta(modulo.Conexao,
                         u"SELECT G.BALCO, EXTRACT(MONTH FROM G.DATAE), SUM(G.CREDI), SUM(G.DEBIT) "
                         u"FROM CONDIA G JOIN CONPLA P ON P.BALCO = G.BALCO GROUP BY 1, 2"_s);
            },
            pares);
    }
    {
        ClientDataSet cds;
        MontaTabela_Anx3_P632(cds, false, u"Q"_s);
        cds.SetIndexFieldNames(u"SEQ"_s);
        const EntradaAnexo3RGF e{TipoPeriodoRGF::Quadrimestre, 3, 2012, 1, u"N"_s, {}, &modulo.Conexao};
        bancada::comparaEmPares(
            u"Anexo III Gera_Despesa (3o quadr.)"_s, [&] { Gera_Despesa(cds, e); },
            [&] {
                consulta(modulo.Conexao,
                         u"SELECT BALCO, SUM(CREDI), SUM(DEBIT) FROM CONDIA WHERE BALCO LIKE '38%' "
                         u"OR BALCO LIKE '37%' GROUP BY 1"_s);
            },
            pares);
    }
    compara1(modulo, pares);
    // The year-end annexes against one plain grouped pass over each source
    // they read: the cash book, the commitments, liquidations and payments
    // that the payables are made of (twice for annex VI: up to the year's end
    // and start) and the ledger's obligation accounts.
    {
        auto caixaEObrigacoes = [&] {
            consulta(modulo.Conexao,
                     u"SELECT D.VINGRUPO, D.VINCODIGO, SUM(O.CREDI), SUM(O.DEBIT) FROM ORDCAI O "
                     u"JOIN DESCON D ON D.CONTA = O.CONTA GROUP BY 1, 2"_s);
            bancada::somasAPagar(modulo.Conexao, {u"D.EMPRESA"_s, u"E.VINGRUPO"_s, u"E.VINCODIGO"_s},
                                 u"JOIN DESDIS D ON D.FICHA = E.FICHA"_s, u"1 = 1"_s, bancada::TodosMovimentos,
                                 QDate(2012, 12, 31));
            consulta(modulo.Conexao,
                     u"SELECT VINGRUPO, VINCODIGO, SUM(CREDI) - SUM(DEBIT) FROM CONDIA WHERE BALCO "
                     u"LIKE '323%' OR BALCO LIKE '324%' GROUP BY 1, 2"_s);
        };
        ClientDataSet cds;
        const UClasseRGF462DispCaixa::Entrada caixa{
            .Ano = modulo.AnoCliente().toInt(), .EST = modulo.EstadoCliente(), .Conexao = &modulo.Conexao};
        bancada::comparaEmPares(
            u"Anexo V TRGF462DispCaixa"_s, [&] { TRGF462DispCaixa::GeraQuadro(cds, caixa); }, caixaEObrigacoes, pares);
        ClientDataSet restos;
        const UClasseRGF462RestosPagar::Entrada entradaRestos{.DATA_FIM = QDate(2012, 12, 31),
                                                              .Ano = modulo.AnoCliente().toInt(),
                                                              .EST = modulo.EstadoCliente(),
                                                              .Conexao = &modulo.Conexao};
        bancada::comparaEmPares(
            u"Anexo VI TRGF462RestosPagar"_s, [&] { TRGF462RestosPagar::GeraQuadro(restos, entradaRestos); },
            [&] {
                caixaEObrigacoes();
                bancada::somasAPagar(modulo.Conexao, {u"D.EMPRESA"_s, u"E.VINGRUPO"_s, u"E.VINCODIGO"_s},
                                     u"JOIN DESDIS D ON D.FICHA = E.FICHA"_s, u"D.BALCO LIKE '3211%'"_s,
                                     bancada::TodosMovimentos, QDate(2012, 1, 1));
            },
            pares);
    }
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
