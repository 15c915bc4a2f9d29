// Backdrops: nesting up to five levels, the sixth request refused with 0,
// results handed back, the caller keeping its window, the backdrop's look.
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/comum/Fundo.h"

namespace {

// A window that, once shown, runs a step and then closes itself.
class Janela : public QDialog {
public:
    // Receives the window itself, so a step can end it with done(), accept() or close(); when
    // empty, the window stays open until something else closes it.
    std::function<void(Janela&)> aoMostrar;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        // The zero timer puts the step off until the event loop runs, after this handler has
        // returned; ending the dialog inside its own show event would come before its modal loop.
        // With `this` as context, the step is dropped if the window is destroyed first. A window
        // shown twice runs its step twice.
        if (aoMostrar) QTimer::singleShot(0, this, [this] { aoMostrar(*this); });
    }
};

// A level is taken while its slot in the global array holds a pointer, so 0 means that every
// backdrop has given its slot back.
int niveisOcupados() {
    int n = 0;
    for (TFrmFundo* f : FrmFundos)
        if (f) ++n;
    return n;
}

}  // namespace

// Window i opens window i+1 from its own step and ends with 10+i only after that call returns. The
// calls thus nest down to window 4, whose request for window 5 returns 0 at once, and then unwind:
// 14 is stored first, 10 last.
TEST(MostraSobreFundo, SeisPedidosAninhadosDaoCincoFundosEUmZero) {
    std::vector<std::unique_ptr<Janela>> janelas;
    for (int i = 0; i < 6; ++i) janelas.push_back(std::make_unique<Janela>());
    std::vector<int> resultados(6, -1);
    std::vector<int> fundosVisiveis(6, -1);
    std::vector<int> intervalos;
    bool sextaMostrada = false;
    janelas[5]->aoMostrar = [&](Janela&) { sextaMostrada = true; };
    for (int i = 0; i < 5; ++i) {
        janelas[i]->aoMostrar = [&, i](Janela& j) {
            fundosVisiveis[i] = niveisOcupados();
            resultados[i + 1] = MostraSobreFundo(janelas[i + 1].get());
            // Read at the deepest point, the only moment when all five slots are filled; -1 would
            // mark an empty one.
            if (i == 4)
                for (TFrmFundo* f : FrmFundos) intervalos.push_back(f ? f->Timer1.interval() : -1);
            j.done(10 + i);
        };
    }
    resultados[0] = MostraSobreFundo(janelas[0].get());

    // The last entry keeps its initial -1, since the sixth window is never shown and runs no step.
    EXPECT_EQ(fundosVisiveis, (std::vector<int>{1, 2, 3, 4, 5, -1}));
    EXPECT_EQ(resultados, (std::vector<int>{10, 11, 12, 13, 14, 0}));
    EXPECT_FALSE(sextaMostrada);
    EXPECT_EQ(intervalos, (std::vector<int>{100, 100, 100, 50, 50}));
    EXPECT_EQ(niveisOcupados(), 0);
}

TEST(MostraSobreFundo, FecharPelaCaixaDaJanelaDaCancelarELiberaONivel) {
    Janela janela;
    TFrmFundo* visto = nullptr;
    janela.aoMostrar = [&](Janela& j) {
        visto = FrmFundos[0];
        EXPECT_TRUE(visto && visto->isVisible());
        j.close();
    };
    // Closing a QDialog rejects it. The same window is then shown again below, which needs the
    // level to be free and the first result not to linger.
    EXPECT_EQ(MostraSobreFundo(&janela), mrCancel);
    EXPECT_NE(visto, nullptr);
    EXPECT_EQ(niveisOcupados(), 0);
    janela.aoMostrar = [](Janela& j) { j.accept(); };
    EXPECT_EQ(MostraSobreFundo(&janela), mrOk);
}

TEST(MostraSobreFundo, AJanelaContinuaDeQuemAChamou) {
    auto janela = std::make_unique<Janela>();
    // A QPointer turns null when its object is deleted, so it would reveal a backdrop that had
    // freed the window.
    QPointer<QDialog> vigia(janela.get());
    janela->aoMostrar = [](Janela& j) { j.done(mrYes); };
    EXPECT_EQ(MostraSobreFundo(janela.get()), mrYes);
    EXPECT_FALSE(vigia.isNull());  // the caller frees it, not the backdrop
}

TEST(TFrmFundo, CobreAAreaDisponivelAPartirDoCantoDaTela) {
    TFrmFundo fundo(1);
    QScreen* tela = QGuiApplication::primaryScreen();
    ASSERT_NE(tela, nullptr);
    const QRect area = tela->availableGeometry();
    // The corner comes from the whole screen but the right and bottom edges from the available
    // area: a panel at the top or left is covered, one at the bottom or right stays clear.
    EXPECT_EQ(fundo.geometry().topLeft(), tela->geometry().topLeft());
    EXPECT_EQ(fundo.geometry().right(), area.right());
    EXPECT_EQ(fundo.geometry().bottom(), area.bottom());
    EXPECT_NEAR(fundo.windowOpacity(), 200.0 / 255.0, 0.01);
    EXPECT_TRUE(fundo.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(fundo.palette().color(QPalette::Window), QColor(83, 83, 83));
    EXPECT_FALSE(fundo.Timer1.isActive());  // until shown
    EXPECT_EQ(TFrmFundo(4).Timer1.interval(), 50);
}

// Qt's Rejected is 0, the value that also stands for a refused sixth level, so it has to become
// mrCancel; a result such as mrNo passes through unchanged.
TEST(ResultadoModal, ResultadosDoQtNosTermosDasJanelas) {
    EXPECT_EQ(ResultadoModalDe(QDialog::Accepted), mrOk);
    EXPECT_EQ(ResultadoModalDe(QDialog::Rejected), mrCancel);
    EXPECT_EQ(ResultadoModalDe(mrNo), mrNo);
}
