// The function/subfunction window end to end on a copy of the demo
// installation: bimesters 2 and 6 in R$ 1 and R$ 1000 in the same window
// (PDF, annex data file, workbook cells, text file, TCE-MS flag), the
// reserve-commitment setting held while the window is open and given back
// exactly, the option of the year's end, and the text lines on a small table.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/anexo/Dinheiro.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "core/dados/UDmMs.h"
#include "core/comum/Utilitarios.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "tests/apoio/GrupoRadioTeste.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/TextoExportado.h"

using namespace Qt::StringLiterals;

using teste::janelas::AmbienteJanela;
using teste::janelas::escolheBimestre;
using teste::janelas::textoPdf;

namespace {

// Every function and subfunction line of the text file against plain sums
// over the records of its class (Des: not intra-budget, Dio: intra-budget,
// both within the budget): the credits to the period's end, the period's
// liquidations and the year's commitments to the period's end (reserve
// commitments and what cancels them left out), in the file's unit. The
// initial allocation is written only for a period that starts in January.
void confereLinhasComSomasDoBanco(AmbienteJanela& amb, const QDate& inicio, const QDate& fim, int divisor) {
    const QStringList linhas = teste::texto::linhasTexto(amb, u"AN02-560.TXT"_s);
    int conferidas = 0;
    for (const QString& l : linhas) {
        // Columns are fixed: two leading characters, three of class, two of function, three of
        // subfunction, six of year and month, then sixteen for each amount. A line starting
        // "02Des04122201202" therefore gives Des, 04 and 122, with the amounts from position 16
        // on. Lines of another class, such as the closing "Con" line, are passed over.
        const QString classe = l.mid(2, 3);
        if (classe != u"Des"_s && classe != u"Dio"_s) continue;
        SCOPED_TRACE(l.left(16).toStdString());
        const QString funcao = l.mid(5, 2);
        // As a number the code loses its zeros and can be compared with the function's: a function
        // line repeats its own code (04 and 004), while 04 with 122 is a subfunction line and
        // needs the second condition.
        const int codigo = l.mid(7, 3).toInt();
        QString filtro = u"D.EXTRA = 'N' AND D.MODALIDADE "_s + (classe == u"Dio"_s ? u"= '91'"_s : u"<> '91'"_s) +
                         u" AND D.FUNCAO = ?"_s;
        QVariantList p{funcao};
        if (codigo != funcao.toInt()) {  // a subfunction line
            // The bound value is padded back to three digits, so 61 goes in as 061, because toInt
            // dropped the zeros.
            filtro += u" AND D.SUBFUNCAO = ?"_s;
            p << u"%1"_s.arg(codigo, 3, 10, QLatin1Char('0'));
        }
        const QDate janeiro(fim.year(), 1, 1);
        const auto somas = db::buscaTodas(
            amb.modulo->Conexao,
            u"SELECT (SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA WHERE "_s +
                filtro +
                u" AND A.DTLAN <= ?), (SELECT COALESCE(SUM(Q.VALOR), 0) FROM LIQUIDACAO Q JOIN DESPES E ON "
                "E.PKEMP = Q.PKEMP JOIN DESDIS D ON D.FICHA = E.FICHA WHERE "_s +
                filtro +
                u" AND Q.DTLIQ BETWEEN ? AND ?), (SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E JOIN DESDIS D ON "
                "D.FICHA = E.FICHA WHERE "_s +
                filtro +
                u" AND E.DATAE BETWEEN ? AND ? AND NOT E.TPEM = 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES X WHERE "
                "X.PKEMP = E.PKEMPA AND X.TPEM = 'RD')), (SELECT COALESCE(SUM(D.DOTAC), 0) FROM DESDIS D WHERE "_s +
                filtro + u") FROM RDB$DATABASE"_s,
            p + QVariantList{fim} + p + QVariantList{inicio, fim} + p + QVariantList{janeiro, fim} + p);
        // One row comes back whatever the records hold, since the outer SELECT reads Firebird's
        // one-row RDB$DATABASE and COALESCE turns an empty sum into zero. A failure here leaves
        // only this helper; the calling test goes on.
        ASSERT_EQ(somas.linhas.size(), 1);
        const auto& v = somas.linhas[0];
        auto campo = [divisor](double reais) { return teste::texto::campo(reais, divisor); };
        const double dotacao = inicio.month() == 1 ? v[3].toDouble() : 0.0;
        // The four amounts are compared as one text of 64 characters, so sign, padding and order
        // count too: initial allocation, credits, the period's liquidations, the year's
        // commitments.
        EXPECT_EQ(l.mid(16, 64),
                  campo(dotacao) + campo(v[0].toDouble()) + campo(v[1].toDouble()) + campo(v[2].toDouble()));
        ++conferidas;
    }
    // Without this floor, an empty file or a changed class mark would let the loop check nothing
    // and still pass.
    EXPECT_GT(conferidas, 20);
}

}  // namespace

// One window prints four times, so whatever a run leaves behind meets the next one. In each pass
// the totals in the PDF and the cells of the workbook are held against the annex data file just
// written, and the text file against sums taken from the database.
TEST(JanelaAnexo2, BimestresDoisESeisEmReaisEMilharesNaMesmaJanela) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.sql("UPDATE CADCLI SET EST = 'MA'");
    // A function the court's sheet has no line for is listed after the sheet.
    amb.sql("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('30', 'FUNÇÃO SEM LINHA')");
    // Only one allocation record moves, the lowest FICHA of function 04 outside modality 91, so
    // the new function gets its row in class (I). That row must reach the PDF and raise the
    // message asking for the line, both checked below.
    amb.sql(
        "UPDATE DESDIS SET FUNCAO = '30' WHERE FICHA = (SELECT MIN(D.FICHA) FROM DESDIS D "
        "WHERE D.MODALIDADE <> '91' AND D.EXTRA = 'N' AND D.FUNCAO = '04')");
    teste::janelas::ListaRREO lista(amb.livroTCE({"Anexo II - Função"}));

    TForm02 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Anexo II - Portaria Nº 249 de 2010");
    // item is the zero-based position in the bimester list, so 1 is March-April and 5 is
    // November-December; unidade 0 is R$ 1 and 1 is thousands. The two golden files between them
    // cover both periods and both units, and nullptr marks a case without one.
    struct Caso {
        int item, unidade;
        const char* periodo;
        const char* golden;
    };
    const Caso casos[] = {
        {1, 0, "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril", "AN02-560_BIM2_R1.TXT"},
        {1, 1, "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril", nullptr},
        {5, 0, "PERIODO: Janeiro a Dezembro 2012/BIMESTRE Novembro - Dezembro", nullptr},
        {5, 1, "PERIODO: Janeiro a Dezembro 2012/BIMESTRE Novembro - Dezembro", "AN02-560_BIM6_R1000.TXT"},
    };
    // Carried from a case in R$ 1 to the case in thousands after it, so the two cases of a
    // bimester must stay together and in this order.
    double totalEmReais = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(u"item %1, unidade %2"_s.arg(c.item).arg(c.unidade).toStdString());
        const int bimestre = c.item + 1;
        // Set again before each print, so that finding it false afterwards is the work of this run
        // and not left over from the last one.
        DMMS->ANX2 = true;
        escolheBimestre(w, c.item);
        w.grunid->setItemIndex(c.unidade);
        ui::ScriptedResponder r;
        // The answer has to be waiting before the click, because the question comes up while
        // BtnImprimirClick is still running.
        r.responde(ui::Botao::Sim);  // the workbook
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
        EXPECT_FALSE(DMMS->ANX2);

        // The annex data file as the TCE-MS export reads it.
        ClientDataSet t;
        t.LoadFromFile(amb.dados("RREO_ANX2_DESPESA.XML"));
        for (const char* campo : {"GRUPO", "ORDEM", "LINHAMA", "FUNCAO", "NFUNCAO", "CODIGO", "NOME", "DOT_INICIAL",
                                  "CRED_ADD", "DOT_ATUAL", "DEMP_PER", "DEMP_ACUM", "DLIQ_PER", "DLIQ_ACUM",
                                  "DLIQ_PERC", "DLIQ_TPERC", "SALDO", "RP_NAO_PROCESSADO"})
            EXPECT_TRUE(t.FindField(campo).IsValid()) << campo;
        // Group 4 is the row of total (III). Locate leaves the cursor on it, and the two amounts
        // below are read from there.
        ASSERT_TRUE(t.Locate("GRUPO", 4));
        const double total = t.FieldByName("DOT_ATUAL").AsFloat();
        const double liquidado = t.FieldByName("DLIQ_ACUM").AsFloat();
        // With a total of zero the scaled comparison below would hold without showing anything.
        ASSERT_GT(total, 0);
        // The case in R$ 1 stores its total and the next one must show a thousandth of it:
        // 2500000.00 becomes 2500. The tolerance of 0.1 stands for R$ 100 there.
        if (c.unidade == 0)
            totalEmReais = total;
        else
            EXPECT_NEAR(total, totalEmReais / 1000, 0.1);

        // The file name carries the bimester but not the unit, so the run in thousands writes
        // under the name the run in R$ 1 used. The text must be read inside the pass; four prints
        // leave two files, as the last check expects.
        const QString pdf = textoPdf(amb.pdf(u"STN_RREO_ANX02%1.PDF"_s.arg(bimestre)));
        const QString formato = c.unidade ? "#,0;-#,0" : "#,0.00;-#,0.00";
        for (const QString& s :
             {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
              u"DEMONSTRATIVO DA EXECUÇÃO DAS DESPESAS POR FUNÇÃO E SUBFUNÇÃO"_s, QString(c.periodo), amb.cliente(),
              u"TOTAL (III)=(I+II)"_s, u"DESPESAS INTRA-ORÇAMENTÁRIAS (II)"_s, c.unidade ? u"R$ Milhares"_s : u"R$ 1"_s,
              rpt::displayText(total, formato), rpt::displayText(liquidado, formato), u"FUNÇÃO SEM LINHA"_s})
            EXPECT_TRUE(pdf.contains(s)) << s.toStdString();

        // The workbook copy, written straight from the table.
        const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
        ASSERT_EQ(abertos.size(), 1) << r.textos().join(" | ").toStdString();
        office::PastaTrabalhoLida copia;
        ASSERT_TRUE(copia.abre(abertos[0].valor));
        ASSERT_TRUE(copia.selecionaPlanilha("Anexo II - Função"));
        EXPECT_EQ(copia.celula("A4").toString(), amb.cliente());
        EXPECT_EQ(copia.celula("A8").toString(), c.periodo);
        EXPECT_EQ(copia.celula("J10").toString(), c.unidade ? "R$ 1.000,00" : "R$ 1,00");
        EXPECT_EQ(copia.celula("A78").toString(), "FONTE: " + amb.cliente());
        const struct {
            const char* coluna;
            const char* campo;
        } celulas[] = {{"B", "DOT_INICIAL"}, {"C", "DOT_ATUAL"}, {"D", "DEMP_PER"},
                       {"E", "DEMP_ACUM"},   {"F", "DLIQ_PER"},  {"G", "DLIQ_ACUM"},
                       {"H", "DLIQ_TPERC"},  {"I", "DLIQ_PERC"}, {"J", "SALDO"}};
        for (const QVariantList& chave : {QVariantList{4}, QVariantList{0}}) {
            ASSERT_TRUE(t.Locate("GRUPO", chave));
            // The sheet line comes from the row's own LINHAMA, so a row holding 77 there is looked
            // up in cells B77 to J77.
            const QString n = QString::number(t.FieldByName("LINHAMA").AsInteger());
            for (const auto& cel : celulas)
                EXPECT_DOUBLE_EQ(copia.celula(cel.coluna + n).toDouble(), t.FieldByName(cel.campo).AsFloat())
                    << cel.coluna << n.toStdString();
        }
        // CODIGO equal to FUNCAO picks the function's own row; with the first two keys alone, a
        // subfunction row of function 10 would match too.
        ASSERT_TRUE(t.Locate("GRUPO;FUNCAO;CODIGO", QVariantList{1, "10", "10"}));
        EXPECT_EQ(t.FieldByName("LINHAMA").AsInteger(), 34);
        EXPECT_DOUBLE_EQ(copia.celula("C34").toDouble(), t.FieldByName("DOT_ATUAL").AsFloat());
        const auto msgs = r.caixas(ui::TipoCaixa::Mensagem);
        ASSERT_FALSE(msgs.isEmpty());
        // Other messages may come up in the same print, so the position is free, but title and
        // text must match in full, carriage return included.
        EXPECT_TRUE(std::any_of(msgs.begin(), msgs.end(), [](const ui::Caixa& m) {
            return m.titulo == "Atenção" &&
                   m.texto == "Solicite ao Suporte a Inclusão da Linha:\r30 - FUNÇÃO SEM LINHA";
        })) << r.textos().join(" | ").toStdString();

        // The bimester's last month is twice its number; one month on and one day back gives its
        // last day whatever the month's length. Bimester 2 goes from 1 April to 1 May to 30 April,
        // bimester 6 ends on 31 December.
        const QDate fim = QDate(2012, 2 * bimestre, 1).addMonths(1).addDays(-1);
        amb.confereTexto("AN02-560.TXT", c.golden, fim, {74, 127});
        // The first month is 2 * bimestre - 1, here March or November. Neither is January, so the
        // helper expects a zero initial allocation in all four cases; the filled column is checked
        // in LinhasDoArquivoTexto.
        confereLinhasComSomasDoBanco(amb, QDate(2012, 2 * bimestre - 1, 1), fim, c.unidade ? 1000 : 1);
    }
    EXPECT_EQ(QDir(amb.pastaPdf()).entryList({"STN_RREO_ANX02*"}, QDir::Files),
              (QStringList{"STN_RREO_ANX022.PDF", "STN_RREO_ANX026.PDF"}));
}

TEST(JanelaAnexo2, NivelDaDespesaSegueOModuloEVoltaExatamenteAoFechar) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    struct Caso {
        const char* nome;
        QVariant original;
        QVariant modulo;  // PARAMEDU.RD
        QString enquantoAberta;
        bool fechaPeloBotao;
    };
    // A null original must come back as null, a null module setting is held as F, and the
    // one-letter T must come back as it was written although the window puts the word False in its
    // place.
    const Caso casos[] = {
        {"NULL volta NULL", QVariant(), u"True"_s, "True", true},
        {"RD nulo grava F", u"True"_s, QVariant(), "F", true},
        {"liberada sem fechar", u"T"_s, u"False"_s, "False", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        amb.sql("UPDATE CADCLI SET RD_DESPESANIVEL = ?", {c.original});
        amb.sql("UPDATE PARAMEDU SET RD = ?", {c.modulo});
        // Held by pointer so that the last case can destroy the window without pressing the
        // button. In the other two the button is pressed and the window destroyed after it, so the
        // restored value must survive both steps.
        auto w = std::make_unique<TForm02>();
        w->show();
        EXPECT_EQ(amb.valor("SELECT RD_DESPESANIVEL FROM CADCLI").toString(), c.enquantoAberta);
        if (c.fechaPeloBotao) w->btncancel->click();
        w.reset();
        const QVariant depois = amb.valor("SELECT RD_DESPESANIVEL FROM CADCLI");
        // A null and an empty text both read as "" through toString, so validity is compared as
        // well.
        EXPECT_EQ(depois.isValid(), c.original.isValid());
        EXPECT_EQ(depois.toString(), c.original.toString());
    }
}

TEST(JanelaAnexo2, EmpenhadoComoLiquidadoNoSextoBimestre) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.sql("UPDATE PARAMORC SET EMPENHADOSTN = 'S', EXPORTLRF = 'N'");
    TForm02 w;
    escolheBimestre(w, 5);
    // In the sixth bimester, with EMPENHADOSTN at S, the option is shown ticked and locked: the
    // user sees it but cannot untick it.
    EXPECT_FALSE(w.chValor->isHidden());
    EXPECT_TRUE(w.chValor->isChecked());
    EXPECT_FALSE(w.chValor->isEnabled());
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(uRREO_ANX2_DESPESA::Ultima.EmpenhadoLiquidado);
    // The commitments stand for the execution once: the unprocessed payables
    // printed beside them are among them, not on top of them.
    ClientDataSet& t = w.cdsRREO_ANX2_DES;
    // At least one row has to carry unprocessed payables, otherwise the comparisons in the loop
    // could not tell counting them once from counting them twice.
    bool algumNaoProcessado = false;
    for (t.First(); !t.Eof(); t.Next()) {
        SCOPED_TRACE(t.FieldByName("ORDEM").AsInteger());
        const double dotacao = t.FieldByName("DOT_ATUAL").AsFloat(), empenhado = t.FieldByName("DEMP_ACUM").AsFloat();
        EXPECT_EQ(t.FieldByName("DLIQ_ACUM").AsFloat(), empenhado);
        // With an allocation of 1000 and commitments of 600, of which 100 are unprocessed, the
        // balance must be 400 and the share 60 percent; payables added on top would give 300 and
        // 70.
        EXPECT_NEAR(t.FieldByName("SALDO").AsFloat(), dotacao - empenhado, 0.005);
        if (dotacao > 0 && empenhado > 0)
            EXPECT_NEAR(t.FieldByName("DLIQ_PERC").AsFloat(), empenhado / dotacao * 100, 0.005);
        algumNaoProcessado = algumNaoProcessado || t.FieldByName("RP_NAO_PROCESSADO").AsFloat() > 0;
    }
    EXPECT_TRUE(algumNaoProcessado);
    EXPECT_TRUE(textoPdf(amb.pdf("STN_RREO_ANX026.PDF")).contains("No encerramento do exercício"));

    // Another bimester hides and clears the option; the note goes.
    escolheBimestre(w, 4);
    EXPECT_TRUE(w.chValor->isHidden());
    EXPECT_FALSE(w.chValor->isChecked());
    // Ultima describes the latest run, so the flag is read only after a second print. That print
    // has its own PDF, number 025, which cannot be mistaken for the first one.
    w.BtnImprimirClick();
    EXPECT_FALSE(uRREO_ANX2_DESPESA::Ultima.EmpenhadoLiquidado);
    EXPECT_FALSE(textoPdf(amb.pdf("STN_RREO_ANX025.PDF")).contains("No encerramento do exercício"));
}

// The text lines on a small table: only subfunction rows of (I) and the
// intra-budget rows past the fourteenth; codes zero-padded; the initial
// allocation only in the first bimester.
TEST(JanelaAnexo2, LinhasDoArquivoTexto) {
    ClientDataSet t;
    t.AddFieldDef("GRUPO", FieldType::Integer);
    t.AddFieldDef("ORDEM", FieldType::Integer);
    t.AddFieldDef("LINHAMA", FieldType::Integer);
    t.AddFieldDef("FUNCAO", FieldType::String, 10);
    t.AddFieldDef("CODIGO", FieldType::String, 10);
    t.AddFieldDef("NOME", FieldType::String, 80);
    for (const char* c : {"DOT_INICIAL", "CRED_ADD", "DLIQ_PER", "DEMP_ACUM"}) t.AddFieldDef(c, FieldType::Float);
    t.CreateDataSet();
    // linhama is a variant so that a row can have no sheet line at all: the group 3 rows pass a
    // null, which is not the zero passed by row 4/122 of group 1.
    struct Linha {
        int grupo, ordem;
        QVariant linhama;
        const char* funcao;
        const char* codigo;
    };
    // Two of the seven rows yield a line. The totals (groups 0, 2 and 4) and the function row 4/4
    // of group 1 are dropped; of the group 3 rows, ORDEM 11 is within the first fourteen and 15 is
    // past them.
    for (const Linha& l :
         {Linha{0, 1, 14, "0", "0"}, Linha{1, 2, 22, "4", "4"}, Linha{1, 3, 0, "4", "122"}, Linha{2, 10, 76, "0", "0"},
          Linha{3, 11, QVariant(), "4", "4"}, Linha{3, 15, QVariant(), "4", "122"}, Linha{4, 16, 77, "0", "0"}}) {
        t.Append();
        t.FieldByName("GRUPO").SetValue(l.grupo);
        t.FieldByName("ORDEM").SetValue(l.ordem);
        t.FieldByName("LINHAMA").SetValue(l.linhama);
        t.FieldByName("FUNCAO").SetValue(l.funcao);
        t.FieldByName("CODIGO").SetValue(l.codigo);
        // The expected texts hold the digits of the number without its decimal point: 1500.25
        // appears as 150025, 7.5 as 75 and -10 as 10 behind a minus sign.
        t.FieldByName("DOT_INICIAL").SetValue(1500.25);
        t.FieldByName("CRED_ADD").SetValue(-10.0);
        t.FieldByName("DLIQ_PER").SetValue(7.5);
        t.FieldByName("DEMP_ACUM").SetValue(0.0);
        t.Post();
    }
    // Credits, liquidations and commitments in file order, then 47 blanks. With the 16 characters
    // of the key and 16 of the initial allocation, a line is 127 characters long.
    const QString resto = "-000000000000010+000000000000075+000000000000000" + QString(47, ' ');
    const auto p1 = PeriodoAnexo::bimestre("1 - Janeiro - Fevereiro", "2012");
    // The key ends in the year and the bimester's last month, 201202 here and 201204 for the
    // second bimester. A closing "Con" line with zero amounts follows the rows.
    EXPECT_EQ(TForm02::LinhasArquivo(t, p1),
              (QStringList{"02Des04122201202+000000000150025" + resto, "02Dio04122201202+000000000150025" + resto,
                           "02ConSUPERAVIT      201202+000000000000000+000000000000000+000000000000000"}));
    const auto p2 = PeriodoAnexo::bimestre("2 - Março - Abril", "2012");
    EXPECT_EQ(TForm02::LinhasArquivo(t, p2).first(), "02Des04122201204+000000000000000" + resto);
    EXPECT_FALSE(t.Filtered()) << "the filter is removed after its pass";
}

TEST(JanelaAnexo2, RegistradaParaALista) { EXPECT_TRUE(janelas::registrada("Form02")); }

// A client in Piauí chooses the court's layout: the court's region, with its
// annex number, the resolution and the bimester reference, takes the place
// of the standard titles.
TEST(JanelasAnexos1e2, LayoutDoTcePINoPiaui) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.sql("UPDATE CADCLI SET EST = 'PI'");
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    // Both windows go through the same steps by way of their common base; only the item captions,
    // file name, annex number and period label differ. A failed ASSERT leaves the lambda, so the
    // other window is still tried.
    auto confere = [&](JanelaAnexoBimestre& w, const QStringList& itens, const QString& pdf, const QString& anexo,
                       const QString& periodoPI) {
        EXPECT_FALSE(w.RG->isHidden());
        EXPECT_EQ(itensDoGrupo(*w.RG), itens);
        ASSERT_TRUE(DefineResolucaoPI(&w, "Resolução 905/2009"));
        w.RG->setItemIndex(1);
        // Index 3 is the fourth bimester, July-August, which is why the expected PDF names end in
        // 4.
        w.combomes->setCurrentIndex(3);
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
        const QString texto = textoPdf(amb.pdf(pdf));
        for (const QString& s : {anexo, u"Resolução 905/2009"_s, u"Referência: Julho -"_s})
            EXPECT_TRUE(texto.contains(s)) << s.toStdString();
        // the item's two blanks before "Agosto" are kept
        EXPECT_EQ(w.relatorio().label(periodoPI).caption, "Referência: Julho -  Agosto");
        EXPECT_FALSE(texto.contains("PERIODO: Janeiro a Agosto")) << "the standard titles give way";
    };
    {
        SCOPED_TRACE("anexo I");
        TForm01 w;
        confere(w, {"ANEXO 1 STN", "ANEXO 25 TCE-PI"}, "STN_RREO_ANX014.PDF", "ANEXO XXV", "PERI2");
    }
    {
        SCOPED_TRACE("anexo II");
        TForm02 w;
        confere(w, {"ANEXO 2 STN", "ANEXO 26 TCE-PI"}, "STN_RREO_ANX024.PDF", "ANEXO XXVI", "PERI1");
    }
}

