// The treasury's desktop database: never offered on this system, whatever
// the exercise and the files; the recording database refuses what a real
// table would.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/office/BancoTesouro.h"

using namespace tesouro;

TEST(BancoTesouro, TheExportIsNeverOfferedWithoutADriver) {
    QTemporaryDir pasta;
    // The file exists, though empty, so the refusals below cannot come from a missing path.
    const QString arquivo = pasta.filePath("STN_MUN2005.mdb");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const char* exercicio : {"2005", "2006", "2012", ""}) {
        EXPECT_FALSE(exportacaoTesouroDisponivel(exercicio, arquivo)) << exercicio;
        EXPECT_FALSE(exportacaoTesouroDisponivel(exercicio)) << exercicio;
    }
    EXPECT_THROW(abreBancoTesouro(arquivo), ErroTesouro);
}

TEST(BancoTesouro, TheRecordingDatabaseWalksItsRows) {
    BancoTesouroGravado banco;
    banco.defineTabela("BI1_PRIMARIO2", {44, 45, 46});
    auto t = banco.abreTabela("BI1_PRIMARIO2");
    // The cursor starts on the first row, so the code is 44 before any call to proxima().
    EXPECT_EQ(t->quantidadeLinhas(), 3);
    EXPECT_EQ(t->codigo().toInt(), 44);
    t->proxima();
    t->gravaValores({1, 2, 3, 4});
    // Writing does not move the cursor: the write landed on row 1, counted from zero, and two more
    // steps lead from 45 past 46 to the end.
    t->proxima();
    t->proxima();
    EXPECT_TRUE(t->fim());
    EXPECT_TRUE(t->codigo().isNull());
    EXPECT_THROW(t->gravaValores({0, 0, 0, 0}), ErroTesouro);
    // The write refused past the end left no record, so only the one for code 45 is here.
    ASSERT_EQ(banco.escritas().size(), 1);
    EXPECT_EQ(banco.escritas()[0].linha, 1);
    EXPECT_EQ(banco.escritas()[0].codigo.toInt(), 45);
    EXPECT_EQ(banco.escritas()[0].valores[3], 4);

    EXPECT_THROW(banco.abreTabela("BI7_PRIMARIO1"), ErroTesouro);
    EXPECT_THROW(banco.abreTabela("BI1_PRIMARIO2; DROP TABLE X"), ErroTesouro);
    // Refused names are not listed, only the table that did open.
    EXPECT_EQ(banco.tabelasAbertas(), QStringList({"BI1_PRIMARIO2"}));
}
