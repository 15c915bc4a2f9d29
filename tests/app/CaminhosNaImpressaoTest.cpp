// A print and the two courts' exports (TCE-MS, SIGAP of Rondônia) on a copy
// of the demo installation in a folder with accents, blanks and quotes
// ("São José/Instalação ção"), the exported files into such a folder too.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "export/sigap/USIGAP_RO.h"
#include "export/tcems/TransparenciaMS.h"
#include "export/tcems/UFrmMs.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/TemporariaComAcentos.h"

using namespace Qt::StringLiterals;

namespace {

// The annex windows register themselves from their own files; naming them
// here links those files into the test program.
[[maybe_unused]] const QMetaObject* const kJanelasLigadas[] = {&TForm01::staticMetaObject, &TForm02::staticMetaObject,
                                                              &TForm06::staticMetaObject,
                                                              &TFQuadroX_577::staticMetaObject};

// The shared demo of `estado` built where it always is; then a copy of it
// in the folder with accents, with a connected data module.
struct DemoEmPastaComAcentos {
    bool compartilhada;
    teste::TemporariaComAcentos temporaria;
    teste::janelas::AmbienteJanela amb;
    explicit DemoEmPastaComAcentos(const QString& estado)
        : compartilhada((teste::garanteAplicacao<QApplication>(),
                         !teste::InstalacaoDemoCompartilhada(estado).isEmpty())),
          amb(estado) {}
    bool pronto() const { return compartilhada && amb.pronto() && amb.demo.banco.startsWith(temporaria.pasta); }
    // A folder for the exported files, with accents and blanks too.
    QString saida() const {
        const QString pasta = amb.demo.raiz.filePath(u"Exportação do mês/"_s);
        QDir().mkpath(pasta);
        return pasta;
    }
};

}  // namespace

TEST(CaminhosNaImpressao, AnexoIImpressoEmPdfNaPastaComAcentos) {
    DemoEmPastaComAcentos d(u"GO"_s);
    ASSERT_TRUE(d.pronto()) << d.amb.demo.banco.toStdString();
    teste::janelas::imprimeNoBimestre<TForm01>(0);
    const QString pdf = d.amb.pdf(u"STN_RREO_ANX011.PDF"_s);
    ASSERT_TRUE(pdf.startsWith(d.temporaria.pasta)) << pdf.toStdString();
    const QString texto = teste::janelas::textoPdf(pdf);
    EXPECT_TRUE(texto.contains(u"RECEITAS"_s)) << texto.left(2000).toStdString();
    EXPECT_TRUE(texto.contains(u"Bimestre"_s, Qt::CaseInsensitive)) << texto.left(2000).toStdString();
}

TEST(CaminhosNaImpressao, DocumentoDoTceMsGeradoNaPastaComAcentos) {
    DemoEmPastaComAcentos d(u"MS"_s);
    ASSERT_TRUE(d.pronto()) << d.amb.demo.banco.toStdString();
    d.amb.modulo->ConexaoAnt.abre();
    d.amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'N'"_s);
    ResolucaoPI = u"Resolução 905/2009"_s;
    ui::ScriptedResponder respostas;
    TFrmMs tela;
    tela.show();
    tela.combomes->setCurrentIndex(1);
    ASSERT_EQ(DMMS->NUM_BIM, u"2"_s);
    // The second bimester's annexes I, II and X, printed from the screen.
    for (RotuloAnexo* rotulo : {tela.Label1, tela.Label2, tela.Label3}) {
        bool completa = false;
        teste::janelas::quandoAberta<JanelaAnexoBimestre>([&](JanelaAnexoBimestre& j) {
            j.BtnImprimirClick();
            completa = j.UltimaImpressaoCompleta();
        });
        rotulo->clica();
        ASSERT_TRUE(completa) << respostas.textos().join(u" | "_s).toStdString();
    }
    const QString pasta = d.saida();
    const QString documento = pasta + tcems::ARQUIVO_BIMESTRAL;
    tela.EdtLocal->setText(pasta);
    respostas.limpa();
    tela.RzBitBtn1->click();
    EXPECT_EQ(respostas.textos(), QList<QString>{u"XML "_s + documento + u" gerado com sucesso!!!"_s});
    QFile f(documento);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << documento.toStdString();
    EXPECT_TRUE(f.readAll().contains("<anexo>"));
}

TEST(CaminhosNaImpressao, ArquivosDoSigapGeradosNaPastaComAcentos) {
    DemoEmPastaComAcentos d(u"RO"_s);
    ASSERT_TRUE(d.pronto()) << d.amb.demo.banco.toStdString();
    d.amb.sql(u"UPDATE TABEMPRESA SET CODAUDESP = '12'"_s);
    const QString dados = BuscaCaminho(u"D"_s);
    ASSERT_TRUE(dados.startsWith(d.temporaria.pasta)) << dados.toStdString();
    // What the other annexes' windows would have left: the SIGAP export's
    // own fixtures.
    for (const QString& n : {u"ANX9_RREO_SIGAP.XML"_s, u"ANX10_RREO_SIGAP.XML"_s, u"ANX11R_RREO_SIGAP.XML"_s,
                             u"ANX11D_RREO_SIGAP.XML"_s, u"ANX11A_RREO_SIGAP.XML"_s, u"ANX13_RREO_SIGAP.XML"_s,
                             u"ANX16_RREO_SIGAP.XML"_s})
        ASSERT_TRUE(QFile::copy(QStringLiteral(LC101_SIGAP_DADOS "/") + n, dados + n)) << n.toStdString();
    // The publication data of the entity and the bimester.
    ClientDataSet pub;
    pub.SetFieldDefs({{u"Entidade"_s, FieldType::Integer},
                      {u"DataRef"_s, FieldType::Date},
                      {u"Descricao"_s, FieldType::String, 255},
                      {u"Exercicio"_s, FieldType::String, 4},
                      {u"DataPub"_s, FieldType::Date},
                      {u"TipoComunic"_s, FieldType::Integer},
                      {u"TipoRel"_s, FieldType::Integer}});
    pub.CreateDataSet();
    const QVariantList linha = {12, QDate(2012, 4, 30), u"Diário Oficial de São José"_s, u"2012"_s,
                                QDate(2012, 5, 20), 1, 1};
    pub.Append();
    for (int i = 0; i < linha.size(); ++i) pub.Fields(i).SetValue(linha[i]);
    pub.Post();
    pub.SaveToFile(dados + u"PublicacaoSIGAP.XML"_s);
    MODO_SIGAP = false;
    SIGAP_ANX6 = SIGAP_ANX9 = SIGAP_ANX10 = SIGAP_ANX11 = SIGAP_ANX13 = SIGAP_ANX16 = false;
    TFrmSigapRO tela;
    tela.show();
    tela.combomes->setCurrentIndex(1);
    tela.combomesChange();
    ui::ScriptedResponder respostas;
    // Annex VI printed through its window from the screen.
    teste::janelas::quandoAberta<TForm06>([](TForm06& anexo) { anexo.BtnImprimirClick(); });
    tela.SBRREOANX6Click();
    ASSERT_TRUE(SIGAP_ANX6) << respostas.textos().join(u" | "_s).toStdString();
    SIGAP_ANX9 = SIGAP_ANX10 = SIGAP_ANX11 = SIGAP_ANX13 = SIGAP_ANX16 = true;
    tela.CkAnualRREO->setChecked(false);
    const QString pasta = d.saida();
    tela.EdtLocal->setText(pasta);
    respostas.limpa();
    tela.BtnGerarRREOClick();
    const QString sucesso = u"Arquivos de RREO gerados com sucesso\rPasta: %1"_s;
    EXPECT_EQ(respostas.textos(), QList<QString>{sucesso.arg(QDir::cleanPath(pasta))});
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).contains(u"RRresultadoNominalDivida.xml"_s))
        << QDir(pasta).entryList(QDir::Files).join(u", "_s).toStdString();
    MODO_SIGAP = false;
    SIGAP_ANX6 = SIGAP_ANX9 = SIGAP_ANX10 = SIGAP_ANX11 = SIGAP_ANX13 = SIGAP_ANX16 = false;
}
