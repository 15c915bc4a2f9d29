/*
 * Reads and edits the registry's own table of factories, not a copy.
 */
#include "tests/apoio/RegistroJanelasTeste.h"

#include "core/comum/RegistroJanelas.h"

namespace janelas {

// The table is keyed by what chave returns, not the raw name.
void removeRegistro(const QString& nomeForm) { interno::fabricas().remove(interno::chave(nomeForm)); }

QStringList registradas() {
    QStringList nomes = interno::fabricas().keys();
    nomes.sort();
    return nomes;
}

}  // namespace janelas
