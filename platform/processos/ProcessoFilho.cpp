#include "platform/processos/ProcessoFilho.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace Qt::StringLiterals;

namespace processo {

namespace {

// The highest descriptor number to go through when the kernel cannot mark
// a whole range at once.
int limiteDescritores() {
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return 65536;
    return static_cast<int>(std::min<rlim_t>(r.rlim_cur, 1 << 20));
}

}  // namespace

void semDescritoresHerdados(QProcess& p, Grupo grupo) {
    const int limite = limiteDescritores();
    const bool proprio = grupo == Grupo::Proprio;
    // Runs in the child between fork and exec: only async-signal-safe calls.
    // Marked close-on-exec rather than closed, so that the descriptor
    // through which QProcess learns of a failed exec still works.
    p.setChildProcessModifier([limite, proprio] {
        if (proprio) ::setpgid(0, 0);
        if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
        for (int fd = 3; fd < limite; ++fd) {
            const int f = ::fcntl(fd, F_GETFD);
            if (f >= 0 && !(f & FD_CLOEXEC)) ::fcntl(fd, F_SETFD, f | FD_CLOEXEC);
        }
    });
}

void encerraGrupo(QProcess& p) {
    const qint64 pid = p.processId();
    if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
    p.kill();
}

QProcessEnvironment ambienteComNomesUtf8() {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The character set is the one of the first of these that is set.
    QString variavel = u"LC_CTYPE"_s;
    for (const QString& v : {u"LC_ALL"_s, u"LC_CTYPE"_s, u"LANG"_s})
        if (!ambiente.value(v).isEmpty()) {
            variavel = v;
            break;
        }
    const QString conjunto = ambiente.value(variavel).section(u'.', 1).section(u'@', 0, 0);
    if (conjunto.compare(u"UTF-8"_s, Qt::CaseInsensitive) == 0 || conjunto.compare(u"utf8"_s, Qt::CaseInsensitive) == 0)
        return ambiente;
    ambiente.insert(variavel == u"LC_ALL"_s ? variavel : u"LC_CTYPE"_s, u"C.UTF-8"_s);
    return ambiente;
}

bool iniciaIndependente(const QString& programa, const QStringList& argumentos, QString* erro) {
    auto falha = [erro](const QString& texto) {
        if (erro) *erro = texto;
        return false;
    };
    // Everything the child needs is made here, before it exists.
    std::vector<QByteArray> textos;
    textos.push_back(QFile::encodeName(programa));
    for (const QString& a : argumentos) textos.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t acoes;
    posix_spawnattr_t atributos;
    ::posix_spawn_file_actions_init(&acoes);
    ::posix_spawnattr_init(&atributos);
    ::posix_spawn_file_actions_addopen(&acoes, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addclosefrom_np(&acoes, 3);
    // Its own session; no signal blocked, and the ones this program ignores
    // or handles back to their default.
    sigset_t vazio, padrao;
    sigemptyset(&vazio);
    sigemptyset(&padrao);
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&padrao, s);
    ::posix_spawnattr_setsigmask(&atributos, &vazio);
    ::posix_spawnattr_setsigdefault(&atributos, &padrao);
    ::posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int r = ::posix_spawn(&pid, argv[0], &acoes, &atributos, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&acoes);
    ::posix_spawnattr_destroy(&atributos);
    if (r != 0) return falha(QString::fromLocal8Bit(std::strerror(r)));
    // Not waited for here, but reaped when it ends, so that no finished
    // child is left behind while the program runs.
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool abreNoDesktop(const QString& alvo) {
    const QString abridor = QStandardPaths::findExecutable(u"xdg-open"_s);
    if (abridor.isEmpty()) return false;
    return iniciaIndependente(abridor, {alvo});
}

}  // namespace processo
