// A database file in a folder with accents, blanks and quotes, as a
// Brazilian user's folders are ("/home/joão", "Prefeitura de São José"):
// the engine is given its path as the file system names it.
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "tests/ImprimeQString.h"
#include "tests/platform/db/BancoTeste.h"

using namespace Qt::StringLiterals;

TEST(CaminhoComAcentos, BancoEmPastaComAcentosEspacosEAspasAbreEOErroNomeiaAPasta) {
    QTemporaryDir pasta;
    const QString subpasta = u"Prefeitura de São José/Instalação ção \"€\""_s;
    ASSERT_TRUE(QDir(pasta.path()).mkpath(subpasta));
    const QString arquivo =
        teste::criaBanco(pasta, u"CREATE TABLE T (NOME VARCHAR(20));"_s, subpasta + u"/GORV2012.FDB"_s);
    {
        db::Conexao conexao(teste::parametros(arquivo));
        conexao.abre();
        db::executaSql(conexao, u"INSERT INTO T (NOME) VALUES ('São José')"_s);
        EXPECT_EQ(db::valorUnico(conexao, u"SELECT NOME FROM T"_s).toString(), u"São José"_s);
    }
    // A file that is not there: the engine's message names the folder as
    // the user knows it.
    const QString ausente = pasta.filePath(subpasta + u"/GORV2011.FDB"_s);
    db::Conexao conexao(teste::parametros(ausente));
    try {
        conexao.abre();
        ADD_FAILURE() << "opened";
    } catch (const db::ErroBanco& e) {
        EXPECT_TRUE(e.mensagem().contains(ausente)) << e.mensagem().toStdString();
    }
}
