/*
 * Checks reading, filling and saving .xlsx workbooks, and the layer above that copies the court's
 * workbook, converts it first when it is an .xls, fills the copy and opens it. Helpers zip a
 * workbook part by part and unzip the result, so the tests see both the values read back and the
 * raw XML. Workbook tests open a file, select a sheet, write cells, save and reopen. The fixtures
 * swap the converter for a missing path or a shell script, and the last tests use one that never
 * ends to check cancelling, the time bound and the end of the event loops.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/ConversorXlsTeste.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using office::PastaTrabalhoLida;
using office::PastaTrabalhoXlsx;

namespace {

// Stores the parts in the order of the list. It returns void because a fatal assertion leaves the
// function with a plain return; it ends this helper only, not the test that called it.
void escreveZip(const QString& caminho, const QList<QPair<QString, QByteArray>>& partes) {
    QuaZip zip(caminho);
    // mdCreate starts a new archive, so a test that rewrites a workbook in place must have read
    // all its parts before this.
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto& p : partes) {
        QuaZipFile f(&zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(p.first)));
        f.write(p.second);
        f.close();
    }
    zip.close();
}

// Maps each part's name to its unpacked bytes. The map sorts by name, so the order in the archive
// is lost, and an archive that cannot be opened gives an empty map.
QMap<QString, QByteArray> leZip(const QString& caminho) {
    QMap<QString, QByteArray> out;
    QuaZip zip(caminho);
    if (!zip.open(QuaZip::mdUnzip)) return out;
    for (bool m = zip.goToFirstFile(); m; m = zip.goToNextFile()) {
        // A QuaZipFile tied to the archive reads the entry that is current, so each turn builds
        // its own and its destructor closes it before the archive moves on.
        QuaZipFile f(&zip);
        f.open(QIODevice::ReadOnly);
        out.insert(zip.getCurrentFileName(), f.readAll());
    }
    return out;
}

// Taken before and after an operation: equal hashes show that the source file kept its bytes.
QByteArray hashDe(const QString& caminho) {
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A workbook as the spreadsheet program writes it: shared strings, styles,
// a formula with its calculation chain, row spans, markup-compatibility
// prefixes, a second sheet and a sheet kept in a non-default part name.
void criaPastaDoTribunal(const QString& caminho) {
    // The calculation chain has its own Override here, which must go from the saved copy together
    // with the part.
    const QByteArray tipos =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/worksheets/planilhaB.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/sharedStrings.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
        "<Override PartName=\"/xl/calcChain.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>"
        "</Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/>"
        "</Relationships>";
    // Sheet names lead to parts only through r:id and the relationships: "Anexo I - BO" is rId2,
    // hence planilhaB.xml. fullCalcOnLoad is present as 0, so saving has to change its value and
    // not merely add the attribute.
    const QByteArray livro =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Capa\" sheetId=\"1\" r:id=\"rId1\"/>"
        "<sheet name=\"Anexo I - BO\" sheetId=\"2\" r:id=\"rId2\"/></sheets>"
        "<calcPr calcId=\"124519\" fullCalcOnLoad=\"0\"/></workbook>";
    // The two sheet targets are written differently: rId1 is relative to xl/, while rId2 starts
    // with a slash and counts from the root of the package. Both have to resolve to parts under
    // xl/worksheets/.
    const QByteArray livroRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"/xl/worksheets/planilhaB.xml\"/>"
        "<Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/>"
        "<Relationship Id=\"rId4\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain\" "
        "Target=\"calcChain.xml\"/>"
        "</Relationships>";
    // Cells refer to these entries by position from zero. Entry 1 is split into two formatted
    // runs, which a reader must join to get "Previsão Inicial".
    const QByteArray textos =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"3\" uniqueCount=\"3\">"
        "<si><t>RECEITAS</t></si><si><r><t>Previsão </t></r><r><t>Inicial</t></r></si><si><t>Capa do "
        "RREO</t></si></sst>";
    const QByteArray capa =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row></sheetData></worksheet>";
    // Rows 3, 10, 12 and 14 leave gaps, and row 12 has B and D but no C, so new rows and cells
    // must be put between existing ones. The s numbers point to no styles part in this package;
    // they only have to survive the rewrite. C14 depends on B14, which lets a test replace one
    // formula and keep the other.
    const QByteArray anexo =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" mc:Ignorable=\"x14ac\" "
        "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">"
        "<dimension ref=\"A1:J14\"/>"
        "<sheetData>"
        "<row r=\"3\" spans=\"1:2\" x14ac:dyDescent=\"0.25\"><c r=\"A3\" s=\"4\" t=\"s\"><v>0</v></c><c r=\"B3\" "
        "s=\"4\" t=\"s\"><v>1</v></c></row>"
        "<row r=\"10\" spans=\"1:10\"><c r=\"A10\" s=\"2\"/><c r=\"J10\" s=\"7\" t=\"s\"><v>0</v></c></row>"
        "<row r=\"12\" spans=\"2:4\"><c r=\"B12\" s=\"9\"><v>1</v></c><c r=\"D12\" s=\"9\"><v>2</v></c></row>"
        "<row r=\"14\"><c r=\"B14\" s=\"9\"><f>SUM(B12:B13)</f><v>1</v></c><c r=\"C14\"><f>B14*2</f><v>2</v></c></row>"
        "</sheetData>"
        "<mergeCells count=\"1\"><mergeCell ref=\"A1:J1\"/></mergeCells>"
        "</worksheet>";
    // Both formula cells are listed, so a chain kept after B14 becomes a plain number would name a
    // cell without a formula.
    const QByteArray cadeia =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<c r=\"B14\" i=\"2\"/><c r=\"C14\" i=\"2\"/></calcChain>";
    escreveZip(caminho, {{"[Content_Types].xml", tipos},
                         {"_rels/.rels", rels},
                         {"xl/workbook.xml", livro},
                         {"xl/_rels/workbook.xml.rels", livroRels},
                         {"xl/worksheets/sheet1.xml", capa},
                         {"xl/worksheets/planilhaB.xml", anexo},
                         {"xl/sharedStrings.xml", textos},
                         {"xl/calcChain.xml", cadeia}});
}

// Rows and cells of a sheet part in document order, to check that the
// rewritten sheet keeps them ascending as the format requires.
QList<QPair<int, QList<int>>> ordemDasCelulas(const QByteArray& xml) {
    QList<QPair<int, QList<int>>> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        // name() is the local name without a prefix. Each row opens a new list, to which the cells
        // that follow are added.
        if (r.name() == u"row") out.append(qMakePair(r.attributes().value("r").toInt(), QList<int>()));
        if (r.name() == u"c") {
            int c, l;
            // Needs an r attribute on each cell, and a row before it so that last() exists. Only
            // the column is kept: B12 adds 2.
            office::separaReferencia(r.attributes().value("r").toString(), &c, &l);
            out.last().second.append(c);
        }
    }
    return out;
}

}  // namespace

TEST(ReferenciaCelula, SeparaColunaELinha) {
    struct Caso {
        const char* ref;
        bool ok;
        int col, lin;
    };
    // Columns count in base 26 without a zero: AA is 26 + 1 = 27, and XFD is 24*676 + 6*26 + 4 =
    // 16384, the last one accepted, so XFE1 fails. Dollar signs and lower case are accepted; row
    // 0, a missing part, a sign or a fourth letter is refused.
    const Caso casos[] = {
        {"A1", true, 1, 1},       {"B12", true, 2, 12},     {"J10", true, 10, 10},  {"AA10", true, 27, 10},
        {"$A$112", true, 1, 112}, {"xfd1", true, 16384, 1}, {"1A", false, 0, 0},    {"A0", false, 0, 0},
        {"", false, 0, 0},        {"A", false, 0, 0},       {"AAAA1", false, 0, 0}, {"A-1", false, 0, 0},
        {"XFE1", false, 0, 0},
    };
    for (const Caso& c : casos) {
        int col = 0, lin = 0;
        EXPECT_EQ(office::separaReferencia(c.ref, &col, &lin), c.ok) << c.ref;
        if (c.ok) {
            EXPECT_EQ(col, c.col) << c.ref;
            EXPECT_EQ(lin, c.lin) << c.ref;
            // The way back must give the reference in its plain form: column 27 and row 10 give
            // "AA10", and "$A$112" comes back as "A112".
            EXPECT_EQ(office::letrasColuna(col) + QString::number(lin), QString(c.ref).toUpper().remove('$')) << c.ref;
        }
    }
}

TEST(PastaTrabalhoXlsx, LeTextosCompartilhadosNumerosEFormulas) {
    QTemporaryDir d;
    const QString origem = d.filePath("tce.xlsx");
    criaPastaDoTribunal(origem);
    PastaTrabalhoLida p;
    ASSERT_TRUE(p.abre(origem)) << p.erro().toStdString();
    EXPECT_EQ(p.planilhas(), QStringList({"Capa", "Anexo I - BO"}));
    ASSERT_TRUE(p.selecionaPlanilha("anexo i - bo"));  // as the spreadsheet program: any case
    EXPECT_EQ(p.planilhaSelecionada(), "Anexo I - BO");
    EXPECT_EQ(p.celula("A3").toString(), "RECEITAS");
    // The blank at the end of the first run has to be kept, or the two words would touch.
    EXPECT_EQ(p.celula("B3").toString(), "Previsão Inicial");
    EXPECT_DOUBLE_EQ(p.celula("D12").toDouble(), 2);
    EXPECT_DOUBLE_EQ(p.celula("B14").toDouble(), 1);  // cached result of the formula
    // C12 has no element at all, while A10 has one with a style but no value; both read as an
    // invalid QVariant, not as zero or empty text.
    EXPECT_FALSE(p.celula("C12").isValid());
    EXPECT_FALSE(p.celula("A10").isValid());
    EXPECT_FALSE(p.selecionaPlanilha("Anexo II - Função"));
}

TEST(PastaTrabalhoXlsx, PreencheCelulasNaCopiaSemTocarNoOriginal) {
    QTemporaryDir d;
    const QString origem = d.filePath("tce.xlsx");
    const QString copia = d.filePath("saida/copia.xlsx");
    criaPastaDoTribunal(origem);
    const QByteArray antes = hashDe(origem);

    PastaTrabalhoLida p;
    ASSERT_TRUE(p.abre(origem));
    ASSERT_TRUE(p.selecionaPlanilha("Anexo I - BO"));
    // The ampersand and angle brackets must be escaped in the XML and come back as typed.
    EXPECT_TRUE(p.escreveTexto("A4", "PREFEITURA MUNICIPAL DE SÃO LUÍS & CIA <teste>"));
    EXPECT_TRUE(p.escreveTexto("A8", "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril"));
    EXPECT_TRUE(p.escreveTexto("J10", "R$ 1.000,00"));  // replaces a shared string
    EXPECT_TRUE(p.escreveNumero("C12", 1234.56));       // new cell between two
    EXPECT_TRUE(p.escreveNumero("B12", -0.5));          // replaces a number
    EXPECT_TRUE(p.escreveNumero("A12", 1e15));          // new first cell
    EXPECT_TRUE(p.escreveNumero("B14", 99));            // replaces a formula
    EXPECT_TRUE(p.escreveNumero("K13", 7));             // new row between rows
    EXPECT_TRUE(p.escreveNumero("B2", 0.1));            // new row before all
    EXPECT_TRUE(p.escreveTexto("A112", " FONTE: X "));  // new row after all, blanks kept
    // A malformed reference is refused by its return value alone; the edits already made stay and
    // the save below still succeeds.
    EXPECT_FALSE(p.escreveNumero("12B", 1));
    // The folder "saida" does not exist yet, so saving has to create it.
    ASSERT_TRUE(p.salvaComo(copia)) << p.erro().toStdString();

    EXPECT_EQ(hashDe(origem), antes) << "the court's workbook must never be written";

    PastaTrabalhoLida r;
    ASSERT_TRUE(r.abre(copia)) << r.erro().toStdString();
    ASSERT_TRUE(r.selecionaPlanilha("Anexo I - BO"));
    EXPECT_EQ(r.celula("A4").toString().toStdString(), "PREFEITURA MUNICIPAL DE SÃO LUÍS & CIA <teste>");
    EXPECT_EQ(r.celula("A8").toString(), "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril");
    EXPECT_EQ(r.celula("J10").toString(), "R$ 1.000,00");
    EXPECT_EQ(r.celula("A112").toString(), " FONTE: X ");
    // Compared exactly, not within a tolerance: the decimal text in the file must parse back to
    // the very same double, also for 0.1 and 1e15.
    EXPECT_EQ(r.celula("C12").toDouble(), 1234.56);
    EXPECT_EQ(r.celula("B12").toDouble(), -0.5);
    EXPECT_EQ(r.celula("A12").toDouble(), 1e15);
    // D12 was not written, but its row was rebuilt around it with new A12 and C12.
    EXPECT_EQ(r.celula("D12").toDouble(), 2);
    EXPECT_EQ(r.celula("B14").toDouble(), 99);
    EXPECT_EQ(r.celula("K13").toDouble(), 7);
    EXPECT_EQ(r.celula("B2").toDouble(), 0.1);
    EXPECT_EQ(r.celula("A3").toString(), "RECEITAS");  // untouched cells stay
    // This sheet had no edits, and its A1 still finds entry 2 of the shared strings, so replacing
    // J10 must not shift that table.
    ASSERT_TRUE(r.selecionaPlanilha("Capa"));
    EXPECT_EQ(r.celula("A1").toString(), "Capa do RREO");

    const auto partes = leZip(copia);
    const QByteArray folha = partes.value("xl/worksheets/planilhaB.xml");
    // Ascending rows and columns, as the format requires.
    const auto ordem = ordemDasCelulas(folha);
    QList<int> linhas;
    for (const auto& l : ordem) {
        linhas << l.first;
        QList<int> ord = l.second;
        // Comparing each row with its own sorted copy checks the order without listing the
        // columns; row 12 should hold 1, 2, 3, 4.
        std::sort(ord.begin(), ord.end());
        EXPECT_EQ(l.second, ord) << "row " << l.first;
    }
    // Rows 3, 10, 12 and 14 were there before; 2, 4, 8, 13 and 112 came from the writes above,
    // which were not made in row order.
    EXPECT_EQ(linhas, QList<int>({2, 3, 4, 8, 10, 12, 13, 14, 112}));
    // Styles stay on replaced cells; a replaced formula is gone; the other formula stays.
    EXPECT_TRUE(folha.contains("<c r=\"J10\" s=\"7\" t=\"inlineStr\">"));
    EXPECT_TRUE(folha.contains("<c r=\"B14\" s=\"9\"><v>99</v></c>"));
    EXPECT_FALSE(folha.contains("SUM(B12:B13)"));
    // The cached 2 of this formula no longer fits now that B14 is 99, hence the full recalculation
    // asked for below.
    EXPECT_TRUE(folha.contains("<f>B14*2</f>"));
    // Prefixes named by text in mc:Ignorable are written back unchanged.
    EXPECT_TRUE(folha.contains("mc:Ignorable=\"x14ac\""));
    EXPECT_TRUE(folha.contains("x14ac:dyDescent=\"0.25\""));
    EXPECT_TRUE(folha.contains("<mergeCell ref=\"A1:J1\"/>"));
    // Row 12 now runs from A to D, so a hint of columns 2 to 4 would leave out A12.
    EXPECT_FALSE(folha.contains("spans=\"2:4\""));  // a modified row drops its span hint
    EXPECT_TRUE(folha.contains("spans=\"1:2\""));   // an untouched row keeps it
    // The calculation chain goes with every reference to it, and the
    // workbook asks for a full recalculation.
    EXPECT_FALSE(partes.contains("xl/calcChain.xml"));
    EXPECT_FALSE(partes.value("[Content_Types].xml").contains("calcChain"));
    EXPECT_FALSE(partes.value("xl/_rels/workbook.xml.rels").contains("calcChain"));
    EXPECT_TRUE(partes.value("xl/_rels/workbook.xml.rels").contains("sharedStrings.xml"));
    EXPECT_TRUE(partes.value("xl/workbook.xml").contains("calcId=\"124519\""));
    EXPECT_TRUE(partes.value("xl/workbook.xml").contains("fullCalcOnLoad=\"1\""));
    EXPECT_FALSE(partes.value("xl/workbook.xml").contains("fullCalcOnLoad=\"0\""));
    EXPECT_EQ(partes.firstKey(), "[Content_Types].xml");
    // Hidden files are listed too, so a temporary file left beside the copy would show.
    EXPECT_FALSE(QDir(d.filePath("saida")).entryList(QDir::Files | QDir::Hidden).join(',').contains(".tmp"));
}

TEST(PastaTrabalhoXlsx, PastaVaziaRecebeCelulasENumeracaoImplicita) {
    QTemporaryDir d;
    const QString origem = d.filePath("vazia.xlsx");
    ASSERT_TRUE(PastaTrabalhoLida::criaVazia(origem, {"Anexo I - BO", "Anexo II - Função"}));
    // Rows and cells without "r" attributes count from the previous ones.
    {
        auto partes = leZip(origem);
        // The second sheet is replaced by one that puts the prefix x: on each element and gives no
        // positions. The cells count as A1 and B1, and the second row starts again at A2. With
        // t="str" the value is the text itself, not an index into the shared strings.
        partes["xl/worksheets/sheet2.xml"] =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x:worksheet "
            "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
            "<x:row><x:c><x:v>1</x:v></x:c><x:c><x:v>2</x:v></x:c></x:row>"
            "<x:row><x:c t=\"str\"><x:v>abc</x:v></x:c></x:row></x:sheetData></x:worksheet>";
        QList<QPair<QString, QByteArray>> lista;
        for (auto it = partes.begin(); it != partes.end(); ++it) lista.append({it.key(), it.value()});
        // The comparison is true only when the first name is the content types part and the second
        // is not, so that part goes first and the others count as equal.
        std::sort(lista.begin(), lista.end(), [](auto& a, auto& b) {
            return (a.first == "[Content_Types].xml") > (b.first == "[Content_Types].xml");
        });
        escreveZip(origem, lista);
    }
    PastaTrabalhoLida p;
    ASSERT_TRUE(p.abre(origem)) << p.erro().toStdString();
    ASSERT_TRUE(p.selecionaPlanilha("Anexo II - Função"));
    EXPECT_EQ(p.celula("B1").toDouble(), 2);
    EXPECT_EQ(p.celula("A2").toString(), "abc");
    // Edits to two sheets go into one save: selecting the other sheet must not drop those made
    // here.
    p.escreveNumero("B2", 5);
    p.escreveNumero("C1", 3);
    ASSERT_TRUE(p.selecionaPlanilha("Anexo I - BO"));
    p.escreveNumero("J10", 10);
    const QString copia = d.filePath("copia.xlsx");
    ASSERT_TRUE(p.salvaComo(copia)) << p.erro().toStdString();
    PastaTrabalhoLida r;
    ASSERT_TRUE(r.abre(copia));
    ASSERT_TRUE(r.selecionaPlanilha("Anexo I - BO"));
    EXPECT_EQ(r.celula("J10").toDouble(), 10);
    ASSERT_TRUE(r.selecionaPlanilha("Anexo II - Função"));
    EXPECT_EQ(r.celula("A1").toDouble(), 1);
    EXPECT_EQ(r.celula("B1").toDouble(), 2);
    EXPECT_EQ(r.celula("C1").toDouble(), 3);
    EXPECT_EQ(r.celula("A2").toString(), "abc");
    EXPECT_EQ(r.celula("B2").toDouble(), 5);
    // The new cell takes the sheet's own prefix. This sheet declares no default namespace, so a
    // plain <c> would not belong to the spreadsheet format.
    EXPECT_TRUE(leZip(copia).value("xl/worksheets/sheet2.xml").contains("<x:c r=\"C1\"><x:v>3</x:v></x:c>"));
}

TEST(PastaTrabalhoXlsx, RecusaArquivosQueNaoSaoPastasXlsx) {
    QTemporaryDir d;
    const QString texto = d.filePath("texto.xlsx");
    QFile f(texto);
    f.open(QIODevice::WriteOnly);
    f.write("isto não é uma planilha");
    f.close();
    PastaTrabalhoLida p;
    // The extension alone is not enough; the content is checked too.
    EXPECT_FALSE(p.abre(texto));
    EXPECT_TRUE(p.erro().contains("não é uma pasta de trabalho .xlsx válida")) << p.erro().toStdString();
    EXPECT_FALSE(p.abre(d.filePath("nao-existe.xlsx")));
    // After a failed open the object holds no sheets, so selecting and writing return false
    // instead of failing harder.
    EXPECT_FALSE(p.selecionaPlanilha("Anexo I - BO"));
    EXPECT_FALSE(p.escreveNumero("A1", 1));

    const QString zipSemLivro = d.filePath("zip.xlsx");
    // A sound zip archive without the workbook parts is refused as well, and there is then nothing
    // to save.
    escreveZip(zipSemLivro, {{"leia-me.txt", "x"}});
    EXPECT_FALSE(p.abre(zipSemLivro));
    EXPECT_FALSE(p.salvaComo(d.filePath("x.xlsx")));
}

// --- The court's workbook: copy, convert, fill, open ---------------------

class PlanilhaTCETest : public ::testing::Test {
protected:
    // Points the converter to a path that does not exist, so no test here starts a real
    // LibreOffice by accident, even on a machine that has one.
    void SetUp() override { office::defineConversorXls(d.filePath("sem-libreoffice")); }
    // The setting is not a member and would outlive the fixture, leaving later tests with a path
    // inside a deleted folder.
    void TearDown() override { office::defineConversorXls(QString()); }
    // The paths handed to an outside program, in the order the responder recorded them.
    QStringList abertos() const {
        QStringList a;
        for (const ui::Caixa& c : respostas.caixas(ui::TipoCaixa::AbrirExterno)) a << c.valor;
        return a;
    }
    ui::ScriptedResponder respostas;
    QTemporaryDir d;
};

TEST_F(PlanilhaTCETest, CopiaPreencheEAbreACopia) {
    const QString origem = d.filePath("RREO TCE-MA 2012.xlsx");
    criaPastaDoTribunal(origem);
    const QByteArray antes = hashDe(origem);
    office::PlanilhaTCE p;
    ASSERT_TRUE(p.abre(origem, "Anexo I - BO", d.filePath("TCEMA"))) << p.erro().toStdString();
    p.texto("A4", "PREFEITURA");
    p.numero("B12", 10.5);
    ASSERT_TRUE(p.conclui()) << p.erro().toStdString();
    EXPECT_TRUE(p.aberta());
    // The copy is named after the workbook and the sheet, so two sheets of one workbook give two
    // files.
    EXPECT_EQ(p.copia(), d.filePath("TCEMA/RREO TCE-MA 2012 - Anexo I - BO.xlsx"));
    // Exactly one file is opened, and it is the copy, not the court's workbook.
    EXPECT_EQ(abertos(), QStringList{p.copia()});
    EXPECT_EQ(hashDe(origem), antes);
    PastaTrabalhoLida r;
    ASSERT_TRUE(r.abre(p.copia()));
    ASSERT_TRUE(r.selecionaPlanilha("Anexo I - BO"));
    EXPECT_EQ(r.celula("A4").toString(), "PREFEITURA");
    EXPECT_EQ(r.celula("B12").toDouble(), 10.5);
}

TEST_F(PlanilhaTCETest, MensagensClaras) {
    const QString origem = d.filePath("tce.xlsx");
    criaPastaDoTribunal(origem);
    const QString texto = d.filePath("planilha.ods");
    QFile f(texto);
    f.open(QIODevice::WriteOnly);
    f.write("conteúdo qualquer");
    f.close();
    const QString xls = d.filePath("RREO.xls");
    QFile x(xls);
    x.open(QIODevice::WriteOnly);
    // Eight signature bytes padded to 512 are enough for the file to be taken as an old-format
    // workbook; the case below then stops at the missing converter.
    x.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    x.close();

    struct Caso {
        QString caminho, folha, trecho;
    };
    // One case for each way to fail. The first path ends in .xls but is reported as missing, so
    // existence is checked before the converter is needed. The last workbook is readable and lacks
    // only the sheet.
    const Caso casos[] = {
        {d.filePath("nao-existe.xls"), "Anexo I - BO", "O Caminho da Planilha informado não existe !"},
        {texto, "Anexo I - BO", "\"planilha.ods\" não é uma planilha do Excel (.xlsx ou .xls)"},
        {xls, "Anexo I - BO", "formato antigo do Excel (.xls) e o LibreOffice não está instalado"},
        {origem, "Anexo II - Função",
         "A planilha \"Anexo II - Função\" não foi encontrada no arquivo do TCE-MA \"tce.xlsx\""},
    };
    for (const Caso& c : casos) {
        // A new object for each case, so no message is carried over from the one before.
        office::PlanilhaTCE p;
        EXPECT_FALSE(p.abre(c.caminho, c.folha, d.filePath("TCEMA")));
        EXPECT_TRUE(p.erro().contains(c.trecho)) << p.erro().toStdString();
        // Concluding after a failed open must fail as well, and the check after the loop shows
        // that nothing was opened.
        EXPECT_FALSE(p.conclui());
    }
    EXPECT_TRUE(abertos().isEmpty());
    // No case leaves the target folder behind, not even the last one, where the workbook itself
    // could be read.
    EXPECT_FALSE(QDir(d.filePath("TCEMA")).exists());
}

TEST_F(PlanilhaTCETest, XlsConvertidoPeloLibreOffice) {
    // A stand-in for LibreOffice that "converts" by copying a prepared .xlsx,
    // and records its arguments.
    const QString pronta = d.filePath("pronta.xlsx");
    criaPastaDoTribunal(pronta);
    const QString script = d.filePath("soffice");
    {
        QFile s(script);
        s.open(QIODevice::WriteOnly);
        // The loop remembers the previous argument to find the one after --outdir. The result is
        // always named RREO.xlsx, so the script suits only a source called RREO.xls.
        s.write(QString("#!/bin/sh\n"
                        "echo \"$@\" > '%1'\n"
                        "out=''; prev=''\n"
                        "for a in \"$@\"; do if [ \"$prev\" = --outdir ]; then out=$a; fi; prev=$a; done\n"
                        "mkdir -p \"$out\" && cp '%2' \"$out/RREO.xlsx\"\n")
                    .arg(d.filePath("args.txt"), pronta)
                    .toUtf8());
        s.close();
        // A file made by QFile is not executable, and without this bit the script could not be
        // started.
        s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
    }
    office::defineConversorXls(script);
    const QString xls = d.filePath("RREO.xls");
    {
        // The block closes the file, so all its bytes are on disk before they are hashed and
        // converted.
        QFile x(xls);
        x.open(QIODevice::WriteOnly);
        x.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    }
    const QByteArray antes = hashDe(xls);
    office::PlanilhaTCE p;
    ASSERT_TRUE(p.abre(xls, "Anexo I - BO", d.filePath("TCEMA"))) << p.erro().toStdString();
    p.numero("J20", 3);
    ASSERT_TRUE(p.conclui());
    EXPECT_EQ(p.copia(), d.filePath("TCEMA/RREO - Anexo I - BO.xlsx"));
    EXPECT_EQ(hashDe(xls), antes);
    QFile a(d.filePath("args.txt"));
    a.open(QIODevice::ReadOnly);
    const QString args = QString::fromUtf8(a.readAll());
    EXPECT_TRUE(args.contains("--headless --convert-to xlsx --outdir")) << args.toStdString();
    // The conversion gets a profile folder of its own, so it does not share the one of a
    // LibreOffice the user has open.
    EXPECT_TRUE(args.contains("-env:UserInstallation=file://")) << args.toStdString();
    EXPECT_TRUE(args.trimmed().endsWith(xls)) << args.toStdString();

    // A converter that fails gives the conversion message.
    QFile s(script);
    // Rewriting the file keeps its path and its execute permission, so the converter set above now
    // runs and fails with exit code 1.
    s.open(QIODevice::WriteOnly);
    s.write("#!/bin/sh\nexit 1\n");
    s.close();
    office::PlanilhaTCE q;
    EXPECT_FALSE(q.abre(xls, "Anexo I - BO", d.filePath("TCEMA")));
    EXPECT_TRUE(q.erro().contains("Não foi possível converter a planilha \"RREO.xls\"")) << q.erro().toStdString();
}

// A LibreOffice that never finishes (a busy or hung machine): the conversion
// waits with the caller's events flowing, ends at the user's Cancelar or at
// its bound, and leaves no process behind. It used to block the window
// thread for three minutes (no repaint, no cancel) and then say only that
// it could not convert.
class ConversaoSemFim : public PlanilhaTCETest {
protected:
    void SetUp() override {
        // The base sets a converter that does not exist, so it must run first; the script set
        // below then takes its place.
        PlanilhaTCETest::SetUp();
        // Writes its process id once it runs, then waits for good.
        const QString script = d.filePath("soffice");
        QFile s(script);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // The number is written to a .tmp file and renamed, so a reader never sees half of it.
        // exec replaces the shell with sleep under the same process id, so the number recorded is
        // that of the process that has to end.
        s.write(QString("#!/bin/sh\necho $$ > '%1.tmp' && mv '%1.tmp' '%1'\nexec sleep 100000\n")
                    .arg(marca)
                    .toUtf8());
        s.close();
        s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
        office::defineConversorXls(script);
        QFile x(xls);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    }
    // The converter's process id, once it has started.
    qint64 conversor() const {
        // Gives 0 until the script has renamed its file, which callers read as "not started yet".
        // The trim removes the newline that echo adds.
        QFile f(marca);
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
    }
    // Signal 0 sends nothing and only asks whether the process exists. Zero and negative numbers
    // would address process groups, hence the guard. A process that ended but was not waited for
    // still counts, so false also means it was reaped.
    static bool vivo(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

    // Both paths can use d here because the members of the base class are built first.
    const QString marca = d.filePath("soffice.pid");
    const QString xls = d.filePath("RREO.xls");
};

TEST_F(ConversaoSemFim, CancelarComOsEventosCorrendoEncerraOLibreOffice) {
    office::PlanilhaTCE p;
    // The window's events while the conversion runs: a timer ticks, and once
    // the converter runs it presses Cancelar.
    int eventos = 0;
    qint64 pid = 0;
    QTimer janela;
    QObject::connect(&janela, &QTimer::timeout, [&] {
        ++eventos;
        // Each tick asks again until the script has written its number. From then on pid is not
        // zero, so cancela() is called only once.
        if (!pid && (pid = conversor()) > 0) p.cancela();
    });
    janela.start(10);
    // The call returns only when the conversion is over, yet the timer must fire inside it: that
    // is the only way cancela() is reached.
    EXPECT_FALSE(p.abre(xls, "Anexo I - BO", d.filePath("TCEMA")));
    janela.stop();
    EXPECT_TRUE(p.cancelada());
    // Has to hold for the check on vivo() to mean anything, since that is false for 0 too.
    EXPECT_GT(pid, 0) << "the converter never ran";
    EXPECT_GT(eventos, 0);
    EXPECT_FALSE(vivo(pid)) << "the converter is still running";
    EXPECT_TRUE(p.erro().contains("foi cancelada")) << p.erro().toStdString();
    EXPECT_FALSE(QDir(d.filePath("TCEMA")).exists());
}

TEST_F(ConversaoSemFim, PrazoEsgotadoDizQueDemorouDemais) {
    office::PlanilhaTCE p;
    // The bound is the caller's: the program gives it minutes; here any bound
    // expires, since the converter never ends.
    EXPECT_FALSE(p.abre(xls, "Anexo I - BO", d.filePath("TCEMA"), std::chrono::seconds(2)));
    // Running out of time is not a cancellation: callers can tell the two apart by this flag, and
    // the messages differ.
    EXPECT_FALSE(p.cancelada());
    // The number in the message comes from the bound passed in, here 2 seconds.
    EXPECT_TRUE(p.erro().contains("\"RREO.xls\" para o formato .xlsx com o LibreOffice demorou mais de 2 segundos"))
        << p.erro().toStdString();
    EXPECT_FALSE(vivo(conversor())) << "the converter is still running";
    EXPECT_GE(office::kLimiteConversaoXls, std::chrono::minutes(5)) << "a bound of minutes, for a busy machine";
}

// The program's end (a signal) ends every event loop: the conversion ends
// as cancelled, with its process.
TEST_F(ConversaoSemFim, FimDosLacosDeEventosCancelaAConversao) {
    office::PlanilhaTCE p;
    qint64 pid = 0;
    QTimer janela;
    QObject::connect(&janela, &QTimer::timeout, [&] {
        // Nothing calls cancela() here: the conversion has to notice by itself that its event loop
        // was told to end.
        if (!pid && (pid = conversor()) > 0) QCoreApplication::exit(0);
    });
    janela.start(10);
    // exit() reaches the loops that run: one must run around the call, as
    // the window's does in the program.
    bool aberta = true;
    // Runs as soon as exec() starts, so the conversion waits in a loop nested in the outer one.
    // aberta begins as true, so the test also fails if this call never happens.
    QTimer::singleShot(0, [&] {
        aberta = p.abre(xls, "Anexo I - BO", d.filePath("TCEMA"));
        // Ends the outer loop when the conversion returns before the timer has asked for it;
        // otherwise exec() would not return.
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    janela.stop();
    EXPECT_FALSE(aberta);
    EXPECT_TRUE(p.cancelada());
    // The process must be gone by the time the call has returned, just as after the user's cancel.
    EXPECT_FALSE(vivo(pid));
}
