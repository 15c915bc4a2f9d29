#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "core/PackForm.h"
#include "core/RegistroJanelas.h"
#include "core/UDmMs.h"

namespace {

class JanelaTeste : public QDialog {
public:
    explicit JanelaTeste(QWidget* dono) : QDialog(dono) { setObjectName(QStringLiteral("FrmTesteRegistro")); }
};

class PainelSemNome : public QWidget {
public:
    explicit PainelSemNome(QWidget* dono) : QWidget(dono) {}
};

}  // namespace

LC101_REGISTRA_JANELA(JanelaTeste, "FrmTesteRegistro");

TEST(RegistroJanelas, RegistroEstaticoCriaELocalizaSemDiferencaDeCaixa) {
    EXPECT_TRUE(janelas::registrada(QStringLiteral("frmtesteregistro")));
    EXPECT_EQ(janelas::localiza(QStringLiteral("FrmTesteRegistro")), nullptr);
    QWidget* w = janelas::localizaOuCria(QStringLiteral("FRMTESTEREGISTRO"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dynamic_cast<JanelaTeste*>(w));
    EXPECT_EQ(janelas::localizaOuCria(QStringLiteral("FrmTesteRegistro")), w);  // found, not created again
    delete w;
    EXPECT_EQ(janelas::localiza(QStringLiteral("FrmTesteRegistro")), nullptr);  // freed: gone
}

TEST(RegistroJanelas, FormNaoRegistradoNaoCriaNada) {
    EXPECT_FALSE(janelas::registrada(QStringLiteral("FrmInexistente")));
    EXPECT_EQ(janelas::localizaOuCria(QStringLiteral("FrmInexistente")), nullptr);
    EXPECT_FALSE(janelas::executaAcao(QStringLiteral("AcaoInexistente")));
}

TEST(RegistroJanelas, ComDonoViraJanelaPropriaELevaONomeDoForm) {
    QWidget dono;
    janelas::registra(QStringLiteral("PainelTeste"), [](QWidget* d) { return new PainelSemNome(d); });
    QWidget* w = janelas::cria(QStringLiteral("PainelTeste"), &dono);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->objectName(), QStringLiteral("PainelTeste"));
    EXPECT_EQ(w->parentWidget(), &dono);
    janelas::removeRegistro(QStringLiteral("PainelTeste"));
    EXPECT_FALSE(janelas::registrada(QStringLiteral("PainelTeste")));
}

TEST(RegistroJanelas, AchaFilhoMdiEPrefereOVisivel) {
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    auto* oculta = new QWidget;
    oculta->setObjectName(QStringLiteral("FrmListaTeste"));
    area->addSubWindow(oculta)->hide();
    auto* visivel = new QWidget;
    visivel->setObjectName(QStringLiteral("FrmListaTeste"));
    area->addSubWindow(visivel);
    principal.show();
    visivel->parentWidget()->show();
    EXPECT_EQ(janelas::localiza(QStringLiteral("frmlistateste")), visivel);
}

TEST(RegistroJanelas, AcaoRegistradaExecuta) {
    int vezes = 0;
    janelas::registraAcao(QStringLiteral("AcaoTeste"), [&] { ++vezes; });
    EXPECT_TRUE(janelas::acaoRegistrada(QStringLiteral("acaoteste")));
    EXPECT_TRUE(janelas::executaAcao(QStringLiteral("AcaoTeste")));
    EXPECT_EQ(vezes, 1);
}

TEST(TDMMS, FlagsPorNumeroELimpeza) {
    TDMMS dmms;
    dmms.ANX3 = true;
    dmms.RGF_ANX7 = true;
    EXPECT_TRUE(dmms.AnexoRREO(3));
    EXPECT_TRUE(dmms.AnexoRGF(7));
    dmms.AnexoRREO(18) = true;
    EXPECT_TRUE(dmms.ANX18);
    dmms.GERA_5_6 = true;
    dmms.LimpaFlags();
    for (int n = 1; n <= 18; ++n) EXPECT_FALSE(dmms.AnexoRREO(n));
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(dmms.AnexoRGF(n));
    EXPECT_FALSE(dmms.GERA_5_6);
    EXPECT_THROW(dmms.AnexoRREO(19), std::out_of_range);
    EXPECT_THROW(dmms.AnexoRGF(0), std::out_of_range);
}

TEST(TFrmPackage, ListaOExecutavelPrimeiroComAsBibliotecasQueRequer) {
    TFrmPackage f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Package Information"));
    ASSERT_GE(f.TreeView1->topLevelItemCount(), 2);
    auto* raiz = f.TreeView1->topLevelItem(0);
    EXPECT_EQ(raiz->text(0), QCoreApplication::applicationFilePath());
    ASSERT_GE(raiz->childCount(), 2);
    EXPECT_EQ(raiz->child(0)->text(0), QStringLiteral("Contains"));
    EXPECT_EQ(raiz->child(1)->text(0), QStringLiteral("Requires"));
    QStringList requer;
    for (int i = 0; i < raiz->child(1)->childCount(); ++i) requer << raiz->child(1)->child(i)->text(0);
    EXPECT_TRUE(requer.filter(QStringLiteral("libQt6Widgets")).size() == 1) << requer.join(' ').toStdString();
}
