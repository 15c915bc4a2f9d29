// The application object of this folder's tests (the windows need it).
#include "tests/AplicacaoQtTeste.h"
