// The classification of prior-year commitments on a small database: the
// AUDESP rule as a table of cases, the red marking, edits saved with the
// payables register in one transaction, a refused unit or category, a
// refused write rolled back with the change kept, "Corrigir p/ 99" on the
// filtered records, the copy to cancellation entries on close, and the error
// listing against a golden file.
#include <QFile>
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/janelas/LocalizaDespesa.h"
#include "core/comum/Fundo.h"
#include "platform/db/Auxiliares.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo09/URestosManutencao.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/BaseAnexos.h"

using namespace Qt::StringLiterals;

using ErroAudesp = TfrmrestosManu::ErroAudesp;

namespace {

// The court's expense accounts: 3.3.90.39 is synthetic with 3.3.90.39.01
// analytic; 3.3.90.30 analytic at the element; 3.3.90.36 synthetic at the
// element; 3.1.90 synthetic at the modality, nothing below it.
const QHash<QString, QString> kContas{
    {"333903900", "S"}, {"333903901", "A"}, {"333903000", "A"}, {"333903600", "S"}, {"331900000", "S"}};

// One row of the rule's table: a category as typed, dots included, and the verdict RegraAudesp has
// to give for it.
struct CasoAudesp {
    const char* catec;
    ErroAudesp esperado;
};

}  // namespace

// Works on accounts held in memory, with no database. A category whose own account is missing is
// judged by its nearest parent: 3.3.90.30.05 has no 333903005, falls back to 333903000, which is
// analytic, and passes.
TEST(ClassificacaoRestos, RegraAudesp) {
    const CasoAudesp casos[] = {
        {"3.3.90.39.01", ErroAudesp::Nenhum},              // analytic
        {"3.3.90.39.00", ErroAudesp::InformeSubelemento},  // synthetic
        {"3.3.90.30.05", ErroAudesp::Nenhum},              // missing, its element analytic
        {"3.3.90.36.07", ErroAudesp::InformeSubelemento},  // missing, its element synthetic
        {"3.1.90.11.01", ErroAudesp::NaoExiste},           // missing up to a synthetic modality
        {"4.4.90.52.01", ErroAudesp::NaoExiste},           // no parent at all
        {"3.3.90.39", ErroAudesp::InformeSubelemento},     // short: judged within its length
        {"", ErroAudesp::NaoExiste},
    };
    // A copy, because kContas is constant and the CategoriaComErro checks further down need it
    // without the extra account.
    QHash<QString, QString> contas = kContas;
    contas.insert("3339039", "S");  // the short category's own code
    for (const CasoAudesp& c : casos) {
        SCOPED_TRACE(c.catec);
        EXPECT_EQ(TfrmrestosManu::RegraAudesp(QString::fromLatin1(c.catec), contas), c.esperado);
    }
    // The account code is the category with the dots removed, the same form as the keys of kContas
    // and the BALCO column of CONPLA_TCE.
    EXPECT_EQ(TfrmrestosManu::ContaAudesp("3.3.90.39.99"), u"333903999"_s);
    // Outside São Paulo only an empty category or one without its modality is in error.
    EXPECT_FALSE(TfrmrestosManu::CategoriaComErro("4.4.90.52.01", "GO", kContas));
    // 4.4 stops before the modality, so it fails even where the accounts are not consulted.
    EXPECT_TRUE(TfrmrestosManu::CategoriaComErro("4.4", "GO", kContas));
    EXPECT_TRUE(TfrmrestosManu::CategoriaComErro("  ", "GO", kContas));
    // The same category passed for GO just above; for SP it fails because no account in kContas,
    // its own or a parent's, covers it.
    EXPECT_TRUE(TfrmrestosManu::CategoriaComErro("4.4.90.52.01", "SP", kContas));
    EXPECT_TRUE(TfrmrestosManu::CategoriaComErro("3.3", "SP", kContas));
    EXPECT_FALSE(TfrmrestosManu::CategoriaComErro("3.3.90.30.05", "SP", kContas));
}

namespace {

// Four prior-year commitments on a "3211" record, one cancellation, one
// commitment of the year (not listed), and the payables register.
const char* const kBase = R"(
UPDATE CADCLI SET EST = 'SP', CLNT1 = 'PREFEITURA DE TESTE';
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '01', '01', '020101', 'GABINETE');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '01', '01', '010101', 'CAMARA');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.01', 'SERVICOS');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.05', 'MATERIAL');
INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('333903900', 'S');
INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('333903901', 'A');
INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('333903000', 'A');
INSERT INTO DESORC (CODLO, CATEC, DOTAC) VALUES ('020101', '3.3.90.39.00', 1000);
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (1, 1, '321101', 'S', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, CATEC) VALUES (2, 1, '', 'N', '3.3.90.39.00');
INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR UM');
INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'FORNECEDOR DOIS');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CODLO_ANT, CATEC_ANT, CFPRO_ANT, FRG, VINGRUPO, VINCODIGO, TIPO, PKEMPR)
  VALUES (1, 1, '000001/11', '10.05.2011', 1500.50, 1, '020101', '3.3.90.39.01', '04.122.0001.2001.0000', '1', '001', '000', 'EI', 1);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CODLO_ANT, CATEC_ANT, CFPRO_ANT, FRG, VINGRUPO, VINCODIGO, TIPO)
  VALUES (2, 1, '000002/11', '11.06.2011', 200, 2, '990101', '3.3.90.39.00', '04.122', 'X', '001', '000', 'EI');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CODLO_ANT, CATEC_ANT, CFPRO_ANT, FRG, VINGRUPO, VINCODIGO, TIPO)
  VALUES (3, 1, '000003/10', '01.12.2010', 300, 2, '990101', '4.4.90.52.01', '04.122.0001.2001.0000', '', '999', '000', 'SD');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CODLO_ANT, CATEC_ANT, CFPRO_ANT, FRG, VINGRUPO, VINCODIGO, TIPO)
  VALUES (4, 1, '000004/11', '02.02.2011', 50, 1, NULL, NULL, NULL, '2', '110', '000', 'OU');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, PKEMPA, TPEM)
  VALUES (5, 1, '000005/12', '03.03.2012', -100, 1, 1, 'AN');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (6, 2, '000006/12', '03.03.2012', 10, 1);
INSERT INTO FRESPA (PKEMP, APAGAR, CODLO_ANT) VALUES (1, 1500.50, '020101');
)";

// Each test gets its own database, filled from kBase, and its own window. The order of the members
// matters: they are destroyed in reverse, so the window goes before the database it still writes
// to while closing.
struct Classificacao : ::testing::Test {
    teste::BaseAnexos base{QString::fromUtf8(kBase)};
    std::unique_ptr<TfrmrestosManu> w;
    void SetUp() override {
        w = std::make_unique<TfrmrestosManu>();
        // The handler is called directly to load Query1, so the tests do not need the window on
        // screen.
        w->FormShow();
    }
    Tdm& m() { return *base.modulo; }
    // Reads the table itself and not the grid's dataset. It goes through the module's connection,
    // where a write not yet committed would also be seen, which is why tests check emTransacao()
    // as well.
    QVariant valor(const QString& s) { return db::valorUnico(m().Conexao, s); }
    // Moves the cursor of Query1 to the commitment and returns false when it is not listed.
    // Callers assert on it, since an edit after a failed search would land on another record.
    bool vai(int pkemp) { return w->Query1.Locate("PKEMP", pkemp); }
};

}  // namespace

TEST_F(Classificacao, MarcaUnidadeECategoriaComErro) {
    EXPECT_EQ(w->Query1.RecordCount(), 4);  // the cancellation and the year's commitment are not listed
    // isVisibleTo tells whether the button would appear if the window were shown, so it holds for
    // a window that never is.
    EXPECT_TRUE(w->btnimprime->isVisibleTo(w.get()));
    struct Caso {
        int pkemp;
        bool codlo, catec;
    };
    // Record 1 has a registered unit and an analytic account. Records 2 and 3 use unit 990101,
    // which TABUNIDADE lacks, with a synthetic account and one that does not exist. Record 4 has
    // neither unit nor category.
    for (const Caso& c : {Caso{1, false, false}, Caso{2, true, true}, Caso{3, true, true}, Caso{4, true, true}}) {
        SCOPED_TRACE(c.pkemp);
        ASSERT_TRUE(vai(c.pkemp));
        EXPECT_EQ(w->Query1.FieldByName("ERROCODLO").AsBoolean(), c.codlo);
        EXPECT_EQ(w->Query1.FieldByName("ERROCATEC").AsBoolean(), c.catec);
    }
    w->CKCASCATA->setChecked(true);
    // setChecked does not emit clicked(), so the handler has to be called by hand for the filter
    // to change.
    w->CKCASCATAClick();
    // Records 2, 3 and 4 remain, each with both marks set; CorrigirPara99SoNosRegistrosFiltrados
    // covers a record with only one.
    EXPECT_EQ(w->Query1.RecordCount(), 3);
    w->CKCASCATA->setChecked(false);
    w->CKCASCATAClick();
    EXPECT_EQ(w->Query1.RecordCount(), 4);
}

TEST_F(Classificacao, EdicaoGravadaComORegistroDeRestos) {
    ui::ScriptedResponder r;
    ASSERT_TRUE(vai(1));
    w->Query1.Edit();
    w->Query1.FieldByName("CODLO_ANT").SetAsString("010101");
    w->Query1.FieldByName("CATEC_ANT").SetAsString("3.3.90.30.05");
    // The supplier's name comes from DESFOR and is only displayed here. It is changed to prove
    // that saving leaves that table alone.
    w->Query1.FieldByName("NOME").SetAsString("NAO GRAVA");
    // Post alone saves: nothing else is called before the tables are read back.
    w->Query1.Post();
    EXPECT_TRUE(r.textos().isEmpty()) << r.textos().join(" | ").toStdString();
    EXPECT_FALSE(m().Conexao.emTransacao());
    EXPECT_EQ(valor("SELECT CODLO_ANT FROM DESPES WHERE PKEMP = 1").toString(), u"010101"_s);
    EXPECT_EQ(valor("SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 1").toString(), u"3.3.90.30.05"_s);
    // The register started with 020101, so this value shows that it followed the commitment.
    EXPECT_EQ(valor("SELECT CODLO_ANT FROM FRESPA WHERE PKEMP = 1").toString(), u"010101"_s);
    EXPECT_EQ(valor("SELECT NOME FROM DESFOR WHERE CODIF = 1").toString(), u"FORNECEDOR UM"_s);
    // Nothing stays pending, not even the changed name that was not written.
    EXPECT_EQ(w->Query1.ChangeCount(), 0);
    // Read back by a new window.
    TfrmrestosManu outra;
    outra.FormShow();
    ASSERT_TRUE(outra.Query1.Locate("PKEMP", 1));
    EXPECT_EQ(outra.Query1.FieldByName("CATEC_ANT").AsString(), u"3.3.90.30.05"_s);
}

TEST_F(Classificacao, UnidadeOuCategoriaInexistenteFicaEmEdicao) {
    struct Caso {
        const char* codlo;
        const char* catec;
        const char* mensagem;
    };
    // Each case has a single bad field, so the message shows which check refused it: 990101 is not
    // in TABUNIDADE, and 3.3.90.39.02 is not in TABCATEC.
    for (const Caso& c :
         {Caso{"990101", "3.3.90.39.01",
               "Unidade orçamentária inválida para o atual exercício! Pressione F1 para consultar!"},
          Caso{"020101", "3.3.90.39.02", "Categoria inválida para o atual exercício! Pressione F2 para consultar!"}}) {
        SCOPED_TRACE(c.mensagem);
        ui::ScriptedResponder r;
        ASSERT_TRUE(vai(2));
        w->Query1.Edit();
        w->Query1.FieldByName("CODLO_ANT").SetAsString(c.codlo);
        w->Query1.FieldByName("CATEC_ANT").SetAsString(c.catec);
        // The refusal has to throw: that is what stops the post and leaves the record in edit with
        // the typed values.
        EXPECT_ANY_THROW(w->Query1.Post());
        EXPECT_EQ(r.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(w->Query1.GetState(), ClientDataSet::State::Edit);
        EXPECT_EQ(valor("SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 2").toString(), u"3.3.90.39.00"_s);
        // Drops the refused values and leaves the edit state, so the next case starts from the
        // stored record.
        w->Query1.Cancel();
    }
    // F1 with a unit picked puts it into the record still in edit.
    ASSERT_TRUE(vai(2));
    w->Query1.Edit();
    w->Query1.FieldByName("CODLO_ANT").SetAsString("990101");
    // Stands in for showing the lookup dialog and plays the user: opens the query, puts the cursor
    // on unit 020101 and confirms with mrOk.
    w->mostraLocaliza = [](TFrmLocalizadespesa& f) {
        f.cdsLocaliza.AbreConsulta();
        EXPECT_TRUE(f.cdsLocaliza.Locate("CODLO", "020101"));
        return static_cast<int>(mrOk);
    };
    w->DBGrid1KeyDown(Qt::Key_F1);
    // The key only fills the field; posting, with its checks, is still left to the user.
    EXPECT_EQ(w->Query1.GetState(), ClientDataSet::State::Edit);
    EXPECT_EQ(w->Query1.FieldByName("CODLO_ANT").AsString(), u"020101"_s);
}

TEST_F(Classificacao, GravacaoRecusadaVoltaAtrasEMantemAAlteracao) {
    // Without FRESPA the payables register cannot be written, while DESPES still can. Only a
    // rollback covering both keeps the old category in DESPES.
    db::executaSql(m().Conexao, "DROP TABLE FRESPA");
    ui::ScriptedResponder r;
    ASSERT_TRUE(vai(1));
    w->Query1.Edit();
    w->Query1.FieldByName("CATEC_ANT").SetAsString("3.3.90.30.05");
    // Unlike a refused unit or category, a failed write does not throw out of Post; it is reported
    // by a message, and the change stays pending.
    w->Query1.Post();
    EXPECT_FALSE(r.textos().isEmpty());
    EXPECT_FALSE(m().Conexao.emTransacao()) << "nothing left open";
    EXPECT_EQ(valor("SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 1").toString(), u"3.3.90.39.01"_s);
    EXPECT_EQ(w->Query1.ChangeCount(), 1) << "the change stays in the grid";
    EXPECT_EQ(w->Query1.FieldByName("CATEC_ANT").AsString(), u"3.3.90.30.05"_s);
}

TEST_F(Classificacao, CorrigirPara99SoNosRegistrosFiltrados) {
    // Gives record 3 a valid unit, leaving only its category in error, so the filter drops it.
    db::executaSql(m().Conexao, "UPDATE DESPES SET CODLO_ANT = '020101' WHERE PKEMP = 3");
    // The update went straight to the table, so the window must load again to see it.
    w->FormShow();
    w->CKCASCATA->setChecked(true);
    w->CKCASCATAClick();  // 2 and 4: unit and category in error; 3 has only its category
    ui::ScriptedResponder r;
    // The answer is queued before the click because the button asks for confirmation.
    r.responde(ui::Botao::Sim);
    w->BitBtn1Click();
    EXPECT_EQ(w->Tag, 0);
    // Only the last two digits change: 3.3.90.39.00 becomes 3.3.90.39.99.
    EXPECT_EQ(valor("SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 2").toString(), u"3.3.90.39.99"_s);
    // Group 001 is replaced by 210, whereas record 4, checked below, still has the 110 it started
    // with.
    EXPECT_EQ(valor("SELECT VINGRUPO FROM DESPES WHERE PKEMP = 2").toString(), u"210"_s);
    EXPECT_EQ(valor("SELECT VINCODIGO FROM DESPES WHERE PKEMP = 2").toString(), u"000"_s);
    // Record 4 had no category, so there is nothing to put before the 99.
    EXPECT_EQ(valor("SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 4").toString(), u"99"_s);
    EXPECT_EQ(valor("SELECT VINGRUPO FROM DESPES WHERE PKEMP = 4").toString(), u"110"_s);
    EXPECT_EQ(valor("SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 3").toString(), u"4.4.90.52.01"_s)
        << "not shown by the filter";
    EXPECT_EQ(valor("SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 1").toString(), u"3.3.90.39.01"_s);
    // Answered No: nothing changes.
    ui::ScriptedResponder nao;
    nao.responde(ui::Botao::Nao);
    // With the filter off, record 3 is listed again and within the button's reach, so only the No
    // can account for its category staying the same.
    w->CKCASCATA->setChecked(false);
    w->CKCASCATAClick();
    w->BitBtn1Click();
    EXPECT_EQ(valor("SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 3").toString(), u"4.4.90.52.01"_s);
}

// Entry 5 is the cancellation of commitment 1, linked by PKEMPA, and starts with no unit or
// category of its own.
TEST_F(Classificacao, AoFecharOsCancelamentosTomamAClassificacao) {
    EXPECT_FALSE(valor("SELECT CODLO_ANT FROM DESPES WHERE PKEMP = 5").isValid());
    // Destroying the window is what closes it here, and the copy has to be finished by the time
    // reset() returns.
    w.reset();
    EXPECT_EQ(valor("SELECT CODLO_ANT FROM DESPES WHERE PKEMP = 5").toString(), u"020101"_s);
    EXPECT_EQ(valor("SELECT CATEC_ANT FROM DESPES WHERE PKEMP = 5").toString(), u"3.3.90.39.01"_s);
    EXPECT_FALSE(valor("SELECT CODLO_ANT FROM DESPES WHERE PKEMP = 6").isValid()) << "not a payables record";
    EXPECT_FALSE(m().Conexao.emTransacao());
}

TEST_F(Classificacao, ListagemDeErrosConfereComOArquivoDourado) {
    int previas = 0;
    // Replaces the interactive preview with a counter, so the test does not wait for a user.
    rpt::setPreviewRunner([&](rpt::PreviewWindow&) { ++previas; });
    ui::ScriptedResponder r;
    w->btnimprimeClick();
    // The runner is global and holds a reference to the local counter, so it is removed before any
    // check can leave the test.
    rpt::setPreviewRunner({});
    EXPECT_EQ(previas, 1) << r.textos().join(" | ").toStdString();
    QFile f(TfrmrestosManu::ArquivoErros());
    // Opened without the Text flag, so line ends and encoding are compared byte for byte.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString arquivo = QStringLiteral(LC101_FIXTURES_DIR "/RPAUDESP.TXT");
    // With the variable set to 1 the golden file is rewritten from this run's output, and the
    // comparison below then passes by construction. The inner QFile closes at the end of the
    // block, which flushes it before the file is read again.
    if (qEnvironmentVariableIntValue("LC101_GRAVA_GOLDEN") == 1) {
        QFile g(arquivo);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    QFile g(arquivo);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes.toStdString(), g.readAll().toStdString());
}
