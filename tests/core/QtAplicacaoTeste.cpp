// The core tests' application object.
#include "tests/AplicacaoQtTeste.h"
