// The public-private partnership window on a copy of the demo installation:
// the two typed files made with their fixed rows, only a missing one
// recreated, no row added, no fixed row deleted in either grid, the column
// titles of the exercise, the
// print that saves before it checks the bimester, the TCE-MS flag, the
// refused amount, a damaged file never overwritten, and the printed report.
#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/dados/ErroBanco.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/comum/ServicosImpressao.h"
#include "tests/apoio/LayoutCheck.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo17/uPPP.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;
using namespace Qt::StringLiterals;

namespace {

// ASSERT_TRUE inside SetUp returns at once, so the two typed files are removed only when the
// environment came up. Each test of this fixture therefore starts with neither file on disk, and
// the window has to make them.
struct JanelaAnexo17 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        QFile::remove(TfrmPPP::ArquivoESP());
        QFile::remove(TfrmPPP::ArquivoDES());
    }
    // The amount the user types into a cell of a grid.
    static bool digita(GradeEdicao* grade, int linha, const QString& campo, const QString& texto) {
        // The row is zero-based while SEQ in the files starts at 1: an amount typed at row 16 is
        // read back with valor(arquivo, 17, campo). The column is looked up by field name, so the
        // order of the grid's columns doesn't matter here.
        const QModelIndex i = grade->modelo()->index(linha, grade->modelo()->coluna(campo));
        grade->setCurrentIndex(i);
        // The result is the model's own answer: false means the text was refused, which the test
        // of the invalid amount relies on.
        return grade->modelo()->setData(i, texto, Qt::EditRole);
    }
};

// Loads the file into a dataset of its own, so it sees only what was saved and not what a window
// still holds in memory. A missing SEQ is recorded as a failure without stopping the test, and the
// value returned then means nothing.
double valor(const QString& arquivo, int seq, const QString& campo) {
    ClientDataSet d;
    d.LoadFromFile(arquivo);
    EXPECT_TRUE(d.Locate(u"SEQ"_s, seq)) << seq;
    return d.FieldByName(campo).AsFloat();
}

}  // namespace

TEST_F(JanelaAnexo17, NewFolderGetsBothFilesWithFixedRowsAndZeros) {
    TfrmPPP w;
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Anexo 17"_s);  // left unchanged on show
    EXPECT_FALSE(w.grunid->isVisible());
    for (const auto& [arquivo, titulos, campos] :
         {std::tuple{TfrmPPP::ArquivoESP(), TfrmPPP::TitulosESP(), TfrmPPP::CamposESP()},
          std::tuple{TfrmPPP::ArquivoDES(), TfrmPPP::TitulosDES(), TfrmPPP::CamposDES()}}) {
        SCOPED_TRACE(arquivo.toStdString());
        ASSERT_TRUE(QFile::exists(arquivo));
        ClientDataSet d;
        d.LoadFromFile(arquivo);
        ASSERT_EQ(d.RecordCount(), titulos.size());
        ASSERT_EQ(d.FieldCount(), campos.size());
        int seq = 1;
        // The rows must come in file order with SEQ 1, 2, 3 and so on, each carrying the title at
        // position SEQ - 1 of the fixed list.
        for (d.First(); !d.Eof(); d.Next(), ++seq) {
            EXPECT_EQ(d.FieldByName(u"SEQ"_s).AsInteger(), seq);
            EXPECT_EQ(d.FieldByName(u"TITULO"_s).AsString(), titulos[seq - 1]);
            // Fields 0 and 1 are skipped because they are not amounts. The others are tested for
            // null apart from the comparison with zero, since a new row must hold a stored zero
            // and not just an empty field.
            for (int c = 2; c < campos.size(); ++c) {
                EXPECT_FALSE(d.Fields(c).IsNull());
                EXPECT_EQ(d.Fields(c).AsFloat(), 0.0);
            }
        }
    }
    ClientDataSet d;
    d.LoadFromFile(TfrmPPP::ArquivoESP());
    // The three blanks before this title are part of the text and must survive being written and
    // loaded again.
    ASSERT_TRUE(d.Locate(u"SEQ"_s, 12));
    EXPECT_EQ(d.FieldByName(u"TITULO"_s).AsString(), u"   Contraprestação Futuras"_s);
    EXPECT_EQ(w.DBGrid1->modelo()->rowCount(), 17);
    EXPECT_EQ(w.DBGrid2->modelo()->rowCount(), 5);
}

TEST_F(JanelaAnexo17, OnlyTheMissingFileIsRecreated) {
    {
        // The inner block destroys this first window before the second is built, so the second can
        // get the amount only from the file.
        TfrmPPP w;
        w.show();
        ASSERT_TRUE(digita(w.DBGrid1, 1, u"SALDO"_s, u"1.500,25"_s));
        ui::ScriptedResponder r;
        w.BtnImprimirClick();  // no bimester: saves, does not print
    }
    // Proves the premise before going on: row 1 is SEQ 2, and "1.500,25", with a dot for thousands
    // and a comma for decimals, was saved as 1500.25.
    ASSERT_DOUBLE_EQ(valor(TfrmPPP::ArquivoESP(), 2, u"SALDO"_s), 1500.25);
    ASSERT_TRUE(QFile::remove(TfrmPPP::ArquivoDES()));
    TfrmPPP w;
    w.show();
    // Had the existing file been made anew along with the missing one, this amount would be back
    // to zero.
    EXPECT_DOUBLE_EQ(valor(TfrmPPP::ArquivoESP(), 2, u"SALDO"_s), 1500.25);
    ClientDataSet des;
    des.LoadFromFile(TfrmPPP::ArquivoDES());
    EXPECT_EQ(des.RecordCount(), 5);
    EXPECT_EQ(w.cdsXML_ESP.RecordCount(), 17);
    // The grid shows the amount in the money format.
    const QModelIndex i = w.DBGrid1->modelo()->index(1, w.DBGrid1->modelo()->coluna(u"SALDO"_s));
    EXPECT_EQ(i.data().toString(), u"1.500,25"_s);
}

TEST_F(JanelaAnexo17, NoRowCanBeInserted) {
    TfrmPPP w;
    w.show();
    ui::ScriptedResponder r;
    for (GradeEdicao* grade : {w.DBGrid1, w.DBGrid2}) {
        ClientDataSet& cds = *grade->modelo()->dataSet();
        const int antes = cds.RecordCount();
        grade->setFocus();
        // The last row is where moving down has no next row to go to, so Key_Down there is a way
        // to ask for a new one; Key_Insert asks for it directly.
        grade->setCurrentIndex(grade->modelo()->index(antes - 1, 1));
        for (int tecla : {int(Qt::Key_Down), int(Qt::Key_Insert)}) {
            QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
            QApplication::sendEvent(grade, &e);
        }
        EXPECT_EQ(cds.RecordCount(), antes);
        // The refusal also holds below the grid: appending straight to the dataset throws, and the
        // row count checked afterwards shows that no half-made row stays behind.
        EXPECT_THROW(cds.Append(), OperacaoCancelada);
        EXPECT_EQ(cds.Tag(), 0);
        EXPECT_EQ(cds.RecordCount(), antes);
    }
    EXPECT_TRUE(r.caixas().isEmpty());  // refused silently
}

namespace {

int linhas(const QString& arquivo) {
    ClientDataSet d;
    d.LoadFromFile(arquivo);
    return d.RecordCount();
}

// sendEvent delivers the key before it returns, so the caller can check the message boxes and the
// row count right after the call. The row is made current first because the key carries no row of
// its own.
void ctrlDel(GradeEdicao* grade, int linha) {
    grade->setFocus();
    grade->setCurrentIndex(grade->modelo()->index(linha, 1));
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(grade, &e);
}

}  // namespace

// No fixed row of either table can be deleted (a row cannot be added, so it
// would be lost with every amount typed in it): Ctrl+Del and the context
// menu's "Excluir registro" answer with the message naming the row, without
// the delete question; the print saves every row. A row is cleared by
// typing zeros.
TEST_F(JanelaAnexo17, NenhumaLinhaFixaEExcluidaEmNenhumaDasGrades) {
    TfrmPPP w;
    w.show();
    // The dataset is held by reference, so the row counts read through it are those of the open
    // window at that moment. The file name lets the same loop check what was saved.
    struct Grade {
        const char* nome;
        GradeEdicao* grade;
        ClientDataSet& cds;
        const QStringList& titulos;
        QString arquivo;
    };
    const Grade grades[] = {
        {"especificação", w.DBGrid1, w.cdsXML_ESP, TfrmPPP::TitulosESP(), TfrmPPP::ArquivoESP()},
        {"despesas", w.DBGrid2, w.cdsXML_DES, TfrmPPP::TitulosDES(), TfrmPPP::ArquivoDES()},
    };
    ui::ScriptedResponder r;
    for (const Grade& g : grades) {
        SCOPED_TRACE(g.nome);
        ASSERT_EQ(g.cds.RecordCount(), g.titulos.size());
        QAction* menu = g.grade->findChild<QAction*>(u"acaoExcluir"_s);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(g.grade->actions().contains(menu)) << "the context menu offers it";
        for (int linha = 0; linha < g.titulos.size(); ++linha) {
            SCOPED_TRACE(linha);
            // The message names the row without its indentation: for SEQ 12 the title "
            // Contraprestação Futuras" appears between the quotes as "Contraprestação Futuras".
            const QString esperado =
                u"A linha \"%1\" faz parte do demonstrativo e não pode ser excluída."_s.arg(g.titulos[linha].trimmed());
            // Both ways to delete must give the same answer, so each row is tried first with the
            // key and then with the menu action.
            for (const bool peloMenu : {false, true}) {
                r.limpa();  // with no answer queued, a delete question would be confirmed
                if (peloMenu) {
                    // The action takes no row, so the current one must be set here; ctrlDel does
                    // this itself.
                    g.grade->setCurrentIndex(g.grade->modelo()->index(linha, 1));
                    menu->trigger();
                } else {
                    ctrlDel(g.grade, linha);
                }
                ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
                EXPECT_EQ(r.caixas()[0].texto, esperado);
                EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Aviso);
            }
            EXPECT_EQ(g.cds.RecordCount(), g.titulos.size());
        }
    }
    // Cleared by typing zeros.
    ASSERT_TRUE(digita(w.DBGrid1, 16, u"SALDO"_s, u"1.234,56"_s));
    ASSERT_TRUE(digita(w.DBGrid2, 2, u"COLUNA03"_s, u"7,5"_s));
    w.BtnImprimirClick();  // no bimester: saves, does not print
    EXPECT_DOUBLE_EQ(valor(TfrmPPP::ArquivoESP(), 17, u"SALDO"_s), 1234.56);
    // Zero is typed once as "0" and once as "0,00"; both forms must be accepted and saved as 0.
    ASSERT_TRUE(digita(w.DBGrid1, 16, u"SALDO"_s, u"0"_s));
    ASSERT_TRUE(digita(w.DBGrid2, 2, u"COLUNA03"_s, u"0,00"_s));
    w.BtnImprimirClick();
    for (const Grade& g : grades) {
        SCOPED_TRACE(g.nome);
        ClientDataSet d;
        d.LoadFromFile(g.arquivo);
        ASSERT_EQ(d.RecordCount(), g.titulos.size());
        // Looks up every SEQ from 1 to the last with its title, as a matching row count alone
        // would not show that the same rows are still there.
        for (int seq = 1; seq <= g.titulos.size(); ++seq) {
            ASSERT_TRUE(d.Locate(u"SEQ"_s, seq));
            EXPECT_EQ(d.FieldByName(u"TITULO"_s).AsString(), g.titulos[seq - 1]);
        }
    }
    EXPECT_EQ(valor(TfrmPPP::ArquivoESP(), 17, u"SALDO"_s), 0.0);
    EXPECT_EQ(valor(TfrmPPP::ArquivoDES(), 3, u"COLUNA03"_s), 0.0);
}

TEST_F(JanelaAnexo17, ExerciseYearTitlesTheExpenseColumns) {
    // The exercise is changed before the window is built, so the titles must come from the
    // database and not from a year fixed in the code.
    amb.sql(u"UPDATE CADCLI SET MEXER = '2025'"_s);
    TfrmPPP w;
    w.show();
    ModeloEdicao* m = w.DBGrid2->modelo();
    QStringList grade, relatorio;
    for (int i = 0; i <= 10; ++i) {
        // The number is padded to two digits, giving COLUNA00 to COLUNA10, and the report labels
        // ppCol00 to ppCol10 follow the same numbering.
        const QString campo = u"COLUNA%1"_s.arg(i, 2, 10, QChar(u'0'));
        grade << m->headerData(m->coluna(campo), Qt::Horizontal, Qt::DisplayRole).toString();
        relatorio << w.relatorio().label(u"ppCol%1"_s.arg(i, 2, 10, QChar(u'0'))).caption;
    }
    // Column 00 is the year before the exercise and column 10 is nine years after it: 2025 - 1 =
    // 2024 and 2025 + 9 = 2034. Grid and report must agree on all eleven.
    const QStringList anos{u"2024"_s, u"2025"_s, u"2026"_s, u"2027"_s, u"2028"_s, u"2029"_s,
                           u"2030"_s, u"2031"_s, u"2032"_s, u"2033"_s, u"2034"_s};
    EXPECT_EQ(grade, anos);
    EXPECT_EQ(relatorio, anos);
    EXPECT_EQ(w.relatorio().label(u"pptituloAno"_s).caption, u"REGISTROS EFEUADOS EM 2025"_s);
}

TEST_F(JanelaAnexo17, PrintWithoutBimesterSavesAndDoesNotPrint) {
    TfrmPPP w;
    w.show();
    // Set to true beforehand, so that a print which stops early but still clears the flag would be
    // noticed.
    DMMS->ANX17 = true;
    ASSERT_TRUE(digita(w.DBGrid2, 3, u"COLUNA04"_s, u"987,5"_s));
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    EXPECT_EQ(r.textos(), QStringList{u"Selecione o mês de Referência..."_s});
    EXPECT_EQ(amb.previas, 0);
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_DOUBLE_EQ(valor(TfrmPPP::ArquivoDES(), 4, u"COLUNA04"_s), 987.5);
    EXPECT_TRUE(DMMS->ANX17);  // keeps its value
}

TEST_F(JanelaAnexo17, AmountThatIsNotANumberIsRefused) {
    TfrmPPP w;
    w.show();
    ui::ScriptedResponder r;
    EXPECT_FALSE(digita(w.DBGrid1, 0, u"BIMESTRE"_s, u"abc"_s));
    // Counted before the print click, because that click without a bimester may add a box of its
    // own to the same responder.
    EXPECT_EQ(r.caixas().size(), 1);
    w.BtnImprimirClick();
    EXPECT_DOUBLE_EQ(valor(TfrmPPP::ArquivoESP(), 1, u"BIMESTRE"_s), 0.0);
}

TEST_F(JanelaAnexo17, TceMsModeSetsTheFlagTheListDoesNot) {
    for (const bool ms : {true, false}) {
        SCOPED_TRACE(ms);
        TfrmPPP w;
        if (ms)
            w.PreparaExportacaoMS(2);
        else
            teste::janelas::escolheBimestre(w, 2);
        w.show();
        // The flag starts as the opposite of what is expected, so the final check passes only if
        // the print itself wrote it, in both modes.
        DMMS->ANX17 = !ms;
        ui::ScriptedResponder r;
        // The preview count keeps growing across the two passes, so each pass compares against its
        // own starting value.
        const int antes = amb.previas;
        w.BtnImprimirClick();
        EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_EQ(amb.previas, antes + 1);
        EXPECT_TRUE(w.UltimaImpressaoCompleta());
        EXPECT_EQ(DMMS->ANX17, ms);
    }
}

TEST_F(JanelaAnexo17, DamagedFileIsReportedAndNeverOverwritten) {
    {
        // This window makes both files properly; the first is then cut to an unfinished XML text,
        // which leaves only that one damaged.
        TfrmPPP w;
        w.show();
    }
    QFile f(TfrmPPP::ArquivoESP());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<?xml version=\"1.0\"?><DATAPACKET><METADATA>");
    f.close();
    // The responder must exist before the window is built and shown, or the box that reports the
    // damage would not be counted.
    ui::ScriptedResponder r;
    TfrmPPP w;
    w.show();
    EXPECT_EQ(r.caixas().size(), 1);
    // A bimester is chosen so that the print cannot stop for lack of one; what stops it must be
    // the load failure.
    teste::janelas::escolheBimestre(w, 0);
    const int antes = amb.previas;
    // The print meets the failure the show told: it stops without telling
    // it again.
    w.BtnImprimirClick();
    EXPECT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(amb.previas, antes);
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    // The bytes must be exactly those written above: neither showing the window nor the print,
    // which normally saves first, may replace a file that could not be read.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<?xml version=\"1.0\"?><DATAPACKET><METADATA>"));
}

TEST_F(JanelaAnexo17, ReportPrintsBothTablesWithThePeriod) {
    TfrmPPP w;
    w.show();
    ASSERT_TRUE(digita(w.DBGrid1, 0, u"SALDO_INICIAL"_s, u"123.456.789,01"_s));
    // A negative amount with one decimal, to see the sign kept and the value printed with two
    // decimals, as "-42,50".
    ASSERT_TRUE(digita(w.DBGrid1, 16, u"SALDO"_s, u"-42,5"_s));
    ASSERT_TRUE(digita(w.DBGrid2, 3, u"COLUNA10"_s, u"99.999.999,99"_s));
    teste::janelas::escolheBimestre(w, 2);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_EQ(amb.previas, 1) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(amb.exportacao, PastaPaginasPDF() + w.windowTitle() + u".PDF"_s)
        << "the export starts in the year's page folder, named for the window";
    // The year is read from the demo database, so the expected texts below hold for whatever
    // exercise it carries.
    const QString ano = amb.valor(u"SELECT MEXER FROM CADCLI"_s).toString();
    // Bimester 3: the item text from its fourth character keeps its blank.
    EXPECT_EQ(w.relatorio().label(u"PERI"_s).caption,
              u"PERIODO: Janeiro a Junho "_s + ano + u"/BIMESTRE  Maio - Junho"_s);

    // An empty description means that the layout check found no problem, with the wide amounts
    // typed above in place.
    rpt::Document doc = w.relatorio().prepare();
    EXPECT_EQ(rpt::describeLayoutProblems(rpt::checkLayout(doc)), QString());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"anexo17.pdf"_s);
    // The PDF is written to a temporary folder that is deleted with dir, and the texts are then
    // looked for in the file itself and not in the report's labels.
    ImprimePDF(w.relatorio(), u"PDF"_s, pdf);
    const QString texto = textoPdf(pdf);
    for (const QString& t :
         {u"DEMONSTRATIVO DAS PARCERIAS PUBLICO-PRIVADAS"_s, u"RREO - Anexo XVII (LRF, Artigo 53, Incisos II)"_s,
          u"REGISTROS EFEUADOS EM "_s + ano, u"TOTAL DE ATIVOS"_s, u"Outros Ativos Contingentes"_s,
          u"RECEITA CORRENTE LÍQUIDA (RCL)"_s, u"123.456.789,01"_s, u"-42,50"_s, u"99.999.999,99"_s,
          u"FONTE: GORV - Contabilidade"_s, u"R$ 1"_s, u"Página 1 de 1"_s, amb.cliente()})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString();
    // The heading of the last expense column, nine years after the exercise, must also reach the
    // page.
    EXPECT_TRUE(texto.contains(QString::number(ano.toInt() + 9)));
}

// The demo installation ships both tables filled; the window shows them as
// they are (no row added, nothing recreated).
TEST(JanelaAnexo17Demo, InstalledTablesAreShownAsTyped) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    ASSERT_TRUE(QFile::exists(TfrmPPP::ArquivoESP()));
    ASSERT_TRUE(QFile::exists(TfrmPPP::ArquivoDES()));
    // The bytes are taken before the window exists, to be compared at the end with the file after
    // the window was shown.
    const QByteArray antes = [] {
        QFile f(TfrmPPP::ArquivoESP());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TfrmPPP w;
    w.show();
    EXPECT_EQ(w.cdsXML_ESP.RecordCount(), 17);
    EXPECT_EQ(w.cdsXML_DES.RecordCount(), 5);
    // Every row has an amount; a total row is the sum of its rows as the
    // accountant typed them (figures added by hand): assets 2,000,000 +
    // 660,000 + 330,000, liabilities 1,290,000 + 660,000 + 170,000 less
    // guarantees of 400,000; the year's expense 240,000 + 60,000.
    const QString esp = TfrmPPP::ArquivoESP(), des = TfrmPPP::ArquivoDES();
    for (int seq = 1; seq <= 17; ++seq) EXPECT_GT(valor(esp, seq, u"SALDO"_s), 0) << seq;
    for (int seq = 1; seq <= 5; ++seq) EXPECT_GT(valor(des, seq, u"COLUNA01"_s), 0) << seq;
    // Worked from the amounts above: 2,000,000 + 660,000 + 330,000 = 2,990,000; 1,290,000 +
    // 660,000 + 170,000 = 2,120,000; and 2,120,000 - 400,000 = 1,720,000.
    EXPECT_DOUBLE_EQ(valor(esp, 1, u"SALDO"_s), 2990000);
    EXPECT_DOUBLE_EQ(valor(esp, 5, u"SALDO"_s), 2120000);
    EXPECT_DOUBLE_EQ(valor(esp, 10, u"SALDO"_s), 1720000);
    // The sums must hold in each of the four amount columns: row 1 totals rows 2 to 4, row 11
    // totals rows 12 to 14, and row 15 totals rows 16 and 17.
    for (const QString& c : {u"SALDO_INICIAL"_s, u"BIMESTRE"_s, u"ACUMULADA"_s, u"SALDO"_s}) {
        EXPECT_DOUBLE_EQ(valor(esp, 1, c), valor(esp, 2, c) + valor(esp, 3, c) + valor(esp, 4, c)) << c.toStdString();
        EXPECT_DOUBLE_EQ(valor(esp, 11, c), valor(esp, 12, c) + valor(esp, 13, c) + valor(esp, 14, c))
            << c.toStdString();
        EXPECT_DOUBLE_EQ(valor(esp, 15, c), valor(esp, 16, c) + valor(esp, 17, c)) << c.toStdString();
    }
    EXPECT_DOUBLE_EQ(valor(des, 3, u"COLUNA01"_s), 300000);
    EXPECT_DOUBLE_EQ(valor(des, 3, u"COLUNA10"_s), valor(des, 1, u"COLUNA10"_s) + valor(des, 2, u"COLUNA10"_s));
    QFile f(TfrmPPP::ArquivoESP());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Equal byte for byte, so showing the window did not even rewrite the file with the same
    // amounts in another form.
    EXPECT_EQ(f.readAll(), antes);
}
