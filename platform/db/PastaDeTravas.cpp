#include "platform/db/PastaDeTravas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/db/MotorEmbutido.h"
#include "platform/text/GravacaoAtomica.h"

// The client library's own answer to "where are the lock files", exported
// by it (the engine reads FIREBIRD_LOCK, else its built-in folder) but not
// declared in its headers.
extern "C" void gds__prefix_lock(char* texto, const char* raiz);

using namespace Qt::StringLiterals;

namespace db::motor {

namespace {

const QString kGrupo = QString::fromLatin1(kGrupoFirebird);

// The groups the user belongs to in the group database (what a new login
// gives the session).
std::vector<gid_t> gruposDoUsuario(const passwd& conta) {
    int quantos = 32;
    std::vector<gid_t> grupos(quantos);
    while (::getgrouplist(conta.pw_name, conta.pw_gid, grupos.data(), &quantos) < 0) grupos.resize(quantos + 16);
    grupos.resize(quantos);
    return grupos;
}

// The groups this process carries.
bool processoTemGrupo(gid_t grupo) {
    if (::getegid() == grupo) return true;
    const int quantos = ::getgroups(0, nullptr);
    std::vector<gid_t> grupos(quantos > 0 ? quantos : 0);
    if (quantos > 0 && ::getgroups(quantos, grupos.data()) < 0) return false;
    for (const gid_t g : grupos)
        if (g == grupo) return true;
    return false;
}

// Why this process cannot make or use its lock files in `pasta`; empty when
// it can. A folder not there yet is made by the engine in its parent.
QString motivoDaRecusa(const QString& pasta) {
    const QFileInfo info(pasta);
    const QString alvo = info.exists() ? pasta : info.absolutePath();
    const int modo = info.exists() ? (R_OK | W_OK | X_OK) : (W_OK | X_OK);
    if (::faccessat(AT_FDCWD, QFile::encodeName(alvo).constData(), modo, AT_EACCESS) == 0) {
        if (!info.exists() || info.isDir()) return {};
        return arquivos::motivoDoSistema(ENOTDIR);
    }
    const int erro = errno;
    return erro == EACCES || erro == EPERM ? u"permissão negada"_s : arquivos::motivoDoSistema(erro);
}

}  // namespace

QString pastaDeTravas() {
    prepara();
    char texto[8192] = {};
    gds__prefix_lock(texto, "");
    const QString pasta = QDir::cleanPath(QFile::decodeName(texto));
    return pasta.isEmpty() || pasta == u"."_s ? u"/tmp/firebird"_s : pasta;
}

QString recusaDaPastaDeTravas() {
    interno::SituacaoTravas s;
    s.pasta = pastaDeTravas();
    s.motivo = motivoDaRecusa(s.pasta);
    if (s.motivo.isEmpty()) return {};

    const passwd* conta = ::getpwuid(::geteuid());
    s.usuario = conta ? QString::fromLocal8Bit(conta->pw_name) : QString::number(::geteuid());
    const group* grupo = ::getgrnam(kGrupoFirebird);
    s.grupoExiste = grupo != nullptr;
    if (grupo) {
        const gid_t gid = grupo->gr_gid;
        s.processoNoGrupo = processoTemGrupo(gid);
        if (conta)
            for (const gid_t g : gruposDoUsuario(*conta))
                if (g == gid) s.membro = true;
    }
    return interno::textoRecusa(s);
}

namespace interno {

QString textoRecusa(const SituacaoTravas& s) {
    const QString inicio = u"O usuário \"%1\" não tem acesso à pasta de travas do banco de dados \"%2\" (%3). "_s.arg(
        s.usuario, s.pasta, s.motivo);
    const QString novaSessao =
        u"saia e entre de novo na sessão (ou execute \"newgrp %1\" no terminal) e abra o "
        "programa novamente."_s.arg(kGrupo);
    // The administrator's commands, one a line, then the new session.
    const auto comoAdministrador = [&](const QStringList& comandos) {
        return u"\r\rPara corrigir, execute uma vez, como administrador:\r    "_s + comandos.join(u"\r    "_s) +
               u"\rDepois "_s + novaSessao;
    };
    const QString adiciona = u"sudo adduser %1 %2"_s.arg(s.usuario, kGrupo);
    if (!s.grupoExiste)
        return inicio +
               u"Essa pasta pertence ao grupo \"%1\", que não existe nesta máquina: falta o pacote do servidor "
               "Firebird do Debian."_s.arg(kGrupo) +
               comoAdministrador({u"sudo apt-get install firebird3.0-server"_s, adiciona});
    if (!s.membro)
        return inicio +
               u"Para usar o banco de dados, o usuário precisa fazer parte do grupo \"%1\", a quem o Debian dá "
               "essa pasta."_s.arg(kGrupo) +
               comoAdministrador({adiciona});
    if (!s.processoNoGrupo)
        return inicio +
               u"O usuário já faz parte do grupo \"%1\", mas esta sessão foi aberta antes disso e ainda não tem "
               "o grupo.\r\rPara corrigir, "_s.arg(kGrupo) +
               novaSessao;
    return inicio +
           u"A pasta deve pertencer ao grupo \"%1\", do qual o usuário faz parte, com leitura e gravação para o "
           "grupo.\r\rPara corrigir, execute como administrador:\r    sudo chgrp %1 %2\r    sudo chmod 0770 %2\r"
           "e abra o programa novamente."_s.arg(kGrupo, s.pasta);
}

}  // namespace interno

}  // namespace db::motor
