#pragma once
// A user of the machine who is not root, made for one test and removed after
// it: the tests that run the program and the demo generator as a desktop
// user does (CI runs as root). Needs root and the shadow tools (useradd,
// usermod, userdel) and setpriv; `semSuporte()` says why not when it cannot.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/db/PastaDeTravas.h"

namespace teste {

class UsuarioDeTeste {
public:
    // Empty when a user can be made here; else why not (the test skips).
    static QString semSuporte() {
        if (::geteuid() != 0) return QStringLiteral("criar um usuário de teste exige root");
        for (const char* programa : {"useradd", "usermod", "userdel", "setpriv"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(programa),
                                               {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                QStringLiteral("/sbin"), QStringLiteral("/bin")})
                    .isEmpty())
                return QStringLiteral("falta o programa %1").arg(QString::fromLatin1(programa));
        if (!::getgrnam(db::motor::kGrupoFirebird)) return QStringLiteral("não há o grupo firebird nesta máquina");
        return {};
    }

    // A user named after this process, with a home of its own (its own
    // group, not firebird).
    UsuarioDeTeste() {
        static int contador = 0;
        nome_ = QStringLiteral("lc101t%1x%2").arg(QCoreApplication::applicationPid()).arg(++contador);
        casa_ = QDir(pasta_.path()).filePath(QStringLiteral("casa"));
        QProcess p;
        p.start(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-U"), QStringLiteral("-d"), casa_,
                                            QStringLiteral("-s"), QStringLiteral("/bin/sh"), nome_});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            erro_ = QStringLiteral("useradd falhou: ") + QString::fromLocal8Bit(p.readAllStandardError());
            return;
        }
        criado_ = true;
        if (const passwd* conta = ::getpwnam(nome_.toLocal8Bit().constData())) {
            uid_ = conta->pw_uid;
            gid_ = conta->pw_gid;
        }
        // The test's folder (root's, 0700) is crossed by the user.
        QFile::setPermissions(pasta_.path(), QFileDevice::Permissions(0x7755));
        QDir().mkpath(casa_);
        daAoUsuario(casa_);
    }
    ~UsuarioDeTeste() {
        if (!criado_) return;
        QProcess p;
        p.start(QStringLiteral("userdel"), {QStringLiteral("-f"), nome_});
        p.waitForFinished(120000);
    }
    UsuarioDeTeste(const UsuarioDeTeste&) = delete;
    UsuarioDeTeste& operator=(const UsuarioDeTeste&) = delete;

    bool pronto() const { return criado_ && uid_ > 0; }
    const QString& erro() const { return erro_; }
    const QString& nome() const { return nome_; }
    const QString& casa() const { return casa_; }
    uid_t uid() const { return uid_; }
    // A folder the user may write in, removed with the user.
    QString pasta(const QString& nome) const {
        const QString caminho = QDir(pasta_.path()).filePath(nome);
        QDir().mkpath(caminho);
        daAoUsuario(caminho);
        return caminho;
    }

    // Makes the user a member of the group firebird, as "adduser <user>
    // firebird" does.
    bool entraNoGrupoFirebird() const {
        QProcess p;
        p.start(QStringLiteral("usermod"),
                {QStringLiteral("-a"), QStringLiteral("-G"), QString::fromLatin1(db::motor::kGrupoFirebird), nome_});
        return p.waitForFinished(120000) && p.exitCode() == 0;
    }

    // Gives `caminho` (and what it holds) to the user.
    void daAoUsuario(const QString& caminho) const {
        QProcess p;
        p.start(QStringLiteral("chown"), {QStringLiteral("-R"), nome_ + QLatin1Char(':') + nome_, caminho});
        p.waitForFinished(120000);
    }

    // How a session of the user runs: a login after the memberships it has
    // now (`Sessao::Nova`), or one opened before any of them, carrying only
    // the user's own group (`Sessao::Antiga`).
    enum class Sessao { Nova, Antiga };

    // Prepares `processo` to run `programa` `argumentos` as the user, with
    // the user's home and name in a copy of this process's environment.
    void prepara(QProcess& processo, const QString& programa, const QStringList& argumentos,
                 Sessao sessao = Sessao::Nova, const QProcessEnvironment& extra = {}) const {
        QStringList args{QStringLiteral("--reuid=%1").arg(uid_), QStringLiteral("--regid=%1").arg(gid_)};
        args << (sessao == Sessao::Nova ? QStringLiteral("--init-groups") : QStringLiteral("--groups=%1").arg(gid_));
        args << QStringLiteral("--") << programa << argumentos;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char* variavel : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                     "FIREBIRD", "FIREBIRD_LOCK", "TMPDIR", "LC101_MODELO_BANCO", "LC101_SOURCE_DIR"})
            ambiente.remove(QString::fromLatin1(variavel));
        ambiente.insert(QStringLiteral("HOME"), casa_);
        ambiente.insert(QStringLiteral("USER"), nome_);
        ambiente.insert(QStringLiteral("LOGNAME"), nome_);
        for (const QString& chave : extra.keys()) ambiente.insert(chave, extra.value(chave));
        processo.setProcessEnvironment(ambiente);
        processo.setWorkingDirectory(casa_);
        processo.setProgram(QStringLiteral("setpriv"));
        processo.setArguments(args);
    }

    // Whether the user reaches the file `caminho` (the build tree may sit
    // in a folder only root enters).
    bool alcanca(const QString& caminho) const {
        QProcess p;
        prepara(p, QStringLiteral("test"), {QStringLiteral("-r"), caminho});
        p.start();
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // `programa` as the user can run it: where it is when the user reaches
    // it, else a copy in a folder of the user's, with the files `junto`
    // (beside the program) copied beside it.
    QString programa(const QString& programa, const QStringList& junto = {}) const {
        if (alcanca(programa)) return programa;
        const QString destino = pasta(QStringLiteral("programas"));
        for (const QString& arquivo : QStringList{programa} + junto) {
            const QString copia = QDir(destino).filePath(QFileInfo(arquivo).fileName());
            QFile::remove(copia);
            QFile::copy(arquivo, copia);
            QFile::setPermissions(copia, QFile::permissions(arquivo) | QFileDevice::ReadOther);
        }
        daAoUsuario(destino);
        return QDir(destino).filePath(QFileInfo(programa).fileName());
    }

private:
    QTemporaryDir pasta_;
    QString nome_;
    QString casa_;
    QString erro_;
    bool criado_ = false;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

}  // namespace teste
