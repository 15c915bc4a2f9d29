// The payables computed once per run: every annex's statement on the
// payables gives, on the demo, the same rows through the run's table as
// through the procedure, and the run falls back to the procedure whenever
// the table cannot be used.
#include <QDate>
#include <gtest/gtest.h>

#include <memory>

#include "core/anexo/APagarExecucao.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"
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
    // The cases read four dates: 31 August, 31 October, 31 December, 1 January.
    EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentos - antes, 4);
    EXPECT_NE(anexo::FonteAPagar(conexao, kFimAno), u"CALCULA_APAGAR(?)"_s);
    // Computed once per date: a second read of each adds no row.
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
    conexao.fecha();  // the attachment's rows go with it
    conexao.abre();
    conferePorCaso(esperado);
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

}  // namespace
