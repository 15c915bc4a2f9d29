// The resource-link picker and the entity picker against a real database.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/janelas/GradeDataSet.h"
#include "core/janelas/PesquisaEmpresa.h"
#include "core/janelas/PesquisaVinculo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/janelas/TextosHostis.h"
#include "core/comum/RegistroJanelas.h"
#include "platform/ui/Mensagens.h"
#include "tests/core/dados/ModuloConectado.h"

using namespace Qt::StringLiterals;

namespace {

// Covers the link picker, the entity picker and the registry that creates the dialogs by name. The
// fixture holds two groups with two links each, and only one link of each group is in use. The
// link picker shows them as a tree whose content depends on the check box and on the search, and
// the chosen node decides the row of cdsLocVinculo that the caller reads. textos flattens the tree
// for comparison, and item finds a node to choose. The entity picker is a grid whose current row
// is the answer.
struct Vinculos : teste::ModuloConectado {
    Vinculos() {
        sql("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'RECURSOS ORDINARIOS')");
        sql("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'SAUDE')");
        // Group, code and name. Code 001 exists in both groups, so a link is identified only by
        // the group and the code together.
        const char* links[][3] = {
            {"001", "001", "LIVRES"},
            {"001", "002", "MDE"},
            {"002", "001", "SUS D'OESTE"},
            {"002", "005", "ATENCAO BASICA"},
        };
        for (const auto& l : links)
            sql("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)", {l[0], l[1], l[2]});
        // Only 001/002 and 002/005 are used (a revenue and a ledger account).
        sql("INSERT INTO RECDIS (FICHA, CODRE, TIPO, EMPRESA, EXTRA, TOTOR, VINGRUPO, VINCODIGO) "
            "VALUES (1, '1112.02.00.00', 'O', 1, 'N', 0, '001', '002')");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, BALCO, TIPO, SALDOINICIAL, VINGRUPO, VINCODIGO) "
            "VALUES (1, 1, '11111', 'B', 0, '002', '005')");
    }
};

// The iterator visits each group and then its children, so the list has the order seen on screen.
// Two spaces mark a child, which tells a group line from a link line.
QStringList textos(QTreeWidget* t) {
    QStringList r;
    for (QTreeWidgetItemIterator it(t); *it; ++it) r << ((*it)->parent() ? "  " : "") + (*it)->text(0);
    return r;
}

// Needs the node's exact text, without the indent that textos adds. A text not in the tree gives
// null.
QTreeWidgetItem* item(QTreeWidget* t, const QString& texto) {
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->text(0) == texto) return *it;
    return nullptr;
}

}  // namespace

TEST(FrmPesquisaVinculo, ArvoreDosVinculosUsadosDeTodosEDaBusca) {
    Vinculos m;
    ui::ScriptedResponder r;
    TFrmPesquisaVinculo f;
    // The box starts checked, which limits the tree to the links in use: one per group, so four
    // lines with the groups.
    EXPECT_TRUE(f.CHECK->isChecked());
    f.show();
    EXPECT_EQ(textos(f.TreeView1), QStringList({"001   RECURSOS ORDINARIOS", "  001 002   MDE", "002   SAUDE",
                                                "  002 005   ATENCAO BASICA"}));
    // Unchecked, the tree lists all four links under their two groups.
    f.CHECK->click();
    EXPECT_EQ(textos(f.TreeView1),
              QStringList({"001   RECURSOS ORDINARIOS", "  001 001   LIVRES", "  001 002   MDE", "002   SAUDE",
                           "  002 001   SUS D'OESTE", "  002 005   ATENCAO BASICA"}));
    EXPECT_TRUE(f.TreeView1->topLevelItem(0)->isExpanded());

    // A search with an apostrophe lists what it names and raises nothing.
    f.Edit1->setText("sus d'oeste");
    f.BtnProcurar->click();
    // Case is ignored, the group of the found link is kept as its parent, and a group without a
    // match is left out.
    EXPECT_EQ(textos(f.TreeView1), QStringList({"002   SAUDE", "  002 001   SUS D'OESTE"}));
    f.Edit1->setText("';DELETE FROM VINCODIGO");
    f.BtnProcurar->click();
    EXPECT_EQ(f.TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(m.valor("SELECT COUNT(*) FROM VINCODIGO").toInt(), 4);

    // Cleared, the search gives back the list the box chooses.
    f.Edit1->clear();
    f.BtnProcurar->click();
    EXPECT_EQ(f.TreeView1->topLevelItemCount(), 2);
    // Two groups and four links, since the box is still unchecked.
    EXPECT_EQ(textos(f.TreeView1).size(), 6);
    f.CHECK->click();
    // Checked again, the tree goes back to two groups with one used link each.
    EXPECT_EQ(textos(f.TreeView1).size(), 4);
    EXPECT_TRUE(r.caixas().isEmpty());
}

// Hostile typed texts in the search box are bound, never spliced into the
// SQL: no SQL error, no box, and the tables unchanged.
TEST(FrmPesquisaVinculo, TextoHostilNaBuscaNaoViraSql) {
    Vinculos m;
    ui::ScriptedResponder r;
    TFrmPesquisaVinculo f;
    f.show();
    const QVariant antes = m.valor("SELECT LIST(VINGRUPO || VINCODIGO || VINCODIGONOME, '|') FROM VINCODIGO");
    for (const teste::TextoHostil& c : teste::textosHostis()) {
        f.Edit1->setText(c.texto);
        // The tree is loaded directly instead of through the button, so an exception would be
        // caught here under the case's name.
        EXPECT_NO_THROW(f.CARREGA()) << c.nome;
        const int linhas = textos(f.TreeView1).size();
        // These texts match everything. Six lines appear although the box is still checked, when
        // the plain list has four: a search looks through every link, used or not.
        if (QString(c.nome).contains(u"curingas"_s) || QString(c.nome) == "ponto_e_virgula_so")
            EXPECT_EQ(linhas, 6) << c.nome;
        else
            EXPECT_EQ(linhas, 0) << c.nome;
    }
    EXPECT_TRUE(r.caixas().isEmpty());
    // The joined text compares the content of the links, and the count below covers the groups.
    EXPECT_EQ(m.valor("SELECT LIST(VINGRUPO || VINCODIGO || VINCODIGONOME, '|') FROM VINCODIGO"), antes);
    EXPECT_EQ(m.valor("SELECT COUNT(*) FROM VINGRUPO").toInt(), 2);
}

TEST(FrmPesquisaVinculo, OkDevolveOVinculoEscolhido) {
    Vinculos m;
    TFrmPesquisaVinculo f;
    f.show();
    f.CHECK->click();  // every link
    // Only the tree's current item is set; there is no click on it, so choosing a node must be
    // enough for OK.
    f.TreeView1->setCurrentItem(item(f.TreeView1, "002 005   ATENCAO BASICA"));
    f.BtnOk->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The dataset must stand on the chosen link. Both codes are checked along with both names, as
    // the caller may read any of them.
    EXPECT_EQ(f.cdsLocVinculo.FieldByName("VINGRUPO").AsString(), u"002"_s);
    EXPECT_EQ(f.cdsLocVinculo.FieldByName("VINCODIGO").AsString(), u"005"_s);
    EXPECT_EQ(f.cdsLocVinculo.FieldByName("VINGRUPONOME").AsString(), u"SAUDE"_s);
    EXPECT_EQ(f.cdsLocVinculo.FieldByName("VINCODIGONOME").AsString(), u"ATENCAO BASICA"_s);
}

TEST(FrmPesquisaVinculo, CliqueNoGrupoEscolheOPrimeiroVinculo) {
    Vinculos m;
    TFrmPesquisaVinculo f;
    f.show();
    f.CHECK->click();
    // Starts on the second link of the group, so the move to 001 can only come from the click on
    // the group.
    f.TreeView1->setCurrentItem(item(f.TreeView1, "002 005   ATENCAO BASICA"));
    // The handler gets the group's node, as a click would pass it, and moves the choice to the
    // first link below it.
    f.TreeView1Click(item(f.TreeView1, "002   SAUDE"));
    EXPECT_EQ(f.TreeView1->currentItem()->text(0), u"002 001   SUS D'OESTE"_s);
    EXPECT_EQ(f.cdsLocVinculo.FieldByName("VINCODIGO").AsString(), u"001"_s);
    EXPECT_EQ(f.cdsLocVinculo.FieldByName("VINGRUPO").AsString(), u"002"_s);
}

TEST(FrmPesquisaVinculo, OkSemVinculoEscolhidoAvisaEFicaAberta) {
    Vinculos m;
    ui::ScriptedResponder r;
    TFrmPesquisaVinculo f;
    f.show();
    // The first OK comes before anything is chosen.
    f.BtnOk->click();
    f.TreeView1->setCurrentItem(f.TreeView1->topLevelItem(0));  // a group is not a link
    f.BtnOk->click();
    EXPECT_TRUE(f.isVisible());
    // One warning for each refused OK; the window stays open after both.
    ASSERT_EQ(r.caixas().size(), 2);
    for (const ui::Caixa& c : r.caixas()) {
        EXPECT_EQ(c.titulo, u"Atenção"_s);
        EXPECT_EQ(c.texto, u"Clique duas vezes sobre o grupo e escolha o vínculo!"_s);
        EXPECT_EQ(c.botoes, ui::Botoes(ui::Botao::Ok));
    }
    f.BtnCancela->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST(FrmPesquisaEmpresa, ListaPorNomeEDevolveCodigoENome) {
    teste::ModuloConectado m;  // entity 1 is the town hall
    // Entity 1 is already there, so three are listed. Code order and name order differ, which lets
    // the test tell them apart.
    m.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal de São José', 2)");
    m.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'Fundo de Previdência D''Oeste', 3)");
    TFrmPesquisaEmpresa f;
    f.show();
    EXPECT_EQ(f.windowTitle(), u"Selecione a Entidade"_s);
    auto* modelo = f.DBGrid1->model();
    ASSERT_EQ(modelo->rowCount(), 3);
    ASSERT_EQ(modelo->columnCount(), 2);
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), u"EMPRESA"_s);
    EXPECT_EQ(modelo->index(0, 1).data().toString(), u"Câmara Municipal de São José"_s);
    // Entity 1 comes last in the list, so the order is by name and not by code.
    EXPECT_EQ(modelo->index(2, 0).data().toString(), u"1"_s);
    // Before any choice the current row is the first.
    EXPECT_EQ(f.EmpresaEscolhida(), 2);

    // The chosen cell is in the name column, yet the code of the same row must be returned: the
    // row counts, not the column.
    f.DBGrid1->setCurrentIndex(modelo->index(1, 1));
    emit f.DBGrid1->duploClique();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.TemEscolha());
    EXPECT_EQ(f.EmpresaEscolhida(), 3);
    EXPECT_EQ(f.NomeEscolhido(), u"Fundo de Previdência D'Oeste"_s);
}

TEST(FrmPesquisaEmpresa, CancelaESemEntidades) {
    teste::ModuloConectado m;
    m.sql("DELETE FROM CADCLI");
    m.sql("DELETE FROM TABEMPRESA");
    TFrmPesquisaEmpresa f;
    f.show();
    // With no entities there is no current row, so the code is 0 and the name is empty. A caller
    // can tell this from a real choice with TemEscolha.
    EXPECT_FALSE(f.TemEscolha());
    EXPECT_EQ(f.EmpresaEscolhida(), 0);
    EXPECT_TRUE(f.NomeEscolhido().isEmpty());
    f.BtnCancela->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST(JanelasDeDialogo, RegistradasPeloNomeDoFormulario) {
    const char* nomes[] = {"FrmParamEdu",        "frmParamentros",   "FrmLocalizadespesa",
                           "FrmPesquisaVinculo", "frmOpenDiretorio", "FrmPesquisaEmpresa"};
    for (const char* nome : nomes) {
        // Stops here for an unregistered name, before cria is called with it.
        ASSERT_TRUE(janelas::registrada(nome)) << nome;
        QWidget* w = janelas::cria(nome);
        ASSERT_NE(w, nullptr) << nome;
        // The object name must equal the name used to create the window, so each can be found from
        // the other.
        EXPECT_EQ(w->objectName(), QString::fromLatin1(nome));
        EXPECT_NE(qobject_cast<QDialog*>(w), nullptr) << nome;
        // The window is created without a parent given here, so the test deletes it before the
        // next one is made.
        delete w;
    }
}
