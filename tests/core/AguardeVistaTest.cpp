// The wait window: its look, its hidden gauge, and that it is freed on every
// path of a computation.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>

#include <stdexcept>

#include <gtest/gtest.h>

#include "core/AguardeVista.h"

using namespace Qt::StringLiterals;

// Only the default state is tested here: nothing touches PROGRESS, so its untouched maximum must
// be what keeps the bar hidden.
TEST(TfrmAguardeVista, AvisoSemBarraDeProgresso) {
    TfrmAguardeVista w;
    EXPECT_EQ(w.size(), QSize(386, 93));
    EXPECT_EQ(w.lblCaption->text(), u"Aguarde...\nCalculando Relatório"_s);
    EXPECT_TRUE(w.lblCaption->font().bold());
    EXPECT_TRUE(w.Lmens1->text().isEmpty());
    // 220/255 is about 0.863; the tolerance absorbs rounding of the stored opacity.
    EXPECT_NEAR(w.windowOpacity(), 220.0 / 255.0, 0.01);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    // A child of a hidden window is never visible, so the check on PROGRESS means something only
    // after show().
    w.show();
    EXPECT_FALSE(w.PROGRESS->isVisible());
}

TEST(TfrmAguardeVista, BarraApareceQuandoOMaximoNaoE1) {
    for (int maximo : {0, 5, 100}) {
        TfrmAguardeVista w;
        // Set before show(), since the bar's visibility is read right after it; 0 counts as "not
        // 1" too.
        w.PROGRESS->setMaximum(maximo);
        w.show();
        EXPECT_TRUE(w.PROGRESS->isVisible()) << maximo;
    }
}

TEST(AguardeVista, LiberadaTambemQuandoOCalculoFalha) {
    try {
        AguardeVista aguarde;
        ASSERT_NE(frmAguardeVista, nullptr);
        EXPECT_TRUE(frmAguardeVista->isVisible());
        // Unwinding destroys aguarde before the handler runs, so the global pointer must already
        // be null after the catch.
        throw std::runtime_error("falha no cálculo");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(frmAguardeVista, nullptr);
    {
        AguardeVista aguarde;
        // The destructor still runs at the end of the block and must accept a window that is
        // already freed.
        aguarde.libera();  // before the preview
        EXPECT_EQ(frmAguardeVista, nullptr);
    }
    EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST(AguardeVista, PertenceAJanelaAtivaENaoFicaSobreTodas) {
    QDialog anexo;
    anexo.setGeometry(200, 150, 600, 400);
    anexo.show();
    QApplication::setActiveWindow(&anexo);
    // The parent is expected to come from the active window, so without this the later checks
    // would fail for an unrelated reason.
    ASSERT_EQ(QApplication::activeWindow(), &anexo);
    {
        AguardeVista aguarde;
        ASSERT_NE(frmAguardeVista, nullptr);
        EXPECT_EQ(frmAguardeVista->parentWidget(), &anexo);
        EXPECT_FALSE(frmAguardeVista->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(frmAguardeVista->isWindow());
        // Centring halves sizes in whole pixels, hence the slack of 2.
        EXPECT_LE((frmAguardeVista->frameGeometry().center() - anexo.frameGeometry().center()).manhattanLength(), 2);
    }
    EXPECT_EQ(frmAguardeVista, nullptr);
}
