#include "platform/text/GravacaoAtomica.h"

#include "platform/text/GrupoDaPasta.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace arquivos {

QString motivoDoSistema(int numeroErro) {
    switch (numeroErro) {
        case ENOSPC:
            return u"não há espaço livre no disco"_s;
        case EDQUOT:
            return u"a cota de disco do usuário acabou"_s;
        case EFBIG:
            return u"o arquivo excede o tamanho permitido"_s;
        case EROFS:
            return u"o sistema de arquivos é somente leitura"_s;
        case EACCES:
        case EPERM:
            return u"não há permissão de escrita"_s;
        case ENOENT:
            return u"a pasta não existe"_s;
        case ENOTDIR:
            return u"parte do caminho não é uma pasta"_s;
        case EISDIR:
            return u"o nome indica uma pasta"_s;
        case EIO:
            return u"erro de entrada e saída no disco"_s;
        case ETXTBSY:
        case EBUSY:
            return u"o arquivo está em uso"_s;
        case ELOOP:
            return u"o caminho tem ligações simbólicas demais"_s;
        case EMFILE:
        case ENFILE:
            return u"há arquivos abertos demais"_s;
        case ENAMETOOLONG:
            return u"o nome do arquivo é longo demais"_s;
        default:
            return u"erro do sistema %1"_s.arg(numeroErro);
    }
}

namespace {

[[noreturn]] void falha(const QString& caminho, int numeroErro) {
    throw ErroGravacao(u"Não foi possível gravar o arquivo %1: %2."_s.arg(QDir::toNativeSeparators(caminho),
                                                                          motivoDoSistema(numeroErro)));
}

// A file-size limit (ulimit -f) sends SIGXFSZ, whose default is to end the
// process: ignored, the write fails with EFBIG and the user gets a message
// instead of a program that vanishes. Set once, before the first write.
void ignoraLimiteTamanho() {
    static const bool feito = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)feito;
}

// A new file named `prefixo` and a random ending, made with the usual
// permissions for a new file (the umask's: mkstemp would make it private);
// its name in `nome`. -1 with errno on failure.
int criaTemporario(const QByteArray& prefixo, QByteArray& nome) {
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        nome = prefixo + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A new content written to its temporary file beside the target, on the
// disk, not yet in the target's place.
struct Temporario {
    QString caminho;    // as the caller named it, for the messages
    QByteArray modelo;  // the temporary file
    QByteArray final;   // the target, a link followed
    QByteArray pasta;   // the target's folder
};

Temporario escreveTemporario(const QString& caminho, const QByteArray& conteudo) {
    ignoraLimiteTamanho();
    QFileInfo destino(caminho);
    if (destino.isDir()) falha(caminho, EISDIR);
    // A link is followed, so that the file it points at gets the new content
    // and the link stays a link.
    if (destino.isSymLink()) {
        const QString alvo = destino.canonicalFilePath();
        if (!alvo.isEmpty()) destino = QFileInfo(alvo);
    }
    Temporario t{caminho, {}, QFile::encodeName(destino.absoluteFilePath()), QFile::encodeName(destino.absolutePath())};
    const int fd = criaTemporario(t.pasta + "/." + QFile::encodeName(destino.fileName()) + ".", t.modelo);
    if (fd < 0) falha(caminho, errno);
    auto desiste = [&](int numeroErro) {
        ::close(fd);
        ::unlink(t.modelo.constData());
        falha(caminho, numeroErro);
    };
    // The file keeps the group and the permissions of the one it replaces;
    // a new one has the umask's, with the group access of its folder.
    struct stat atual {};
    if (::stat(t.final.constData(), &atual) == 0) {
        if (::fchown(fd, static_cast<uid_t>(-1), atual.st_gid) != 0) tomaGrupoDaPasta(fd, t.pasta);
        ::fchmod(fd, atual.st_mode & 07777);
    } else {
        tomaGrupoDaPasta(fd, t.pasta);
    }
    const char* dados = conteudo.constData();
    qsizetype falta = conteudo.size();
    while (falta > 0) {
        const ssize_t n = ::write(fd, dados, static_cast<size_t>(falta));
        if (n < 0) {
            if (errno == EINTR) continue;
            desiste(errno);
        }
        if (n == 0) desiste(ENOSPC);
        dados += n;
        falta -= n;
    }
    if (::fsync(fd) != 0) desiste(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(t.modelo.constData());
        falha(caminho, e);
    }
    return t;
}

void descarta(const Temporario& t) { ::unlink(t.modelo.constData()); }

void colocaNoLugar(const Temporario& t) {
    if (::rename(t.modelo.constData(), t.final.constData()) != 0) {
        const int e = errno;
        descarta(t);
        falha(t.caminho, e);
    }
    // The rename itself reaches the disk with the folder's entry.
    const int fdPasta = ::open(t.pasta.constData(), O_RDONLY | O_DIRECTORY);
    if (fdPasta >= 0) {
        ::fsync(fdPasta);
        ::close(fdPasta);
    }
}

}  // namespace

void gravaAtomico(const QString& caminho, const QByteArray& conteudo) {
    colocaNoLugar(escreveTemporario(caminho, conteudo));
}

void gravaAtomicoJuntos(const QList<std::pair<QString, QByteArray>>& arquivos) {
    std::vector<Temporario> prontos;
    try {
        for (const auto& [caminho, conteudo] : arquivos) prontos.push_back(escreveTemporario(caminho, conteudo));
    } catch (...) {
        for (const Temporario& t : prontos) descarta(t);
        throw;
    }
    for (size_t i = 0; i < prontos.size(); ++i) {
        try {
            colocaNoLugar(prontos[i]);
        } catch (...) {
            for (size_t j = i + 1; j < prontos.size(); ++j) descarta(prontos[j]);
            throw;
        }
    }
}

namespace {

const QString kNaoEArquivoComum =
    u"não é um arquivo comum (é um pipe nomeado, um dispositivo ou um soquete) e não pode ser lido"_s;

// What is at the path, links followed: 0 when nothing (or it cannot be
// looked at), else its st_mode.
mode_t tipoNoCaminho(const QByteArray& nome) {
    struct stat st {};
    return ::stat(nome.constData(), &st) == 0 ? st.st_mode : 0;
}

QString motivoDaLeitura(int numeroErro) {
    switch (numeroErro) {
        // Read, a missing name is the file itself rather than its folder,
        // and a refusal is to read, not to write.
        case ENOENT:
            return u"o arquivo não existe"_s;
        case EACCES:
        case EPERM:
            return u"não há permissão de leitura"_s;
        default:
            return motivoDoSistema(numeroErro);
    }
}

}  // namespace

bool naoEArquivoComum(const QString& caminho) {
    const mode_t modo = tipoNoCaminho(QFile::encodeName(caminho));
    return modo != 0 && !S_ISREG(modo);
}

bool semPermissaoDeLeitura(const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    if (tipoNoCaminho(nome) == 0) return false;
    return ::faccessat(AT_FDCWD, nome.constData(), R_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
}

QByteArray leArquivo(const QString& caminho) {
    const auto recusa = [&](const QString& motivo) {
        throw ErroLeitura(u"Não foi possível ler o arquivo %1: %2."_s.arg(QDir::toNativeSeparators(caminho), motivo));
    };
    const auto recusaModo = [&](mode_t modo) {
        recusa(S_ISDIR(modo) ? motivoDoSistema(EISDIR) : kNaoEArquivoComum);
    };
    auto falhaLeitura = [&](int numeroErro) { recusa(motivoDaLeitura(numeroErro)); };
    const QByteArray nome = QFile::encodeName(caminho);
    // Opened without waiting: a named pipe in the file's place would block
    // the open until something writes to it, and a device would never end.
    // Only a regular file is read; anything else is refused at once.
    const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        // A socket cannot even be opened (ENXIO): it is refused as what it
        // is, as a pipe or a device is, not by the system's error number.
        if (const mode_t modo = tipoNoCaminho(nome); modo != 0 && !S_ISREG(modo)) recusaModo(modo);
        falhaLeitura(e);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        falhaLeitura(e);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        recusaModo(st.st_mode);
    }
    const int modo = ::fcntl(fd, F_GETFL);
    if (modo != -1) ::fcntl(fd, F_SETFL, modo & ~O_NONBLOCK);
    QByteArray dados;
    char bloco[65536];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            falhaLeitura(e);
        }
        if (n == 0) break;
        dados.append(bloco, n);
    }
    ::close(fd);
    return dados;
}

}  // namespace arquivos
