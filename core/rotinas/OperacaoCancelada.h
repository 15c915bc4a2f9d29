#pragma once
// Apart from the error translation (core/dados/ErroBanco.h), so that the
// table builders can pass it on.
#include "platform/text/OperacaoCancelada.h"
