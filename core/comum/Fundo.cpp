/*
 * Dims the screen behind a modal dialog. MostraSobreFundo takes the first free slot of FrmFundos,
 * runs a translucent backdrop modally, and the backdrop's timer then runs the real dialog over it.
 * The backdrop closes with that dialog's result, which becomes the return value, and an error
 * raised inside is kept in falha until the backdrop's loop has ended.
 */
#include "core/comum/Fundo.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

std::array<TFrmFundo*, NiveisFundo> FrmFundos{};

// Only Qt's two standard codes are translated; any other passes through unchanged.
int ResultadoModalDe(int resultadoExec) {
    if (resultadoExec == QDialog::Accepted) return mrOk;
    if (resultadoExec == QDialog::Rejected) return mrCancel;
    return resultadoExec;
}

TFrmFundo::TFrmFundo(int nivel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), nivel_(nivel) {
    setObjectName(nivel == 1 ? u"FrmFundo"_s : u"FrmFundo%1"_s.arg(nivel));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(83, 83, 83));
    setPalette(pal);
    setWindowOpacity(200.0 / 255.0);
    Timer1.setInterval(nivel <= 3 ? 100 : 50);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
    dimensiona();
}

void TFrmFundo::dimensiona() {
    // The screen's work area (the screen less the task bar); the backdrop
    // starts at the screen's top-left corner and reaches the work area's
    // right and bottom edges, wherever the task bar is.
    QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela) return;
    QRect area = tela->availableGeometry();
    if (area.isEmpty()) area = tela->geometry();
    const QPoint canto = tela->geometry().topLeft();
    // The corners are inclusive. On a 1920 by 1080 screen with a 40-pixel bar at the bottom, the
    // backdrop covers rows 0 to 1039.
    setGeometry(QRect(canto, QPoint(area.right(), area.bottom())));
}

void TFrmFundo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Levels 1 to 3 start the timer when shown; deeper ones wait in event() until the window is
    // activated.
    if (nivel_ <= 3 && !X_mostrado()) Timer1.start();
}

bool TFrmFundo::event(QEvent* e) {
    const bool r = QDialog::event(e);
    if (nivel_ > 3 && e->type() == QEvent::WindowActivate && !X_mostrado()) Timer1.start();
    return r;
}

void TFrmFundo::Timer1Timer() {
    // The timer repeats and exec() below runs an event loop, so without this stop another tick
    // could open the dialog again.
    Timer1.stop();
    jaMostrou_ = true;
    int resultado = mrNone;
    try {
        if (X) resultado = ResultadoModalDe(X->exec());
    } catch (...) {
        // An exception must not pass through Qt's event loop, so it is stored and done() ends the
        // backdrop's exec().
        falha = std::current_exception();
        done(mrNone);
        return;
    }
    setResult(resultado);
    if (resultado != mrNone) {
        done(resultado);
        return;
    }
    X = nullptr;  // the caller frees it
    done(mrNone);
}

int MostraSobreFundo(QDialog* Form) {
    int nivel = 0;
    while (nivel < NiveisFundo && FrmFundos[nivel]) ++nivel;
    // With every level taken, Form is not shown and the caller gets 0.
    if (nivel == NiveisFundo) return 0;

    TFrmFundo fundo(nivel + 1);
    FrmFundos[nivel] = &fundo;
    // Frees the slot on every way out, the rethrow included; otherwise it would keep pointing at a
    // backdrop that no longer exists.
    struct Libera {
        int nivel;
        ~Libera() { FrmFundos[nivel] = nullptr; }
    } libera{nivel};
    fundo.X = Form;
    const int resultado = fundo.exec();
    if (fundo.falha) std::rethrow_exception(fundo.falha);
    return resultado;
}
