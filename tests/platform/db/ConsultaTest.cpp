/*
 * Checks the database layer against a real Firebird file: values going in as parameters and coming
 * back, parameter parsing, transactions, error codes and the life of a connection. The fixture
 * builds a new database from one script and opens a connection to it; the tests then work through
 * the one-shot helpers executaSql, valorUnico and buscaTodas, or through a Consulta where they
 * need the cursor, the field data or a statement run again. What one connection shows to others is
 * checked by opening a second Conexao on the same file. The parser test and the missing-file test
 * need no tables and stand outside the fixture.
 */
#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include "platform/db/Auxiliares.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "tests/platform/db/BancoTeste.h"

using namespace Qt::StringLiterals;

using namespace db;

namespace {

// SET TERM makes ^ the terminator while the procedures are created; otherwise isql would cut them
// at the first ; inside their bodies. DOBRO has no SUSPEND and is run with EXECUTE PROCEDURE,
// while SERIE suspends once per number and is read with SELECT. The text must stay plain ASCII,
// since the fixture converts it with fromLatin1.
const char* kTabelas = R"(
CREATE TABLE CLI (
  ID INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(80),
  UF CHAR(4),
  VALOR NUMERIC(15,2),
  TAXA DOUBLE PRECISION,
  GRANDE BIGINT,
  DIA DATE,
  MOMENTO TIMESTAMP,
  HORA TIME,
  ATIVO BOOLEAN,
  TEXTO BLOB SUB_TYPE TEXT,
  PDF BLOB SUB_TYPE BINARY,
  BRUTO CHAR(3) CHARACTER SET OCTETS);
SET TERM ^ ;
CREATE PROCEDURE DOBRO (N INTEGER) RETURNS (R INTEGER) AS BEGIN R = N * 2; END^
CREATE PROCEDURE SERIE (N INTEGER) RETURNS (I INTEGER) AS BEGIN I = 1; WHILE (I <= N) DO BEGIN SUSPEND; I = I + 1; END END^
SET TERM ; ^
)";

// Each test gets its own folder, file and connection, so tests can count rows in CLI without
// seeing those of another test.
class ConsultaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // conexao.
        ASSERT_TRUE(pasta.isValid());
        arquivo = teste::criaBanco(pasta, QString::fromLatin1(kTabelas));
        conexao = std::make_unique<Conexao>(teste::parametros(arquivo));
        conexao->abre();
    }
    // Declared before conexao on purpose of destruction order: members are destroyed in reverse,
    // so the connection is gone before the folder and the file in it are removed.
    QTemporaryDir pasta;
    QString arquivo;
    std::unique_ptr<Conexao> conexao;
};

TEST_F(ConsultaTest, ValoresVoltamComOTipoEOConteudoGravados) {
    QByteArray pdf;
    // 251 is prime, so the pattern does not line up with block sizes that are powers of two, and a
    // lost or swapped block shows up in the comparison. The data holds zero bytes and is longer
    // than the 65535 bytes that one Firebird blob segment can carry.
    for (int i = 0; i < 100000; ++i) pdf.append(static_cast<char>(i % 251));
    // 34 characters repeated 2000 times give 68000, also more than one segment holds, here with
    // accents and a dash that must survive the conversion in both directions.
    const QString memo = u"Relatório de Gestão Fiscal – ações"_s.repeated(2000);
    // The values are matched to the names by their order in the statement, so the list must follow
    // the VALUES clause.
    executaSql(*conexao,
               "INSERT INTO CLI (ID, NOME, UF, VALOR, TAXA, GRANDE, DIA, MOMENTO, HORA, ATIVO, TEXTO, PDF, BRUTO) "
               "VALUES (:ID, :NOME, :UF, :VALOR, :TAXA, :GRANDE, :DIA, :MOMENTO, :HORA, :ATIVO, :TEXTO, :PDF, :BRUTO)",
               {1, u"São João"_s, u"MS"_s, 1234.56, 0.125, qlonglong(9000000000LL), QDate(2010, 12, 31),
                QDateTime(QDate(2010, 2, 28), QTime(23, 59, 58, 123)), QTime(7, 30), true, memo, pdf,
                QByteArray("\x01\x02\xFF", 3)});
    Consulta q(*conexao);
    q.setSql("SELECT * FROM CLI");
    q.abre();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.valor("ID"), QVariant(1));
    EXPECT_EQ(q.valor("NOME").toString(), u"São João"_s);
    EXPECT_EQ(q.valor("UF").toString(), u"MS  "_s) << "CHAR comes back as stored, padded";
    // The column is an exact decimal, yet it is handed out as a double; its two decimal places are
    // still known from escala below.
    EXPECT_EQ(q.valor("VALOR").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(q.valor("VALOR").toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(q.valor("TAXA").toDouble(), 0.125);
    EXPECT_EQ(q.valor("GRANDE").toLongLong(), 9000000000LL);
    EXPECT_EQ(q.valor("DIA").toDate(), QDate(2010, 12, 31));
    EXPECT_EQ(q.valor("MOMENTO").toDateTime(), QDateTime(QDate(2010, 2, 28), QTime(23, 59, 58, 123)));
    EXPECT_EQ(q.valor("HORA").toTime(), QTime(7, 30));
    EXPECT_EQ(q.valor("ATIVO"), QVariant(true));
    EXPECT_EQ(q.valor("TEXTO").toString(), memo);
    EXPECT_EQ(q.valor("PDF").toByteArray(), pdf);
    // The explicit length makes the value three raw bytes. They fill the CHAR(3) column, so no
    // padding is added, and byte FF must pass without any character conversion.
    EXPECT_EQ(q.valor("BRUTO").toByteArray(), QByteArray("\x01\x02\xFF", 3));

    // Lengths are the declared ones in characters, 4 and 80. Counting bytes at four per character,
    // as in UTF8, would give 16 and 320.
    const auto& c = q.campos();
    EXPECT_EQ(c[q.indiceCampo("UF")].tipo, TipoCampo::Texto);
    EXPECT_EQ(c[q.indiceCampo("UF")].tamanho, 4);
    EXPECT_EQ(c[q.indiceCampo("NOME")].tipo, TipoCampo::TextoVariavel);
    EXPECT_EQ(c[q.indiceCampo("NOME")].tamanho, 80);
    EXPECT_EQ(c[q.indiceCampo("VALOR")].tipo, TipoCampo::Numerico);
    EXPECT_EQ(c[q.indiceCampo("VALOR")].escala, 2);
    EXPECT_EQ(c[q.indiceCampo("TEXTO")].tipo, TipoCampo::Memo);
    EXPECT_EQ(c[q.indiceCampo("PDF")].tipo, TipoCampo::Binario);
    EXPECT_FALSE(c[q.indiceCampo("ID")].aceitaNulo);
    EXPECT_EQ(c[q.indiceCampo("ID")].tabela, u"CLI"_s);
    q.proximo();
    EXPECT_TRUE(q.eof());
}

// Covers nulls bound as parameters of several types, and UF, which the INSERT leaves out and the
// SELECT reads as null too.
TEST_F(ConsultaTest, NulosIdaEVolta) {
    executaSql(*conexao, "INSERT INTO CLI (ID, NOME, VALOR, DIA, TEXTO, PDF) VALUES (?, ?, ?, ?, ?, ?)",
               {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    const Resultado r = buscaTodas(*conexao, "SELECT NOME, VALOR, DIA, TEXTO, PDF, UF FROM CLI");
    ASSERT_EQ(r.linhas.size(), 1);
    for (const QVariant& v : r.linhas[0]) EXPECT_TRUE(v.isNull());
}

TEST_F(ConsultaTest, AcentosWin1252SaoGravadosComoUmByteCada) {
    // All 42 characters exist in WIN1252 and take one UTF-16 unit each, so the octet count in the
    // column must equal texto.size(). Stored as UTF-8 the text would be longer: € alone takes
    // three bytes. Ç is the 21st character, which the SUBSTRING below relies on; keep it there
    // when changing the text.
    const QString texto = u"ÁÉÍÓÚáéíóúÂÊÔâêôÃÕãõÇçÀàÜü ºª§ “aspas” – €"_s;
    executaSql(*conexao, "INSERT INTO CLI (ID, NOME) VALUES (1, :N)", {texto});
    EXPECT_EQ(valorUnico(*conexao, "SELECT NOME FROM CLI WHERE ID = 1").toString(), texto);
    EXPECT_EQ(valorUnico(*conexao, "SELECT OCTET_LENGTH(NOME) FROM CLI").toInt(), texto.size());
    EXPECT_EQ(valorUnico(*conexao, "SELECT ASCII_VAL(SUBSTRING(NOME FROM 21 FOR 1)) FROM CLI").toInt(), 0xC7)
        << "Ç is byte C7 in WIN1252";
    // A literal in the statement text goes the same way.
    executaSql(*conexao, "INSERT INTO CLI (ID, NOME) VALUES (2, 'Exercício Orçamentário')");
    EXPECT_EQ(valorUnico(*conexao, "SELECT NOME FROM CLI WHERE ID = 2").toString(), u"Exercício Orçamentário"_s);
    // Finds the row written from a literal by means of a parameter, which works only if both ways
    // store and compare the same bytes.
    EXPECT_EQ(valorUnico(*conexao, "SELECT ID FROM CLI WHERE NOME = :N", {u"Exercício Orçamentário"_s}), QVariant(2));
}

TEST_F(ConsultaTest, ApostrofoChegaIntactoPeloParametro) {
    // Pasted into the statement, the apostrophe would end the literal early. As a parameter it is
    // plain data: the row 'fica' must survive, so the count stays 2, and the whole text must come
    // back.
    const QString nome = u"Câmara Municipal de Pau D'Alho'; DELETE FROM CLI; --"_s;
    executaSql(*conexao, "INSERT INTO CLI (ID, NOME) VALUES (1, 'fica')");
    executaSql(*conexao, "INSERT INTO CLI (ID, NOME) VALUES (2, :NOME)", {nome});
    EXPECT_EQ(valorUnico(*conexao, "SELECT COUNT(*) FROM CLI").toInt(), 2);
    EXPECT_EQ(valorUnico(*conexao, "SELECT NOME FROM CLI WHERE ID = 2").toString(), nome);
    EXPECT_EQ(valorUnico(*conexao, "SELECT ID FROM CLI WHERE NOME = ?", {nome}), QVariant(2));
}

TEST_F(ConsultaTest, ParametrosComNomeRepetidoPosicionaisEEmTextoLiteral) {
    executaSql(*conexao, "INSERT INTO CLI (ID, NOME, UF) VALUES (1, ':NAO', 'XX')");
    Consulta q(*conexao);
    q.setSql("SELECT ID FROM CLI WHERE NOME = ':NAO' AND (ID = :ID OR ID = :ID + 10) AND UF = ?");
    // The two :ID and the ? take one place each; ':NAO' inside the quotes is text and takes none.
    EXPECT_EQ(q.nomesParametros().size(), 3);
    q.setParametros({7, 7, u"XX"_s});
    // The name is matched without regard to case. With 1 in both places the condition reads ID = 1
    // OR ID = 1 + 10 and finds the row; the earlier 7 would look for 7 or 17 and find nothing. UF
    // matches although CHAR(4) pads 'XX', since SQL ignores trailing blanks in this comparison.
    q.setParametro("id", 1);  // both places of the name
    q.abre();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.valor(0), QVariant(1));
    EXPECT_THROW(q.setParametro("NENHUM", 1), ErroUso);
}

// Named parameters become ? and their names are listed in order of appearance, while a ? already
// there also takes a place in the list. A doubled apostrophe does not end a literal, and a --
// comment ends at the line break, so :Z on the next line counts.
TEST(TraduzParametros, SoForaDeTextosNomesEComentarios) {
    struct Caso {
        const char* sql;
        const char* esperado;
        QStringList nomes;
    } casos[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :B_2", "SELECT * FROM T WHERE A = ? AND B = ?", {"A", "B_2"}},
        {"SELECT ':X', \"A:B\" FROM T WHERE C = ?", "SELECT ':X', \"A:B\" FROM T WHERE C = ?", {""}},
        {"SELECT 'it''s :x' FROM T -- :Y\nWHERE A = :Z /* :W */",
         "SELECT 'it''s :x' FROM T -- :Y\nWHERE A = ? /* :W */",
         {"Z"}},
        {"UPDATE T SET D = '01.01.2010'", "UPDATE T SET D = '01.01.2010'", {}},
    };
    for (const auto& c : casos) {
        QStringList nomes;
        EXPECT_EQ(traduzParametros(QString::fromUtf8(c.sql), nomes), QString::fromUtf8(c.esperado)) << c.sql;
        EXPECT_EQ(nomes, c.nomes) << c.sql;
    }
}

// The binary value of 1.005 lies slightly below it, so rounding that value would give 1.00; the
// expected 1.01 comes from rounding the decimal digits, half away from zero, also for negatives.
// 2.675 is a like case, and 0.125 is an exact tie that goes to 0.13.
TEST_F(ConsultaTest, DecimaisDosParametrosArredondamNaFormaDecimal) {
    struct Caso {
        QVariant entrada;
        double esperado;
    } casos[] = {{1.005, 1.01},    {-1.005, -1.01},     {0.125, 0.13}, {2.675, 2.68},
                 {1234.5, 1234.5}, {u"10.25"_s, 10.25}, {7, 7.0},      {123456789012.34, 123456789012.34}};
    int id = 0;
    for (const auto& c : casos) {
        // A new ID for each case avoids a key clash and lets the SELECT read back just this case's
        // row.
        executaSql(*conexao, "INSERT INTO CLI (ID, VALOR) VALUES (?, ?)", {++id, c.entrada});
        EXPECT_DOUBLE_EQ(valorUnico(*conexao, "SELECT VALOR FROM CLI WHERE ID = ?", {id}).toDouble(), c.esperado)
            << c.entrada.toString().toStdString();
    }
}

TEST_F(ConsultaTest, ExecutaDizQuantasLinhasMudou) {
    for (int i = 1; i <= 5; ++i) executaSql(*conexao, "INSERT INTO CLI (ID, VALOR) VALUES (?, 1)", {i});
    // IDs 3, 4 and 5 match, hence 3. A statement that matches no row returns 0 and is not an
    // error.
    EXPECT_EQ(executaSql(*conexao, "UPDATE CLI SET VALOR = 2 WHERE ID > ?", {2}), 3);
    EXPECT_EQ(executaSql(*conexao, "DELETE FROM CLI WHERE ID = 99"), 0);
}

TEST_F(ConsultaTest, ProcedimentosExecutavelESelecionavel) {
    Consulta q(*conexao);
    q.setSql("EXECUTE PROCEDURE DOBRO(:N)");
    q.setParametro("N", 21);
    // The output values of EXECUTE PROCEDURE are offered as a result of a single row, so the same
    // eof, valor and proximo calls work as for a SELECT.
    q.abre();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.valor("R"), QVariant(42));
    q.proximo();
    EXPECT_TRUE(q.eof());
    const Resultado r = buscaTodas(*conexao, "SELECT I FROM SERIE(?)", {4});
    ASSERT_EQ(r.linhas.size(), 4);
    EXPECT_EQ(r.linhas[3][0], QVariant(4));
}

// An empty result gives an invalid QVariant. A row holding NULL is checked with isNull, which is
// true for an invalid QVariant as well, so callers cannot use isNull to tell the two apart.
TEST_F(ConsultaTest, ValorUnicoSemLinhaOuNuloDaInvalido) {
    EXPECT_FALSE(valorUnico(*conexao, "SELECT NOME FROM CLI").isValid());
    executaSql(*conexao, "INSERT INTO CLI (ID) VALUES (1)");
    EXPECT_TRUE(valorUnico(*conexao, "SELECT NOME FROM CLI").isNull());
}

TEST_F(ConsultaTest, ConsultaReusadaComOutrosParametros) {
    Consulta ins(*conexao);
    ins.setSql("INSERT INTO CLI (ID, NOME) VALUES (:ID, :NOME)");
    // The statement is set once and run 50 times. A value left over from the previous round would
    // break the primary key, and the sum 50 * 51 / 2 = 1275 confirms that each ID went in.
    for (int i = 1; i <= 50; ++i) {
        ins.setParametro("ID", i);
        ins.setParametro("NOME", u"n%1"_s.arg(i));
        ins.executa();
    }
    EXPECT_EQ(valorUnico(*conexao, "SELECT SUM(ID) FROM CLI").toLongLong(), 1275);
}

// ---- transactions ----

TEST_F(ConsultaTest, TransacaoExplicitaConfirmaOuDesfaz) {
    // The helpers take only the connection, yet work within the transaction started on it; that is
    // why the uncommitted row is visible here and not from outra.
    Transacao t;
    t.inicia(*conexao);
    EXPECT_TRUE(conexao->emTransacao());
    executaSql(*conexao, "INSERT INTO CLI (ID) VALUES (1)");
    EXPECT_EQ(valorUnico(*conexao, "SELECT COUNT(*) FROM CLI").toInt(), 1) << "seen inside the transaction";
    {
        Conexao outra(teste::parametros(arquivo));
        outra.abre();
        EXPECT_EQ(valorUnico(outra, "SELECT COUNT(*) FROM CLI").toInt(), 0) << "not seen before commit";
    }
    t.rollback();
    EXPECT_FALSE(conexao->emTransacao());
    EXPECT_EQ(valorUnico(*conexao, "SELECT COUNT(*) FROM CLI").toInt(), 0);

    // The same Transacao object can be started again after a rollback.
    t.inicia(*conexao);
    executaSql(*conexao, "INSERT INTO CLI (ID) VALUES (2)");
    t.commit();
    Conexao outra(teste::parametros(arquivo));
    outra.abre();
    EXPECT_EQ(valorUnico(outra, "SELECT COUNT(*) FROM CLI").toInt(), 1);
}

TEST_F(ConsultaTest, SegundaTransacaoNaMesmaConexaoERecusada) {
    Transacao t1, t2;
    t1.inicia(*conexao);
    EXPECT_THROW(t2.inicia(*conexao), ErroUso);
    // t1 is still active at this point; it is ended by the connection and not by a call on t1
    // itself.
    conexao->fecha();
    EXPECT_FALSE(t1.ativa()) << "closing the connection rolls its transaction back";
}

TEST_F(ConsultaTest, ForaDeTransacaoCadaComandoConfirmaSozinho) {
    executaSql(*conexao, "INSERT INTO CLI (ID) VALUES (1)");
    // No Transacao is started, so a second connection can see the row only if executaSql committed
    // it by itself.
    Conexao outra(teste::parametros(arquivo));
    outra.abre();
    EXPECT_EQ(valorUnico(outra, "SELECT COUNT(*) FROM CLI").toInt(), 1);
}

// ---- errors ----

TEST_F(ConsultaTest, ErrosTrazemOsCodigosEAsLinhasDoFirebird) {
    // A trecho with a line break checks that mensagem keeps the engine's lines apart, with the
    // name of the unknown object on the line after the error.
    struct Caso {
        const char* sql;
        long codigo;
        const char* trecho;
    } casos[] = {
        {"SELECT * FROM NAO_EXISTE", 335544580L, "Table unknown\nNAO_EXISTE"},
        {"SELECT NAO_EXISTE FROM CLI", 335544578L, "Column unknown\nNAO_EXISTE"},
        {"INSERT INTO CLI (ID) VALUES (7)", 335544665L, "violation of PRIMARY or UNIQUE KEY constraint"},
        {"INSERT INTO CLI (ID) VALUES (NULL)", 335544347L, "validation error"},
    };
    // Makes the third case a duplicate key, and is the one row that the final count expects.
    executaSql(*conexao, "INSERT INTO CLI (ID) VALUES (7)");
    for (const auto& c : casos) {
        try {
            executaSql(*conexao, QString::fromLatin1(c.sql));
            // Not FAIL, which would return from the test and leave the remaining cases unchecked.
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const ErroBanco& e) {
            EXPECT_TRUE(e.temCodigo(c.codigo)) << c.sql << " -> " << e.what();
            EXPECT_TRUE(e.mensagem().contains(QLatin1String(c.trecho))) << e.what();
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(e.what()));
            EXPECT_FALSE(e.conexaoPerdida());
        }
    }
    EXPECT_EQ(valorUnico(*conexao, "SELECT COUNT(*) FROM CLI").toInt(), 1) << "failed statements change nothing";
}

TEST_F(ConsultaTest, ConflitoDeBloqueioEntreConexoes) {
    executaSql(*conexao, "INSERT INTO CLI (ID, VALOR) VALUES (1, 0)");
    Transacao t;
    t.inicia(*conexao);
    executaSql(*conexao, "UPDATE CLI SET VALOR = 1 WHERE ID = 1");
    auto p = teste::parametros(arquivo);
    // The wait must be limited: both connections are used by this one thread, and the lock is
    // released only by the commit further down, so an endless wait would hang the test.
    p.esperaBloqueio = 1;
    Conexao outra(p);
    outra.abre();
    try {
        executaSql(outra, "UPDATE CLI SET VALOR = 2 WHERE ID = 1");
        ADD_FAILURE() << "no lock conflict";
    } catch (const ErroBanco& e) {
        // The conflict may be reported under either code, so the test accepts both, and likewise
        // either wording.
        EXPECT_TRUE(e.temCodigo(335544345L) || e.temCodigo(335544336L)) << e.what();
        EXPECT_TRUE(e.mensagem().toUpper().contains(QLatin1String("DEADLOCK")) ||
                    e.mensagem().contains(QLatin1String("lock")))
            << e.what();
    }
    t.commit();
}

TEST(Conexao, ArquivoInexistenteDaErroDeEntradaESaida) {
    QTemporaryDir pasta;
    Conexao c(teste::parametros(pasta.filePath("NAO.FDB")));
    try {
        c.abre();
        FAIL() << "opened a missing file";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.temCodigo(335544344L)) << e.what();  // I/O error
    }
    // A failed abre leaves the object unconnected, not half open.
    EXPECT_FALSE(c.conectada());
}

TEST_F(ConsultaTest, ConexaoDerrubadaEDetectadaPeloCodigo) {
    const QVariant id = valorUnico(*conexao, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    Conexao admin(teste::parametros(arquivo));
    admin.abre();
    // Deleting its row from MON$ATTACHMENTS makes Firebird end that attachment. The first
    // connection learns of it only when its next statement fails.
    executaSql(admin, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {id});
    try {
        valorUnico(*conexao, "SELECT COUNT(*) FROM CLI");
        FAIL() << "the dropped attachment still answered";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.conexaoPerdida()) << e.codigo() << " " << e.what();
    }
    // fecha must cope with an attachment that the server has already ended, after which the same
    // object can be opened again.
    conexao->fecha();
    conexao->abre();
    EXPECT_EQ(valorUnico(*conexao, "SELECT COUNT(*) FROM CLI").toInt(), 0);
}

TEST_F(ConsultaTest, GanchosDeConexaoRodamEPodemAbortar) {
    // SetUp has already opened the connection, so it is closed first to make abre connect anew and
    // run the hooks.
    conexao->fecha();
    int antes = 0, depois = 0;
    conexao->antesDeConectar = [&](Conexao&) { ++antes; };
    conexao->depoisDeConectar = [&](Conexao& c) {
        ++depois;
        EXPECT_TRUE(c.conectada());
    };
    conexao->abre();
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(depois, 1);
    conexao->fecha();
    // An exception from this hook passes through abre to the caller and leaves the connection
    // closed.
    conexao->antesDeConectar = [&](Conexao&) { throw ConexaoAbortada(); };
    EXPECT_THROW(conexao->abre(), ConexaoAbortada);
    EXPECT_FALSE(conexao->conectada());
}

TEST_F(ConsultaTest, FecharAConexaoFechaAsConsultasAbertas) {
    executaSql(*conexao, "INSERT INTO CLI (ID) VALUES (1)");
    Consulta q(*conexao);
    q.setSql("SELECT ID FROM CLI");
    q.abre();
    EXPECT_TRUE(q.aberta());
    conexao->fecha();
    EXPECT_FALSE(q.aberta());
    conexao->abre();
    // q is opened again without a new setSql: closing the connection ended its cursor but kept its
    // statement.
    q.abre();
    EXPECT_EQ(q.valor(0), QVariant(1));
}

}  // namespace
