#include "core/comum/FechamentoAdiado.h"

#include <QDialog>
#include <QEvent>
#include <QMetaObject>

#include "core/dados/EstadoExecucao.h"

namespace {

// Watches the window's close events; a child of the window, so that a
// request still queued when the window goes is dropped with it.
class FechamentoAdiado : public QObject {
public:
    explicit FechamentoAdiado(QDialog* janela) : QObject(janela), janela_(janela) { janela->installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != janela_ || evento->type() != QEvent::Close || !evento->spontaneous() || !janela_->isVisible())
            return false;
        evento->ignore();
        if (!pendente_ && !FimSolicitado()) {
            pendente_ = true;
            QMetaObject::invokeMethod(this, [this] { fecha(); }, Qt::QueuedConnection);
        }
        return true;
    }

private:
    void fecha() {
        pendente_ = false;
        if (FimSolicitado() || !janela_->isVisible()) return;
        janela_->reject();
    }

    QDialog* janela_;
    bool pendente_ = false;  // a request waits for the event loop
};

}  // namespace

void adiaFechamento(QDialog* janela) { new FechamentoAdiado(janela); }
