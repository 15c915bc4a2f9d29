// Qt's own texts (standard buttons, file dialog, text fields' context menu)
// come out in Brazilian Portuguese once the program's start-up ran.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/inicio/InicioQt.h"
#include "tests/ImprimeQString.h"

using namespace Qt::StringLiterals;

namespace {

// Installs the translation before each test. A failed assertion in SetUp keeps the test body from
// running, so a missing catalogue shows as one clear failure.
class InicioQt : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(instalaTraducaoQt()) << "qt6-translations-l10n is installed by scripts/setup"; }
};

TEST_F(InicioQt, StandardButtonsArePortuguese) {
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save |
                           QDialogButtonBox::Yes | QDialogButtonBox::No);
    // The `&` that marks the shortcut letter is dropped, so the check does not depend on which
    // letter the translation chose.
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Cancelar"_s);
    EXPECT_EQ(caixa.button(QDialogButtonBox::Save)->text().remove(u'&'), u"Salvar"_s);
    EXPECT_EQ(caixa.button(QDialogButtonBox::Yes)->text().remove(u'&'), u"Sim"_s);
    EXPECT_EQ(caixa.button(QDialogButtonBox::No)->text().remove(u'&'), u"Não"_s);
}

TEST_F(InicioQt, FileDialogIsPortuguese) {
    QFileDialog dialogo(nullptr, u"Exportar para PDF"_s);
    // Qt's own dialog is needed: a native one would have no QLabel children to read.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    QStringList textos;
    for (const QLabel* l : dialogo.findChildren<QLabel*>()) textos << l->text().remove(u'&');
    // Either wording counts as Portuguese; which one appears depends on the installed catalogue.
    EXPECT_TRUE(textos.contains(u"Tipo de arquivo:"_s) || textos.contains(u"Arquivos do tipo:"_s))
        << textos.join(u" | "_s).toStdString();
    EXPECT_FALSE(textos.contains(u"Files of type:"_s));
}

TEST_F(InicioQt, TextFieldMenuIsPortuguese) {
    QLineEdit campo(u"texto"_s);
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    QStringList itens;
    // Qt writes the shortcut after a tab in the action's text, so "&Copy\tCtrl+C" is reduced to
    // "Copy" before comparing.
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) itens << a->text().section(u'\t', 0, 0).remove(u'&');
    EXPECT_TRUE(itens.contains(u"Copiar"_s)) << itens.join(u" | "_s).toStdString();
    EXPECT_TRUE(itens.contains(u"Colar"_s)) << itens.join(u" | "_s).toStdString();
    EXPECT_FALSE(itens.contains(u"Copy"_s));
}

}  // namespace
