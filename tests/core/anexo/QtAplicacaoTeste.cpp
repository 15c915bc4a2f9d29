// The annex machinery tests' application object.
#include "tests/AplicacaoQtTeste.h"
