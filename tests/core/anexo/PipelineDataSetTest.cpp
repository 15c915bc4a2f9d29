// A report walking the rows of a dataset that a grid shows: the grid is not
// told of every move (it used to rebuild its row list at each one, so that a
// large typed file printed in quadratic time), it is told once at the end
// when something changed, and a walk that fails leaves the grid listening.
#include <gtest/gtest.h>

#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Erro.h"
#include "platform/ui/ModeloGradeDataSet.h"
#include "tests/apoio/ConsultasPagina.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLinhas = 300;

void preenche(ClientDataSet& cds) {
    cds.AddFieldDef(u"SEQ"_s, FieldType::Integer);
    cds.AddFieldDef(u"TITULO"_s, FieldType::String, 40);
    cds.CreateDataSet();
    for (int i = 1; i <= kLinhas; ++i) {
        cds.Append();
        cds.FieldByName(u"SEQ"_s).SetAsInteger(i);
        cds.FieldByName(u"TITULO"_s).SetAsString(u"Linha %1"_s.arg(i));
        cds.Post();
    }
    cds.SetIndexFieldNames(u"SEQ"_s);
    cds.First();
}

// One detail row per dataset row and the sum of SEQ at the end.
std::unique_ptr<rpt::Report> relatorio(PipelineDataSet& dados) {
    auto r = std::make_unique<rpt::Report>(u"Rel"_s);
    r->pipeline = &dados;
    r->detail().height = 4;
    r->detail().addDBText(u"ppTitulo"_s, QRectF(0, 0, 60, 4), u"TITULO"_s, QString(), &dados);
    r->summary().height = 4;
    r->summary().addDBCalc(u"ppSoma"_s, QRectF(0, 0, 30, 4), u"SEQ"_s, u"0"_s).pipeline = &dados;
    return r;
}

struct Avisos {
    int ouvinte = 0;
    int id = 0;
    ClientDataSet& cds;
    explicit Avisos(ClientDataSet& c) : cds(c) {
        id = cds.AddChangeListener([this] { ++ouvinte; });
    }
    ~Avisos() { cds.RemoveChangeListener(id); }
};

}  // namespace

TEST(RelatorioSobreGrade, AGradeNaoAcompanhaCadaLinhaDoRelatorio) {
    ClientDataSet cds(u"cdsXML"_s);
    preenche(cds);
    ModeloGradeDataSet grade(&cds);
    int resets = 0, leiautes = 0, celulas = 0;
    QObject::connect(&grade, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(&grade, &QAbstractItemModel::layoutChanged, [&leiautes] { ++leiautes; });
    QObject::connect(&grade, &QAbstractItemModel::dataChanged, [&celulas] { ++celulas; });
    Avisos avisos(cds);
    PipelineDataSet dados(u"ppDados"_s, cds);
    const rpt::Document doc = relatorio(dados)->prepare();

    EXPECT_TRUE(texts(doc.pages.last()).contains(u"45150"_s));  // every row was walked: 1 + ... + 300
    EXPECT_LE(avisos.ouvinte, 2);  // once at the end of each pass of the layout, not once a row
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(leiautes, 0);
    EXPECT_EQ(celulas, 0);
    EXPECT_EQ(grade.rowCount(), kLinhas);
    // Listening again: a move afterwards reaches the grid.
    cds.SetRecNo(7);
    EXPECT_EQ(grade.LinhaAtual(), 6);
}

TEST(RelatorioSobreGrade, UmClonePercorridoNaoMexeNaGradeDoOriginal) {
    ClientDataSet cds(u"cdsXML"_s);
    preenche(cds);
    ModeloGradeDataSet grade(&cds);
    ClientDataSet clone(u"cdsClone"_s);
    clone.CloneCursor(cds);
    Avisos avisos(cds);
    cds.SetRecNo(5);
    avisos.ouvinte = 0;
    PipelineDataSet dados(u"ppClone"_s, clone);
    relatorio(dados)->prepare();
    EXPECT_EQ(avisos.ouvinte, 0);
    EXPECT_EQ(cds.RecNo(), 5);
    // An edit through the clone still reaches the original's grid.
    clone.SetRecNo(1);
    clone.Edit();
    clone.FieldByName(u"TITULO"_s).SetAsString(u"Alterada"_s);
    clone.Post();
    EXPECT_GE(avisos.ouvinte, 1);
    EXPECT_EQ(grade.data(grade.index(0, grade.ColunaDoCampo(u"TITULO"_s))).toString(), u"Alterada"_s);
}

TEST(RelatorioSobreGrade, ControlesDesligadosAvisamUmaVezAoReligarSeAlgoMudou) {
    ClientDataSet cds(u"cdsXML"_s);
    preenche(cds);
    Avisos avisos(cds);
    cds.DisableControls();
    cds.DisableControls();  // nested: only the outermost enable tells
    cds.SetRecNo(3);
    cds.Edit();
    cds.FieldByName(u"TITULO"_s).SetAsString(u"Nova"_s);
    cds.Post();
    cds.EnableControls();
    EXPECT_EQ(avisos.ouvinte, 0);
    cds.EnableControls();
    EXPECT_EQ(avisos.ouvinte, 1);
    // Nothing changed while disabled: nothing to tell.
    cds.DisableControls();
    cds.EnableControls();
    EXPECT_EQ(avisos.ouvinte, 1);
    // An unmatched enable does not go below zero.
    cds.EnableControls();
    cds.DisableControls();
    cds.SetRecNo(2);
    EXPECT_EQ(avisos.ouvinte, 1);
    cds.EnableControls();
    EXPECT_EQ(avisos.ouvinte, 2);
}

TEST(RelatorioSobreGrade, RelatorioQueFalhaDeixaAGradeOuvindo) {
    ClientDataSet cds(u"cdsXML"_s);
    preenche(cds);
    PipelineDataSet dados(u"ppDados"_s, cds);
    auto r = relatorio(dados);
    r->detail().onBeforePrint = [&cds](rpt::Band&) {
        if (cds.RecNo() == 50) throw Erro(u"falha no meio"_s);
    };
    EXPECT_THROW(r->prepare(), Erro);
    // Listening again: a move afterwards is heard.
    Avisos avisos(cds);
    cds.SetRecNo(3);
    EXPECT_GE(avisos.ouvinte, 1);
}
