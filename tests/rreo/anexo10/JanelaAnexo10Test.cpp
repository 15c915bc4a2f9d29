// The education window end to end on a copy of the demo installation: the
// annex file and its minimums file, the empty staging file, the PDF with
// both minimum lines, the text file against golden files, the TCE-MS preset,
// the SIGAP files, the reserve setting given back on every close, a failed
// print and a minimums file that cannot be written.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "core/dados/UDmMs.h"
#include "platform/db/Auxiliares.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/Numeros.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/DadosNoSistemaCheio.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/TextoExportado.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;
using teste::janelas::escolheBimestre;
using teste::janelas::textoPdf;

namespace {

using Quadro = std::map<int, std::map<QString, QVariant>>;

Quadro le(const QString& arquivo) {
    ClientDataSet c;
    c.LoadFromFile(arquivo);
    Quadro q;
    for (c.First(); !c.Eof(); c.Next())
        for (const FieldDef& f : c.FieldDefs())
            q[c.FieldByName(u"SEQ"_s).AsInteger()][f.name] = c.FieldByName(f.name).Value();
    return q;
}

// A copy of a printed PDF in LC101_PASTA_PDF_LEIAUTE, when set, to look at
// its pages.
void guardaPdf(const QString& pdf, const QString& nome) {
    const QString pasta = qEnvironmentVariable("LC101_PASTA_PDF_LEIAUTE");
    if (pasta.isEmpty()) return;
    QDir().mkpath(pasta);
    QFile::remove(pasta + u'/' + nome);
    QFile::copy(pdf, pasta + u'/' + nome);
}

double num(const Quadro& q, int seq, const QString& campo) { return q.at(seq).at(campo).toDouble(); }

// The lines of the text file against plain sums over the ledgers, in reais.
// Revenue lines: the updated forecast (first bimester only) and the year's
// receipts to the period's end of the sheets of their codes, types and
// resource links; the FUNDEB contributions as positive amounts. Expense
// lines: the allocation (first bimester only) of the budget's records and its
// changes to the period's end, then the bimester's and the year's
// liquidations, each by the classification of the record and the resource
// link of the allocation or of the commitment; the rows that copy another
// carry its year's amount only.
struct ReceitaAnexo10 {
    const char* exportar;
    QString condicao;     // on the sheet S and its link V; empty: always 0
    bool fundeb = false;  // a contribution to the fund: absolute values
};
struct DespesaAnexo10 {
    const char* exportar;
    QString condicao;  // on the allocation D, the link V and "%L", who owns the link; empty: 0 or a copy
    double copia = 0;  // the year's amount of the row copied
};

void confereLinhasComSomasDoBanco(AmbienteJanela& amb, const QDate& inicio, const QDate& fim) {
    const QStringList linhas = teste::texto::linhasTexto(amb, u"AN10-560.TXT"_s);
    auto soma = [&](const QString& sql, const QVariantList& p = {}) {
        return db::valorUnico(amb.modulo->Conexao, sql, p).toDouble();
    };
    const bool primeiro = inicio.month() == 1;
    const QString ano = fim.toString(u"yyyyMM"_s);
    auto codigos = [](std::initializer_list<const char*> ps) {
        QStringList t;
        for (const char* p : ps) t << u"S.CODRE STARTING WITH '"_s + QLatin1String(p) + u"'"_s;
        return u"("_s + t.join(u" OR "_s) + u")"_s;
    };
    auto ed = [&](std::initializer_list<const char*> ps) { return codigos(ps) + u" AND S.TIPO = 'ED'"_s; };
    const QString educacao = u" AND S.TIPO IN ('ED', 'EF', 'EI', 'QE')"_s;
    auto vinculo = [](const char* tipo) { return u" AND V.TIPO = '"_s + QLatin1String(tipo) + u"'"_s; };
    auto fundeb = [](const char* mascara) { return u"S.CODRE STARTING WITH '"_s + QLatin1String(mascara) + u"'"_s; };
    auto fu = [&](const char* p) { return codigos({p}) + u" AND S.TIPO = 'FU'"_s; };

    const ReceitaAnexo10 receitas[] = {
        {"IMPOSTO", ed({"1112.02"})},
        {"MULTJURDIV", ed({"1911.38"})},
        {"DIVATIVIMP", ed({"1931.11"})},
        {"MULTJURIMP", ed({"1913.11"})},
        {"DEDUC_IPTU", {}},
        {"ITBI", ed({"1112.08"})},
        {"MULTAITBI", ed({"1911.39"})},
        {"DIVATVITBI", ed({"1931.12"})},
        {"MULDIVITBI", ed({"1913.12"})},
        {"DEDUC_ITBI", {}},
        {"ISS", ed({"1113.05"})},
        {"MULTASISS", ed({"1911.40"})},
        {"DIVATVISS", ed({"1931.13"})},
        {"MULTDIVISS", ed({"1913.13"})},
        {"DEDUC_ISS", {}},
        {"IRRF", ed({"1112.04.31", "1112.04.34"})},
        {"MULTASIRRF", ed({"1911.02.03"})},
        {"DIVATVIRRF", ed({"1931.01.03"})},
        {"DEDUC_IRRF", {}},
        {"ITR", ed({"1112.01"})},
        {"MULTASITR", ed({"1911.08"})},
        {"DIVATVITR", ed({"1931.04"})},
        {"MULDIVITR", ed({"1913.08"})},
        {"DEDUC_ITR", {}},
        {"FPMALIN_B", ed({"1721.01.02"}) + u" AND NOT S.CODRE STARTING WITH '1721.01.02.02'"_s},
        {"FPMALIN_D", ed({"1721.01.02.02"})},
        {"ICMS", ed({"1722.01.01"})},
        {"LC 87/96", ed({"1721.36.00"})},
        {"IPI/EXPORT", ed({"1722.01.04"})},
        {"IPVA", ed({"1722.01.02"})},
        {"IOF-OURO", ed({"1721.01.32", "1722.22.20"})},
        {"SALED-FNDE", codigos({"1721.35.01"}) + educacao + vinculo("U")},
        {"D+TRANSFND",
         codigos({"1721.35"}) + u" AND NOT S.CODRE STARTING WITH '1721.35.01'"_s + educacao + vinculo("U")},
        {"AplFinFNDE", codigos({"1325"}) + educacao + vinculo("U")},
        {"TRANSFCONV", codigos({"176", "247"}) + u" AND S.TIPO IN ('ED', 'EF', 'EI')"_s + vinculo("O")},
        {"AplFinCONV", codigos({"1325"}) + educacao + vinculo("O")},
        {"OPERCREDED", codigos({"2114.01.00", "2123.01.00"}) + educacao},
        {"OUTRASRECE", {}},
        {"FPM-RED", fundeb("9721.01.02"), true},
        {"ICMS-RED", fundeb("9722.01.01"), true},
        {"LC87-96-RE", fundeb("9721.36.00"), true},
        {"IPI/EXP-RE", fundeb("9722.01.04"), true},
        {"ITR-RED", fundeb("9721.01.05"), true},
        {"IPVA-RED", fundeb("9722.01.02"), true},
        {"TRANSFUNDE", fu("1724.01")},
        {"COMPLEFUND", fu("1724.02")},
        {"APLICFINAN", fu("1325")},
    };
    QStringList esperadas;
    std::map<QString, double> recebido;
    for (const ReceitaAnexo10& r : receitas) {
        double previsto = 0, acumulado = 0;
        if (!r.condicao.isEmpty()) {
            const QString folhas =
                u"FROM RECDIS S LEFT JOIN VINCODIGO V ON V.VINGRUPO = S.VINGRUPO AND "
                "V.VINCODIGO = S.VINCODIGO WHERE "_s +
                r.condicao;
            previsto = soma(u"SELECT COALESCE(SUM(S.TOTOR), 0) "_s + folhas) +
                       soma(
                           u"SELECT COALESCE(SUM(A.VALOR), 0) FROM RECALP A WHERE A.DTLAN <= ? AND A.FICHA IN "
                           "(SELECT S.FICHA "_s +
                               folhas + u")"_s,
                           {fim});
            acumulado = soma(
                u"SELECT COALESCE(SUM(R.VAREC), 0) FROM RECEIT R WHERE R.DTLAN <= ? AND R.FICHA IN "
                "(SELECT S.FICHA "_s +
                    folhas + u")"_s,
                {fim});
            if (r.fundeb) previsto = std::abs(previsto), acumulado = std::abs(acumulado);
        }
        recebido[QLatin1String(r.exportar)] = acumulado;
        esperadas << u"10Rec"_s + AjustaTamanho(10, QLatin1String(r.exportar)) + ano +
                         FormataValorSinal(primeiro ? previsto : 0) + FormataValorSinal(acumulado) + QString(32, u' ');
    }

    auto funcao12 = [](const char* subfuncao) {
        return u"D.CFPRO STARTING WITH '12."_s + QLatin1String(subfuncao) + u"'"_s;
    };
    auto tipos = [](std::initializer_list<const char*> ts) {
        QStringList t;
        for (const char* x : ts) t << u"'"_s + QLatin1String(x) + u"'"_s;
        return u" AND D.TIPO IN ("_s + t.join(u", "_s) + u")"_s;
    };
    const QString proprio = u" AND (V.TIPO = 'R' OR V.TIPO IS NULL)"_s;
    // The commitment's (or the allocation's) resource link is, or is not,
    // that of a sheet of the given codes.
    auto vinculoDe = [](const char* codigos, bool de = true) {
        return QString(de ? u" AND "_s : u" AND NOT "_s) +
               u"EXISTS (SELECT 1 FROM RECDIS X WHERE X.VINGRUPO = %LVINGRUPO AND X.VINCODIGO = %LVINCODIGO AND ("_s +
               QLatin1String(codigos) + u"))"_s;
    };
    const DespesaAnexo10 despesas[] = {
        {"DESPEDUINF", funcao12("365") + tipos({"FM"})},
        {"DESPENS", u"("_s + funcao12("361") + u" OR "_s + funcao12("366") + u")"_s + tipos({"FM"})},
        {"OUTRASDESP", funcao12("365") + tipos({"FO"})},
        {"PAGTOPROF", funcao12("361") + tipos({"FO"})},
        {"DesCuslt20", {}},
        {"EDUINFFUNB", funcao12("365") + tipos({"FM", "FO"})},
        {"EDUINFOUTR", funcao12("365") + tipos({"EI", "ED"}) + proprio},
        {"EDUFUNDAMF", funcao12("361") + tipos({"FM", "FO"})},
        {"EDUFUNDAMO",
         funcao12("361") + tipos({"EF", "ED"}) + proprio + vinculoDe("X.CODRE STARTING WITH '1325.01.05'", false)},
        {"ENSINOMEDI", funcao12("362") + tipos({"NV"})},
        {"ENSINOSUP", funcao12("364") + tipos({"NV"})},
        {"ENSINOPROF", funcao12("363") + tipos({"NV"})},
        {"FINANCVINC", u"D.CFPRO STARTING WITH '12' AND NOT ("_s + funcao12("361") + u" OR "_s + funcao12("362") +
                           u" OR "_s + funcao12("363") + u" OR "_s + funcao12("364") + u" OR "_s + funcao12("365") +
                           u")"_s + tipos({"EI", "EF", "ED"}) + u" AND V.TIPO = 'R'"_s},
        {"CUSTEADAFU", {}, recebido.at(u"COMPLEFUND"_s)},
        {"RecApFFund", {}, recebido.at(u"APLICFINAN"_s)},
        {"DCSupFinEA", {}},
        {"DCSupFinOR", {}},
        {"VINCCONTRI", u"D.FUNCAO = '12' AND D.SUBFUNCAO = '361'"_s + tipos({"EF", "QE"}) +
                           vinculoDe("X.CODRE STARTING WITH '1721.35.01'")},
        {"FINANCOPER", u"D.EXTRA <> 'S' AND D.FUNCAO = '12'"_s + tipos({"EF", "EI", "ED", "NV"}) +
                           vinculoDe("X.CODRE STARTING WITH '2114.01.00' OR X.CODRE STARTING WITH '2123.01.00'")},
    };
    for (const DespesaAnexo10& d : despesas) {
        double dotacao = 0, alteracao = 0, periodo = 0, acumulado = d.copia;
        if (!d.condicao.isEmpty()) {
            const QString naDotacao = QString(d.condicao).replace(u"%L"_s, u"D."_s);
            const QString noEmpenho = QString(d.condicao).replace(u"%L"_s, u"E."_s);
            const QString dotacoes =
                u"FROM DESDIS D JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
                "WHERE D.EXTRA = 'N' AND "_s +
                naDotacao;
            dotacao = soma(u"SELECT COALESCE(SUM(D.DOTAC), 0) "_s + dotacoes);
            alteracao = soma(
                u"SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A WHERE A.DTLAN <= ? AND A.FICHA IN "
                "(SELECT D.FICHA "_s +
                    dotacoes + u")"_s,
                {fim});
            const QString liquidacoes =
                u"SELECT COALESCE(SUM(Q.VALOR), 0) FROM LIQUIDACAO Q JOIN DESPES E ON E.PKEMP = Q.PKEMP "
                "JOIN DESDIS D ON D.FICHA = E.FICHA JOIN VINCODIGO V ON V.VINGRUPO = E.VINGRUPO AND "
                "V.VINCODIGO = E.VINCODIGO WHERE "_s +
                noEmpenho;
            periodo = soma(liquidacoes + u" AND Q.DTLIQ BETWEEN ? AND ?"_s, {inicio, fim});
            acumulado = soma(liquidacoes + u" AND Q.DTLIQ <= ?"_s, {fim});
        }
        esperadas << u"10Des"_s + AjustaTamanho(10, QLatin1String(d.exportar)) + ano +
                         FormataValorSinal(primeiro ? dotacao : 0) + FormataValorSinal(alteracao) +
                         FormataValorSinal(periodo) + FormataValorSinal(acumulado);
    }
    esperadas << u"10ConSDFINFUNDE"_s + ano + FormataValorSinal(0) + FormataValorSinal(0) + FormataValorSinal(0);
    ASSERT_EQ(linhas.size(), esperadas.size());
    for (int i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].toStdString(), esperadas[i].toStdString());
}

struct JanelaAnexo10 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'N', EMPENHADOSTN = 'N'"_s);
    }
    // Prints bimester `item` in a new window; with `ms`, preset as the
    // TCE-MS screen does.
    bool imprime(int item, bool ms = false, int unidade = 0, QStringList* textos = nullptr) {
        TFQuadroX_577 w;
        w.show();
        if (ms)
            w.PreparaExportacaoMS(item);
        else
            escolheBimestre(w, item);
        w.grunid->setItemIndex(unidade);
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        if (textos) *textos = r.textos();
        return w.UltimaImpressaoCompleta();
    }
};

}  // namespace

TEST_F(JanelaAnexo10, PrintWritesTheTableMinimumsStagingAndPdf) {
    // Registered under its form name: the RREO list enables line 10.
    EXPECT_TRUE(janelas::registrada(u"FQuadroX_577"_s));
    QFile::remove(amb.dados(u"ANX10_MDE.XML"_s));
    bool& flag = DMMS->AnexoRREO(10);
    flag = true;
    QStringList textos;
    ASSERT_TRUE(imprime(1, false, 0, &textos)) << textos.join(u" | "_s).toStdString();
    EXPECT_FALSE(flag);  // not opened by the TCE-MS screen
    EXPECT_EQ(amb.previas, 1);

    const Quadro q = le(amb.dados(u"ANX10_577.XML"_s));
    EXPECT_EQ(q.size(), 113u);
    EXPECT_EQ(q.at(3).at(u"BIM"_s).toInt(), 2);
    EXPECT_FALSE(QFile::exists(amb.dados(u"ANX10_RREO_SIGAP.XML"_s)));

    // The minimums file: one spelling on disk, the rows of lines 38, 39, 13
    // and 19.
    const QStringList nomes = QDir(BuscaCaminho(u"D"_s)).entryList({u"anx10_mde.xml"_s}, QDir::Files);
    EXPECT_EQ(nomes, QStringList{u"ANX10_MDE.XML"_s});
    ClientDataSet mde;
    mde.LoadFromFile(amb.dados(u"anx10_mde.xml"_s));
    ASSERT_EQ(mde.RecordCount(), 2);
    QStringList campos;
    for (const FieldDef& f : mde.FieldDefs()) campos << f.name;
    EXPECT_EQ(campos, (QStringList{u"SEQ"_s, u"NOME"_s, u"ACUMULADO"_s, u"MINIMO"_s, u"APLICADO"_s}));
    mde.First();
    EXPECT_EQ(mde.FieldByName(u"NOME"_s).AsString(), u"Mínimo Anual de <18% / 25%> das Receitas de Impostos em MDE"_s);
    EXPECT_EQ(mde.FieldByName(u"MINIMO"_s).AsString(), u"<25%/18%>"_s);
    EXPECT_NEAR(mde.FieldByName(u"ACUMULADO"_s).AsFloat(), num(q, 144, u"ACUMULADO"_s), 0.00001);
    EXPECT_NEAR(mde.FieldByName(u"APLICADO"_s).AsFloat(), num(q, 145, u"PERCENTUAL"_s), 0.00001);
    EXPECT_GT(mde.FieldByName(u"APLICADO"_s).AsFloat(), 1.0);
    mde.Next();
    EXPECT_EQ(mde.FieldByName(u"MINIMO"_s).AsString(), u"60%"_s);
    EXPECT_NEAR(mde.FieldByName(u"ACUMULADO"_s).AsFloat(), num(q, 100, u"ACUMULADO"_s), 0.00001);
    EXPECT_NEAR(mde.FieldByName(u"APLICADO"_s).AsFloat(), num(q, 113, u"ACUMULADO"_s), 0.00001);

    // The staging file exists without rows.
    ClientDataSet est;
    est.LoadFromFile(amb.dados(u"RJ36AX10MA.XML"_s));
    EXPECT_EQ(est.RecordCount(), 0);

    const QString texto = textoPdf(amb.pdf(u"STN_RREO_ANX102.PDF"_s));
    for (const char* t :
         {"RECEITAS DO ENSINO", "DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO",
          "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril", "RREO - ANEXO X (Lei nº9.394/1996,art.72)",
          "19. MÍNIMO DE 60% DO FUNDEB", "39. MÍNIMO DE 25% DAS RECEITAS RESULTANTES DE IMPOSTOS NA MDE",
          "FLUXO FINANCEIRO DOS RECURSOS", "CANCELADO EM 2012", "1 Limites mínimos anuais",
          "FONTE : GORV - Contabilidade"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texto.contains(u"Nota: No encerramento do exercício"_s));
}

// In thousands the money is divided, the two minimums are not and print
// with their decimals; every page passes the layout check.
TEST_F(JanelaAnexo10, ThousandsKeepThePercentagesAndTheLayoutHolds) {
    amb.sql(u"UPDATE PARAMRELATORIO SET ASSINAR577 = 'S'"_s);
    rpt::Document documento;
    rpt::setPreviewRunner([&](rpt::PreviewWindow& w) {
        documento = rpt::documentoMostrado(w);
        ++amb.previas;
    });
    ASSERT_TRUE(imprime(5, false, 0));
    guardaPdf(amb.pdf(u"STN_RREO_ANX106.PDF"_s), u"anexo-X-R1-bimestre6.pdf"_s);
    const Quadro reais = le(amb.dados(u"ANX10_577.XML"_s));
    EXPECT_TRUE(rpt::checkLayout(documento).isEmpty())
        << rpt::describeLayoutProblems(rpt::checkLayout(documento)).toStdString();
    ASSERT_TRUE(imprime(5, false, 1));
    EXPECT_TRUE(rpt::checkLayout(documento).isEmpty())
        << rpt::describeLayoutProblems(rpt::checkLayout(documento)).toStdString();
    guardaPdf(amb.pdf(u"STN_RREO_ANX106.PDF"_s), u"anexo-X-R1000-bimestre6.pdf"_s);
    const Quadro mil = le(amb.dados(u"ANX10_577.XML"_s));
    EXPECT_NEAR(num(mil, 60, u"ACUMULADO"_s), num(reais, 60, u"ACUMULADO"_s) / 1000, 0.0051);
    EXPECT_NEAR(num(mil, 145, u"ACUMULADO"_s), num(reais, 145, u"ACUMULADO"_s), 0.02);
    EXPECT_NEAR(num(mil, 113, u"ACUMULADO"_s), num(reais, 113, u"ACUMULADO"_s), 0.02);
    EXPECT_EQ(mil.at(3).at(u"UNIDADE"_s).toInt(), 1000);
    const QString texto = textoPdf(amb.pdf(u"STN_RREO_ANX106.PDF"_s));
    const QString p145 = numeros::formata(u"#,0.00;-#,0.00"_s, num(mil, 145, u"ACUMULADO"_s));
    EXPECT_TRUE(texto.contains(p145)) << p145.toStdString();
}

// A table that runs over a page carries its headings to the next: in
// bimester 6 with the signatures page 4 holds the flow of the FUNDEB
// resources (rows 47 to 51) under its own headings, and no page goes on
// with rows without them.
TEST_F(JanelaAnexo10, CadaPaginaComecaPelosCabecalhosDaTabela) {
    amb.sql(u"UPDATE PARAMRELATORIO SET ASSINAR577 = 'S'"_s);
    ASSERT_TRUE(imprime(5, false, 0));
    const QString pdf = amb.pdf(u"STN_RREO_ANX106.PDF"_s);
    guardaPdf(pdf, u"anexo-X-cabecalhos.pdf"_s);
    auto saida = [](const QString& programa, const QStringList& argumentos) {
        QProcess p;
        p.start(programa, argumentos);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const auto m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(saida(u"pdfinfo"_s, {pdf}));
    ASSERT_TRUE(m.hasMatch());
    const int paginas = m.captured(1).toInt();
    ASSERT_GE(paginas, 4);
    // A data row starts with its number ("47.", "5.1 -").
    const QRegularExpression linhaDeDados(u"^\\s*\\d+(\\.\\d+)?\\s*[.-]"_s);
    for (int pg = 1; pg <= paginas; ++pg) {
        const QString n = QString::number(pg);
        QStringList linhas =
            saida(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, u"-f"_s, n, u"-l"_s, n, pdf, u"-"_s})
                .split(u'\n');
        linhas.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
        qsizetype legal = -1;
        for (qsizetype i = 0; i < linhas.size() && legal < 0; ++i)
            if (linhas[i].contains(u"RREO - ANEXO X (Lei nº9.394/1996,art.72)"_s)) legal = i;
        ASSERT_GE(legal, 0) << pg;
        ASSERT_LT(legal + 2, linhas.size()) << pg;
        const QString pagina = linhas.join(u'\n');
        EXPECT_FALSE(linhaDeDados.match(linhas[legal + 1]).hasMatch()) << "page " << pg << "\n" << pagina.toStdString();
        if (pg == 4) {
            EXPECT_TRUE(linhas[legal + 1].contains(u"VALOR"_s)) << pagina.toStdString();
            EXPECT_TRUE(linhas[legal + 2].contains(u"FLUXO FINANCEIRO DOS RECURSOS"_s)) << pagina.toStdString();
            EXPECT_TRUE(pagina.contains(u"51. (=) SALDO FINANCEIRO DO FUNDEB NO EXERCÍCIO ATUAL"_s));
        }
    }
}

// The TCE-MS screen presets the last bimester without the change event:
// the box stays hidden, yet the table equals the user's print, which shows
// the box ticked (the option comes from the parameter, not from the box).
TEST_F(JanelaAnexo10, TceMsPresetGivesTheUsersTableAndRaisesTheFlag) {
    amb.sql(u"UPDATE PARAMORC SET EMPENHADOSTN = 'S'"_s);
    {
        TFQuadroX_577 w;
        w.show();
        escolheBimestre(w, 5);
        EXPECT_TRUE(w.chValor->isChecked());
        EXPECT_FALSE(w.chValor->isEnabled());
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_TRUE(textoPdf(amb.pdf(u"STN_RREO_ANX106.PDF"_s)).contains(u"Nota: No encerramento do exercício"_s));
    }
    const Quadro usuario = le(amb.dados(u"ANX10_577.XML"_s));
    EXPECT_FALSE(DMMS->AnexoRREO(10));
    TFQuadroX_577 w;
    w.show();
    w.PreparaExportacaoMS(5);
    EXPECT_TRUE(w.chValor->isHidden());
    EXPECT_TRUE(w.ckms->isChecked());
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(DMMS->AnexoRREO(10));
    EXPECT_EQ(le(amb.dados(u"ANX10_577.XML"_s)), usuario);
}

TEST_F(JanelaAnexo10, SigapModeWritesTheGroupRowsToBothFiles) {
    MODO_SIGAP = true;
    SIGAP_ANX10 = false;
    const bool ok = imprime(2);
    MODO_SIGAP = false;
    ASSERT_TRUE(ok);
    EXPECT_TRUE(SIGAP_ANX10);
    const Quadro q = le(amb.dados(u"ANX10_577.XML"_s));
    EXPECT_EQ(q.size(), 122u);
    EXPECT_EQ(le(amb.dados(u"ANX10_RREO_SIGAP.XML"_s)), q);
    EXPECT_EQ(q.at(99).at(u"SIGAPLRF_RO"_s).toString(), u"110010200000000"_s);
    EXPECT_TRUE(textoPdf(amb.pdf(u"STN_RREO_ANX103.PDF"_s)).contains(u"Despesas do FUNDEB"_s));
    guardaPdf(amb.pdf(u"STN_RREO_ANX103.PDF"_s), u"anexo-X-SIGAP-bimestre3.pdf"_s);
}

// DESPESA_NIVEL follows PARAMEDU.RD while the window is open; the setting
// comes back exactly (NULL as NULL) on close, also after a failed print,
// which frees the wait window, leaves the flag and names no success.
TEST_F(JanelaAnexo10, TheReserveSettingComesBackAfterCloseAndAfterAFailedPrint) {
    struct Caso {
        const char* nome;
        QVariant original;
        QVariant modulo;
        QString enquantoAberta;
        bool falha;
    };
    const Caso casos[] = {
        {"NULL volta NULL", QVariant(), u"T"_s, u"T"_s, false},
        {"RD nulo grava F", u"S"_s, QVariant(), u"F"_s, false},
        {"depois de falhar", u"X"_s, u"T"_s, u"T"_s, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        amb.sql(u"UPDATE CADCLI SET RD_DESPESANIVEL = ?"_s, {c.original});
        amb.sql(u"UPDATE PARAMEDU SET RD = ?"_s, {c.modulo});
        auto w = std::make_unique<TFQuadroX_577>();
        w->show();
        EXPECT_EQ(amb.valor(u"SELECT RD_DESPESANIVEL FROM CADCLI"_s).toString(), c.enquantoAberta);
        if (c.falha) {
            // The earlier annex file stays until a new one replaces it; the
            // cash book is gone, so the computation fails on the database.
            QFile f(amb.dados(u"ANX10_577.XML"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("antigo");
            f.close();
            amb.sql(u"DROP TABLE ORDCAI"_s);
            DMMS->AnexoRREO(10) = true;
            ui::ScriptedResponder r;
            escolheBimestre(*w, 1);
            w->BtnImprimirClick();
            EXPECT_FALSE(w->UltimaImpressaoCompleta());
            EXPECT_EQ(r.textos().size(), 1) << r.textos().join(u" | "_s).toStdString();
            EXPECT_TRUE(DMMS->AnexoRREO(10));
            QFile antigo(amb.dados(u"ANX10_577.XML"_s));
            ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
            EXPECT_EQ(antigo.readAll(), "antigo");
            EXPECT_EQ(amb.previas, 0);
        }
        w->btncancel->click();
        w.reset();
        const QVariant depois = amb.valor(u"SELECT RD_DESPESANIVEL FROM CADCLI"_s);
        EXPECT_EQ(depois.isNull(), c.original.isNull());
        EXPECT_EQ(depois.toString(), c.original.toString());
    }
}

// A minimums file that cannot be written: the write failure names it, the
// previous file stays, and the steps after it (text file, flag) do not run.
TEST_F(JanelaAnexo10, AMinimumsFileThatCannotBeWrittenStopsThePrintThere) {
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    const QString mde = amb.dados(u"ANX10_MDE.XML"_s);
    QFile::remove(mde);
    ASSERT_TRUE(QDir().mkpath(mde));  // a folder where the file should go
    QFile::remove(amb.demo.exporta + u"AN10-560.TXT"_s);
    DMMS->AnexoRREO(10) = true;
    QStringList textos;
    EXPECT_FALSE(imprime(0, false, 0, &textos));
    ASSERT_EQ(textos.size(), 1) << textos.join(u" | "_s).toStdString();
    // A write failure, told as such: the structure warning, which asks the
    // user to delete the file, is for a file that cannot be read.
    EXPECT_TRUE(textos[0].contains(u"Não foi possível gravar o arquivo "_s + mde + u": o nome indica uma pasta."_s))
        << textos[0].toStdString();
    EXPECT_FALSE(textos[0].contains(u"Exclua o arquivo"_s)) << textos[0].toStdString();
    EXPECT_FALSE(QFile::exists(amb.demo.exporta + u"AN10-560.TXT"_s));
    EXPECT_TRUE(DMMS->AnexoRREO(10));
    EXPECT_EQ(amb.previas, 1);  // the report was printed before
    QDir(mde).removeRecursively();
}

// A print on a full disk tells the write failure once; the annex table
// (kept until the new one replaces it), the minimums file and every other
// file stay as the earlier print left them.
TEST_F(JanelaAnexo10, AFullDiskIsToldOnceAndEveryFileStays) {
    teste::DadosNoSistemaCheio d(amb.demo);
    TFQuadroX_577 w;
    w.show();
    d.confereImpressaoNoDiscoCheio([&w] {
        escolheBimestre(w, 0);
        w.BtnImprimirClick();
        return w.UltimaImpressaoCompleta();
    });
}

// The text file byte for byte in bimesters 1 and 6: revenue and expense
// records of 85 characters, the closing "SDFINFUNDE" record of 69; the
// forecasts only in the first bimester.
TEST_F(JanelaAnexo10, TextFileOfTheFirstAndLastBimesters) {
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    struct Caso {
        int bimestre;
        const char* golden;
    };
    for (const Caso& c : {Caso{1, "AN10-560_BIM1.TXT"}, Caso{6, "AN10-560_BIM6.TXT"}}) {
        SCOPED_TRACE(c.bimestre);
        QStringList textos;
        ASSERT_TRUE(imprime(c.bimestre - 1, false, 0, &textos)) << textos.join(u" | "_s).toStdString();
        const QString arquivo = amb.demo.exporta + u"AN10-560.TXT"_s;
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString& t) {
            return t.startsWith(u"Arquivo Gerado Com Sucesso!"_s) && t.endsWith(arquivo);
        })) << textos.join(u" | "_s).toStdString();
        const QDate fim = QDate(2012, 2 * c.bimestre, 1).addMonths(1).addDays(-1);
        amb.confereTexto(u"AN10-560.TXT"_s, c.golden, fim, {69, 85});
        confereLinhasComSomasDoBanco(amb, QDate(2012, 2 * c.bimestre - 1, 1), fim);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = f.readAll().split('\n');
        const QByteArray zero = FormataValorSinal(0).toLatin1();
        int rec = 0, des = 0, comPrevisao = 0;
        for (const QByteArray& l : linhas) {
            if (l.startsWith("10Rec")) ++rec;
            if (l.startsWith("10Des")) ++des;
            if (l.startsWith("10Rec") || l.startsWith("10Des")) comPrevisao += l.mid(21, zero.size()) != zero;
        }
        int comCodigoRec = 0, comCodigoDes = 0;
        for (const auto& [seq, linha] : le(amb.dados(u"ANX10_577.XML"_s))) {
            if (linha.at(u"EXPORTAR"_s).toString().isEmpty()) continue;
            (linha.at(u"QUADRO"_s).toInt() > 5 ? comCodigoDes : comCodigoRec)++;
        }
        EXPECT_EQ(comCodigoRec, 47);
        EXPECT_EQ(comCodigoDes, 19);
        EXPECT_EQ(rec, comCodigoRec);
        EXPECT_EQ(des, comCodigoDes);
        EXPECT_TRUE(linhas[linhas.size() - 2].startsWith("10ConSDFINFUNDE2012" +
                                                         QByteArray::number(2 * c.bimestre).rightJustified(2, '0')));
        if (c.bimestre == 1)
            EXPECT_GT(comPrevisao, 20);
        else
            EXPECT_EQ(comPrevisao, 0);
    }
}
