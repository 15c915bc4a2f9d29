/*
 * Creates a scratch Firebird database for each fixture test and checks that the schema's tables,
 * views and procedures give the figures worked out by hand from a few inserted rows. The fixture
 * builds the database, a test loads its rows through executa, and the results are read back
 * through consulta, valor or numero, which run isql-fb as a separate process. Inserted data
 * therefore has to be committed before it can be queried. Two tests work without the fixture
 * because they redirect environment variables and need databases of their own: one feeds in a
 * broken schema, the other checks when a prebuilt model is copied.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "suite/BancoTeste.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/suite/IsqlConsulta.h"

using namespace Qt::StringLiterals;

using testes::numero;
using testes::valor;

namespace {

// GoogleTest constructs a new fixture object for each test, so every test has its own folder and
// database and no rows carry over from one to another.
class Schema : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a test can rely on banco being a
    // created database.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        banco = pasta.filePath(u"GORV2012.FDB"_s);
        const QString erro = suite::criaBancoTeste(banco);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
    // Runs a script that must succeed. ASSERT_TRUE returns only from this helper, so after a
    // failure the test goes on to its own expectations. Scripts end with COMMIT because the
    // queries run in another isql process, which sees committed rows only.
    void executa(const QString& sql) {
        const QString erro = suite::executaScript(banco, sql);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
    // Removes the folder and the database in it when the fixture is destroyed.
    QTemporaryDir pasta;
    QString banco;
};

// A commitment of 1000 on a budget record, cancelled by 100, liquidated by 600
// and paid by 400, plus an allocation-reserve commitment of 50 cancelled by 20.
const char* kExecucao = R"(
INSERT INTO CADCLI (EMPRESA, MEXER, EST, CLNT1, RD_DESPESANIVEL) VALUES (1, '2012', 'GO', 'PREFEITURA', 'F');
INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CFPRO, CATEC, MODALIDADE, ELEMENTO, TIPO, EXTRA, DOTAC)
  VALUES (1, 1, '04', '122', '04.122.0001.2001.0000', '3.1.90.11.00', '90', '11', 'OU', 'N', 5000);
INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (1, 700, '10.05.2012', 1);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, ELEMENTO, TIPO) VALUES (10, 1, '05.02.2012', 1000, 'OR', '3.1.90.11.00', '11', 'OU');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (11, 1, '10.03.2012', -100, 'AN', 10, '3.1.90.11.00', '11', 'OU');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC, ELEMENTO, TIPO) VALUES (12, 1, '12.03.2012', 50, 'RD', '3.1.90.11.00', '11', 'OU');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, ELEMENTO, TIPO) VALUES (13, 1, '20.04.2012', -20, 'AN', 12, '3.1.90.11.00', '11', 'OU');
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (10, 600, '15.02.2012');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (10, 1, 400, '20.03.2012');
INSERT INTO CHEQORD (ORDPG, CONTA) VALUES (1, 1);
COMMIT;
)";

}  // namespace

// Tables and views are both listed in RDB$RELATIONS, procedures in RDB$PROCEDURES, so the union of
// the two covers both kinds of object named below.
TEST_F(Schema, CreatesEveryObjectTheModuleUses) {
    const QStringList objetos{"CADCLI",       "TABEMPRESA",     "PARAMORC",      "PARAMEDU",         "PARAMRELATORIO",
                              "VERSAO",       "TAB_TRANSP_WEB", "VINGRUPO",      "VINCODIGO",        "TABFUNCAO",
                              "TABSUBFUNCAO", "TABPODER",       "TABORGAO",      "TABUNIDADE",       "TABCATEC",
                              "TABCATEGORIA", "TABGRUPO",       "TABMODALIDADE", "TABELEMENTO",      "TABPROGRAMA",
                              "TABPROJATIV",  "TABACAO",        "RECDIS",        "RECORC",           "RECORC_DEDUCOES",
                              "RECALP",       "RECEIT",         "RECTAB",        "DESDIS",           "DESORC",
                              "DESALD",       "DESFOR",         "DESPES",        "RATEIO_PAGAMENTO", "CHEQORD",
                              "FRESPA",       "DESCON",         "ORDCAI",        "CONPLA",           "CONDIA",
                              "CONPLA_TCE",   "CONPLA_TCE_MES", "CONDIA_TCE",    "VIEWLIQ",          "VIEWVAPAG"};
    QSet<QString> existentes;
    // The union takes its column name from the first SELECT, so the alias N is the key for the
    // procedure names too. TRIM drops the padding of the system name columns, which would
    // otherwise take part in the comparison.
    for (const auto& linha : testes::consulta(banco,
                                              "SELECT TRIM(RDB$RELATION_NAME) N FROM RDB$RELATIONS UNION ALL "
                                              "SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES"))
        existentes.insert(linha.value("N"));
    // EXPECT rather than ASSERT, so one run reports every missing object by name.
    for (const QString& nome : objetos) EXPECT_TRUE(existentes.contains(nome)) << nome.toStdString();
    for (const char* nome : {"CALCULA_APAGAR", "DESPESA_NIVEL", "RECEITA_NIVEL", "DEDUCOES_FUNDEB",
                             "CALCULA_SITUACAO_COM_ANULACAO", "VIEWVAPAG_ORDPG"})
        EXPECT_TRUE(existentes.contains(QLatin1String(nome))) << nome;
    // consulta also connects and decodes as WIN1252, so accented text depends on the database
    // using the same character set.
    EXPECT_EQ(valor(banco, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE"), "WIN1252");
}

// SetUp has already created banco, so this second call meets an existing file. It has to return an
// error and leave the file at its old size.
TEST_F(Schema, NeverOverwritesAnExistingFile) {
    const qint64 tamanho = QFileInfo(banco).size();
    const QString erro = suite::criaBancoTeste(banco);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(QFileInfo(banco).size(), tamanho);
}

// The second CREATE TABLE X fails after the database file has already been started, which is the
// case where a half-built file could remain.
TEST(SchemaFalho, LeavesNoFileBehind) {
    QTemporaryDir fonte;
    QDir().mkpath(fonte.filePath("suite"));
    QFile ruim(fonte.filePath("suite/schema.sql"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("CREATE TABLE X (A INTEGER);\nCREATE TABLE X (A INTEGER);\nCOMMIT;\n");
    // Closing flushes the script to disk before criaBancoTeste reads it.
    ruim.close();

    // The variable is process-wide, so the earlier value is kept and put back before the checks,
    // ahead of any later test in this process.
    const QByteArray antes = qgetenv("LC101_SOURCE_DIR");
    qputenv("LC101_SOURCE_DIR", fonte.path().toLocal8Bit());
    QTemporaryDir destino;
    const QString arquivo = destino.filePath("GORV2012.FDB");
    const QString erro = suite::criaBancoTeste(arquivo);
    qputenv("LC101_SOURCE_DIR", antes);

    // The message ties the failure to the duplicate table, so an unrelated error, such as a script
    // that was not found, does not pass.
    EXPECT_TRUE(erro.contains("already exists")) << erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

// Cancellations are DESPES rows with a negative VADEM that point to their commitment through
// PKEMPA. Commitment 10 leaves 1000 - 100 - 400 = 500 payable and reserve 12 leaves 50 - 20 = 30,
// which gives the total of 530 checked below. Unlike DESPESA_NIVEL under its 'F' setting,
// CALCULA_APAGAR counts the reserve.
TEST_F(Schema, PayablesFoldCancellationsIntoTheCommitment) {
    executa(kExecucao);
    // One row per original commitment, none for the cancellations.
    EXPECT_EQ(valor(banco, "SELECT COUNT(*) FROM CALCULA_APAGAR('31.12.2012')"), "2");
    const auto fim = testes::consulta(banco,
                                      "SELECT APAGAR, PROCESSADO, NPROCESSADO, VAPAG FROM CALCULA_APAGAR('31.12.2012') "
                                      "WHERE PKEMP = 10");
    // Fatal, because indexing an empty list below would be invalid. The amounts are compared as
    // text since consulta returns what isql printed, two decimals included.
    ASSERT_EQ(fim.size(), 1);
    EXPECT_EQ(fim[0]["APAGAR"], "500.00");       // 1000 - 100 - 400
    EXPECT_EQ(fim[0]["PROCESSADO"], "200.00");   // 600 - 400
    EXPECT_EQ(fim[0]["NPROCESSADO"], "300.00");  // 900 - 600
    EXPECT_EQ(fim[0]["VAPAG"], "400.00");
    // Before the cancellation and the payment.
    const auto fevereiro = testes::consulta(banco,
                                            "SELECT APAGAR, PROCESSADO, NPROCESSADO FROM CALCULA_APAGAR('29.02.2012') "
                                            "WHERE PKEMP = 10");
    // By 29 February only the commitment of 1000 and the liquidation of 600 exist, so all 1000 is
    // payable and 1000 - 600 = 400 is unprocessed.
    ASSERT_EQ(fevereiro.size(), 1);
    EXPECT_EQ(fevereiro[0]["APAGAR"], "1000.00");
    EXPECT_EQ(fevereiro[0]["NPROCESSADO"], "400.00");
    // The year-end expression the module passes as the argument.
    EXPECT_EQ(numero(banco,
                     "SELECT SUM(APAGAR) FROM CALCULA_APAGAR('31.12.'||(SELECT MEXER FROM "
                     "CADCLI))"),
              530.0);
    // The cancellation is stored as -100 but reported as a positive amount.
    EXPECT_EQ(numero(banco,
                     "SELECT VADEMANULA FROM CALCULA_SITUACAO_COM_ANULACAO('31.12.2012') "
                     "WHERE PKEMP = 10"),
              100.0);
    // The payment is dated 20.03.2012, inside the period.
    EXPECT_EQ(numero(banco, "SELECT SUM(VAPAG) FROM VIEWVAPAG_ORDPG('01.03.2012','31.03.2012')"), 400.0);
    // The payment insert names only commitment 10, and that commitment belongs to FICHA 1.
    EXPECT_EQ(valor(banco, "SELECT FICHA FROM VIEWVAPAG"), "1");
}

TEST_F(Schema, ExpenseLevelsFollowTheReserveSetting) {
    executa(kExecucao);
    // The MES columns cover only the period asked for, while the ATUAL columns accumulate up to
    // its end date. From March to April the sole non-reserve movement is the cancellation, so
    // EMPMES is -100 while EMPATUAL is 1000 - 100 = 900.
    const auto linhas =
        testes::consulta(banco,
                         "SELECT DOTAC, ALTDO, EMPMES, LIQMES, EMPATUAL, LIQATUAL, PAGOATUAL, MODALIDADE, "
                         "ELEMENTO, CATEGORIA, GRUPO FROM DESPESA_NIVEL('01.03.2012','30.04.2012')");
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["DOTAC"], "5000.00");
    EXPECT_EQ(linhas[0]["ALTDO"], "0.00");  // the credit is dated in May
    EXPECT_EQ(linhas[0]["EMPMES"], "-100.00");
    EXPECT_EQ(linhas[0]["EMPATUAL"], "900.00");  // the reserve is left out
    // The liquidation is from 15 February, before the period, so it shows only in LIQATUAL.
    EXPECT_EQ(linhas[0]["LIQMES"], "0.00");
    EXPECT_EQ(linhas[0]["LIQATUAL"], "600.00");
    EXPECT_EQ(linhas[0]["PAGOATUAL"], "400.00");
    EXPECT_EQ(linhas[0]["MODALIDADE"], "90");
    EXPECT_EQ(linhas[0]["ELEMENTO"], "11");
    // CATEGORIA and GRUPO match the first two parts of CATEC 3.1.90.11.00.
    EXPECT_EQ(linhas[0]["CATEGORIA"], "3");
    EXPECT_EQ(linhas[0]["GRUPO"], "1");

    // With 'T' the reserve and its cancellation count as well: 900 + 50 - 20 = 930. A NULL setting
    // behaves like 'F' and gives 900 again.
    executa("UPDATE CADCLI SET RD_DESPESANIVEL = 'T'; COMMIT;");
    EXPECT_EQ(numero(banco, "SELECT EMPATUAL FROM DESPESA_NIVEL('01.01.2012','30.04.2012')"), 930.0);
    executa("UPDATE CADCLI SET RD_DESPESANIVEL = NULL; COMMIT;");
    EXPECT_EQ(numero(banco, "SELECT EMPATUAL FROM DESPESA_NIVEL('01.01.2012','30.04.2012')"), 900.0);
}

// The budget-balance annex sums DESPES and CALCULA_APAGAR directly, the
// function annex goes through DESPESA_NIVEL: both must give the same figures.
TEST_F(Schema, BudgetBalanceAndFunctionAnnexAgree) {
    executa(kExecucao);
    // Reserve 12 is dropped by its TPEM, but its cancellation has TPEM 'AN' and is dropped only
    // through PKEMPA. COALESCE is needed because NULL NOT IN (...) is not true and would discard
    // original commitments, whose PKEMPA is NULL. The sum is 1000 - 100 = 900.
    const double empenhadoAnexo1 =
        numero(banco,
               "SELECT CAST(SUM(D.VADEM) AS DOUBLE PRECISION) FROM DESPES D WHERE NOT D.TPEM = "
               "'RD' AND COALESCE(D.PKEMPA, 0) NOT IN (SELECT A.PKEMP FROM DESPES A WHERE "
               "A.TPEM = 'RD')  AND D.DATAE <='31.12.2012' AND (D.CATEC LIKE '3.1%')");
    const double rpAnexo1 = numero(banco,
                                   "SELECT CAST(COALESCE(SUM(A.NPROCESSADO), 0) AS DOUBLE PRECISION) FROM "
                                   "CALCULA_APAGAR('31.12.' ||(SELECT MEXER FROM CADCLI)) A INNER JOIN DESPES D ON "
                                   "D.PKEMP = A.PKEMP WHERE NOT D.TPEM = 'RD' AND COALESCE(D.PKEMPA, 0) NOT IN "
                                   "(SELECT M.PKEMP FROM DESPES M WHERE M.TPEM = 'RD')  AND D.DATAE <='31.12.2012' "
                                   "AND (D.CATEC LIKE '3.1%')");
    // Nothing moves in November or December, so these figures come wholly from the accumulated
    // columns. NP is (900 - 400) - (600 - 400) = 300, the same as NPROCESSADO for commitment 10.
    const auto anexo2 = testes::consulta(banco,
                                         "SELECT SUM(N.EMPATUAL) EMP, COALESCE(((SUM(N.EMPATUAL) - SUM(N.PAGOATUAL)) - "
                                         "(SUM(N.LIQATUAL) - SUM(N.PAGOATUAL))),0) NP FROM "
                                         "DESPESA_NIVEL('01.11.2012','31.12.2012') N INNER JOIN DESDIS D ON D.FICHA = "
                                         "N.FICHA WHERE D.MODALIDADE <> '91' AND D.EXTRA = 'N'");
    ASSERT_EQ(anexo2.size(), 1);
    // Exact comparison of doubles works here because the amounts are whole numbers.
    EXPECT_EQ(empenhadoAnexo1, anexo2[0]["EMP"].toDouble());
    EXPECT_EQ(rpAnexo1, anexo2[0]["NP"].toDouble());
}

// Both rows are inserted with CODIGO 0, yet each must end up with a different positive key.
TEST_F(Schema, PublishedPdfGetsItsOwnKey) {
    executa(
        "INSERT INTO TAB_TRANSP_WEB (CODIGO, EXERCICIO) VALUES (0, '2012');"
        "INSERT INTO TAB_TRANSP_WEB (CODIGO, EXERCICIO) VALUES (0, '2012'); COMMIT;");
    EXPECT_EQ(valor(banco, "SELECT COUNT(DISTINCT CODIGO) FROM TAB_TRANSP_WEB WHERE CODIGO > 0"), "2");
}

// FICHA 1 is a revenue record and FICHA 2 its deduction, with negative amounts and a code starting
// with 9. The deduction's receipt points back to FICHA 1 through FICHADEDUZ.
TEST_F(Schema, RevenueLevelsAndDeductions) {
    executa(
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (1, "
        "'1721.01.02.00', 1, 'N', 1000);"
        "INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, TOTOR) VALUES (2, "
        "'9721.01.02.00', 1, 'N', -200);"
        "INSERT INTO RECALP (FICHA, VALOR, DTLAN) VALUES (1, 100, '10.02.2012');"
        "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 300, '10.01.2012');"
        "INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (2, 1, -60, "
        "'10.01.2012');"
        "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 200, '10.03.2012');"
        "INSERT INTO RECTAB (CODRENUMERO, CODRE, NOME) VALUES ('1720000000', "
        "'1720.00.00.00', 'TRANSFERÊNCIAS INTERGOVERNAMENTAIS');"
        "COMMIT;");
    const auto linhas =
        testes::consulta(banco,
                         "SELECT ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL, N1, N2, N3, N4, N7, NOME3 FROM "
                         "RECEITA_NIVEL('01.03.2012','31.03.2012') WHERE FICHA = 1");
    ASSERT_EQ(linhas.size(), 1);
    // The forecast of 1000 plus the change of 100 from February.
    EXPECT_EQ(linhas[0]["ORCADA_ATUAL"], "1100.00");
    EXPECT_EQ(linhas[0]["MES"], "200.00");
    // Receipts of 300 and 200. The -60 booked under FICHA 2 is not taken off here.
    EXPECT_EQ(linhas[0]["ATUAL"], "500.00");
    // Each level keeps a longer prefix of the code and fills the rest with zeros. Level 3 of
    // 1721.01.02.00 is 1720.00.00.00, the code whose name was put in RECTAB, so NOME3 can be
    // found.
    EXPECT_EQ(linhas[0]["N1"], "1000.00.00.00");
    EXPECT_EQ(linhas[0]["N2"], "1700.00.00.00");
    EXPECT_EQ(linhas[0]["N3"], "1720.00.00.00");
    EXPECT_EQ(linhas[0]["N4"], "1721.00.00.00");
    EXPECT_EQ(linhas[0]["N7"], "1721.01.02.00");
    EXPECT_EQ(linhas[0]["NOME3"], u"TRANSFERÊNCIAS INTERGOVERNAMENTAIS"_s);

    const auto fundeb = testes::consulta(banco,
                                         "SELECT PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, PERC FROM "
                                         "DEDUCOES_FUNDEB('01.01.2012','28.02.2012','9721.01.02%')");
    ASSERT_EQ(fundeb.size(), 1);
    EXPECT_EQ(fundeb[0]["PREV_INICIAL"], "-200.00");
    EXPECT_EQ(fundeb[0]["PERIODO"], "-60.00");
    // The deducted share of the forecast, 60 / 200 = 30 percent. Both amounts are negative, so the
    // result is positive.
    EXPECT_DOUBLE_EQ(fundeb[0]["PERC"].toDouble(), 30.0);
}

// A test run builds the model once (ctest's fixture) and every test copies
// it; a model of another schema version is never used.
TEST(ModeloBanco, TestsCopyTheRunsModelOfTheSameSchemaOnly) {
    QTemporaryDir pasta;
    // The modelo subfolder does not exist yet, so criaModeloBanco has to create it.
    const QString modelo = pasta.filePath(u"modelo/modelo.fdb"_s);
    ASSERT_EQ(suite::criaModeloBanco(modelo), QString());
    ASSERT_TRUE(QFileInfo::exists(modelo + u".chave"_s));
    // A mark only this model has.
    ASSERT_EQ(suite::executaScript(modelo, u"INSERT INTO VERSAO (NROSCRIPT) VALUES (4242);\nCOMMIT;\n"_s), QString());

    const QByteArray antes = qgetenv("LC101_MODELO_BANCO");
    qputenv("LC101_MODELO_BANCO", modelo.toLocal8Bit());
    // Each call needs a new file name, since criaBancoTeste refuses an existing file. The check is
    // an EXPECT because ASSERT cannot be used in a lambda that returns a value.
    auto novo = [&](const char* nome) {
        const QString banco = pasta.filePath(QLatin1String(nome));
        EXPECT_EQ(suite::criaBancoTeste(banco), QString());
        return banco;
    };
    // Reading 4242 proves the database was copied from the model, as the schema alone leaves
    // VERSAO empty.
    EXPECT_EQ(valor(novo("copia.fdb"), u"SELECT NROSCRIPT FROM VERSAO"_s), u"4242"_s);

    // Overwriting the key makes the model look like one from another schema. The next database
    // must then be built from the schema itself, so the mark is absent and the count is 0.
    QFile chave(modelo + u".chave"_s);
    ASSERT_TRUE(chave.open(QIODevice::WriteOnly));
    chave.write("outra versão do schema");
    chave.close();
    EXPECT_EQ(valor(novo("propria.fdb"), u"SELECT COUNT(*) FROM VERSAO"_s), u"0"_s);

    // Building it again replaces the old model and its key.
    ASSERT_EQ(suite::criaModeloBanco(modelo), QString());
    // The key matches again, and a count of 0 shows that the marked model is gone. No .novo file
    // may stay beside the finished one.
    EXPECT_EQ(valor(novo("nova.fdb"), u"SELECT COUNT(*) FROM VERSAO"_s), u"0"_s);
    EXPECT_FALSE(QFileInfo::exists(modelo + u".novo"_s));
    qputenv("LC101_MODELO_BANCO", antes);
}
