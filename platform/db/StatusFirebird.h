#pragma once
// Inside the layer only: turning a Firebird status vector into ErroBanco.
#include <ibase.h>

#include <type_traits>

#include "platform/db/ErroBanco.h"

namespace db::interno {

static_assert(std::is_same_v<FB_API_HANDLE, unsigned int>, "handles are kept as unsigned int");

inline bool falhou(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

ErroBanco erroDe(const ISC_STATUS* status);

// The engine cut the call short (isc_cancelled) because the program is to
// end (TerminoPorSinal.h): a cancel, not a database error.
bool canceladoPorTermino(const ISC_STATUS* status);

// Throws the status vector's error, if any: OperacaoCancelada for a call
// cancelled because the program is to end, ErroBanco otherwise.
void verifica(const ISC_STATUS* status);

}  // namespace db::interno
