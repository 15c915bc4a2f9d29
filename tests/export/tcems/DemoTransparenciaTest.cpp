// End to end on a copy of the demo installation: the line template comes from
// its table-definition folder, the file goes to the folder the user typed.
#include <gtest/gtest.h>

#include "core/rotinas/Caminhos.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/comum/DemoCompartilhada.h"

namespace {

using namespace Qt::StringLiterals;

// A block for the test: one column, the line number times `fator`.
tcems::BlocoColunas blocoVezes(double fator) {
    return [fator](tcems::ChamadaAnexo&, const QString&, const QString& LINHA) {
        return QStringList{tcems::regraFloat(LINHA.toInt() * fator)};
    };
}

TEST(DemoTransparencia, ModeloDaInstalacaoGeraOArquivoNaPastaDigitada) {
    teste::CopiaDemo demo;
    ASSERT_FALSE(demo.pasta.isEmpty());
    TDMMS flags;
    flags.RGF_ANX1 = true;
    flags.SEMESTRE = true;
    flags.QUAD = 1;
    tcems::TransparenciaMS ms(flags);
    ms.blocos[{u"RGF"_s, u"1L"_s}] = blocoVezes(1.5);
    const QString pasta = demo.raiz.filePath(u"Transparência"_s) + u'/';
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString arquivo = pasta + u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s;

    ui::ScriptedResponder r;
    ASSERT_TRUE(ms.CRIAR_ATE_50_BIM_RGF(pasta, u"L"_s)) << r.textos().value(0).toStdString();
    EXPECT_EQ(r.textos().value(0), u"XML "_s + arquivo + u" gerado com sucesso!!!"_s);
    const QByteArray primeiro = teste::leArquivo(arquivo);
    EXPECT_EQ(teste::validaEsquema(arquivo), QString());
    EXPECT_EQ(primeiro.count("<linha>"), 15);
    EXPECT_TRUE(primeiro.contains("<descricao>Anexo I - RGF</descricao>\r\n    <tipo>2</tipo>"));
    EXPECT_TRUE(
        primeiro.contains("<descricao>LIMITE PRUDENCIAL (\xA7 \xFAnico, art. 22 da LRF)</descricao>\r\n"
                          "        <coluna>22.5</coluna>"));

    // A second run replaces the file.
    ms.blocos[{u"RGF"_s, u"1L"_s}] = blocoVezes(2);
    ASSERT_TRUE(ms.CRIAR_ATE_50_BIM_RGF(pasta, u"L"_s));
    const QByteArray segundo = teste::leArquivo(arquivo);
    EXPECT_TRUE(segundo.contains("<coluna>30</coluna>"));
    EXPECT_FALSE(segundo.contains("<coluna>22.5</coluna>"));

    // Without the template the run names it and leaves the file as it was.
    const QString modelo = arquivos::localiza(BuscaCaminho(u"TD"_s), u"ID_ANX1_RGF.XML"_s);
    ASSERT_TRUE(QFile::remove(modelo));
    r.limpa();
    EXPECT_FALSE(ms.CRIAR_ATE_50_BIM_RGF(pasta, u"L"_s));
    EXPECT_EQ(r.textos(), QList<QString>{u"Erro ao Gerar o XML!!!\rErro: Não foi possível abrir o arquivo \""_s +
                                         modelo + u"\": o arquivo não existe."_s});
    EXPECT_EQ(teste::leArquivo(arquivo), segundo);
    EXPECT_EQ(teste::conteudoDaPasta(pasta), QStringList{u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s});
}

}  // namespace
