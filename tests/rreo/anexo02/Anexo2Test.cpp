// The annex II table on a small budget whose every figure was worked out by
// hand: four functions, one intra-budget allocation, a cancellation, an
// allocation change after the second bimester, a commitment on an allocation
// of zero, and a record whose function has no name (left out everywhere).
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/rotinas/Caminhos.h"
#include "core/anexo/Progresso.h"
#include "platform/text/Arquivos.h"
#include "platform/text/ErroConversao.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "tests/apoio/MedidorProgresso.h"
#include "tests/comum/BaseAnexos.h"
#include "tests/rreo/anexo02/InstrucaoAnexo2.h"

using namespace Qt::StringLiterals;

namespace {

using teste::valor;

// Only the first literal carries the u prefix and only the last the _s suffix; the compiler joins
// adjacent literals and applies both to the whole, so the accents arrive as UTF-16. The constant
// must stay above kDespesa, which is built from it during static initialisation in file order.
// Function 77 has no line here on purpose: that is what leaves record 6 out of the expected rows.
const QString kOrcamento =
    u"INSERT INTO TABFUNCAO VALUES ('04', 'ADMINISTRAÇÃO');\n"
    "INSERT INTO TABFUNCAO VALUES ('10', 'SAÚDE');\n"
    "INSERT INTO TABFUNCAO VALUES ('28', 'ENCARGOS ESPECIAIS');\n"
    "INSERT INTO TABFUNCAO VALUES ('99', 'RESERVA DE CONTINGÊNCIA');\n"
    "INSERT INTO TABSUBFUNCAO VALUES ('122', 'ADMINISTRAÇÃO GERAL');\n"
    "INSERT INTO TABSUBFUNCAO VALUES ('301', 'ATENÇÃO BÁSICA');\n"
    "INSERT INTO TABSUBFUNCAO VALUES ('302', 'ASSISTÊNCIA HOSPITALAR');\n"
    "INSERT INTO TABSUBFUNCAO VALUES ('843', 'SERVIÇO DA DÍVIDA INTERNA');\n"
    "INSERT INTO TABSUBFUNCAO VALUES ('999', 'RESERVA DE CONTINGÊNCIA');\n"_s;

// F1 04/122, F2 10/301, F3 10/302, F4 10/301 intra-budget, F5 28/843 with no
// allocation, F6 a function without a name, F7 the contingency reserve, F8 a
// prior-year payables record (not a budget allocation).
const QString kDespesa =
    kOrcamento +
    u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
    "(1, 1, '04', '122', '3.3.90.39.00', '90', 'N', 1000);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
    "(2, 1, '10', '301', '3.3.90.30.00', '90', 'N', 2000);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
    "(3, 1, '10', '302', '3.3.90.39.00', '90', 'N', 1234567.89);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
    "(4, 1, '10', '301', '3.1.91.13.00', '91', 'N', 300);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
    "(5, 1, '28', '843', '3.2.90.21.00', '90', 'N', 0);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
    "(6, 1, '77', '122', '3.3.90.39.00', '90', 'N', 999);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
    "(7, 1, '99', '999', '9.9.99.99.00', '99', 'N', 10);\n"
    "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC, EXTRA, DOTAC) VALUES (8, 1, '321101', 'S', 'S', 0);\n"
    "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (2, 500, '10.03.2012', 1);\n"
    "INSERT INTO DESALD (FICHA, VALOR, DTLAN, IE) VALUES (1, -200, '15.05.2012', 1);\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (1, 1, '10.01.2012', 800, 'OR');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (2, 2, '05.03.2012', 1200, 'OR');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA) VALUES (3, 2, '20.04.2012', -200, 'AN', 2);\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (4, 3, '10.07.2012', 300, 'OR');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (5, 4, '01.02.2012', 300, 'OR');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (6, 5, '10.11.2012', 50, 'OR');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (7, 6, '10.01.2012', 999, 'OR');\n"
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (8, 8, '10.12.2011', 70, 'OR');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (1, 500, '31.01.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (1, 200, '10.03.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (2, 600, '30.04.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (4, 100, '15.12.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (5, 300, '28.02.2012');\n"
    "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (7, 999, '28.02.2012');\n"
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (1, 1, 500, '01.02.2012');\n"
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, ORDPG, VALOR, DTLAN) VALUES (2, 2, 300, '10.12.2012');\n"_s;

// Each test gets a fresh fixture object, so the dataset and the progress meter start new. The
// database is not held here: a test declares its own BaseAnexos with the statements it needs,
// before the first call of gera.
class Anexo2 : public ::testing::Test {
protected:
    // Fills cds for the period from inicio to fim. The connection is read from dm at the moment of
    // the call, which is why BaseAnexos has to exist by then. Rows of an earlier call are emptied
    // first, so one test can generate several periods; on the first call the dataset is still
    // closed and the emptying is skipped.
    void gera(const QDate& inicio, const QDate& fim, int divisor, bool empenhadoLiquidado = false) {
        if (cds.Active()) cds.EmptyDataSet();
        TRREO_ANX2_DESPESA::GeraQuadro(cds, {inicio, fim, divisor, empenhadoLiquidado, &dm->Conexao},
                                       barra->progresso());
    }
    QVariant v(int ordem, const char* campo) { return valor(cds, u"ORDEM"_s, {ordem}, QString::fromLatin1(campo)); }
    // Checks only the fields listed, so a test can name just the figures that matter for a row.
    // EXPECT_DOUBLE_EQ allows no more than the last few bits of difference, so percentages have to
    // be in the table already rounded to two decimals: 1,800 of 1,238,077.89 is 0.1454 per cent
    // and the expected value is 0.15. A mismatch does not stop the loop, and its message carries
    // the row and the field.
    void confere(int ordem, const std::vector<std::pair<const char*, double>>& esperado) {
        for (const auto& [campo, valorEsperado] : esperado)
            EXPECT_DOUBLE_EQ(v(ordem, campo).toDouble(), valorEsperado) << "ORDEM " << ordem << ", " << campo;
    }

    void SetUp() override { barra = std::make_unique<anexo::MedidorProgresso>(); }

    ClientDataSet cds;
    std::unique_ptr<anexo::MedidorProgresso> barra;
};

// The rows of the fixture in report order.
enum Ordem {
    // ORDEM counts from 1, so each constant is both the row's place and its key, and kTotalIII
    // (14) doubles as the number of rows. The values fit only the rows of kDespesa; a test with
    // other records has to use its own numbers.
    kTotalI = 1,
    kFuncao04,
    kSub122,
    kFuncao10,
    kSub301,
    kSub302,
    kFuncao28,
    kSub843,
    kFuncao99,
    kSub999,
    kTotalII,
    kIntraFuncao10,
    kIntraSub301,
    kTotalIII
};

// Checks the structure of the table rather than its amounts: the groups, codes, indented names and
// row order, then the column order and the progress count.
TEST_F(Anexo2, RowsComeInReportOrderWithTheirCodesAndSpreadsheetLines) {
    teste::BaseAnexos base(kDespesa);
    gera(QDate(2012, 3, 1), QDate(2012, 4, 30), 1);

    struct Linha {
        int grupo;
        const char* funcao;
        const char* codigo;
        const char* nome;
        // A QVariant because three results have to be told apart: a line number on totals and
        // functions, 0 on the subfunctions of group 1, and no value at all on the intra-budget
        // rows of group 3. An int could not separate the last two.
        QVariant linhaMa;
    };
    // Codes lose the leading zero ('04' becomes 4), and a subfunction row repeats the code of its
    // function in funcao. Function 10 appears twice, in group 1 for records 2 and 3 and in group 3
    // for record 4, which has modality 91. Records 6 and 8 give no row.
    const Linha esperadas[] = {
        {0, "0", "0", "DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)", 14},
        {1, "4", "4", "ADMINISTRAÇÃO", 22},
        {1, "4", "122", "   ADMINISTRAÇÃO GERAL", 0},
        {1, "10", "10", "SAÚDE", 34},
        {1, "10", "301", "   ATENÇÃO BÁSICA", 0},
        {1, "10", "302", "   ASSISTÊNCIA HOSPITALAR", 0},
        {1, "28", "28", "ENCARGOS ESPECIAIS", 70},
        {1, "28", "843", "   SERVIÇO DA DÍVIDA INTERNA", 0},
        {1, "99", "99", "RESERVA DE CONTINGÊNCIA", 72},
        {1, "99", "999", "   RESERVA DE CONTINGÊNCIA", 0},
        {2, "0", "0", "DESPESAS INTRA-ORÇAMENTÁRIAS (II)", 76},
        {3, "10", "10", "SAÚDE", QVariant()},
        {3, "10", "301", "   ATENÇÃO BÁSICA", QVariant()},
        {4, "0", "0", "TOTAL (III)=(I+II)", 77},
    };
    // Stops the test on a different count, because the loop below pairs rows by position and would
    // otherwise compare past the end or report every later row as wrong.
    ASSERT_EQ(cds.RecordCount(), int(std::size(esperadas)));
    cds.First();
    for (int i = 0; i < int(std::size(esperadas)); ++i, cds.Next()) {
        SCOPED_TRACE(i + 1);
        const Linha& e = esperadas[i];
        EXPECT_EQ(cds.FieldByName("ORDEM").AsInteger(), i + 1);
        EXPECT_EQ(cds.FieldByName("GRUPO").AsInteger(), e.grupo);
        EXPECT_EQ(cds.FieldByName("FUNCAO").AsString(), QString::fromUtf8(e.funcao));
        EXPECT_EQ(cds.FieldByName("CODIGO").AsString(), QString::fromUtf8(e.codigo));
        EXPECT_EQ(cds.FieldByName("NOME").AsString(), QString::fromUtf8(e.nome));
        EXPECT_EQ(cds.FieldByName("LINHAMA").Value(), e.linhaMa);
    }
    EXPECT_EQ(cds.FieldNames().join(","),
              "GRUPO,ORDEM,LINHAMA,FUNCAO,NFUNCAO,CODIGO,NOME,DOT_INICIAL,CRED_ADD,DOT_ATUAL,DEMP_PER,DEMP_ACUM,"
              "DEMP_PERC,DEMP_TPERC,DLIQ_PER,DLIQ_ACUM,DLIQ_PERC,DLIQ_TPERC,SALDO,SALDOEMP,RP_NAO_PROCESSADO");
    // The maximum equals the number of rows, and the value has to reach it, so the bar ends full.
    EXPECT_EQ(barra->maximo(), 14);
    EXPECT_EQ(barra->valor(), 14);
}

// Through 30 April, total (I) has commitments of 800 + 1,200 - 200 = 1,800 and liquidations of 500
// + 200 + 600 = 1,300. What is committed but not liquidated stays out of RP_NAO_PROCESSADO before
// the last bimester, so SALDO takes off only the 1,300.
TEST_F(Anexo2, MidYearBimesterHasNoUnprocessedPayables) {
    teste::BaseAnexos base(kDespesa);
    gera(QDate(2012, 3, 1), QDate(2012, 4, 30), 1);
    // The cancellation counts in the bimester; the May change does not yet.
    confere(kTotalI, {{"DOT_INICIAL", 1237577.89},
                      {"CRED_ADD", 500},
                      {"DOT_ATUAL", 1238077.89},
                      {"DEMP_PER", 1000},
                      {"DEMP_ACUM", 1800},
                      {"DLIQ_PER", 800},
                      {"DLIQ_ACUM", 1300},
                      {"RP_NAO_PROCESSADO", 0},
                      {"SALDO", 1236777.89},
                      {"SALDOEMP", 1236277.89},
                      {"DLIQ_TPERC", 100},
                      {"DEMP_TPERC", 100},
                      {"DLIQ_PERC", 0.11},
                      {"DEMP_PERC", 0.15}});
    // The shares of the allocation are 700/1,000 and 800/1,000; the shares of the total are
    // 700/1,300 = 53.85 and 800/1,800 = 44.44. The January figures count in the accumulated
    // columns only, so DEMP_PER is 0 while DLIQ_PER holds the 200 of March.
    confere(kFuncao04, {{"DOT_ATUAL", 1000},
                        {"DEMP_PER", 0},
                        {"DEMP_ACUM", 800},
                        {"DLIQ_PER", 200},
                        {"DLIQ_ACUM", 700},
                        {"DLIQ_PERC", 70},
                        {"DEMP_PERC", 80},
                        {"DLIQ_TPERC", 53.85},
                        {"DEMP_TPERC", 44.44},
                        {"SALDO", 300},
                        {"SALDOEMP", 200},
                        {"RP_NAO_PROCESSADO", 0}});
    // The 300 of record 4 has the same function and subfunction but is intra-budget, so it must
    // not show up here: 2,000 + 500 gives 2,500, and 600 of it is 24 per cent.
    confere(kSub301, {{"DOT_INICIAL", 2000},
                      {"CRED_ADD", 500},
                      {"DOT_ATUAL", 2500},
                      {"DEMP_PER", 1000},
                      {"DEMP_ACUM", 1000},
                      {"DLIQ_PER", 600},
                      {"DLIQ_ACUM", 600},
                      {"DLIQ_PERC", 24},
                      {"DLIQ_TPERC", 46.15},
                      {"SALDO", 1900}});
    // Record 5 has no allocation and its commitment comes only in November. Dividing by the zero
    // allocation must give 0, not an infinite or undefined value.
    confere(kFuncao28, {{"DOT_ATUAL", 0}, {"DEMP_ACUM", 0}, {"DLIQ_PERC", 0}, {"DLIQ_TPERC", 0}, {"SALDO", 0}});
    // The intra-budget rows are measured against their own total.
    confere(kTotalII, {{"DOT_ATUAL", 300},
                       {"DEMP_PER", 0},
                       {"DEMP_ACUM", 300},
                       {"DLIQ_PER", 0},
                       {"DLIQ_ACUM", 300},
                       {"DLIQ_PERC", 100},
                       {"DLIQ_TPERC", 100},
                       {"SALDO", 0}});
    confere(kIntraSub301, {{"DLIQ_TPERC", 100}, {"DEMP_TPERC", 100}});
    // Total (III) adds the two totals: 1,238,077.89 + 300 allocated, 1,800 + 300 committed and
    // 1,300 + 300 liquidated.
    confere(kTotalIII, {{"DOT_ATUAL", 1238377.89}, {"DEMP_ACUM", 2100}, {"DLIQ_ACUM", 1600}, {"DLIQ_TPERC", 100}});
}

TEST_F(Anexo2, LastBimesterCountsTheUnprocessedPayables) {
    teste::BaseAnexos base(kDespesa);
    gera(QDate(2012, 11, 1), QDate(2012, 12, 31), 1);
    // Committed 800, liquidated 700, paid 500: 100 unprocessed; (700+100)/800.
    // The 100 are commitments already: the committed side counts them once,
    // 800/800 of the allocation and 800 of the 2,150 committed in (I).
    confere(kFuncao04, {{"DOT_INICIAL", 1000},
                        {"CRED_ADD", -200},
                        {"DOT_ATUAL", 800},
                        {"DEMP_PER", 0},
                        {"DEMP_ACUM", 800},
                        {"DLIQ_PER", 0},
                        {"DLIQ_ACUM", 700},
                        {"RP_NAO_PROCESSADO", 100},
                        {"DLIQ_PERC", 100},
                        {"DEMP_PERC", 100},
                        {"DLIQ_TPERC", 37.21},
                        {"DEMP_TPERC", 37.21},
                        {"SALDO", 0},
                        {"SALDOEMP", 0}});
    // Unprocessed is committed less liquidated, 1,000 - 600 = 400; the 300 paid in December plays
    // no part. DLIQ_ACUM keeps the 600 alone, while the percentages and SALDO use 600 + 400:
    // 1,000/2,500 = 40, 1,000/2,150 = 46.51 and 2,500 - 1,000 = 1,500.
    confere(kSub301, {{"DOT_ATUAL", 2500},
                      {"DLIQ_ACUM", 600},
                      {"RP_NAO_PROCESSADO", 400},
                      {"DLIQ_PERC", 40},
                      {"DLIQ_TPERC", 46.51},
                      {"SALDO", 1500}});
    // Committed without liquidation on an allocation of zero: no share of the
    // allocation, but a share of the total.
    confere(kFuncao28, {{"DOT_ATUAL", 0},
                        {"DEMP_PER", 50},
                        {"DEMP_ACUM", 50},
                        {"DLIQ_ACUM", 0},
                        {"RP_NAO_PROCESSADO", 50},
                        {"DLIQ_PERC", 0},
                        {"DEMP_PERC", 0},
                        {"DLIQ_TPERC", 2.33},
                        {"DEMP_TPERC", 2.33},
                        {"SALDO", -50},
                        {"SALDOEMP", -50}});
    // The payables add up by record as 100 + 400 + 200 + 50 = 750. With them the liquidated side
    // reaches 1,400 + 750 = 2,150, the same as the committed side, so both balances and both
    // percentages agree. The allocation now includes the May change: 1,237,577.89 + 500 - 200.
    confere(kTotalI, {{"DOT_ATUAL", 1237877.89},
                      {"DEMP_PER", 50},
                      {"DEMP_ACUM", 2150},
                      {"DLIQ_PER", 100},
                      {"DLIQ_ACUM", 1400},
                      {"RP_NAO_PROCESSADO", 750},
                      {"SALDO", 1235727.89},
                      {"SALDOEMP", 1235727.89},
                      {"DLIQ_PERC", 0.17},
                      {"DEMP_PERC", 0.17},
                      {"DLIQ_TPERC", 100},
                      {"DEMP_TPERC", 100}});
    // The single intra-budget commitment was fully liquidated in February, so nothing is left to
    // count as unprocessed.
    confere(kTotalII, {{"RP_NAO_PROCESSADO", 0}, {"DLIQ_ACUM", 300}, {"DLIQ_PERC", 100}});
    confere(kTotalIII,
            {{"DOT_ATUAL", 1238177.89}, {"DLIQ_ACUM", 1700}, {"RP_NAO_PROCESSADO", 750}, {"DLIQ_TPERC", 100}});
}

// With the flag set, the liquidated columns take the committed amounts. RP_NAO_PROCESSADO still
// shows 100, but adding it again would give 900 of 800, or 112.5 per cent, and a negative balance.
TEST_F(Anexo2, CommittedTakenAsLiquidatedRepeatsTheCommittedSide) {
    teste::BaseAnexos base(kDespesa);
    gera(QDate(2012, 11, 1), QDate(2012, 12, 31), 1, true);
    // The commitments stand for the execution once, the unprocessed payables
    // among them.
    confere(kFuncao04, {{"DLIQ_PER", 0},
                        {"DLIQ_ACUM", 800},
                        {"DLIQ_PERC", 100},
                        {"DLIQ_TPERC", 37.21},
                        {"SALDO", 0},
                        {"RP_NAO_PROCESSADO", 100}});
    // No liquidation exists for this commitment, so the 50 in DLIQ_PER and DLIQ_ACUM can come only
    // from the committed side; without the flag DLIQ_ACUM is 0 here.
    confere(kFuncao28, {{"DLIQ_PER", 50}, {"DLIQ_ACUM", 50}, {"DLIQ_TPERC", 2.33}, {"SALDO", -50}});
}

TEST_F(Anexo2, ThousandsDivideMoneyButNotPercentages) {
    teste::BaseAnexos base(kDespesa);
    gera(QDate(2012, 11, 1), QDate(2012, 12, 31), 1000);
    // Thousands keep the cent of reais (1,234,567.89 reais is 1,234.56789),
    // so that the print rounds once from the amount in reais.
    confere(kSub302, {{"DOT_INICIAL", 1234.56789}, {"DOT_ATUAL", 1234.56789}});
    // The same period as the last-bimester test, so the amounts are its figures divided by 1,000
    // and the percentages are identical to it.
    confere(kFuncao04, {{"DOT_ATUAL", 0.8},
                        {"CRED_ADD", -0.2},
                        {"DEMP_ACUM", 0.8},
                        {"DLIQ_ACUM", 0.7},
                        {"RP_NAO_PROCESSADO", 0.1},
                        {"DLIQ_PERC", 100},
                        {"DLIQ_TPERC", 37.21},
                        {"SALDO", 0}});
    confere(kTotalI, {{"DOT_ATUAL", 1237.87789}, {"DLIQ_PERC", 0.17}, {"DLIQ_TPERC", 100}});
}

TEST_F(Anexo2, SavesTheAnnexFileAndRebuildsFromNothing) {
    teste::BaseAnexos base(kDespesa);
    gera(QDate(2012, 3, 1), QDate(2012, 4, 30), 1);
    // The second run must replace the first: 14 rows, not 28.
    gera(QDate(2012, 11, 1), QDate(2012, 12, 31), 1);
    EXPECT_EQ(cds.RecordCount(), kTotalIII);
    const QString arquivo = arquivos::localiza(BuscaCaminho("D"), "RREO_ANX2_DESPESA.XML");
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    // Read into a separate dataset, so that the checks below see what the file holds and not what
    // is still in cds.
    ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    EXPECT_EQ(lido.RecordCount(), kTotalIII);
    // Tells the two runs apart: the March to April table has 0 in this field, so 100 shows that
    // the file was written again by the second run.
    EXPECT_DOUBLE_EQ(valor(lido, "ORDEM", {kFuncao04}, "RP_NAO_PROCESSADO").toDouble(), 100);
}

TEST_F(Anexo2, WithoutIntraBudgetAllocationsTheirTotalStaysWithZeros) {
    teste::BaseAnexos base(
        kOrcamento +
        u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
        "(1, 1, '04', '122', '3.3.90.39.00', '90', 'N', 1000);\n"_s);
    gera(QDate(2012, 1, 1), QDate(2012, 2, 29), 1);
    // Total (I), function 04, its subfunction, total (II) and total (III). The rows move up, so
    // the literals 4 and 5 stand where the Ordem constants would point at other rows. Functions
    // that are named but have no record give no row.
    ASSERT_EQ(cds.RecordCount(), 5);
    EXPECT_EQ(valor(cds, "ORDEM", {4}, "NOME").toString(), u"DESPESAS INTRA-ORÇAMENTÁRIAS (II)"_s);
    // The share of the total is 0 as well, not 100, because the total it is measured against is
    // itself zero.
    confere(4, {{"DOT_ATUAL", 0}, {"DEMP_ACUM", 0}, {"DLIQ_ACUM", 0}, {"DLIQ_PERC", 0}, {"DLIQ_TPERC", 0}});
    EXPECT_EQ(valor(cds, "ORDEM", {5}, "GRUPO").toInt(), 4);
    confere(5, {{"DOT_ATUAL", 1000}, {"SALDO", 1000}});
}

TEST_F(Anexo2, APeriodThatIsNotADateNeverReachesTheDatabase) {
    teste::BaseAnexos base(kDespesa);
    EXPECT_THROW(gera(QDate(), QDate(2012, 4, 30), 1), ErroConversao);
    // QDate keeps 31 February as an invalid date instead of moving it into March, so it must be
    // refused just like the empty one above. The end date is valid in both calls, which leaves the
    // start as the only cause.
    EXPECT_THROW(gera(QDate(2012, 2, 31), QDate(2012, 4, 30), 1), ErroConversao);
}

// The table holds what the seven-block statement gives, also where names are
// missing (a function and a subfunction without a name), a record has no
// modality (in no block) and an intra-budget record lies outside the budget.
TEST_F(Anexo2, EveryRowIsWhatTheSevenBlockStatementGives) {
    // Record 9 is committed for 12.34 in March and liquidated for 0.34 in December, which leaves
    // 12.00 unprocessed at the end of the year and brings cents into the sums. Function 55 has a
    // line with a null name, unlike function 77, which has no line at all.
    teste::BaseAnexos base(
        kDespesa +
        u"INSERT INTO TABFUNCAO VALUES ('55', NULL);\n"
        "INSERT INTO TABSUBFUNCAO VALUES ('555', NULL);\n"
        "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
        "(9, 1, '55', '555', '3.3.90.39.00', '90', 'N', 40.10);\n"
        "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
        "(10, 1, '04', '122', '3.3.90.39.00', NULL, 'N', 77);\n"
        "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEC, MODALIDADE, EXTRA, DOTAC) VALUES "
        "(11, 1, '10', '302', '3.3.91.39.00', '91', 'S', 15);\n"
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (9, 9, '02.03.2012', 12.34, 'OR');\n"
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (10, 10, '02.03.2012', 50, 'OR');\n"
        "INSERT INTO LIQUIDACAO (PKEMP, VALOR, DTLIQ) VALUES (9, 0.34, '20.12.2012');\n"_s);
    // One period in mid-year and one that closes the year, so the comparison covers the table both
    // without and with unprocessed payables.
    for (const auto& [inicio, fim] :
         {std::pair{QDate(2012, 3, 1), QDate(2012, 4, 30)}, std::pair{QDate(2012, 11, 1), QDate(2012, 12, 31)}}) {
        SCOPED_TRACE(fim.toString(Qt::ISODate).toStdString());
        gera(inicio, fim, 1);
        // The statement runs on the same database and must be given the same dates as gera, or the
        // two sides would describe different periods.
        teste236::confereComSeteBlocos(cds, base.modulo->Conexao, inicio, fim);
    }
}

}  // namespace
