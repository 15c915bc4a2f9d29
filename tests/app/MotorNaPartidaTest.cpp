// The engine at start-up. Its default mode is the last resort: when neither
// the user's cache folder nor the temporary folder can take the engine's
// root, the program says so in a box (the other copies it locks out are
// named there), then opens its databases in that mode.
//
// A desktop user who is not root, as Debian arranges the embedded engine for
// one: the engine's lock folder belongs to the group firebird. Outside the
// group the demo generator and the program refuse in Portuguese, naming the
// user, the group and the command; in it (a new login, or a session opened
// before through scripts/no-grupo-firebird) both work. Two users of the
// group share the lock files. CI runs as root: each test makes its users and
// removes them.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <grp.h>
#include <sys/stat.h>

#include "platform/db/PastaDeTravas.h"
#include "tests/comum/ProgramaConectado.h"
#include "tests/comum/UsuarioDeTeste.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/core/inicio/ModuloPrincipalTeste.h"
#include "tests/platform/db/BancoTeste.h"

using namespace Qt::StringLiterals;
using Sessao = teste::UsuarioDeTeste::Sessao;

namespace {

// The machine's lock folder as Debian makes it (the group firebird, 0770);
// empty when it is, else why the tests cannot stand for a Debian machine.
QString pastaDeTravasDoDebian() {
    const QString pasta = db::motor::pastaDeTravas();
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0) return u"a pasta de travas %1 não existe"_s.arg(pasta);
    const group* g = ::getgrnam(db::motor::kGrupoFirebird);
    if (!g || st.st_gid != g->gr_gid || (st.st_mode & 0070) != 0070)
        return u"a pasta de travas %1 não é do grupo firebird com 0770"_s.arg(pasta);
    return {};
}

struct Execucao {
    int codigo = -1;
    QString saida;
};

Execucao executa(QProcess& p) {
    p.start();
    Execucao e;
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished(5000);
    } else if (p.exitStatus() == QProcess::NormalExit) {
        e.codigo = p.exitCode();
    }
    e.saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return e;
}

// The program as the user, on the installation `pastaExe`, with the main
// module (as the same user) letting it in: its box texts on its error
// output. Ends it once it is connected (or when it ends by itself).
struct Partida {
    bool conectou = false;
    int codigo = -1;
    QString erros;
};

Partida iniciaPrograma(const teste::UsuarioDeTeste& u, const QString& programa, const QString& pastaExe,
                       const QString& dados) {
    const teste::ModuloPrincipal principal({}, static_cast<int>(u.uid()));
    Partida r;
    if (!principal.pronto()) {
        r.erros = u"o módulo principal não começou"_s;
        return r;
    }
    QProcessEnvironment extra;
    extra.insert(u"LC101_EXE_DIR"_s, pastaExe);
    QProcess p;
    u.prepara(p, programa, {u"GORV"_s}, Sessao::Nova, extra);
    p.start();
    r.conectou = teste::esperaAbrir(p, teste::umBancoEm(dados), 300000);
    if (p.state() == QProcess::Running && p.processId() > 0) {
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        if (!p.waitForFinished(120000)) p.kill();
    }
    p.waitForFinished(5000);
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.erros = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The lock files in the machine's lock folder that `uid` made, each with its
// mode and group ("fb_lock_x 660 firebird").
QStringList travasDe(uid_t uid) {
    QStringList arquivos;
    QDirIterator it(db::motor::pastaDeTravas(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString caminho = it.next();
        struct stat st {};
        if (::stat(QFile::encodeName(caminho).constData(), &st) != 0 || st.st_uid != uid) continue;
        const group* g = ::getgrgid(st.st_gid);
        arquivos << u"%1 %2 %3"_s.arg(it.fileName(), QString::number(st.st_mode & 0777, 8),
                                      g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid));
    }
    return arquivos;
}

void esperaSoTravasDoGrupo(const QStringList& travas) {
    for (const QString& t : travas) EXPECT_TRUE(t.endsWith(u" 660 firebird"_s)) << t.toStdString();
}

class UsuarioComum : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString motivo = teste::UsuarioDeTeste::semSuporte(); !motivo.isEmpty())
            GTEST_SKIP() << motivo.toStdString();
        // The lock folder exists once this process attached a database.
        db::Conexao conexao(teste::parametros(modelo()));
        conexao.abre();
        conexao.fecha();
        if (const QString motivo = pastaDeTravasDoDebian(); !motivo.isEmpty()) GTEST_SKIP() << motivo.toStdString();
    }
    static QString modelo() {
        static QTemporaryDir pasta;
        static const QString arquivo =
            teste::criaBanco(pasta,
                             u"CREATE TABLE CLI (ID INTEGER NOT NULL PRIMARY KEY, VALOR INTEGER NOT NULL);\n"
                             "INSERT INTO CLI VALUES (1, 0);"_s);
        return arquivo;
    }
};

TEST_F(UsuarioComum, ForaDoGrupoOuveComoEntrarEDentroDeleUsaOMotor) {
    teste::UsuarioDeTeste u;
    ASSERT_TRUE(u.pronto()) << u.erro().toStdString();
    const QString gerador = u.programa(QStringLiteral(LC101_DEMO_EXE),
                                       {QFileInfo(QStringLiteral(LC101_DEMO_EXE)).dir().filePath(u"schema.sql"_s)});
    const QString programa = u.programa(QStringLiteral(LC101_EXE));
    const QString noGrupo = u.programa(QStringLiteral(LC101_SOURCE_DIR) + u"/scripts/no-grupo-firebird"_s);
    const QString comando = u"    sudo adduser %1 firebird"_s.arg(u.nome());

    // Outside the group: the generator and the program say what is wrong
    // and how to mend it, and keep the engine's words as the detail.
    {
        QProcess p;
        u.prepara(p, gerador, {u"--destino"_s, u.pasta(u"antes"_s) + u"/demo"_s});
        const Execucao e = executa(p);
        EXPECT_EQ(e.codigo, 1) << e.saida.toStdString();
        for (const QString& parte : {u"O usuário \"%1\" não tem acesso à pasta de travas"_s.arg(u.nome()),
                                     u"grupo \"firebird\""_s, comando, u"newgrp firebird"_s, u"Detalhe técnico: "_s})
            EXPECT_TRUE(e.saida.contains(parte)) << parte.toStdString() << "\n" << e.saida.toStdString();
    }
    {
        teste::AmbienteBaseDados amb;
        u.daAoUsuario(amb.raiz.path());
        const Partida r = iniciaPrograma(u, programa, amb.pastaExe, amb.raiz.path());
        EXPECT_FALSE(r.conectou);
        EXPECT_EQ(r.codigo, 1) << r.erros.toStdString();
        for (const QString& parte : {u"(Erro na Base de Dados): Não foi possível abrir a Base de Dados do sistema"_s,
                                     u"O usuário \"%1\" não tem acesso à pasta de travas"_s.arg(u.nome()),
                                     comando + u'\r', u"Detalhe técnico: "_s})
            EXPECT_TRUE(r.erros.contains(parte)) << parte.toStdString() << "\n" << r.erros.toStdString();
    }

    // scripts/setup makes the user a member. The session that was open
    // before runs the generator through scripts/no-grupo-firebird, without
    // a new login; a new login then runs the program.
    ASSERT_TRUE(u.entraNoGrupoFirebird());
    const QString demo = u.pasta(u"depois"_s) + u"/demo"_s;
    {
        // Run as it is, that session still lacks the group: it is told to
        // log in again, not to join the group it belongs to.
        QProcess p;
        u.prepara(p, gerador, {u"--destino"_s, demo}, Sessao::Antiga);
        const Execucao e = executa(p);
        EXPECT_EQ(e.codigo, 1) << e.saida.toStdString();
        EXPECT_TRUE(e.saida.contains(u"já faz parte do grupo \"firebird\""_s)) << e.saida.toStdString();
        EXPECT_FALSE(e.saida.contains(u"adduser"_s)) << e.saida.toStdString();
    }
    {
        QProcess p;
        u.prepara(p, noGrupo, {gerador, u"--destino"_s, demo}, Sessao::Antiga);
        const Execucao e = executa(p);
        ASSERT_EQ(e.codigo, 0) << e.saida.toStdString();
        EXPECT_TRUE(QFileInfo::exists(demo + u"/gorv.ini"_s));
    }
    const Partida r = iniciaPrograma(u, programa, demo, demo);
    EXPECT_TRUE(r.conectou) << r.erros.toStdString();
    EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_FALSE(r.erros.contains(u"Base de Dados"_s)) << r.erros.toStdString();
    esperaSoTravasDoGrupo(travasDe(u.uid()));
}

// Two users of the group on one database file (a folder the group shares),
// each with a umask that gives the group nothing: the second uses the lock
// files the first made (they are the group's, 0660), and each waits on the
// row the other holds, as two copies of the program on one installation do.
TEST_F(UsuarioComum, DoisUsuariosDoGrupoUsamAsMesmasTravas) {
    teste::UsuarioDeTeste a, b;
    ASSERT_TRUE(a.pronto()) << a.erro().toStdString();
    ASSERT_TRUE(b.pronto()) << b.erro().toStdString();
    ASSERT_TRUE(a.entraNoGrupoFirebird());
    ASSERT_TRUE(b.entraNoGrupoFirebird());
    const QString compartilhada = a.pasta(u"compartilhada"_s);
    const QString arquivo = compartilhada + u"/T.FDB"_s;
    ASSERT_TRUE(QFile::copy(modelo(), arquivo));
    for (const QString& caminho : {compartilhada, arquivo}) {
        QProcess chgrp;
        chgrp.start(u"chgrp"_s, {u"firebird"_s, caminho});
        ASSERT_TRUE(chgrp.waitForFinished(60000) && chgrp.exitCode() == 0);
    }
    ::chmod(QFile::encodeName(compartilhada).constData(), 02770);
    ::chmod(QFile::encodeName(arquivo).constData(), 0660);

    // Each workstation: lc101_outra_estacao as its user, umask 077.
    auto estacao = [&arquivo](const teste::UsuarioDeTeste& u, QProcess& p) {
        u.prepara(p, u"/bin/sh"_s,
                  {u"-c"_s, u"umask 077; exec \"$0\" \"$@\""_s, u.programa(QStringLiteral(LC101_OUTRA_ESTACAO_EXE)),
                   arquivo, u"1"_s});
        p.start();
    };
    auto linha = [](QProcess& p) -> QString {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(120000))
                return u"(sem resposta) "_s + QString::fromLocal8Bit(p.readAllStandardError());
        return QString::fromUtf8(p.readLine()).trimmed();
    };
    auto pede = [&linha](QProcess& p, const QByteArray& comando) {
        p.write(comando + '\n');
        return linha(p);
    };
    QProcess pa, pb;
    estacao(a, pa);
    ASSERT_EQ(linha(pa), u"pronto"_s);
    const QStringList travasDeA = travasDe(a.uid());
    estacao(b, pb);
    ASSERT_EQ(linha(pb), u"pronto"_s);

    EXPECT_FALSE(travasDeA.isEmpty());
    esperaSoTravasDoGrupo(travasDeA);
    esperaSoTravasDoGrupo(travasDe(b.uid()));

    ASSERT_EQ(pede(pa, "trava 1"), u"ok"_s);
    const QString recusa = pede(pb, "trava 1");
    EXPECT_TRUE(recusa.startsWith(u"erro deadlock"_s)) << recusa.toStdString();
    ASSERT_EQ(pede(pa, "confirma"), u"ok"_s);
    EXPECT_EQ(pede(pb, "le 1"), u"valor 1"_s);
    for (QProcess* p : {&pa, &pb}) {
        p->write("fim\n");
        p->closeWriteChannel();
        if (!p->waitForFinished(120000)) p->kill();
    }
}

TEST(ModoPadraoNaPartida, SemOndeFazerARaizAPartidaAvisaNumaCaixaEAbreABase) {
    teste::AmbienteBaseDados amb;
    teste::ModuloPrincipal principal({});
    ASSERT_TRUE(principal.pronto());
    // No HOME, and a file where the temporary folder should be.
    const QString arquivo = amb.raiz.filePath(u"nao-e-pasta"_s);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString& v : {u"HOME"_s, u"XDG_CACHE_HOME"_s, u"FIREBIRD"_s}) ambiente.remove(v);
    ambiente.insert(u"TMPDIR"_s, arquivo);
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.setProgram(QStringLiteral(LC101_EXE));
    p.setArguments({u"GORV"_s});
    p.start();
    ASSERT_TRUE(p.waitForStarted(60000));
    const bool conectou = teste::esperaAbrir(p, teste::umBancoEm(amb.raiz.path()), 120000);
    if (p.state() == QProcess::Running && p.processId() > 0) {
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        if (!p.waitForFinished(120000)) p.kill();
    }
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(conectou) << erros.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << erros.toStdString();
    EXPECT_TRUE(
        erros.contains(u"(Atenção): O motor do banco de dados não conseguiu preparar a sua pasta de "
                       "configuração e vai funcionar no modo padrão do sistema."_s))
        << erros.toStdString();
    EXPECT_TRUE(erros.contains(u"nenhuma outra cópia dele"_s)) << erros.toStdString();
    EXPECT_TRUE(erros.contains(u"Detalhe técnico: Não foi possível preparar a pasta do motor"_s))
        << erros.toStdString();
}

}  // namespace
