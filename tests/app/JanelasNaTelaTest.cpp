// Every window the program opens by its form name fits the smallest screen
// it meets (1366x768), with every button inside the window, in each period
// the user can choose: a button below the screen's edge cannot be pressed.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/comum/RegistroJanelas.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/JanelaAnexoRGF.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RegistroJanelasTeste.h"
#include "tests/apoio/GrupoRadioTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLarguraTela = 1366;
constexpr int kAlturaTela = 768;
// Above each window the desktop draws its title bar, and a panel takes an
// edge of the screen.
constexpr int kBarraTitulo = 32;
constexpr int kPainelDesktop = 32;

// What of the window the user could not reach: the window taller or wider
// than the screen, or a visible button outside the window.
QStringList foraDoAlcance(QWidget* w) {
    QCoreApplication::processEvents();
    if (w->layout()) w->layout()->activate();
    QStringList falhas;
    const QSize tamanho = w->frameGeometry().size();
    if (tamanho.width() > kLarguraTela || tamanho.height() + kBarraTitulo + kPainelDesktop > kAlturaTela)
        falhas << u"%1x%2 px"_s.arg(tamanho.width()).arg(tamanho.height());
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        // A table's own corner button belongs to the table, not to the window.
        if (!b->isVisibleTo(w) || b->window() != w || qobject_cast<QAbstractItemView*>(b->parentWidget())) continue;
        const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
        if (!w->rect().contains(r))
            falhas << u"\"%1\" (%2) at %3,%4"_s.arg(b->text(), b->objectName()).arg(r.x()).arg(r.y());
    }
    return falhas;
}

// Calls `confere` with the window open and after each period the user can
// choose in it (and, where a button unfolds a panel, with it unfolded).
void percorre(QWidget* w, const std::function<void(const QString&)>& confere) {
    confere(u"aberta"_s);
    if (auto* rgf = dynamic_cast<JanelaAnexoRGF*>(w)) {
        for (bool semestre : {false, true}) {
            clicaItem(*rgf->OP, semestre ? 1 : 0);
            QComboBox* combo = semestre ? rgf->comboS : rgf->comboQ;
            for (int i = 0; i < combo->count(); ++i) {
                teste::janelas::escolhePeriodoRGF(*rgf, semestre, i);
                confere(combo->itemText(i));
            }
        }
    } else if (auto* bimestre = dynamic_cast<JanelaAnexoBimestre*>(w)) {
        for (int i = 0; i < bimestre->combomes->count(); ++i) {
            teste::janelas::escolheBimestre(*bimestre, i);
            confere(bimestre->combomes->itemText(i));
        }
    }
    // RGF I's history of the limit unfolds under "Parâmetros".
    if (w->objectName() == u"FGR_577_Anx01"_s)
        if (auto* parametros = w->findChild<QPushButton*>(u"BitBtn3"_s)) {
            parametros->click();
            confere(u"Parâmetros"_s);
            parametros->click();
        }
}

}  // namespace

TEST(JanelasNaTela, TodaJanelaRegistradaCabeEmUmaTela1366x768ComOsBotoesVisiveis) {
    teste::janelas::AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    ui::ScriptedResponder respostas;  // whatever a window asks, its default answer
    const QStringList nomes = janelas::registradas();
    ASSERT_GT(nomes.size(), 30) << nomes.join(u" "_s).toStdString();
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        std::unique_ptr<QWidget> w(janelas::cria(nome));
        ASSERT_NE(w, nullptr);
        w->show();
        percorre(w.get(), [&](const QString& momento) {
            const QStringList falhas = foraDoAlcance(w.get());
            EXPECT_TRUE(falhas.isEmpty()) << w->objectName().toStdString() << ", " << momento.toStdString() << ": "
                                          << falhas.join(u"; "_s).toStdString();
        });
        w->close();
    }
}
