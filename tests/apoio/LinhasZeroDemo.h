#pragma once
// The computed rows that stay zero on the demo installation whatever its
// data: a statement that forces them to zero, or an amount no municipality
// can have. Every other computed row of every annex carries an amount on the
// demo (the end-to-end test of the demo reads each printed row against this
// table), so a row here is a row no end-to-end check covers: keep it short
// and give each its reason.
#include <QString>
#include <span>

namespace demo {

struct LinhaZeroDemo {
    const char* anexo;   // as the test names it: "RREO I", "RGF V"
    const char* linha;   // the row's caption as printed (blank-trimmed)
    const char* motivo;  // why it is zero on any demo
    // A row zero only in this state's variant (whose data the annexes read
    // another way); nullptr: on every demo.
    const char* estado = nullptr;
};

// True when `linha` of `anexo` is in the table for the demo of `estado`
// (the default demo's when empty).
bool linhaZeroPrevista(const QString& anexo, const QString& linha, const QString& estado = {});

// True when `linha` of `anexo` is listed for `estado`'s variant alone.
bool linhaZeroDoEstado(const QString& anexo, const QString& linha, const QString& estado);

}  // namespace demo
