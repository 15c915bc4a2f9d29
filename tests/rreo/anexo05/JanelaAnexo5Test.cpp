// The pension-fund window end to end on a copy of the demo installation: the
// data file in reais whatever the unit, the PDF in the print's unit, the
// captions of the bimester, the TCE-MA workbook filled from the table, the
// empty staging file, the text file against golden files, the year-end
// option and note, the TCE-MS flag, and a line that fails.
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/BaseDados.h"
#include "core/EstadoExecucao.h"
#include "core/RegistroJanelas.h"
#include "core/Utilitarios.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "core/anexo/Dinheiro.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo05/uRREO_ANX5.h"
#include "suite/BancoTeste.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;
using teste::janelas::escolheBimestre;
using teste::janelas::textoPdf;

namespace {

QDate fimBimestre(int b) { return QDate(2012, 2 * b, 1).addMonths(1).addDays(-1); }

double campo(ClientDataSet& cds, int seq, const char* nome) {
    EXPECT_TRUE(cds.Locate(u"SEQ"_s, seq)) << seq;
    return cds.FieldByName(QLatin1String(nome)).AsFloat();
}

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct JanelaAnexo5 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.modulo->ConexaoAnt.abre();
        ASSERT_TRUE(BaseAnteriorOK);
        amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    }
};

}  // namespace

TEST_F(JanelaAnexo5, ReaisNoArquivoUnidadeNoPdfEPlanilhaEArquivoTexto) {
    amb.sql(u"UPDATE CADCLI SET EST = 'MA'"_s);
    teste::janelas::ListaRREO lista(amb.livroTCE({u"Anexo V - RPPS"_s}));
    EXPECT_TRUE(janelas::registrada(u"FQuadroV_577"_s));

    TFQuadroV_577 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Anexo V - Portaria Nº 249 de 2010"_s);
    EXPECT_FALSE(w.chValor->isVisible());
    EXPECT_FALSE(w.ckms->isVisible());

    struct Caso {
        int item, unidade;
        const char* periodo;
        const char* mesAnterior;
        const char* golden;
    };
    const Caso casos[] = {
        {0, 0, "PERIODO: Janeiro a Fevereiro 2012/BIMESTRE  Janeiro - Fevereiro", "Jan 2012", "AN05-560_BIM1.TXT"},
        {3, 1, "PERIODO: Janeiro a Agosto 2012/BIMESTRE  Julho -  Agosto", "Jun 2012", "AN05-560_BIM4.TXT"},
    };
    for (const Caso& c : casos) {
        const int b = c.item + 1;
        SCOPED_TRACE(b);
        DMMS->ANX5 = true;
        escolheBimestre(w, c.item);
        EXPECT_FALSE(w.chValor->isVisible());
        w.grunid->setItemIndex(c.unidade);
        ui::ScriptedResponder r;
        r.responde(ui::Botao::Sim);  // the workbook
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_FALSE(DMMS->ANX5);  // not opened by the TCE-MS screen
        EXPECT_TRUE(w.BaseAnterior());

        // The data file holds the builder's amounts in reais, whatever the unit.
        ClientDataSet arquivo, esperado;
        arquivo.LoadFromFile(amb.dados(u"RREO_ANX05_577.XML"_s));
        EXPECT_EQ(arquivo.RecordCount(), 86);
        TRREO_ANX5::GeraQuadro(esperado, {QDate(2012, 2 * b - 1, 1), fimBimestre(b), true, BuscaCaminho(u"D"_s),
                                          &amb.modulo->Conexao, &amb.modulo->ConexaoAnt});
        for (esperado.First(); !esperado.Eof(); esperado.Next()) {
            const int seq = esperado.FieldByName(u"SEQ"_s).AsInteger();
            for (const char* f : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "ACUMULADO_ANT"})
                EXPECT_DOUBLE_EQ(campo(arquivo, seq, f), esperado.FieldByName(QLatin1String(f)).AsFloat()) << seq << f;
        }
        const double receita = campo(arquivo, 27, "ACUMULADO");
        const double caixa = campo(arquivo, 76, "ACUMULADO");
        ASSERT_GT(receita, 1000);

        // The empty staging file, made anew.
        ClientDataSet est;
        est.LoadFromFile(amb.dados(u"QM58AX05MA.XML"_s));
        EXPECT_EQ(est.RecordCount(), 0);
        EXPECT_EQ(est.FieldNames(), (QStringList{"LINHA", "B", "C", "D", "E", "F", "G", "I"}));

        // The PDF in the print's unit, with the bimester's captions.
        const int divisor = c.unidade ? 1000 : 1;
        const QString formato = c.unidade ? u"#,0;-#,0"_s : u"#,0.00;-#,0.00"_s;
        const QString pdf = textoPdf(amb.pdf(u"STN_RREO_ANX05%1.PDF"_s.arg(b)));
        const QString acumulado = TFQuadroV_577::RotuloAcumulado(b, 2012);
        for (const QString& s :
             {u"DEMONSTRATIVOS DAS RECEITAS E DESPESAS PREVIDENCIÁRIAS"_s, u"RECEITAS PREVIDENCIÁRIAS"_s,
              u"DESPESAS INTRA-ORÇAMENTÁRIAS - RPPS"_s, u"BENS E DIREITOS DO RPPS"_s, u"RESERVA ORÇAMENTÁRIA DO RPPS"_s,
              u"PREVIDÊNCIA DO SERVIDOR"_s, acumulado, TFQuadroV_577::RotuloAcumulado(b, 2011), u"Em 2012"_s,
              u"Em 2011"_s, QString::fromLatin1(c.mesAnterior), c.unidade ? u"R$ Milhares"_s : u"R$ 1"_s,
              rpt::displayText(anexo::DivideUnidade(receita, divisor), formato),
              rpt::displayText(anexo::DivideUnidade(caixa, divisor), formato), amb.cliente()})
            EXPECT_TRUE(pdf.contains(s)) << s.toStdString();
        EXPECT_FALSE(pdf.contains(u"Nota: Durante o exercício"_s));

        // The workbook copy: the header cells, the rows in the print's unit.
        const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
        ASSERT_EQ(abertos.size(), 1) << r.textos().join(u" | "_s).toStdString();
        office::PastaTrabalhoXlsx copia;
        ASSERT_TRUE(copia.abre(abertos[0].valor));
        ASSERT_TRUE(copia.selecionaPlanilha(u"Anexo V - RPPS"_s));
        EXPECT_EQ(copia.celula(u"A4"_s).toString(), amb.cliente());
        EXPECT_EQ(copia.celula(u"A8"_s).toString(), QString::fromUtf8(c.periodo));
        EXPECT_EQ(copia.celula(u"H10"_s).toString(), c.unidade ? u"R$ 1.000,00"_s : u"R$ 1,00"_s);
        EXPECT_EQ(copia.celula(u"F117"_s).toString(), acumulado);
        EXPECT_EQ(copia.celula(u"G83"_s).toString(), TFQuadroV_577::RotuloAcumulado(b, 2011));
        EXPECT_EQ(copia.celula(u"B82"_s).toString(), QString::fromLatin1(c.mesAnterior));
        EXPECT_EQ(copia.celula(u"A122"_s).toString(), u"FONTE: "_s + amb.cliente());
        EXPECT_DOUBLE_EQ(copia.celula(u"F40"_s).toDouble(), anexo::DivideUnidade(receita, divisor));  // line 27
        EXPECT_DOUBLE_EQ(copia.celula(u"H40"_s).toDouble(),
                         anexo::DivideUnidade(campo(arquivo, 27, "ACUMULADO_ANT"), divisor));
        EXPECT_DOUBLE_EQ(copia.celula(u"F85"_s).toDouble(), anexo::DivideUnidade(caixa, divisor));  // line 76
        EXPECT_DOUBLE_EQ(copia.celula(u"C85"_s).toDouble(),
                         anexo::DivideUnidade(campo(arquivo, 76, "PREV_ATUAL"), divisor));
        EXPECT_TRUE(copia.celula(u"D85"_s).isNull());
        EXPECT_DOUBLE_EQ(copia.celula(u"D80"_s).toDouble(),  // line 70, the reserve
                         anexo::DivideUnidade(campo(arquivo, 70, "ACUMULADO"), divisor));

        // The text file, in reais.
        amb.confereTexto(u"AN05-560.TXT"_s, c.golden, fimBimestre(b), {58, 85});
    }
}

// Bimester 6 chosen by the user shows the year-end option as the module is
// set; the note prints only with it ticked.
TEST_F(JanelaAnexo5, OpcaoDoEncerramentoENota) {
    for (const char* empenhado : {"S", "N"}) {
        SCOPED_TRACE(empenhado);
        amb.sql(u"UPDATE PARAMORC SET EMPENHADOSTN = ?, EXPORTLRF = 'N'"_s, {QString::fromLatin1(empenhado)});
        TFQuadroV_577 w;
        w.show();
        escolheBimestre(w, 5);
        EXPECT_TRUE(w.chValor->isVisible());
        EXPECT_FALSE(w.chValor->isEnabled());
        EXPECT_EQ(w.chValor->isChecked(), *empenhado == 'S');
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        const QString pdf = textoPdf(amb.pdf(u"STN_RREO_ANX056.PDF"_s));
        EXPECT_EQ(pdf.contains(u"Nota: Durante o exercício"_s), *empenhado == 'S');
        escolheBimestre(w, 4);
        EXPECT_FALSE(w.chValor->isVisible());
        EXPECT_FALSE(w.chValor->isChecked());
    }
}

// Opened by the TCE-MS screen the window sets its flag; a later print whose
// line fails shows the line's message and leaves the data file, the PDF and
// the flag as the last complete print left them.
TEST_F(JanelaAnexo5, FlagDoTceMsELinhaQueFalha) {
    {
        TFQuadroV_577 w;
        w.PreparaExportacaoMS(1);
        w.show();
        EXPECT_TRUE(w.ckms->isVisible());
        EXPECT_TRUE(w.ckms->isChecked());
        EXPECT_FALSE(w.grunid->isEnabled());
        DMMS->ANX5 = false;
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_TRUE(DMMS->ANX5);
    }
    const QString dados = amb.dados(u"RREO_ANX05_577.XML"_s);
    const QString pdf = amb.pdf(u"STN_RREO_ANX052.PDF"_s);
    const QByteArray dadosAntes = conteudo(dados), pdfAntes = conteudo(pdf);
    ASSERT_FALSE(dadosAntes.isEmpty());
    ASSERT_FALSE(pdfAntes.isEmpty());
    QFile::remove(amb.demo.exporta + u"AN05-560.TXT"_s);

    // The revenue changes cannot be read: the first revenue line fails.
    dm->Conexao.fecha();
    const QString erro = suite::executaScript(
        amb.demo.banco,
        u"DROP PROCEDURE RECEITA_NIVEL;\nDROP PROCEDURE DEDUCOES_FUNDEB;\nDROP TABLE RECALP;\nCOMMIT;\n"_s);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    dm->Conexao.abre();

    TFQuadroV_577 w;
    w.show();
    escolheBimestre(w, 1);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    ASSERT_EQ(r.caixas(ui::TipoCaixa::Mensagem).size(), 1) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(r.textos().first().startsWith(u"O seguinte erro ocorreu! (ID: 5)\rErro: "_s))
        << r.textos().first().toStdString();
    EXPECT_TRUE(DMMS->ANX5);
    EXPECT_EQ(conteudo(dados), dadosAntes);
    EXPECT_EQ(conteudo(pdf), pdfAntes);
    EXPECT_FALSE(QFile::exists(amb.demo.exporta + u"AN05-560.TXT"_s));
    EXPECT_EQ(amb.previas, 1);
}
