#pragma once
// The embedded engine's mode. The program runs the engine in SuperClassic:
// each attachment has a page cache of its own and the database file is
// opened shared, its pages and records coordinated through the engine's lock
// folder, so two copies of the program on one installation (two
// workstations) and several attachments of one copy use a database at once.
//
// The engine reads its mode only from the firebird.conf of the root folder
// that the FIREBIRD environment variable names, and only when the client
// library starts (a connection parameter does not change it). So the program
// starts the engine from a root of its own: the system's settings
// (/etc/firebird/3.0/firebird.conf) with `ServerMode = SuperClassic`, and
// links to the installed engine's plugins, libraries and messages, made once
// in the user's cache folder (under the temporary folder when the cache
// cannot take it) and reused. The lock folder stays the machine's
// default (FIREBIRD_LOCK is never set here): two processes that coordinate a
// file through different lock folders both open it in this mode and write
// over each other's pages.
//
// A process in Super (the engine's default: a Debian server in its default
// mode, isql-fb, an older copy of the program) and one in SuperClassic
// exclude each other on a file: the second to come gets isc_already_opened
// ("Database already opened with engine instance, incompatible with
// current"), as a second Super process does.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db::motor {

enum class Modo { SuperClassic, Super };

// Pages of the cache each attachment asks for in SuperClassic
// (isc_dpb_num_buffers). In Super the database's one cache keeps the
// engine's default.
inline constexpr int kPaginasCache = 256;

// The mode and the cache pages this process's engine takes when it starts
// (prepara()). The program keeps these; a benchmark that compares modes or
// cache sizes in alternating processes chooses others before its first
// connection (tests/apoio/MotorDosTestes.h). Super runs from a root of its
// own too, the same settings but the mode.
inline Modo modoEscolhido = Modo::SuperClassic;
inline int paginasEscolhidas = kPaginasCache;

// The cache pages a connection asks for; 0 leaves the engine's default.
int paginasCache();

// Makes the root and points FIREBIRD at it, once per process; every call
// after the first does nothing. The layer calls it before it attaches or
// creates a database; code that calls the client library itself calls it
// first. When the root can be made in none of `interno::pastasBase()` (no
// engine installed where the system package puts it, neither the cache nor
// the temporary folder can be written) the engine runs from the system's
// root, in its default mode, and says so on the standard error.
void prepara();

// After prepara(): when the engine runs in the default mode for lack of a
// root, what the user reads about it (Portuguese, "\r" between lines, the
// reasons as the technical detail); empty otherwise. The program shows it
// in a box at start-up.
QString avisoModoPadrao();

// Inside the layer and its tests.
namespace interno {

// The root the engine started from; empty before prepara() or when it fell
// back to the system's (the tests read it through db::motor::raiz()).
inline QString raizEmUso;

// Where the root may be made, in order, paths cleaned: the user's cache
// folder ("lc101" in XDG_CACHE_HOME, else in ~/.cache), left out when the
// environment names no home; then "lc101-<uid>" in the temporary folder.
QStringList pastasBase();

// The root's firebird.conf: the system's text with its ServerMode lines left
// out and the mode added.
QByteArray configuracao(const QByteArray& doSistema, Modo modo);

// Makes (or finds complete) the root of `modo` in the folder `base` and
// gives its path. Safe when several processes make it at once: each builds
// a folder of its own and renames it into place; the first rename wins and
// the others use its folder. Throws Erro (Portuguese) when it cannot.
QString preparaRaiz(const QString& base, Modo modo);

}  // namespace interno

}  // namespace db::motor
