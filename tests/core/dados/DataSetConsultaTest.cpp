// The query-fed client dataset: its pending rows written back by key, a
// refused row left pending, and the rows put back by CancelUpdates.
#include <gtest/gtest.h>

#include "core/dados/DataSetConsulta.h"
#include "tests/core/dados/ModuloConectado.h"

using namespace Qt::StringLiterals;

namespace {

// Three groups in the table, of which the query leaves out 003. That hidden row lets a test insert
// a key that looks free in the dataset but is refused by the database. The dataset is already
// open, on row 001, when a test receives it.
struct Grupos : teste::ModuloConectado {
    DataSetConsulta cds{u"cdsGrupos"_s};
    Grupos() {
        sql("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'LIVRES')");
        sql("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'SAUDE')");
        sql("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('003', 'EDUCACAO')");
        cds.CommandText = "SELECT * FROM VINGRUPO WHERE VINGRUPO <> :EXCLUIDO ORDER BY VINGRUPO";
        cds.Parametros = {"003"};
        cds.TabelaAtualizacao = "VINGRUPO";
        cds.CamposChave = {"VINGRUPO"};
        cds.AbreConsulta();
    }
    // Reads the table itself and not the dataset, so it lists 003 as well and shows pending
    // changes only once they are written.
    QStringList gravados() {
        QStringList r;
        for (const auto& l : linhas("SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO ORDER BY VINGRUPO").linhas)
            r << l[0].toString() + "=" + l[1].toString();
        return r;
    }
};

}  // namespace

TEST(DataSetConsulta, LeCamposDaConsultaSemPendencias) {
    Grupos g;
    EXPECT_EQ(g.cds.RecordCount(), 2);
    EXPECT_EQ(g.cds.FieldByName("VINGRUPONOME").AsString(), u"LIVRES"_s);
    EXPECT_TRUE(g.cds.FieldByName("VINGRUPO").Def().required) << "a NOT NULL column is required";
    EXPECT_EQ(g.cds.FieldByName("VINGRUPO").Def().size, 3);
    EXPECT_EQ(g.cds.ChangeCount(), 0);
    // The return value is the number of refused rows, so nothing pending gives 0.
    EXPECT_EQ(g.cds.ApplyUpdates(), 0);
}

// One change of each kind, following the cursor: 001 is renamed, Next moves to 002, which is
// deleted, and 010 is appended. The apostrophe in the new name must reach the table intact.
TEST(DataSetConsulta, AplicaInclusaoAlteracaoEExclusaoPelaChave) {
    Grupos g;
    g.cds.Edit();
    g.cds.FieldByName("VINGRUPONOME").SetAsString("RECURSOS D'OESTE");
    g.cds.Post();
    g.cds.Next();
    g.cds.Delete();
    g.cds.Append();
    g.cds.FieldByName("VINGRUPO").SetAsString("010");
    g.cds.FieldByName("VINGRUPONOME").SetAsString("NOVO");
    g.cds.Post();
    EXPECT_EQ(g.cds.ChangeCount(), 3);
    EXPECT_EQ(g.cds.ApplyUpdates(), 0);
    EXPECT_EQ(g.cds.ChangeCount(), 0);
    EXPECT_EQ(g.gravados(), QStringList({"001=RECURSOS D'OESTE", "003=EDUCACAO", "010=NOVO"}));
    // Applying again writes nothing more.
    EXPECT_EQ(g.cds.ApplyUpdates(), 0);
    EXPECT_EQ(g.gravados().size(), 3);
}

// The insertion that fails is posted before the change that succeeds, so a refusal must not end
// the run.
TEST(DataSetConsulta, LinhaRecusadaFicaPendenteEAsOutrasSaoGravadas) {
    Grupos g;
    g.cds.Append();
    g.cds.FieldByName("VINGRUPO").SetAsString("003");  // already in the table
    g.cds.FieldByName("VINGRUPONOME").SetAsString("REPETIDO");
    g.cds.Post();
    // Append left the cursor on the new row; without this the edit would change that row instead
    // of 001.
    g.cds.First();
    g.cds.Edit();
    g.cds.FieldByName("VINGRUPONOME").SetAsString("ALTERADO");
    g.cds.Post();
    EXPECT_EQ(g.cds.ApplyUpdates(), 1);
    ASSERT_EQ(g.cds.ErrosAplicacao.size(), 1);
    // The row still pending is the repeated 003; the renamed 001 has left the list.
    EXPECT_EQ(g.cds.ChangeCount(), 1);
    EXPECT_EQ(g.gravados(), QStringList({"001=ALTERADO", "002=SAUDE", "003=EDUCACAO"}));
}

// Undoes a change, a deletion and an insertion together. The cursor's place after the cancel is
// not relied on, hence the moves to First and Last before reading.
TEST(DataSetConsulta, CancelUpdatesVoltaAsLinhasLidas) {
    Grupos g;
    g.cds.Edit();
    g.cds.FieldByName("VINGRUPONOME").SetAsString("OUTRO");
    g.cds.Post();
    g.cds.Last();
    g.cds.Delete();
    g.cds.Append();
    g.cds.FieldByName("VINGRUPO").SetAsString("020");
    g.cds.Post();
    g.cds.CancelUpdates();
    EXPECT_EQ(g.cds.ChangeCount(), 0);
    EXPECT_EQ(g.cds.RecordCount(), 2);
    g.cds.First();
    EXPECT_EQ(g.cds.FieldByName("VINGRUPONOME").AsString(), u"LIVRES"_s);
    g.cds.Last();
    EXPECT_EQ(g.cds.FieldByName("VINGRUPO").AsString(), u"002"_s);
    EXPECT_EQ(g.cds.ApplyUpdates(), 0);
    EXPECT_EQ(g.gravados(), QStringList({"001=LIVRES", "002=SAUDE", "003=EDUCACAO"}));
}

// A joined column is read but never written; a field the window works out
// is filled for every row read and at each post, can be filtered on, and is
// never written either.
TEST(DataSetConsulta, CamposNaoGravadosECalculados) {
    teste::ModuloConectado m;
    m.sql("INSERT INTO DESFOR (CODIF, NOME) VALUES (7, 'FORNECEDOR')");
    m.sql("INSERT INTO DESPES (PKEMP, FICHA, CODIF, FRG) VALUES (1, 1, 7, '001')");
    // The NULL source makes this the one row for which SEMFONTE is true.
    m.sql("INSERT INTO DESPES (PKEMP, FICHA, CODIF, FRG) VALUES (2, 1, 7, NULL)");
    DataSetConsulta cds(u"Query1"_s);
    cds.CommandText =
        "SELECT DESPES.PKEMP, DESPES.FRG, DESFOR.NOME FROM DESPES "
        "INNER JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF ORDER BY 1";
    cds.TabelaAtualizacao = "DESPES";
    cds.CamposChave = {"PKEMP"};
    // Given in small letters while the query returns NOME, so the names are expected to match
    // regardless of case.
    cds.CamposNaoGravados = {"nome"};
    // The query does not return this column, so its type has to be declared here.
    cds.CamposCalculados = {FieldDef("SEMFONTE", FieldType::Boolean)};
    int depoisDoPost = 0;
    // NULL, empty and blank sources all count as missing, because the trimmed text is what gets
    // tested.
    cds.OnCalcFields = [](ClientDataSet& d) {
        d.FieldByName("SEMFONTE").SetAsBoolean(d.FieldByName("FRG").AsString().trimmed().isEmpty());
    };
    cds.AfterPost = [&](ClientDataSet&) { ++depoisDoPost; };
    // The handlers are set before this call because the calculated field is filled while the rows
    // are read.
    cds.AbreConsulta();
    EXPECT_EQ(depoisDoPost, 0) << "reading runs no after-post hook";
    EXPECT_EQ(cds.ChangeCount(), 0);
    cds.SetFilter("SEMFONTE = TRUE");
    cds.SetFiltered(true);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("PKEMP").AsInteger(), 2);
    // With the filter on, row 1 is hidden and the edit below could not reach it.
    cds.SetFiltered(false);

    cds.First();
    cds.Edit();
    // Emptying the source must turn SEMFONTE true at the post, without a new read.
    cds.FieldByName("FRG").SetAsString("");
    // The dataset accepts the new name in memory; the last check shows that DESFOR keeps the old
    // one.
    cds.FieldByName("NOME").SetAsString("OUTRO NOME");
    cds.Post();
    EXPECT_TRUE(cds.FieldByName("SEMFONTE").AsBoolean());
    EXPECT_EQ(depoisDoPost, 1);
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(cds.ApplyUpdates(0), 0) << cds.ErrosAplicacao.join(" | ").toStdString();
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_TRUE(m.linhas("SELECT FRG FROM DESPES WHERE PKEMP = 1").linhas[0][0].toString().isEmpty());
    EXPECT_EQ(m.linhas("SELECT NOME FROM DESFOR WHERE CODIF = 7").linhas[0][0].toString(), u"FORNECEDOR"_s);
}

// All or nothing: when one row is refused, the rows written in the same run
// stay pending too, for the caller rolls its transaction back.
TEST(DataSetConsulta, TudoOuNadaMantemTodasPendentesQuandoUmaFalha) {
    Grupos g;
    g.cds.Edit();
    g.cds.FieldByName("VINGRUPONOME").SetAsString("ALTERADO");
    g.cds.Post();
    g.cds.Append();
    g.cds.FieldByName("VINGRUPO").SetAsString("003");  // already in the table
    g.cds.FieldByName("VINGRUPONOME").SetAsString("REPETIDO");
    g.cds.Post();
    // The second argument asks for all or nothing. The change to 001 is valid by itself, yet 2
    // rows stay pending while only 1 is counted as refused.
    EXPECT_EQ(g.cds.ApplyUpdates(-1, true), 1);
    EXPECT_EQ(g.cds.ChangeCount(), 2);
    EXPECT_FALSE(g.cds.ErrosAplicacao.isEmpty());
}
