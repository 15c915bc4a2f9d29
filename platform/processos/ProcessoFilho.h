#pragma once
// Every program this one starts (the desktop's viewer or browser,
// LibreOffice) starts through here, so that it inherits none of this
// process's descriptors but its standard input, output and error. The
// Firebird client opens the database files and the engine's lock files
// without close-on-exec: a viewer that inherited them kept both years'
// databases locked after the program ended, and the next start could not
// open them.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

namespace processo {

// Prepares `p` (before its start()) so that the program it starts keeps
// only the standard channels QProcess gives it. With Grupo::Proprio it
// also leads a process group of its own, which encerraGrupo ends whole (a
// program such as LibreOffice runs its work in processes of its own).
enum class Grupo { Herdado, Proprio };
void semDescritoresHerdados(QProcess& p, Grupo grupo = Grupo::Herdado);

// Ends at once the process group that `p` leads (started with
// Grupo::Proprio) and `p` itself; the caller then waits for `p`.
void encerraGrupo(QProcess& p);

// This process's environment for a program that takes file names as text
// of the locale's character set (isql, LibreOffice), given the names in
// UTF-8 as the file system has them: unchanged when the locale's character
// set is UTF-8; otherwise (the "C" locale of a service or a bare session)
// the character set made UTF-8 (C.UTF-8), the rest of the locale kept. In
// such a locale isql cannot name a folder with accents at all, and
// LibreOffice takes a file address ("file:///...%C3%A3o") for another
// folder.
QProcessEnvironment ambienteComNomesUtf8();

// Starts `programa` (a full path) with `argumentos` on its own: a session of
// its own (Ctrl+C in the program's terminal does not reach it), not waited
// for, reading nothing (standard input from /dev/null), writing where this
// program writes, and inheriting no other descriptor. It outlives this
// process. False, with the reason in `erro`, when it could not start.
bool iniciaIndependente(const QString& programa, const QStringList& argumentos, QString* erro = nullptr);

// Hands `alvo` (a file's path or an address) to the desktop's opener
// ("xdg-open" on the search path), started as iniciaIndependente does.
// False when there is no opener or it could not start.
bool abreNoDesktop(const QString& alvo);

}  // namespace processo
