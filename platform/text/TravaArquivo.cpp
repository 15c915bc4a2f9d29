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

int abre(const QByteArray& nome) {
    int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    // A lock file another user of the installation made: reading is enough
    // for the lock (flock does not need write access).
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    return fd;
}

// The lock across processes, waited for until `prazo`. Returns the locked
// descriptor, or -1 where the file system has no advisory locks.
int travaEntreProcessos(const QString& trava, const QString& alvo, const QDeadlineTimer& prazo,
                        std::chrono::milliseconds espera) {
    const QByteArray nome = QFile::encodeName(trava);
    for (;;) {
        const int fd = abre(nome);
        if (fd < 0) {
            // A read-only or missing folder: the target's write would fail
            // the same way.
            semTrava(alvo, errno);
        }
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
        if (::fstat(fd, &aberto) == 0 && ::stat(nome.constData(), &noLugar) == 0 && aberto.st_dev == noLugar.st_dev &&
            aberto.st_ino == noLugar.st_ino)
            return fd;
        ::close(fd);
        if (prazo.hasExpired()) emUso(alvo, espera);
    }
}

}  // namespace

QString TravaArquivo::arquivoDaTrava(const QString& alvo) {
    QFileInfo info(alvo);
    // A link is followed, as the atomic write follows it: the lock goes with
    // the file that is written.
    if (info.isSymLink()) {
        const QString final = info.canonicalFilePath();
        if (!final.isEmpty()) info = QFileInfo(final);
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
