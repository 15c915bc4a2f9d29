// The RREO run end to end on a copy of the demo installation with state "RO":
// annexes VI, IX, X, XI, XIII and XVI printed from the SIGAP screen through
// their own windows, then "Gerar &XML".
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "export/sigap/USIGAP_RO.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/export/sigap/ApoioSigap.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;

namespace {

// What the window showed when it came up: its bimester item and whether the
// user could change it.
struct Preset {
    int item = -1;
    bool travado = false;
};

// Prints an annex once its window is up (opened modally by the screen), then
// closes it.
template <class Janela>
void imprimeQuandoAberto(Preset* visto = nullptr) {
    teste::janelas::quandoAberta<Janela>([visto](Janela& anexo) {
        if (visto) *visto = {anexo.combomes->currentIndex(), !anexo.combomes->isEnabled()};
        anexo.BtnImprimirClick();
    });
}

void imprimeAnexoVIQuandoAberto(Preset* visto = nullptr) { imprimeQuandoAberto<TForm06>(visto); }

struct DemoSigap : ::testing::Test {
    teste::janelas::AmbienteJanela amb{u"RO"_s};
    QTemporaryDir saida;
    QString pastaDados;

    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.sql(u"UPDATE TABEMPRESA SET CODAUDESP = '12'"_s);
        pastaDados = BuscaCaminho(u"D"_s);
        for (const QString& n : {u"ANX9_RREO_SIGAP.XML"_s, u"ANX10_RREO_SIGAP.XML"_s, u"ANX11R_RREO_SIGAP.XML"_s,
                                 u"ANX11D_RREO_SIGAP.XML"_s, u"ANX11A_RREO_SIGAP.XML"_s, u"ANX13_RREO_SIGAP.XML"_s,
                                 u"ANX16_RREO_SIGAP.XML"_s})
            ASSERT_TRUE(QFile::copy(teste_sigap::pastaDadosFixture() + n, pastaDados + n));
        // The publication data the SIGAP file generator would have written:
        // one row for the entity and the second bimester.
        ClientDataSet pub;
        pub.SetFieldDefs({{u"Entidade"_s, FieldType::Integer},
                          {u"DataRef"_s, FieldType::Date},
                          {u"Descricao"_s, FieldType::String, 255},
                          {u"Exercicio"_s, FieldType::String, 4},
                          {u"DataPub"_s, FieldType::Date},
                          {u"TipoComunic"_s, FieldType::Integer},
                          {u"TipoRel"_s, FieldType::Integer}});
        pub.CreateDataSet();
        for (const QDate& ref : {QDate(2012, 4, 30), QDate(2012, 12, 31)}) {
            const QVariantList linha = {12, ref, u"Diário Oficial do Município"_s, u"2012"_s, ref.addDays(20), 1, 1};
            pub.Append();
            for (int i = 0; i < linha.size(); ++i) pub.Fields(i).SetValue(linha[i]);
            pub.Post();
        }
        pub.SaveToFile(pastaDados + u"PublicacaoSIGAP.XML"_s);
        MODO_SIGAP = false;
        SIGAP_ANX6 = SIGAP_ANX9 = SIGAP_ANX10 = SIGAP_ANX11 = SIGAP_ANX13 = SIGAP_ANX16 = false;
    }
    void TearDown() override {
        MODO_SIGAP = false;
        SIGAP_ANX6 = SIGAP_ANX9 = SIGAP_ANX10 = SIGAP_ANX11 = SIGAP_ANX13 = SIGAP_ANX16 = false;
    }
    QString pastaSaida() const { return saida.path() + u"/"_s; }
    QStringList arquivosSaida() const { return QDir(saida.path()).entryList(QDir::Files); }
};

}  // namespace

TEST_F(DemoSigap, AnexoVIPelaTelaEExecucaoDoRREO) {
    TFrmSigapRO tela;
    tela.show();
    tela.combomes->setCurrentIndex(1);
    tela.combomesChange();
    ui::ScriptedResponder r;
    ASSERT_TRUE(tela.SBRREOANX6->isEnabled());
    Preset visto;
    imprimeAnexoVIQuandoAberto(&visto);
    tela.SBRREOANX6Click();
    ASSERT_TRUE(SIGAP_ANX6) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(visto.item, 1);
    EXPECT_TRUE(visto.travado);
    EXPECT_FALSE(MODO_SIGAP);
    ClientDataSet anexo;
    anexo.LoadFromFile(arquivos::localiza(pastaDados, u"ANX6_RREO_SIGAP.XML"_s));
    ASSERT_GT(anexo.RecordCount(), 0);

    // Annex X (education) through its window, at the screen's bimester.
    imprimeQuandoAberto<TFQuadroX_577>(&visto);
    tela.SBRREOANX10Click();
    ASSERT_TRUE(SIGAP_ANX10) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(visto.item, 1);
    EXPECT_TRUE(visto.travado);
    // Annexes IX and XVI have their own end to end below: their fixture
    // files stand for their prints here.
    SIGAP_ANX9 = SIGAP_ANX16 = true;
    tela.CkAnualRREO->setChecked(false);  // ticked when the clock is in December
    tela.EdtLocal->setText(pastaSaida());
    r.limpa();
    tela.BtnGerarRREOClick();
    ASSERT_EQ(r.textos(), QList<QString>{teste_sigap::sucesso(u"RREO"_s, saida.path())});
    const QStringList esperados = {u"Publicidade.xml"_s, u"RRreceitaDespesaMDE.xml"_s, u"RRreceitaDespesaSAUDE.xml"_s,
                                   u"RRrestosUnidadeOrcamentaria.xml"_s, u"RRresultadoNominalDivida.xml"_s};
    EXPECT_EQ(arquivosSaida(), esperados);
    for (const QString& nome : esperados)
        EXPECT_TRUE(teste_sigap::validaEsquema(pastaSaida() + nome, nome.chopped(4))) << nome.toStdString();
    // The nominal-result file: one record per row the window wrote, the
    // target and the five groups, of the entity and the bimester.
    const QByteArray nominal = teste_sigap::le(pastaSaida() + u"RRresultadoNominalDivida.xml"_s);
    const QList<QStringList> registros = teste_sigap::registrosLidos(nominal, u"RRresultadoNominalDivida"_s);
    EXPECT_EQ(registros.size(), anexo.RecordCount() + 1 + 5);
    for (const QStringList& reg : registros) {
        ASSERT_EQ(reg.size(), 10);
        EXPECT_EQ(reg[0], u"0012"_s);
        EXPECT_EQ(reg[1], u"2012-04-30"_s);
    }
    EXPECT_EQ(
        teste_sigap::registrosLidos(teste_sigap::le(pastaSaida() + u"Publicidade.xml"_s), u"Publicidade"_s).size(), 1);

    // Bimester 6 with the annual files: six files and the publication file.
    // A bimester change asks for annex VI again.
    tela.combomes->setCurrentIndex(5);
    tela.combomesChange();
    EXPECT_FALSE(SIGAP_ANX6);
    imprimeAnexoVIQuandoAberto(&visto);
    tela.SBRREOANX6Click();
    ASSERT_TRUE(SIGAP_ANX6);
    EXPECT_EQ(visto.item, 5);
    imprimeQuandoAberto<TFQuadroX_577>(&visto);
    tela.SBRREOANX10Click();
    ASSERT_TRUE(SIGAP_ANX10);
    EXPECT_EQ(visto.item, 5);
    // Annex XIII (pension projection) through its window: its only period
    // item, locked.
    imprimeQuandoAberto<TForm13>(&visto);
    tela.SBRREOANX13Click();
    ASSERT_TRUE(SIGAP_ANX13) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(visto.item, 0);
    EXPECT_TRUE(visto.travado);
    SIGAP_ANX9 = SIGAP_ANX11 = SIGAP_ANX16 = true;
    tela.CkAnualRREO->setChecked(true);
    r.limpa();
    tela.BtnGerarRREOClick();
    ASSERT_EQ(r.textos(), QList<QString>{teste_sigap::sucesso(u"RREO"_s, saida.path())});
    QStringList seis = esperados;
    seis << u"RRprojecaoAtuarialRPPS.xml"_s << u"RRreceitaOpeCreDespesaCapital.xml"_s;
    seis.sort();
    EXPECT_EQ(arquivosSaida(), seis);
    for (const QString& nome : seis)
        EXPECT_TRUE(teste_sigap::validaEsquema(pastaSaida() + nome, nome.chopped(4))) << nome.toStdString();
    EXPECT_TRUE(teste_sigap::le(pastaSaida() + u"RRresultadoNominalDivida.xml"_s)
                    .contains("<rndMesAnoMovimento>2012-12-31</rndMesAnoMovimento>"));
    // One projection record per year the annex XIII window left.
    ClientDataSet projecao;
    projecao.LoadFromFile(arquivos::localiza(pastaDados, u"ANX13_RREO_SIGAP.XML"_s));
    EXPECT_GT(projecao.RecordCount(), 0);
    EXPECT_EQ(teste_sigap::registrosLidos(teste_sigap::le(pastaSaida() + u"RRprojecaoAtuarialRPPS.xml"_s),
                                          u"RRprojecaoAtuarialRPPS"_s)
                  .size(),
              projecao.RecordCount());

    // Without the education file the run names it and the folder stays as it was.
    QMap<QString, QByteArray> antes;
    for (const QString& nome : seis) antes.insert(nome, teste_sigap::le(pastaSaida() + nome));
    QFile::remove(arquivos::localiza(pastaDados, u"ANX10_RREO_SIGAP.XML"_s));
    r.limpa();
    tela.BtnGerarRREOClick();
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_TRUE(r.caixas()[0].texto.contains(u"ANX10_RREO_SIGAP.XML"_s)) << r.caixas()[0].texto.toStdString();
    EXPECT_EQ(arquivosSaida(), seis);
    for (const QString& nome : seis) EXPECT_EQ(teste_sigap::le(pastaSaida() + nome), antes[nome]);
}

TEST_F(DemoSigap, AnexoVIQueNaoGravaOArquivoSigapNaoLevantaAFlag) {
    // A folder in the file's place: the window's save fails.
    ASSERT_TRUE(QDir().mkpath(pastaDados + u"ANX6_RREO_SIGAP.XML/ocupado"_s));
    TFrmSigapRO tela;
    tela.show();
    ui::ScriptedResponder r;
    imprimeAnexoVIQuandoAberto();
    tela.SBRREOANX6Click();
    EXPECT_FALSE(SIGAP_ANX6);
    EXPECT_FALSE(MODO_SIGAP);
    EXPECT_FALSE(r.caixas().isEmpty()) << "the failed save is told";
}

// Annexes IX and XI printed from the screen through their own windows: the
// run of the 6th bimester writes the payables and credit-operation files
// from what the windows left, one payables record per row of annex IX.
TEST_F(DemoSigap, AnexosIXeXIPelaTelaNaExecucaoDoRREO) {
    TFrmSigapRO tela;
    tela.show();
    tela.combomes->setCurrentIndex(5);
    tela.combomesChange();
    ui::ScriptedResponder r;
    Preset visto;
    imprimeQuandoAberto<TForm09>(&visto);
    tela.SBRREOANX9Click();
    ASSERT_TRUE(SIGAP_ANX9) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(visto.item, 5);
    EXPECT_TRUE(visto.travado);
    imprimeQuandoAberto<TForm11_Novo>(&visto);
    tela.SBRREOANX11Click();
    ASSERT_TRUE(SIGAP_ANX11) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(visto.item, 5);
    EXPECT_FALSE(MODO_SIGAP);
    imprimeAnexoVIQuandoAberto();
    tela.SBRREOANX6Click();
    ASSERT_TRUE(SIGAP_ANX6);
    // Annexes X, XIII and XVI from the fixtures.
    SIGAP_ANX10 = SIGAP_ANX13 = SIGAP_ANX16 = true;
    tela.CkAnualRREO->setChecked(true);
    tela.EdtLocal->setText(pastaSaida());
    r.limpa();
    tela.BtnGerarRREOClick();
    ASSERT_EQ(r.textos(), QList<QString>{teste_sigap::sucesso(u"RREO"_s, saida.path())});
    for (const QString& nome : {u"RRrestosUnidadeOrcamentaria.xml"_s, u"RRreceitaOpeCreDespesaCapital.xml"_s})
        EXPECT_TRUE(teste_sigap::validaEsquema(pastaSaida() + nome, nome.chopped(4))) << nome.toStdString();
    ClientDataSet restos;
    restos.LoadFromFile(arquivos::localiza(pastaDados, u"ANX9_RREO_SIGAP.XML"_s));
    const QList<QStringList> registros = teste_sigap::registrosLidos(
        teste_sigap::le(pastaSaida() + u"RRrestosUnidadeOrcamentaria.xml"_s), u"RRrestosUnidadeOrcamentaria"_s);
    EXPECT_EQ(registros.size(), restos.RecordCount());
    EXPECT_GE(registros.size(), 7);
    // The six rows of annex XI and the three totals.
    EXPECT_EQ(teste_sigap::registrosLidos(teste_sigap::le(pastaSaida() + u"RRreceitaOpeCreDespesaCapital.xml"_s),
                                          u"RRreceitaOpeCreDespesaCapital"_s)
                  .size(),
              9);
}

// Annex XVI printed from the screen in the last bimester (its second
// semester item, locked) writes its SIGAP file with the participation in row
// 9984, and the RREO run turns it into a valid health file.
TEST_F(DemoSigap, AnexoXVIPelaTelaNoUltimoBimestre) {
    ASSERT_TRUE(QFile::remove(pastaDados + u"ANX16_RREO_SIGAP.XML"_s));
    TFrmSigapRO tela;
    tela.show();
    tela.combomes->setCurrentIndex(5);
    tela.combomesChange();
    ui::ScriptedResponder r;
    Preset visto;
    imprimeQuandoAberto<TForm16>(&visto);
    tela.SBRREOANX16Click();
    ASSERT_TRUE(SIGAP_ANX16) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(visto.item, 1);
    EXPECT_TRUE(visto.travado);
    ClientDataSet saude;
    saude.LoadFromFile(arquivos::localiza(pastaDados, u"ANX16_RREO_SIGAP.XML"_s));
    auto valor = [&](int ordem, const char* campo) {
        EXPECT_TRUE(saude.Locate(u"ORDEM"_s, ordem)) << ordem;
        return saude.FieldByName(QLatin1String(campo)).AsFloat();
    };
    const double participacao =
        (valor(33, "ACUMULADA") + valor(33, "NPROCESSADO") - valor(34, "NPROCESSADO")) / valor(1, "ACUMULADA") * 100;
    EXPECT_GT(participacao, 0);
    EXPECT_NEAR(valor(9984, "ACUMULADA"), participacao, 1e-6);
    EXPECT_NEAR(valor(9995, "ACUMULADA"), valor(34, "ACUMULADA"), 0.005);

    imprimeAnexoVIQuandoAberto();
    tela.SBRREOANX6Click();
    ASSERT_TRUE(SIGAP_ANX6);
    SIGAP_ANX9 = SIGAP_ANX10 = true;
    tela.CkAnualRREO->setChecked(false);  // XI and XIII are the annual box's
    tela.EdtLocal->setText(pastaSaida());
    r.limpa();
    tela.BtnGerarRREOClick();
    ASSERT_EQ(r.textos(), QList<QString>{teste_sigap::sucesso(u"RREO"_s, saida.path())});
    const QString nome = u"RRreceitaDespesaSAUDE.xml"_s;
    EXPECT_TRUE(teste_sigap::validaEsquema(pastaSaida() + nome, nome.chopped(4)));
    EXPECT_GE(teste_sigap::registrosLidos(teste_sigap::le(pastaSaida() + nome), nome.chopped(4)).size(), 40);
}

// A fresh RO demo, nothing added: the installation carries the publication
// data, so the RREO run of bimester 3 writes every file from the annexes
// printed on the screen through their windows, and the publication file
// holds the demo's publication of the bimester's end for the entity.
TEST(DemoSigapNova, RREOGeradoSemNadaAcrescentadoAInstalacao) {
    teste::janelas::AmbienteJanela amb{u"RO"_s};
    ASSERT_TRUE(amb.pronto());
    QTemporaryDir saida;
    MODO_SIGAP = false;
    SIGAP_ANX6 = SIGAP_ANX9 = SIGAP_ANX10 = SIGAP_ANX11 = SIGAP_ANX13 = SIGAP_ANX16 = false;
    struct Limpa {
        ~Limpa() { SIGAP_ANX6 = SIGAP_ANX9 = SIGAP_ANX10 = SIGAP_ANX11 = SIGAP_ANX13 = SIGAP_ANX16 = false; }
    } limpa;
    TFrmSigapRO tela;
    tela.show();
    tela.combomes->setCurrentIndex(2);
    tela.combomesChange();
    tela.CkAnualRREO->setChecked(false);  // ticked when the clock is in December
    ui::ScriptedResponder r;
    imprimeQuandoAberto<TForm06>();
    tela.SBRREOANX6Click();
    imprimeQuandoAberto<TForm09>();
    tela.SBRREOANX9Click();
    imprimeQuandoAberto<TFQuadroX_577>();
    tela.SBRREOANX10Click();
    imprimeQuandoAberto<TForm16>();
    tela.SBRREOANX16Click();
    ASSERT_TRUE(SIGAP_ANX6 && SIGAP_ANX9 && SIGAP_ANX10 && SIGAP_ANX16) << r.textos().join(u" | "_s).toStdString();
    tela.EdtLocal->setText(saida.path() + u"/"_s);
    r.limpa();
    tela.BtnGerarRREOClick();
    ASSERT_EQ(r.textos(), QList<QString>{teste_sigap::sucesso(u"RREO"_s, saida.path())});
    const QStringList esperados = {u"Publicidade.xml"_s, u"RRreceitaDespesaMDE.xml"_s, u"RRreceitaDespesaSAUDE.xml"_s,
                                   u"RRrestosUnidadeOrcamentaria.xml"_s, u"RRresultadoNominalDivida.xml"_s};
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), esperados);
    for (const QString& nome : esperados)
        EXPECT_TRUE(teste_sigap::validaEsquema(saida.filePath(nome), nome.chopped(4))) << nome.toStdString();
    const QList<QStringList> publicacoes =
        teste_sigap::registrosLidos(teste_sigap::le(saida.filePath(u"Publicidade.xml"_s)), u"Publicidade"_s);
    ASSERT_EQ(publicacoes.size(), 1);
    const QString entidade = amb.valor(
                                    u"SELECT TABEMPRESA.CODAUDESP FROM TABEMPRESA INNER JOIN CADCLI "
                                    "ON CADCLI.EMPRESA = TABEMPRESA.EMPRESA"_s)
                                 .toString()
                                 .trimmed();
    ASSERT_EQ(publicacoes[0].size(), 7);
    EXPECT_EQ(publicacoes[0][0], entidade.rightJustified(4, u'0'));
    EXPECT_EQ(publicacoes[0][1], u"2012-06-30"_s);
    EXPECT_EQ(publicacoes[0][3], u"2012"_s);
    EXPECT_EQ(publicacoes[0][4], u"2012-07-30"_s);
}
