// Fetch speed of the database layer against isql-fb on the same query.
// Usage: bench_db [rows]   (default 300000)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/db/Consulta.h"

using namespace Qt::StringLiterals;

namespace {

// Both sides run this one text, so they read the same rows in the same order. Column positions
// matter: main sums index 3, VALOR.
const char* kConsulta = "SELECT ID, NOME, CODIGO, VALOR, DIA, TAXA FROM MOV ORDER BY ID";

// Feeds `entrada` to isql-fb on standard input; closing the write channel is the end of input that
// lets it finish. Without `saida` the output goes to the null device, so no time is spent piping
// rows back here. The wait has no time limit; a program that does not start gives false.
bool rodaIsql(const QString& entrada, const QStringList& argumentos, QByteArray* saida = nullptr) {
    QProcess isql;
    isql.setProcessChannelMode(QProcess::SeparateChannels);
    if (!saida) isql.setStandardOutputFile(QProcess::nullDevice());
    isql.start(u"isql-fb"_s, argumentos);
    isql.write(entrada.toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(-1)) return false;
    if (saida) *saida = isql.readAllStandardOutput();
    const QByteArray erros = isql.readAllStandardError();
    if (!erros.isEmpty()) std::fprintf(stderr, "%s\n", erros.constData());
    return isql.exitCode() == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300000;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"BENCH.FDB"_s);

    const QString cria =
        u"SET SQL DIALECT 3;\n"
        "CREATE DATABASE '%1' USER 'UWNCHGY3' PASSWORD 'wuxo' DEFAULT CHARACTER SET WIN1252;\n"
        "CREATE TABLE MOV (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), CODIGO CHAR(12),\n"
        "  VALOR NUMERIC(15,2), DIA DATE, TAXA DOUBLE PRECISION);\n"
        "COMMIT;\nSET TERM ^ ;\n"
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
        "  WHILE (I <= %2) DO BEGIN\n"
        "    INSERT INTO MOV VALUES (:I, 'Empenho de serviço nº ' || :I, '3.1.90.' || MOD(:I, 100),\n"
        "      :I * 1.25, DATEADD(MOD(:I, 365) DAY TO DATE '2010-01-01'), :I / 7.0);\n"
        "    I = I + 1; END END^\n"
        "SET TERM ; ^\nCOMMIT;\n"_s.arg(arquivo)
            .arg(linhas);
    std::printf("Criando %d linhas...\n", linhas);
    if (!rodaIsql(cria, {u"-q"_s})) return 1;

    // The layer: attach, run, convert every value of every row.
    QElapsedTimer relogio;
    relogio.start();
    qint64 contadas = 0;
    double soma = 0;
    {
        // The inner scope destroys the query and the connection before the clock is read, so their
        // teardown counts in the layer's time.
        db::ParametrosConexao p;
        p.banco = arquivo;
        db::Conexao conexao(p);
        conexao.abre();
        db::Consulta q(conexao);
        q.setSql(QString::fromLatin1(kConsulta));
        for (q.abre(); !q.eof(); q.proximo()) {
            const QVector<QVariant> linha = q.linha();
            // Gives a total to check: 4 rows add up to 1.25 + 2.50 + 3.75 + 5.00 = 12.50.
            soma += linha[3].toDouble();
            ++contadas;
        }
    }
    const double tempoCamada = relogio.nsecsElapsed() / 1e9;

    // isql-fb: attach, run, print every row (to /dev/null).
    relogio.restart();
    // This time includes starting the isql-fb process, besides attaching and printing.
    if (!rodaIsql(u"SET LIST OFF; %1;\n"_s.arg(QString::fromLatin1(kConsulta)),
                  {u"-q"_s, u"-user"_s, u"UWNCHGY3"_s, u"-password"_s, u"wuxo"_s, u"-ch"_s, u"WIN1252"_s, arquivo}))
        return 1;
    const double tempoIsql = relogio.nsecsElapsed() / 1e9;

    std::printf("linhas lidas pela camada: %lld (soma %.2f)\n", contadas, soma);
    // Above 1 the layer is the slower: 0.6 s against 0.3 s prints 2.00.
    std::printf("camada:  %.3f s\nisql-fb: %.3f s\nrazão camada/isql-fb: %.2f\n", tempoCamada, tempoIsql,
                tempoCamada / tempoIsql);
    return 0;
}
