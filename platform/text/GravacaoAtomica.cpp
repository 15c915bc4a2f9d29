#include "platform/text/GravacaoAtomica.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arquivos {

QString motivoDoSistema(int numeroErro) {
    switch (numeroErro) {
        case ENOSPC:
            return QStringLiteral("não há espaço livre no disco");
        case EDQUOT:
            return QStringLiteral("a cota de disco do usuário acabou");
        case EFBIG:
            return QStringLiteral("o arquivo excede o tamanho permitido");
        case EROFS:
            return QStringLiteral("o sistema de arquivos é somente leitura");
        case EACCES:
        case EPERM:
            return QStringLiteral("não há permissão de escrita");
        case ENOENT:
            return QStringLiteral("a pasta não existe");
        case ENOTDIR:
            return QStringLiteral("parte do caminho não é uma pasta");
        case EISDIR:
            return QStringLiteral("o nome indica uma pasta");
        case EIO:
            return QStringLiteral("erro de entrada e saída no disco");
        case ENAMETOOLONG:
            return QStringLiteral("o nome do arquivo é longo demais");
        default:
            return QStringLiteral("erro do sistema %1").arg(numeroErro);
    }
}

namespace {

[[noreturn]] void falha(const QString& caminho, int numeroErro) {
    throw ErroGravacao(QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                           .arg(QDir::toNativeSeparators(caminho), motivoDoSistema(numeroErro)));
}

}  // namespace

void gravaAtomico(const QString& caminho, const QByteArray& conteudo) {
    const QFileInfo destino(caminho);
    if (destino.isDir()) falha(caminho, EISDIR);
    const QByteArray pasta = QFile::encodeName(destino.absolutePath());
    QByteArray modelo = pasta + "/." + QFile::encodeName(destino.fileName()) + ".XXXXXX";
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0) falha(caminho, errno);
    auto desiste = [&](int numeroErro) {
        ::close(fd);
        ::unlink(modelo.constData());
        falha(caminho, numeroErro);
    };
    // A new file keeps the permissions of the one it replaces, or the usual
    // ones for a new file (mkstemp makes it private).
    struct stat atual {};
    if (::stat(QFile::encodeName(destino.absoluteFilePath()).constData(), &atual) == 0) {
        ::fchmod(fd, atual.st_mode & 07777);
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        ::fchmod(fd, 0666 & ~mascara);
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
        ::unlink(modelo.constData());
        falha(caminho, e);
    }
    if (::rename(modelo.constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) != 0) {
        const int e = errno;
        ::unlink(modelo.constData());
        falha(caminho, e);
    }
    // The rename itself reaches the disk with the folder's entry.
    const int fdPasta = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY);
    if (fdPasta >= 0) {
        ::fsync(fdPasta);
        ::close(fdPasta);
    }
}

}  // namespace arquivos
