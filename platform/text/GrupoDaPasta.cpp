#include "platform/text/GrupoDaPasta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arquivos {

void tomaGrupoDaPasta(int fd, const QByteArray& pasta) {
    struct stat dono {};
    struct stat feito {};
    if (::stat(pasta.constData(), &dono) != 0 || ::fstat(fd, &feito) != 0) return;
    // Only a member of the folder's group (or root) can hand the file to it;
    // anyone else keeps what the umask gave.
    if (feito.st_gid != dono.st_gid && ::fchown(fd, static_cast<uid_t>(-1), dono.st_gid) != 0) return;
    const bool ehPasta = S_ISDIR(feito.st_mode);
    // A file takes the folder's read and write; a folder its search and its
    // set-group bit too, so that what is made below stays in the group.
    const mode_t doGrupo = dono.st_mode & (ehPasta ? mode_t{S_IRWXG | S_ISGID} : mode_t{S_IRGRP | S_IWGRP});
    // Others never get what the group does not.
    const mode_t outros = feito.st_mode & S_IRWXO & (doGrupo >> 3);
    ::fchmod(fd, (feito.st_mode & (S_IRWXU | S_ISUID | S_ISVTX)) | doGrupo | outros);
}

bool criaPasta(const QString& pasta) {
    const QString caminho = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    const QByteArray nome = QFile::encodeName(caminho);
    if (::mkdir(nome.constData(), 0777) != 0) return errno == EEXIST && QFileInfo(caminho).isDir();
    const int fd = ::open(nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        tomaGrupoDaPasta(fd, QFile::encodeName(QFileInfo(caminho).absolutePath()));
        ::close(fd);
    }
    return true;
}

bool criaPastas(const QString& pasta) {
    const QString caminho = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    if (QFileInfo(caminho).isDir()) return true;
    const QString pai = QFileInfo(caminho).absolutePath();
    if (pai != caminho && !criaPastas(pai)) return false;
    return criaPasta(caminho);
}

}  // namespace arquivos
