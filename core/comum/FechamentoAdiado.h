#pragma once
// A window whose close may open a box (a save that finds the file changed by
// another copy, a database error) closes from its title bar only once the
// close event has returned to the event loop. A box opened from inside that
// event (the window system's request to close) stayed a black rectangle for
// as long as it was up.
//
//   TForm16::TForm16(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo16, dono) {
//       ...
//       adiaFechamento(this);  // the title bar's close runs reject() from the event loop
//   }
//
// The window's own close path is unchanged: reject() and done() do what they
// did, in the same order, with the same questions; a save that keeps the
// window open (the file read again) keeps it open. Only the title bar's
// request (a spontaneous close event) is refused and handed on to reject()
// from the event loop; a close the program asks for itself (close(),
// reject(), done()) runs at once, as its caller expects. The request handed
// on is dropped when the window is gone by then, and when the program was
// asked to end (its boxes cancelled, nothing written after that); a request
// that comes after the end was asked for is refused and nothing follows it.

class QDialog;

// Installs the rule above on `janela` (an object of its own, freed with it).
void adiaFechamento(QDialog* janela);
