// The payables computed once per run: every annex's statement on the
// payables gives, on the demo, the same rows through the run's table as
// through the procedure, every statement that reads them summed to the
// annexes' grain gives the same groups and sums as it does outside a run,
// a date read once in a print reads the procedure, and the run falls back to
// the procedure whenever the table cannot be used.
#include <QDate>
#include <QHash>
#include <gtest/gtest.h>

#include <memory>

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/Dinheiro.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"
#include "tests/apoio/ContagemExecucao.h"
#include "tests/comum/DemoCompartilhada.h"

using namespace Qt::StringLiterals;

namespace {

const QDate kFimAno(2012, 12, 31);
const QDate kInicioAno(2012, 1, 1);
const QString kFimExercicio = u"'31.12.' || (SELECT MEXER FROM CADCLI)"_s;

// One annex's statement on the payables, with "%A" where the source goes.
// `data` set: the source takes it as the first parameter; otherwise the
// statement computes the year's end itself (`kFimExercicio`).
struct Caso {
    const char* anexo;
    QString sql;
    QDate data;
    QVariantList depois;  // the parameters after the source's
};

const QList<Caso>& casos() {
    static const QList<Caso> c{
        {"RREO I",
         u"SELECT D.CATEC, D.TIPO, D.ELEMENTO, CASE WHEN DESDIS.EXTRA = 'N' THEN 1 ELSE 0 END, "
         "CASE WHEN D.DATAE <= ? THEN 1 ELSE 0 END, SUM(A.NPROCESSADO) FROM %A A "
         "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP LEFT JOIN DESDIS ON DESDIS.FICHA = D.FICHA "
         "GROUP BY 1, 2, 3, 4, 5"_s,
         {},
         {QDate(2012, 10, 31)}},
        {"RREO V",
         u"SELECT DESPES.CATEC, DESDIS.MODALIDADE, SUM(A.NPROCESSADO) FROM %A A "
         "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
         "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE DESPES.DATAE <= ? "
         "GROUP BY 1, 2"_s,
         {},
         {kFimAno}},
        {"RREO VII",
         u"SELECT DESPES.CATEC, SUM(A.NPROCESSADO) FROM %A A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
         "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE DESPES.DATAE <= ? GROUP BY 1"_s,
         {},
         {kFimAno}},
        {"RREO IX",
         u"SELECT DESDIS.CATEC, DESPES.CODLO_ANT, COALESCE(SUM(A.APAGAR), 0) FROM %A A "
         "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
         "WHERE DESDIS.BALCO LIKE '3211%' AND (NOT DESPES.CODLO_ANT IS NULL) GROUP BY 1, 2"_s,
         QDate(2012, 10, 31),
         {}},
        {"RREO X (year's end)",
         u"SELECT DESPES.VINGRUPO, DESPES.VINCODIGO, DESPES.TPEM, A.FICHA, SUM(A.NPROCESSADO), SUM(A.APAGAR) "
         "FROM %A A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP GROUP BY 1, 2, 3, 4"_s,
         kFimAno,
         {}},
        {"RREO X (balance to pay)",
         u"SELECT SUM(A.APAGAR) FROM %A A INNER JOIN DESDIS F ON F.FICHA = A.FICHA "
         "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP WHERE F.BALCO LIKE '3211%'"_s,
         QDate(2012, 8, 31),
         {}},
        {"RREO XI",
         u"SELECT SUM(A.NPROCESSADO) FROM %A A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
         "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE (DESDIS.EXTRA = 'N') AND (DESDIS.CATEC LIKE '4%')"_s,
         kFimAno,
         {}},
        {"RREO XVI",
         u"SELECT VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO, COALESCE(SUM(A.NPROCESSADO), 0) FROM %A A "
         "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
         "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESPES.VINGRUPO "
         "AND VINCODIGO.VINCODIGO = DESPES.VINCODIGO WHERE DESPES.DATAE <= ? GROUP BY 1, 2"_s,
         {},
         {kFimAno}},
        {"RGF I",
         u"SELECT SUM(C.APAGAR) FROM %A C INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
         "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP WHERE (D.BALCO LIKE '3211%') OR D.EXTRA = 'N'"_s,
         kFimAno,
         {}},
        {"RGF V",
         u"SELECT S.EMPRESA, D.VINGRUPO, D.VINCODIGO, SUM(A.PROCESSADO), SUM(A.NPROCESSADO), SUM(A.APAGAR) "
         "FROM %A A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP INNER JOIN DESDIS S ON S.FICHA = D.FICHA "
         "WHERE S.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM D.DATAE) < ? GROUP BY 1, 2, 3"_s,
         kInicioAno,
         {2012}},
        {"RGF VI",
         u"SELECT S.EMPRESA, D.VINGRUPO, D.VINCODIGO, SUM(A.APAGAR), SUM(A.PROCESSADO), SUM(A.NPROCESSADO), "
         "SUM(A.VAPAG), COUNT(*) FROM %A A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
         "INNER JOIN DESDIS S ON S.FICHA = D.FICHA GROUP BY 1, 2, 3"_s,
         kFimAno,
         {}},
    };
    return c;
}

db::Resultado executa(db::Conexao& c, const Caso& caso) {
    const QString fonte = caso.data.isValid() ? anexo::FonteAPagar(c, caso.data) : anexo::FonteAPagar(c, kFimExercicio);
    QVariantList parametros;
    if (caso.data.isValid()) parametros << caso.data;
    parametros << caso.depois;
    return db::buscaTodas(c, QString(caso.sql).replace(u"%A"_s, fonte), parametros);
}

int linhasNaTabela(db::Conexao& c) {
    return db::valorUnico(c, u"SELECT COUNT(*) FROM "_s + QLatin1String(anexo::kTabelaAPagar)).toInt();
}

class APagarExecucaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(copia.banco.isEmpty());
        conexao.setBanco(copia.banco);
        conexao.abre();
    }
    // Each case's rows through the procedure, read outside any run.
    QList<db::Resultado> simples() {
        QList<db::Resultado> r;
        for (const Caso& caso : casos()) r << executa(conexao, caso);
        return r;
    }
    void conferePorCaso(const QList<db::Resultado>& esperado) {
        for (qsizetype i = 0; i < casos().size(); ++i) {
            SCOPED_TRACE(casos()[i].anexo);
            const db::Resultado r = executa(conexao, casos()[i]);
            EXPECT_EQ(r.linhas, esperado[i].linhas);
        }
    }

    teste::CopiaDemo copia;
    db::Conexao conexao;
};

TEST_F(APagarExecucaoTest, OutsideARunTheStatementReadsTheProcedureAsWritten) {
    EXPECT_EQ(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
    EXPECT_EQ(anexo::FonteAPagar(conexao, kFimExercicio), u"CALCULA_APAGAR("_s + kFimExercicio + u")"_s);
    EXPECT_FALSE(anexo::APagarReaproveitado(conexao));
}

TEST_F(APagarExecucaoTest, EveryAnnexStatementGivesTheSameRowsThroughTheRun) {
    const QList<db::Resultado> esperado = simples();
    for (const db::Resultado& r : esperado) ASSERT_FALSE(r.linhas.isEmpty());
    const int antes = anexo::ContagemAPagarDoProcesso().preenchimentos;
    anexo::ExecucaoAPagar execucao(conexao);
    conferePorCaso(esperado);
    EXPECT_TRUE(anexo::APagarReaproveitado(conexao));
    // The cases read four dates: 31 August, 31 October and 1 January once
    // (the procedure), 31 December many times (filled at its second read).
    EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentos - antes, 1);
    conferePorCaso(esperado);
    EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentos - antes, 4);
    EXPECT_NE(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
    // Computed once per date: a third read of each adds no row.
    const int linhas = linhasNaTabela(conexao);
    conferePorCaso(esperado);
    EXPECT_EQ(linhasNaTabela(conexao), linhas);
    EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentos - antes, 4);
    const int porData = db::valorUnico(conexao, u"SELECT COUNT(*) FROM CALCULA_APAGAR(?)"_s, {kFimAno}).toInt();
    EXPECT_EQ(
        db::valorUnico(conexao, u"SELECT COUNT(*) FROM "_s + QLatin1String(anexo::kTabelaAPagar) + u" WHERE DATA = ?"_s,
                       {kFimAno})
            .toInt(),
        porData);
}

TEST_F(APagarExecucaoTest, TheOutermostRunEmptiesTheTableAndNothingIsKeptForTheNext) {
    {
        anexo::ExecucaoAPagar fora(conexao);
        {
            anexo::ExecucaoAPagar dentro(conexao);
            executa(conexao, casos()[4]);
            executa(conexao, casos()[4]);
        }
        EXPECT_TRUE(anexo::APagarReaproveitado(conexao));
        EXPECT_GT(linhasNaTabela(conexao), 0);
    }
    EXPECT_EQ(linhasNaTabela(conexao), 0);
    EXPECT_EQ(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
    // A later run computes again: a commitment cancelled in between counts.
    const db::Resultado antes = executa(conexao, casos()[4]);
    db::executaSql(conexao, u"DELETE FROM RATEIO_PAGAMENTO"_s);
    const db::Resultado depois = executa(conexao, casos()[4]);
    ASSERT_NE(antes.linhas, depois.linhas);
    anexo::ExecucaoAPagar outra(conexao);
    EXPECT_EQ(executa(conexao, casos()[4]).linhas, depois.linhas);
}

// Rows a run could not empty (its end fell inside a transaction later rolled
// back) are not counted again by the next run.
TEST_F(APagarExecucaoTest, RowsLeftByAnEarlierRunCountOnce) {
    const QList<db::Resultado> esperado = simples();
    {
        auto anterior = std::make_unique<anexo::ExecucaoAPagar>(conexao);
        executa(conexao, casos()[4]);
        executa(conexao, casos()[4]);
        db::Transacao t;
        t.inicia(conexao);
        anterior.reset();  // its emptying runs inside the transaction
        t.rollback();
    }
    ASSERT_GT(linhasNaTabela(conexao), 0);
    anexo::ExecucaoAPagar execucao(conexao);
    conferePorCaso(esperado);
}

TEST_F(APagarExecucaoTest, AConnectionOpenedAgainWithinARunComputesAgain) {
    const QList<db::Resultado> esperado = simples();
    anexo::ExecucaoAPagar execucao(conexao);
    executa(conexao, casos()[4]);
    executa(conexao, casos()[4]);
    ASSERT_TRUE(anexo::APagarReaproveitado(conexao));
    conexao.fecha();  // the attachment's rows go with it
    conexao.abre();
    conferePorCaso(esperado);
}

// A print that reads a date once pays the procedure and nothing more: the
// table is filled by the date's second statement. So is a run of the whole
// period's table of rows (its summed statements fill theirs at the first):
// a period seldom reads a date's rows as they are.
TEST_F(APagarExecucaoTest, ADateReadOnceInAPrintReadsTheProcedure) {
    const int antes = anexo::ContagemAPagarDoProcesso().preenchimentos;
    {
        anexo::ExecucaoAPagar execucao(conexao);
        EXPECT_EQ(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
        EXPECT_EQ(anexo::FonteAPagar(conexao, kInicioAno), u"CALCULA_APAGAR(?)"_s);
        EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentos, antes);
        EXPECT_FALSE(anexo::APagarReaproveitado(conexao));
        // The year's end named by the statement's own expression is the same date.
        EXPECT_NE(anexo::FonteAPagar(conexao, kFimExercicio), u"CALCULA_APAGAR("_s + kFimExercicio + u")"_s);
        EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentos, antes + 1);
        EXPECT_NE(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
    }
    {
        anexo::ExecucaoAPagar execucao(conexao, anexo::ExecucaoAPagar::Periodo);
        EXPECT_EQ(anexo::FonteAPagar(conexao, kInicioAno), u"CALCULA_APAGAR(?)"_s);
        EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentos, antes + 1);
        EXPECT_NE(anexo::FonteAPagar(conexao, kInicioAno), u"CALCULA_APAGAR(?)"_s);
        EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentos, antes + 2);
    }
    // Nothing of the earlier runs is kept: a new print starts over.
    anexo::ExecucaoAPagar execucao(conexao);
    EXPECT_EQ(anexo::FonteAPagar(conexao, kInicioAno), u"CALCULA_APAGAR(?)"_s);
}

// A print that reads each date once costs what the procedure way costs: the
// run asks the engine nothing beyond the statements (each query of its own
// would be a transaction of its own), until it fills a table.
TEST_F(APagarExecucaoTest, APrintThatFillsNothingRunsNoStatementOfItsOwn) {
    // The next transaction's number, read in a transaction of its own.
    const auto proxima = [this] {
        return db::valorUnico(conexao, u"SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE"_s).toLongLong();
    };
    anexo::ExecucaoAPagar execucao(conexao);
    const qint64 antes = proxima();
    EXPECT_EQ(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
    EXPECT_FALSE(anexo::FonteAPagarSomada(conexao, kInicioAno).somada);
    EXPECT_EQ(anexo::FonteLiquidacoesSomada(conexao).fonte, u"VIEWLIQ"_s);
    EXPECT_EQ(proxima(), antes + 1);
    // The date's second statement fills the table, in the run's attachment.
    EXPECT_NE(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
    EXPECT_GT(proxima(), antes + 2);
}

TEST_F(APagarExecucaoTest, InsideAnExplicitTransactionTheProcedureIsRead) {
    anexo::ExecucaoAPagar execucao(conexao);
    db::Transacao t;
    t.inicia(conexao);
    EXPECT_EQ(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
    EXPECT_EQ(anexo::FonteAPagar(conexao, kFimExercicio), u"CALCULA_APAGAR("_s + kFimExercicio + u")"_s);
    t.rollback();
}

// Another workstation made the table: with the grant every user fills and
// reads its own rows of it; without it this user's statements read the
// procedure, with the same rows.
void criaTabelaComoOutroUsuario(const QString& banco, bool concede) {
    db::ParametrosConexao p;
    p.banco = banco;
    p.usuario = u"SYSDBA"_s;
    p.papel.clear();
    db::Conexao outra(p);
    outra.abre();
    const QString tabela = QLatin1String(anexo::kTabelaAPagar);
    db::executaSql(outra, u"CREATE GLOBAL TEMPORARY TABLE "_s + tabela +
                              u" (DATA DATE NOT NULL, PKEMP INTEGER, FICHA INTEGER, APAGAR NUMERIC(15,2), "
                              u"PROCESSADO NUMERIC(15,2), NPROCESSADO NUMERIC(15,2), VAPAG NUMERIC(15,2)) "
                              u"ON COMMIT PRESERVE ROWS"_s);
    if (concede) db::executaSql(outra, u"GRANT ALL ON "_s + tabela + u" TO PUBLIC"_s);
}

TEST_F(APagarExecucaoTest, ATableMadeByAnotherUserWithTheGrantIsShared) {
    const QList<db::Resultado> esperado = simples();
    criaTabelaComoOutroUsuario(copia.banco, true);
    anexo::ExecucaoAPagar execucao(conexao);
    conferePorCaso(esperado);
    EXPECT_TRUE(anexo::APagarReaproveitado(conexao));
}

TEST_F(APagarExecucaoTest, WithoutThePrivilegeTheRunReadsTheProcedure) {
    // A workstation whose user neither owns the database nor made the table.
    conexao.fecha();
    conexao.parametros().usuario = u"OUTRO"_s;
    conexao.parametros().papel.clear();
    conexao.abre();
    const QList<db::Resultado> esperado = simples();
    criaTabelaComoOutroUsuario(copia.banco, false);
    anexo::ExecucaoAPagar execucao(conexao);
    conferePorCaso(esperado);
    EXPECT_FALSE(anexo::APagarReaproveitado(conexao));
    EXPECT_EQ(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
}

// Each statement that reads the payables summed to the annexes' grain within
// a run, as its builder writes it both ways: "%A" where the source goes, the
// date test on the commitment bound as a date outside the run and as its
// month (yyyymm) on the sums.
struct CasoSomado {
    const char* anexo;
    QString comoEscrito;
    QString somado;
    QDate data;  // the source's date; none: the year's end by `kFimExercicio`
    QVariantList depois, depoisSomado;
    bool liquidacoes = false;  // on the liquidations (VIEWLIQ), not on the payables
};

const QList<CasoSomado>& casosSomados() {
    static const QList<CasoSomado> c{
        {"RREO I",
         u"SELECT D.CATEC, D.TIPO, D.ELEMENTO, CASE WHEN DESDIS.EXTRA = 'N' THEN 1 ELSE 0 END, "
         "CASE WHEN NOT D.TPEM = 'RD' AND RA.PKEMP IS NULL THEN 1 ELSE 0 END, "
         "CASE WHEN D.DATAE <= ? THEN 1 ELSE 0 END, SUM(A.NPROCESSADO) FROM %A A "
         "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
         "LEFT JOIN DESPES RA ON RA.PKEMP = COALESCE(D.PKEMPA, 0) AND RA.TPEM = 'RD' "
         "LEFT JOIN DESDIS ON DESDIS.FICHA = D.FICHA GROUP BY 1, 2, 3, 4, 5, 6"_s,
         u"SELECT A.CATEC, A.TIPO, A.ELEMENTO, CASE WHEN DESDIS.EXTRA = 'N' THEN 1 ELSE 0 END, "
         "CASE WHEN NOT A.TPEM = 'RD' AND A.RESERVA = 0 THEN 1 ELSE 0 END, "
         "CASE WHEN A.MESE <= ? THEN 1 ELSE 0 END, SUM(A.NPROCESSADO) FROM %A A "
         "LEFT JOIN DESDIS ON DESDIS.FICHA = A.FICHAE GROUP BY 1, 2, 3, 4, 5, 6"_s,
         {},
         {QDate(2012, 10, 31)},
         {201210}},
        {"RREO V",
         u"SELECT DESPES.CATEC, DESDIS.MODALIDADE, 0, SUM(A.NPROCESSADO) FROM %A A "
         "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
         "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE DESPES.DATAE <= ? "
         "GROUP BY DESPES.CATEC, DESDIS.MODALIDADE"_s,
         u"SELECT A.CATEC, DESDIS.MODALIDADE, 0, SUM(A.NPROCESSADO) FROM %A A "
         "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHAE "
         "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE A.MESE <= ? "
         "GROUP BY A.CATEC, DESDIS.MODALIDADE"_s,
         {},
         {QDate(2012, 6, 30)},
         {201206}},
        {"RREO VII",
         u"SELECT DESPES.CATEC, SUM(A.NPROCESSADO) FROM %A A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
         "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE DESPES.DATAE <= ? GROUP BY DESPES.CATEC"_s,
         u"SELECT A.CATEC, SUM(A.NPROCESSADO) FROM %A A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHAE "
         "WHERE A.MESE <= ? GROUP BY A.CATEC"_s,
         {},
         {kFimAno},
         {201212}},
        {"RREO X (year's end)",
         u"SELECT X.C1, X.C2, X.C3, X.C4, X.C5, X.C6, X.C7, X.R, X.S, SUM(X.NP), SUM(X.AP) "
         "FROM (SELECT DESDIS.CFPRO AS C1, DESDIS.TIPO AS C2, VINCODIGO.TIPO AS C3, "
         "G.VINGRUPO || G.VINCODIGO AS C4, DESDIS.FUNCAO AS C5, DESDIS.SUBFUNCAO AS C6, DESDIS.EXTRA AS C7, "
         "CASE WHEN DESDIS.FICHA IS NOT NULL AND VINCODIGO.VINGRUPO IS NOT NULL AND (NOT G.TPEM = 'RD') AND "
         "NOT EXISTS (SELECT 1 FROM DESPES M WHERE M.PKEMP = COALESCE(G.PKEMPA, 0) AND M.TPEM = 'RD') "
         "THEN 1 ELSE 0 END AS R, "
         "CASE WHEN F.BALCO LIKE '3211%' AND G.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED') THEN 1 ELSE 0 END AS S, "
         "G.NP, G.AP FROM (SELECT DESPES.FICHA, DESPES.VINGRUPO, DESPES.VINCODIGO, DESPES.TIPO, DESPES.TPEM, "
         "DESPES.PKEMPA, A.FICHA AS FICHAA, SUM(A.NPROCESSADO) AS NP, SUM(A.APAGAR) AS AP FROM %A A "
         "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP GROUP BY 1, 2, 3, 4, 5, 6, 7) G "
         "LEFT JOIN DESDIS ON DESDIS.FICHA = G.FICHA LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = G.VINGRUPO "
         "AND VINCODIGO.VINCODIGO = G.VINCODIGO LEFT JOIN DESDIS F ON F.FICHA = G.FICHAA) X "
         "WHERE X.R = 1 OR X.S = 1 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9"_s,
         u"SELECT X.C1, X.C2, X.C3, X.C4, X.C5, X.C6, X.C7, X.R, X.S, SUM(X.NP), SUM(X.AP) "
         "FROM (SELECT DESDIS.CFPRO AS C1, DESDIS.TIPO AS C2, VINCODIGO.TIPO AS C3, "
         "G.VINGRUPO || G.VINCODIGO AS C4, DESDIS.FUNCAO AS C5, DESDIS.SUBFUNCAO AS C6, DESDIS.EXTRA AS C7, "
         "CASE WHEN DESDIS.FICHA IS NOT NULL AND VINCODIGO.VINGRUPO IS NOT NULL AND (NOT G.TPEM = 'RD') AND "
         "G.RESERVA = 0 THEN 1 ELSE 0 END AS R, "
         "CASE WHEN F.BALCO LIKE '3211%' AND G.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED') THEN 1 ELSE 0 END AS S, "
         "G.NP, G.AP FROM (SELECT A.FICHAE AS FICHA, A.VINGRUPO, A.VINCODIGO, A.TIPO, A.TPEM, A.RESERVA, "
         "A.FICHA AS FICHAA, SUM(A.NPROCESSADO) AS NP, SUM(A.APAGAR) AS AP FROM %A A "
         "GROUP BY 1, 2, 3, 4, 5, 6, 7) G "
         "LEFT JOIN DESDIS ON DESDIS.FICHA = G.FICHA LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = G.VINGRUPO "
         "AND VINCODIGO.VINCODIGO = G.VINCODIGO LEFT JOIN DESDIS F ON F.FICHA = G.FICHAA) X "
         "WHERE X.R = 1 OR X.S = 1 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9"_s,
         kFimAno,
         {},
         {}},
        {"RREO X (balance to pay)",
         u"SELECT SUM(A.APAGAR) FROM %A A INNER JOIN DESDIS F ON F.FICHA = A.FICHA "
         "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
         "WHERE F.BALCO LIKE '3211%' AND DESPES.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED')"_s,
         u"SELECT SUM(A.APAGAR) FROM %A A INNER JOIN DESDIS F ON F.FICHA = A.FICHA "
         "WHERE F.BALCO LIKE '3211%' AND A.TIPO IN ('EI', 'EF', 'FM', 'FO', 'ED')"_s,
         QDate(2012, 8, 31),
         {},
         {}},
        {"RREO IX",
         u"SELECT DESDIS.RPROC AS PROC, SUBSTRING(DESPES.CODLO_ANT FROM 1 FOR 4) AS CODIGO, "
         "CASE WHEN SUBSTRING(DESPES.CATEC_ANT FROM 5 FOR 2) = '91' THEN 9 ELSE 0 END AS INTRA, "
         "COALESCE(SUM(A.APAGAR),0) AS VALOR FROM %A A INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP "
         "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
         "WHERE DESDIS.BALCO LIKE '3211%' AND (NOT DESPES.CODLO_ANT IS NULL) GROUP BY 1, 2, 3"_s,
         u"SELECT DESDIS.RPROC AS PROC, A.ORGAO_ANT AS CODIGO, CASE WHEN A.INTRA_ANT = 1 THEN 9 ELSE 0 END AS INTRA, "
         "COALESCE(SUM(A.APAGAR),0) AS VALOR FROM %A A INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHAE "
         "WHERE DESDIS.BALCO LIKE '3211%' AND (NOT A.ORGAO_ANT IS NULL) GROUP BY 1, 2, 3"_s,
         kFimAno,
         {},
         {}},
        {"RREO XI",
         u"SELECT SUM(A.NPROCESSADO) FROM %A A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
         "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE (DESDIS.EXTRA = 'N') AND (DESDIS.CATEC LIKE '4%')"_s,
         u"SELECT SUM(A.NPROCESSADO) FROM %A A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHAE "
         "WHERE (DESDIS.EXTRA = 'N') AND (DESDIS.CATEC LIKE '4%')"_s,
         kFimAno,
         {},
         {}},
        {"RREO XVI (expense)",
         u"SELECT DESPES.FICHA, SUM(A.NPROCESSADO) FROM %A A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
         "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESPES.VINGRUPO "
         "AND VINCODIGO.VINCODIGO = DESPES.VINCODIGO WHERE DESPES.DATAE <= ? GROUP BY 1"_s,
         u"SELECT A.FICHAE, SUM(A.NPROCESSADO) FROM %A A INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = A.VINGRUPO "
         "AND VINCODIGO.VINCODIGO = A.VINCODIGO WHERE A.MESE <= ? GROUP BY 1"_s,
         {},
         {QDate(2012, 11, 30)},
         {201211}},
        // The health link's row, for every link at once.
        {"RREO XVI (health link)",
         u"SELECT VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO, COALESCE(SUM(A.NPROCESSADO), 0) FROM %A A "
         "INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
         "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = DESPES.VINGRUPO "
         "AND VINCODIGO.VINCODIGO = DESPES.VINCODIGO GROUP BY 1, 2"_s,
         u"SELECT VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO, COALESCE(SUM(A.NPROCESSADO), 0) FROM %A A "
         "INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHAE "
         "INNER JOIN VINCODIGO ON VINCODIGO.VINGRUPO = A.VINGRUPO AND VINCODIGO.VINCODIGO = A.VINCODIGO "
         "GROUP BY 1, 2"_s,
         {},
         {},
         {}},
        {"RGF I",
         u"SELECT SUM(C.APAGAR) AS VALOR FROM %A C INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
         "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP WHERE  (D.BALCO LIKE '3211%')OR D.EXTRA = 'N'"_s,
         u"SELECT SUM(C.APAGAR) AS VALOR FROM %A C INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
         "WHERE (D.BALCO LIKE '3211%') OR D.EXTRA = 'N'"_s,
         kFimAno,
         {},
         {}},
        // The liquidations, summed by the commitment's columns and month.
        {"RREO I (expense's liquidations)",
         u"SELECT X.CATEC, DESDIS.TIPO, X.ELEMENTO, DESDIS.ELEMENTO, SUM(X.PERIODO), SUM(X.ACUMULADO) "
         "FROM (SELECT DESPES.CATEC, DESPES.ELEMENTO, DESPES.FICHA, "
         "SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END) AS PERIODO, "
         "SUM(VIEWLIQ.VADEM) AS ACUMULADO FROM %A INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
         "WHERE VIEWLIQ.DATAE <= ? GROUP BY 1, 2, 3) X INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
         "GROUP BY X.CATEC, DESDIS.TIPO, X.ELEMENTO, DESDIS.ELEMENTO"_s,
         u"SELECT X.CATEC, DESDIS.TIPO, X.ELEMENTO, DESDIS.ELEMENTO, SUM(X.PERIODO), SUM(X.ACUMULADO) "
         "FROM (SELECT L.CATEC, L.ELEMENTO, L.FICHAE AS FICHA, "
         "SUM(CASE WHEN L.MESL >= ? THEN L.VADEM ELSE 0 END) AS PERIODO, SUM(L.VADEM) AS ACUMULADO "
         "FROM %A L WHERE L.MESL <= ? GROUP BY 1, 2, 3) X INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
         "GROUP BY X.CATEC, DESDIS.TIPO, X.ELEMENTO, DESDIS.ELEMENTO"_s,
         {},
         {QDate(2012, 9, 1), QDate(2012, 10, 31)},
         {201209, 201210},
         true},
        {"RREO I (deficit)",
         u"SELECT COALESCE(SUM(VIEWLIQ.VADEM),0) FROM %A INNER JOIN DESPES ON DESPES.PKEMP+0=VIEWLIQ.PKEMP "
         "INNER JOIN DESDIS ON DESDIS.FICHA+0=DESPES.FICHA WHERE DESDIS.EXTRA='N' AND VIEWLIQ.DATAE <= ?"_s,
         u"SELECT COALESCE(SUM(L.VADEM),0) FROM %A L INNER JOIN DESDIS ON DESDIS.FICHA = L.FICHAE "
         "WHERE DESDIS.EXTRA='N' AND L.MESL <= ?"_s,
         {},
         {QDate(2012, 8, 31)},
         {201208},
         true},
        {"RREO V (liquidations)",
         u"SELECT DESPES.CATEC, DESDIS.MODALIDADE, SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END), "
         "SUM(VIEWLIQ.VADEM) FROM %A INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
         "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
         "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE VIEWLIQ.DATAE <= ? "
         "GROUP BY DESPES.CATEC, DESDIS.MODALIDADE"_s,
         u"SELECT L.CATEC, DESDIS.MODALIDADE, SUM(CASE WHEN L.MESL >= ? THEN L.VADEM ELSE 0 END), SUM(L.VADEM) "
         "FROM %A L INNER JOIN DESDIS ON DESDIS.FICHA = L.FICHAE "
         "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE L.MESL <= ? "
         "GROUP BY L.CATEC, DESDIS.MODALIDADE"_s,
         {},
         {QDate(2012, 11, 1), kFimAno},
         {201211, 201212},
         true},
        {"RREO VII (liquidations)",
         u"SELECT DESPES.CATEC, SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END), "
         "SUM(VIEWLIQ.VADEM) FROM %A INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
         "WHERE VIEWLIQ.DATAE <= ? GROUP BY DESPES.CATEC"_s,
         u"SELECT L.CATEC, SUM(CASE WHEN L.MESL >= ? THEN L.VADEM ELSE 0 END), SUM(L.VADEM) "
         "FROM %A L WHERE L.MESL <= ? GROUP BY L.CATEC"_s,
         {},
         {kInicioAno, QDate(2012, 6, 30)},
         {201201, 201206},
         true},
        // Annex X sums them by record and link pair before the record's columns.
        {"RREO X (liquidations)",
         u"SELECT DESPES.FICHA, DESPES.VINGRUPO, DESPES.VINCODIGO, SUM(L.A) AS A, SUM(L.B) AS B "
         "FROM (SELECT VIEWLIQ.PKEMP, SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END) "
         "AS A, SUM(VIEWLIQ.VADEM) AS B FROM %A WHERE VIEWLIQ.DATAE <= ? GROUP BY 1) L "
         "INNER JOIN DESPES ON DESPES.PKEMP = L.PKEMP GROUP BY 1, 2, 3"_s,
         u"SELECT L.FICHAE AS FICHA, L.VINGRUPO, L.VINCODIGO, "
         "SUM(CASE WHEN L.MESL >= ? THEN L.VADEM ELSE 0 END) AS A, SUM(L.VADEM) AS B FROM %A L "
         "WHERE L.MESL <= ? GROUP BY 1, 2, 3"_s,
         {},
         {QDate(2012, 5, 1), QDate(2012, 6, 30)},
         {201205, 201206},
         true},
        {"RREO XI (liquidations)",
         u"SELECT COALESCE(SUM(VIEWLIQ.VADEM), 0) FROM %A INNER JOIN DESPES ON DESPES.PKEMP=VIEWLIQ.PKEMP "
         "WHERE VIEWLIQ.DATAE <=? AND (DESPES.CATEC LIKE '4%')"_s,
         u"SELECT COALESCE(SUM(L.VADEM), 0) FROM %A L WHERE L.MESL <= ? AND (L.CATEC LIKE '4%')"_s,
         {},
         {kFimAno},
         {201212},
         true},
        {"RREO XVI (liquidations)",
         u"SELECT DESPES.FICHA, SUM(CASE WHEN VIEWLIQ.DATAE >= ? THEN VIEWLIQ.VADEM ELSE 0 END), "
         "SUM(VIEWLIQ.VADEM) FROM %A INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP "
         "WHERE VIEWLIQ.DATAE <= ? GROUP BY 1"_s,
         u"SELECT L.FICHAE, SUM(CASE WHEN L.MESL >= ? THEN L.VADEM ELSE 0 END), SUM(L.VADEM) "
         "FROM %A L WHERE L.MESL <= ? GROUP BY 1"_s,
         {},
         {QDate(2012, 3, 1), QDate(2012, 4, 30)},
         {201203, 201204},
         true},
        // The health link's row, for every link at once.
        {"RREO XVI (health link's liquidations)",
         u"SELECT DESPES.VINGRUPO, DESPES.VINCODIGO, COALESCE(SUM(VIEWLIQ.VADEM), 0) FROM %A "
         "INNER JOIN DESPES ON DESPES.PKEMP = VIEWLIQ.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
         "WHERE DESDIS.FUNCAO = '10' AND VIEWLIQ.DATAE <= ? GROUP BY 1, 2"_s,
         u"SELECT L.VINGRUPO, L.VINCODIGO, COALESCE(SUM(L.VADEM), 0) FROM %A L "
         "INNER JOIN DESDIS ON DESDIS.FICHA = L.FICHAE WHERE DESDIS.FUNCAO = '10' AND L.MESL <= ? GROUP BY 1, 2"_s,
         {},
         {kFimAno},
         {201212},
         true},
    };
    return c;
}

// The rows as sorted texts: the groups come in no set order.
QStringList ordenadas(const db::Resultado& r) {
    QStringList l;
    for (const auto& linha : r.linhas) {
        QStringList campos;
        for (const QVariant& v : linha) campos << (v.isNull() ? u"<null>"_s : v.toString());
        l << campos.join(u'|');
    }
    l.sort();
    return l;
}

// The case as its builder reads it: summed when the run gives the sums;
// with `somados`, on the payables with one of those amounts.
db::Resultado executaSomado(db::Conexao& c, const CasoSomado& caso, bool* somada = nullptr,
                            anexo::ValoresAPagar somados = {}) {
    const anexo::FonteNoGrao grao = caso.liquidacoes      ? anexo::FonteLiquidacoesSomada(c)
                                    : caso.data.isValid() ? anexo::FonteAPagarSomada(c, caso.data, somados)
                                                          : anexo::FonteAPagarSomada(c, kFimExercicio, somados);
    if (somada) *somada = grao.somada;
    QVariantList parametros;
    if (caso.data.isValid()) parametros << caso.data;
    parametros << (grao.somada ? caso.depoisSomado : caso.depois);
    return db::buscaTodas(c, QString(grao.somada ? caso.somado : caso.comoEscrito).replace(u"%A"_s, grao.fonte),
                          parametros);
}

class APagarSomadoTest : public APagarExecucaoTest {
protected:
    QList<QStringList> comoEscritos() {
        QList<QStringList> r;
        for (const CasoSomado& caso : casosSomados()) {
            const db::Resultado linhas = executaSomado(conexao, caso);
            EXPECT_FALSE(linhas.linhas.isEmpty()) << caso.anexo;
            r << ordenadas(linhas);
        }
        return r;
    }
    // `liquidacoesSomadas`: what the liquidation cases expect (the payables'
    // expect `somadaEsperada`).
    void confere(const QList<QStringList>& esperado, bool somadaEsperada, bool liquidacoesSomadas) {
        for (qsizetype i = 0; i < casosSomados().size(); ++i) {
            SCOPED_TRACE(casosSomados()[i].anexo);
            bool somada = false;
            EXPECT_EQ(ordenadas(executaSomado(conexao, casosSomados()[i], &somada)), esperado[i]);
            EXPECT_EQ(somada, casosSomados()[i].liquidacoes ? liquidacoesSomadas : somadaEsperada);
        }
    }
};

TEST_F(APagarSomadoTest, OutsideARunEveryStatementIsReadAsWritten) {
    const anexo::FonteNoGrao grao = anexo::FonteAPagarSomada(conexao, kFimAno);
    EXPECT_FALSE(grao.somada);
    EXPECT_EQ(grao.fonte, u"CALCULA_APAGAR(?)"_s);
}

TEST_F(APagarSomadoTest, EveryStatementGivesTheSameGroupsAndSumsFromTheRunsSums) {
    const QList<QStringList> esperado = comoEscritos();
    for (const QStringList& l : esperado) ASSERT_FALSE(l.isEmpty());
    const anexo::ContagemAPagar antes = anexo::ContagemAPagarDoProcesso();
    anexo::ExecucaoAPagar execucao(conexao, anexo::ExecucaoAPagar::Periodo);
    // In a run of the whole period the liquidations are summed from their
    // first statement on, as the payables are.
    EXPECT_NE(anexo::FonteLiquidacoesSomada(conexao).fonte, u"VIEWLIQ"_s);
    confere(esperado, true, true);
    // Two dates summed, once each (31 August and 31 December), and the
    // liquidations once.
    EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentosSomados - antes.preenchimentosSomados, 3);
    confere(esperado, true, true);
    EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentosSomados - antes.preenchimentosSomados, 3);
    // The sums are fewer rows than the payables.
    EXPECT_LT(db::valorUnico(conexao, u"SELECT COUNT(*) FROM "_s + QLatin1String(anexo::kTabelaAPagarSomada)).toInt(),
              db::valorUnico(conexao, u"SELECT COUNT(*) FROM CALCULA_APAGAR(?)"_s, {kFimAno}).toInt());
    EXPECT_LT(
        db::valorUnico(conexao, u"SELECT COUNT(*) FROM "_s + QLatin1String(anexo::kTabelaLiquidacoesSomadas)).toInt(),
        db::valorUnico(conexao, u"SELECT COUNT(*) FROM VIEWLIQ"_s).toInt());
}

// In a print the first statement of a date reads the procedure as written;
// the payables' sums come from the second on, filled from the run's table of
// rows when a plain statement filled it first; the liquidations are read as
// written; the run's end empties the tables.
TEST_F(APagarSomadoTest, InAPrintTheSumsComeFromTheSecondStatementOfADate) {
    const QList<QStringList> esperado = comoEscritos();
    {
        anexo::ExecucaoAPagar execucao(conexao);
        // 31 December: a plain statement first, then one that fills the
        // table of rows; the sums are made from it.
        EXPECT_EQ(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
        EXPECT_NE(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
        bool somada = false;
        EXPECT_EQ(ordenadas(executaSomado(conexao, casosSomados()[2], &somada)), esperado[2]);
        EXPECT_TRUE(somada);
        // 31 August: read once as written, then summed.
        EXPECT_EQ(ordenadas(executaSomado(conexao, casosSomados()[4], &somada)), esperado[4]);
        EXPECT_FALSE(somada);
        EXPECT_EQ(ordenadas(executaSomado(conexao, casosSomados()[4], &somada)), esperado[4]);
        EXPECT_TRUE(somada);
        // The liquidations are read as written in a print, however often.
        EXPECT_EQ(anexo::FonteLiquidacoesSomada(conexao).fonte, u"VIEWLIQ"_s);
        confere(esperado, true, false);
    }
    EXPECT_EQ(db::valorUnico(conexao, u"SELECT COUNT(*) FROM "_s + QLatin1String(anexo::kTabelaAPagarSomada)).toInt(),
              0);
    EXPECT_EQ(linhasNaTabela(conexao), 0);
}

// The statements test the reserve a commitment points at by
// COALESCE(PKEMPA, 0): a reserve commitment of key 0 counts for every
// commitment that points at none, on the sums as in the statements.
TEST_F(APagarSomadoTest, AReserveOfKeyZeroCountsForTheCommitmentsThatPointAtNone) {
    db::executaSql(conexao,
                   u"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) "
                   u"SELECT 0, MIN(FICHA), CAST('2012-01-02' AS DATE), 0, 'RD' FROM DESPES"_s);
    const QList<QStringList> esperado = comoEscritos();
    anexo::ExecucaoAPagar execucao(conexao, anexo::ExecucaoAPagar::Periodo);
    confere(esperado, true, true);
}

// A summed table an earlier version made, without the columns added since:
// they are added, and the statements read the sums.
TEST_F(APagarSomadoTest, ASummedTableOfAnEarlierVersionGetsTheColumnsAddedSince) {
    const QList<QStringList> esperado = comoEscritos();
    db::executaSql(conexao, u"CREATE GLOBAL TEMPORARY TABLE "_s + QLatin1String(anexo::kTabelaAPagarSomada) +
                                u" (DATA DATE NOT NULL, FICHA INTEGER, FICHAE INTEGER, CATEC VARCHAR(40), "
                                u"TIPO VARCHAR(20), ELEMENTO VARCHAR(20), VINGRUPO VARCHAR(20), VINCODIGO VARCHAR(20), "
                                u"TPEM VARCHAR(20), RESERVA SMALLINT, MESE INTEGER, APAGAR NUMERIC(18,2), "
                                u"PROCESSADO NUMERIC(18,2), NPROCESSADO NUMERIC(18,2), VAPAG NUMERIC(18,2), "
                                u"QUANTAS INTEGER) ON COMMIT PRESERVE ROWS"_s);
    anexo::ExecucaoAPagar execucao(conexao, anexo::ExecucaoAPagar::Periodo);
    confere(esperado, true, true);
}

// A database whose summed tables another user made without the grant, with
// a column of another type (adding the missing ones does not help): the
// statements are read as written, on the run's table of rows.
TEST_F(APagarSomadoTest, WhenTheSummedTableCannotBeWrittenTheStatementsAreReadAsWritten) {
    const QList<QStringList> esperado = comoEscritos();
    db::ParametrosConexao p;
    p.banco = copia.banco;
    p.usuario = u"SYSDBA"_s;
    p.papel.clear();
    {
        db::Conexao outra(p);
        outra.abre();
        for (const char* tabela : {anexo::kTabelaAPagarSomada, anexo::kTabelaLiquidacoesSomadas})
            db::executaSql(outra, u"CREATE GLOBAL TEMPORARY TABLE "_s + QLatin1String(tabela) +
                                      u" (DATA DATE NOT NULL, FICHAE DATE) ON COMMIT PRESERVE ROWS"_s);
    }
    anexo::ExecucaoAPagar execucao(conexao, anexo::ExecucaoAPagar::Periodo);
    confere(esperado, false, false);
    EXPECT_TRUE(anexo::APagarReaproveitado(conexao));
}

// A statement that only sums some amounts reads the payables with one of
// them: the source holds exactly those, with the same sums, outside a run
// (the procedure's rows summed by commitment first) and on the run's rows.
// On the demo most payables of the year's end have neither amount.
TEST_F(APagarExecucaoTest, ASourceForSumsHoldsOnlyThePayablesWithAnAmountToSum) {
    using V = anexo::ValorAPagar;
    const struct {
        anexo::ValoresAPagar somados;
        const char* teste;
    } casosValores[] = {
        {V::NaoProcessado, "NPROCESSADO <> 0"},
        {V::APagar, "APAGAR <> 0"},
        {V::NaoProcessado | V::APagar, "NPROCESSADO <> 0 OR APAGAR <> 0"},
    };
    const QString contaESoma = u"SELECT COUNT(*), SUM(APAGAR), SUM(NPROCESSADO) FROM %1"_s;
    const QVector<QVariant> todas =
        db::buscaTodas(conexao, contaESoma.arg(u"CALCULA_APAGAR(?)"_s), {kFimAno}).linhas[0];
    const auto confere = [&](const char* onde) {
        for (const auto& caso : casosValores) {
            SCOPED_TRACE(std::string(onde) + ": " + caso.teste);
            const QVector<QVariant> comValor =
                db::buscaTodas(conexao, u"SELECT COUNT(*) FROM CALCULA_APAGAR(?) WHERE "_s + QLatin1String(caso.teste),
                               {kFimAno})
                    .linhas[0];
            const QVector<QVariant> r =
                db::buscaTodas(conexao, contaESoma.arg(anexo::FonteAPagar(conexao, kFimAno, caso.somados) + u" A"_s),
                               {kFimAno})
                    .linhas[0];
            EXPECT_EQ(r[0].toInt(), comValor[0].toInt());
            EXPECT_LT(r[0].toInt(), todas[0].toInt() / 2);
            if (caso.somados & V::APagar) EXPECT_EQ(anexo::Centavos(r[1]), anexo::Centavos(todas[1]));
            if (caso.somados & V::NaoProcessado) EXPECT_EQ(anexo::Centavos(r[2]), anexo::Centavos(todas[2]));
        }
    };
    confere("fora de uma execução");
    anexo::ExecucaoAPagar execucao(conexao);
    anexo::FonteAPagar(conexao, kFimAno);
    ASSERT_NE(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
    confere("nas linhas da execução");
}

// Each summed statement with the amounts its builder names gives the groups
// that have something to sum with the same sums as through every payable,
// outside a run and from the run's sums.
TEST_F(APagarSomadoTest, EachStatementOnThePayablesWithItsAmountsGivesTheSameSums) {
    using V = anexo::ValorAPagar;
    const QHash<QString, anexo::ValoresAPagar> somadosPorCaso{
        {u"RREO I"_s, V::NaoProcessado},
        {u"RREO V"_s, V::NaoProcessado},
        {u"RREO VII"_s, V::NaoProcessado},
        {u"RREO X (year's end)"_s, V::NaoProcessado | V::APagar},
        {u"RREO X (balance to pay)"_s, V::APagar},
        {u"RREO IX"_s, V::APagar},
        {u"RREO XI"_s, V::NaoProcessado},
        {u"RREO XVI (expense)"_s, V::NaoProcessado},
        {u"RREO XVI (health link)"_s, V::NaoProcessado},
        {u"RGF I"_s, V::APagar},
    };
    // The rows as sorted texts, without a group whose sums (the statement's
    // last columns, one for each amount) are all zero.
    const auto comAlgo = [](const db::Resultado& r, anexo::ValoresAPagar somados) {
        const int somas = (somados & V::APagar ? 1 : 0) + (somados & V::NaoProcessado ? 1 : 0);
        db::Resultado semZeros = r;
        semZeros.linhas.removeIf([somas](const QVector<QVariant>& l) {
            for (int i = l.size() - somas; i < l.size(); ++i)
                if (anexo::Centavos(l[i]) != 0) return false;
            return true;
        });
        return ordenadas(semZeros);
    };
    QList<QStringList> esperado;
    for (const CasoSomado& caso : casosSomados())
        if (somadosPorCaso.contains(QLatin1String(caso.anexo)))
            esperado << comAlgo(executaSomado(conexao, caso), somadosPorCaso[QLatin1String(caso.anexo)]);
    ASSERT_EQ(esperado.size(), somadosPorCaso.size());
    const auto confere = [&](bool somadaEsperada) {
        qsizetype i = 0;
        for (const CasoSomado& caso : casosSomados()) {
            if (!somadosPorCaso.contains(QLatin1String(caso.anexo))) continue;
            SCOPED_TRACE(caso.anexo);
            const anexo::ValoresAPagar somados = somadosPorCaso[QLatin1String(caso.anexo)];
            bool somada = false;
            const db::Resultado r = executaSomado(conexao, caso, &somada, somados);
            EXPECT_FALSE(esperado[i].isEmpty());
            EXPECT_EQ(comAlgo(r, somados), esperado[i++]);
            EXPECT_EQ(somada, somadaEsperada);
        }
    };
    confere(false);
    anexo::ExecucaoAPagar execucao(conexao, anexo::ExecucaoAPagar::Periodo);
    confere(true);
}

}  // namespace
