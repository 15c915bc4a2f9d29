// The court-specific outputs of the net-current-revenue and nominal-result
// windows, end to end on a copy of the demo installation: the Maranhão
// court's workbook copy (cells checked against the files the print left
// behind) and the Piauí court's layout in the PDF.
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo06/UnitRel06.h"
#include "tests/apoio/GrupoRadioTeste.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;

using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

// Prints bimester `bimestre` in unit `unidade`, answering "Sim" to the
// workbook question, and opens the copy the window handed to the system.
void imprimeComPlanilha(JanelaAnexoBimestre& w, int bimestre, int unidade, office::PastaTrabalhoLida& copia,
                        const QString& planilha) {
    w.combomes->setCurrentIndex(bimestre - 1);
    w.grunid->setItemIndex(unidade);
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Sim);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
    ASSERT_EQ(abertos.size(), 1) << r.textos().join(" | ").toStdString();
    ASSERT_TRUE(copia.abre(abertos[0].valor));
    ASSERT_TRUE(copia.selecionaPlanilha(planilha));
}

int ocorrencias(const QString& texto, const QString& s) { return texto.count(s); }

}  // namespace

// ---- Maranhão: the workbook copy -------------------------------------------

// Bimester 3 in thousands: the window's twelve months JUL/2011 to JUN/2012,
// each row with a sheet line gets its months, their sum and the estimate in
// the unit of the print; the twelve-month figure of row 30 is the stored one.
TEST(JanelasAnexos3e6Tribunais, PlanilhaDoAnexo3TemOsDozeMesesDaJanela) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    amb.sql("UPDATE CADCLI SET EST = 'MA'");
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    teste::janelas::ListaRREO lista(amb.livroTCE({"Anexo III - RCL"}));
    TForm03 w;
    w.show();
    office::PastaTrabalhoLida copia;
    imprimeComPlanilha(w, 3, 1, copia, "Anexo III - RCL");
    if (HasFailure()) return;

    EXPECT_EQ(copia.celula("A4").toString(), amb.cliente());
    EXPECT_EQ(copia.celula("A8").toString(), "JUL/2011 A JUN/2012");
    EXPECT_EQ(copia.celula("O10").toString(), "R$ 1.000,00");
    EXPECT_EQ(copia.celula("O13").toString(), "2012");
    EXPECT_EQ(copia.celula("A41").toString(), "FONTE: " + amb.cliente());
    const QStringList meses = {"JUL/2011", "AGO/2011", "SET/2011", "OUT/2011", "NOV/2011", "DEZ/2011",
                               "JAN/2012", "FEV/2012", "MAR/2012", "ABR/2012", "MAI/2012", "JUN/2012"};
    const QString colunas = "BCDEFGHIJKLM";
    for (int j = 0; j < 12; ++j) EXPECT_EQ(copia.celula(colunas[j] + QString("13")).toString(), meses[j]);

    // Every row with a sheet line, from the print table (VALOR19 .. VALOR30).
    ClientDataSet print;
    print.LoadFromFile(amb.dados("ANX3_RCL_RJ36_PRINT.XML"));
    int linhas = 0;
    for (print.First(); !print.Eof(); print.Next()) {
        const QString r = print.FieldByName("TIPO").AsString().trimmed();
        if (r.isEmpty() || r == "0") continue;
        ++linhas;
        SCOPED_TRACE(("SEQ " + print.FieldByName("SEQ").AsString() + ", linha " + r).toStdString());
        double soma = 0;
        for (int j = 0; j < 12; ++j) {
            const double v = print.FieldByName(QString("VALOR%1").arg(7 + j, 2, 10, QChar('0'))).AsFloat();
            soma += v;
            EXPECT_NEAR(copia.celula(colunas[j] + r).toDouble(), v, 1e-6) << colunas[j].toLatin1();
        }
        EXPECT_NEAR(copia.celula("N" + r).toDouble(), soma, 1e-6);
        EXPECT_NEAR(copia.celula("O" + r).toDouble(), print.FieldByName("PREV_ATUAL").AsFloat(), 1e-6);
    }
    EXPECT_GT(linhas, 20) << "the rows with a sheet line";
    // Row 30 on line 44: the twelve-month figure, in thousands.
    ASSERT_NE(w.RCL, 0);
    EXPECT_NEAR(copia.celula("N44").toDouble(), w.RCL / 1000, 1.0);
}

// Bimester 3, then bimester 1, in reais: the captions of the three columns
// and of both result blocks, the unit, the footer, and every staging row on
// its line (the nominal result and the fiscal target on their own cells).
TEST(JanelasAnexos3e6Tribunais, PlanilhaDoAnexo6LevaCadaLinhaIntermediariaASuaCelula) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    MODO_SIGAP = false;
    amb.sql("UPDATE CADCLI SET EST = 'MA'");
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    teste::janelas::ListaRREO lista(amb.livroTCE({"Anexo VI - Nominal"}));
    TForm06 w;
    w.show();
    // A target, so that its cell holds something other than zero.
    w.BitBtn1Click();
    ASSERT_TRUE(w.Panel4->isVisible());
    w.DBGrid1->item(0, 0)->setText("-1.250.000,50");
    w.BitBtn2Click();

    struct Caso {
        int bimestre;
        const char *anterior, *atual, *acumulado, *periodo;
    };
    for (const Caso& c : {Caso{3, "Em 30 Abr 2012", "Em 30 Jun 2012", "JAN A JUN 2012", "Janeiro a Junho"},
                          Caso{1, "Bim Anterior", "Em 29 Fev 2012", "JAN A FEV 2012", "Janeiro a Fevereiro"}}) {
        SCOPED_TRACE(c.bimestre);
        office::PastaTrabalhoLida copia;
        imprimeComPlanilha(w, c.bimestre, 0, copia, "Anexo VI - Nominal");
        if (HasFailure()) return;
        EXPECT_EQ(copia.celula("A4").toString(), amb.cliente());
        EXPECT_TRUE(copia.celula("A8").toString().contains(c.periodo)) << copia.celula("A8").toString().toStdString();
        const struct {
            const char* celula;
            QString texto;
        } titulos[] = {{"B12", "Em 31 Dez 2011"}, {"D12", c.anterior},
                       {"F12", c.atual},          {"C25", "No Bimestre"},
                       {"F25", c.acumulado},      {"B35", "Em 31 Dez 2011"},
                       {"D35", "No Bimestre"},    {"F35", c.acumulado},
                       {"G10", "R$ 1,00"},        {"A48", "FONTE: " + amb.cliente()}};
        for (const auto& t : titulos) EXPECT_EQ(copia.celula(t.celula).toString(), t.texto) << t.celula;

        ClientDataSet est;
        est.LoadFromFile(amb.dados("QM58AX06MA.XML"));
        auto confere = [&](const QString& celula, const char* campo) {
            EXPECT_NEAR(copia.celula(celula).toDouble(), est.FieldByName(campo).AsFloat(), 1e-6)
                << celula.toStdString() << " <- " << campo;
        };
        // A line several staging rows share (the pension titles) is left out.
        QMap<int, int> vezes;
        for (est.First(); !est.Eof(); est.Next()) ++vezes[est.FieldByName("LINHA").AsInteger()];
        bool resultado = false, meta = false, previdencia = false;
        for (est.First(); !est.Eof(); est.Next()) {
            const int l = est.FieldByName("LINHA").AsInteger();
            if (l == 0 || vezes[l] > 1) continue;
            if (l == 21) {
                resultado = true;
                confere("B27", "D");
                confere("E27", "G");
            } else if (l == 29) {
                meta = true;
                confere("E31", "G");
            } else {
                const int r = l <= 35 ? l + 2 : l + 4;
                previdencia |= l >= 36;
                confere(QString("B%1").arg(r), "C");
                confere(QString("D%1").arg(r), "E");
                confere(QString("F%1").arg(r), "G");
            }
        }
        EXPECT_TRUE(resultado && meta && previdencia);
        EXPECT_DOUBLE_EQ(copia.celula("E31").toDouble(), -1250000.50);
    }
}

// ---- Piauí: the court's layout ----------------------------------------------

// The court's layout prints its annex number, the resolution and the
// bimester reference; the standard layout prints none of them. Annex III
// prints the court's region in both of its sections and keeps its title box
// (its region carries no titles or client name of its own).
TEST(JanelasAnexos3e6Tribunais, LayoutDoTcePINosAnexos3e6) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    MODO_SIGAP = false;
    amb.sql("UPDATE CADCLI SET EST = 'PI'");
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    auto imprime = [&](JanelaAnexoBimestre& w, int item, const QString& pdf) -> QString {
        EXPECT_TRUE(DefineResolucaoPI(&w, "Resolução 905/2009"));
        w.RG->setItemIndex(item);
        w.combomes->setCurrentIndex(2);
        w.grunid->setItemIndex(0);
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        EXPECT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
        return textoPdf(amb.pdf(pdf));
    };
    const QString referencia = "Referência: Maio - Junho";
    {
        SCOPED_TRACE("anexo III");
        TForm03 w;
        w.show();
        EXPECT_FALSE(w.RG->isHidden());
        EXPECT_EQ(itensDoGrupo(*w.RG), (QStringList{"ANEXO 3 STN", "ANEXO 27 TCE-PI"}));
        const QString stn = imprime(w, 0, "STN_RREO_ANX033.PDF");
        EXPECT_FALSE(stn.contains("ANEXO XXVII"));
        EXPECT_FALSE(stn.contains("Referência:"));
        const QString pi = imprime(w, 1, "STN_RREO_ANX033.PDF");
        EXPECT_GE(ocorrencias(pi, "ANEXO XXVII"), 2) << "both sections";
        EXPECT_GE(ocorrencias(pi, "Resolução 905/2009"), 2);
        EXPECT_GE(ocorrencias(pi, referencia), 2);
        EXPECT_EQ(w.relatorio().label("PERI1").caption, referencia);
        for (const QString& s :
             {u"DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"_s, amb.cliente(), u"JUL/2011 A JUN/2012"_s})
            EXPECT_TRUE(pi.contains(s)) << s.toStdString();
    }
    {
        SCOPED_TRACE("anexo VI");
        TForm06 w;
        w.show();
        EXPECT_EQ(itensDoGrupo(*w.RG), (QStringList{"ANEXO 6 STN", "ANEXO 29 TCE-PI"}));
        const QString stn = imprime(w, 0, "STN_RREO_ANX063.PDF");
        EXPECT_FALSE(stn.contains("ANEXO XXIX"));
        EXPECT_FALSE(stn.contains("Referência:"));
        const QString pi = imprime(w, 1, "STN_RREO_ANX063.PDF");
        EXPECT_EQ(w.relatorio().label("PERI1").caption, referencia);
        for (const QString& s :
             {u"ANEXO XXIX"_s, u"Resolução 905/2009"_s, referencia, u"DEMONSTRATIVO DO REULTADO NOMINAL"_s,
              u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s, u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s,
              amb.cliente(), u"Página 1 de"_s})
            EXPECT_TRUE(pi.contains(s)) << s.toStdString();
        // The court's region takes the place of the standard title block.
        EXPECT_TRUE(stn.contains("DEMONSTRATIVO DO RESULTADO NOMINAL"));
        EXPECT_FALSE(pi.contains("DEMONSTRATIVO DO RESULTADO NOMINAL"));
    }
}
