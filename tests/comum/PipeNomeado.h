#pragma once
// A named pipe (FIFO) in a file's place, for the tests that check that a
// reader refuses it at once. A reader that waits on the pipe would hang the
// test program: semEsperar runs the reading on the caller's thread while a
// watchdog waits for it, with a generous bound; past the bound the watchdog
// opens the pipe's writing end and closes it, which releases the reader
// (end of file), and the result says the reader had to be released.
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace teste {

class PipeNomeado {
public:
    explicit PipeNomeado(const QString& caminho) : caminho_(caminho) {
        criado_ = ::mkfifo(QFile::encodeName(caminho_).constData(), 0644) == 0;
    }
    ~PipeNomeado() {
        if (criado_) ::unlink(QFile::encodeName(caminho_).constData());
    }
    PipeNomeado(const PipeNomeado&) = delete;
    PipeNomeado& operator=(const PipeNomeado&) = delete;

    bool criado() const { return criado_; }
    const QString& caminho() const { return caminho_; }

    // Runs `leitura` (which may throw: its exception passes on). True when it
    // ended by itself, false when the watchdog had to release it from the pipe.
    template <class F>
    bool semEsperar(F&& leitura, std::chrono::seconds limite = std::chrono::seconds(120)) {
        std::mutex m;
        std::condition_variable cv;
        bool fim = false;
        bool liberado = false;
        const QByteArray nome = QFile::encodeName(caminho_);
        std::thread vigia([&] {
            std::unique_lock trava(m);
            while (!fim) {
                if (cv.wait_for(trava, limite, [&] { return fim; })) break;
                // Still reading: a writer that opens and closes gives the
                // reader its end of file; tried again until it ends.
                liberado = true;
                const int fd = ::open(nome.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                limite = std::chrono::seconds(1);
            }
        });
        const auto termina = [&] {
            {
                const std::lock_guard trava(m);
                fim = true;
            }
            cv.notify_all();
            vigia.join();
        };
        try {
            leitura();
        } catch (...) {
            termina();
            throw;
        }
        termina();
        return !liberado;
    }

private:
    QString caminho_;
    bool criado_ = false;
};

}  // namespace teste
