// The health window end to end on a copy of the demo installation: the
// semester print with its data files, staging file, text file and PDF; the
// participation; the deduction mode kept even by a refused print; the
// bimester list of the states that report by bimester; the link check; the
// minimum-percentage file and its fill of later years; a missing
// minimum-percentage file; the treasury walk.
#include <QFile>
#include <QTemporaryDir>
#include <QValidator>
#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/janelas/PesquisaVinculo.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "rreo/anexo16/IndiceSaudeAnexo16.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "rreo/anexo16/uRREO_ANX16.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/TextoExportado.h"

using namespace Qt::StringLiterals;

using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

double celula(ClientDataSet& cds, int ordem, const char* campo) {
    EXPECT_TRUE(cds.Locate("ORDEM", ordem)) << ordem;
    return cds.FieldByName(campo).AsFloat();
}

QString parametro(AmbienteJanela& amb, const char* campo) {
    return amb.valor(u"SELECT %1 FROM PARAMORC"_s.arg(QLatin1String(campo))).toString().trimmed();
}

struct JanelaAnexo16 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override { ASSERT_TRUE(amb.pronto()); }
};

// Every line of the year's text file against plain sums over the ledgers,
// in reais. Revenue lines: the forecast and twice the year's receipts of
// their sheets. Expense lines (health: function "10", intra-budget expense
// left out): the allocation, its changes to December and twice the year's
// liquidations. The deductions of the health expense, revenue mode: the SUS
// transfers from the Union, the state and other municipalities, the health
// loan and the other SUS revenue, as forecast, changed and received.
void confereLinhasComSomasDoBanco(AmbienteJanela& amb) {
    const QStringList linhas = teste::texto::linhasTexto(amb, u"AN16-560.TXT"_s);
    const QString sd = u"COALESCE(UPPER(S.TIPO), '') = 'SD'"_s;
    // The base (I) is the education annex's line 3: the taxes, each with its
    // fines, interest and overdue debt (ITR's too), and the transfers.
    auto comeca = [](const QStringList& prefixos) {
        QStringList c;
        for (const QString& p : prefixos) c << u"S.CODRE STARTING WITH '%1'"_s.arg(p);
        return c.join(u" OR "_s);
    };
    const QString impostos =
        comeca({u"1112.02"_s, u"1112.08"_s, u"1113.05"_s, u"1112.04.31"_s, u"1112.04.34"_s, u"1112.01"_s});
    const QString multas = comeca({u"1911.38"_s, u"1931.11"_s, u"1913.11"_s, u"1911.39"_s, u"1931.12"_s, u"1913.12"_s,
                                   u"1911.40"_s, u"1931.13"_s, u"1913.13"_s, u"1911.02.03"_s, u"1931.01.03"_s,
                                   u"1913.02.03"_s, u"1911.08"_s, u"1931.04"_s, u"1913.08"_s});
    const QString daUniao = comeca({u"1721.01.02"_s, u"1721.36.00"_s, u"1721.01.05"_s, u"1721.01.32"_s});
    const QString doEstado = comeca({u"1722.01.01"_s, u"1722.01.04"_s, u"1722.01.02"_s, u"1722.22.20"_s});
    const QString susUniao = sd +
                             u" AND SUBSTRING(S.CODRE FROM 1 FOR 4) IN ('1721', '1761', '2121', '2171', '2471') AND "
                             "NOT S.CODRE STARTING WITH '1721.22.30' AND NOT S.CODRE STARTING WITH '1721.22.40' AND "
                             "NOT S.CODRE STARTING WITH '1721.22.50'"_s;
    const QString susEstado = sd +
                              u" AND SUBSTRING(S.CODRE FROM 1 FOR 4) IN ('1722', '1762', '2422', '2472') AND "
                              "NOT S.CODRE STARTING WITH '1722.22.30'"_s;
    const QString susMunicipios = sd +
                                  u" AND SUBSTRING(S.CODRE FROM 1 FOR 4) IN ('1723', '1763', '2423', '2473') AND "
                                  "NOT S.CODRE STARTING WITH '2473.01'"_s;
    const QString outrasSus = sd +
                              u" AND (S.CODRE STARTING WITH '16' OR S.CODRE STARTING WITH '19' OR S.CODRE STARTING "
                              "WITH '2472.01' OR S.CODRE STARTING WITH '2473.01' OR S.CODRE STARTING WITH '1325')"_s;
    const QString operacoes = u"S.CODRE STARTING WITH '2114.02' OR S.CODRE STARTING WITH '2123.02'"_s;
    const QString deducoes = u"S.CODRE STARTING WITH '95' OR S.CODRE STARTING WITH '97'"_s;
    // What no other revenue line takes, within the budget; a sheet of the SUS
    // codes without a type is not a health sheet, so it is taken here too.
    const QString codigosSus =
        u"SUBSTRING(S.CODRE FROM 1 FOR 4) IN ('1721', '1761', '2121', '2171', '2471', '1722', '1762', '2422', "
        "'2472', '1723', '1763', '2423', '2473') OR S.CODRE STARTING WITH '16' OR S.CODRE STARTING WITH '19' OR "
        "S.CODRE STARTING WITH '2472.01' OR S.CODRE STARTING WITH '2473.01' OR S.CODRE STARTING WITH '1325'"_s;
    const QString outras = u"S.EXTRA = 'N' AND NOT S.CODRE STARTING WITH '7' AND NOT ("_s + deducoes +
                           u") AND NOT ("_s +
                           QStringList{impostos, multas, daUniao, doEstado, operacoes}.join(u") AND NOT ("_s) +
                           u") AND NOT ("_s + sd + u" AND ("_s + codigosSus + u"))"_s;

    auto soma = [&](const QString& sql) { return amb.valor(sql).toDouble(); };
    using teste::texto::campo;
    const QString previsto = u"SELECT COALESCE(SUM(S.TOTOR), 0) FROM RECDIS S WHERE (%1)"_s;
    const QString alterado =
        u"SELECT COALESCE(SUM(A.VALOR), 0) FROM RECALP A JOIN RECDIS S ON S.FICHA = A.FICHA "
        "WHERE A.DTLAN <= '2012-12-31' AND (%1)"_s;
    const QString recebido =
        u"SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R JOIN RECDIS S ON S.FICHA = R.FICHA "
        "WHERE R.DTLAN BETWEEN '2012-01-01' AND '2012-12-31' AND (%1)"_s;
    const QString saude = u"D.FUNCAO = '10' AND D.MODALIDADE <> '91' AND D.CATEC STARTING WITH '%1'"_s;
    const QString dotado = u"SELECT COALESCE(SUM(D.DOTAC), 0) FROM DESDIS D WHERE "_s + saude;
    const QString creditado =
        u"SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
        "WHERE A.DTLAN <= '2012-12-31' AND "_s +
        saude;
    const QString liquidado =
        u"SELECT COALESCE(SUM(Q.VALOR), 0) FROM LIQUIDACAO Q JOIN DESPES E ON E.PKEMP = Q.PKEMP "
        "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE Q.DTLIQ BETWEEN '2012-01-01' AND '2012-12-31' AND "_s +
        saude;
    auto receita = [&](const QString& c, double sinal = 1) {
        const double recebida = sinal * soma(recebido.arg(c));
        return campo(sinal * soma(previsto.arg(c))) + campo(recebida) + campo(recebida) + QString(16, u' ');
    };
    auto despesa = [&](const char* categoria) {
        const double liquidada = soma(liquidado.arg(QLatin1String(categoria)));
        return campo(soma(dotado.arg(QLatin1String(categoria)))) +
               campo(soma(creditado.arg(QLatin1String(categoria)))) + campo(liquidada) + campo(liquidada);
    };
    auto deducao = [&](const QString& c) {
        const double recebida = soma(recebido.arg(c));
        return campo(soma(previsto.arg(c))) + campo(soma(alterado.arg(c))) + campo(recebida) + campo(recebida);
    };
    const struct {
        const char* linha;
        QString campos;
    } casos[] = {
        {"RecIPTU      ", receita(impostos)},
        {"RecMul-Fur-DA", receita(multas)},
        {"RecUniao/Muni", receita(susUniao)},
        {"RecEsta/Munic", receita(susEstado)},
        {"RecMuni/Munic", receita(susMunicipios)},
        {"RecOutras SUS", receita(outrasSus)},
        {"RecRec-OpCred", receita(operacoes)},
        {"RecOut-Receit", receita(outras)},
        {"Rec(-)FUNDEF ", receita(deducoes, -1)},
        {"DesPess Encar", despesa("3.1")},
        {"DesJuro Encar", despesa("3.2")},
        {"DesOutr Despe", despesa("3.3")},
        {"DesInvestimen", despesa("4.4")},
        {"DesInver Fina", despesa("4.5")},
        {"DesAmort Divi", despesa("4.6")},
        {"DesDespe TrRs", deducao(u"("_s + susUniao + u") OR ("_s + susEstado + u") OR ("_s + susMunicipios + u")"_s)},
        {"DesDespR OpCr", deducao(operacoes)},
        {"DesDespO ReSu", deducao(outrasSus)},
    };
    ASSERT_EQ(linhas.size(), std::size(casos));
    for (int i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(casos[i].linha);
        EXPECT_EQ(linhas[i].mid(2, 13).toStdString(), casos[i].linha);
        EXPECT_EQ(linhas[i].mid(21).toStdString(), casos[i].campos.toStdString());
    }
}

TEST_F(JanelaAnexo16, SecondSemesterFilesParticipationTextAndPdf) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    TForm16 w;
    w.show();
    // By semester: the two semesters to choose from.
    EXPECT_EQ(w.combomes->count(), 2);
    EXPECT_EQ(w.combomes->itemText(1), "2  - Janeiro  a  Dezembro");
    // The minimum-percentage file the installation ships, with its two rows.
    ClientDataSet indice;
    indice.LoadFromFile(amb.dados("ANX16_INDICE_SAUDE.XML"));
    EXPECT_EQ(indice.RecordCount(), 2);

    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 1);
    EXPECT_TRUE(w.chValor->isVisibleTo(&w));
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(r.textos().contains(
        QString::fromUtf8("Atenção: Os Restos a pagar referentes a este exercício devem estar calculados!!!")));
    EXPECT_EQ(parametro(amb, "STN_ANX16_TIPO"), "R");
    EXPECT_TRUE(DMMS->ANX16 == false);

    ClientDataSet q;
    q.LoadFromFile(amb.dados("RREO_ANX16_462.XML"));
    const double a = celula(q, 1, "ACUMULADA");
    const double b = celula(q, 33, "ACUMULADA") + celula(q, 33, "NPROCESSADO");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_GT(celula(q, 24, "ACUMULADA"), 0);
    EXPECT_EQ(q.FieldByName("BIM").AsString(), "2");

    // The staging file: the main rows, the subfunction rows, then LINHA 62.
    ClientDataSet est;
    est.LoadFromFile(amb.dados("QM58AX16MA.XML"));
    est.Last();
    EXPECT_EQ(est.FieldByName("LINHA").AsInteger(), 62);
    // F is a currency field: the participation to its fourth decimal.
    EXPECT_NEAR(est.FieldByName("F").AsFloat(), b / a * 100, 0.00005);
    int linhasTabela = 0;
    for (q.First(); !q.Eof(); q.Next()) ++linhasTabela;
    EXPECT_EQ(est.RecordCount(), linhasTabela + 1);

    const QString texto = textoPdf(amb.pdf("STN_RREO_ANX162.PDF"));
    QFile::copy(amb.pdf("STN_RREO_ANX162.PDF"), "/tmp/anx16_sem2.pdf");
    for (const char* t :
         {"DEMONSTRATIVO DA RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM SAÚDE", "Referência: - Janeiro a Dezembro",
          "LIMITE CONSTITUCIONAL <%> [( VI - VII f)/ I]",
          "EVOLUÇÃO DO PERCENTUAL MÍNIMO DA DESPESA PRÓPRIA COM SAÚDE DE IMPOSTOS", "% Mínimo a Aplicar",
          "( Por Subfunção)", "Jan a Dez 2012", "processados (e)", "CONTROLE DE RESTOS A PAGAR"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(texto.contains(w.relatorio().label("ppPorc").caption))
        << w.relatorio().label("ppPorc").caption.toStdString();

    const rpt::Document doc = w.relatorio().prepare();
    EXPECT_TRUE(rpt::checkLayout(doc).isEmpty()) << rpt::describeLayoutProblems(rpt::checkLayout(doc)).toStdString();

    amb.confereTexto("AN16-560.TXT", "AN16-560_SEM2.TXT", QDate(2012, 12, 31), {85});
    confereLinhasComSomasDoBanco(amb);
}

// The year's health expense read by the function annex in bimester 6 and by
// this annex in the second semester: the same records, the same amounts.
TEST_F(JanelaAnexo16, HealthRowsMatchTheFunctionAnnex) {
    ASSERT_EQ(parametro(amb, "EMPENHADOSTN"), "N");
    amb.modulo->sqlClasse.setConexao(amb.modulo->Conexao);
    amb.modulo->qrClasse.setConexao(amb.modulo->Conexao);
    ClientDataSet saude, funcoes;
    uRREO_ANX16::Entrada e;
    e.PeriodoInicial = QDate(2012, 1, 1);
    e.PeriodoFinal = QDate(2012, 12, 31);
    e.BIM = "2";
    e.Conexao = &amb.modulo->Conexao;
    TRREO_ANX16::GeraQuadro(saude, e);
    TRREO_ANX2_DESPESA::GeraQuadro(funcoes, {QDate(2012, 11, 1), QDate(2012, 12, 31), 1, false, &amb.modulo->Conexao});
    auto liquidado = [&](const QString& codigo) {
        return funcoes.Locate("GRUPO;FUNCAO;CODIGO", QVariantList{1, "10", codigo})
                   ? funcoes.FieldByName("DLIQ_ACUM").AsFloat()
                   : 0.0;
    };
    EXPECT_GT(celula(saude, 24, "ACUMULADA"), 0);
    EXPECT_NEAR(celula(saude, 24, "ACUMULADA"), liquidado("10"), 0.005);
    int subfuncoes = 0;
    for (saude.First(); !saude.Eof(); saude.Next()) {
        const int ordem = saude.FieldByName("ORDEM").AsInteger();
        if (saude.FieldByName("NATU").AsString() != "B" || ordem == 50) continue;
        const QString codigo = saude.FieldByName("CODIGO").AsString();
        if (saude.FieldByName("NOME").AsString().startsWith("Outras")) continue;
        ++subfuncoes;
        const double a = saude.FieldByName("ACUMULADA").AsFloat();
        EXPECT_NEAR(a, liquidado(codigo), 0.005) << codigo.toStdString();
    }
    EXPECT_GE(subfuncoes, 6);
}

// The demo's rows of every kind the annex reads, each against a statement
// of its own over the ledger's tables (the function and subfunction columns,
// the element digits of the category, prefixes by STARTING WITH): other
// municipalities' SUS money, the other SUS revenue, the health loan, the
// inactive staff, interest, financial investments, amortization and the
// subfunctions the reference budget leaves empty; and the two deductions
// that repeat revenue rows.
TEST_F(JanelaAnexo16, DemoRowsAgreeWithTheirOwnStatements) {
    amb.modulo->sqlClasse.setConexao(amb.modulo->Conexao);
    amb.modulo->qrClasse.setConexao(amb.modulo->Conexao);
    ClientDataSet q;
    uRREO_ANX16::Entrada e;
    e.PeriodoInicial = QDate(2012, 1, 1);
    e.PeriodoFinal = QDate(2012, 12, 31);
    e.BIM = "2";
    e.Conexao = &amb.modulo->Conexao;
    TRREO_ANX16::GeraQuadro(q, e);

    // A row's initial and updated forecast (or allocation) and its amount up
    // to December, by three statements of its own.
    struct Linha {
        int ordem;
        QString condicao;
    };
    const auto confere = [&](const Linha& l, const QString& inicial, const QString& alteracao,
                             const QString& executado) {
        const double a = amb.valor(inicial.arg(l.condicao)).toDouble();
        const double b = amb.valor(alteracao.arg(l.condicao)).toDouble();
        const double c = amb.valor(executado.arg(l.condicao)).toDouble();
        EXPECT_GT(c, 0) << l.ordem;
        EXPECT_NEAR(celula(q, l.ordem, "PREV_INICIAL"), a, 0.005) << l.ordem;
        EXPECT_NEAR(celula(q, l.ordem, "PREV_ATUAL"), a + b, 0.005) << l.ordem;
        EXPECT_NEAR(celula(q, l.ordem, "ACUMULADA"), c, 0.005) << l.ordem;
    };

    const QString previsto = u"SELECT COALESCE(SUM(S.TOTOR), 0) FROM RECDIS S WHERE (%1)"_s;
    const QString alterado =
        u"SELECT COALESCE(SUM(A.VALOR), 0) FROM RECALP A JOIN RECDIS S ON S.FICHA = A.FICHA "
        u"WHERE A.DTLAN <= '31.12.2012' AND (%1)"_s;
    const QString recebido =
        u"SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R JOIN RECDIS S ON S.FICHA = R.FICHA "
        u"WHERE R.DTLAN <= '31.12.2012' AND (%1)"_s;
    const QString sus = u"UPPER(S.TIPO) = 'SD' AND "_s;
    const Linha receitas[] = {
        {10, sus + u"(S.CODRE STARTING WITH '1723' OR S.CODRE STARTING WITH '1763' OR S.CODRE STARTING WITH "
                   u"'2423' OR (S.CODRE STARTING WITH '2473' AND NOT S.CODRE STARTING WITH '2473.01'))"_s},
        {11, sus + u"(S.CODRE STARTING WITH '16' OR S.CODRE STARTING WITH '19' OR S.CODRE STARTING WITH "
                   u"'2472.01' OR S.CODRE STARTING WITH '2473.01' OR S.CODRE STARTING WITH '1325')"_s},
        {12, u"S.CODRE STARTING WITH '2114.02' OR S.CODRE STARTING WITH '2123.02'"_s},
    };
    for (const Linha& l : receitas) confere(l, previsto, alterado, recebido);
    // Rows 29 and 30 deduct what the loan and the other SUS revenue paid.
    EXPECT_NEAR(celula(q, 29, "ACUMULADA"), celula(q, 12, "ACUMULADA"), 0.005);
    EXPECT_NEAR(celula(q, 30, "ACUMULADA"), celula(q, 11, "ACUMULADA"), 0.005);

    // Health expense: function "10", intra-budget expense left out.
    const QString saude = u"D.FUNCAO = '10' AND D.MODALIDADE <> '91' AND "_s;
    const QString dotado = u"SELECT COALESCE(SUM(D.DOTAC), 0) FROM DESDIS D WHERE "_s + saude + u"(%1)"_s;
    const QString creditado =
        u"SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A JOIN DESDIS D ON D.FICHA = A.FICHA "
        u"WHERE A.DTLAN <= '31.12.2012' AND "_s +
        saude + u"(%1)"_s;
    const QString liquidado =
        u"SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L JOIN DESPES E ON E.PKEMP = L.PKEMP "
        u"JOIN DESDIS D ON D.FICHA = E.FICHA WHERE L.DATAE <= '31.12.2012' AND "_s +
        saude + u"(%1)"_s;
    const Linha despesas[] = {
        {17, u"D.CATEC STARTING WITH '3.1'"_s},
        {18, u"D.CATEC STARTING WITH '3.2'"_s},
        {19, u"D.CATEC STARTING WITH '3.3'"_s},
        {22, u"D.CATEC STARTING WITH '4.5'"_s},
        {23, u"D.CATEC STARTING WITH '4.6'"_s},
        {24, u"D.CATEC STARTING WITH '3' OR D.CATEC STARTING WITH '4'"_s},
        {26, u"SUBSTRING(D.CATEC FROM 8 FOR 2) IN ('01', '03')"_s},
    };
    for (const Linha& l : despesas) confere(l, dotado, creditado, liquidado);
    for (const char* subfuncao : {"303", "304", "306"}) {
        ASSERT_TRUE(q.Locate("NATU;CODIGO", QVariantList{"B", subfuncao})) << subfuncao;
        const QString condicao = u"D.SUBFUNCAO = '%1'"_s.arg(subfuncao);
        const double esperado = amb.valor(liquidado.arg(condicao)).toDouble();
        EXPECT_GT(esperado, 0) << subfuncao;
        EXPECT_NEAR(q.FieldByName("ACUMULADA").AsFloat(), esperado, 0.005) << subfuncao;
        EXPECT_NEAR(q.FieldByName("PREV_ATUAL").AsFloat(),
                    amb.valor(dotado.arg(condicao)).toDouble() + amb.valor(creditado.arg(condicao)).toDouble(), 0.005)
            << subfuncao;
    }

    // The minimum percentages ship typed: 15 % in each year, the applied
    // percentage of the four years before.
    ClientDataSet indice;
    indice.LoadFromFile(amb.dados("ANX16_INDICE_SAUDE.XML"));
    ASSERT_TRUE(indice.Locate("SEQ", 2));
    for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(indice.FieldByName(u"ANO%1"_s.arg(i)).AsFloat(), 15) << i;
    ASSERT_TRUE(indice.Locate("SEQ", 1));
    for (int i = 1; i <= 4; ++i) EXPECT_GT(indice.FieldByName(u"ANO%1"_s.arg(i)).AsFloat(), 15) << i;
    EXPECT_TRUE(indice.FieldByName(u"ANO5"_s).IsNull()) << "the year's own figure is the participation line";
}

TEST_F(JanelaAnexo16, ARefusedPrintStillKeepsTheDeductionMode) {
    TForm16 w;
    w.show();
    w.chdeducao->setItemIndex(1);
    w.chdeducaoClick();
    EXPECT_TRUE(w.PAINELVINCULO->isVisibleTo(&w));
    w.editvincpre->setText("003");
    w.editvinccod->setText("001");
    ui::ScriptedResponder r;
    w.BtnImprimirClick();  // no semester chosen
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_TRUE(r.textos().contains("Especifique o Bimestre!"));
    EXPECT_EQ(parametro(amb, "STN_ANX16_TIPO"), "D");
    EXPECT_EQ(parametro(amb, "VINGRUPO_SUS"), "003");
    EXPECT_EQ(parametro(amb, "VINCODIGO_SUS"), "001");

    // Back to the revenue mode: the link is cleared.
    w.chdeducao->setItemIndex(0);
    w.chdeducaoClick();
    w.BtnImprimirClick();
    EXPECT_EQ(parametro(amb, "STN_ANX16_TIPO"), "R");
    EXPECT_TRUE(amb.valor("SELECT VINGRUPO_SUS FROM PARAMORC").isNull());

    // The next opening shows what was kept.
    amb.sql("UPDATE PARAMORC SET STN_ANX16_TIPO = 'D', VINGRUPO_SUS = '003', VINCODIGO_SUS = '001'");
    TForm16 outra;
    outra.show();
    EXPECT_EQ(outra.chdeducao->ItemIndex(), 1);
    EXPECT_TRUE(outra.PAINELVINCULO->isVisibleTo(&outra));
    EXPECT_EQ(outra.editvinccod->text(), "001");
    // The link edits take digits only.
    QString digitado = u"1'"_s;
    int pos = 2;
    EXPECT_EQ(outra.editvincpre->validator()->validate(digitado, pos), QValidator::Invalid);
    digitado = u"12"_s;
    EXPECT_EQ(outra.editvincpre->validator()->validate(digitado, pos), QValidator::Acceptable);
}

TEST_F(JanelaAnexo16, AGroupThatMatchesNoLinkOpensThePicker) {
    TForm16 w;
    w.show();
    int pesquisas = 0;
    w.executaPesquisa = [&](TFrmPesquisaVinculo&) {
        ++pesquisas;
        return int(QDialog::Rejected);
    };
    ui::ScriptedResponder r;
    w.editvincpre->setText("987");
    w.editvincpreExit();
    EXPECT_TRUE(r.textos().contains(QString::fromUtf8("Não existem vinculos iniciando com 987")));
    EXPECT_EQ(pesquisas, 1);
    const QString grupo = amb.valor("SELECT FIRST 1 VINGRUPO FROM VINGRUPO").toString().trimmed();
    w.editvincpre->setText(grupo.left(1));
    w.editvincpreExit();
    EXPECT_EQ(pesquisas, 1);
}

// The "Parâmetros" grid: the five years before the exercise as titles, the
// label column read-only, a text refused in a percentage column, and for the
// exercise 2004 the offer to fill the later years of the minimum row.
TEST_F(JanelaAnexo16, TheMinimumPercentageGrid) {
    amb.sql("UPDATE CADCLI SET MEXER = '2004'");
    TForm16 w;
    w.show();
    w.BitBtn1Click();
    ASSERT_TRUE(w.panelsaude->isVisible());
    ModeloEdicao* m = w.DBGrid->modelo();
    const QList<ColunaGrade>& c = m->colunas();
    ASSERT_EQ(c.size(), 7);
    EXPECT_EQ(c[0].titulo, "ANO");
    EXPECT_TRUE(c[0].somenteLeitura);
    EXPECT_EQ(c[1].titulo, "2000");
    EXPECT_EQ(c[5].titulo, "2004");
    EXPECT_FALSE(c[6].visivel);

    ui::ScriptedResponder r;
    // Row 0 is "% Aplicado" (SEQ 1), row 1 the minimum (SEQ 2).
    EXPECT_FALSE(m->setData(m->index(1, 1), "nove"));
    EXPECT_FALSE(r.textos().isEmpty());
    r.limpa();
    r.responde(ui::Botao::Sim);
    w.DBGrid->setCurrentIndex(m->index(1, 1));
    ASSERT_TRUE(m->setData(m->index(1, 1), "9"));
    w.DBGrid->setCurrentIndex(m->index(1, 2));  // the user leaves the column
    ASSERT_EQ(r.textos().size(), 1);
    EXPECT_EQ(r.textos().first(),
              QString::fromUtf8("Deseja que o Indice de Aplicação Mínima para os Demais Anos Seja Calculado?"));
    w.BitBtn1Click();  // hides the grid and writes the file
    ClientDataSet d;
    d.LoadFromFile(amb.dados("ANX16_INDICE_SAUDE.XML"));
    ASSERT_TRUE(d.Locate("SEQ", 2));
    EXPECT_DOUBLE_EQ(d.FieldByName("ANO1").AsFloat(), 9);
    EXPECT_DOUBLE_EQ(d.FieldByName("ANO2").AsFloat(), 10.2);
    EXPECT_DOUBLE_EQ(d.FieldByName("ANO5").AsFloat(), 15);
}

TEST_F(JanelaAnexo16, AMissingMinimumTableEndsThePrint) {
    TForm16 w;
    w.show();
    ASSERT_TRUE(QFile::remove(amb.dados("ANX16_INDICE_SAUDE.XML")));
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 0);
    w.BtnImprimirClick();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_FALSE(r.textos().isEmpty());
    EXPECT_EQ(amb.previas, 0);
}

// A client in "PR" reports by bimester, each period from 1 January.
TEST(JanelaAnexo16Bimestral, SixBimestersEachFromJanuary) {
    AmbienteJanela amb(u"PR"_s);
    ASSERT_TRUE(amb.pronto());
    TForm16 w;
    w.show();
    // By bimester: the six bimesters to choose from.
    ASSERT_EQ(w.combomes->count(), 6);
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 1);
    EXPECT_FALSE(w.chValor->isVisibleTo(&w));
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    ClientDataSet q;
    q.LoadFromFile(amb.dados("RREO_ANX16_462.XML"));
    const double impostos = amb.valor(
                                   "SELECT COALESCE(SUM(RECEIT.VAREC), 0) FROM RECEIT INNER JOIN RECDIS "
                                   "ON RECDIS.FICHA = RECEIT.FICHA WHERE RECDIS.CODRE LIKE '111%' "
                                   "AND RECEIT.DTLAN <= '30.04.2012'")
                                .toDouble();
    EXPECT_NEAR(celula(q, 2, "ACUMULADA"), impostos, 0.005);
    EXPECT_NEAR(celula(q, 2, "PERIODO"), impostos, 0.005);
    EXPECT_EQ(q.FieldByName("BIM").AsString(), "2");
    const QString texto = textoPdf(amb.pdf("STN_RREO_ANX162.PDF"));
    EXPECT_TRUE(texto.contains("Jan a Abr 2012"));
    EXPECT_FALSE(texto.contains("processados (e)"));
}

// The year-end option follows the list's last item, here the second
// semester: shown and ticked by EMPENHADOSTN, its note printed; the first
// semester hides and clears it.
TEST_F(JanelaAnexo16, TheSecondSemesterClosesTheYear) {
    amb.sql("UPDATE PARAMORC SET EMPENHADOSTN = 'S'");
    TForm16 w;
    w.show();
    ui::ScriptedResponder r;
    teste::janelas::escolheBimestre(w, 1);
    EXPECT_TRUE(w.chValor->isVisibleTo(&w));
    EXPECT_TRUE(w.chValor->isChecked());
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(w.EmpenhadoComoLiquidado());
    EXPECT_TRUE(w.relatorio().find("obs")->visible);
    EXPECT_TRUE(textoPdf(amb.pdf("STN_RREO_ANX162.PDF")).contains(QString::fromUtf8("inscritas em Restos a Pagar")));

    teste::janelas::escolheBimestre(w, 0);
    EXPECT_FALSE(w.chValor->isVisibleTo(&w));
    EXPECT_FALSE(w.chValor->isChecked());
}

TEST(IndiceSaude, FillOfTheLaterYearsFromTheMinimumOfTheFirst) {
    struct Caso {
        double m;
        double anos[4];
    };
    const Caso casos[] = {{9, {10.2, 11.4, 12.6, 15}},
                          {7, {8.6, 10.2, 11.8, 15}},
                          {0, {8.6, 10.2, 11.8, 15}},
                          {16, {15, 15, 15, 15}},
                          {8.33, {0, 0, 0, 15}}};
    QTemporaryDir pasta;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.m);
        ClientDataSet d;
        QFile::remove(pasta.filePath("ANX16_INDICE_SAUDE.XML"));
        Cria_Tabela_Anx16_P441(d, pasta.path() + "/");
        d.LoadFromFile(pasta.filePath("ANX16_INDICE_SAUDE.XML"));
        ASSERT_TRUE(d.Locate("SEQ", 2));
        EXPECT_EQ(d.FieldByName("NOME").AsString(), QString::fromUtf8("% Mínimo a Aplicar"));
        d.Edit();
        if (c.m != 0) d.FieldByName("ANO1").SetAsFloat(c.m);
        PreencheAnosSeguintes(d);
        ASSERT_TRUE(d.Locate("SEQ", 2));
        if (c.m == 8.33) {
            // m + k (15 - m) / 5 to four decimals: 9.664, 10.998, 12.332.
            EXPECT_DOUBLE_EQ(d.FieldByName("ANO2").AsFloat(), 9.664);
            EXPECT_DOUBLE_EQ(d.FieldByName("ANO3").AsFloat(), 10.998);
            EXPECT_DOUBLE_EQ(d.FieldByName("ANO4").AsFloat(), 12.332);
            continue;
        }
        for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(d.FieldByName(u"ANO%1"_s.arg(k + 2)).AsFloat(), c.anos[k]) << k;
    }
    // An existing file is kept as it is.
    ClientDataSet d;
    d.LoadFromFile(pasta.filePath("ANX16_INDICE_SAUDE.XML"));
    d.Locate("SEQ", 1);
    d.Edit();
    d.FieldByName("ANO5").SetAsFloat(17.5);
    d.Post();
    d.SaveToFile(pasta.filePath("ANX16_INDICE_SAUDE.XML"));
    ClientDataSet t;
    Cria_Tabela_Anx16_P441(t, pasta.path() + "/");
    ClientDataSet e;
    e.LoadFromFile(pasta.filePath("ANX16_INDICE_SAUDE.XML"));
    e.Locate("SEQ", 1);
    EXPECT_DOUBLE_EQ(e.FieldByName("ANO5").AsFloat(), 17.5);
}

}  // namespace
