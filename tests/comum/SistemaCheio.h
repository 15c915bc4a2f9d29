#pragma once
// A folder on a file system that can be made full on demand, for the tests
// of every writer of the program: a size-limited tmpfs mounted on a temporary
// folder when this process may mount one, otherwise the process's file-size
// limit (RLIMIT_FSIZE), which fails a write past the limit the same way
// (EFBIG instead of ENOSPC).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

class SistemaCheio {
public:
    SistemaCheio() {
        // Past the limit a write must fail rather than end the test program.
        std::signal(SIGXFSZ, SIG_IGN);
        // LC101_DISCO_CHEIO_RLIMIT=1 tries the fallback where mounting works too.
        if (qEnvironmentVariableIsSet("LC101_DISCO_CHEIO_RLIMIT")) return;
        const QByteArray alvo = QFile::encodeName(raiz_.path());
        montado_ = ::mount("tmpfs", alvo.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8m,mode=0755") == 0;
    }
    ~SistemaCheio() {
        esvazia();
        if (montado_) ::umount2(QFile::encodeName(raiz_.path()).constData(), MNT_DETACH);
    }
    SistemaCheio(const SistemaCheio&) = delete;
    SistemaCheio& operator=(const SistemaCheio&) = delete;

    QString pasta() const { return raiz_.path(); }
    QString caminho(const QString& nome) const { return raiz_.filePath(nome); }
    bool tmpfs() const { return montado_; }
    // How the test fills the disk, for its messages.
    QString modo() const {
        return montado_ ? QStringLiteral("tmpfs de 8 MB")
                        : QStringLiteral("limite de tamanho de arquivo (RLIMIT_FSIZE)");
    }
    // The reason the Portuguese message gives in this mode.
    QString motivoEsperado() const {
        return montado_ ? QStringLiteral("não há espaço livre no disco")
                        : QStringLiteral("o arquivo excede o tamanho permitido");
    }

    // Leaves about `livre` bytes that a new file can take (none by default).
    void enche(qint64 livre = 0) {
        if (cheio_) return;
        cheio_ = true;
        if (!montado_) {
            ::getrlimit(RLIMIT_FSIZE, &limiteAnterior_);
            rlimit l = limiteAnterior_;
            l.rlim_cur = static_cast<rlim_t>(livre);
            ::setrlimit(RLIMIT_FSIZE, &l);
            return;
        }
        const QByteArray enchimento = QFile::encodeName(raiz_.filePath(QStringLiteral(".enchimento")));
        const int fd = ::open(enchimento.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return;
        const QByteArray bloco(65536, 'x');
        off_t total = 0;
        for (qsizetype tamanho = bloco.size(); tamanho > 0; tamanho /= 2) {
            for (;;) {
                const ssize_t n = ::write(fd, bloco.constData(), static_cast<size_t>(tamanho));
                if (n <= 0) break;
                total += n;
            }
        }
        if (livre > 0) ::ftruncate(fd, total > livre ? total - livre : 0);
        ::fsync(fd);
        ::close(fd);
    }

    void esvazia() {
        if (!cheio_) return;
        cheio_ = false;
        if (!montado_) {
            ::setrlimit(RLIMIT_FSIZE, &limiteAnterior_);
            return;
        }
        QFile::remove(raiz_.filePath(QStringLiteral(".enchimento")));
    }

    // The files of the folder (tree), hidden ones included, the filler left out:
    // a failed write leaves no temporary file behind.
    QStringList arquivos() const {
        QStringList l;
        listaEm(QDir(raiz_.path()), QString(), l);
        l.removeAll(QStringLiteral(".enchimento"));
        l.sort();
        return l;
    }

private:
    static void listaEm(const QDir& d, const QString& prefixo, QStringList& l) {
        for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) l << prefixo + n;
        for (const QString& n : d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            listaEm(QDir(d.filePath(n)), prefixo + n + QLatin1Char('/'), l);
    }

    QTemporaryDir raiz_;
    bool montado_ = false;
    bool cheio_ = false;
    rlimit limiteAnterior_{};
};
