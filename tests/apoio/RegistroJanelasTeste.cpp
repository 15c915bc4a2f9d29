// What the tests do with the registry of windows by form name
// (core/comum/RegistroJanelas.h): take a registration back, list them all.
#include "core/comum/RegistroJanelas.h"

namespace janelas {

void removeRegistro(const QString& nomeForm) { interno::fabricas().remove(interno::chave(nomeForm)); }

QStringList registradas() {
    QStringList nomes = interno::fabricas().keys();
    nomes.sort();
    return nomes;
}

}  // namespace janelas
