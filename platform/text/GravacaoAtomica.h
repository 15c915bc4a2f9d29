#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/text/Erro.h"

#include <utility>

// Every file the program writes goes through here, so that a failed write (a
// full disk, a read-only folder, a killed process) never leaves the previous
// file damaged: the new content goes to a temporary file in the target's
// folder, written unbuffered with each write checked, flushed to the disk,
// and only then renamed over the target.
//
//     // A window opens: the file's bytes, or ErroLeitura naming it.
//     const QByteArray lido = arquivos::leArquivo(arquivo);
//     ... the user types ...
//     // It saves, under the file's lock when other copies may write it
//     // (TravaArquivo.h): ErroGravacao, and the file as it was, on failure.
//     arquivos::gravaAtomico(arquivo, novo);
//
// A file replaced keeps its group and permissions; a new one takes the group
// access of its folder (GrupoDaPasta.h), so that users who share an
// installation through a group can read and replace each other's files.
//
// Qt's QSaveFile opened buffered reports success on a full disk for small
// payloads and leaves an empty file: never write a file that way.
namespace arquivos {

// A write that did not happen. `mensagem()` is Portuguese and names the file:
// "Não foi possível gravar o arquivo <caminho>: <motivo>".
class ErroGravacao : public Erro {
public:
    using Erro::Erro;
};

// A file that could not be read: "Não foi possível ler o arquivo <caminho>:
// <motivo>." in Portuguese.
class ErroLeitura : public Erro {
public:
    using Erro::Erro;
};

// Replaces `caminho` with `conteudo`. On failure the previous file is
// byte-identical, no temporary file remains and ErroGravacao is raised. A
// link is followed (its target gets the content). A file-size limit of the
// process gives the error too rather than ending the program: the routine
// ignores SIGXFSZ.
void gravaAtomico(const QString& caminho, const QByteArray& conteudo);

// Replaces several files as one: every content is written to its temporary
// file and flushed before the first rename, so a write that fails (a full
// disk) leaves every target byte-identical and no temporary file. The renames
// that follow take no space; only a failing rename, after the disk accepted
// every byte, could leave the earlier targets replaced and the later ones not.
void gravaAtomicoJuntos(const QList<std::pair<QString, QByteArray>>& arquivos);

// The whole content of `caminho`; ErroLeitura (Portuguese, naming the file)
// when it is missing, unreadable or not a regular file (a folder, a named
// pipe, a device): refused at once, never waiting for a writer. Every data,
// source and typed file the program reads comes through here.
QByteArray leArquivo(const QString& caminho);

// True when something that is not a regular file (a folder, a named pipe, a
// device, a socket) stands at `caminho`, links followed: leArquivo refuses
// it with its own message naming it. A reader that turns its failures into
// "the file is damaged, delete it" asks this first and lets that message
// through instead: there is nothing in such a file to repair or delete.
bool naoEArquivoComum(const QString& caminho);

// True when a file stands at `caminho` that this user may not read (its
// permissions): leArquivo refuses it saying so. Like naoEArquivoComum, for
// a reader that would otherwise call the file damaged: an unreadable file
// is whole, and deleting it would lose what it holds.
bool semPermissaoDeLeitura(const QString& caminho);

// The Portuguese sentence for a system error number (ENOSPC: "não há espaço
// livre no disco"), for messages that name a file being written (leArquivo
// words its own: "não há permissão de leitura", "o arquivo não existe").
QString motivoDoSistema(int numeroErro);

}  // namespace arquivos
