// Where the engine's root is made when the user's cache folder cannot take
// it (no HOME, a file in the cache's place, a read-only home), each case in a
// process of its own (the root is chosen once per process): the temporary
// folder, then the system's default mode as the last resort; the database
// opens in every case. And the places tried, in order, paths cleaned.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <unistd.h>

#include "platform/db/MotorEmbutido.h"
#include "tests/comum/UsuarioDeTeste.h"
#include "tests/ImprimeQString.h"
#include "tests/platform/db/BancoTeste.h"

using namespace Qt::StringLiterals;

namespace {

// The environment variables the places depend on, put back at the end.
class AmbienteSalvo {
public:
    AmbienteSalvo() {
        for (const char* v : kVariaveis)
            if (qEnvironmentVariableIsSet(v)) valores_[v] = qgetenv(v);
    }
    ~AmbienteSalvo() {
        for (const char* v : kVariaveis)
            if (valores_.contains(v))
                qputenv(v, valores_.value(v));
            else
                qunsetenv(v);
    }
    static void define(const char* v, const std::optional<QString>& valor) {
        if (valor)
            qputenv(v, valor->toLocal8Bit());
        else
            qunsetenv(v);
    }

private:
    static constexpr const char* kVariaveis[] = {"HOME", "XDG_CACHE_HOME", "TMPDIR"};
    QMap<QByteArray, QByteArray> valores_;
};

TEST(RaizDoMotor, LugaresTentadosEmOrdemComOsCaminhosLimpos) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString t = QFileInfo(pasta.path()).canonicalFilePath();
    const QString naTemporaria = t + u"/lc101-%1"_s.arg(::getuid());
    struct Caso {
        const char* nome;
        std::optional<QString> home, cache, tmp;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {"sem HOME", std::nullopt, std::nullopt, t, {naTemporaria}},
        {"HOME vazio", u""_s, std::nullopt, t, {naTemporaria}},
        {"barras a mais", u"/home//u/"_s, std::nullopt, t + u"//"_s, {u"/home/u/.cache/lc101"_s, naTemporaria}},
        {"cache nomeado sem HOME", std::nullopt, u"/var//cache/"_s, t, {u"/var/cache/lc101"_s, naTemporaria}},
        {"cache relativo vale o de HOME", u"/home/u"_s, u"relativo"_s, t, {u"/home/u/.cache/lc101"_s, naTemporaria}},
        {"TMPDIR que não existe", std::nullopt, std::nullopt, t + u"/nada"_s, {u"/tmp/lc101-%1"_s.arg(::getuid())}},
    };
    AmbienteSalvo salvo;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        AmbienteSalvo::define("HOME", c.home);
        AmbienteSalvo::define("XDG_CACHE_HOME", c.cache);
        AmbienteSalvo::define("TMPDIR", c.tmp);
        EXPECT_EQ(db::motor::interno::pastasBase().join(u" | "_s), c.esperadas.join(u" | "_s));
    }
}

// The other workstation's program, started with `ambiente`, attached to
// `arquivo`: what it answered and the root it names.
struct Resultado {
    QString pronto;
    QString raiz;
    QString erros;
};

Resultado rodaEstacao(QProcess& p, const QString& arquivo) {
    p.setArguments(p.arguments() + QStringList{arquivo, u"1"_s});
    p.start();
    Resultado r;
    auto linha = [&p]() -> QString {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(120000)) return u"(sem resposta)"_s;
        return QString::fromUtf8(p.readLine()).trimmed();
    };
    r.pronto = linha();
    if (r.pronto == u"pronto"_s) {
        p.write("raiz\n");
        const QString resposta = linha();
        r.raiz = resposta.startsWith(u"raiz"_s) ? resposta.mid(4).trimmed() : u"?"_s + resposta;
        p.write("fim\n");
    }
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) p.kill();
    r.erros = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

TEST(RaizDoMotor, SemCacheUtilizavelARaizVaiParaATemporariaEPorUltimoOModoPadrao) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = teste::criaBanco(pasta, u"CREATE TABLE T (ID INTEGER);"_s);
    const QString tmp = pasta.filePath(u"tmp"_s);
    QDir().mkpath(tmp);
    const QString umArquivo = pasta.filePath(u"um-arquivo"_s);
    {
        QFile f(umArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A home whose cache folder holds a file where the program's folder goes.
    const QString casaComArquivo = pasta.filePath(u"casa"_s);
    QDir().mkpath(casaComArquivo + u"/.cache"_s);
    {
        QFile f(casaComArquivo + u"/.cache/lc101"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString naTemporaria = tmp + u"/lc101-%1/"_s.arg(::getuid());

    struct Caso {
        const char* nome;
        std::optional<QString> home, cache, tmp;
        QString prefixo;  // of the root; empty: the system's default mode
    };
    const Caso casos[] = {
        // With HOME unset the cache used to be "//.cache", where the engine
        // did not find its character sets.
        {"sem HOME", std::nullopt, std::nullopt, tmp, naTemporaria},
        {"~/.cache/lc101 é um arquivo", casaComArquivo, std::nullopt, tmp, naTemporaria},
        {"a pasta de cache é um arquivo", casaComArquivo, umArquivo, tmp, naTemporaria},
        {"HOME com barras a mais", pasta.path() + u"//casa2/"_s, std::nullopt, tmp,
         pasta.path() + u"/casa2/.cache/lc101/"_s},
        {"nem cache nem temporária", std::nullopt, std::nullopt, umArquivo, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const QString& v : {u"HOME"_s, u"XDG_CACHE_HOME"_s, u"TMPDIR"_s, u"FIREBIRD"_s}) ambiente.remove(v);
        if (c.home) ambiente.insert(u"HOME"_s, *c.home);
        if (c.cache) ambiente.insert(u"XDG_CACHE_HOME"_s, *c.cache);
        if (c.tmp) ambiente.insert(u"TMPDIR"_s, *c.tmp);
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.setProgram(QStringLiteral(LC101_OUTRA_ESTACAO_EXE));
        const Resultado r = rodaEstacao(p, arquivo);
        ASSERT_EQ(r.pronto, u"pronto"_s) << r.erros.toStdString();
        if (c.prefixo.isEmpty()) {
            EXPECT_EQ(r.raiz, QString());
            EXPECT_TRUE(r.erros.contains(u"usa a configuração do sistema"_s)) << r.erros.toStdString();
        } else {
            EXPECT_TRUE(r.raiz.startsWith(c.prefixo)) << r.raiz.toStdString();
            EXPECT_FALSE(r.erros.contains(u"configuração do sistema"_s)) << r.erros.toStdString();
        }
    }
}

// A read-only home, as a user who is not root meets it (root writes
// anywhere): the root goes to the temporary folder.
TEST(RaizDoMotor, CasaSomenteLeituraLevaARaizParaATemporaria) {
    if (const QString motivo = teste::UsuarioDeTeste::semSuporte(); !motivo.isEmpty())
        GTEST_SKIP() << motivo.toStdString();
    teste::UsuarioDeTeste usuario;
    ASSERT_TRUE(usuario.pronto()) << usuario.erro().toStdString();
    ASSERT_TRUE(usuario.entraNoGrupoFirebird());
    QTemporaryDir pasta;
    const QString fonte = teste::criaBanco(pasta, u"CREATE TABLE T (ID INTEGER);"_s);
    const QString arquivo = usuario.pasta(u"dados"_s) + u"/T.FDB"_s;
    ASSERT_TRUE(QFile::copy(fonte, arquivo));
    usuario.daAoUsuario(arquivo);
    ASSERT_TRUE(QFile::setPermissions(usuario.casa(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QString temporaria = u"/tmp/lc101-%1"_s.arg(usuario.uid());

    QProcess p;
    usuario.prepara(p, usuario.programa(QStringLiteral(LC101_OUTRA_ESTACAO_EXE)), {});
    const Resultado r = rodaEstacao(p, arquivo);
    EXPECT_EQ(r.pronto, u"pronto"_s) << r.erros.toStdString();
    EXPECT_TRUE(r.raiz.startsWith(temporaria + u'/')) << r.raiz.toStdString();
    QDir(temporaria).removeRecursively();
}

}  // namespace
