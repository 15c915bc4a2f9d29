// The test program's application object is a QCoreApplication.
#include "tests/comum/AplicacaoTeste.h"

namespace {
const ::testing::Environment* const registrada = teste::registraAplicacao<QCoreApplication>();
}
