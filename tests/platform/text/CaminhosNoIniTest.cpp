// Folders with any character the file system allows in the settings files,
// which keep their Windows-1252: what Windows-1252 holds ("São José", "€",
// quotes) goes in and comes back as it was; what it does not hold (a
// Chinese character) is refused naming it, at the write and at the look-up
// of a line typed in UTF-8.
#include "platform/text/ArquivoIni.h"
#include "platform/text/Win1252.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/ImprimeQString.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(CaracteresForaDoWin1252, CadaUmUmaVezNaOrdem) {
    const struct {
        QString texto, fora;
    } casos[] = {
        {u"/home/joão/Prefeitura de São José/Instalação ção"_s, {}},
        {u"/srv/\"aspas\" e 'apóstrofos'/€ ‰ º ª"_s, {}},
        {u"/srv/Instalação/日本/日本語"_s, u"日本語"_s},
        {u"/a/\U0001F600/b/\U0001F600"_s, u"\U0001F600"_s},
        {u"x\u0394y\u4e2d"_s, u"\u0394\u4e2d"_s},
    };
    for (const auto& c : casos) EXPECT_EQ(win1252::naoRepresentaveis(c.texto), c.fora) << c.texto.toStdString();
}

// The user's folder has a character Windows-1252 lacks: the write is
// refused naming the folder, the key, the file and the character, and the
// file keeps what it had. A folder with accents, blanks, quotes or "€" is
// written in Windows-1252 and reads back as it was.
TEST(CaminhosNoIni, PastaQueOWin1252NaoGuardaRecusadaNaGravacaoNomeandoA) {
    QTemporaryDir d;
    const QString arquivo = d.filePath(u"gorv.ini"_s);
    grava(arquivo, "[EXPORTACAO]\r\nPUBLICA=/srv/exporta/\r\n");
    const ArquivoIni ini(arquivo);
    const QString pasta = u"/srv/Instalação/日本/EXPORTA/"_s;
    try {
        ini.grava(u"EXPORTACAO"_s, u"PUBLICA"_s, pasta);
        ADD_FAILURE() << "written";
    } catch (const ErroGravacaoIni& e) {
        for (const QString& trecho : {pasta, u"PUBLICA"_s, arquivo, u"\"日\", \"本\""_s, u"Windows-1252"_s})
            EXPECT_TRUE(e.mensagem().contains(trecho)) << e.mensagem().toStdString() << " / " << trecho.toStdString();
    }
    EXPECT_EQ(le(arquivo), "[EXPORTACAO]\r\nPUBLICA=/srv/exporta/\r\n");

    // What Windows-1252 holds goes in as it is and comes back as it was.
    const QString aceita = u"/home/joão/Prefeitura de São José/\"Instalação\" d'€/EXPORTA/"_s;
    EXPECT_EQ(ArquivoIni::recusaValor(aceita), QString());
    ini.grava(u"EXPORTACAO"_s, u"PUBLICA"_s, aceita);
    EXPECT_EQ(ini.le(u"EXPORTACAO"_s, u"PUBLICA"_s), aceita);
    EXPECT_EQ(le(arquivo), "[EXPORTACAO]\r\nPUBLICA=" + win1252::encode(aceita) + "\r\n");
}

// gorv.ini edited in an editor that saves UTF-8: a folder Windows-1252
// holds reads as typed (not "SÃ£o"), one it does not hold is refused at its
// look-up naming the file, the key and the folder; the other keys still read.
TEST(CaminhosNoIni, LinhaDigitadaEmUtf8LidaComoDigitadaOuRecusadaNomeandoAPasta) {
    QTemporaryDir d;
    const QString arquivo = d.filePath(u"gorv.ini"_s);
    grava(arquivo, QByteArray("[GORV]\r\nAno=2012\r\nCaminho_Base_Dados=") + u"/srv/São José/GORV_8/"_s.toUtf8() +
                       "\r\nDiretorio_Servidor=" + u"/srv/Instalação/日本/"_s.toUtf8() +
                       "\r\nNome=S\xe3o Jos\xe9\r\n");
    const ArquivoIni ini(arquivo);
    EXPECT_EQ(ini.le(u"GORV"_s, u"Caminho_Base_Dados"_s), u"/srv/São José/GORV_8/"_s);
    EXPECT_EQ(ini.le(u"GORV"_s, u"Nome"_s), u"São José"_s);
    EXPECT_EQ(ini.le(u"GORV"_s, u"Ano"_s), u"2012"_s);
    try {
        const QString lido = ini.le(u"GORV"_s, u"Diretorio_Servidor"_s);
        ADD_FAILURE() << "read as " << lido.toStdString();
    } catch (const ErroGravacaoIni& e) {
        for (const QString& trecho : {arquivo, u"Diretorio_Servidor"_s, u"/srv/Instalação/日本/"_s, u"\"日\""_s})
            EXPECT_TRUE(e.mensagem().contains(trecho)) << e.mensagem().toStdString() << " / " << trecho.toStdString();
    }
}
