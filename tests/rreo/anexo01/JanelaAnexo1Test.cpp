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

#include <array>
#include <memory>
#include <vector>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/DadosParametros.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/rotinas/Rotinas.h"
#include "core/comum/RegistroJanelas.h"
#include "core/dados/UDmMs.h"
#include "core/anexo/Dinheiro.h"
#include "platform/dataset/FieldValues.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/BaseAnexos.h"
#include "tests/comum/DemoCompartilhada.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/MeioMilhar.h"
#include "tests/comum/TextoExportado.h"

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

// The lines of the text file against plain sums over the ledgers, in the
// file's unit (each row with codes divided and rounded to the cent, each
// total the sum of its rows as printed).
//
// Revenue (the layout without the intra-budget detail), the year's receipts
// to the period's end of the budget's sheets whose code starts with one of
// the row's prefixes and with none of its exclusions; the patrimonial rows
// also take the receipts posted against a deduction sheet of their code.
// Expense: the credits to the period's end, the period's liquidations (the
// category of the commitment, the type of its allocation) and the year's
// commitments to the period's end (reserve commitments and what cancels
// them left out); the pension fund's reserve takes its allocation's credits
// by its own rule.
struct LinhaReceita {
    const char* codigo;              // as in the file, after "01Rec"
    QStringList prefixos;            // of the sheet's code; empty: a total, or a row without codes
    QStringList exclusoes = {};      // prefixes left out
    std::vector<int> parcelas = {};  // a total: the indexes of its rows in this table
    bool deducao = false;            // also counts receipts against a deduction sheet of the code
};

void confereLinhasComSomasDoBanco(AmbienteJanela& amb, const QDate& inicio, const QDate& fim, int divisor) {
    const QStringList linhas = teste::texto::linhasTexto(amb, u"AN01-560.TXT"_s);
    // In the print's unit to the cent of reais, totals summed before the file
    // rounds them to its cents.
    auto unidade = [divisor](double reais) { return reais / divisor; };
    auto soma = [&](const QString& sql, const QVariantList& p) {
        return db::valorUnico(amb.modulo->Conexao, sql, p).toDouble();
    };
    using teste::texto::prefixos;

    // Indexes below are positions in this table, which is the file's order.
    const std::vector<LinhaReceita> receitas = {
        {"410000000", {}, {}, {1, 5, 8, 14, 18, 23, 25, 31}},  // 0 current revenue
        {"411000000", {}, {}, {2, 3, 4}},
        {"411110200", {"111"}},
        {"411200000", {"112"}},
        {"411300000", {"113"}},
        {"412000000", {}, {}, {6, 7}},  // 5
        {"412100000", {"121"}},
        {"412200000", {"122", "123"}},
        {"413000000", {}, {}, {9, 10, 11, 12, 13}},
        {"413100000", {"131"}, {}, {}, true},
        {"413200000", {"132"}, {}, {}, true},  // 10
        {"413300000", {"133"}, {}, {}, true},
        {"413400000", {"134"}, {}, {}, true},
        {"413900000", {"139"}, {}, {}, true},
        {"414000000", {}, {}, {15, 16, 17}},
        {"414100000", {"141"}},  // 15
        {"414200000", {"142"}},
        {"414900000", {"149"}},
        {"415000000", {}, {}, {19, 20, 21, 22}},
        {"415100000", {"151"}},
        {"415200000", {"152"}},  // 20
        {"415300000", {"153"}},
        {"415900000", {"159"}},
        {"415000000", {}, {}, {24}},  // services
        {"415100000", {"16"}},
        {"417000000", {}, {}, {26, 27, 28, 29, 30}},  // 25
        {"417200000", {"172", "97", "95"}},
        {"417300000", {"173"}},
        {"417400000", {"174"}},
        {"417500000", {"175"}},
        {"417600000", {"176"}},  // 30
        {"419000000", {}, {}, {32, 33, 34, 35}},
        {"419100000", {"191"}},
        {"419200000", {"192"}},
        {"419300000", {"193"}},
        {"419900000", {"199"}},                       // 35
        {"420000000", {}, {}, {37, 40, 43, 44, 52}},  // capital revenue
        {"421000000", {}, {}, {38, 39}},
        {"421100000", {"211"}, {"2115"}},
        {"421200000", {"212"}, {"2122"}},
        {"422000000", {}, {}, {41, 42}},  // 40
        {"422100000", {"221"}},
        {"422200000", {"222"}},
        {"423000000", {"23"}},
        {"424000000", {}, {}, {45, 46, 47, 48, 49, 50, 51}},
        {"424200000", {"242"}},  // 45
        {"424300000", {"243"}},
        {"424400000", {"244"}},
        {"424500000", {"245"}},
        {"424500000", {}},
        {"424700000", {"247"}},  // 50
        {"424700000", {}},
        {"425000000", {}, {}, {53, 54, 55}},
        {"425200000", {"252"}},
        {"425400000", {"254"}},
        {"425900000", {"259"}},         // 55
        {"472000000", {"721", "722"}},  // intra-budget
        {"473000000", {"731", "732", "733", "734", "739"}},
        {"475000000", {"76"}},
        {"476000000", {"7", "8"}, {"731", "732", "733", "734", "739", "721", "722", "76"}},
        {"421150000", {}, {}, {61, 64}},  // 60 refinancing
        {"421150000", {}, {}, {62, 63}},
        {"421150000", {"2115"}},
        {"421150000", {}},
        {"421200000", {}, {}, {65, 66}},
        {"421200000", {"2122"}},  // 65
        {"421150000", {}},
    };
    std::vector<double> valores(receitas.size(), 0.0);
    for (size_t i = 0; i < receitas.size(); ++i) {
        const LinhaReceita& r = receitas[i];
        if (r.prefixos.isEmpty()) continue;
        QString teste = prefixos(u"S.CODRE"_s, r.prefixos);
        if (r.deducao) teste = u"("_s + teste + u" OR "_s + prefixos(u"T.CODRE"_s, r.prefixos) + u")"_s;
        if (!r.exclusoes.isEmpty()) teste += u" AND NOT "_s + prefixos(u"S.CODRE"_s, r.exclusoes);
        valores[i] =
            unidade(soma(u"SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R JOIN RECDIS S ON S.FICHA = R.FICHA "
                         "LEFT JOIN RECDIS T ON T.FICHA = R.FICHADEDUZ WHERE S.EXTRA = 'N' AND R.DTLAN <= ? "
                         "AND "_s +
                             teste,
                         {fim}));
    }
    // Totals after their rows: the table lists every total before its rows,
    // so they are summed from the last to the first.
    for (size_t i = receitas.size(); i-- > 0;)
        if (!receitas[i].parcelas.empty()) {
            double total = 0;
            for (int p : receitas[i].parcelas) total += valores[p];
            valores[i] = total;
        }
    const QString cabeca = fim.toString(u"yyyyMM"_s) + FormataValorSinal(0);
    ASSERT_GE(linhas.size(), receitas.size());
    for (size_t i = 0; i < receitas.size(); ++i) {
        SCOPED_TRACE(u"revenue %1, %2"_s.arg(i).arg(QLatin1String(receitas[i].codigo)).toStdString());
        EXPECT_EQ(linhas[i].toStdString(), (u"01Rec"_s + AjustaTamanho(15, QLatin1String(receitas[i].codigo)) + cabeca +
                                            FormataValorSinal(valores[i]) + QString(16, u' '))
                                               .toStdString());
    }

    struct LinhaDespesa {
        const char* codigo;  // after "01Des"
        QString teste;       // on the allocation D; empty: a total or a row without codes
        std::vector<int> parcelas = {};
        QString creditos = {};  // the allocations whose credits count, when not those of `teste`
    };
    const QString semIntra = u" AND SUBSTRING(%1CATEC FROM 5 FOR 2) <> '91'"_s;
    auto categoria = [&](const char* c, bool intra = true) {
        return u"%1CATEC STARTING WITH '"_s + QLatin1String(c) + u"'"_s + (intra ? semIntra : QString());
    };
    const std::vector<LinhaDespesa> despesas = {
        {"3000000", {}, {1, 2, 3}},
        {"3310000", categoria("3.1")},
        {"3320000", categoria("3.2")},
        {"3330000", categoria("3.3")},
        {"3400000", {}, {5, 6, 7}},
        {"3440000", categoria("4.4")},
        {"3450000", categoria("4.5")},
        {"3460000", categoria("4.6") + u" AND NOT %1CATEC STARTING WITH '4.6.90.76' AND NOT %1CATEC STARTING WITH "
                                       "'4.6.90.77'"_s},
        {"3999900", categoria("9.9", false) + u" AND COALESCE(D.TIPO, '') <> 'PR'"_s},
        {"3999900",
         categoria("7", false),
         {},
         u"(D.CATEC STARTING WITH '9' AND D.TIPO = 'PR') OR D.CATEC STARTING "
         "WITH '7'"_s},
        {"3469076", categoria("4.6.90.76", false)},
        {"3469077", categoria("4.6.90.77", false)},
        {"3469076", {}},
        {"3469077", {}},
    };
    std::vector<std::array<double, 3>> desp(despesas.size(), {0, 0, 0});
    for (size_t i = 0; i < despesas.size(); ++i) {
        const LinhaDespesa& d = despesas[i];
        if (d.teste.isEmpty()) continue;
        const QString naDotacao = QString(d.teste).replace(u"%1"_s, u"D."_s);
        const QString noEmpenho = QString(d.teste).replace(u"%1"_s, u"E."_s);
        const QString creditos = d.creditos.isEmpty() ? naDotacao : d.creditos;
        desp[i] = {
            unidade(soma(u"SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
                         "WHERE A.DTLAN <= ? AND ("_s +
                             creditos + u")"_s,
                         {fim})),
            unidade(soma(u"SELECT COALESCE(SUM(Q.VALOR), 0) FROM LIQUIDACAO Q JOIN DESPES E ON E.PKEMP = Q.PKEMP "
                         "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE Q.DTLIQ BETWEEN ? AND ? AND ("_s +
                             noEmpenho + u")"_s,
                         {inicio, fim})),
            unidade(soma(u"SELECT COALESCE(SUM(E.VADEM), 0) FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                         "WHERE E.DATAE <= ? AND E.TPEM <> 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES X WHERE "
                         "X.PKEMP = E.PKEMPA AND X.TPEM = 'RD') AND ("_s +
                             QString(noEmpenho).replace(u"D.TIPO"_s, u"E.TIPO"_s) + u")"_s,
                         {fim})),
        };
    }
    for (size_t i = despesas.size(); i-- > 0;)
        for (int p : despesas[i].parcelas)
            for (int c = 0; c < 3; ++c) desp[i][c] += desp[p][c];
    ASSERT_EQ(linhas.size(), receitas.size() + despesas.size() + 1);
    for (size_t i = 0; i < despesas.size(); ++i) {
        SCOPED_TRACE(u"expense %1, %2"_s.arg(i).arg(QLatin1String(despesas[i].codigo)).toStdString());
        EXPECT_EQ(linhas[receitas.size() + i].toStdString(),
                  (u"01Des"_s + AjustaTamanho(15, QLatin1String(despesas[i].codigo)) + cabeca +
                   FormataValorSinal(desp[i][0]) + FormataValorSinal(desp[i][1]) + FormataValorSinal(desp[i][2]))
                      .toStdString());
    }
}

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
    QHash<QString, QString> percentuaisEmReais;        // "GRUPO/ORDEM field" -> percentage, R$ 1 of the bimester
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
            percentuaisEmReais.clear();
            for (const char* campo : {"DOT_ATUAL", "DLIQ_ACUM"}) emReais[80][campo] = des.FieldByName(campo).AsFloat();
        } else {
            // thousands: the R$ 1 figures divided, to the cent of reais
            EXPECT_DOUBLE_EQ(dotacao, emReais[80]["DOT_ATUAL"] / 1000);
            EXPECT_DOUBLE_EQ(liquidado, emReais[80]["DLIQ_ACUM"] / 1000);
        }
        // Every percentage, of data rows and subtotals alike, is the one of
        // the amounts in reais: the same in both units ("RECEITA
        // AGROPECUARIA", 39,414 of 40,000, is 98,53 in both).
        for (auto [tabela, campos] :
             {std::pair{&rec, QStringList{"PERC1", "PERC2"}}, std::pair{&des, QStringList{"DEMP_PERC", "DLIQ_PERC"}}})
            for (tabela->First(); !tabela->Eof(); tabela->Next())
                for (const QString& campo : campos) {
                    const QString chave = u"%1/%2 %3"_s.arg(tabela->FieldByName("GRUPO").AsString(),
                                                            tabela->FieldByName("ORDEM").AsString(), campo);
                    const Field f = tabela->FieldByName(campo);
                    const QString valor = f.IsNull() ? u"nulo"_s : QString::number(f.AsFloat(), 'g', 17);
                    if (c.unidade == 0)
                        percentuaisEmReais[chave] = valor;
                    else
                        EXPECT_EQ(valor.toStdString(), percentuaisEmReais.value(chave).toStdString())
                            << chave.toStdString();
                }
        ASSERT_TRUE(des.Locate("ORDEM", 80));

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

        // The staging file: every revenue row, then every expense row, the
        // amounts as its currency fields hold them (in thousands, four of the
        // five decimals of the cent of reais).
        using field_values::roundCurrency;
        ClientDataSet xml;
        xml.LoadFromFile(amb.dados("QM58AX01MA.XML"));
        EXPECT_EQ(xml.RecordCount(), rec.RecordCount() + des.RecordCount());
        ASSERT_TRUE(xml.Locate("TIPO;LINHA", QVariantList{"D", des.FieldByName("LINHAMA").AsInteger()}));
        EXPECT_DOUBLE_EQ(xml.FieldByName("D").AsFloat(), roundCurrency(dotacao));
        EXPECT_DOUBLE_EQ(xml.FieldByName("H").AsFloat(), roundCurrency(liquidado));

        // The filled copy of the workbook: an expense line takes the updated
        // allocation into D and the bimester's liquidation into G.
        const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
        ASSERT_EQ(abertos.size(), 1) << r.textos().join(" | ").toStdString();
        office::PastaTrabalhoLida copia;
        ASSERT_TRUE(copia.abre(abertos[0].valor));
        ASSERT_TRUE(copia.selecionaPlanilha("Anexo I - BO"));
        const QString n = QString::number(des.FieldByName("LINHAMA").AsInteger());
        EXPECT_EQ(copia.celula("A4").toString(), amb.cliente());
        EXPECT_EQ(copia.celula("A8").toString(), c.periodo);
        EXPECT_EQ(copia.celula("J10").toString(), c.unidade ? "R$ 1.000,00" : "R$ 1,00");
        EXPECT_EQ(copia.celula("A112").toString(), "FONTE: " + amb.cliente());
        EXPECT_DOUBLE_EQ(copia.celula("B" + n).toDouble(), roundCurrency(des.FieldByName("DOT_INICIAL").AsFloat()));
        EXPECT_DOUBLE_EQ(copia.celula("D" + n).toDouble(), roundCurrency(dotacao));
        EXPECT_DOUBLE_EQ(copia.celula("G" + n).toDouble(), roundCurrency(des.FieldByName("DLIQ_PER").AsFloat()));
        EXPECT_DOUBLE_EQ(copia.celula("J" + n).toDouble(), roundCurrency(des.FieldByName("SALDO").AsFloat()));
        // a revenue line: the bimester into D, the year to date into G
        ASSERT_TRUE(rec.Locate("ORDEM", 10));
        const QString m = QString::number(rec.FieldByName("LINHAMA").AsInteger());
        ASSERT_NE(m, "0");
        EXPECT_DOUBLE_EQ(copia.celula("D" + m).toDouble(), roundCurrency(rec.FieldByName("PERIODO").AsFloat()));
        EXPECT_DOUBLE_EQ(copia.celula("G" + m).toDouble(), roundCurrency(rec.FieldByName("ACUMULADA").AsFloat()));

        // The text file: header, then the lines of the layout.
        const QDate fim = QDate(2012, 2 * bimestre, 1).addMonths(1).addDays(-1);
        amb.confereTexto("AN01-560.TXT", c.golden, fim, {74, 90});
        confereLinhasComSomasDoBanco(amb, QDate(2012, 2 * bimestre - 1, 1), fim, c.unidade ? 1000 : 1);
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

