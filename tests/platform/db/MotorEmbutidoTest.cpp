// The embedded engine's mode: the root the process starts it from, two
// processes on one file (SuperClassic), and the refusal between a Super
// process and a SuperClassic one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <firebird/Interface.h>
#include <gtest/gtest.h>

#include <ibase.h>

#include <memory>
#include <vector>

#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/MotorEmbutido.h"
#include "platform/db/Transacao.h"
#include "tests/apoio/MotorDosTestes.h"
#include "tests/platform/db/BancoTeste.h"

using namespace Qt::StringLiterals;
using db::motor::Modo;

namespace {

// The lines whose key is ServerMode, comments left out.
QList<QByteArray> linhasDeModo(const QByteArray& conf) {
    QList<QByteArray> linhas;
    for (const QByteArray& l : conf.split('\n'))
        if (l.trimmed().split('=').first().trimmed().compare("ServerMode", Qt::CaseInsensitive) == 0)
            linhas << l.trimmed();
    return linhas;
}

TEST(MotorEmbutido, ConfiguracaoGuardaAsDoSistemaETrocaSoOModo) {
    struct Caso {
        const char* nome;
        QByteArray sistema;
    };
    const Caso casos[] = {
        {"modo comentado (Debian)", "#ServerMode = Super\nRemoteBindAddress = localhost\nUdfAccess = None\n"},
        {"modo escrito", "ServerMode = Classic\nRemoteBindAddress = localhost\nUdfAccess = None"},
        {"modo escrito de outro jeito",
         "  servermode=Super  # fim\nRemoteBindAddress = localhost\r\nUdfAccess = None\n\n\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const Modo m : {Modo::SuperClassic, Modo::Super}) {
            const QByteArray conf = db::motor::interno::configuracao(c.sistema, m);
            EXPECT_EQ(linhasDeModo(conf),
                      QList<QByteArray>{m == Modo::Super ? "ServerMode = Super" : "ServerMode = SuperClassic"})
                << conf.toStdString();
            EXPECT_TRUE(conf.contains("RemoteBindAddress = localhost")) << conf.toStdString();
            EXPECT_TRUE(conf.contains("UdfAccess = None")) << conf.toStdString();
            EXPECT_EQ(c.sistema.contains("#ServerMode = Super"), conf.contains("#ServerMode = Super"));
        }
    }
}

// Several processes (here threads) that start at once make the root once:
// one folder, complete, and nothing of the others' attempts left behind.
TEST(MotorEmbutido, RaizFeitaPorVariosAoMesmoTempoEhUmaSo) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString base = pasta.filePath(u"cache/lc101"_s);
    std::vector<QString> raizes(8);
    std::vector<QString> erros(8);
    std::vector<std::unique_ptr<QThread>> linhas;
    for (size_t i = 0; i < raizes.size(); ++i) {
        linhas.emplace_back(QThread::create([&, i] {
            try {
                raizes[i] = db::motor::interno::preparaRaiz(base, Modo::SuperClassic);
            } catch (const Erro& e) {
                erros[i] = e.mensagem();
            }
        }));
        linhas.back()->start();
    }
    for (auto& l : linhas) l->wait();
    for (size_t i = 0; i < raizes.size(); ++i) {
        EXPECT_TRUE(erros[i].isEmpty()) << erros[i].toStdString();
        EXPECT_EQ(raizes[i], raizes[0]);
    }
    const QString raiz = raizes[0];
    ASSERT_FALSE(raiz.isEmpty());
    EXPECT_EQ(QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(raiz).fileName()});
    QFile conf(raiz + u"/firebird.conf"_s);
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_EQ(linhasDeModo(conf.readAll()), QList<QByteArray>{"ServerMode = SuperClassic"});
    EXPECT_TRUE(QFileInfo(raiz + u"/plugins"_s).isSymLink());
    EXPECT_TRUE(QFileInfo(raiz + u"/firebird.msg"_s).exists());
    const QFileInfo intl(raiz + u"/intl/libfbintl.so"_s);
    EXPECT_TRUE(intl.isFile() && !intl.isSymLink());
    EXPECT_EQ(QFileInfo(base).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::Permissions());

    // Super is a root of its own; the same call later finds the first one.
    const QString super = db::motor::interno::preparaRaiz(base, Modo::Super);
    EXPECT_NE(super, raiz);
    EXPECT_EQ(db::motor::interno::preparaRaiz(base, Modo::SuperClassic), raiz);

    // A root damaged by hand is made again in its place.
    ASSERT_TRUE(QFile::remove(raiz + u"/firebird.msg"_s));
    EXPECT_EQ(db::motor::interno::preparaRaiz(base, Modo::SuperClassic), raiz);
    EXPECT_TRUE(QFileInfo(raiz + u"/firebird.msg"_s).exists());
    EXPECT_EQ(QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

// What the engine itself read, once the process attached: the program's
// root, in SuperClassic; the lock folder is never set by the program.
TEST(MotorEmbutido, OProcessoRodaOMotorEmSuperClassicDaSuaRaiz) {
    const QByteArray travaAntes = qgetenv("FIREBIRD_LOCK");
    QTemporaryDir pasta;
    db::Conexao c(teste::parametros(teste::criaBanco(pasta, u"CREATE TABLE T (ID INTEGER);"_s)));
    c.abre();
    ASSERT_FALSE(db::motor::raiz().isEmpty());
    EXPECT_EQ(db::motor::modo(), Modo::SuperClassic);
    EXPECT_EQ(qgetenv("FIREBIRD"), QFile::encodeName(db::motor::raiz()));
    EXPECT_EQ(qgetenv("FIREBIRD_LOCK"), travaAntes);
    EXPECT_EQ(db::motor::paginasCache(), db::motor::kPaginasCache);

    Firebird::IConfigManager* gestor = Firebird::fb_get_master_interface()->getConfigManager();
    EXPECT_EQ(QDir::cleanPath(QString::fromLocal8Bit(gestor->getRootDirectory())), QDir::cleanPath(db::motor::raiz()));
    Firebird::IFirebirdConf* conf = gestor->getFirebirdConf();
    EXPECT_STREQ(conf->asString(conf->getKey("ServerMode")), "SuperClassic");
    conf->release();

    EXPECT_THROW(db::motor::escolheModo(Modo::Super), db::ErroUso);
    EXPECT_EQ(db::executaSql(c, u"INSERT INTO T (ID) VALUES (1)"_s), 1);
}

// The other workstation, a process of its own on the same file.
class OutraEstacao {
public:
    OutraEstacao(const QString& arquivo, int esperaBloqueio) {
        processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo_.start(QStringLiteral(LC101_OUTRA_ESTACAO_EXE), {arquivo, QString::number(esperaBloqueio)});
    }
    ~OutraEstacao() {
        if (processo_.state() == QProcess::NotRunning) return;
        processo_.write("fim\n");
        processo_.closeWriteChannel();
        if (!processo_.waitForFinished(120000)) processo_.kill();
    }
    // The next line it answers (a loaded machine may take long to start it).
    QString resposta() {
        while (!processo_.canReadLine())
            if (!processo_.waitForReadyRead(120000)) return u"(sem resposta: "_s + processo_.errorString() + u')';
        return QString::fromUtf8(processo_.readLine()).trimmed();
    }
    QString pede(const QByteArray& comando) {
        processo_.write(comando + '\n');
        return resposta();
    }

private:
    QProcess processo_;
};

// A statement that waited its time on a row the other holds: Firebird's
// "deadlock" with the row conflict, the lines the data module reads as the
// data in use by another workstation.
void esperaRegistroPreso(const QString& texto) {
    EXPECT_TRUE(texto.startsWith(u"deadlock"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"update conflicts with concurrent update"_s) ||
                texto.contains(u"lock time-out on wait transaction"_s))
        << texto.toStdString();
}

// Two copies of the program on one installation, as two workstations on a
// server: both attach the file at once, each waits on the rows the other
// holds and gives up after its lock wait, and each reads what the other
// committed.
TEST(MotorEmbutido, DoisProcessosAbremOMesmoArquivoEVeemOsBloqueiosUmDoOutro) {
    QTemporaryDir pasta;
    const QString arquivo = teste::criaBanco(pasta,
                                             u"CREATE TABLE CLI (ID INTEGER NOT NULL PRIMARY KEY, VALOR "
                                             "INTEGER NOT NULL);\nINSERT INTO CLI VALUES (1, 0);\n"
                                             "INSERT INTO CLI VALUES (2, 0);"_s);
    auto p = teste::parametros(arquivo);
    p.esperaBloqueio = 1;
    db::Conexao local(p);
    local.abre();
    OutraEstacao outra(arquivo, 1);
    ASSERT_EQ(outra.resposta(), u"pronto"_s);

    ASSERT_EQ(outra.pede("trava 1"), u"ok"_s);
    try {
        db::executaSql(local, u"UPDATE CLI SET VALOR = VALOR + 10 WHERE ID = 1"_s);
        ADD_FAILURE() << "the row the other process holds was written";
    } catch (const db::ErroBanco& e) {
        esperaRegistroPreso(e.mensagem());
    }

    db::Transacao t;
    t.inicia(local);
    EXPECT_EQ(db::executaSql(local, u"UPDATE CLI SET VALOR = VALOR + 10 WHERE ID = 2"_s), 1);
    const QString resposta = outra.pede("trava 2");
    EXPECT_TRUE(resposta.startsWith(u"erro "_s)) << resposta.toStdString();
    esperaRegistroPreso(resposta.mid(5));
    t.commit();
    ASSERT_EQ(outra.pede("confirma"), u"ok"_s);

    EXPECT_EQ(db::valorUnico(local, u"SELECT VALOR FROM CLI WHERE ID = 1"_s).toInt(), 1);
    EXPECT_EQ(outra.pede("le 2"), u"valor 10"_s);
}

// isql-fb started from the system's root: the engine's default mode, Super,
// as a Debian server in its default mode or an older copy of the program
// runs it. It waits on its input, attached, until the test closes it.
class ProcessoEmSuper {
public:
    explicit ProcessoEmSuper(const QString& arquivo) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(u"FIREBIRD"_s);
        processo_.setProcessEnvironment(ambiente);
        processo_.setProcessChannelMode(QProcess::MergedChannels);
        processo_.start(u"isql-fb"_s, {u"-q"_s, u"-user"_s, u"UWNCHGY3"_s, arquivo});
    }
    ~ProcessoEmSuper() { termina(); }
    // Attached: it answered a query.
    bool conectado() {
        processo_.write("SELECT 'CONECTADO' FROM RDB$DATABASE;\n");
        while (!saida_.contains("CONECTADO") && !saida_.contains("Statement failed") &&
               !saida_.contains("Use CONNECT")) {
            if (!processo_.waitForReadyRead(120000)) break;
            saida_ += processo_.readAll();
        }
        return saida_.contains("CONECTADO");
    }
    QString termina() {
        if (processo_.state() != QProcess::NotRunning) {
            processo_.write("QUIT;\n");
            processo_.closeWriteChannel();
            if (!processo_.waitForFinished(120000)) processo_.kill();
        }
        saida_ += processo_.readAll();
        return QString::fromLocal8Bit(saida_);
    }

private:
    QProcess processo_;
    QByteArray saida_;
};

bool sistemaEmSuper() {
    QFile f(u"/etc/firebird/3.0/firebird.conf"_s);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const auto linhas = linhasDeModo(f.readAll());
    return linhas.isEmpty() || (linhas.last().contains("= Super") && !linhas.last().contains("SuperClassic"));
}

// A Super holder of the file and this process exclude each other, whichever
// came first: the refusal names the engine's cause (isc_already_opened), so
// the program can say the file is in use; once the holder is gone the file
// opens.
TEST(MotorEmbutido, UmProcessoEmSuperEOutroEmSuperClassicSeExcluem) {
    if (!sistemaEmSuper()) GTEST_SKIP() << "o firebird.conf do sistema não usa o modo Super";
    QTemporaryDir pasta;
    const QString arquivo = teste::criaBanco(pasta, u"CREATE TABLE T (ID INTEGER);"_s);
    {
        ProcessoEmSuper super(arquivo);
        ASSERT_TRUE(super.conectado()) << super.termina().toStdString();
        db::Conexao c(teste::parametros(arquivo));
        try {
            c.abre();
            ADD_FAILURE() << "attached a file a Super process holds";
        } catch (const db::ErroBanco& e) {
            EXPECT_TRUE(e.temCodigo(isc_already_opened)) << e.what();
        }
        EXPECT_FALSE(c.conectada());
    }
    db::Conexao c(teste::parametros(arquivo));
    ASSERT_NO_THROW(c.abre());
    ProcessoEmSuper super(arquivo);
    EXPECT_TRUE(super.termina().contains(u"Database already opened with engine instance, incompatible with current"_s));
}

}  // namespace
