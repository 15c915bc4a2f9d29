#pragma once
#include <QString>
#include <QStringList>

namespace demo {

// The client states the demo can be made for: the plain case (GO, the
// default) and every state whose rules the program follows
// (EstadosDemo.cpp says which).
QStringList estadosDemo();
// The refusal of a state not in that list, naming the states; empty when
// `estado` is one of them.
QString recusaEstado(const QString& estado);

}  // namespace demo
