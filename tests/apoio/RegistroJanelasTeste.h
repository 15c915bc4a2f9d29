#pragma once
// What the tests do with the registry of windows by form name
// (core/comum/RegistroJanelas.h): take a registration back, list them all.
#include <QString>
#include <QStringList>

namespace janelas {

// Takes the registration of `nomeForm` back.
void removeRegistro(const QString& nomeForm);
// Every registered form name, in lower case, sorted.
QStringList registradas();

}  // namespace janelas
