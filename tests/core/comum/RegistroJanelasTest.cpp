/*
 * Checks a registry that creates and finds windows by name and runs named actions, then the annex
 * flags of the data module and the window that lists the program's libraries. A window is
 * registered under a name with a function that builds it from an owner; lookups ignore letter case
 * and return live widgets only. The registry is shared by the whole process, so what one test
 * registers is still there for the next unless it is removed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "core/inicio/PackForm.h"
#include "core/comum/RegistroJanelas.h"
#include "core/dados/UDmMs.h"
#include "tests/apoio/RegistroJanelasTeste.h"

using namespace Qt::StringLiterals;

namespace {

class JanelaTeste : public QDialog {
public:
    explicit JanelaTeste(QWidget* dono) : QDialog(dono) { setObjectName(u"FrmTesteRegistro"_s); }
};

// Sets no object name, so the name that the test reads back can only come from the registry.
class PainelSemNome : public QWidget {
public:
    explicit PainelSemNome(QWidget* dono) : QWidget(dono) {}
};

}  // namespace

// At namespace scope this runs during static initialisation, so the name is already registered
// when the first test starts.
LC101_REGISTRA_JANELA(JanelaTeste, "FrmTesteRegistro");

TEST(RegistroJanelas, RegistroEstaticoCriaELocalizaSemDiferencaDeCaixa) {
    EXPECT_TRUE(janelas::registrada(u"frmtesteregistro"_s));
    EXPECT_EQ(janelas::localiza(u"FrmTesteRegistro"_s), nullptr);
    QWidget* w = janelas::localizaOuCria(u"FRMTESTEREGISTRO"_s);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dynamic_cast<JanelaTeste*>(w));
    EXPECT_EQ(janelas::localizaOuCria(u"FrmTesteRegistro"_s), w);  // found, not created again
    // Created without an owner, so the test has to free it.
    delete w;
    EXPECT_EQ(janelas::localiza(u"FrmTesteRegistro"_s), nullptr);  // freed: gone
}

TEST(RegistroJanelas, FormNaoRegistradoNaoCriaNada) {
    EXPECT_FALSE(janelas::registrada(u"FrmInexistente"_s));
    EXPECT_EQ(janelas::localizaOuCria(u"FrmInexistente"_s), nullptr);
    EXPECT_FALSE(janelas::executaAcao(u"AcaoInexistente"_s));
}

// A widget built with a parent is an embedded child by default, so isWindow() shows that the
// registry turned it into a window while keeping the owner as its parent.
TEST(RegistroJanelas, ComDonoViraJanelaPropriaELevaONomeDoForm) {
    QWidget dono;
    janelas::registra(u"PainelTeste"_s, [](QWidget* d) { return new PainelSemNome(d); });
    QWidget* w = janelas::cria(u"PainelTeste"_s, &dono);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->objectName(), u"PainelTeste"_s);
    EXPECT_EQ(w->parentWidget(), &dono);
    janelas::removeRegistro(u"PainelTeste"_s);
    EXPECT_FALSE(janelas::registrada(u"PainelTeste"_s));
}

TEST(RegistroJanelas, AchaFilhoMdiEPrefereOVisivel) {
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    auto* oculta = new QWidget;
    oculta->setObjectName(u"FrmListaTeste"_s);
    // The hidden window is added first, so a search that took the first match by name would return
    // the wrong one. Hiding applies to the subwindow that wraps the widget, as does the show()
    // through parentWidget() below.
    area->addSubWindow(oculta)->hide();
    auto* visivel = new QWidget;
    visivel->setObjectName(u"FrmListaTeste"_s);
    area->addSubWindow(visivel);
    principal.show();
    visivel->parentWidget()->show();
    EXPECT_EQ(janelas::localiza(u"frmlistateste"_s), visivel);
}

TEST(RegistroJanelas, AcaoRegistradaExecuta) {
    int vezes = 0;
    janelas::registraAcao(u"AcaoTeste"_s, [&] { ++vezes; });
    EXPECT_TRUE(janelas::acaoRegistrada(u"acaoteste"_s));
    EXPECT_TRUE(janelas::executaAcao(u"AcaoTeste"_s));
    // Exactly one run: asking whether the action is registered must not execute it.
    EXPECT_EQ(vezes, 1);
}

TEST(TDMMS, FlagsPorNumeroELimpeza) {
    TDMMS dmms;
    dmms.ANX3 = true;
    dmms.RGF_ANX7 = true;
    EXPECT_TRUE(dmms.AnexoRREO(3));
    EXPECT_TRUE(dmms.AnexoRGF(7));
    // The accessor returns a reference to the field, so assigning through number 18 sets ANX18
    // itself.
    dmms.AnexoRREO(18) = true;
    EXPECT_TRUE(dmms.ANX18);
    dmms.GERA_5_6 = true;
    dmms.LimpaFlags();
    for (int n = 1; n <= 18; ++n) EXPECT_FALSE(dmms.AnexoRREO(n));
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(dmms.AnexoRGF(n));
    EXPECT_FALSE(dmms.GERA_5_6);
    // Valid numbers are 1 to 18 here and 1 to 7 for the other set; 19 and 0 are the first ones
    // outside.
    EXPECT_THROW(dmms.AnexoRREO(19), std::out_of_range);
    EXPECT_THROW(dmms.AnexoRGF(0), std::out_of_range);
}

TEST(TFrmPackage, ListaOExecutavelPrimeiroComAsBibliotecasQueRequer) {
    TFrmPackage f;
    EXPECT_EQ(f.windowTitle(), u"Package Information"_s);
    ASSERT_GE(f.TreeView1->topLevelItemCount(), 2);
    auto* raiz = f.TreeView1->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), QCoreApplication::applicationFilePath());
    ASSERT_GE(raiz->childCount(), 2);
    EXPECT_EQ(raiz->child(0)->text(0), u"Contains"_s);
    EXPECT_EQ(raiz->child(1)->text(0), u"Requires"_s);
    QStringList requer;
    for (int i = 0; i < raiz->child(1)->childCount(); ++i) requer << raiz->child(1)->child(i)->text(0);
    // filter() matches substrings, so a path or a version suffix around the library's name does
    // not matter, but listing the library twice would fail.
    EXPECT_TRUE(requer.filter(u"libQt6Widgets"_s).size() == 1) << requer.join(' ').toStdString();
}
