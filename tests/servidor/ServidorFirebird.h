#pragma once
// A Firebird 3 server of this machine's firebird3.0-server package, private
// to one test: its own root folder (configuration, a copy of the security
// database holding the program's user), its own lock and temporary folders
// and its own port on the loopback address. Started by the constructor,
// stopped by the destructor; para() and inicia() stop and restart it in the
// middle of a test. When it cannot start, motivo() says why, for the skip.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

namespace teste {

// The password of the server's administrator (SYSDBA), private to the test.
inline constexpr char kSenhaAdministrador[] = "lc101adm";

class ServidorFirebird {
public:
    ServidorFirebird() {
        using namespace Qt::StringLiterals;
        const QString servidor = u"/usr/sbin/firebird"_s;
        const QString raizPacote = u"/usr/lib/x86_64-linux-gnu/firebird/3.0"_s;
        const QString seguranca = u"/var/lib/firebird/3.0/system/security3.fdb"_s;
        if (!QFileInfo(servidor).isExecutable() || !QFileInfo::exists(seguranca)) {
            motivo_ = u"o servidor Firebird 3 (pacote firebird3.0-server) não está instalado"_s;
            return;
        }
        const QString isql = QStandardPaths::findExecutable(u"isql-fb"_s);
        if (isql.isEmpty()) {
            motivo_ = u"isql-fb (pacote firebird3.0-utils) não está instalado"_s;
            return;
        }
        raiz_ = pasta_.filePath(u"raiz"_s);
        trava_ = pasta_.filePath(u"trava"_s);
        QDir().mkpath(raiz_);
        QDir().mkpath(trava_);
        for (const char* item : {"plugins", "lib", "UDF", "firebird.msg"})
            QFile::link(raizPacote + u'/' + QLatin1String(item), raiz_ + u'/' + QLatin1String(item));
        // The character sets' module is looked for under the root and refused
        // through a link: a copy.
        QDir().mkpath(raiz_ + u"/intl"_s);
        for (const char* item : {"libfbintl.so", "fbintl.conf"})
            QFile::copy(raizPacote + u"/intl/"_s + QLatin1String(item), raiz_ + u"/intl/"_s + QLatin1String(item));
        QFile::copy(u"/etc/firebird/3.0/plugins.conf"_s, raiz_ + u"/plugins.conf"_s);
        const QString bancoSeguranca = raiz_ + u"/security3.fdb"_s;
        QFile::copy(seguranca, bancoSeguranca);
        QFile::setPermissions(bancoSeguranca, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        porta_ = portaLivre();
        escreve(raiz_ + u"/firebird.conf"_s,
                u"RemoteServicePort = %1\n"
                "RemoteBindAddress = 127.0.0.1\n"
                "ServerMode = Super\n"
                "SecurityDatabase = %2\n"
                "IpcName = lc101_teste_%1\n"
                "UdfAccess = None\n"_s.arg(porta_)
                    .arg(bancoSeguranca));
        escreve(raiz_ + u"/databases.conf"_s,
                u"security.db = %1\n{\n\tRemoteAccess = false\n}\n"_s.arg(bancoSeguranca));

        // The program's user, and the administrator that shuts databases down
        // for maintenance, in this server's own security database.
        QProcess usuario;
        usuario.setProcessEnvironment(ambiente());
        usuario.start(isql, {u"-q"_s, u"-user"_s, u"SYSDBA"_s, bancoSeguranca});
        usuario.write(QByteArrayLiteral("CREATE USER UWNCHGY3 PASSWORD 'wuxo' USING PLUGIN Srp;\n") +
                      "CREATE OR ALTER USER SYSDBA PASSWORD '" + kSenhaAdministrador + "' USING PLUGIN Srp;\n" +
                      "COMMIT;\nQUIT;\n");
        usuario.closeWriteChannel();
        // As generous a bound as the server's start: a loaded machine.
        if (!usuario.waitForFinished(120000) || usuario.exitCode() != 0) {
            motivo_ = u"não foi possível criar o usuário no banco de segurança: "_s +
                      QString::fromLocal8Bit(usuario.readAllStandardError() + usuario.readAllStandardOutput());
            return;
        }
        inicia();
    }

    ~ServidorFirebird() { para(); }
    ServidorFirebird(const ServidorFirebird&) = delete;
    ServidorFirebird& operator=(const ServidorFirebird&) = delete;

    bool pronto() const { return motivo_.isEmpty(); }
    QString motivo() const { return motivo_; }
    int porta() const { return porta_; }
    // The "server:path" the program connects with ("127.0.0.1/port"): the
    // address the server binds to, by number, since a bare machine without
    // /etc/hosts cannot resolve the name localhost.
    QString servidor() const { return QStringLiteral("127.0.0.1/%1").arg(porta_); }
    QString endereco(const QString& banco) const { return servidor() + QLatin1Char(':') + banco; }

    bool inicia() {
        if (processo_.state() != QProcess::NotRunning) return true;
        processo_.setProcessEnvironment(ambiente());
        processo_.setProcessChannelMode(QProcess::MergedChannels);
        processo_.start(QStringLiteral("/usr/sbin/firebird"), {});
        if (!processo_.waitForStarted(10000)) {
            motivo_ = QStringLiteral("o servidor não iniciou: ") + processo_.errorString();
            return false;
        }
        QElapsedTimer relogio;
        relogio.start();
        // A loaded machine may take long to start the server: a generous bound.
        while (relogio.elapsed() < 120000) {
            QTcpSocket s;
            s.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(porta_));
            if (s.waitForConnected(200)) return true;
            if (processo_.state() == QProcess::NotRunning) break;
            QThread::msleep(100);
        }
        motivo_ = QStringLiteral("o servidor não aceitou conexões na porta %1: %2")
                      .arg(porta_)
                      .arg(QString::fromLocal8Bit(processo_.readAll()));
        para();
        return false;
    }

    // Runs the server's gfix as its administrator on `banco` (a path as the
    // server sees it), e.g. {"-shut", "full", "-force", "0"}; empty on
    // success, else what gfix said.
    QString gfix(const QString& banco, const QStringList& argumentos) const {
        const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
        if (gfix.isEmpty()) return QStringLiteral("gfix (pacote firebird3.0-utils) não está instalado");
        QProcess p;
        p.setProcessEnvironment(ambiente());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(gfix,
                argumentos + QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"),
                                         QString::fromLatin1(kSenhaAdministrador), endereco(banco)});
        if (!p.waitForFinished(120000)) return QStringLiteral("gfix não terminou");
        const QString saida = QString::fromLocal8Bit(p.readAll());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
                   ? QString()
                   : QStringLiteral("gfix %1: %2").arg(p.exitCode()).arg(saida);
    }

    void para() {
        if (processo_.state() == QProcess::NotRunning) return;
        processo_.terminate();
        if (!processo_.waitForFinished(10000)) {
            processo_.kill();
            processo_.waitForFinished(5000);
        }
    }

private:
    QProcessEnvironment ambiente() const {
        QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
        a.insert(QStringLiteral("FIREBIRD"), raiz_);
        a.insert(QStringLiteral("FIREBIRD_LOCK"), trava_);
        a.insert(QStringLiteral("FIREBIRD_TMP"), trava_);
        return a;
    }

    static int portaLivre() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }

    static void escreve(const QString& arquivo, const QString& texto) {
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
    }

    QTemporaryDir pasta_;
    QString raiz_;
    QString trava_;
    int porta_ = 0;
    QString motivo_;
    QProcess processo_;
};

}  // namespace teste
