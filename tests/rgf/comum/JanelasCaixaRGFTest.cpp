// The year-end RGF annex windows on a copy of the demo installation: annex V
// consolidated and by entity (the table against plain statements, the PDF,
// the annex data file, the text file against its golden copy), in
// thousands, stopped by a mistyped obligation filter; annex VI against annex
// V and CALCULA_APAGAR, its summary row and its refusals; annex VII over what
// the other RGF annexes posted.
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/UDmMs.h"
#include "core/anexo/Dinheiro.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Mensagens.h"
#include "core/rcl/ArquivosResumoRGF.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "rgf/anexo05/UParamObrigacoes.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo05/Unit559Rel05.h"
#include "rgf/anexo06/Unit559Rel06.h"
#include "rgf/anexo07/Unit559Rel08.h"
#include "suite/ArquivosDemoDigitados.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/GrupoRadioTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/DadosNoSistemaCheio.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/MeioMilhar.h"
#include "tests/comum/TextoExportado.h"
#include "tests/core/digitacao/DigitacaoGrade.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;
using teste::janelas::escolhePeriodoRGF;
using teste::janelas::gravaLojaRCL;
using teste::janelas::resumoRGF;
using teste::janelas::textoPdf;

namespace {

struct Somas {
    double caixa = 0, obrigacoes = 0, liquido = 0;
    int linhas = 0, vazias = 0;
};

// `tolerancia`: in thousands each amount is rounded on its own.
Somas soma(ClientDataSet& cds, const QString& blocos = {}, double tolerancia = 0.005) {
    Somas s;
    cds.SetFiltered(false);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        if (!blocos.isEmpty() && !blocos.contains(cds.FieldByName(u"VINCULADO"_s).AsString())) continue;
        const double c = cds.FieldByName(u"CAIXA"_s).AsFloat(), o = cds.FieldByName(u"OBRIGACOES"_s).AsFloat(),
                     l = cds.FieldByName(u"LIQUIDO"_s).AsFloat();
        EXPECT_NEAR(l, c - o, tolerancia) << cds.FieldByName(u"VINCODIGONOME"_s).AsString().toStdString();
        s.caixa += c;
        s.obrigacoes += o;
        s.liquido += l;
        ++s.linhas;
        if (c == 0 && o == 0 && l == 0) ++s.vazias;
    }
    return s;
}

// Amounts by block and resource ("A/002001"): a statement's rows of
// block, link and amount, added up.
void somaPorRecurso(AmbienteJanela& amb, QMap<QString, double>& m, const QString& sql, const QVariantList& p = {}) {
    db::Consulta q(amb.modulo->Conexao);
    q.setSql(sql);
    q.setParametros(p);
    for (q.abre(); !q.eof(); q.proximo())
        m[q.valor(0).toString() + u'/' + q.valor(1).toString()] += q.valor(2).toDouble();
    q.fecha();
}

// The block of a row: the pension fund's entity (T), else an unlinked
// resource (V), else a linked one.
const QString kBloco = u"CASE WHEN T.TIPO = 8 THEN 'C' WHEN V.TIPO = 'R' THEN 'B' ELSE 'A' END"_s;

// Each resource line of the consolidated year-end text file against plain
// sums: the cash of the resource's bank accounts (ORDCAI by DESCON), and
// its obligations at 31 December. The payables are computed here from the
// commitments themselves rather than by the payables procedure: for the
// extra-budget sheets (3211) committed, cancellations included, less paid;
// for the budget sheets liquidated less paid (DESPES, LIQUIDACAO,
// RATEIO_PAGAMENTO up to the date). Added to them, the ledger's balance
// (credits less debits) of the demo's obligation accounts: 323 and 324, but
// 3237 and the payroll consignments the demo's accountant leaves out. Every
// resource with an amount has its line.
void confereRecursosAnexo5(AmbienteJanela& amb, const QDate& fim) {
    const QString vinculo = u" LEFT JOIN VINCODIGO V ON V.VINGRUPO = %1.VINGRUPO AND V.VINCODIGO = %1.VINCODIGO "_s;
    QMap<QString, double> caixa, obrigacoes;
    somaPorRecurso(amb, caixa,
                   u"SELECT "_s + kBloco +
                       u", B.VINGRUPO || B.VINCODIGO, SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O "
                       u"JOIN DESCON B ON B.CONTA = O.CONTA LEFT JOIN TABEMPRESA T ON T.EMPRESA = B.EMPRESA"_s +
                       vinculo.arg(u"B"_s) + u"GROUP BY 1, 2"_s);
    const QString pago =
        u"COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = E.PKEMP AND R.DTLAN <= ?), 0)"_s;
    const QString empenhos =
        u" FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA LEFT JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"_s +
        vinculo.arg(u"E"_s) + u"WHERE E.PKEMPA IS NULL AND E.DATAE <= ? AND "_s;
    somaPorRecurso(amb, obrigacoes,
                   u"SELECT "_s + kBloco +
                       u", E.VINGRUPO || E.VINCODIGO, SUM(E.VADEM + COALESCE((SELECT SUM(A.VADEM) FROM DESPES A "
                       u"WHERE A.PKEMPA = E.PKEMP AND A.DATAE <= ?), 0) - "_s +
                       pago + u")"_s + empenhos + u"D.BALCO STARTING WITH '3211' GROUP BY 1, 2"_s,
                   {fim, fim, fim});
    somaPorRecurso(amb, obrigacoes,
                   u"SELECT "_s + kBloco +
                       u", E.VINGRUPO || E.VINCODIGO, SUM(COALESCE((SELECT SUM(Q.VALOR) FROM LIQUIDACAO Q "
                       u"WHERE Q.PKEMP = E.PKEMP AND Q.DTLIQ <= ?), 0) - "_s +
                       pago + u")"_s + empenhos + u"D.EXTRA = 'N' GROUP BY 1, 2"_s,
                   {fim, fim, fim});
    somaPorRecurso(amb, obrigacoes,
                   u"SELECT "_s + kBloco +
                       u", C.VINGRUPO || C.VINCODIGO, SUM(COALESCE(C.CREDI, 0) - COALESCE(C.DEBIT, 0)) FROM CONDIA C "
                       u"JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA"_s +
                       vinculo.arg(u"C"_s) +
                       u"WHERE (C.BALCO STARTING WITH '323' OR C.BALCO STARTING WITH '324') AND NOT C.BALCO "
                       u"STARTING WITH '3237' AND NOT C.BALCO LIKE ? GROUP BY 1, 2"_s,
                   {QString::fromLatin1(demo::kObrigacaoExcluida)});

    const QMap<QString, QString> blocos{
        {u"RecVincDis"_s, u"A"_s}, {u"RecNVinDis"_s, u"B"_s}, {u"RecDisRPPS"_s, u"C"_s}};
    QSet<QString> conferidos;
    for (const QString& l : teste::texto::linhasTexto(amb, u"AN05-559.TXT"_s)) {
        const QString chave = blocos.value(l.mid(5, 15).trimmed()) + u'/' + l.mid(58, 10).trimmed();
        SCOPED_TRACE(chave.toStdString());
        EXPECT_EQ(l.mid(26, 32),
                  teste::texto::campo(caixa.value(chave)) + teste::texto::campo(obrigacoes.value(chave)));
        conferidos << chave;
    }
    for (const QMap<QString, double>& m : {caixa, obrigacoes})
        for (auto i = m.cbegin(); i != m.cend(); ++i)
            if (qAbs(i.value()) >= 0.005)
                EXPECT_TRUE(conferidos.contains(i.key())) << i.key().toStdString() << " " << i.value();
}

struct JanelasCaixaRGF : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        MODO_SIGAP = false;
        SIGAP_RGF_ANX5 = SIGAP_RGF_ANX6 = false;
        UsaAudesp = u"N"_s;
        NumPortaria = u"249"_s;
    }
    void TearDown() override {
        MODO_SIGAP = false;
        EntidadeCamara.clear();
    }
    double caixaPorConsulta(bool semCamara) {
        return amb
            .valor(
                u"SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O INNER JOIN DESCON D ON D.CONTA = O.CONTA "_s +
                (semCamara ? u"WHERE D.EMPRESA NOT IN (SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 2)"_s : QString()))
            .toDouble();
    }
};

}  // namespace

TEST_F(JanelasCaixaRGF, Anexo5ConsolidadoEPorEntidade) {
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    TFGF_Anx05 w;
    w.show();
    EXPECT_TRUE(w.PnConsolida->isVisibleTo(&w)) << "the executive chooses first";
    EXPECT_FALSE(w.BtnImprimir->isEnabled());
    EXPECT_TRUE(QFile::exists(amb.dados(u"ANX5_RGF_OBRIGACOES.XML"_s)));

    ui::ScriptedResponder r;
    w.btnConsolidadoClick();
    EXPECT_TRUE(w.BtnImprimir->isEnabled());
    EXPECT_TRUE(w.Memo1->toPlainText().contains(u"Quando Consolidado"_s));
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    const Somas consolidado = soma(w.cdsAnexoV);
    // Every bank account's balance, by a plain query over the cash book.
    EXPECT_NEAR(consolidado.caixa, amb.valor(u"SELECT SUM(CREDI) - SUM(DEBIT) FROM ORDCAI"_s).toDouble(), 0.005);
    EXPECT_NEAR(consolidado.caixa, caixaPorConsulta(false), 0.005);
    EXPECT_GT(consolidado.obrigacoes, 0);
    EXPECT_LT(consolidado.vazias, consolidado.linhas);
    for (const QString b : {u"A"_s, u"B"_s, u"C"_s}) EXPECT_GT(soma(w.cdsAnexoV, b).linhas, 0) << b.toStdString();

    EXPECT_EQ(rpt::describeLayoutProblems(rpt::checkLayout(w.relatorio().prepare())), QString());
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX05.PDF"_s));
    for (const char16_t* texto :
         {u"DEMONSTRATIVO CONSOLIDADO DA DISPONIBILIDADE DE CAIXA", u"RECURSOS VINCULADOS",
          u"TOTAL DOS RECURSOS VINCULADOS (I)", u"RECURSOS NÃO VINCULADOS", u"TOTAL DOS RECURSOS NÃO VINCULADOS (II)",
          u"TOTAL (III) = (I+II)", u"REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES",
          u"Referência: JANEIRO a DEZEMBRO /2012", u"DESTINAÇÃO DE RECURSOS", u"(c) = (a-b)"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString() << "\n"
                                                             << pdf.toStdString();
    const Somas ab = soma(w.cdsAnexoV, u"AB"_s);
    EXPECT_TRUE(pdf.contains(u"TOTAL (III) = (I+II)"_s));
    EXPECT_TRUE(pdf.contains(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ab.caixa, 'f', 2)))
        << ab.caixa << "\n"
        << pdf.toStdString();
    amb.confereTexto(u"AN05-559.TXT"_s, "AN05-559.TXT", QDate(2012, 12, 31), {163}, true);
    confereRecursosAnexo5(amb, QDate(2012, 12, 31));

    // By entity: none of the chamber's accounts, commitments or postings.
    w.btnPoderClick();
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    const Somas entidade = soma(w.cdsAnexoV);
    EXPECT_NEAR(entidade.caixa, caixaPorConsulta(true), 0.005);
    EXPECT_LT(entidade.caixa, consolidado.caixa) << "the chamber's own accounts";
    EXPECT_TRUE(textoPdf(amb.pdf(u"STN_RGF_ANX05.PDF"_s)).contains(u"DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA"_s));
    EXPECT_FALSE(DMMS->RGF_ANX5);
}

// The demo's obligation filters leave the payroll consignments (3231) out of
// the suite's ledger: against the default filters, each resource's
// obligations are lower by the consignments' balance on that resource
// (credits minus debits, by a plain statement over the ledger), and by
// nothing else.
TEST_F(JanelasCaixaRGF, Anexo5SemAsConsignacoesQueOContadorDeixouDeFora) {
    TFGF_Anx05 w;
    w.show();
    ui::ScriptedResponder r;
    w.btnConsolidadoClick();
    auto imprime = [&] {
        w.BtnImprimirClick();
        EXPECT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        QMap<QString, double> m;
        w.cdsAnexoV.SetFiltered(false);
        for (w.cdsAnexoV.First(); !w.cdsAnexoV.Eof(); w.cdsAnexoV.Next())
            m[w.cdsAnexoV.FieldByName(u"VINGRUPO"_s).AsString() + u'/' +
              w.cdsAnexoV.FieldByName(u"VINCODIGO"_s).AsString() + u'/' +
              w.cdsAnexoV.FieldByName(u"VINCULADO"_s).AsString()] += w.cdsAnexoV.FieldByName(u"OBRIGACOES"_s).AsFloat();
        return m;
    };
    const QMap<QString, double> daDemo = imprime();
    {
        ClientDataSet plano, detalhe;
        obrigacoes::CriaPadrao(plano, detalhe, dm->EstadoCliente());
        detalhe.SetDataSetField(nullptr);
    }
    const QMap<QString, double> padrao = imprime();
    ASSERT_EQ(daDemo.keys(), padrao.keys());

    QMap<QString, double> consignacoes;
    db::Consulta q(amb.modulo->Conexao);
    q.setSql(
        u"SELECT A.VINGRUPO, A.VINCODIGO, CASE WHEN T.TIPO = 8 THEN 'C' WHEN V.TIPO = 'R' THEN 'B' ELSE 'A' END, "
        u"CAST(SUM(A.CREDI) - SUM(A.DEBIT) AS DOUBLE PRECISION) FROM CONDIA A INNER JOIN TABEMPRESA T ON "
        u"T.EMPRESA = A.EMPRESA LEFT JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
        u"WHERE A.BALCO LIKE ? GROUP BY 1, 2, 3"_s);
    q.setParametros({QString::fromLatin1(demo::kObrigacaoExcluida)});
    for (q.abre(); !q.eof(); q.proximo())
        consignacoes[q.valor(0).toString() + u'/' + q.valor(1).toString() + u'/' + q.valor(2).toString()] +=
            q.valor(3).toDouble();
    q.fecha();
    double movido = 0;
    for (auto i = padrao.cbegin(); i != padrao.cend(); ++i) {
        EXPECT_NEAR(i.value() - daDemo.value(i.key()), consignacoes.value(i.key()), 0.005) << i.key().toStdString();
        movido += i.value() - daDemo.value(i.key());
    }
    EXPECT_GT(movido, 1000) << "the demo's December consignments";
}

TEST_F(JanelasCaixaRGF, Anexo5ParaComTipoDeFiltroDesconhecido) {
    TFGF_Anx05 w;
    w.show();  // the filter file, when missing
    {
        // The active chart's first filter of a kind the annex does not know,
        // as a file edited by hand would hold it.
        ClientDataSet plano, detalhe;
        obrigacoes::Carrega(plano, detalhe, dm->EstadoCliente());
        plano.SetFilter(u"ATIVO = 'S' "_s);
        plano.SetFiltered(true);
        plano.First();
        ASSERT_FALSE(detalhe.IsEmpty());
        detalhe.First();
        detalhe.Edit();
        detalhe.FieldByName(u"TIPO"_s).SetAsString(u"FILTRA-SE"_s);
        detalhe.Post();
        plano.SaveToFile(obrigacoes::CaminhoArquivo());
        detalhe.SetDataSetField(nullptr);
    }
    ui::ScriptedResponder r;
    w.btnConsolidadoClick();
    w.BtnImprimirClick();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_EQ(amb.previas, 0);
    const QString textos = r.textos().join(u" | "_s);
    EXPECT_TRUE(textos.contains(u"\"FILTRA-SE\""_s)) << textos.toStdString();
    EXPECT_TRUE(textos.contains(u"Parâmetros (Obrigações Financeiras)"_s)) << textos.toStdString();
}

TEST_F(JanelasCaixaRGF, Anexo5EmMilharesNoModoDoTribunal) {
    TFGF_Anx05 w;
    w.show();
    w.PreparaExportacaoMS(0);
    MODO_SIGAP = true;
    w.btnConsolidadoClick();
    w.grunid->setItemIndex(1);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(DMMS->RGF_ANX5);
    EXPECT_TRUE(SIGAP_RGF_ANX5);
    // The data file keeps reais and carries the power; the print is in thousands.
    ClientDataSet f;
    f.LoadFromFile(amb.dados(u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s));
    const Somas arquivo = soma(f);
    EXPECT_NEAR(arquivo.caixa, amb.valor(u"SELECT SUM(CREDI) - SUM(DEBIT) FROM ORDCAI"_s).toDouble(), 0.005);
    QSet<QString> poderes;
    for (f.First(); !f.Eof(); f.Next()) poderes << f.FieldByName(u"PODER"_s).AsString();
    EXPECT_EQ(poderes, (QSet<QString>{u"E"_s, u"L"_s, u"P"_s}));
    const Somas impresso = soma(w.cdsAnexoV, {}, 0.0101);
    EXPECT_NEAR(impresso.caixa, arquivo.caixa / 1000, impresso.linhas * 0.005);
    EXPECT_EQ(rpt::describeLayoutProblems(rpt::checkLayout(w.relatorio().prepare())), QString());
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX05.PDF"_s));
    EXPECT_TRUE(pdf.contains(u"R$ Milhares"_s)) << pdf.toStdString();
}

namespace {

// Sums of the printed rows (the print filter) of annex VI.
std::pair<double, double> somasImpressas(ClientDataSet& cds) {
    double np = 0, disp = 0;
    cds.SetFiltered(true);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        np += cds.FieldByName(u"INSC_NP"_s).AsFloat();
        disp += cds.FieldByName(u"DISPONIBILIDADE"_s).AsFloat();
    }
    return {np, disp};
}

}  // namespace

TEST_F(JanelasCaixaRGF, Anexo6ConsolidadoResumoERecusas) {
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    TFGF_Anx06 w;
    w.show();
    EXPECT_TRUE(w.PnConsolida->isVisibleTo(&w));
    ui::ScriptedResponder r;
    w.btnConsolidadoClick();
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(r.textos().join(u"|"_s).contains(u"Esse Quadro não é possível Exportar, pois há incompatibilidades"_s))
        << r.textos().join(u" | "_s).toStdString();
    EXPECT_FALSE(QFile::exists(arquivos::localiza(amb.demo.exporta, u"AN06-559.TXT"_s)));

    // The net cash is annex V's LIQUIDO for the same choice.
    ClientDataSet v;
    TRGF462DispCaixa::GeraQuadro(v, {.Ano = dm->AnoCliente().toInt(),
                                     .EntidadeCamara = EntidadeCamara,
                                     .EST = dm->EstadoCliente(),
                                     .Conexao = &dm->Conexao});
    ClientDataSet& t = w.cdsAnexoVI;
    t.SetFiltered(false);
    ASSERT_GT(t.RecordCount(), 0);
    for (t.First(); !t.Eof(); t.Next()) {
        ASSERT_TRUE(v.Locate(u"VINGRUPO;VINCODIGO;VINCULADO"_s,
                             {t.FieldByName(u"VINGRUPO"_s).Value(), t.FieldByName(u"VINCODIGO"_s).Value(),
                              t.FieldByName(u"VINCULADO"_s).Value()}));
        EXPECT_NEAR(t.FieldByName(u"DISPONIBILIDADE"_s).AsFloat(), v.FieldByName(u"LIQUIDO"_s).AsFloat(), 0.005);
    }
    // The unprocessed payables inscribed: those of CALCULA_APAGAR at the year's end.
    double np = 0;
    for (t.First(); !t.Eof(); t.Next()) np += t.FieldByName(u"INSC_NP"_s).AsFloat();
    EXPECT_NEAR(np,
                amb.valor(u"SELECT SUM(A.NPROCESSADO) FROM CALCULA_APAGAR('31.12.2012') A INNER JOIN DESPES D ON "
                          u"D.PKEMP = A.PKEMP INNER JOIN DESDIS S ON S.FICHA = D.FICHA WHERE S.EXTRA = 'N' AND "
                          u"EXTRACT(YEAR FROM D.DATAE) = 2012"_s)
                    .toDouble(),
                0.005);
    EXPECT_GT(np, 0);
    const auto [npImpresso, dispImpressa] = somasImpressas(t);
    const auto s = resumoRGF(amb);
    EXPECT_NEAR(s[12].first, npImpresso, 0.005);
    EXPECT_NEAR(s[12].second, dispImpressa, 0.005);

    EXPECT_EQ(rpt::describeLayoutProblems(rpt::checkLayout(w.relatorio().prepare())), QString());
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX06.PDF"_s));
    for (const char16_t* texto :
         {u"DEMONSTRATIVO CONSOLIDADO DOS RESTOS A PAGAR", u"RESTOS A PAGAR INSCRITOS", u"RECURSOS VINCULADOS",
          u"TOTAL DOS RECURSOS NÃO VINCULADOS (II)", u"TOTAL (III) = (I+II)", u"Liquidados e Não Pagos",
          u"Empenhados e Não Liquidados", u"PERIODO: JANEIRO a DEZEMBRO / 2012", u"INSUFICIÊNCIA"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString() << "\n"
                                                             << pdf.toStdString();
}

TEST_F(JanelasCaixaRGF, Anexo6EmMilharesLancaReaisNoResumo) {
    TFGF_Anx06 w;
    w.show();
    MODO_SIGAP = true;
    w.btnPoderClick();
    w.grunid->setItemIndex(1);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(SIGAP_RGF_ANX6);
    ClientDataSet f;
    f.LoadFromFile(amb.dados(u"ANX6_RGF_SIGAP.XML"_s));
    EXPECT_EQ(f.RecordCount(), [&] {
        w.cdsAnexoVI.SetFiltered(false);
        return w.cdsAnexoVI.RecordCount();
    }());
    const auto [np, disp] = somasImpressas(w.cdsAnexoVI);
    const auto s = resumoRGF(amb);
    EXPECT_NEAR(s[12].first, np * 1000, 0.01) << "the summary holds reais";
    EXPECT_NEAR(s[12].second, disp * 1000, 0.01);
    EXPECT_GT(s[12].first, 1000);
}

TEST(JanelasCaixaRGFMA, Anexo6RecusaAPlanilha) {
    AmbienteJanela amb(u"MA"_s);
    ASSERT_TRUE(amb.pronto());
    TFGF_Anx06 w;
    w.show();
    ui::ScriptedResponder r;
    w.btnConsolidadoClick();
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(r.textos().join(u"|"_s).contains(u"O Caminho da Planilha informado não existe !"_s))
        << r.textos().join(u" | "_s).toStdString();
}

// The RGF acceptance: annexes III, IV and VI printed for the third
// four-month period on the demo copy, the personnel and debt totals posted
// as annexes I and II post them, then annex VII.
TEST_F(JanelasCaixaRGF, Anexo7LeOQueOsAnexosLancaramEOsLimitesDaRcl) {
    const double rcl = 130000000.0;
    gravaLojaRCL(amb, std::nullopt, {std::nullopt, 100000000.0, 110000000.0, 120000000.0, std::nullopt, rcl});
    ui::ScriptedResponder r;
    // Annexes I and II post through the same routine.
    PostaResumoRGF({{1, {45000000.0, true, 34.6}},
                    {2, {3000000.0, false, 0}},
                    {3, {2000000.0, false, 0}},
                    {4, {21000000.0, false, 0}},
                    {5, {999.0, false, 0}}});
    {
        TFGF_Anx03 w3;
        w3.show();
        escolhePeriodoRGF(w3, false, 2);
        w3.BtnImprimirClick();
        ASSERT_TRUE(w3.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    }
    {
        TFGF_Anx04 w4;
        w4.show();
        escolhePeriodoRGF(w4, false, 2);
        w4.BtnImprimirClick();
        ASSERT_TRUE(w4.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    }
    std::pair<double, double> anexo6;
    {
        TFGF_Anx06 w6;
        w6.show();
        w6.btnConsolidadoClick();
        w6.BtnImprimirClick();
        ASSERT_TRUE(w6.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        anexo6 = somasImpressas(w6.cdsAnexoVI);
    }
    const auto antes = resumoRGF(amb);

    TFGF_Anx07 w;
    w.show();
    escolhePeriodoRGF(w, false, 2);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    const auto s = resumoRGF(amb);
    for (int ordem : {1, 2, 3, 4, 6, 8, 9}) EXPECT_DOUBLE_EQ(s[ordem].first, antes[ordem].first) << ordem;
    EXPECT_DOUBLE_EQ(s[1].first, 45000000.0);
    EXPECT_DOUBLE_EQ(s[4].first, 21000000.0);
    EXPECT_GT(s[6].first, 0) << "annex III's total";
    EXPECT_GT(s[8].first, 0) << "annex IV's total considered";
    EXPECT_DOUBLE_EQ(s[5].first, rcl * 1.20);
    EXPECT_DOUBLE_EQ(s[7].first, rcl * 0.22);
    EXPECT_DOUBLE_EQ(s[10].first, rcl * 0.16);
    EXPECT_DOUBLE_EQ(s[11].first, rcl * 0.07);
    for (int ordem = 1; ordem <= 11; ++ordem)
        EXPECT_NEAR(s[ordem].second, s[ordem].first / rcl * 100, 0.00005) << ordem;
    EXPECT_NEAR(s[12].first, anexo6.first, 0.005);
    EXPECT_NEAR(s[12].second, anexo6.second, 0.005);
    EXPECT_EQ(resumoRGF(amb, u"P632AX07MA.XML"_s), s) << "the copy holds the rows as printed";

    EXPECT_EQ(rpt::describeLayoutProblems(rpt::checkLayout(w.relatorio().prepare())), QString());
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX07_3QUAD.PDF"_s));
    for (const char16_t* texto :
         {u"DEMONSTRATIVO SIMPLIFICADO DO RELATÓRIO DE GESTÃO FISCAL", u"DESPESA COM PESSOAL", u"DÍVIDA CONSOLIDADA",
          u"GARANTIAS DE VALORES", u"OPERAÇÕES DE CRÉDITO", u"RESTOS A PAGAR", u"% SOBRE A RCL",
          u"PERIODO: ATÉ O 3º QUADRIMESTRE DE 2012", u"156.000.000,00", u"INSCRIÇÃO EM RESTOS A PAGAR NÃO"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString() << "\n"
                                                             << pdf.toStdString();

    // The second four-month period: no remaining payables; the TCE-MS copy
    // takes the database's totals in its row 12, the summary file keeps VI's.
    gravaLojaRCL(amb, std::nullopt, {std::nullopt, 100000000.0, 110000000.0, 120000000.0, std::nullopt, rcl});
    w.PreparaExportacaoMS(1, 0);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(DMMS->RGF_ANX7);
    const QString pdf2 = textoPdf(amb.pdf(u"STN_RGF_ANX07_2QUAD.PDF"_s));
    EXPECT_FALSE(pdf2.contains(u"RESTOS A PAGAR"_s)) << pdf2.toStdString();
    EXPECT_TRUE(pdf2.contains(u"PERIODO: ATÉ O 2º QUADRIMESTRE DE 2012"_s));
    EXPECT_DOUBLE_EQ(resumoRGF(amb)[5].first, 120000000.0 * 1.2);
    EXPECT_NEAR(resumoRGF(amb)[12].first, anexo6.first, 0.005);
    ClientDataSet copia;
    copia.LoadFromFile(amb.dados(u"P632AX07MA.XML"_s));
    ASSERT_TRUE(copia.Locate(u"ORDEM"_s, 12));
    EXPECT_EQ(copia.FieldByName(u"DISCRICAO"_s).AsString(), u"VALOR TOTAL"_s);
    EXPECT_NEAR(copia.FieldByName(u"VALOR01"_s).AsFloat(),
                amb.valor(u"SELECT CAST(COALESCE(SUM(A.VADEM),0) AS NUMERIC(14,2)) FROM DESPES A INNER JOIN DESDIS B "
                          u"ON B.FICHA = A.FICHA WHERE B.BALCO LIKE '3211%' AND (B.RPROC = 'N' OR B.RPROC IS NULL) "
                          u"AND A.VADEM > 0 AND B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)"_s)
                    .toDouble(),
                0.005);
}

// In R$ 1000 a printed amount is the amount in reais divided by 1000 and
// rounded once: a DTP posted by annex I, and the debt limit annex VII
// computes (120 % of the RCL), of an odd number of thousands and 499.96
// reais print that thousand. Kept in the summary's currency field, the
// thousands were rounded to four decimals first: x.49996 became x.5000 and
// printed the even x + 1.
TEST_F(JanelasCaixaRGF, Anexo7EmMilharesArredondaUmaVezDoValorEmReais) {
    // By hand: 100,004,583.30 x 120 / 100 = 120,005,499.96.
    const qint64 rcl = 10000458330, limite = 12000549996;
    const qint64 dtp = teste::quaseMeioMilharAcima(anexo::Centavos(45000000.0));  // 45,001,499.96
    gravaLojaRCL(amb, std::nullopt,
                 {std::nullopt, 100000000.0, 110000000.0, anexo::Reais(rcl), std::nullopt, 130000000.0});
    PostaResumoRGF({{1, {anexo::Reais(dtp), true, 45.0}}});
    TFGF_Anx07 w;
    w.show();
    escolhePeriodoRGF(w, false, 1);
    w.grunid->setItemIndex(1);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_DOUBLE_EQ(resumoRGF(amb)[5].first, anexo::Reais(limite)) << "the summary in reais";
    const QStringList figuras = textoPdf(amb.pdf(u"STN_RGF_ANX07_2QUAD.PDF"_s)).split(QRegularExpression(u"\\s+"_s));
    for (const qint64 reais : {dtp, limite}) {
        const qint64 milhares = reais / 100000;
        ASSERT_TRUE(w.cdsPrint.Locate(u"ORDEM"_s, reais == dtp ? 1 : 5));
        EXPECT_NEAR(w.cdsPrint.FieldByName(u"VALOR01"_s).AsFloat(), anexo::Reais(reais) / 1000, 1e-9)
            << "the cent of reais kept";
        EXPECT_TRUE(figuras.contains(rpt::displayText(double(milhares), u"#,0;-#,0"_s))) << milhares;
        EXPECT_FALSE(figuras.contains(rpt::displayText(double(milhares + 1), u"#,0;-#,0"_s))) << milhares + 1;
    }
}

namespace {

// Picks the third four-month period and prints.
template <class J>
bool imprimeTerceiroQuadrimestre(J& w) {
    clicaItem(*w.OP, 0);
    w.comboQ->setCurrentIndex(2);
    w.BtnImprimirClick();
    return w.UltimaImpressaoCompleta();
}

template <class J>
void confereDiscoCheio(AmbienteJanela& amb) {
    teste::DadosNoSistemaCheio d(amb.demo);
    gravaLojaRCL(amb, std::nullopt, {std::nullopt, 100000000.0, 110000000.0, 120000000.0, std::nullopt, 130000000.0});
    J w;
    w.show();
    d.confereImpressaoNoDiscoCheio([&w] { return imprimeTerceiroQuadrimestre(w); });
}

}  // namespace

// A print on a full disk tells the write failure once; the files it would
// have replaced (the annex table, the limits and summary files the window
// fills, the PDF, the text file) stay as the earlier print left them.
TEST_F(JanelasCaixaRGF, DiscoCheioAnexo3UmaMensagemDeGravacaoEArquivosIntactos) { confereDiscoCheio<TFGF_Anx03>(amb); }
TEST_F(JanelasCaixaRGF, DiscoCheioAnexo4UmaMensagemDeGravacaoEArquivosIntactos) { confereDiscoCheio<TFGF_Anx04>(amb); }
TEST_F(JanelasCaixaRGF, DiscoCheioAnexo7UmaMensagemDeGravacaoEArquivosIntactos) { confereDiscoCheio<TFGF_Anx07>(amb); }

// A print on a full disk, then the window closed while the disk is still
// full: the print's write failure is the only message. The limits file, read
// by the print and not edited, is not written back on close; edited limits
// are, and a failure to save them is told.
TEST_F(JanelasCaixaRGF, Anexo3NoDiscoCheioUmaMensagemPorImpressaoTambemAoFechar) {
    teste::DadosNoSistemaCheio d(amb.demo);
    if (!d.fs.tmpfs()) GTEST_SKIP() << "needs a tmpfs (root): a file-size limit would stop the database too";
    gravaLojaRCL(amb, std::nullopt, {std::nullopt, 100000000.0, 110000000.0, 120000000.0, std::nullopt, 130000000.0});
    const QString limites = amb.dados(u"LIMITES_P632.XML"_s);
    for (const bool editaLimites : {false, true}) {
        SCOPED_TRACE(editaLimites ? "limites editados" : "limites só lidos");
        {
            TFGF_Anx03 w;
            w.show();
            {
                ui::ScriptedResponder r;
                ASSERT_TRUE(imprimeTerceiroQuadrimestre(w)) << r.textos().join(u" | "_s).toStdString();
            }
            if (editaLimites) {
                w.BitBtn3Click();  // the limits grid
                ASSERT_TRUE(w.DBGrid1->modelo()->setData(
                    w.DBGrid1->modelo()->index(0, w.DBGrid1->modelo()->coluna(u"QUAD3"_s)), u"33"_s, Qt::EditRole));
            }
            QFile f(limites);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray antes = f.readAll();
            f.close();
            ui::ScriptedResponder r;
            d.fs.enche();
            EXPECT_FALSE(imprimeTerceiroQuadrimestre(w));
            w.close();
            d.fs.esvazia();
            teste::DadosNoSistemaCheio::confereQueNenhumaCaixaPedeExclusao(r);
            const QStringList esperados = editaLimites ? QStringList{u"ANX07_P632.XML"_s, u"LIMITES_P632.XML"_s}
                                                       : QStringList{u"ANX07_P632.XML"_s};
            ASSERT_EQ(r.caixas().size(), esperados.size()) << r.textos().join(u" | "_s).toStdString();
            for (int i = 0; i < esperados.size(); ++i) {
                EXPECT_TRUE(r.caixas()[i].texto.contains(u"Não foi possível gravar o arquivo "_s + d.dados))
                    << r.caixas()[i].texto.toStdString();
                EXPECT_TRUE(r.caixas()[i].texto.contains(esperados[i])) << r.caixas()[i].texto.toStdString();
            }
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll() == antes) << "the limits file stays whole";
        }
    }
}

// The window opened and printed with the disk already full: the table the
// opening makes anew cannot be written, nor anything the print writes. One
// print, one write-failure message; the files stay as they were.
TEST_F(JanelasCaixaRGF, Anexo3AbertoEImpressoNoDiscoCheioUmaMensagem) {
    teste::DadosNoSistemaCheio d(amb.demo);
    if (!d.fs.tmpfs()) GTEST_SKIP() << "needs a tmpfs (root): a file-size limit would stop the database too";
    gravaLojaRCL(amb, std::nullopt, {std::nullopt, 100000000.0, 110000000.0, 120000000.0, std::nullopt, 130000000.0});
    {
        TFGF_Anx03 w;
        w.show();
        ui::ScriptedResponder r;
        ASSERT_TRUE(imprimeTerceiroQuadrimestre(w)) << r.textos().join(u" | "_s).toStdString();
    }
    const QMap<QString, QByteArray> antes = d.retrato();
    ui::ScriptedResponder r;
    d.fs.enche();
    {
        TFGF_Anx03 w;
        w.show();
        EXPECT_FALSE(imprimeTerceiroQuadrimestre(w));
        w.close();
    }
    d.fs.esvazia();
    teste::DadosNoSistemaCheio::confereQueNenhumaCaixaPedeExclusao(r);
    ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(r.caixas().first().texto.contains(u"Não foi possível gravar o arquivo "_s + d.dados))
        << r.caixas().first().texto.toStdString();
    EXPECT_TRUE(r.caixas().first().texto.contains(d.fs.motivoEsperado())) << r.caixas().first().texto.toStdString();
    const QMap<QString, QByteArray> depois = d.retrato();
    EXPECT_EQ(depois.keys(), antes.keys());
    for (auto a = antes.cbegin(); a != antes.cend(); ++a)
        EXPECT_TRUE(depois.value(a.key()) == a.value()) << a.key().toStdString() << " changed";
}

// "Parâmetros" opened and closed with nothing changed (a limit typed over
// and typed back as it stood) writes nothing: another window with the grid
// open and a limit typed then saves it without being told that the file
// changed.
TEST_F(JanelasCaixaRGF, Anexo3ParametrosFechadosSemDigitarNaoGravamOArquivo) {
    const QString limites = amb.dados(u"LIMITES_P632.XML"_s);
    TFGF_Anx03 outra;
    outra.show();
    outra.BitBtn3Click();
    auto* mo = outra.DBGrid1->modelo();
    ASSERT_TRUE(mo->setData(mo->index(0, mo->coluna(u"QUAD3"_s)), u"33"_s, Qt::EditRole));

    TFGF_Anx03 w;
    w.show();
    w.BitBtn3Click();
    auto* m = w.DBGrid1->modelo();
    const QString comoEsta = m->data(m->index(0, m->coluna(u"QUAD1"_s)), Qt::EditRole).toString();
    teste::digita(w.DBGrid1, 0, u"QUAD1"_s, u"33"_s);
    teste::digita(w.DBGrid1, 0, u"QUAD1"_s, comoEsta);
    const QByteArray nome = QFile::encodeName(limites);
    struct stat antes {};
    ASSERT_EQ(::stat(nome.constData(), &antes), 0);
    const QByteArray bytes = arquivos::leArquivo(limites);
    ui::ScriptedResponder r;
    w.BitBtn3Click();
    EXPECT_FALSE(w.Panel4->isVisible());
    w.close();
    struct stat depois {};
    ASSERT_EQ(::stat(nome.constData(), &depois), 0);
    EXPECT_EQ(depois.st_ino, antes.st_ino) << "the file was replaced";
    EXPECT_TRUE(arquivos::leArquivo(limites) == bytes);

    outra.BitBtn3Click();
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_FALSE(outra.Panel4->isVisible());
    ClientDataSet c;
    c.LoadFromFile(limites);
    ASSERT_TRUE(c.Locate(u"TIPO"_s, u"DGC"_s));
    EXPECT_EQ(c.FieldByName(u"QUAD3"_s).AsFloat(), 33);
}
