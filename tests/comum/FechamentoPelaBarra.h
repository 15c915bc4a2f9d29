#pragma once
// A window closed by its title bar, as the window system asks it, and the
// boxes that follow recorded with whether the window could paint them: on
// the screen, and not from inside that close event (a box opened there
// stayed a black rectangle for as long as it was up).
//
//   teste::RespondeOlhandoAJanela r(*janela);
//   r.responde(ui::Botao::Sim);
//   teste::fechaPelaBarra(*janela);
//   EXPECT_TRUE(r.caixas().isEmpty());       // nothing from inside the close
//   QCoreApplication::processEvents();       // the event loop takes over
//   EXPECT_EQ(r.pintavel, QList<bool>{true});
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "tests/apoio/RespondedorRoteirizado.h"

namespace teste {

// True while fechaPelaBarra's close event is being handled.
inline bool& dentroDoFechamentoPelaBarra() {
    static bool dentro = false;
    return dentro;
}

// The title bar's close: the close event the windowing layer sends the
// window's native window (spontaneous, as the window system's request).
inline void fechaPelaBarra(QWidget& janela) {
    ASSERT_NE(janela.windowHandle(), nullptr) << "the window was never shown";
    dentroDoFechamentoPelaBarra() = true;
    QCloseEvent e;
    QCoreApplication::sendEvent(janela.windowHandle(), &e);
    dentroDoFechamentoPelaBarra() = false;
}

// Answers as ui::ScriptedResponder; notes for each box whether `janela` (the
// window being closed, whether or not the box names it as its owner) could
// paint it.
class RespondeOlhandoAJanela : public ui::ScriptedResponder {
public:
    explicit RespondeOlhandoAJanela(QWidget& janela) : janela_(&janela) {}
    QList<bool> pintavel;
    using ScriptedResponder::responde;
    ui::Resposta responde(const ui::Caixa& caixa, QWidget* dono) override {
        pintavel << (janela_ && janela_->isVisible() && janela_->windowHandle() &&
                     janela_->windowHandle()->isExposed() && !dentroDoFechamentoPelaBarra());
        return ScriptedResponder::responde(caixa, dono);
    }

private:
    QPointer<QWidget> janela_;
};

}  // namespace teste
