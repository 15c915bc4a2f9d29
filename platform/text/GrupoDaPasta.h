#pragma once
#include <QByteArray>
#include <QString>

// Several users share an installation through a group they are all in, each
// with a umask of their own. Whatever one of them makes inside it (a typed
// file, a summary, "ARQ2012/TEMP", an export folder) takes the group access
// of the folder it is made in, so the others can read and replace it: its
// group is the folder's group, and the group may do with it what the folder
// lets the group do. A user who is not in the folder's group keeps the
// access the umask gave.
//
//     // A folder, and the missing ones above it:
//     if (!arquivos::criaPastas(pasta)) throw ...;           // the caller's message
//     // A file: the atomic write does it (GravacaoAtomica.h):
//     arquivos::gravaAtomico(arquivos::junta(pasta, nome), conteudo);
namespace arquivos {

// Makes the folder `pasta` (one level: its parent must exist) unless it is
// one already. False when it is not a folder at the end.
bool criaPasta(const QString& pasta);

// The same, making the missing folders above it first, each the same way.
bool criaPastas(const QString& pasta);

// Gives what the descriptor `fd` opens, just made in the folder `pasta`
// (the atomic write's temporary file, before it takes its name; a folder),
// the group access of that folder.
void tomaGrupoDaPasta(int fd, const QByteArray& pasta);

}  // namespace arquivos
