// The test program's application object is a QApplication.
#include <QApplication>

#include "tests/comum/AplicacaoTeste.h"

namespace {
const ::testing::Environment* const registrada = teste::registraAplicacao<QApplication>();
}
