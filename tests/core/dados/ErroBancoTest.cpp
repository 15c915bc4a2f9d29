/*
 * Provokes database and data-layer errors and checks the message boxes the program shows for them.
 * Most errors come from statements that fail on a freshly built database; the error object goes to
 * AppException, or its text alone to TrataErroBanco, and a ScriptedResponder records the boxes
 * that result. The two paths can word the same error differently, so several tests run both.
 * Asking the program to end is state that outlives a test, hence the clearing on both sides of
 * each one.
 */
#include <QTimer>
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/ErroBanco.h"
#include "platform/dataset/ClientDataSet.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/TextosErro.h"
#include "platform/db/Transacao.h"
#include "platform/text/ErroConversao.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/apoio/Termino.h"
#include "tests/core/dados/AmbienteBaseDados.h"

using namespace Qt::StringLiterals;

namespace {

// The message of the error a statement raises on `c`.
db::ErroBanco erroDe(db::Conexao& c, const QString& sql) {
    // The whole error is returned by copy, codes included, so it outlives the handler; callers
    // that need just the text take mensagem() from it.
    try {
        db::executaSql(c, sql);
    } catch (const db::ErroBanco& e) {
        return e;
    }
    // ADD_FAILURE marks the test as failed but lets it go on, and unlike the ASSERT macros it may
    // stand in a function that returns a value. The caller then gets an error with no codes and no
    // text.
    ADD_FAILURE() << "no error: " << sql.toStdString();
    return db::ErroBanco({}, {});
}

// Gives each test its own database and module, with the connection already open. The helpers
// return the recorded boxes by value, so they can be read after the responder is gone.
class ErroBancoTest : public ::testing::Test {
protected:
    void SetUp() override {
        LimpaTerminacao();
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
    }
    void TearDown() override {
        // Destroys the module while `amb`, the environment it was opened in, still exists.
        modulo.reset();
        LimpaTerminacao();
    }
    // Runs the program's handler on the error of `sql`.
    QList<ui::Caixa> excecaoDe(const QString& sql) {
        // The statement fails before the responder exists, so the boxes recorded are those of the
        // handler alone.
        const db::ErroBanco e = erroDe(modulo->Conexao, sql);
        ui::ScriptedResponder r;
        modulo->AppException(nullptr, std::make_exception_ptr(e));
        return r.caixas();
    }
    // Feeds only the text to the translator, as a window that caught the error would. EXPECT
    // rather than ASSERT, so the boxes are returned even when the translator answers false.
    QList<ui::Caixa> trataTexto(const QString& m) {
        ui::ScriptedResponder r;
        EXPECT_TRUE(TrataErroBanco(m));
        return r.caixas();
    }
    // Declared before `modulo`: members are built in order, and the environment must be ready when
    // SetUp creates the module.
    teste::AmbienteBaseDados amb{true, false};
    std::unique_ptr<Tdm> modulo;
};

// Tail of the unknown-table box, appended to the sentence that names the table. Adjacent literals
// join into one UTF-16 string, so the unprefixed pieces and the final suffix belong to a single
// value; `\r` separates the lines.
const QString kMaisDicaTabela =
    u"\rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base "
    u"de "
    "Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
    "atualizador automático ou pela internet no site \"www.tembrask.com.br\" - \"Downloads\""_s;

// The handler has to pick the table's name out of the server's error, since the box quotes it. The
// size is asserted first because caixas[0] on an empty list would abort the run.
TEST_F(ErroBancoTest, TabelaDesconhecidaMostraACaixaDeEstrutura) {
    const auto caixas = excecaoDe("SELECT * FROM TAB_QUE_NAO_EXISTE");
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].titulo, u"ERRO DE ESTRUTURA"_s);
    EXPECT_EQ(caixas[0].icone, ui::Icone::Informacao);
    EXPECT_EQ(caixas[0].texto,
              u"A Tabela \"TAB_QUE_NAO_EXISTE\" não foi encontrada no banco de dados !! "_s + kMaisDicaTabela);
}

// One error, two boxes: the handler extracts the column name and shows the structure advice, while
// the text translator puts its fixed sentence before the server's message in capitals.
TEST_F(ErroBancoTest, ColunaDesconhecidaPeloManipuladorEPeloTradutorDeTexto) {
    const auto caixas = excecaoDe("SELECT COLUNA_NOVA FROM CADCLI");
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].titulo, u"ERRO DE ESTRUTURA"_s);
    EXPECT_EQ(caixas[0].texto,
              u"O Campo \"COLUNA_NOVA\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\rComo: "
              "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso a atualização "
              "não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" através do módulo "
              "\"atualizador automático via internet\" ou pelo site \"www.tembrask.com.br\" - \"Downloads\""_s);

    // A window that catches the same error passes its text to TrataErroBanco.
    const QString m = erroDe(modulo->Conexao, "SELECT COLUNA_NOVA FROM CADCLI").mensagem();
    const auto t = trataTexto(m);
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].titulo, u"Erro"_s);
    EXPECT_EQ(t[0].icone, ui::Icone::Erro);
    EXPECT_EQ(t[0].texto, textos::kCampoNaoEncontrado + textos::maiusculasAscii(m));
    // The server writes the column's name on the line after "Column unknown"; the capitals come
    // from maiusculasAscii.
    EXPECT_TRUE(t[0].texto.contains(QLatin1String("COLUMN UNKNOWN\nCOLUNA_NOVA")));
}

TEST_F(ErroBancoTest, ViolacaoDeChave) {
    db::executaSql(modulo->Conexao, "INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'A')");
    db::executaSql(modulo->Conexao, "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('001', '000')");
    // Repeats the row just inserted, so the primary key rejects it.
    const auto caixas = excecaoDe("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('001', '000')");
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].texto, u"Chave Primária já existente. Regitro não pode ser duplicado"_s);
    EXPECT_EQ(caixas[0].titulo, ui::tituloAplicacao());

    // The rejected insert changed nothing, so running it again raises the same error, this time
    // for its text.
    const QString m =
        erroDe(modulo->Conexao, "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO) VALUES ('001', '000')").mensagem();
    const auto t = trataTexto(m);
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].texto, textos::kChavePrimaria + textos::maiusculasAscii(m));
    EXPECT_TRUE(m.contains(QLatin1String("\"PK_VINCODIGO\"")));
}

// The new table refers to entity 1, so deleting that entity violates FK_ITEM_X. The expected text
// keeps the constraint's name up to and including the quote that closes it in the server's
// message.
TEST_F(ErroBancoTest, ChaveEstrangeiraNomeiaARestricao) {
    db::executaSql(modulo->Conexao,
                   "CREATE TABLE ITEM_X (ID INTEGER NOT NULL, EMPRESA INTEGER, "
                   "CONSTRAINT FK_ITEM_X FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA))");
    db::executaSql(modulo->Conexao, "INSERT INTO ITEM_X (ID, EMPRESA) VALUES (1, 1)");
    const QString m = erroDe(modulo->Conexao, "DELETE FROM TABEMPRESA WHERE EMPRESA = 1").mensagem();
    const auto t = trataTexto(m);
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].texto, textos::kChaveEstrangeira + "\nFK_ITEM_X\"");
}

// A statement that waited the connections' lock time for a row another
// connection's open transaction holds: Firebird reports it as a "deadlock"
// with an update conflict; the data is in use, in both translators, and the
// program goes on. Any other deadlock still ends it.
TEST_F(ErroBancoTest, EsperaPorRegistroPresoDizQueOsDadosEstaoEmUso) {
    db::Transacao t;
    t.inicia(modulo->Conexao);
    // Left uncommitted on purpose: the open transaction keeps the row locked until the rollback
    // below.
    db::executaSql(modulo->Conexao, "UPDATE CADCLI SET CID = 'A'");
    auto p = modulo->Conexao.parametros();
    // A short wait makes the second connection give up soon instead of holding the test.
    p.esperaBloqueio = 1;
    db::Conexao outra(p);
    outra.abre();
    const db::ErroBanco e = erroDe(outra, "UPDATE CADCLI SET CID = 'B'");
    // The error has been captured by now, so the row can be released before the translators run.
    t.rollback();
    EXPECT_TRUE(e.mensagem().startsWith(u"deadlock"_s)) << e.what();
    const auto caixas = trataTexto(e.mensagem());
    ASSERT_EQ(caixas.size(), 1) << e.what();
    EXPECT_EQ(caixas[0].titulo, u"Atenção"_s);
    EXPECT_EQ(caixas[0].icone, ui::Icone::Aviso);
    EXPECT_EQ(caixas[0].texto, textos::kDadosEmUso);
    EXPECT_FALSE(TerminacaoSolicitada());

    ui::ScriptedResponder r;
    modulo->AppException(nullptr, std::make_exception_ptr(e));
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, textos::kDadosEmUso);
    EXPECT_EQ(TextoErroBanco(e), textos::kDadosEmUso);
    EXPECT_FALSE(TerminacaoSolicitada());

    // The bare word, without the update conflict, is the deadlock that ends the program. It comes
    // last because it leaves the termination request set, which would spoil the EXPECT_FALSE
    // checks above.
    const auto deadlock = trataTexto(u"deadlock"_s);
    ASSERT_EQ(deadlock.size(), 1);
    EXPECT_EQ(deadlock[0].texto, textos::kDeadlock + u"deadlock"_s);
    EXPECT_TRUE(TerminacaoSolicitada());
}

// The parameter is the value of BLOQBANCO at the moment the error is translated.
class BloqueioTest : public ErroBancoTest, public ::testing::WithParamInterface<const char*> {};

// The trigger's exception can only be raised while BLOQBANCO is 'S', yet the translator must also
// be tried with 'N'. So the flag is set to 'S' for the failing update and put back to the
// parameter before the text is translated: 'S' names who locked the database and adds the user's
// message, 'N' shows the error text as it came.
TEST_P(BloqueioTest, BancoBloqueadoMostraQuemBloqueou) {
    db::executaSql(modulo->Conexao, "UPDATE CADCLI SET BLOQBANCO = ?, BLOQNOME = 'JOSÉ', BLOQMSG = 'Fechamento do mês'",
                   {GetParam()});
    db::executaSql(modulo->Conexao, "CREATE EXCEPTION E_BLOQUEIO 'Operação não permitida, banco de dados bloqueado!'");
    db::Consulta q(modulo->Conexao);
    q.setSql(
        "CREATE TRIGGER TABEMPRESA_BLOQ FOR TABEMPRESA BEFORE UPDATE AS "
        "BEGIN IF ((SELECT BLOQBANCO FROM CADCLI) = 'S') THEN EXCEPTION E_BLOQUEIO; END");
    q.executa();
    db::executaSql(modulo->Conexao, "UPDATE CADCLI SET BLOQBANCO = 'S'");
    const db::ErroBanco e = erroDe(modulo->Conexao, "UPDATE TABEMPRESA SET NOME = 'X'");
    db::executaSql(modulo->Conexao, "UPDATE CADCLI SET BLOQBANCO = ?", {GetParam()});
    const auto caixas = trataTexto(e.mensagem());
    ASSERT_EQ(caixas.size(), 1) << e.what();
    // Compared as strings, since the parameter is a `const char*` and `==` on it would compare
    // addresses.
    if (QString::fromLatin1(GetParam()) == QLatin1String("S"))
        EXPECT_EQ(caixas[0].texto,
                  textos::kBancoBloqueado + "JOSÉ\rMensagem do usuário: Fechamento do mês\r\rErro:" + e.mensagem());
    else
        EXPECT_EQ(caixas[0].texto, e.mensagem());
}
INSTANTIATE_TEST_SUITE_P(Bloqueio, BloqueioTest, ::testing::Values("S", "N"));

// A message may match more than one rule, and each match shows its own box. The first case holds
// both "PRIMARY KEY" and "Column unknown", so it expects two boxes in that order; the last matches
// none and gets the general text.
TEST_F(ErroBancoTest, MensagensDoTradutorDeTexto) {
    struct Caso {
        QString mensagem;
        QStringList esperados;
    } casos[] = {
        {"violation of PRIMARY KEY \"PK_X\" and Column unknown",
         {textos::kChavePrimaria + "VIOLATION OF PRIMARY KEY \"PK_X\" AND COLUMN UNKNOWN",
          textos::kCampoNaoEncontrado + "VIOLATION OF PRIMARY KEY \"PK_X\" AND COLUMN UNKNOWN"}},
        {"validation error for column \"X\", value \"*** null ***\" must have a value", {textos::kObrigatorio}},
        {"check VALOR_MENOR_ANULADO\" falhou", {textos::kValorMenorAnulado + "\nVALOR_MENOR_ANULADO\""}},
        {"algo estranho", {u"Ocorreram Problemas...\ralgo estranho"_s}},
    };
    for (const auto& c : casos) {
        const auto caixas = trataTexto(c.mensagem);
        QStringList textos;
        for (const auto& cx : caixas) textos << cx.texto;
        // Comparing whole lists checks the number and order of the boxes as well as their texts.
        EXPECT_EQ(textos, c.esperados) << c.mensagem.toStdString();
    }
}

TEST_F(ErroBancoTest, CodigosDaTabelaEForaDela) {
    // This code's sentence takes the server's text at its end; the next one's is fixed and drops
    // the "x".
    EXPECT_EQ(TextoErroInterBase(335544517, "x"), u"Exceção encontrata no banco de dados. x"_s);
    EXPECT_EQ(TextoErroInterBase(335544466, "x"),
              u"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não "
              "foram excluídos"_s);
    ui::ScriptedResponder r;
    // For a code outside the table the function answers false and leaves the box to its caller.
    // AppException then shows the general one, and the list, still empty before that call, ends
    // with exactly one.
    EXPECT_FALSE(MensagemErroInterBase(db::ErroBanco({335544999L}, {"desconhecido"})));
    EXPECT_TRUE(r.caixas().isEmpty()) << "a code outside the table shows nothing here";
    modulo->AppException(nullptr, std::make_exception_ptr(db::ErroBanco({335544999L}, {"desconhecido"})));
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, u"O seguinte erro ocorreu.\rErro:desconhecido"_s);
}

// These errors carry no server code, so the text alone decides the box. In the last case 150
// becomes <150%>, PercConsumo becomes "Percentual de Consumo", and the limits 0 and 100 become <0>
// and <100%>.
TEST_F(ErroBancoTest, ErrosDaCamadaDeDados) {
    struct Caso {
        QString mensagem;
        QString titulo;
        QString texto;
    } casos[] = {
        {"qrX: Field 'VALOR' not found", "ERRO DE ESTRUTURA", textos::estruturaCampo("VALOR", "qrX")},
        {"Field 'CODIGO' must have a value", "Informação", "O Campo 'CODIGO' deve ser preenchido!!"},
        {"Key violation", "Informação", "Não foi possível inserir este Registro. Violação de Chave!!"},
        {"'abc' is not a valid floating point value", "Informação", "Número inválido favor redigitá-lo!"},
        {"150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100", "Informação",
         "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  <0>  "
         "e  <100%>"},
    };
    for (const auto& c : casos) {
        // A new responder for each case, so the count of one belongs to that case.
        ui::ScriptedResponder r;
        TrataErroCamadaDados(c.mensagem, {});
        ASSERT_EQ(r.caixas().size(), 1) << c.mensagem.toStdString();
        EXPECT_EQ(r.caixas()[0].titulo, c.titulo);
        EXPECT_EQ(r.caixas()[0].texto, c.texto);
    }
    // The first case takes its expected text from this same helper, so the wording and the places
    // of field and dataset are checked here against a literal.
    EXPECT_TRUE(textos::estruturaCampo("VALOR", "qrX")
                    .startsWith(u"O Campo \"VALOR\" não foi encontrado na tabela qrX!! \r"_s));
}

// Same box as the "qrX: Field 'VALOR' not found" case, but raised by a real dataset that has only
// CODIGO. current_exception keeps the concrete type for the handler.
TEST_F(ErroBancoTest, ErroDoDataSetNaoTratadoUsaOsTextosDaCamadaDeDados) {
    ClientDataSet qrX(u"qrX"_s);
    qrX.AddFieldDef(u"CODIGO"_s, FieldType::Integer);
    qrX.CreateDataSet();
    std::exception_ptr erro;
    try {
        qrX.FieldByName(u"VALOR"_s);
    } catch (...) {
        erro = std::current_exception();
    }
    ASSERT_TRUE(erro);
    ui::ScriptedResponder r;
    modulo->AppException(nullptr, erro);
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].titulo, u"ERRO DE ESTRUTURA"_s);
    EXPECT_EQ(r.caixas()[0].texto, textos::estruturaCampo("VALOR", "qrX"));
}

// Two errors but one box: a cancelled operation shows nothing, and the text proves that the box
// belongs to the conversion error.
TEST_F(ErroBancoTest, ConversaoECancelamento) {
    ui::ScriptedResponder r;
    modulo->AppException(nullptr, std::make_exception_ptr(ErroConversao("'x' is not a valid date")));
    modulo->AppException(nullptr, std::make_exception_ptr(OperacaoCancelada()));
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, textos::kConversao + "'x' is not a valid date");
}

TEST_F(ErroBancoTest, ConexaoPerdidaAvisaEReabre) {
    // Read while the connection still works, because the second connection needs this number to
    // find it.
    const QVariant id = db::valorUnico(modulo->Conexao, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    {
        db::Conexao admin(modulo->Conexao.parametros());
        admin.abre();
        // In Firebird, deleting a row of MON$ATTACHMENTS closes that attachment, so the module's
        // next statement fails as it would after a dropped connection.
        db::executaSql(admin, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?", {id});
    }
    std::exception_ptr erro;
    try {
        db::valorUnico(modulo->Conexao, "SELECT COUNT(*) FROM CADCLI");
    } catch (...) {
        erro = std::current_exception();
    }
    ASSERT_TRUE(erro);
    ui::ScriptedResponder r;
    modulo->AppException(nullptr, erro);
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_TRUE(r.caixas()[0].texto.startsWith(u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_s));
    // The test never calls abre() again, so this query works only if the connection was reopened
    // while the error was handled.
    EXPECT_EQ(db::valorUnico(modulo->Conexao, "SELECT COUNT(*) FROM CADCLI").toInt(), 1) << "reconnected";
}

// Exceptions thrown inside event handlers must reach the handler instead of leaving the event
// loop, which takes an AplicacaoLC101 as the application object.
TEST_F(ErroBancoTest, ExcecaoDeTratadorDeEventoChegaAoManipulador) {
    // QCoreApplication keeps references to argc and argv, so they are static to live as long as
    // the application, which is not deleted here.
    static int argc = 1;
    static char nome[] = "test_core";
    static char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance()) new AplicacaoLC101(argc, argv);
    // A process has one application object; if it is of another class, there is nothing to test.
    if (!dynamic_cast<AplicacaoLC101*>(QCoreApplication::instance())) GTEST_SKIP() << "another application object";
    ui::ScriptedResponder r;
    QTimer::singleShot(0, [] { throw db::ErroBanco({335544665L}, {"violation"}); });
    QTimer::singleShot(0, [] { throw std::runtime_error("falhou"); });
    // Zero timers fire only when events are processed; several passes give both of them the
    // chance.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(r.caixas().size(), 2);
    EXPECT_EQ(r.caixas()[0].texto, u"Chave Primária já existente. Regitro não pode ser duplicado"_s);
    EXPECT_EQ(r.caixas()[1].texto, u"O seguinte erro ocorreu.\rErro:falhou"_s);
}

}  // namespace
