/*
 * Builds the Firebird error's message from its lines and decides, from the ISC codes it keeps,
 * whether the connection is lost.
 */
#include "platform/db/ErroBanco.h"

#include <ibase.h>

namespace db {

ErroBanco::ErroBanco(QList<long> codigos, QStringList linhas, long sqlcode, QString sqlstate)
    : Erro(linhas.join(QLatin1Char('\n'))),
      codigos_(std::move(codigos)),
      sqlcode_(sqlcode),
      sqlstate_(std::move(sqlstate)) {}

bool ErroBanco::conexaoPerdida() const {
    static const long perdidos[] = {
        isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
        isc_conn_lost,     isc_att_shutdown, isc_shutdown,
    };
    // A match at any position counts, not only the first code that codigo() gives; an empty list
    // yields false.
    for (long c : perdidos)
        if (codigos_.contains(c)) return true;
    return false;
}

}  // namespace db
