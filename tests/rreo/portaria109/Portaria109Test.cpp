// The ordinance-109 tables on a small ledger built around their edges:
// each block against its own statement of the same rows, the balance
// sheet's account sums and its two formula walks, the formula rule on a
// hand-made file, the audit-court variant, and the run of the tables window
// (question, missing file, damaged file, the printed sections).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/ServicosImpressao.h"
#include "platform/db/Auxiliares.h"
#include "tests/apoio/ConsultasPagina.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/ArquivoIni.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Erro.h"
#include "rreo/portaria109/Anexo109P.h"
#include "rreo/portaria109/ArquivosPortaria109.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/comum/BaseAnexos.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/SistemaCheio.h"

using namespace Qt::StringLiterals;
namespace p109 = portaria109;

namespace {

// Year 2012. Revenue: 1112.02 (150 in the year, 99 the year before), 1721.01.02
// (200), 1302 (30, a code whose third level repeats the second). Expense:
// three budget records, one commitment cancelled in part; remaining payables
// of earlier years, processed and unprocessed, paid and cancelled. Ledger
// balances on the balance sheet's accounts.
const QString kLedger =
    uR"(
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1000.00.00.00', 'RECEITAS CORRENTES');
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1100.00.00.00', 'RECEITA TRIBUTÁRIA');
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1110.00.00.00', 'IMPOSTOS');
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1112.00.00.00', 'IMPOSTOS SOBRE O PATRIMÔNIO');
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1112.02.00.00', 'IPTU');
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1300.00.00.00', 'RECEITA PATRIMONIAL');
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1302.00.00.00', 'RECEITAS IMOBILIÁRIAS');
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1700.00.00.00', 'TRANSFERÊNCIAS CORRENTES');
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1720.00.00.00', 'TRANSFERÊNCIAS INTERGOVERNAMENTAIS');
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1721.00.00.00', 'TRANSFERÊNCIAS DA UNIÃO');
INSERT INTO RECTAB (CODRE, NOME) VALUES ('1721.01.02.00', 'FPM');
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (1, '1112.02.00.00', 1);
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (2, '1721.01.02.00', 1);
INSERT INTO RECDIS (FICHA, CODRE, EMPRESA) VALUES (3, '1302.00.00.00', 1);
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 100, '2012-02-10');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 50, '2012-12-31');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 99, '2011-12-31');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, 200, '2012-05-05');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3, 30, '2012-01-01');
INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('3', 'DESPESAS CORRENTES');
INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('4', 'DESPESAS DE CAPITAL');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('1', 'PESSOAL E ENCARGOS SOCIAIS');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'OUTRAS DESPESAS CORRENTES');
INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('4', 'INVESTIMENTOS');
INSERT INTO TABMODALIDADE (MODALIDADE, NOME) VALUES ('90', 'APLICAÇÕES DIRETAS');
INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES ('11', 'VENCIMENTOS E VANTAGENS FIXAS');
INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES ('30', 'MATERIAL DE CONSUMO');
INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES ('52', 'EQUIPAMENTOS E MATERIAL PERMANENTE');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.11.01', 'Vencimentos');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.01', 'Combustíveis');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4.4.90.52.01', 'Veículos');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRAÇÃO');
INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'EDUCAÇÃO');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'Administração Geral');
INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('361', 'Ensino Fundamental');
INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, EXTRA) VALUES (1, 1, '04', '122', '3.1.90.11.01', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, EXTRA) VALUES (2, 1, '12', '361', '3.3.90.30.01', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, EXTRA) VALUES (3, 1, '12', '361', '4.4.90.52.01', 'N');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (1, 1, '2012-03-10', 1000, 'OR');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (2, 2, '2012-04-10', 500, 'OR');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (3, 2, '2012-04-20', -100, 'AN', 2);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (4, 3, '2012-06-10', 800, 'OR');
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (1, 600, '2012-03-30');
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (2, 400, '2012-04-30');
INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (4, 800, '2012-06-30');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1, 500, '2012-04-05');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (4, 700, '2012-07-05');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (10, 1, '321101', 'S', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA) VALUES (11, 1, '321102', 'N', 'S');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT, CFPRO_ANT) VALUES (20, 10, '2012-01-02', 300, 'OR', '3.3.90.30.01', '12.361.0001');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, CATEC_ANT, CFPRO_ANT) VALUES (21, 11, '2012-01-02', 200, 'OR', '3.1.90.11.01', '04.122.0001');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (22, 11, '2012-08-02', -50, 'AN', 21);
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (20, 250, '2012-02-05');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (21, 100, '2012-03-05');
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('311100', 10);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('311500', 20);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('312100', 30);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('311300', 5);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('313100', 7);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('332100', 25);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('370000', 4);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('371000', 4);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('321101', 60);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('321102', 40);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('341000', 100);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('342000', 50);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('360000', 1000);
INSERT INTO CONPLA (BALCO, SALDO) VALUES ('380000', 9);
)"_s;

// Shared by the tests below. The members depend on their order: base builds the database and the
// settings from kLedger, and pasta, initialised after it, is then resolved through those settings.
struct Portaria109 : ::testing::Test {
    teste::BaseAnexos base{kLedger};
    // Not const on purpose of use: RunThatFailsLeavesTheLastCompleteRunsFiles points it at another
    // folder, and arquivo() and conteudo() follow at once because they read it at call time.
    QString pasta = BuscaCaminho(u"D"_s);
    QString arquivo(const QString& nome) const { return arquivos::localiza(pasta, nome); }

    // Recomputes the three table files for 2012 into pasta. audesp chooses the audit-court layout
    // of the balance sheet file. The progress meter has to finish exactly at its maximum, so a
    // step added to the computation without a matching change to the announced total fails each
    // test that calls this.
    void gera(bool audesp = false) {
        anexo::MedidorProgresso medidor;
        p109::Recalcula(base.modulo->Conexao, pasta, u"2012"_s, audesp, medidor.progresso());
        EXPECT_EQ(medidor.valor(), medidor.maximo());
    }
    // Runs a statement that yields a single value, so that a test can state its expectation
    // straight from the ledger instead of from the code it checks.
    double sql(const QString& s) { return db::valorUnico(base.modulo->Conexao, s).toDouble(); }
};

// Rows of one block: key -> values.
std::map<QString, std::vector<double>> bloco(const QString& arquivo, const QString& norde, const QString& chave,
                                             int valores) {
    // Reads the file afresh on each call and keeps the rows whose NORDE is the block wanted. Rows
    // with the same key are added together, not overwritten, so a code listed twice comes back
    // doubled: two rows of 30 give 60.
    ClientDataSet d;
    d.LoadFromFile(arquivo);
    std::map<QString, std::vector<double>> r;
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FieldByName(u"NORDE"_s).AsString() != norde) continue;
        // The first row of a key creates an empty vector, which resize fills with zeros; for later
        // rows of that key the resize changes nothing and the sums go on.
        std::vector<double>& v = r[d.FieldByName(chave).AsString()];
        v.resize(valores);
        // The first value column is plain VALOR and the next ones carry a number, so valores = 3
        // reads VALOR, VALOR1 and VALOR2.
        for (int i = 0; i < valores; ++i) v[i] += d.FieldByName(i == 0 ? u"VALOR"_s : u"VALOR%1"_s.arg(i)).AsFloat();
    }
    return r;
}

// Moves the data set's cursor to the row with this SEQ and returns its VALOR. Being a function
// with a result, it can use EXPECT but not ASSERT, so after a failed Locate it still goes on to
// read a row. The null check means that an expected 0 has to be a stored 0.
double balanco(ClientDataSet& d, int seq) {
    EXPECT_TRUE(d.Locate(u"SEQ"_s, seq)) << seq;
    EXPECT_FALSE(d.FieldByName(u"VALOR"_s).IsNull()) << seq;
    return d.FieldByName(u"VALOR"_s).AsFloat();
}

}  // namespace

// Each receipt is listed at every distinct level of its code, so totals may be compared within one
// level but not across the whole block.
TEST_F(Portaria109, RevenueBlockByLevelOfTheYear) {
    gera();
    const auto r = bloco(arquivo(p109::kArquivoReceita), u"300"_s, u"CODIGO"_s, 1);
    // Level 1 sums to the year's receipts (the year before left out).
    double nivel1 = 0;
    // A first-level code has 000 after its first digit: 1000.00.00.00 passes, 1100.00.00.00 has
    // 100 there and does not. Here the sum comes from the row 1000.00.00.00.
    for (const auto& [codigo, v] : r)
        if (codigo.mid(1, 3) == u"000"_s) nivel1 += v[0];
    // BETWEEN includes both ends, and the ledger has receipts on both: 30 on 1 January and 50 on
    // 31 December. The 99 of 31 December 2011 falls one day outside.
    EXPECT_DOUBLE_EQ(nivel1, sql(u"SELECT SUM(VAREC) FROM RECEIT WHERE DTLAN BETWEEN '2012-01-01' AND '2012-12-31'"_s));
    // 100 + 50 on the first record, 200 on the second and 30 on the third. The fixed number guards
    // against the query and the file being wrong in the same way.
    EXPECT_DOUBLE_EQ(nivel1, 380);
    EXPECT_DOUBLE_EQ(r.at(u"1100.00.00.00"_s)[0], 150);
    EXPECT_DOUBLE_EQ(r.at(u"1112.02.00.00"_s)[0], 150);
    // 1302: its third level repeats its second and is left out; its fourth
    // level and its full code are the same code, listed twice.
    EXPECT_DOUBLE_EQ(r.at(u"1300.00.00.00"_s)[0], 30);
    // The file holds two rows of 30 for this code and bloco adds them. At 1300 the sum above stays
    // at 30, since the repeated third level would have been a second row there.
    EXPECT_DOUBLE_EQ(r.at(u"1302.00.00.00"_s)[0], 60);
    ClientDataSet d;
    d.LoadFromFile(arquivo(p109::kArquivoReceita));
    ASSERT_TRUE(d.Locate(u"CODIGO"_s, u"1112.02.00.00"_s));
    // RECUR holds the start of the code of the level above, cut after its dot, here 1112. for
    // 1112.02.00.00.
    EXPECT_EQ(d.FieldByName(u"RECUR"_s).AsString(), u"1112."_s);
    // The name is indented by three spaces for each level below the first: IPTU sits on the fifth
    // level and gets twelve, RECEITA TRIBUTÁRIA on the second and gets three.
    EXPECT_EQ(d.FieldByName(u"NOCAT"_s).AsString(), u"            IPTU"_s);
    ASSERT_TRUE(d.Locate(u"CODIGO"_s, u"1100.00.00.00"_s));
    EXPECT_EQ(d.FieldByName(u"NOCAT"_s).AsString(), u"   RECEITA TRIBUTÁRIA"_s);
}

// The three values of a row are committed, settled and paid, taken from DESPES, LIQUIDACAO and
// RATEIO_PAGAMENTO. The payables of earlier years, whose budget records are marked EXTRA = 'S',
// must stay out of both blocks.
TEST_F(Portaria109, ExpenseBlocksAgreeWithTheirRecords) {
    gera();
    const auto cat = bloco(arquivo(p109::kArquivoReceita), u"301"_s, u"CODIGO4"_s, 3);
    EXPECT_EQ(cat.at(u"3.1.90.11.01"_s), (std::vector<double>{1000, 600, 500}));
    // The commitment of 500 and its cancellation of -100 fall on the same budget record and leave
    // 400. It was settled in full and nothing was paid, hence the 0.
    EXPECT_EQ(cat.at(u"3.3.90.30.01"_s), (std::vector<double>{400, 400, 0}));
    EXPECT_EQ(cat.at(u"4.4.90.52.01"_s), (std::vector<double>{800, 800, 700}));
    // Block 302 lies in the expense file, while the other blocks read in this test and the next
    // lie in the revenue file. Its key is function and subfunction joined by a dot.
    const auto fun = bloco(arquivo(p109::kArquivoDespesa), u"302"_s, u"CODIGO1"_s, 3);
    EXPECT_EQ(fun.at(u"04.122"_s), (std::vector<double>{1000, 600, 500}));
    // Budget records 2 and 3 share this function and subfunction: 400 + 800 committed, 400 + 800
    // settled, 0 + 700 paid.
    EXPECT_EQ(fun.at(u"12.361"_s), (std::vector<double>{1200, 1200, 700}));
    // Block 301 and block 302 carry the same year's execution.
    for (int i = 0; i < 3; ++i) {
        // The two blocks group the same rows by different keys, so the column totals must agree:
        // 2200 committed, 1800 settled and 1200 paid. With the earlier years' payables mixed in,
        // paid would be 1550.
        double a = 0, b = 0;
        for (const auto& [k, v] : cat) a += v[i];
        for (const auto& [k, v] : fun) b += v[i];
        EXPECT_DOUBLE_EQ(a, b) << i;
    }
    ClientDataSet d;
    d.LoadFromFile(arquivo(p109::kArquivoReceita));
    // Block 303 has a row with this same code in the same file. The NORDE expectation below
    // therefore also proves that the search stopped at the row of block 301.
    ASSERT_TRUE(d.Locate(u"CODIGO4"_s, u"3.3.90.30.01"_s));
    // Each shorter code is a prefix of the full one, cut at a dot: 3, 3.3, 3.3.90, 3.3.90.30. The
    // names come from the tables of the single parts, except NOCAT, which is the name of the full
    // code.
    for (const auto& [campo, esperado] : std::map<QString, QString>{{u"NORDE"_s, u"301"_s},
                                                                    {u"RECUR"_s, u"00900"_s},
                                                                    {u"CODIGO"_s, u"3"_s},
                                                                    {u"CODIGO1"_s, u"3.3"_s},
                                                                    {u"CODIGO2"_s, u"3.3.90"_s},
                                                                    {u"CODIGO3"_s, u"3.3.90.30"_s},
                                                                    {u"CATEGORIA"_s, u"DESPESAS CORRENTES"_s},
                                                                    {u"ELEMENTO"_s, u"MATERIAL DE CONSUMO"_s},
                                                                    {u"NOCAT"_s, u"Combustíveis"_s}})
        EXPECT_EQ(d.FieldByName(campo).AsString(), esperado) << campo.toStdString();
}

// These commitments have no CATEC or function of their own on the budget record, so they are
// grouped by CATEC_ANT and CFPRO_ANT stored on the commitment. RPROC on the budget record decides
// whether the values go to the processed or the unprocessed columns.
TEST_F(Portaria109, PayablesOfEarlierYearsByFormerClassification) {
    gera();
    // VALOR paid unprocessed, VALOR1 cancelled unprocessed, VALOR2 paid
    // processed, VALOR3 cancelled processed.
    const auto cat = bloco(arquivo(p109::kArquivoReceita), u"303"_s, u"CODIGO4"_s, 4);
    // Just the two classifications of the earlier years' commitments appear; a third key would
    // mean that commitments of the current year had entered the block. The at() calls below throw
    // on a missing key.
    ASSERT_EQ(cat.size(), 2u);
    // Commitment 20 is on the record with RPROC = 'S', so its payment of 250 goes to VALOR2. The
    // 50 still open of its 300 are not shown in any of the four columns.
    EXPECT_EQ(cat.at(u"3.3.90.30.01"_s), (std::vector<double>{0, 0, 250, 0}));
    // Commitment 21 is unprocessed: 100 paid and 50 cancelled. The cancellation is stored as -50
    // on record 22, which has no former classification; it reaches this row through PKEMPA = 21
    // and is listed as a positive amount.
    EXPECT_EQ(cat.at(u"3.1.90.11.01"_s), (std::vector<double>{100, 50, 0, 0}));
    const auto fun = bloco(arquivo(p109::kArquivoReceita), u"304"_s, u"CODIGO1"_s, 4);
    // CFPRO_ANT is 12.361.0001 and the key keeps its first two parts.
    EXPECT_EQ(fun.at(u"12.361"_s), (std::vector<double>{0, 0, 250, 0}));
    EXPECT_EQ(fun.at(u"04.122"_s), (std::vector<double>{100, 50, 0, 0}));
}

// Account rows get their value from sums over CONPLA, the other rows from formulas over rows. As
// one walk can read a row before that row has been computed, the totals are complete after the
// second.
TEST_F(Portaria109, BalanceSheetAccountSumsAndTwoFormulaWalks) {
    gera();
    ClientDataSet d;
    d.LoadFromFile(arquivo(p109::kArquivoBalanco));
    EXPECT_EQ(d.RecordCount(), 115);
    // Assets build up as 10 + 50 + 5 = 65 in row 3, plus 7 = 72 in row 2, plus 25 = 97 in row 58,
    // plus 4 = 101 in row 1. Liabilities give 40 + 60 = 100, plus 100 + 50 = 250 in row 247, plus
    // 1000 + 9 = 1259 in row 201. Accounts 370000 and 371000 each hold 4, and row 59 shows 4, not
    // 8. Rows 26 and 12 have no matching balance and must hold a stored 0.
    const std::map<int, double> esperado{{4, 10},    {5, 50},     {6, 5},     {3, 65},    {8, 7},     {7, 7},
                                         {2, 72},    {39, 25},    {38, 25},   {13, 25},   {58, 97},   {59, 4},
                                         {60, 4},    {1, 101},    {26, 0},    {12, 0},    {208, 40},  {209, 60},
                                         {207, 100}, {202, 100},  {229, 100}, {236, 50},  {226, 150}, {225, 150},
                                         {247, 250}, {248, 1000}, {252, 9},   {201, 1259}};
    for (const auto& [seq, valor] : esperado) EXPECT_DOUBLE_EQ(balanco(d, seq), valor) << seq;
    // The identities the statement prints.
    EXPECT_DOUBLE_EQ(balanco(d, 1), balanco(d, 58) + balanco(d, 59));
    EXPECT_DOUBLE_EQ(balanco(d, 201), balanco(d, 247) + balanco(d, 248) + balanco(d, 252));
    // Row 202 is 100 and row 225 is 150, which makes the 250 used in the identity above.
    EXPECT_DOUBLE_EQ(balanco(d, 247), balanco(d, 202) + balanco(d, 225));
    // Cash and banks are the ledger's cash accounts.
    EXPECT_DOUBLE_EQ(balanco(d, 4) + balanco(d, 5),
                     sql(u"SELECT SUM(SALDO) FROM CONPLA WHERE BALCO IN ('311100','311500','312100')"_s));
    // The filter is stored as the table states it.
    ASSERT_TRUE(d.Locate(u"SEQ"_s, 6));
    // The comparison is to the letter and includes the space at the end of the stored text.
    EXPECT_EQ(d.FieldByName(u"FILTRO"_s).AsString(), u"balco like '311300%' and balco not like '3113100%' "_s);
    EXPECT_EQ(d.FieldByName(u"NOCAT"_s).AsString(), u"      Aplicações Financeiras"_s);
}

// FILTRO is written to the file for information, and the account sums must not take their
// condition from it. The test changes the text in a loaded data set and has the sums computed
// again over that same data set.
TEST_F(Portaria109, FilterTextReadBackIsNeverRun) {
    gera();
    const QString a3 = arquivo(p109::kArquivoBalanco);
    ClientDataSet d;
    d.LoadFromFile(a3);
    ASSERT_TRUE(d.Locate(u"SEQ"_s, 4));
    d.Edit();
    // Had this text served as the condition, 1=1 would have matched the whole ledger and row 4
    // would show 1364 instead of 10.
    d.FieldByName(u"FILTRO"_s).SetAsString(u"1=1; DELETE FROM CONPLA"_s);
    d.Post();
    // Works on the data set it is handed, so the edited row does not have to be saved to the file
    // first.
    p109::gera_Receita_Anexo1B(base.modulo->Conexao, d);
    EXPECT_DOUBLE_EQ(balanco(d, 4), 10);
    // kLedger inserts 14 accounts; the count shows that the second statement in the text did not
    // run either.
    EXPECT_DOUBLE_EQ(sql(u"SELECT COUNT(*) FROM CONPLA"_s), 14);
}

// A formula is read from left to right as row numbers, each followed by the operator that applies
// that row's value to the running result, which starts at 0. So 5+6/ means 0 plus row 5, then
// divided by row 6. Rows are computed from the last to the first, and a row computed earlier in
// the walk is read with its new value.
TEST(Portaria109Formulas, WalkFromTheLastRowByTheEntryRule) {
    // A row with a filtro stands for an account row and keeps its valor; a row with neither filtro
    // nor calculo keeps it too.
    struct Linha {
        int seq;
        QString filtro, calculo;
        double valor;
    };
    const QList<Linha> linhas{
        {1, {}, u"2+3"_s, 0},                    // the last term has no operator: takes no part
        {2, {}, u"5+9+"_s, 0},                   // row 9 does not exist: skipped
        {3, {}, u"5+6/"_s, 0},                   // division by a zero row gives 0
        {4, {}, u"4+5+"_s, 0},                   // a row never adds itself
        {5, {}, QString(), 7},                   //
        {6, {}, QString(), 0},                   //
        {7, u"balco like '1%'"_s, u"5+"_s, 11},  // an account row keeps its sum
        {8, {}, u"7+5-2*"_s, 0},                 // (11 - 7) * row 2, as the walk left row 2
    };
    ClientDataSet c;
    // The same field list as the real files, so the walk finds the columns it expects although
    // this table lives in memory.
    c.SetFieldDefs(p109::Campos());
    c.CreateDataSet();
    for (const Linha& l : linhas) {
        c.Append();
        c.FieldByName(u"SEQ"_s).SetAsInteger(l.seq);
        c.FieldByName(u"NORDE"_s).SetAsString(u"310"_s);
        c.FieldByName(u"FILTRO"_s).SetAsString(l.filtro);
        c.FieldByName(u"CALCULO"_s).SetAsString(l.calculo);
        c.FieldByName(u"VALOR"_s).SetAsFloat(l.valor);
        c.Post();
    }
    // Row by row: 8 gives (11 - 7) * 0 = 0, 7 to 5 keep their values, 4 skips itself and takes 7
    // from row 5, 3 divides by the zero in row 6, 2 takes 7 from row 5, and 1 then reads the
    // finished row 2 and gets 7.
    p109::CAMPOS_CALCULADOS_anexo1b(c);
    // Row 8 is walked before row 2 was computed: it read row 2 as 0.
    const std::map<int, double> esperado{{1, 7}, {2, 7}, {3, 0}, {4, 7}, {5, 7}, {6, 0}, {7, 11}, {8, 0}};
    for (const auto& [seq, v] : esperado) EXPECT_DOUBLE_EQ(balanco(c, seq), v) << seq;
    p109::CAMPOS_CALCULADOS_anexo1b(c);
    // On the second walk row 2 already holds 7, so row 8 becomes (11 - 7) * 7 = 28. A formula that
    // refers to a row above it needs this second pass.
    EXPECT_DOUBLE_EQ(balanco(c, 8), 28);
}

// In this variant the balance sheet file is filled from CONPLA_TCE and its month 14 balances
// rather than from CONPLA. Account 1112 has 0 in month 14 and 55 in month 12: it must be left out,
// which shows both that zero balances are dropped and that other months do not count.
TEST_F(Portaria109, AudespListsMonth14AccountsLiabilitiesReversed) {
    for (const char* s : {"INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('1', 'ATIVO', 'S')",
                          "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('1111', 'CAIXA', 'A')",
                          "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('2111', 'FORNECEDORES', 'A')",
                          "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('3', 'DESPESA', 'S')",
                          "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('1112', 'BANCOS', 'A')",
                          "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('1', 14, 100)",
                          "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('1111', 14, 100)",
                          "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('1112', 14, 0)",
                          "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('1112', 12, 55)",
                          "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('2111', 14, 40)",
                          "INSERT INTO CONPLA_TCE_MES (BALCO, MES, SALDO_FINAL) VALUES ('3', 14, 10)"})
        db::executaSql(base.modulo->Conexao, QString::fromUtf8(s));
    gera(true);
    ClientDataSet d;
    d.LoadFromFile(arquivo(p109::kArquivoBalanco));
    // Five accounts are inserted and 1112 is dropped, which leaves four.
    ASSERT_EQ(d.RecordCount(), 4);
    struct Esperado {
        int seq;
        QString norde, recur, nocat;
        double valor;
    };
    // SEQ is a running number with 200 added for accounts starting with 2: the third row becomes
    // 203 and the fourth goes on with 4. Liabilities go to block 311 with the sign turned, 40 to
    // -40. Account 3 belongs to neither side: it has an empty NORDE and the value 0 despite its
    // balance of 10.
    const Esperado linhas[] = {{1, u"310"_s, u"1"_s, u"ATIVO"_s, 100},
                               {2, u"310"_s, u"1111"_s, u"     CAIXA"_s, 100},
                               {203, u"311"_s, u"2111"_s, u"     FORNECEDORES"_s, -40},
                               {4, QString(), u"3"_s, u"DESPESA"_s, 0}};
    for (const Esperado& e : linhas) {
        SCOPED_TRACE(e.seq);
        ASSERT_TRUE(d.Locate(u"SEQ"_s, e.seq));
        EXPECT_EQ(d.FieldByName(u"NORDE"_s).AsString(), e.norde);
        EXPECT_EQ(d.FieldByName(u"RECUR"_s).AsString(), e.recur);
        EXPECT_EQ(d.FieldByName(u"NOCAT"_s).AsString(), e.nocat);
        EXPECT_DOUBLE_EQ(d.FieldByName(u"VALOR"_s).AsFloat(), e.valor);
    }
}

// With no movement the files must still be written with their full field list, because the window
// opens them by those fields. Payments and settlements are deleted before the commitments they
// refer to.
TEST_F(Portaria109, YearWithoutMovementLeavesThreeFilesWithTheirFields) {
    db::executaSql(base.modulo->Conexao, u"DELETE FROM RECEIT"_s);
    db::executaSql(base.modulo->Conexao, u"DELETE FROM RATEIO_PAGAMENTO"_s);
    db::executaSql(base.modulo->Conexao, u"DELETE FROM LIQUIDACAO"_s);
    db::executaSql(base.modulo->Conexao, u"DELETE FROM DESPES"_s);
    gera();
    for (const QString& f : {p109::kArquivoReceita, p109::kArquivoDespesa}) {
        ClientDataSet d;
        d.LoadFromFile(arquivo(f));
        // Compared with the definition itself, so the test holds when a field is added.
        EXPECT_EQ(d.FieldNames().size(), p109::Campos().size());
        // Revenue levels with no receipt still list (their sums are 0).
        for (d.First(); !d.Eof(); d.Next()) EXPECT_DOUBLE_EQ(d.FieldByName(u"VALOR"_s).AsFloat(), 0);
    }
    ClientDataSet d;
    d.LoadFromFile(arquivo(p109::kArquivoDespesa));
    // Block 302 lists just what has movement, so its file has no rows at all, unlike the revenue
    // levels, which stay listed with 0.
    EXPECT_TRUE(d.IsEmpty());
}

// The whole text is checked, not just its start: 2012' begins with four good digits and is refused
// all the same. Empty, too short and mixed with a letter are the other cases.
TEST(Portaria109Ano, YearMustBeFourDigits) {
    EXPECT_NO_THROW(p109::validaAno(u"2012"_s));
    for (const QString& a : {u""_s, u"12"_s, u"2012'"_s, u"20a2"_s}) EXPECT_THROW(p109::validaAno(a), Erro);
}

// ---- the tables window -----------------------------------------------------------

namespace {

// Adds to the ledger fixture what the window needs: a stand-alone preview runner, so that no
// window waits for a user, and a count of how often a preview was opened.
struct Janela109 : Portaria109 {
    int previas = 0;
    QString exportacao;  // where the preview's "Exportar PDF" starts
    void SetUp() override {
        rpt::setPreviewRunner([this](rpt::PreviewWindow& p) {
            ++previas;
            exportacao = p.exportSuggestion();
        });
        // A global setting read by the window's run; N selects the ordinary balance sheet and not
        // the audit-court one.
        UsaAudesp = u"N"_s;
    }
    // The runner set above captures this, so it has to be removed before the fixture is destroyed.
    void TearDown() override { rpt::setPreviewRunner({}); }
    // A file that cannot be opened gives an empty array, the same as an empty file. Tests that
    // compare contents therefore rely on a first run having written the files.
    QByteArray conteudo(const QString& nome) {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

// With no files in the folder there is nothing to keep, so the run computes without asking. The
// test then follows the figures through the preview's pages and through the PDF text.
TEST_F(Janela109, FirstRunAsksNothingAndPrintsSevenSections) {
    // Changes the client's state so that the UF line expected on each page below is known to come
    // from this table.
    db::executaSql(base.modulo->Conexao, u"UPDATE CADCLI SET ESTADO = 'MATO GROSSO DO SUL'"_s);
    // The pages the preview shows, and the PDF of its report, while it shows them.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"p109.pdf"_s);
    rpt::Document doc;
    // Replaces the runner from SetUp, so it has to count the preview and note the export name
    // itself.
    rpt::setPreviewRunner([&](rpt::PreviewWindow& p) {
        ++previas;
        exportacao = p.exportSuggestion();
        doc = rpt::documentoMostrado(p);
        ImprimePDF(rpt::relatorioMostrado(p), u"PDF"_s, pdf);
    });
    TFrmImprime109P w;
    w.btncalcula->click();
    EXPECT_TRUE(base.respostas.caixas().isEmpty()) << base.respostas.textos().join(u" | "_s).toStdString();
    // The run computed the three files.
    EXPECT_FALSE(conteudo(p109::kArquivoReceita).isEmpty());
    EXPECT_FALSE(conteudo(p109::kArquivoDespesa).isEmpty());
    EXPECT_FALSE(conteudo(p109::kArquivoBalanco).isEmpty());
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(exportacao, PastaPaginasPDF() + u"Portaria 109.PDF"_s)
        << "the export starts in the year's page folder, named for the tables";
    EXPECT_FALSE(w.QueryReceita.Active());  // closed after the run

    // An empty description means that the layout check found no problem; otherwise the failure
    // prints what it found.
    EXPECT_EQ(rpt::describeLayoutProblems(rpt::checkLayout(doc)), QString());
    // Each section starts on a page of its own, in order.
    const QStringList titulos{u"BALANÇO PATRIMONIAL - ATIVO"_s,
                              u"BALANÇO PATRIMONIAL - PASSIVO"_s,
                              u"BALANÇO ORÇAMENTÁRIO - RECEITAS E DESPESAS ORÇAMENTÁRIAS"_s,
                              u"BALANÇO ORÇAMENTÁRIO - RECEITAS E DESPESAS ORÇAMENTÁRIAS - CATEGORIA"_s,
                              u"DESPESAS POR FUNÇÃO"_s,
                              u"DESPESAS - RESTOS A PAGAR"_s,
                              u"FUNÇÕES - RESTOS A PAGAR"_s};
    int anterior = 0;
    // contains on a string list matches whole entries. That keeps the third title from being found
    // on pages that carry the longer fourth one, which begins with the same words.
    for (const QString& t : titulos) {
        QList<int> paginas;
        for (int i = 0; i < doc.pages.size(); ++i)
            if (texts(doc.pages[i]).contains(t)) paginas << i;
        // Stops here if the title is missing, since first() must not be called on an empty list.
        ASSERT_FALSE(paginas.isEmpty()) << t.toStdString();
        EXPECT_GE(paginas.first(), anterior) << t.toStdString();
        anterior = paginas.first();
    }
    for (const rpt::Page& p : doc.pages) {
        const QStringList textos = texts(p);
        EXPECT_TRUE(textos.contains(u"FONTE: GORV - Contabilidade"_s));
        EXPECT_TRUE(textos.contains(u"UF: MATO GROSSO DO SUL"_s));
        EXPECT_TRUE(textos.contains(u"Exercício de 2012"_s));
    }
    const QString texto = teste::janelas::textoPdf(pdf);
    const QStringList paginas = texto.split(u'\f');
    // Section 4: the category's header carries its sum (1.000 + 400) before
    // its rows; section 5 closes with the total of the year.
    const int categoria = texto.indexOf(u"DESPESAS CORRENTES"_s);
    ASSERT_GE(categoria, 0);
    EXPECT_TRUE(texto.mid(categoria, 200).contains(u"1.400,00"_s)) << texto.mid(categoria, 200).toStdString();
    // The search distinguishes case, so it finds the row name Vencimentos and passes over the
    // element name written in capitals.
    EXPECT_LT(categoria, texto.indexOf(u"Vencimentos"_s));
    EXPECT_TRUE(texto.contains(u"TOTAL"_s));
    // The year's commitments: 1000 + 400 + 800.
    EXPECT_TRUE(texto.contains(u"2.200,00"_s));
    EXPECT_TRUE(texto.contains(u"Municipio: São José do Rio Claro"_s));
    EXPECT_TRUE(texto.contains(u"ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"_s));
    EXPECT_TRUE(texto.contains(u"1.259,00"_s));  // PASSIVO
}

// The first run, in its own scope, creates the files, and its window is gone before the second one
// opens. From then on the files exist and the window has to ask.
TEST_F(Janela109, AnswerNoPrintsTheStoredFilesUnchanged) {
    {
        TFrmImprime109P w;
        w.btncalcula->click();
    }
    // After this the stored files and the ledger disagree, so a recalculation against the answer
    // would show up in the bytes compared below.
    db::executaSql(base.modulo->Conexao, u"UPDATE CONPLA SET SALDO = SALDO * 2"_s);
    const QByteArray antes[] = {conteudo(p109::kArquivoReceita), conteudo(p109::kArquivoDespesa),
                                conteudo(p109::kArquivoBalanco)};
    base.respostas.responde(ui::Botao::Nao);
    TFrmImprime109P w;
    w.btncalcula->click();
    EXPECT_EQ(base.respostas.textos(), QStringList{u"Deseja recalcular?"_s});
    EXPECT_EQ(base.respostas.caixas()[0].titulo, u"Calcular?"_s);
    // One preview from the first run and one from this run: No skips the computation, not the
    // printing.
    EXPECT_EQ(previas, 2);
    EXPECT_EQ(conteudo(p109::kArquivoReceita), antes[0]);
    EXPECT_EQ(conteudo(p109::kArquivoDespesa), antes[1]);
    EXPECT_EQ(conteudo(p109::kArquivoBalanco), antes[2]);

    // Clears the recorded boxes and goes on with the same window, which also shows that it can run
    // twice.
    base.respostas.limpa();
    base.respostas.responde(ui::Botao::Sim);
    w.btncalcula->click();
    ClientDataSet d;
    d.LoadFromFile(arquivo(p109::kArquivoBalanco));
    // The row is made of sums and additions over CONPLA, so doubling each balance doubles it to
    // 2518.
    EXPECT_DOUBLE_EQ(balanco(d, 201), 2 * 1259);
}

// One missing file is enough for a full recalculation, because the three belong to one run. The
// loop removes one file at a time, and no answer is queued because no question may come.
TEST_F(Janela109, MissingFileRecalculatesWithoutAsking) {
    {
        TFrmImprime109P w;
        w.btncalcula->click();
    }
    for (const QString& f : {p109::kArquivoBalanco, p109::kArquivoDespesa}) {
        SCOPED_TRACE(f.toStdString());
        base.respostas.limpa();
        ASSERT_TRUE(QFile::remove(arquivo(f)));
        TFrmImprime109P w;
        w.btncalcula->click();
        EXPECT_TRUE(base.respostas.caixas().isEmpty());
        EXPECT_TRUE(QFile::exists(arquivo(f))) << "the missing file was computed again";
        ClientDataSet d;
        d.LoadFromFile(arquivo(p109::kArquivoBalanco));
        // Checked in both rounds: when the expense file was the one removed, the balance sheet
        // must still be complete.
        EXPECT_DOUBLE_EQ(balanco(d, 1), 101);
    }
}

// The file exists, so the question comes and No is answered; the failure then arises on loading.
// The run has to end with a message and leave neither open queries nor a wait cursor behind.
TEST_F(Janela109, DamagedFileEndsTheRunWithItsMessage) {
    {
        TFrmImprime109P w;
        w.btncalcula->click();
    }
    QFile f(arquivo(p109::kArquivoDespesa));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<DATAPACKET");
    // Closed before the run, so that the cut-off text has reached the disk when the window reads
    // it.
    f.close();
    base.respostas.responde(ui::Botao::Nao);
    TFrmImprime109P w;
    w.btncalcula->click();
    // The question and the error. It is an ASSERT because the second box is read right after it.
    ASSERT_EQ(base.respostas.caixas().size(), 2);
    EXPECT_TRUE(base.respostas.caixas()[1].texto.contains(u"a1_101De.XML"_s, Qt::CaseInsensitive))
        << base.respostas.caixas()[1].texto.toStdString();
    // The preview of the first run; the failed one must not open another.
    EXPECT_EQ(previas, 1);
    EXPECT_FALSE(w.QueryReceita.Active());
    EXPECT_FALSE(w.QueryPatrimonial.Active());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The three files must change together or not at all. The disk fills up after the first new file
// would fit, and the old contents of all three have to survive.
TEST_F(Janela109, RunThatFailsLeavesTheLastCompleteRunsFiles) {
    SistemaCheio fs;
    // A file-size limit would stop the database too, and it does not add up.
    if (!fs.tmpfs()) GTEST_SKIP() << "needs a tmpfs (root)";
    {
        TFrmImprime109P w;
        w.btncalcula->click();
    }
    // The data folder moved onto a file system that can be made full; the
    // database files stay where they are, linked from it.
    const QString dados = fs.caminho(u"GORV_8/"_s), ano = dados + u"ARQ2012/"_s;
    ASSERT_TRUE(QDir().mkpath(ano));
    // The database files are linked and not copied, so the ledger updates below go to the original
    // place and need no room on the small file system.
    for (const QString& f : QDir(pasta).entryList(QDir::Files)) {
        const QString de = QDir(pasta).filePath(f);
        if (f.endsWith(u".FDB"_s, Qt::CaseInsensitive))
            ASSERT_TRUE(QFile::link(de, ano + f));
        else
            ASSERT_TRUE(QFile::copy(de, ano + f));
    }
    // Points the program's data path at the new folder; the next check makes sure that it is
    // really resolved there, with links followed on both sides.
    ArquivoIni(base.amb.pastaExe, u"Gorv.ini"_s).grava(u"GORV"_s, u"Caminho_Base_Dados"_s, dados);
    ASSERT_EQ(QFileInfo(BuscaCaminho(u"D"_s)).canonicalFilePath(), QFileInfo(ano).canonicalFilePath());
    // From here arquivo() and conteudo() look in the new folder, which the saved contents and the
    // comparisons need.
    pasta = BuscaCaminho(u"D"_s);
    const QByteArray antes[] = {conteudo(p109::kArquivoReceita), conteudo(p109::kArquivoDespesa),
                                conteudo(p109::kArquivoBalanco)};
    // The list of names before the failure, used at the end to detect leftovers.
    const QStringList nomes = fs.arquivos();

    // New figures in every file; room for the first file and not for all
    // three.
    db::executaSql(base.modulo->Conexao, u"UPDATE CONPLA SET SALDO = SALDO * 2"_s);
    db::executaSql(base.modulo->Conexao, u"UPDATE RECEIT SET VAREC = VAREC * 2"_s);
    db::executaSql(base.modulo->Conexao, u"UPDATE RATEIO_PAGAMENTO SET VALOR = VALOR * 2"_s);
    // Integer division rounds the size of the first file up to whole blocks of 4096 bytes, and one
    // more block is added. A file of 5000 bytes gives 2 * 4096 + 4096 = 12288.
    const qint64 livre = (antes[0].size() + 4095) / 4096 * 4096 + 4096;
    base.respostas.responde(ui::Botao::Sim);
    // Filled after the first run, the copies and the saved contents, so that the shortage hits
    // just the recalculation.
    fs.enche(livre);
    {
        TFrmImprime109P w;
        w.btncalcula->click();
    }
    // Room is given back before the checks, as the last part of the test runs the window again in
    // this folder.
    fs.esvazia();
    ASSERT_EQ(base.respostas.caixas().size(), 2) << base.respostas.textos().join(u" | "_s).toStdString();
    const QString erro = base.respostas.caixas()[1].texto;
    // The message has to name a file in the year's folder, and the next check asks for the
    // system's own reason as well.
    EXPECT_TRUE(erro.contains(u"Não foi possível gravar o arquivo "_s + ano)) << erro.toStdString();
    EXPECT_TRUE(erro.contains(fs.motivoEsperado())) << erro.toStdString();
    // Still the preview of the first run: after a failed write nothing is shown.
    EXPECT_EQ(previas, 1);
    const QString nomesArquivos[] = {p109::kArquivoReceita, p109::kArquivoDespesa, p109::kArquivoBalanco};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(conteudo(nomesArquivos[i]) == antes[i]) << nomesArquivos[i].toStdString() << " changed";
    EXPECT_EQ(fs.arquivos(), nomes) << "a temporary file was left";

    // The files are still the last complete run's: "No" prints its figures.
    QStringList textos;
    // Takes the place of the counting runner and collects the text of each page shown. It refers
    // to a local list, which outlives the window declared below it.
    rpt::setPreviewRunner([&textos](rpt::PreviewWindow& p) {
        for (const rpt::Page& pagina : rpt::documentoMostrado(p).pages) textos << texts(pagina);
    });
    base.respostas.limpa();
    base.respostas.responde(ui::Botao::Nao);
    TFrmImprime109P w;
    w.btncalcula->click();
    EXPECT_EQ(base.respostas.textos(), QStringList{u"Deseja recalcular?"_s});
    EXPECT_TRUE(textos.contains(u"1.259,00"_s)) << textos.join(u" | "_s).toStdString();  // PASSIVO
    EXPECT_TRUE(textos.contains(u"101,00"_s));                                           // ATIVO
    // 2 * 1259, the figure the failed recalculation would have produced from the doubled ledger.
    EXPECT_FALSE(textos.contains(u"2.518,00"_s));
}
