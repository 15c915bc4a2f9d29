#include "platform/text/TravaArquivo.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRecursiveMutex>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <memory>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace arquivos {

struct TravaArquivo::Entrada {
    QRecursiveMutex threads;  // the threads of this process
    int nivel = 0;            // nested holders on the thread that holds `threads`
    int fd = -1;              // the lock file, locked while nivel > 0 (-1: no locks there)
    QByteArray nome;          // its path
};

namespace {

[[noreturn]] void emUso(const QString& alvo, std::chrono::milliseconds espera) {
    const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(espera).count();
    throw ArquivoEmUso(u"O arquivo %1 está sendo gravado por outra cópia do programa (nesta ou em outra estação) há "
                       "mais de %2 segundos, e nada foi gravado. Aguarde a outra cópia terminar e tente novamente."_s
                           .arg(QDir::toNativeSeparators(alvo))
                           .arg(segundos));
}

[[noreturn]] void semTrava(const QString& alvo, int numeroErro) {
    throw ErroGravacao(u"Não foi possível gravar o arquivo %1: %2."_s.arg(QDir::toNativeSeparators(alvo),
                                                                          motivoDoSistema(numeroErro)));
}

// What stands in the lock file's place, for the message.
QString oQueE(mode_t modo) {
    if (S_ISDIR(modo)) return u"uma pasta"_s;
    if (S_ISLNK(modo)) return u"uma ligação simbólica"_s;
    if (S_ISFIFO(modo)) return u"um pipe nomeado"_s;
    if (S_ISSOCK(modo)) return u"um soquete"_s;
    if (S_ISCHR(modo) || S_ISBLK(modo)) return u"um dispositivo"_s;
    return u"um arquivo especial"_s;
}

// Something that is not a regular file where the lock file goes (a link is
// never followed: it would make or open a file wherever it points).
[[noreturn]] void travaNaoEArquivo(const QString& alvo, const QByteArray& nome, mode_t modo) {
    throw ErroGravacao(
        u"Não foi possível gravar o arquivo %1: o arquivo de trava %2 é %3, e não um arquivo comum. "
        "Remova-o e tente novamente."_s.arg(QDir::toNativeSeparators(alvo),
                                            QDir::toNativeSeparators(QFile::decodeName(nome)), oQueE(modo)));
}

// A lock file this user can open neither for writing nor for reading (one
// another user made private before lock files were open to all): it cannot
// be locked, and only its owner or the administrator can remove it.
[[noreturn]] void travaInacessivel(const QString& alvo, const QByteArray& nome, uid_t dono) {
    const passwd* conta = ::getpwuid(dono);
    const QString quem = conta ? QString::fromLocal8Bit(conta->pw_name) : u"usuário %1"_s.arg(dono);
    throw ErroGravacao(
        u"Não foi possível gravar o arquivo %1: o arquivo de trava %2, de %3, não pode ser aberto por este "
        "usuário (não há permissão de leitura nem de escrita). Peça a %3 ou ao administrador do sistema que o "
        "remova e tente novamente."_s.arg(QDir::toNativeSeparators(alvo),
                                          QDir::toNativeSeparators(QFile::decodeName(nome)), quem));
}

constexpr int kComoAbre = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;

// A lock file carries no data: everyone who reaches its folder may use it,
// whatever the umask of its maker. Made under another name, opened to all,
// and only then put in place, so that no other user finds it private for a
// moment. -1 with errno on failure (EEXIST: another copy put one there
// first).
int criaTrava(const QByteArray& nome) {
    QByteArray temporario = nome + ".XXXXXX";
    const int fd = ::mkostemp(temporario.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    ::fchmod(fd, 0666);
    const int r = ::link(temporario.constData(), nome.constData());
    const int e = errno;
    ::unlink(temporario.constData());
    if (r == 0) return fd;
    ::close(fd);
    if (e != EPERM && e != EOPNOTSUPP && e != ENOSYS) {
        errno = e;
        return -1;
    }
    // A file system without hard links (some network shares): made in place.
    const int direto = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | kComoAbre, 0666);
    if (direto >= 0) ::fchmod(direto, 0666);
    return direto;
}

// The lock file, opened or made; a regular file or nothing.
int abre(const QByteArray& nome, const QString& alvo) {
    for (;;) {
        int fd = ::open(nome.constData(), O_RDWR | kComoAbre);
        if (fd < 0 && errno == ENOENT) {
            fd = criaTrava(nome);
            if (fd < 0 && errno == EEXIST) continue;
        } else if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // A lock file another user made before lock files were open to
            // all: reading is enough for the lock (flock does not need write
            // access). When that fails too, the first reason is the one.
            const int primeiro = errno;
            fd = ::open(nome.constData(), O_RDONLY | kComoAbre);
            if (fd < 0) errno = primeiro;
        }
        struct stat st {};
        if (fd < 0) {
            const int e = errno;
            if (::lstat(nome.constData(), &st) == 0) {
                if (!S_ISREG(st.st_mode)) travaNaoEArquivo(alvo, nome, st.st_mode);
                if (e == EACCES || e == EPERM) travaInacessivel(alvo, nome, st.st_uid);
            }
            // A read-only or missing folder: the target's write would fail
            // the same way.
            semTrava(alvo, e);
        }
        if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
            ::close(fd);
            travaNaoEArquivo(alvo, nome, st.st_mode);
        }
        // One this user made private before: opened to all now.
        if (st.st_uid == ::geteuid() && (st.st_mode & 0666) != 0666) ::fchmod(fd, 0666);
        return fd;
    }
}

// The lock across processes, waited for until `prazo`. Returns the locked
// descriptor, or -1 where the file system has no advisory locks.
int travaEntreProcessos(const QString& trava, const QString& alvo, const QDeadlineTimer& prazo,
                        std::chrono::milliseconds espera) {
    const QByteArray nome = QFile::encodeName(trava);
    for (;;) {
        const int fd = abre(nome, alvo);
        int r;
        while ((r = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EWOULDBLOCK && !prazo.hasExpired())
            QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(prazo.remainingTime(), 1, 25)));
        if (r != 0) {
            const int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK) emUso(alvo, espera);
            if (e == ENOLCK || e == EOPNOTSUPP || e == ENOSYS) return -1;
            semTrava(alvo, e);
        }
        // The file locked must still be the one in the folder (someone may
        // have removed it meanwhile): otherwise lock the new one.
        struct stat aberto {}, noLugar {};
        if (::fstat(fd, &aberto) == 0 && ::lstat(nome.constData(), &noLugar) == 0 && aberto.st_dev == noLugar.st_dev &&
            aberto.st_ino == noLugar.st_ino)
            return fd;
        ::close(fd);
        if (prazo.hasExpired()) emUso(alvo, espera);
    }
}

}  // namespace

QString TravaArquivo::arquivoDaTrava(const QString& alvo) {
    QFileInfo info(alvo);
    // A link to a regular file is followed, as the atomic write follows it:
    // the lock goes with the file that is written. A link to anything else (a
    // device, a pipe) is no file of ours: the lock stays beside the link, in
    // the installation, and the reader then refuses the link's target (never
    // a lock file made in /dev).
    if (info.isSymLink()) {
        const QString final = info.canonicalFilePath();
        struct stat st {};
        if (!final.isEmpty() && ::stat(QFile::encodeName(final).constData(), &st) == 0 && S_ISREG(st.st_mode))
            info = QFileInfo(final);
    }
    QString pasta = info.absolutePath();
    const QString canonica = QFileInfo(pasta).canonicalFilePath();
    if (!canonica.isEmpty()) pasta = canonica;
    return pasta + u"/."_s + info.fileName().toUpper() + u".trava"_s;
}

TravaArquivo::Entrada* TravaArquivo::entradaDe(const QString& trava) {
    // Every lock file this process has used; entries are never removed, so a
    // pointer to one stays valid (a process uses a handful of files).
    static QMutex guarda;
    static std::map<QString, std::unique_ptr<Entrada>> registro;
    const QMutexLocker l(&guarda);
    auto& e = registro[trava];
    if (!e) {
        e = std::make_unique<Entrada>();
        e->nome = QFile::encodeName(trava);
    }
    return e.get();
}

TravaArquivo::TravaArquivo(const QString& alvo, std::chrono::milliseconds espera) {
    const QString trava = arquivoDaTrava(alvo);
    entrada_ = entradaDe(trava);
    const QDeadlineTimer prazo(espera);
    if (!entrada_->threads.tryLock(static_cast<int>(qMax<qint64>(0, prazo.remainingTime())))) emUso(alvo, espera);
    if (entrada_->nivel == 0) {
        try {
            entrada_->fd = travaEntreProcessos(trava, alvo, prazo, espera);
        } catch (...) {
            entrada_->threads.unlock();
            throw;
        }
    }
    ++entrada_->nivel;
}

TravaArquivo::~TravaArquivo() {
    if (--entrada_->nivel == 0 && entrada_->fd >= 0) {
        // Removed while still locked: whoever opened it meanwhile finds it
        // gone from the folder once it gets the lock, and starts again.
        ::unlink(entrada_->nome.constData());
        ::close(entrada_->fd);  // lets go of the lock
        entrada_->fd = -1;
    }
    entrada_->threads.unlock();
}

}  // namespace arquivos
