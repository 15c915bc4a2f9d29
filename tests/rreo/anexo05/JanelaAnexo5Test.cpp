// The pension-fund window end to end on a copy of the demo installation: the
// data file in reais whatever the unit, the PDF in the print's unit, the
// captions of the bimester, the TCE-MA workbook filled from the table, the
// empty staging file, the text file against golden files, the year-end
// option and note, the TCE-MS flag, and a line that fails.
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "core/anexo/Dinheiro.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo05/uRREO_ANX5.h"
#include "suite/BancoTeste.h"
#include "tests/apoio/BancoModelo.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/TextoExportado.h"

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

// The lines of the text file against plain sums over the pension fund's
// records (its entity is of type 8), in reais whatever the print's unit.
// "Rec": the updated forecast (first bimester only) and the receipts to the
// period's end of the fund's budget sheets (codes not intra-budget) of the
// line's codes, the patrimonial lines also through the deduction sheet, the
// deductions subtracted from the totals. "Rio": the same for the
// intra-budget sheets. "Des": the allocation (first bimester only), the
// updated allocation, the bimester's and the year's liquidations, by the
// commitment's category, outside and inside the intra-budget modality.
// "Con": the accounts' balance (credits less debits) of the previous year's
// database (first bimester only) and of this year's to the period's end; the
// contribution lines carry nothing.
struct LinhaAnexo5 {
    int seq;
    const char* exportar;  // empty: a line the file does not carry
    QStringList prefixos = {};
    QStringList exclusoes = {};
    std::vector<std::pair<int, int>> parcelas = {};  // a total: line, sign
};

// The codes of the patrimonial lines 14 to 16.
const QStringList kPatrimoniais{u"1311"_s, u"1319"_s, u"1322"_s, u"1325"_s, u"1329"_s, u"1321"_s, u"1328"_s, u"1390"_s};

void confereLinhasComSomasDoBanco(AmbienteJanela& amb, const QDate& inicio, const QDate& fim) {
    const QStringList linhas = teste::texto::linhasTexto(amb, u"AN05-560.TXT"_s);
    auto soma = [&](const QString& sql, const QVariantList& p = {}, bool anterior = false) {
        return db::valorUnico(anterior ? amb.modulo->ConexaoAnt : amb.modulo->Conexao, sql, p).toDouble();
    };
    using teste::texto::prefixos;
    auto teste = [&](const QString& coluna, const LinhaAnexo5& l) {
        QString t = prefixos(coluna, l.prefixos);
        if (!l.exclusoes.isEmpty()) t += u" AND NOT "_s + prefixos(coluna, l.exclusoes);
        return t;
    };
    const QString fundo = u" AND EXISTS (SELECT 1 FROM TABEMPRESA X WHERE X.EMPRESA = %1.EMPRESA AND X.TIPO = 8)"_s;
    const bool primeiro = inicio.month() == 1;
    const QString ano = fim.toString(u"yyyyMM"_s);
    auto totais = [](const std::vector<LinhaAnexo5>& ls, std::map<int, std::array<double, 4>>& v) {
        for (auto l = ls.rbegin(); l != ls.rend(); ++l)
            if (!l->parcelas.empty()) {
                std::array<double, 4> t{};
                for (const auto& [seq, sinal] : l->parcelas)
                    for (int c = 0; c < 4; ++c) t[c] += sinal * v[seq][c];
                v[l->seq] = t;
            }
    };
    QStringList esperadas;

    // Revenue: updated forecast and receipts to the period's end.
    auto receitas = [&](const std::vector<LinhaAnexo5>& ls, bool intra, const char* tipo) {
        const QString classe = intra ? u"(S.CODRE STARTING WITH '7' OR S.CODRE STARTING WITH '8')"_s
                                     : u"NOT S.CODRE STARTING WITH '7' AND NOT S.CODRE STARTING WITH '8'"_s;
        std::map<int, std::array<double, 4>> v;
        for (const LinhaAnexo5& l : ls) {
            if (l.prefixos.isEmpty()) continue;
            const bool deducao = !intra && l.seq >= 13 && l.seq <= 16;
            QString folha = teste(u"S.CODRE"_s, l);
            if (deducao) folha = u"("_s + folha + u" OR "_s + teste(u"T.CODRE"_s, l) + u")"_s;
            // The changes (RECALP) or the receipts (RECEIT) to the period's end.
            auto registros = [&](const char* tabela, const char* deduz) {
                return u"FROM %1 M JOIN RECDIS S ON S.FICHA = M.FICHA LEFT JOIN RECDIS T ON T.FICHA = M.%2 WHERE "
                       "M.DTLAN <= ? AND "_s.arg(QLatin1String(tabela), QLatin1String(deduz)) +
                       classe + u" AND "_s + folha + fundo.arg(u"S"_s);
            };
            const QString previsao =
                u"FROM RECORC S WHERE "_s + classe + u" AND "_s + teste(u"S.CODRE"_s, l) + fundo.arg(u"S"_s);
            // The deductions (line 25) count under each sheet's convention:
            // the sign of its forecast, or of the line's forecast without
            // one, or negative; a record of that sign deducts, one against
            // it (a reversal) gives back. The forecast deducts its magnitude.
            // The records the patrimonial lines already net are left out.
            if (!intra && l.seq == 25) {
                const QString netado = u" AND NOT COALESCE("_s + prefixos(u"T.CODRE"_s, kPatrimoniais) + u", FALSE)"_s;
                const QString convencao =
                    u" * (CASE WHEN S.TOTOR > 0 OR (COALESCE(S.TOTOR, 0) = 0 AND (SELECT COALESCE(SUM(S.TOTOR), 0) "_s +
                    previsao + u") > 0) THEN 1 ELSE -1 END)"_s;
                v[l.seq] = {soma(u"SELECT COALESCE(SUM(ABS(S.TOTOR)), 0) "_s + previsao) +
                                soma(u"SELECT COALESCE(SUM(M.VALOR"_s + convencao + u"), 0) "_s +
                                         registros("RECALP", "FICHA_DEDUZ") + netado,
                                     {fim}),
                            soma(u"SELECT COALESCE(SUM(M.VAREC"_s + convencao + u"), 0) "_s +
                                     registros("RECEIT", "FICHADEDUZ") + netado,
                                 {fim})};
                continue;
            }
            auto ate = [&](const char* tabela, const char* valor, const char* deduz) {
                return soma(u"SELECT COALESCE(SUM(M.%1), 0) "_s.arg(QLatin1String(valor)) + registros(tabela, deduz),
                            {fim});
            };
            v[l.seq] = {soma(u"SELECT COALESCE(SUM(S.TOTOR), 0) "_s + previsao) + ate("RECALP", "VALOR", "FICHA_DEDUZ"),
                        ate("RECEIT", "VAREC", "FICHADEDUZ")};
        }
        totais(ls, v);
        for (const LinhaAnexo5& l : ls)
            if (*l.exportar)
                esperadas << u"05"_s + QLatin1String(tipo) + AjustaTamanho(10, QLatin1String(l.exportar)) + ano +
                                 FormataValorSinal(primeiro ? v[l.seq][0] : 0) + FormataValorSinal(v[l.seq][1]) +
                                 QString(5, u' ');
    };
    const std::vector<int> correntes{5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 19, 20};
    auto somaDe = [](const std::vector<int>& seqs, std::vector<std::pair<int, int>> mais = {}) {
        std::vector<std::pair<int, int>> t;
        for (int s : seqs) t.emplace_back(s, 1);
        t.insert(t.end(), mais.begin(), mais.end());
        return t;
    };
    receitas(
        {
            {1, "RecPrevide", {}, {}, somaDe(correntes, {{22, 1}, {23, 1}, {24, 1}, {25, -1}})},
            {2, "RecCorrent", {}, {}, somaDe(correntes)},
            {3, "RecContrib", {}, {}, somaDe({5, 6, 7, 9, 10, 11})},
            {4, "Pess Civil", {}, {}, somaDe({5, 6, 7})},
            {5, "AtivoCivil", {"1210.29.07", "1210.29.15"}},
            {6, "InatiCivil", {"1210.29.09"}},
            {7, "PensiCivil", {"1210.29.11"}},
            {8, "Pess Milit", {}, {}, somaDe({9, 10, 11})},
            {9, "AtivoMilit", {"1210.29.08"}},
            {10, "InatiMilit", {"1210.29.10"}},
            {11, "PensiMilit", {"1210.29.12"}},
            {12, "D+Contribu", {"1210.99", "1210.29.99"}},
            {13, "RecPatrimo", {}, {}, somaDe({14, 15, 16})},
            {14, "RecImobil", {"1311", "1319"}},
            {15, "RecVIMobil", {"1322", "1325", "1329", "1321", "1328"}},
            {16, "D+RecPatri", {"1390"}},  // the three together: kPatrimoniais
            {17, "RecServico", {"1600.02", "1600.13", "1600.99"}},
            {18, "", {}, {}, somaDe({19, 20})},
            {19, "CpRgpsRpps", {"1922.10"}},
            {20, "D+RecCorre", {"1914", "1912", "1915", "1918", "1919", "1921", "1922.99", "1932", "1990"}},
            {21, "RecCapital", {}, {}, somaDe({22, 23, 24})},
            {22, "AlienaBens", {"2219", "2229"}},
            {23, "AmortizEmp", {"2300"}},
            {24, "D+RecCapit", {"2"}, {"2300", "2219", "2229"}},
            {25, "Deducoes", {"95", "97"}},
        },
        false, "Rec");
    receitas(
        {
            {80, "RecCorrent", {}, {}, somaDe({84, 85, 86, 88, 89, 90, 91, 92, 93, 94, 95})},
            {81, "", {}, {}, somaDe({84, 85, 86, 88, 89, 90, 91, 92})},
            {82, "CPE", {}, {}, somaDe({84, 85, 86, 88, 89, 90})},
            {83, "CPEC", {}, {}, somaDe({84, 85, 86})},
            {84, "", {"7210.29.01"}},
            {85, "", {"7210.29.03"}},
            {86, "", {"7210.29.05"}},
            {87, "CPEM", {}, {}, somaDe({88, 89, 90})},
            {88, "", {"7210.29.02"}},
            {89, "", {"7210.29.04"}},
            {90, "", {"7210.29.06"}},
            {91, "", {"7210.29.13"}},
            {92, "", {"7210.29.15"}},
            {93, "RecPatrimo", {"731", "732"}},
            {94, "RecServico", {"7600"}},
            {95,
             "D+RecCorre",
             {"7"},
             {"7210.29.01", "7210.29.03", "7210.29.05", "7210.29.02", "7210.29.04", "7210.29.06", "7210.29.13",
              "7210.29.15", "731", "732", "7600"}},
            {96, "RecCapital", {}, {}, somaDe({97, 98, 99})},
            {97, "AlienaBens", {"82"}},
            {98, "AmortizEmp", {"8300"}},
            {99, "D+RecCapit", {"8"}, {"82", "8300"}},
            {100, "DeducoesIO"},
            {101, "ReceitasIn", {}, {}, somaDe({84, 85, 86, 88, 89, 90, 91, 92, 93, 94, 95, 97, 98, 99}, {{100, -1}})},
        },
        true, "Rio");

    // Expense: allocation, updated allocation, the bimester's and the year's
    // liquidations. "%1" is the category's owner.
    std::map<int, std::array<double, 4>> des;
    const std::vector<LinhaAnexo5> despesas = {
        {31, "AdmGeral", {}, {}, somaDe({32, 33})},
        {32, "AdmGerDCor", {"3"}},
        {33, "AdmGerDCap", {"4.4", "4.5", "4.6"}},
        {34, "PrevSocial", {}, {}, somaDe({36, 37, 38, 44, 45})},
        {35, "PC", {}, {}, somaDe({36, 37, 38})},
        {36, "PC Aposent", {"3"}},
        {37, "PC Pensoes", {"3"}},
        {38, "PC D+Benef", {"3"}},
        {43, "D+DesCorre", {}, {}, somaDe({44, 45})},
        {44, "CPAposenta", {"3.3.20.01.01", "3.3.20.25.01"}},
        {45, "D+DesPrevi", {"3.3.20.03.01"}},
        {110, "AdmGeral", {}, {}, somaDe({111, 112})},
        {111, "AdmGerDCor", {"3"}},
        {112, "AdmGerCap", {"34"}},
        {113, "PrevSocial", {}, {}, somaDe({111, 112})},
    };
    // The pension benefits by the element of the category (after "3.x.").
    const std::map<int, QString> elementos{{32, u"NOT IN ('90.01', '90.03', '90.05', '90.08', '90.09')"_s},
                                           {36, u"= '90.01'"_s},
                                           {37, u"= '90.03'"_s},
                                           {38, u"IN ('90.05', '90.08', '90.09')"_s}};
    for (const LinhaAnexo5& l : despesas) {
        if (l.prefixos.isEmpty()) continue;
        QString categoria = prefixos(u"%1.CATEC"_s, l.prefixos);
        if (elementos.count(l.seq)) categoria += u" AND SUBSTRING(%1.CATEC FROM 5 FOR 5) "_s + elementos.at(l.seq);
        const QString modalidade = l.seq >= 110 ? u"D.MODALIDADE = '91'"_s : u"D.MODALIDADE <> '91'"_s;
        const QString dotacoes = u"FROM DESDIS D WHERE "_s + modalidade + u" AND "_s +
                                 QString(categoria).replace(u"%1."_s, u"D."_s) + fundo.arg(u"D"_s);
        const double dotacao = soma(u"SELECT COALESCE(SUM(D.DOTAC), 0) "_s + dotacoes);
        const QString liquidacoes =
            u"SELECT COALESCE(SUM(Q.VALOR), 0) FROM LIQUIDACAO Q JOIN DESPES E ON E.PKEMP = Q.PKEMP JOIN DESDIS D "
            "ON D.FICHA = E.FICHA WHERE "_s +
            modalidade + u" AND "_s + QString(categoria).replace(u"%1."_s, u"E."_s) + fundo.arg(u"D"_s);
        des[l.seq] = {dotacao,
                      dotacao + soma(u"SELECT COALESCE(SUM(A.VALOR), 0) FROM DESALD A WHERE A.DTLAN <= ? AND A.FICHA "
                                     "IN (SELECT D.FICHA "_s +
                                         dotacoes + u")"_s,
                                     {fim}),
                      soma(liquidacoes + u" AND Q.DTLIQ BETWEEN ? AND ?"_s, {inicio, fim}),
                      soma(liquidacoes + u" AND Q.DTLIQ <= ?"_s, {fim})};
    }
    totais(despesas, des);
    for (const LinhaAnexo5& l : despesas)
        esperadas << u"05Des"_s + AjustaTamanho(10, QLatin1String(l.exportar)) + ano +
                         FormataValorSinal(primeiro ? des[l.seq][0] : 0) + FormataValorSinal(des[l.seq][1]) +
                         FormataValorSinal(des[l.seq][2]) + FormataValorSinal(des[l.seq][3]);

    // The fund's accounts: credits less debits to the period's end.
    auto saldo = [&](const char* exportar, const char* contas) {
        const QString sql =
            u"SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O JOIN DESCON "
            "C ON C.CONTA = O.CONTA WHERE O.DTLAN <= ? AND ("_s +
            QLatin1String(contas) + u")"_s + fundo.arg(u"C"_s);
        esperadas << u"05Con"_s + AjustaTamanho(10, QLatin1String(exportar)) + ano +
                         FormataValorSinal(primeiro ? soma(sql, {fim}, true) : 0) + FormataValorSinal(0) +
                         FormataValorSinal(soma(sql, {fim})) + FormataValorSinal(0);
    };
    saldo("Caixa", "C.BALCO STARTING WITH '3111'");
    saldo("Cta Movto", "C.BALCO STARTING WITH '3112' OR C.BALCO STARTING WITH '3113' OR C.BALCO STARTING WITH '3121'");
    saldo("Investimen", "C.BALCO STARTING WITH '3114'");
    saldo("OutBensDir", "C.BALCO STARTING WITH '3115'");
    for (const char* aporte : {"PFInsFinan", "PFFormRese", "PFOutAport", "PPDefFinan", "PPDefAtuar", "PPOutAport"})
        esperadas << u"05Con"_s + AjustaTamanho(10, QLatin1String(aporte)) + ano + FormataValorSinal(0) +
                         FormataValorSinal(0) + FormataValorSinal(0) + FormataValorSinal(0);

    ASSERT_EQ(linhas.size(), esperadas.size());
    for (int i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].toStdString(), esperadas[i].toStdString());
}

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
        // Last year's database answered the print: the builder without it
        // gives another table than the file.
        ClientDataSet semAnterior;
        TRREO_ANX5::GeraQuadro(semAnterior, {QDate(2012, 2 * b - 1, 1), fimBimestre(b), false, BuscaCaminho(u"D"_s),
                                             &amb.modulo->Conexao, &amb.modulo->ConexaoAnt});
        bool outra = false;
        for (semAnterior.First(); !semAnterior.Eof(); semAnterior.Next()) {
            const int seq = semAnterior.FieldByName(u"SEQ"_s).AsInteger();
            for (const char* f : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "ACUMULADO_ANT"})
                outra = outra || campo(arquivo, seq, f) != semAnterior.FieldByName(QLatin1String(f)).AsFloat();
        }
        EXPECT_TRUE(outra);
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
        office::PastaTrabalhoLida copia;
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
        confereLinhasComSomasDoBanco(amb, QDate(2012, 2 * b - 1, 1), fimBimestre(b));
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

