// The test program's application object is the program's own.
#include "core/dados/ErroBanco.h"
#include "tests/comum/AplicacaoTeste.h"

namespace {
const ::testing::Environment* const registrada = teste::registraAplicacao<AplicacaoLC101>();
}
