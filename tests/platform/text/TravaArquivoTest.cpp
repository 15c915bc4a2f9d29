// The lock a read-change-write of a shared file holds, between real
// processes: another copy waits for it, a copy that crashed leaves none, a
// copy that holds it too long is reported, and two copies writing keys of
// one INI file keep every key.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/text/ArquivoIni.h"
#include "platform/text/TravaArquivo.h"
#include "tests/comum/OutraCopia.h"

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

TEST(TravaArquivo, PastaSomenteLeituraDizQueNaoPodeGravarOArquivo) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder; run as another user to check this";
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(u"ANX07_P632.XML"_s);
    ASSERT_TRUE(QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    try {
        const arquivos::TravaArquivo trava(alvo);
        ADD_FAILURE() << "a lock in a read-only folder";
    } catch (const arquivos::ArquivoEmUso&) {
        ADD_FAILURE() << "a read-only folder is not a file in use";
    } catch (const arquivos::ErroGravacao& e) {
        EXPECT_EQ(e.mensagem(), u"Não foi possível gravar o arquivo %1: não há permissão de escrita."_s.arg(alvo));
    }
    QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
