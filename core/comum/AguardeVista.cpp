/*
 * Shows a small notice while a computation runs and ties its life to a scope object. AguardeVista
 * creates the window over the active one, publishes it in frmAguardeVista and deletes it in
 * libera() or its destructor. Because janela_ is a QPointer, a wait whose window was deleted by a
 * later one finds null and leaves the new window alone. The window itself watches its owner, to
 * come back over it when the owner's native window changes.
 */
#include "core/comum/AguardeVista.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>

#include "core/comum/Utilitarios.h"

using namespace Qt::StringLiterals;

TfrmAguardeVista* frmAguardeVista = nullptr;

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    // Not above every window: it belongs to the window whose report it
    // computes, so the preview and any question asked meanwhile come over it.
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(u"frmAguardeVista"_s);
    setWindowOpacity(220.0 / 255.0);
    setFixedSize(386, 93);

    Img = new QLabel(this);
    Img->setObjectName(u"Img"_s);
    Img->setGeometry(0, 0, 386, 93);
    Img->setAutoFillBackground(true);
    Img->setStyleSheet(
        u"background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfd, "
        "stop:1 #d6dce6); border: 1px solid #7a869a;"_s);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setGeometry(14, 22, 48, 48);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(40, 40));

    lblCaption = new QLabel(u"Aguarde...\nCalculando Relatório"_s, this);
    lblCaption->setObjectName(u"lblCaption"_s);
    lblCaption->setGeometry(70, 14, 300, 48);
    lblCaption->setAlignment(Qt::AlignCenter);
    QFont f = lblCaption->font();
    f.setBold(true);
    f.setPointSize(11);
    lblCaption->setFont(f);

    Lmens1 = new QLabel(this);
    Lmens1->setObjectName(u"Lmens1"_s);
    Lmens1->setGeometry(70, 62, 300, 16);
    Lmens1->setAlignment(Qt::AlignCenter);

    PROGRESS = new QProgressBar(this);
    PROGRESS->setObjectName(u"PROGRESS"_s);
    PROGRESS->setGeometry(4, 86, 378, 3);
    PROGRESS->setTextVisible(false);
    PROGRESS->setMaximum(1);

    btnCancelar = new QPushButton(u"Cancelar"_s, this);
    btnCancelar->setObjectName(u"btnCancelar"_s);
    btnCancelar->setGeometry(296, 60, 82, 24);
    btnCancelar->hide();

    // Centred over its window, or over the screen when it has none.
    QRect area;
    if (parent)
        area = parent->window()->frameGeometry();
    else if (QScreen* tela = QGuiApplication::primaryScreen())
        area = tela->geometry();
    // The notice measures 386 by 93, so over an area centred at (960, 540) its corner goes to
    // (767, 494).
    if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
    // Lets eventFilter see the owner's events; Qt drops the filter when the notice is destroyed.
    if (parent) parent->installEventFilter(this);
}

bool TfrmAguardeVista::eventFilter(QObject* objeto, QEvent* evento) {
    // Put off to the event loop, so that the owner finishes handling the change first. With the
    // notice as context, the call is dropped if the notice is freed before it runs.
    if (evento->type() == QEvent::WinIdChange && objeto == parentWidget())
        QTimer::singleShot(0, this, [this] {
            if (!isVisible()) return;
            if (QWindow* propria = windowHandle())
                propria->setTransientParent(parentWidget()->window()->windowHandle());
            raise();
        });
    return QDialog::eventFilter(objeto, evento);
}

void TfrmAguardeVista::showEvent(QShowEvent* event) {
    // Read only when the window is shown: a maximum changed later has no effect until the next
    // show. A maximum of 0, Qt's busy state, also makes the bar visible.
    PROGRESS->setVisible(PROGRESS->maximum() != 1);
    QDialog::showEvent(event);
}

AguardeVista::AguardeVista()
    : escondeAntesDaCaixa_([] {
          // Reads the global when a box is about to open, so it hides whichever wait window is
          // current by then.
          if (frmAguardeVista) frmAguardeVista->hide();
      }) {
    // Done before the owner is looked up, so the earlier notice cannot be picked as the owner of
    // the new one.
    delete frmAguardeVista;
    // The window the user started the computation from (the annex window).
    QWidget* dono = QApplication::activeModalWidget();
    if (!dono) dono = QApplication::activeWindow();
    frmAguardeVista = new TfrmAguardeVista(dono);
    janela_ = frmAguardeVista;
    frmAguardeVista->show();
    PintaJanelaNaTela(frmAguardeVista);
}

AguardeVista::~AguardeVista() { libera(); }

void AguardeVista::cancelavel(const QString& texto, std::function<void()> aoCancelar) {
    if (!janela_) return;
    janela_->lblCaption->setText(u"Aguarde...\n"_s + texto);
    // Moved up from 14 to 8, the caption ends at 56 and clears the button, whose top is at 60.
    janela_->lblCaption->setGeometry(70, 8, 300, 48);
    // The connection goes with the window. Each call adds another one, so this is meant to be
    // called once per wait.
    QObject::connect(janela_->btnCancelar, &QPushButton::clicked, janela_, std::move(aoCancelar));
    janela_->btnCancelar->show();
    // Shown again to take the new modality: only its button answers.
    janela_->hide();
    janela_->setWindowModality(Qt::ApplicationModal);
    janela_->show();
    PintaJanelaNaTela(janela_);
}

void AguardeVista::libera() {
    if (!janela_) return;  // freed already, or replaced by a later wait
    if (frmAguardeVista == janela_) frmAguardeVista = nullptr;
    // Deleting the window clears janela_, so the destructor does nothing after an explicit
    // libera().
    delete janela_.data();
}
