#pragma once
#include <QString>

#include <chrono>

#include "platform/text/GravacaoAtomica.h"

// Two copies of the program (two workstations, or two windows of one desk)
// share an installation's files. A step that reads a shared file, changes it
// and writes it back (a typed file, the RGF summary, an INI file) holds the
// file's lock for the whole step, so that another copy's step on the same
// file waits for it instead of writing over what this one wrote.
//
//     // A window opens: it reads the file (no lock).
//     const QByteArray lido = arquivos::leArquivo(arquivo);
//     ... the user types ...
//     // It saves: the lock from the check to the write.
//     {
//         const arquivos::TravaArquivo trava(arquivo);  // ArquivoEmUso, ErroGravacao
//         if (arquivos::leArquivo(arquivo) != lido) ... // another copy saved: ask
//         arquivos::gravaAtomico(arquivo, novo);
//     }                                                 // let go here
//
// The lock is the system's advisory lock (flock) on a small hidden file
// beside the target, ".<NAME>.trava" (the name in capitals, since the
// installation matches file names without regard to case). The holder
// removes the file as it lets go, so the data folder keeps no trace of it;
// a copy that waited on the removed file sees that it is no longer the one
// in the folder and locks the new one. The system lets go of the lock when
// the process ends, however it ends, so a copy that crashed leaves no lock
// behind, only its empty file, which the next holder uses and removes.
// Within one process the lock nests: a step already holding it may call
// another that takes it again, and threads of the process wait for each
// other as other processes do.
//
// Users who share an installation through a group share its lock files: a
// lock file carries no data and is readable and writable by everyone
// (0666), whatever the umask of the user who made it. A link in the lock
// file's place is never followed, and anything there that is not a regular
// file (a link, a folder, a named pipe) is refused with a message naming it.
// A lock file made before that, which this user may not write, is locked
// through a descriptor opened for reading (flock needs no more); only one
// this user can open neither way is refused, naming it and its owner.
namespace arquivos {

// How long a step waits for another copy's lock. The steps hold it for the
// time of one read and one write, well under a second; a copy that holds it
// longer is stuck or gone with a network share.
inline constexpr std::chrono::milliseconds kEsperaTrava{std::chrono::seconds(60)};

// Another copy held the lock for longer than the wait. `mensagem()` is
// Portuguese, names the file and says that nothing was written.
class ArquivoEmUso : public ErroGravacao {
public:
    using ErroGravacao::ErroGravacao;
};

class TravaArquivo {
public:
    // Takes the lock of the file `alvo` (which need not exist), waiting up
    // to `espera` for another copy that holds it: ArquivoEmUso after that.
    // A folder where the lock cannot be made (read-only, no permission)
    // cannot take the file either: ErroGravacao naming `alvo`, as the write
    // would have; so does a lock file that is not a regular file, or that
    // this user may neither read nor write, naming it too (and its owner). A
    // file system without advisory locks gives no lock and no error
    // (the step runs as it did before locks).
    explicit TravaArquivo(const QString& alvo, std::chrono::milliseconds espera = kEsperaTrava);
    ~TravaArquivo();
    TravaArquivo(const TravaArquivo&) = delete;
    TravaArquivo& operator=(const TravaArquivo&) = delete;

    // The lock file of `alvo`.
    static QString arquivoDaTrava(const QString& alvo);

private:
    struct Entrada;
    static Entrada* entradaDe(const QString& trava);
    Entrada* entrada_;
};

}  // namespace arquivos
