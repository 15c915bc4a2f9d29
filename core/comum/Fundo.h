#pragma once
#include <QDialog>
#include <QTimer>

#include <array>
#include <exception>

// The translucent backdrop behind modal windows, and MostraSobreFundo, the
// one way report windows and dialogs are shown modally. A window shown over
// a backdrop may itself show another one, so backdrops nest up to five
// levels; each level has at most one backdrop at a time.

// Modal results, as the windows report them: accept() gives mrOk, reject()
// or the close box mrCancel, done(n) the result n.
enum ResultadoModal { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// The modal result of a Qt dialog's exec() in the terms above.
int ResultadoModalDe(int resultadoExec);

constexpr int NiveisFundo = 5;

// One backdrop level (the original had one class per level, alike but for
// the timer): borderless, dark grey (83, 83, 83), opacity 200 of 255, over
// the screen's available area from the screen's top-left corner. Its timer
// (100 ms on levels 1 to 3, 50 ms on levels 4 and 5), enabled when the
// backdrop is shown (levels 1 to 3) or activated (levels 4 and 5), shows X
// modally at its first tick and ends the backdrop with X's result.
class TFrmFundo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFundo(int nivel, QWidget* parent = nullptr);

    QDialog* X = nullptr;  // the window shown over the backdrop; owned by the caller
    QTimer Timer1;

    // An exception that escaped X's modal run, handed on by MostraSobreFundo.
    std::exception_ptr falha;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Timer1Timer();
    void dimensiona();
    bool X_mostrado() const { return jaMostrou_; }
    int nivel_;
    bool jaMostrou_ = false;
};

// The backdrop of each level, null while the level is free (FrmFundo,
// FrmFundo2 ... FrmFundo5 of the original, by index 0 to 4).
extern std::array<TFrmFundo*, NiveisFundo> FrmFundos;

// Shows Form modally over the first free backdrop level and returns its
// modal result; returns 0 without showing anything when all five levels are
// in use. The caller creates Form before and frees it after the call: the
// backdrop never deletes it. An exception from Form's run frees the backdrop
// and continues to the caller.
int MostraSobreFundo(QDialog* Form);
