// The budget-classification lookup against a real database: code search
// with the mask's blanks as wildcards, name search by words (an apostrophe
// included), ordering by a column, the caller's filter and the buttons.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/janelas/GradeDataSet.h"
#include "core/janelas/LocalizaDespesa.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/dados/ModuloConectado.h"
#include "tests/core/janelas/TextosHostis.h"

using namespace Qt::StringLiterals;

namespace {

// Seeds a connected test database and drives the lookup window through its edits, buttons and
// grid. Each test builds the fixture first and the window second, so the window is destroyed
// before the database it reads. The Tag, the mask and the base command are set before show(), and
// after it the list is expected to be loaded. A search is typed with setText and then started by
// calling the key-up handler, because setText sends no key event. Results are read back from
// cdsLocaliza with coluna, which also rewinds the cursor.
struct Unidades : teste::ModuloConectado {
    Unidades() {
        // The columns are PODER, ORGAO, UNIDADE, CODLO and NOME. In the last row CODLO is 9020199
        // although its parts are 02, 01 and 99, so a search by parts finds it while a filter on a
        // leading 9 drops it.
        const char* linhas[][5] = {
            {"01", "01", "01", "010101", "CÂMARA MUNICIPAL"},
            {"01", "02", "01", "010201", "SECRETARIA DE OLHO D'AGUA"},
            {"02", "01", "01", "020101", "GABINETE DO PREFEITO"},
            {"02", "01", "02", "020102", "ESCOLA MUNICIPAL CENTRAL"},
            {"02", "01", "99", "9020199", "UNIDADE DE ENCERRAMENTO"},
        };
        // The values are bound, so the apostrophe in OLHO D'AGUA needs no doubling here.
        for (const auto& l : linhas)
            sql("INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES (?, ?, ?, ?, ?)",
                {l[0], l[1], l[2], l[3], QString::fromUtf8(l[4])});
        // CATEC holds the dotted code and the five part columns hold the same digits without dots,
        // so both must agree in each row for the category search to be checked by CATEC.
        sql("INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME) VALUES "
            "('3.1.90.11.00', '3', '1', '90', '11', '00', 'VENCIMENTOS')");
        sql("INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME) VALUES "
            "('3.3.90.30.00', '3', '3', '90', '30', '00', 'MATERIAL DE CONSUMO')");
        sql("INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME) VALUES "
            "('4.4.90.52.00', '4', '4', '90', '52', '00', 'EQUIPAMENTOS')");
    }
};

// Reads one column of the whole dataset in its current order, with any filter applied. A closed
// dataset gives an empty list, the same result as a search that finds nothing.
QStringList coluna(ClientDataSet& cds, const QString& campo) {
    QStringList r;
    if (!cds.Active()) return r;
    for (cds.First(); !cds.Eof(); cds.Next()) r << cds.FieldByName(campo).AsString();
    // The walk ends at Eof, so the cursor goes back to the first row and later checks start from a
    // known position.
    cds.First();
    return r;
}

// The maintenance window's set-up of the unit lookup.
void preparaUnidades(TFrmLocalizadespesa& f) {
    // The same 3 is passed to ComandoPorCodigo below; the six mask positions are then read as
    // three pairs.
    f.Tag = 3;
    f.DefineMascara("999999;1;_");
    f.cdsLocaliza.CommandText = "SELECT * FROM TABUNIDADE ORDER BY PODER,ORGAO,UNIDADE";
}

}  // namespace

TEST(FrmLocalizadespesa, CodigoIncompletoUsaOsBrancosComoCuringas) {
    Unidades m;
    TFrmLocalizadespesa f;
    preparaUnidades(f);
    f.show();
    EXPECT_EQ(coluna(f.cdsLocaliza, "CODLO"), QStringList({"010101", "010201", "020101", "020102", "9020199"}));
    // Two digits fill only the first pair, and the mask supplies the blanks that the search turns
    // into wildcards.
    f.editcodigo->setText("01");
    f.editcodigoKeyUp();
    EXPECT_EQ(f.TextoCodigo(), u"01____"_s);
    const auto c = TFrmLocalizadespesa::ComandoPorCodigo(3, f.TextoCodigo());
    // "01____" is cut into "01", "__" and "__", each with a % added. An underscore matches one
    // character in a LIKE, so the two blank pairs accept any ORGAO and UNIDADE, and only PODER 01
    // restricts the list.
    EXPECT_EQ(c.parametros, QVariantList({"01%", "__%", "__%"}));
    EXPECT_EQ(coluna(f.cdsLocaliza, "CODLO"), QStringList({"010101", "010201"}));
    EXPECT_EQ(f.gridpesquisa->model()->rowCount(), 2);

    // "0201__" restricts PODER to 02 and ORGAO to 01. The unit 9020199 is listed too, because the
    // comparison uses the part columns and not the start of CODLO.
    f.editcodigo->setText("0201");
    f.editcodigoKeyUp();
    EXPECT_EQ(coluna(f.cdsLocaliza, "CODLO"), QStringList({"020101", "020102", "9020199"}));
}

// The dots of this mask are literals between parts of 1, 1, 2, 2 and 2 digits. Typed digits flow
// around them, so "4490" has to be read as 4, 4 and 90 with the last two parts left open.
TEST(FrmLocalizadespesa, CodigoComLiteraisDaMascaraDaCategoria) {
    Unidades m;
    TFrmLocalizadespesa f;
    // 13 goes with the category mask and TABCATEC in the way 3 goes with the units, so the Tag and
    // the mask have to be changed together.
    f.Tag = 13;
    f.DefineMascara("9.9.99.99.99;1;_");
    f.cdsLocaliza.CommandText = "SELECT * FROM TABCATEC ORDER BY CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO";
    f.show();
    struct Caso {
        const char* digitado;
        QStringList esperado;
    };
    // "3" fixes only CATEGORIA and finds two rows, while "33" also fixes GRUPO and leaves one. An
    // empty text is all blanks, hence all wildcards, and lists the three rows.
    const Caso casos[] = {
        {"3", {"3.1.90.11.00", "3.3.90.30.00"}},
        {"33", {"3.3.90.30.00"}},
        {"4490", {"4.4.90.52.00"}},
        {"5", {}},
        {"", {"3.1.90.11.00", "3.3.90.30.00", "4.4.90.52.00"}},
    };
    // One window serves all the cases, so each search must replace the previous one: the empty
    // text comes right after "5", which leaves no rows, and has to bring everything back.
    for (const Caso& c : casos) {
        f.editcodigo->setText(c.digitado);
        f.editcodigoKeyUp();
        EXPECT_EQ(coluna(f.cdsLocaliza, "CATEC"), c.esperado) << c.digitado;
    }
}

TEST(FrmLocalizadespesa, NomePorPalavrasComApostrofoSemErro) {
    Unidades m;
    ui::ScriptedResponder r;
    TFrmLocalizadespesa f;
    preparaUnidades(f);
    f.show();
    // Filled only so that the name searches have something to clear; the check comes after the
    // loop.
    f.editcodigo->setText("02");
    struct Caso {
        const char* digitado;
        QStringList esperado;
    };
    // Case is ignored and leading blanks are dropped. A semicolon separates words that may lie
    // apart: "SECRETARIA;D'AGUA" skips over DE OLHO, and "escola;central" skips over MUNICIPAL.
    const Caso casos[] = {
        {"secretaria de olho d'agua", {"010201"}},   {"d'agua", {}},  // the first word starts the name
        {"SECRETARIA;D'AGUA", {"010201"}},           {"escola;central", {"020102"}},
        {"escola;'; DROP TABLE TABUNIDADE; --", {}}, {"  gabinete", {"020101"}},
    };
    for (const Caso& c : casos) {
        f.Editnome->setText(QString::fromUtf8(c.digitado));
        f.EditnomeKeyUp();
        EXPECT_EQ(coluna(f.cdsLocaliza, "CODLO"), c.esperado) << c.digitado;
    }
    EXPECT_TRUE(f.editcodigo->text().isEmpty()) << "a name search clears the code box";
    EXPECT_TRUE(r.caixas().isEmpty());
    // The count proves that the text holding a DROP TABLE was treated as words to look for.
    EXPECT_EQ(m.valor("SELECT COUNT(*) FROM TABUNIDADE").toInt(), 5);

    // A code search clears the name box.
    f.editcodigo->setText("01");
    f.editcodigoKeyUp();
    EXPECT_TRUE(f.Editnome->text().isEmpty());
}

TEST(FrmLocalizadespesa, FiltroDoChamadorOrdemPorTituloENavegacao) {
    Unidades m;
    TFrmLocalizadespesa f;
    preparaUnidades(f);
    // The caller sets its filter before the window is shown. The star stands for any ending, so
    // the row with CODLO 9020199 is hidden from the first listing on.
    f.cdsLocaliza.SetFilter("codlo<>'9*'");
    f.cdsLocaliza.SetFiltered(true);
    f.show();
    EXPECT_EQ(coluna(f.cdsLocaliza, "CODLO"), QStringList({"010101", "010201", "020101", "020102"}));
    // The filter stays on the searches.
    f.editcodigo->setText("02");
    f.editcodigoKeyUp();
    EXPECT_EQ(coluna(f.cdsLocaliza, "CODLO"), QStringList({"020101", "020102"}));
    // An empty code lists the four unfiltered rows again, which the row positions below depend on.
    f.editcodigo->clear();
    f.editcodigoKeyUp();

    // By name the order becomes CÂMARA, ESCOLA, GABINETE, SECRETARIA, so positions no longer
    // follow the codes.
    f.gridpesquisaTitleClick("NOME");
    EXPECT_EQ(coluna(f.cdsLocaliza, "NOME").first(), u"CÂMARA MUNICIPAL"_s);
    EXPECT_EQ(f.cdsLocaliza.RecNo(), 1);
    f.BtnUltimo->click();
    EXPECT_EQ(f.cdsLocaliza.FieldByName("NOME").AsString(), u"SECRETARIA DE OLHO D'AGUA"_s);
    f.BtnAnterior->click();
    EXPECT_EQ(f.cdsLocaliza.FieldByName("NOME").AsString(), u"GABINETE DO PREFEITO"_s);
    // GABINETE is the third of the four names, hence index 2: moving the dataset by a button must
    // also move the grid's current row.
    EXPECT_EQ(f.gridpesquisa->currentIndex().row(), 2) << "the grid follows the dataset";
    // From the first row, one step forward reaches ESCOLA, whose code is 020102.
    f.BtnPrimeiro->click();
    f.BtnProximo->click();
    EXPECT_EQ(f.cdsLocaliza.FieldByName("CODLO").AsString(), u"020102"_s);

    // Choosing a row in the grid and pressing Enter there is "&Ok".
    f.gridpesquisa->setCurrentIndex(f.gridpesquisa->model()->index(3, 0));
    EXPECT_EQ(f.cdsLocaliza.FieldByName("CODLO").AsString(), u"010201"_s);
    emit f.gridpesquisa->enterPressionado();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The dataset must still stand on the chosen row after the window is accepted, since that row
    // is the answer.
    EXPECT_EQ(f.cdsLocaliza.FieldByName("CODLO").AsString(), u"010201"_s);
}

TEST(FrmLocalizadespesa, CancelaFechaComCancelar) {
    Unidades m;
    TFrmLocalizadespesa f;
    preparaUnidades(f);
    f.show();
    f.BtnCancela->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // A new QDialog already reports Rejected, so the visibility check is what shows that the click
    // closed the window.
    EXPECT_FALSE(f.isVisible());
}

TEST(FrmLocalizadespesa, CoresAlternadasDasLinhas) {
    Unidades m;
    TFrmLocalizadespesa f;
    preparaUnidades(f);
    f.show();
    // The colours are asked of the model through BackgroundRole, so nothing has to be painted;
    // rows 0 and 1 cover both colours.
    auto* modelo = f.gridpesquisa->model();
    EXPECT_EQ(modelo->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(239, 239, 230));
    EXPECT_EQ(modelo->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(247, 247, 239));
}

// Hostile typed texts in the name box are bound, never spliced into the SQL:
// no SQL error, no box, and the table unchanged. A text made only of
// wildcards matches everything, as a typed "%" always did.
TEST(FrmLocalizadespesa, TextoHostilNoNomeNaoviraSql) {
    Unidades m;
    ui::ScriptedResponder r;
    TFrmLocalizadespesa f;
    preparaUnidades(f);
    f.show();
    // Codes and names are joined into one text, so a changed name is noticed as well as a missing
    // row.
    const QVariant antes = m.valor("SELECT LIST(CODLO || ':' || NOME, '|') FROM TABUNIDADE");
    for (const teste::TextoHostil& c : teste::textosHostis()) {
        f.Editnome->setText(c.texto);
        // The handler is called directly, so an exception would reach this check with the case's
        // name attached.
        EXPECT_NO_THROW(f.EditnomeKeyUp()) << c.nome;
        const QStringList achados = coluna(f.cdsLocaliza, "CODLO");
        // These cases put no restriction on the name and must list the five seeded units; every
        // other text must find none.
        if (QString(c.nome).contains(u"curingas"_s) || QString(c.nome) == "ponto_e_virgula_so")
            EXPECT_EQ(achados.size(), 5) << c.nome;
        else
            EXPECT_EQ(achados, QStringList()) << c.nome;
    }
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(m.valor("SELECT LIST(CODLO || ':' || NOME, '|') FROM TABUNIDADE"), antes);
}
