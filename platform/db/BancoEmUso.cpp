#include "platform/db/BancoEmUso.h"

#include <ibase.h>

using namespace Qt::StringLiterals;

namespace db {

bool bancoEmUso(const ErroBanco& erro) {
    // The engine takes the file with a lock of its own kind; another
    // process's lock of an incompatible kind (or the same exclusive one)
    // refuses the open with this code.
    return erro.temCodigo(isc_already_opened);
}

QString mensagemBancoEmUso(const QString& arquivo) {
    // Two copies of this module share a file; what refuses it is a process
    // that runs the engine in its exclusive mode: an older version of the
    // module, or a Firebird server on this machine in its default mode.
    return u"A Base de Dados \"%1\" está em uso por outro programa.\r\r"
           "Feche o outro programa que a está usando (uma versão anterior deste módulo ou um servidor Firebird "
           "desta máquina, por exemplo) ou aguarde até que ele termine, e então abra o módulo novamente."_s.arg(
               arquivo);
}

}  // namespace db
