#pragma once
// The engine's lock folder, and what the user reads when it refuses.
//
// Every process that opens a database through the embedded engine keeps its
// locks in files of one folder of the machine (the engine's default,
// /tmp/firebird on Debian), so that two processes on one file coordinate
// their pages. Debian makes that folder 0770 for the group firebird: a user
// who is not root uses the engine through membership of that group
// ("adduser <user> firebird", then a new login). The engine makes each lock
// file 0660 and gives it to that group, so every member uses the files any
// other member made. The program never uses a lock folder of its own: two
// processes that open one file through different lock folders are not
// coordinated and write over each other's pages.
#include <QString>

namespace db::motor {

// The group that Debian gives the lock folder to.
inline constexpr char kGrupoFirebird[] = "firebird";

// The folder where this process's engine keeps its lock files (the
// machine's default; the program never sets FIREBIRD_LOCK). Prepares the
// engine first (prepara()).
QString pastaDeTravas();

// When this process cannot use the lock folder: what the user reads, in
// Portuguese with "\r" between lines, naming the user, the group and the
// command that mends it; empty when the folder can be used. The caller adds
// the engine's own text as the technical detail.
QString recusaDaPastaDeTravas();

namespace interno {

// What decides the text of the refusal.
struct SituacaoTravas {
    QString pasta;                 // the lock folder
    QString motivo;                // why it refuses ("Permissão negada")
    QString usuario;               // the user's login name
    bool grupoExiste = true;       // the group firebird exists on the machine
    bool membro = false;           // the user belongs to it in the group database
    bool processoNoGrupo = false;  // this process carries it (a login after the membership)
};

QString textoRecusa(const SituacaoTravas& s);

}  // namespace interno

}  // namespace db::motor
