#pragma once
// The reserve-commitment setting of the database's DESPESA_NIVEL
// (CADCLI.RD_DESPESANIVEL) held at the module option PARAMEDU.RD while an
// annex window that wants it is open, and given back exactly (NULL as NULL)
// when the window closes, also after a failed print.
#include <QString>
#include <QVariant>

namespace db {
class Consulta;
}

class NivelDespesaModulo {
public:
    // Keeps the value found and writes PARAMEDU.RD ("F" when the module has
    // none) in its place, through Q. A database error propagates and leaves
    // nothing to give back.
    void aplica(db::Consulta& Q);
    // Writes back the value kept, once; nothing when `aplica` did not
    // complete.
    void restaura(db::Consulta& Q);

private:
    bool alterado_ = false;
    QVariant original_;
};
