// The report signatures window against a real database: row 1 of
// PARAMRELATORIO stored and read back, the missing row, a refused record and
// the cancel path.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/dados/DadosParametros.h"
#include "core/janelas/Paramentros.h"
#include "tests/core/dados/ModuloConectado.h"

using namespace Qt::StringLiterals;

namespace {

// Typing into a bound edit, as the user does.
void digita(QLineEdit* e, const QString& texto) {
    // Selecting everything makes insert() replace the old text instead of adding to it.
    e->selectAll();
    e->insert(texto);
}

// All the fields are filled, so any value lost in a save can be noticed. The edits follow the
// column order: DBEdit1 is NOME1, DBEdit2 is CARGO1, and so on to DBEdit6 for CARGO3.
const char* kLinha1 =
    "INSERT INTO PARAMRELATORIO (ID, ASSINAR577, NOME1, CARGO1, NOME2, CARGO2, NOME3, CARGO3) "
    "VALUES (1, 'S', 'JOSÉ DA SILVA', 'PREFEITO', 'MARIA SOUZA', 'CONTADORA', 'ANA LIMA', 'TESOUREIRA')";

// Reads the table and not the window's dataset; a NULL name and a missing row both give an empty
// string.
QString nome1(teste::ModuloConectado& m) { return m.valor("SELECT NOME1 FROM PARAMRELATORIO WHERE ID = 1").toString(); }

}  // namespace

TEST(frmParamentros, MostraALinhaUmEOkGravaRecarregaEFicaAberta) {
    teste::ModuloConectado m;
    m.sql(kLinha1);
    TfrmParamentros f;
    // The constructor sets the global pointer to the new window, and it is null again once the
    // window is destroyed, as the cancel test checks.
    EXPECT_EQ(frmParamentros, &f);
    f.show();
    EXPECT_EQ(f.windowTitle(), u"Cadastro de Parametros"_s);
    EXPECT_TRUE(f.DBCheckBox1->isChecked());
    EXPECT_EQ(f.DBEdit1->text(), u"JOSÉ DA SILVA"_s);
    EXPECT_EQ(f.DBEdit4->text(), u"CONTADORA"_s);
    EXPECT_EQ(f.DBEdit6->text(), u"TESOUREIRA"_s);

    // The first and last edits are changed and the four between them are not, so CARGO1 below
    // stands for the values that must survive.
    digita(f.DBEdit1, u"JOÃO D'ÁVILA"_s);
    digita(f.DBEdit6, u"SECRETÁRIA DE FINANÇAS"_s);
    f.btnok->click();
    EXPECT_TRUE(f.isVisible());
    // Once the record is stored there is nothing left to cancel, so the button's caption changes
    // while the window stays open.
    EXPECT_EQ(f.btncancel->text(), u"Fechar"_s);
    EXPECT_FALSE(m.modulo.Conexao.emTransacao());
    EXPECT_EQ(nome1(m), u"JOÃO D'ÁVILA"_s);
    EXPECT_EQ(m.valor("SELECT CARGO3 FROM PARAMRELATORIO WHERE ID = 1").toString(), u"SECRETÁRIA DE FINANÇAS"_s);
    EXPECT_EQ(m.valor("SELECT CARGO1 FROM PARAMRELATORIO WHERE ID = 1").toString(), u"PREFEITO"_s);
    // The row was read again and is ready for the next change.
    EXPECT_EQ(f.DBEdit1->text(), u"JOÃO D'ÁVILA"_s);
    // OK leaves the dataset in the Edit state, so the next typing can go straight into the row.
    // The second save below depends on it.
    EXPECT_EQ(cdsPARAM.GetState(), ClientDataSet::State::Edit);
    digita(f.DBEdit2, u"PREFEITO MUNICIPAL"_s);
    f.btnok->click();
    EXPECT_EQ(m.valor("SELECT CARGO1 FROM PARAMRELATORIO WHERE ID = 1").toString(), u"PREFEITO MUNICIPAL"_s);

    f.btncancel->click();
    EXPECT_FALSE(f.isVisible());
}

TEST(frmParamentros, OkSemMudancaNadaGravaERotulaFechar) {
    teste::ModuloConectado m;
    m.sql(kLinha1);
    TfrmParamentros f;
    f.show();
    // OK with nothing typed counts as a success: the caption changes, and neither the row nor the
    // number of rows does.
    f.btnok->click();
    EXPECT_EQ(f.btncancel->text(), u"Fechar"_s);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(nome1(m), u"JOSÉ DA SILVA"_s);
    EXPECT_EQ(m.valor("SELECT COUNT(*) FROM PARAMRELATORIO").toInt(), 1);
}

TEST(frmParamentros, DesmarcarGravaN) {
    teste::ModuloConectado m;
    m.sql(kLinha1);
    TfrmParamentros f;
    f.show();
    f.DBCheckBox1->click();
    f.btnok->click();
    // Unchecking stores an N, not a NULL.
    EXPECT_EQ(m.valor("SELECT ASSINAR577 FROM PARAMRELATORIO WHERE ID = 1").toString(), u"N"_s);
    EXPECT_FALSE(f.DBCheckBox1->isChecked());
}

TEST(frmParamentros, CancelaNaoGravaEFecha) {
    teste::ModuloConectado m;
    m.sql(kLinha1);
    {
        TfrmParamentros f;
        f.show();
        digita(f.DBEdit1, u"OUTRO NOME"_s);
        f.DBCheckBox1->click();
        f.btncancel->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
        // cdsPARAM is shared and outlives the window, so a change left pending here could be
        // stored by the next window that presses OK.
        EXPECT_EQ(cdsPARAM.ChangeCount(), 0);
    }
    // The inner block has ended, so the window is gone and the global pointer must not refer to
    // it.
    EXPECT_EQ(frmParamentros, nullptr);
    EXPECT_EQ(nome1(m), u"JOSÉ DA SILVA"_s);
    EXPECT_EQ(m.valor("SELECT ASSINAR577 FROM PARAMRELATORIO WHERE ID = 1").toString(), u"S"_s);
    // Shown again, the window shows the stored row.
    TfrmParamentros g;
    g.show();
    EXPECT_EQ(g.DBEdit1->text(), u"JOSÉ DA SILVA"_s);
    g.btncancel->click();
}

TEST(frmParamentros, SemALinhaUmOkCriaALinhaUm) {
    teste::ModuloConectado m;
    // Another row does not count: the reports read row 1.
    m.sql("INSERT INTO PARAMRELATORIO (ID, NOME1) VALUES (2, 'LINHA DOIS')");
    TfrmParamentros f;
    f.show();
    // Row 2 exists with a name, yet the edits must be empty: a missing row 1 is not replaced by
    // another one.
    for (QLineEdit* e : {f.DBEdit1, f.DBEdit2, f.DBEdit3, f.DBEdit4, f.DBEdit5, f.DBEdit6})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_FALSE(f.DBCheckBox1->isChecked());
    f.DBCheckBox1->click();
    digita(f.DBEdit3, u"MARIA SOUZA"_s);
    f.btnok->click();
    EXPECT_EQ(f.btncancel->text(), u"Fechar"_s);
    // Ordered by ID, so the created row comes first and the one seeded here second.
    const auto linhas = m.linhas("SELECT ID, ASSINAR577, NOME2, NOME1 FROM PARAMRELATORIO ORDER BY ID");
    ASSERT_EQ(linhas.linhas.size(), 2);
    EXPECT_EQ(linhas.linhas[0][0].toInt(), 1);
    EXPECT_EQ(linhas.linhas[0][1].toString(), u"S"_s);
    EXPECT_EQ(linhas.linhas[0][2].toString(), u"MARIA SOUZA"_s);
    // A field that was never typed into is stored as NULL, which reads back as an invalid value
    // and not as an empty text.
    EXPECT_FALSE(linhas.linhas[0][3].isValid());
    EXPECT_EQ(linhas.linhas[1][3].toString(), u"LINHA DOIS"_s);
    // A second "Ok" updates the row it created instead of inserting again.
    digita(f.DBEdit1, u"ANA"_s);
    f.btnok->click();
    // Still two rows: the created one and the one with ID 2.
    EXPECT_EQ(m.valor("SELECT COUNT(*) FROM PARAMRELATORIO").toInt(), 2);
    EXPECT_EQ(nome1(m), u"ANA"_s);
}

TEST(frmParamentros, CancelaSemALinhaNadaCria) {
    teste::ModuloConectado m;
    TfrmParamentros f;
    f.show();
    // Typing starts a new record in the dataset, and the cancel must drop it before it reaches the
    // table.
    digita(f.DBEdit1, u"ALGUÉM"_s);
    f.btncancel->click();
    EXPECT_EQ(m.valor("SELECT COUNT(*) FROM PARAMRELATORIO").toInt(), 0);
}

TEST(frmParamentros, RegistroRecusadoDesfazTudoEFicaPendente) {
    teste::ModuloConectado m;
    m.sql(kLinha1);
    // The stored name passes the constraint, so only the typed RECUSADO is refused.
    m.sql("ALTER TABLE PARAMRELATORIO ADD CONSTRAINT CK_NOME_RECUSADO CHECK (NOME1 <> 'RECUSADO')");
    TfrmParamentros f;
    f.show();
    digita(f.DBEdit1, u"RECUSADO"_s);
    // This value alone would be accepted. It is typed to show that a refused row is stored neither
    // in part nor in full, and that the value is kept for the next attempt.
    digita(f.DBEdit2, u"VICE"_s);
    f.btnok->click();
    EXPECT_TRUE(f.isVisible());
    // The caption changes only after a successful save, so here it still offers to cancel.
    EXPECT_EQ(f.btncancel->text(), u"Cancela"_s);
    EXPECT_FALSE(m.modulo.Conexao.emTransacao());
    EXPECT_EQ(cdsPARAM.ChangeCount(), 1) << "the refused row stays pending";
    EXPECT_EQ(nome1(m), u"JOSÉ DA SILVA"_s);
    EXPECT_EQ(m.valor("SELECT CARGO1 FROM PARAMRELATORIO WHERE ID = 1").toString(), u"PREFEITO"_s);
    // Corrected, the same window stores it.
    digita(f.DBEdit1, u"ACEITO"_s);
    // Only the name was typed again; VICE is still in the pending row and is stored by this same
    // click.
    f.btnok->click();
    EXPECT_EQ(f.btncancel->text(), u"Fechar"_s);
    EXPECT_EQ(nome1(m), u"ACEITO"_s);
    EXPECT_EQ(m.valor("SELECT CARGO1 FROM PARAMRELATORIO WHERE ID = 1").toString(), u"VICE"_s);
}
