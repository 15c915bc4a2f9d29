// The lock a read-change-write of a shared file holds, between real
// processes: another copy waits for it, a copy that crashed leaves none, a
// copy that holds it too long is reported, and two copies writing keys of
// one INI file keep every key. A lock file is open to every user whatever
// the umask, and one that is not a regular file is refused.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/text/ArquivoIni.h"
#include "platform/text/TravaArquivo.h"
#include "tests/comum/OutraCopia.h"
#include "tests/comum/UsuarioDeTeste.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The other copy's roles: "trava|<file>" holds the file's lock until the
// test says anything (or closes the channel); "ini|<file>|<prefix>|<n>"
// writes n keys of one section once the test says "vai".
bool fazPapelDeOutraCopia() {
    const QStringList papel = teste::papelDeOutraCopia().split(u'|');
    if (papel.first().isEmpty()) return false;
    if (papel[0] == u"trava"_s) {
        {
            const arquivos::TravaArquivo trava(papel[1]);
            teste::dizAoTeste(u"travado"_s);
            teste::ouveDoTeste();
        }
        teste::dizAoTeste(u"solto"_s);
    } else if (papel[0] == u"ini"_s) {
        teste::dizAoTeste(u"pronto"_s);
        teste::ouveDoTeste();
        const ArquivoIni ini(papel[1]);
        for (int i = 1; i <= papel[3].toInt(); ++i) ini.grava(u"EXPORTACAO"_s, papel[2] + QString::number(i), u"valor %1"_s.arg(i));
        teste::dizAoTeste(u"feito"_s);
    }
    return true;
}

}  // namespace

TEST(TravaArquivo, OutraCopiaQueATemFazEsperarEAoSoltarLibera) {
    if (fazPapelDeOutraCopia()) return;
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(u"ANX07_P632.XML"_s);
    teste::OutraCopia outra(u"trava|"_s + alvo);
    ASSERT_FALSE(outra.espera(u"travado"_s).isEmpty()) << outra.relato();

    // Held by the other process: a short wait gives up with the message.
    try {
        const arquivos::TravaArquivo trava(alvo, 200ms);
        ADD_FAILURE() << "the lock was taken while the other copy held it";
    } catch (const arquivos::ArquivoEmUso& e) {
        EXPECT_EQ(e.mensagem(), u"O arquivo %1 está sendo gravado por outra cópia do programa (nesta ou em outra "
                                "estação) há mais de 0 segundos, e nada foi gravado. Aguarde a outra cópia terminar e "
                                "tente novamente."_s.arg(alvo));
    }

    outra.diz(u"solta"_s);
    ASSERT_FALSE(outra.espera(u"solto"_s).isEmpty()) << outra.relato();
    EXPECT_NO_THROW(arquivos::TravaArquivo trava(alvo));
    EXPECT_TRUE(outra.termina()) << outra.relato();
}

TEST(TravaArquivo, CopiaQueCaiuNaoDeixaATravaPresa) {
    if (fazPapelDeOutraCopia()) return;
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(u"ANX3_RCL_RJ36_Dados.XML"_s);
    teste::OutraCopia outra(u"trava|"_s + alvo);
    ASSERT_FALSE(outra.espera(u"travado"_s).isEmpty()) << outra.relato();
    outra.mata();
    // The system let go of the dead copy's lock: taken without waiting for
    // any bound; its file, left by the copy that died, is removed by the
    // next holder as it lets go.
    EXPECT_TRUE(QFile::exists(arquivos::TravaArquivo::arquivoDaTrava(alvo)));
    EXPECT_NO_THROW(arquivos::TravaArquivo trava(alvo, 0ms));
    EXPECT_FALSE(QFile::exists(arquivos::TravaArquivo::arquivoDaTrava(alvo)));
}

TEST(TravaArquivo, AninhadaNaMesmaThreadEUmaSoParaONomeEmQualquerCaixa) {
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(u"Gorv.ini"_s);
    EXPECT_EQ(arquivos::TravaArquivo::arquivoDaTrava(alvo), arquivos::TravaArquivo::arquivoDaTrava(pasta.filePath(u"GORV.INI"_s)));
    EXPECT_EQ(arquivos::TravaArquivo::arquivoDaTrava(alvo), QDir(pasta.path()).canonicalPath() + u"/.GORV.INI.trava"_s);

    const arquivos::TravaArquivo fora(alvo);
    EXPECT_NO_THROW(arquivos::TravaArquivo dentro(pasta.filePath(u"gorv.INI"_s), 0ms));
    // Another thread of the process waits as another process does.
    bool emUso = false;
    std::thread([&] {
        try {
            const arquivos::TravaArquivo outra(alvo, 100ms);
        } catch (const arquivos::ArquivoEmUso&) {
            emUso = true;
        }
    }).join();
    EXPECT_TRUE(emUso);
}

// What taking the lock of `alvo` gives: its message, or "tomada".
QString tentaATrava(const QString& alvo) {
    try {
        const arquivos::TravaArquivo trava(alvo, 0ms);
        return u"tomada"_s;
    } catch (const Erro& e) {
        return e.mensagem();
    }
}

// Root writes into a read-only folder: as root the lock is tried by a user
// the test makes, in a child process.
TEST(TravaArquivo, PastaSomenteLeituraDizQueNaoPodeGravarOArquivo) {
    if (const QStringList papel = teste::papelDeOutraCopia().split(u'|'); papel.first() == u"somenteLeitura"_s) {
        teste::dizAoTeste(u"resultado|"_s + tentaATrava(papel[1]));
        return;
    }
    QTemporaryDir temporaria;
    std::optional<teste::UsuarioDeTeste> usuario;
    QString pasta = temporaria.path();
    if (::geteuid() == 0) {
        if (const QString falta = teste::UsuarioDeTeste::semSuporte(); !falta.isEmpty())
            GTEST_SKIP() << "root writes into a read-only folder, and no other user can be made to try: "
                         << falta.toStdString();
        usuario.emplace();
        ASSERT_TRUE(usuario->pronto()) << usuario->erro().toStdString();
        pasta = usuario->pasta(u"dados"_s);
    }
    const QString alvo = QDir(pasta).filePath(u"ANX07_P632.XML"_s);
    ASSERT_TRUE(QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString resultado;
    if (usuario) {
        teste::OutraCopia outra(u"somenteLeitura|"_s + alvo,
                                [&](QProcess& p, const QString& programa, const QStringList& args) {
                                    usuario->prepara(p, usuario->programa(programa), args);
                                });
        resultado = outra.espera(u"resultado|"_s).mid(10);
        EXPECT_TRUE(outra.termina()) << outra.relato();
    } else {
        resultado = tentaATrava(alvo);
    }
    EXPECT_EQ(resultado, u"Não foi possível gravar o arquivo %1: não há permissão de escrita."_s.arg(alvo));
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{});
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A lock file carries no data: whatever the umask of the user who made it,
// every user who reaches the folder may open it, while it is held and after
// its holder died with it.
TEST(TravaArquivo, ArquivoDaTravaAbertoATodosQualquerQueSejaAUmask) {
    if (const QString papel = teste::papelDeOutraCopia(); papel.startsWith(u"umask077|"_s)) {
        ::umask(077);
        const arquivos::TravaArquivo trava(papel.mid(9));
        teste::dizAoTeste(u"travado"_s);
        teste::ouveDoTeste();
        return;
    }
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(u"ANX3_RCL_RJ36_Dados.XML"_s);
    const QString trava = arquivos::TravaArquivo::arquivoDaTrava(alvo);
    teste::OutraCopia outra(u"umask077|"_s + alvo);
    ASSERT_FALSE(outra.espera(u"travado"_s).isEmpty()) << outra.relato();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(trava).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    outra.mata();
    ASSERT_EQ(::lstat(QFile::encodeName(trava).constData(), &st), 0) << "the dead copy's lock file stays";
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    // Only the lock file itself: no temporary name left beside it.
    const auto nomes = [&] {
        return QDir(pasta.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    EXPECT_EQ(nomes(), QStringList{u".ANX3_RCL_RJ36_DADOS.XML.trava"_s});
    EXPECT_EQ(tentaATrava(alvo), u"tomada"_s);
    EXPECT_EQ(nomes(), QStringList{});
}

// Something that is not a regular file in the lock file's place: refused
// with a message naming it, and nothing made or opened through it.
TEST(TravaArquivo, ArquivoDaTravaQueNaoEArquivoComumERecusadoSemSeguirLigacao) {
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(u"ANX07_P632.XML"_s);
    const QString trava = arquivos::TravaArquivo::arquivoDaTrava(alvo);
    const QByteArray nomeTrava = QFile::encodeName(trava);
    const QString outraPasta = pasta.filePath(u"outra"_s);
    ASSERT_TRUE(QDir().mkpath(outraPasta));
    const QString apontado = QDir(outraPasta).filePath(u"apontado.txt"_s);
    const struct {
        const char* caso;
        std::function<void()> prepara;
        QString oQueE;
    } casos[] = {
        {"pasta", [&] { ASSERT_TRUE(QDir().mkdir(trava)); }, u"uma pasta"_s},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(nomeTrava.constData(), 0666), 0); }, u"um pipe nomeado"_s},
        {"ligação a um arquivo",
         [&] {
             arquivos::gravaAtomico(apontado, "dados");
             ASSERT_TRUE(QFile::link(apontado, trava));
         },
         u"uma ligação simbólica"_s},
        {"ligação pendente", [&] { ASSERT_TRUE(QFile::link(apontado, trava)); }, u"uma ligação simbólica"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(apontado);
        c.prepara();
        const bool havia = QFile::exists(apontado);
        struct stat antes {};
        ::lstat(QFile::encodeName(apontado).constData(), &antes);
        struct stat lugarAntes {};
        ::lstat(nomeTrava.constData(), &lugarAntes);

        EXPECT_EQ(tentaATrava(alvo),
                  u"Não foi possível gravar o arquivo %1: o arquivo de trava %2 é %3, e não um "
                  "arquivo comum. Remova-o e tente novamente."_s.arg(alvo, trava, c.oQueE));
        // What is where: the lock's place as it was, nothing made or changed
        // where a link points, and the target not written.
        struct stat lugar {};
        ASSERT_EQ(::lstat(nomeTrava.constData(), &lugar), 0);
        EXPECT_EQ(lugar.st_mode, lugarAntes.st_mode);
        EXPECT_EQ(lugar.st_ino, lugarAntes.st_ino);
        EXPECT_EQ(QFile::exists(apontado), havia);
        if (havia) {
            struct stat depois {};
            ::lstat(QFile::encodeName(apontado).constData(), &depois);
            EXPECT_EQ(arquivos::leArquivo(apontado), "dados");
            EXPECT_EQ(depois.st_mode, antes.st_mode);
            EXPECT_EQ(depois.st_ino, antes.st_ino);
        }
        EXPECT_FALSE(QFile::exists(alvo));
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QFileInfo(trava).fileName(), u"outra"_s}));
        if (QFileInfo(trava).isDir() && !QFileInfo(trava).isSymLink())
            QDir().rmdir(trava);
        else
            QFile::remove(trava);
    }
}

TEST(TravaArquivo, ArquivoDaTravaDeOutroUsuarioSoParaLeituraAindaTrava) {
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(u"ANX07_P632.XML"_s);
    QFile trava(arquivos::TravaArquivo::arquivoDaTrava(alvo));
    ASSERT_TRUE(trava.open(QIODevice::WriteOnly));
    trava.close();
    ASSERT_TRUE(trava.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    EXPECT_NO_THROW(arquivos::TravaArquivo t(alvo, 0ms));
}

// A lock file another user made before lock files were open to all, as a
// user of the group finds it: readable, it is locked through a descriptor
// opened for reading and removed as before; private to its owner, it is
// refused naming it and its owner, and the target is not written.
TEST(TravaArquivo, ArquivoDaTravaDeOutroUsuarioTravaPorLeituraOuENomeadoComODono) {
    if (const QStringList papel = teste::papelDeOutraCopia().split(u'|'); papel.first() == u"tenta"_s) {
        teste::dizAoTeste(u"resultado|"_s + tentaATrava(papel[1]));
        return;
    }
    if (::geteuid() != 0) GTEST_SKIP() << "root makes the other user's lock file and a test user to try it";
    if (const QString falta = teste::UsuarioDeTeste::semSuporte(); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    teste::UsuarioDeTeste usuario;
    ASSERT_TRUE(usuario.pronto()) << usuario.erro().toStdString();
    const QString pasta = usuario.pasta(u"dados"_s);
    const QString alvo = QDir(pasta).filePath(u"ANX07_P632.XML"_s);
    const QString trava = arquivos::TravaArquivo::arquivoDaTrava(alvo);
    const struct {
        mode_t modo;
        QString resultado;
        bool travaFica;
    } casos[] = {
        {0644, u"tomada"_s, false},
        {0600,
         u"Não foi possível gravar o arquivo %1: o arquivo de trava %2, de root, não pode ser aberto por este usuário "
         "(não há permissão de leitura nem de escrita). Peça a root ou ao administrador do sistema que o remova e "
         "tente novamente."_s.arg(alvo, trava),
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        {
            QFile f(trava);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(trava).constData(), c.modo), 0);
        teste::OutraCopia outra(u"tenta|"_s + alvo, [&](QProcess& p, const QString& programa, const QStringList& args) {
            usuario.prepara(p, usuario.programa(programa), args);
        });
        EXPECT_EQ(outra.espera(u"resultado|"_s).mid(10), c.resultado);
        EXPECT_TRUE(outra.termina()) << outra.relato();
        EXPECT_EQ(QFile::exists(trava), c.travaFica);
        EXPECT_FALSE(QFile::exists(alvo));
        QFile::remove(trava);
    }
}

TEST(ArquivoIniDuasCopias, ChavesGravadasAoMesmoTempoFicamTodas) {
    if (fazPapelDeOutraCopia()) return;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"gorv.ini"_s);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[GORV]\r\nAno=2012\r\n");
    }
    constexpr int kChaves = 60;
    teste::OutraCopia a(u"ini|%1|A|%2"_s.arg(arquivo).arg(kChaves));
    teste::OutraCopia b(u"ini|%1|B|%2"_s.arg(arquivo).arg(kChaves));
    ASSERT_FALSE(a.espera(u"pronto"_s).isEmpty()) << a.relato();
    ASSERT_FALSE(b.espera(u"pronto"_s).isEmpty()) << b.relato();
    a.diz(u"vai"_s);
    b.diz(u"vai"_s);
    ASSERT_FALSE(a.espera(u"feito"_s).isEmpty()) << a.relato();
    ASSERT_FALSE(b.espera(u"feito"_s).isEmpty()) << b.relato();
    EXPECT_TRUE(a.termina()) << a.relato();
    EXPECT_TRUE(b.termina()) << b.relato();

    const ArquivoIni ini(arquivo);
    EXPECT_EQ(ini.le(u"GORV"_s, u"Ano"_s), u"2012"_s);
    int faltam = 0;
    for (const QString& copia : {u"A"_s, u"B"_s})
        for (int i = 1; i <= kChaves; ++i)
            if (ini.le(u"EXPORTACAO"_s, copia + QString::number(i)) != u"valor %1"_s.arg(i)) ++faltam;
    EXPECT_EQ(faltam, 0) << "keys written by one copy lost to the other's write";
}
