/*
 * Checks how a folder and a file name are joined into one path, and how a name in any letter case
 * is resolved to the spelling on disk. The look-up tests make real files in a temporary folder,
 * deleted when the test ends, and compare the whole path returned.
 */
#include "platform/text/Arquivos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/ImprimeQString.h"

#include <gtest/gtest.h>

namespace {

// The parent folder must exist, since opening a file makes no folders. A failed ASSERT leaves only
// this helper: the calling test goes on without the file.
void cria(const QString& caminho) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(Junta, OneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(arquivos::junta("/dados/ARQ2012/", "RCL.XML"), "/dados/ARQ2012/RCL.XML");
    EXPECT_EQ(arquivos::junta("/dados/ARQ2012", "RCL.XML"), "/dados/ARQ2012/RCL.XML");
    EXPECT_EQ(arquivos::junta("/dados/ARQ2012/", "/RCL.XML"), "/dados/ARQ2012/RCL.XML");
    // An empty folder adds no separator, which would turn a relative name into one at the root.
    EXPECT_EQ(arquivos::junta("", "RCL.XML"), "RCL.XML");
    EXPECT_EQ(arquivos::junta("/dados/", ""), "/dados/");
}

TEST(Localiza, ExistingFileFoundWhateverItsCase) {
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    cria(pasta + "Anx10_MDE.xml");
    cria(pasta + "gorv.ini");
    EXPECT_EQ(arquivos::localiza(pasta, "ANX10_MDE.XML"), pasta + "Anx10_MDE.xml");
    EXPECT_EQ(arquivos::localiza(pasta, "Gorv.ini"), pasta + "gorv.ini");
    EXPECT_TRUE(arquivos::existe(pasta, "GORV.INI"));
    EXPECT_FALSE(arquivos::existe(pasta, "mulvane.ini"));
}

TEST(Localiza, NewFileTakesCallersSpelling) {
    QTemporaryDir dir;
    EXPECT_EQ(arquivos::localiza(dir.path(), "Novo.XML"), dir.path() + "/Novo.XML");
}

TEST(Localiza, ExactSpellingWinsOverOtherCases) {
    QTemporaryDir dir;
    const QString pasta = dir.path();
    cria(pasta + "/a.xml");
    // Needs a case-sensitive file system; elsewhere this would reopen a.xml instead of making a
    // second file.
    cria(pasta + "/A.XML");
    EXPECT_EQ(arquivos::localiza(pasta, "A.XML"), pasta + "/A.XML");
    EXPECT_EQ(arquivos::localiza(pasta, "a.xml"), pasta + "/a.xml");
}

TEST(Localiza, EachComponentOfANameIsMatched) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Pagina/2012"));
    cria(dir.path() + "/Pagina/2012/stn.pdf");
    EXPECT_EQ(arquivos::localiza(dir.path(), "PAGINA/2012/STN.PDF"), dir.path() + "/Pagina/2012/stn.pdf");
    // a missing folder: the rest keeps the caller's spelling
    EXPECT_EQ(arquivos::localiza(dir.path(), "PAGINA/2013/STN.PDF"), dir.path() + "/Pagina/2013/STN.PDF");
}
