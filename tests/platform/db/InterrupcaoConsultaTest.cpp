// A request to end (SIGTERM, Ctrl+C) while a print's statement runs long on
// a large ledger: the statement is cancelled through the engine within
// seconds and the build sees a cancel (OperacaoCancelada), not a database
// error; a statement that would start afterwards within the build is
// refused, and the statements of the program's own end still run. It used
// to take the statement's whole time (33 s on the largest demo) to end.
//
// The request lasts for the rest of the process: each test runs in a
// process of its own (ctest runs them so).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <pthread.h>
#include <csignal>
#include <ibase.h>
#include <thread>
#include <unistd.h>

#include "platform/db/Auxiliares.h"
#include "platform/db/Consulta.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/text/OperacaoCancelada.h"
#include "tests/platform/db/BancoTeste.h"

using namespace Qt::StringLiterals;

namespace {

// A selectable procedure that gives its first row at once and its second
// only after minutes of work; a cross join whose count takes hours.
const char* kBanco = R"(
CREATE TABLE T (N INTEGER);
SET TERM ^ ;
CREATE PROCEDURE LENTO RETURNS (I INTEGER) AS
DECLARE N BIGINT = 0;
BEGIN
  I = 1;
  SUSPEND;
  WHILE (N < 900000000000) DO N = N + 1;
  I = 2;
  SUSPEND;
END^
SET TERM ; ^
)";
// (about 150 rows in RDB$FIELDS: some 10^11 combinations)
const QString kCruzamento =
    u"SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B CROSS JOIN RDB$FIELDS C CROSS JOIN RDB$FIELDS D "
    u"CROSS JOIN RDB$FIELDS E"_s;

class InterrupcaoConsulta : public ::testing::Test {
protected:
    void SetUp() override {
        if (db::terminoSolicitado())
            GTEST_SKIP() << "a request to end lasts for the process: one test per process (as ctest runs them)";
        // As the program sets it up, before its first connection.
        db::aoSinalDeTermino(QCoreApplication::instance(), [] {});
        ASSERT_TRUE(pasta.isValid());
        banco = teste::criaBanco(pasta, QString::fromLatin1(kBanco));
        conexao = std::make_unique<db::Conexao>(teste::parametros(banco));
        conexao->abre();
    }
    void TearDown() override {
        if (sinal.joinable()) sinal.join();
    }

    // From another thread: once the engine works on the statement this
    // (the test's) thread is about to run (the thread has spent a second of
    // CPU since), the process sends itself SIGTERM. The work is read on the
    // thread's own CPU clock, not in the engine's monitoring tables: a
    // second attachment reading them left the engine spinning in its
    // detach now and then. Should the statement not be cancelled within two
    // minutes, the test cancels it itself, so that a failure ends instead of
    // running for hours.
    void terminaDuranteAConsulta() {
        const unsigned int alvo = *conexao->handle();
        clockid_t relogio{};
        ASSERT_EQ(pthread_getcpuclockid(pthread_self(), &relogio), 0);
        const auto cpu = [relogio] {
            timespec t{};
            clock_gettime(relogio, &t);
            return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
        };
        const auto inicio = cpu();
        sinal = std::thread([this, alvo, cpu, inicio] {
            const QDeadlineTimer prazo(120000);
            while (cpu() - inicio < std::chrono::seconds(1) && !prazo.hasExpired()) QThread::msleep(20);
            enviado = ::kill(::getpid(), SIGTERM) == 0;
            const QDeadlineTimer limite(120000);
            while (!fim.load() && !limite.hasExpired()) QThread::msleep(20);
            if (fim.load()) return;
            ISC_STATUS_ARRAY status;
            isc_db_handle h = alvo;
            fb_cancel_operation(status, &h, fb_cancel_raise);
        });
    }

    // What a build meets after the request, and the program's end after it.
    void depoisDoPedido() {
        EXPECT_TRUE(db::terminoSolicitado());
        {
            const db::InterrupcaoNoTermino build;
            EXPECT_THROW(db::valorUnico(*conexao, u"SELECT 1 FROM RDB$DATABASE"_s), OperacaoCancelada)
                << "a statement started after the request within a build";
        }
        // Outside a build the statements run, on the same attachment.
        EXPECT_EQ(db::valorUnico(*conexao, u"SELECT 1 FROM RDB$DATABASE"_s).toInt(), 1);
        db::executaSql(*conexao, u"INSERT INTO T (N) VALUES (7)"_s);
        EXPECT_EQ(db::valorUnico(*conexao, u"SELECT SUM(N) FROM T"_s).toInt(), 7);
        conexao->fecha();
        EXPECT_FALSE(conexao->conectada());
    }

    QTemporaryDir pasta;
    QString banco;
    std::unique_ptr<db::Conexao> conexao;
    std::thread sinal;
    std::atomic<bool> enviado{false}, fim{false};
};

// The cancel is sent within seconds of the signal; a loaded machine may
// take a while to run what follows, hence the generous bound.
constexpr qint64 kLimiteMs = 60000;

}  // namespace

TEST_F(InterrupcaoConsulta, PedidoDuranteUmaConsultaLongaACancela) {
    QElapsedTimer tempo;
    terminaDuranteAConsulta();
    {
        const db::InterrupcaoNoTermino build;
        tempo.start();
        EXPECT_THROW(db::valorUnico(*conexao, kCruzamento), OperacaoCancelada);
    }
    const qint64 decorrido = tempo.elapsed();
    fim = true;
    sinal.join();
    EXPECT_TRUE(enviado.load());
    EXPECT_LT(decorrido, kLimiteMs) << "the statement ran on after the request";
    depoisDoPedido();
}

TEST_F(InterrupcaoConsulta, PedidoDuranteABuscaDeUmaLinhaACancela) {
    db::Consulta q(*conexao);
    q.setSql(u"SELECT I FROM LENTO"_s);
    q.abre();  // the first row, outside the build
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.valor(0).toInt(), 1);
    QElapsedTimer tempo;
    terminaDuranteAConsulta();
    {
        const db::InterrupcaoNoTermino build;
        tempo.start();
        EXPECT_THROW(q.proximo(), OperacaoCancelada);
    }
    const qint64 decorrido = tempo.elapsed();
    fim = true;
    sinal.join();
    EXPECT_TRUE(enviado.load());
    EXPECT_LT(decorrido, kLimiteMs) << "the fetch ran on after the request";
    q.fecha();
    depoisDoPedido();
}
