#pragma once
// How many times a file was opened (by anyone), as the kernel reports it
// through inotify: a test counts the reads of a file without timing them
// and without a hook in the code. The watch follows the file it found: a
// file replaced afterwards (the atomic writer's rename) needs a new watch.
#include <QFile>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace teste {

class AberturasDeArquivo {
public:
    explicit AberturasDeArquivo(const QString& caminho) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) ok_ = ::inotify_add_watch(fd_, QFile::encodeName(caminho).constData(), IN_OPEN) >= 0;
    }
    ~AberturasDeArquivo() {
        if (fd_ >= 0) ::close(fd_);
    }
    AberturasDeArquivo(const AberturasDeArquivo&) = delete;
    AberturasDeArquivo& operator=(const AberturasDeArquivo&) = delete;

    bool vigiando() const { return ok_; }

    // The opens since the watch began. The kernel queues each event when the
    // file is opened, so the count is complete when the caller's open returned.
    int aberturas() {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t i = 0; i < n;) {
                inotify_event e;
                std::memcpy(&e, buffer + i, sizeof e);
                if (e.mask & IN_OPEN) ++total_;
                i += static_cast<ssize_t>(sizeof(inotify_event) + e.len);
            }
        }
        return total_;
    }

private:
    int fd_ = -1;
    bool ok_ = false;
    int total_ = 0;
};

}  // namespace teste
