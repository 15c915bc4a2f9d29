// The export tests' application object (the demo installation asks for the
// executable's folder).
#include "tests/AplicacaoQtTeste.h"
