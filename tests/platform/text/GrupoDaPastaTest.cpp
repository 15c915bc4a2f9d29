// What is made inside a shared folder takes the group access of the folder
// it is made in, whatever the umask of the user who makes it: the folders
// made with criaPastas and the files the atomic write makes. (The group
// itself, when the maker's own differs, is checked with two users in
// tests/app/InstalacaoCompartilhadaTest.cpp.)
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/text/GravacaoAtomica.h"
#include "platform/text/GrupoDaPasta.h"

using namespace Qt::StringLiterals;

namespace {

mode_t modo(const QString& caminho) {
    struct stat st {};
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The process's umask for the life of the object.
struct Mascara {
    mode_t antes;
    explicit Mascara(mode_t m) : antes(::umask(m)) {}
    ~Mascara() { ::umask(antes); }
};

}  // namespace

TEST(GrupoDaPasta, PastasEArquivosNovosTomamOAcessoDoGrupoDaPastaQualquerQueSejaAUmask) {
    const struct {
        mode_t pasta;
        mode_t umask;
        mode_t pastaNova;
        mode_t arquivoNovo;
    } casos[] = {
        {0770, 077, 0770, 0660},    // shared with the group, a private umask
        {0750, 077, 0750, 0640},    // the group reads only
        {0700, 022, 0700, 0600},    // not shared: nor is what is made there
        {02770, 077, 02770, 0660},  // set-group folder: the new folder keeps it
        {0775, 022, 0775, 0664},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << std::oct << "folder " << c.pasta << " umask " << c.umask);
        QTemporaryDir temporaria;
        const QString raiz = temporaria.filePath(u"GORV_8"_s);
        ASSERT_TRUE(QDir().mkdir(raiz));
        ASSERT_EQ(::chmod(QFile::encodeName(raiz).constData(), c.pasta), 0);
        const Mascara mascara(c.umask);

        const QString temp = raiz + u"/ARQ2012/TEMP/"_s;
        ASSERT_TRUE(arquivos::criaPastas(temp));
        EXPECT_EQ(modo(raiz + u"/ARQ2012"_s), c.pastaNova);
        EXPECT_EQ(modo(temp), c.pastaNova);
        EXPECT_TRUE(arquivos::criaPastas(temp)) << "a folder already there";

        const QString arquivo = raiz + u"/ARQ2012/ANX07_P632.XML"_s;
        arquivos::gravaAtomico(arquivo, "um");
        EXPECT_EQ(modo(arquivo), c.arquivoNovo);
        // Replaced, it keeps the permissions it had.
        ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0604), 0);
        arquivos::gravaAtomico(arquivo, "dois");
        EXPECT_EQ(modo(arquivo), 0604u);
        EXPECT_EQ(arquivos::leArquivo(arquivo), "dois");
    }
}

TEST(GrupoDaPasta, CriaPastaFazUmNivelSo) {
    QTemporaryDir temporaria;
    EXPECT_FALSE(arquivos::criaPasta(temporaria.filePath(u"ARQ2012/TEMP"_s)));
    EXPECT_FALSE(QFile::exists(temporaria.filePath(u"ARQ2012"_s)));
    EXPECT_TRUE(arquivos::criaPasta(temporaria.filePath(u"ARQ2012"_s)));
    EXPECT_TRUE(arquivos::criaPasta(temporaria.filePath(u"ARQ2012/TEMP/"_s)));
    arquivos::gravaAtomico(temporaria.filePath(u"ARQ2012/gorv.ini"_s), "[GORV]\r\n");
    EXPECT_FALSE(arquivos::criaPasta(temporaria.filePath(u"ARQ2012/gorv.ini"_s))) << "a file is not a folder";
}
