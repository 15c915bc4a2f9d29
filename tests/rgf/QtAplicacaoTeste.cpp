// The RGF tests' application object.
#include "tests/AplicacaoQtTeste.h"
