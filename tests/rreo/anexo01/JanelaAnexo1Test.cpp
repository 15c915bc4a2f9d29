// The budget-balance window end to end on a copy of the demo installation:
// bimesters 2 and 6 in R$ 1 and R$ 1000 printed one after the other in the
// same window, each writing the PDF, the two annex data files, the TCE-MA
// staging file and workbook copy, the text file and the TCE-MS flag; the
// options that reach the builders; the empty bimester.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

#include "core/BaseDados.h"
#include "core/Caminhos.h"
#include "core/DadosParametros.h"
#include "core/EstadoExecucao.h"
#include "core/RegistroJanelas.h"
#include "core/UDmMs.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "tests/comum/BaseAnexos.h"
#include "tests/comum/DemoCompartilhada.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;

using teste::janelas::AmbienteJanela;
using teste::janelas::escolheBimestre;
using teste::janelas::textoPdf;

namespace {

struct CasoImpressao {
    int item;     // combomes item: 1 = bimester 2, 5 = bimester 6
    int unidade;  // grunid item: 0 = R$ 1, 1 = R$ 1000
    const char* periodo;
    const char* golden;  // data lines of AN01-560.TXT, or null
};

}  // namespace

TEST(JanelaAnexo1, BimestresDoisESeisEmReaisEMilharesNaMesmaJanela) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.sql("UPDATE CADCLI SET EST = 'MA'");
    const QString livro = amb.livroTCE({"Anexo I - BO"});
    teste::janelas::ListaRREO lista(livro);

    TForm01 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Anexo I - Portaria Nº 249 de 2010");
    const CasoImpressao casos[] = {
        {1, 0, "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril", "AN01-560_BIM2_R1.TXT"},
        {1, 1, "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril", nullptr},
        {5, 0, "PERIODO: Janeiro a Dezembro 2012/BIMESTRE Novembro - Dezembro", nullptr},
        {5, 1, "PERIODO: Janeiro a Dezembro 2012/BIMESTRE Novembro - Dezembro", "AN01-560_BIM6_R1000.TXT"},
    };
    std::map<int, std::map<QString, double>> emReais;  // ORDEM -> field -> value, R$ 1 of the bimester
    for (const CasoImpressao& c : casos) {
        SCOPED_TRACE(u"item %1, unidade %2"_s.arg(c.item).arg(c.unidade).toStdString());
        const int bimestre = c.item + 1;
        DMMS->ANX1 = true;
        escolheBimestre(w, c.item);
        w.grunid->setItemIndex(c.unidade);
        ui::ScriptedResponder r;
        r.responde(ui::Botao::Sim);  // the workbook
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
        EXPECT_FALSE(DMMS->ANX1) << "the TCE-MS flag follows ckms";

        // The two annex data files, as the summary annex and the TCE-MS
        // export read them: revenue by LINHAMS, expense by ORDEM.
        ClientDataSet rec, des;
        rec.LoadFromFile(amb.dados("RREO_ANX01_REC_462.XML"));
        des.LoadFromFile(amb.dados("RREO_ANX01_DES_462.XML"));
        ASSERT_GT(rec.RecordCount(), 30);
        ASSERT_GT(des.RecordCount(), 20);
        for (const char* campo : {"ORDEM", "GRUPO", "LINHAMS", "LINHAMA", "CODIGO", "NOME", "PREV_INICIAL",
                                  "PREV_ATUAL", "PERIODO", "ACUMULADA", "PERC1", "PERC2", "AREALIZAR"})
            EXPECT_TRUE(rec.FindField(campo).IsValid()) << campo;
        for (const char* campo :
             {"ORDEM", "GRUPO", "LINHAMA", "CODIGO", "DOT_INICIAL", "CRED_ADD", "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM",
              "DLIQ_PER", "DLIQ_ACUM", "DLIQ_PERC", "SALDO", "RP_NAO_PROCESSADO"})
            EXPECT_TRUE(des.FindField(campo).IsValid()) << campo;
        ASSERT_TRUE(des.Locate("ORDEM", 80));
        const double dotacao = des.FieldByName("DOT_ATUAL").AsFloat();
        const double liquidado = des.FieldByName("DLIQ_ACUM").AsFloat();
        ASSERT_GT(dotacao, 0);
        if (c.unidade == 0) {
            emReais.clear();
            for (const char* campo : {"DOT_ATUAL", "DLIQ_ACUM"}) emReais[80][campo] = des.FieldByName(campo).AsFloat();
        } else {
            // thousands: the R$ 1 figures divided and rounded to cents
            EXPECT_NEAR(dotacao, std::round(emReais[80]["DOT_ATUAL"] / 10.0) / 100.0, 0.1);
            EXPECT_NEAR(liquidado, std::round(emReais[80]["DLIQ_ACUM"] / 10.0) / 100.0, 0.1);
        }

        // The PDF of the bimester: titles, period, unit and the expense total.
        const QString pdf = textoPdf(amb.pdf(u"STN_RREO_ANX01%1.PDF"_s.arg(bimestre)));
        const QString formato = c.unidade ? "#,0;-#,0" : "#,0.00;-#,0.00";
        for (const QString& t :
             {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s, u"BALANÇO ORÇAMENTÁRIO"_s,
              u"ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"_s, QString(c.periodo), amb.cliente(),
              u"RECEITAS REALIZADAS"_s, u"DESPESAS EMPENHADAS"_s, c.unidade ? u"R$ Milhares"_s : u"R$ 1"_s,
              rpt::displayText(dotacao, formato), rpt::displayText(liquidado, formato),
              bimestre == 6 ? u"((g+h)/f)"_s : u"(g/f)"_s, bimestre == 6 ? u"JAN A DEZ 2012"_s : u"JAN A ABR 2012"_s})
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString();
        EXPECT_TRUE(pdf.contains("JOSÉ ANTÔNIO DA SILVA")) << "signatures with ASSINAR577 = S";
        // Revenue and expense parts are one document: the expense pages go
        // on numbering after the revenue pages.
        const QStringList paginas = pdf.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_GT(paginas.size(), 2);
        for (int i = 0; i < paginas.size(); ++i)
            EXPECT_TRUE(paginas[i].contains(u"Página %1"_s.arg(i + 1))) << "page " << i + 1;

        // The staging file: every revenue row, then every expense row.
        ClientDataSet xml;
        xml.LoadFromFile(amb.dados("QM58AX01MA.XML"));
        EXPECT_EQ(xml.RecordCount(), rec.RecordCount() + des.RecordCount());
        ASSERT_TRUE(xml.Locate("TIPO;LINHA", QVariantList{"D", des.FieldByName("LINHAMA").AsInteger()}));
        EXPECT_DOUBLE_EQ(xml.FieldByName("D").AsFloat(), dotacao);
        EXPECT_DOUBLE_EQ(xml.FieldByName("H").AsFloat(), liquidado);

        // The filled copy of the workbook: an expense line takes the updated
        // allocation into D and the bimester's liquidation into G.
        const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
        ASSERT_EQ(abertos.size(), 1) << r.textos().join(" | ").toStdString();
        office::PastaTrabalhoXlsx copia;
        ASSERT_TRUE(copia.abre(abertos[0].valor));
        ASSERT_TRUE(copia.selecionaPlanilha("Anexo I - BO"));
        const QString n = QString::number(des.FieldByName("LINHAMA").AsInteger());
        EXPECT_EQ(copia.celula("A4").toString(), amb.cliente());
        EXPECT_EQ(copia.celula("A8").toString(), c.periodo);
        EXPECT_EQ(copia.celula("J10").toString(), c.unidade ? "R$ 1.000,00" : "R$ 1,00");
        EXPECT_EQ(copia.celula("A112").toString(), "FONTE: " + amb.cliente());
        EXPECT_DOUBLE_EQ(copia.celula("B" + n).toDouble(), des.FieldByName("DOT_INICIAL").AsFloat());
        EXPECT_DOUBLE_EQ(copia.celula("D" + n).toDouble(), dotacao);
        EXPECT_DOUBLE_EQ(copia.celula("G" + n).toDouble(), des.FieldByName("DLIQ_PER").AsFloat());
        EXPECT_DOUBLE_EQ(copia.celula("J" + n).toDouble(), des.FieldByName("SALDO").AsFloat());
        // a revenue line: the bimester into D, the year to date into G
        ASSERT_TRUE(rec.Locate("ORDEM", 10));
        const QString m = QString::number(rec.FieldByName("LINHAMA").AsInteger());
        ASSERT_NE(m, "0");
        EXPECT_DOUBLE_EQ(copia.celula("D" + m).toDouble(), rec.FieldByName("PERIODO").AsFloat());
        EXPECT_DOUBLE_EQ(copia.celula("G" + m).toDouble(), rec.FieldByName("ACUMULADA").AsFloat());

        // The text file: header, then the lines of the layout.
        amb.confereTexto("AN01-560.TXT", c.golden, QDate(2012, 2 * bimestre, 1).addMonths(1).addDays(-1), {74, 90});
    }
    // One file per bimester, rewritten by the second print in the unit.
    EXPECT_EQ(QDir(amb.pastaPdf()).entryList({"STN_RREO_ANX01*"}, QDir::Files),
              (QStringList{"STN_RREO_ANX012.PDF", "STN_RREO_ANX016.PDF"}));
}

TEST(JanelaAnexo1, OpcoesChegamAosConstrutores) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.sql("UPDATE PARAMORC SET EMPENHADOSTN = 'S', EXPORTLRF = 'N'");
    struct Caso {
        const char* nome;
        bool ms, recIntra, despIntra;
        int item;
        const char* detalhaRec;
        const char* detalhaDes;
        bool empenhadoLiquidado;
        bool chValorVisivel;
    };
    const Caso casos[] = {
        {"sem opções", false, false, false, 1, "", "", false, false},
        {"só despesa", false, false, true, 1, "", "S", false, false},
        {"as duas", false, true, true, 1, "S", "S", false, false},
        {"bimestre 6 com EMPENHADOSTN", false, false, false, 5, "", "", true, true},
        // the export screen presets the bimester without a change event
        {"TCE-MS", true, false, false, 5, "S", "S", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TForm01 w;
        if (c.ms) {
            w.PreparaExportacaoMS(c.item);
        } else {
            escolheBimestre(w, c.item);
        }
        w.chRecIntra->setChecked(c.recIntra);
        w.chDespIntra->setChecked(c.despIntra);
        EXPECT_EQ(!w.chValor->isHidden(), c.chValorVisivel);
        EXPECT_FALSE(w.chValor->isEnabled());
        ui::ScriptedResponder r;
        r.responde(ui::Botao::Nao);  // publication
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
        EXPECT_EQ(uRREO_ANX1_RECEITA::Ultima.DetalhaIntra, c.detalhaRec);
        EXPECT_EQ(uRREO_ANX1_DESPESA::Ultima.DetalhaIntra, c.detalhaDes);
        EXPECT_EQ(uRREO_ANX1_DESPESA::Ultima.EmpenhadoLiquidado, c.empenhadoLiquidado);
        EXPECT_EQ(uRREO_ANX1_DESPESA::Ultima.ExportaMS, c.ms);
        EXPECT_EQ(DMMS->ANX1, c.ms);
        // the note of the year's end prints only with the option ticked
        const QString pdf = textoPdf(amb.pdf(u"STN_RREO_ANX01%1.PDF"_s.arg(c.item + 1)));
        EXPECT_EQ(pdf.contains("Nota: Durante o exercício"), c.empenhadoLiquidado);
    }
}

TEST(JanelaAnexo1, SemBimestreAvisaEOSegundoPedidoFunciona) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    TForm01 w;
    {
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        EXPECT_EQ(r.textos(), QStringList{"Especifique o Bimestre!"});
        EXPECT_FALSE(w.UltimaImpressaoCompleta());
        EXPECT_FALSE(QFile::exists(amb.dados("RREO_ANX01_REC_462.XML")));
    }
    w.combomes->setCurrentIndex(0);
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Nao);
    w.BtnImprimirClick();
    EXPECT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
}

TEST(JanelaAnexo1, RegistradaParaALista) { EXPECT_TRUE(janelas::registrada("Form01")); }
