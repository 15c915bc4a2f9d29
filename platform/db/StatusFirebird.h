#pragma once
// Inside the layer only: turning a Firebird status vector into ErroBanco.
#include <ibase.h>

#include <type_traits>

#include "platform/db/ErroBanco.h"

namespace db::interno {

static_assert(std::is_same_v<FB_API_HANDLE, unsigned int>, "handles are kept as unsigned int");

inline bool falhou(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

ErroBanco erroDe(const ISC_STATUS* status);

// Throws the status vector's error, if any.
inline void verifica(const ISC_STATUS* status) {
    if (falhou(status)) throw erroDe(status);
}

}  // namespace db::interno
