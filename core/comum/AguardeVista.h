#pragma once
#include <QDialog>
#include <QPointer>

#include <functional>

#include "platform/ui/Mensagens.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The small borderless notice shown while a report is computed: "Aguarde..."
// over "Calculando Relatório". Its own progress bar stays hidden (the table
// builders advance a gauge on the report window itself); it shows only when
// its maximum was set to anything but 1 before the window is shown.
class TfrmAguardeVista : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAguardeVista(QWidget* parent = nullptr);

    QLabel* Img;         // background picture
    QLabel* Image1;      // small picture at the left
    QLabel* lblCaption;  // "Aguarde...\rCalculando Relatório", bold, centred
    QLabel* Lmens1;      // empty
    QProgressBar* PROGRESS;
    QPushButton* btnCancelar;  // "Cancelar", shown only for a wait the user may end

protected:
    void showEvent(QShowEvent* event) override;
    // Its owner's native window may be made again while the wait lasts (a
    // web view shown in it switches the window's drawing surface): the new
    // one would cover the notice, which then comes back over it.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// The wait window of the computation under way, null when there is none.
extern TfrmAguardeVista* frmAguardeVista;

// How a report window uses the wait window: created over the active window
// (its owner, never above every window) and shown without
// blocking, its picture painted at once, and freed when the computation
// ends, on every path (also when it fails). A message or question asked
// meanwhile (a refusal inside the computation, its error) hides it first, so
// the box never shows over "Calculando Relatório".
//
//   {
//       AguardeVista aguarde;
//       ... compute the tables ...
//   }   // freed here, also when the computation raised
//
// A wait that outlives its call (a window that waits for a page) keeps the
// object until the end. Only its own window is freed: a computation started
// meanwhile replaces the window with its own, which an earlier wait never
// frees.
class AguardeVista {
public:
    AguardeVista();
    ~AguardeVista();
    AguardeVista(const AguardeVista&) = delete;
    AguardeVista& operator=(const AguardeVista&) = delete;
    // Frees the window before the end of the scope (some windows free it
    // before the preview, others after it returns).
    void libera();
    // A wait the user may end (a conversion by another program): the notice
    // says what it waits for (`texto`, under "Aguarde..."), shows
    // "Cancelar", which calls `aoCancelar`, and holds the other windows'
    // input while it lasts. The caller runs the events meanwhile.
    //
    //   AguardeVista aguarde;
    //   aguarde.cancelavel(u"Convertendo a planilha"_s, [&] { conversao.cancela(); });
    //   conversao.executa();  // runs an event loop until it ends
    void cancelavel(const QString& texto, std::function<void()> aoCancelar);

private:
    ui::AntesDeCadaCaixa escondeAntesDaCaixa_;
    QPointer<TfrmAguardeVista> janela_;
};
