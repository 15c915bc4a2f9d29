// The module parameters window against a real database: reading the four
// options, storing them on every row, the empty tables and the cancel path.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "core/dados/DadosParametros.h"
#include "core/janelas/ParamEdu.h"
#include "platform/db/ErroBanco.h"
#include "tests/core/dados/ModuloConectado.h"

using namespace Qt::StringLiterals;

namespace {

// Checks a window of four check boxes spread over two tables: RD of PARAMEDU, stored as T or F,
// and three columns of PARAMORC, stored as S or N. Showing the window loads the boxes, clicks
// change only the screen, and OK writes all four together or none. Each test seeds the tables,
// works the boxes and then reads the result with opcoesGravadas, which queries the tables and not
// the window. esperaCaixa checks how a box looks.
struct Opcoes {
    QString rd, empenhado, elemento34, exporta;
};

// Pairs the rows of the two tables by position, as they share no key here. The list is as long as
// the longer table, and the side that has run out stays empty: one PARAMEDU row and two PARAMORC
// rows give two entries, the second without rd.
QList<Opcoes> opcoesGravadas(teste::ModuloConectado& m) {
    QList<Opcoes> r;
    const auto edu = m.linhas("SELECT RD FROM PARAMEDU");
    const auto orc = m.linhas("SELECT EMPENHADOSTN, ANX_DP_ELEMENTO_34, EXPORTLRF FROM PARAMORC");
    for (qsizetype i = 0; i < qMax(edu.linhas.size(), orc.linhas.size()); ++i) {
        Opcoes o;
        if (i < edu.linhas.size()) o.rd = edu.linhas[i][0].toString();
        if (i < orc.linhas.size()) {
            // The indexes follow the column order of the SELECT above. A NULL becomes an empty
            // string, so it differs from a stored N.
            o.empenhado = orc.linhas[i][0].toString();
            o.elemento34 = orc.linhas[i][1].toString();
            o.exporta = orc.linhas[i][2].toString();
        }
        r << o;
    }
    return r;
}

// State, caption and colour must change together: blue "Sim" when checked, red "Não" when not. The
// object name tells which box failed.
void esperaCaixa(QCheckBox* c, bool marcada) {
    EXPECT_EQ(c->isChecked(), marcada) << c->objectName().toStdString();
    EXPECT_EQ(c->text(), marcada ? u"Sim"_s : u"Não"_s) << c->objectName().toStdString();
    EXPECT_TRUE(c->styleSheet().contains(marcada ? "blue" : "red")) << c->objectName().toStdString();
}

}  // namespace

TEST(FrmParamEdu, MostraAsOpcoesGravadasComLegendaECor) {
    teste::ModuloConectado m;
    m.sql("INSERT INTO PARAMEDU (RD) VALUES ('T')");
    // The three values cover the cases of a column: N and NULL both show as unchecked, and S as
    // checked.
    m.sql("INSERT INTO PARAMORC (EMPENHADOSTN, ANX_DP_ELEMENTO_34, EXPORTLRF) VALUES ('N', 'S', NULL)");
    TFrmParamEdu f;
    EXPECT_EQ(f.windowTitle(), u"Nos Relatórios ..."_s);
    EXPECT_EQ(f.GroupBox3->title(), u"Desconsiderar o Elemento \"3.3__.34%\" da Despesa com Pessoal ? "_s);
    f.show();
    esperaCaixa(f.Rd, true);
    esperaCaixa(f.ChMes, false);
    esperaCaixa(f.ch34, true);
    esperaCaixa(f.chPublica, false);
    // A click changes only the caption and colour on screen.
    f.ChMes->click();
    esperaCaixa(f.ChMes, true);
    // Read straight from the table while the window is open, which shows that the click on ChMes
    // stored nothing.
    EXPECT_EQ(m.valor("SELECT EMPENHADOSTN FROM PARAMORC").toString(), u"N"_s);
    f.BtnCancela->click();
}

TEST(FrmParamEdu, OkGravaAsQuatroOpcoesEmTodasAsLinhas) {
    teste::ModuloConectado m;
    m.sql("INSERT INTO PARAMEDU (RD) VALUES ('F')");
    m.sql(
        "INSERT INTO PARAMORC (EMPENHADOSTN, ANX_DP_ELEMENTO_34, EXPORTLRF, STN_ANX16_TIPO) VALUES ('N', 'S', 'N', "
        "'X')");
    // The second row holds the opposite of the first in all three columns. The window shows the
    // first row only, so any value kept from this row would be noticed afterwards.
    m.sql("INSERT INTO PARAMORC (EMPENHADOSTN, ANX_DP_ELEMENTO_34, EXPORTLRF) VALUES ('S', 'N', 'S')");
    TFrmParamEdu f;
    f.show();
    // RD goes from F to T. The box ch34 is not touched, yet its S must still be written over the N
    // of the second row.
    f.Rd->click();
    f.ChMes->click();      // the first row's N shows; now S
    f.chPublica->click();  // N -> S
    f.BtnOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
    // These datasets are shared by the module and outlive the window, so OK has to leave them
    // closed.
    EXPECT_FALSE(cdsParamEdu.Active());
    EXPECT_FALSE(cdsParamOrc.Active());
    const auto gravadas = opcoesGravadas(m);
    ASSERT_EQ(gravadas.size(), 2);
    for (const Opcoes& o : gravadas) {
        EXPECT_EQ(o.empenhado, "S");
        EXPECT_EQ(o.elemento34, "S");
        EXPECT_EQ(o.exporta, "S");
    }
    // Only the first entry has an rd, because PARAMEDU holds a single row.
    EXPECT_EQ(gravadas[0].rd, "T");
    // Other columns are left alone.
    EXPECT_EQ(m.valor("SELECT COUNT(*) FROM PARAMORC WHERE STN_ANX16_TIPO = 'X'").toInt(), 1);
}

TEST(FrmParamEdu, TabelasVaziasMostramTudoDesmarcadoEOkCriaALinha) {
    teste::ModuloConectado m;
    TFrmParamEdu f;
    f.show();
    for (QCheckBox* c : {f.Rd, f.ChMes, f.ch34, f.chPublica}) esperaCaixa(c, false);
    f.ch34->click();
    f.BtnOK->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const auto gravadas = opcoesGravadas(m);
    // A single entry means that neither table received more than one row.
    ASSERT_EQ(gravadas.size(), 1);
    EXPECT_EQ(gravadas[0].rd, "F");
    // Unchecked boxes are stored as an explicit N, or F for RD, and not as NULL.
    EXPECT_EQ(gravadas[0].empenhado, "N");
    EXPECT_EQ(gravadas[0].elemento34, "S");
    EXPECT_EQ(gravadas[0].exporta, "N");

    // Shown again, the window reads what it stored.
    TFrmParamEdu g;
    g.show();
    esperaCaixa(g.ch34, true);
    esperaCaixa(g.Rd, false);
    g.BtnCancela->click();
}

TEST(FrmParamEdu, CancelaNaoGravaNada) {
    teste::ModuloConectado m;
    m.sql("INSERT INTO PARAMEDU (RD) VALUES ('T')");
    m.sql("INSERT INTO PARAMORC (EMPENHADOSTN, ANX_DP_ELEMENTO_34, EXPORTLRF) VALUES ('S', 'N', 'N')");
    {
        TFrmParamEdu f;
        f.show();
        // Every box is flipped from its stored value, so a write of any one of them would show
        // below.
        for (QCheckBox* c : {f.Rd, f.ChMes, f.ch34, f.chPublica}) c->click();
        f.BtnCancela->click();
        // Rejected, with the shared dataset closed; the tables are read only after the window is
        // destroyed.
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(cdsParamOrc.Active());
    }
    const auto gravadas = opcoesGravadas(m);
    ASSERT_EQ(gravadas.size(), 1);
    EXPECT_EQ(gravadas[0].rd, "T");
    EXPECT_EQ(gravadas[0].empenhado, "S");
    EXPECT_EQ(gravadas[0].elemento34, "N");
    EXPECT_EQ(gravadas[0].exporta, "N");
}

TEST(FrmParamEdu, UmaAtualizacaoRecusadaDesfazAsOutras) {
    teste::ModuloConectado m;
    m.sql("INSERT INTO PARAMEDU (RD) VALUES ('F')");
    m.sql("INSERT INTO PARAMORC (EMPENHADOSTN, ANX_DP_ELEMENTO_34, EXPORTLRF) VALUES ('N', 'N', 'N')");
    // The last statement of "OK" is refused by the database.
    m.sql("ALTER TABLE PARAMORC ADD CONSTRAINT CK_SEM_EXPORTACAO CHECK (EXPORTLRF <> 'S')");
    TFrmParamEdu f;
    f.show();
    for (QCheckBox* c : {f.Rd, f.ChMes, f.ch34, f.chPublica}) c->click();
    // The handler is called directly instead of through click(), so the exception reaches this
    // check without passing through Qt's signal delivery.
    EXPECT_THROW(f.BtnOKClick(), db::ErroBanco);
    EXPECT_TRUE(f.isVisible()) << "the window stays open after the error";
    // The failed OK must not leave its transaction open.
    EXPECT_FALSE(m.modulo.Conexao.emTransacao());
    const auto gravadas = opcoesGravadas(m);
    ASSERT_EQ(gravadas.size(), 1);
    // RD is in the other table and its new value was not refused, so finding F shows that the
    // rollback covers both tables.
    EXPECT_EQ(gravadas[0].rd, "F");
    EXPECT_EQ(gravadas[0].empenhado, "N");
    EXPECT_EQ(gravadas[0].elemento34, "N");
    f.BtnCancela->click();
}
