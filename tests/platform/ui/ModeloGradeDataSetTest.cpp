// The grid model over a client dataset: what the cells show, typed-in text,
// read-only cells, errors, and following the dataset's changes.
#include <gtest/gtest.h>

#include <QPersistentModelIndex>

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/ModeloGradeDataSet.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"

namespace {

// Leaves three posted rows in the order SEQ 3, 1, 2, so insertion order and SEQ order differ.
// Tests that set no index find "TERCEIRA" at grid row 0, "PRIMEIRA" at 1 and "SOMA" at 2.
void amostra(ClientDataSet& ds) {
    ds.AddFieldDef("SEQ", FieldType::Integer);
    ds.AddFieldDef("NOCAT", FieldType::String, 10);
    ds.AddFieldDef("VALOR01", FieldType::Currency);
    ds.AddFieldDef("DTLAN", FieldType::Date);
    ds.AddFieldDef("CALCULO", FieldType::String, 20);
    ds.CreateDataSet();
    const char* linhas[][5] = {
        {"3", "TERCEIRA", "30,5", "", ""}, {"1", "PRIMEIRA", "", "31/01/2012", ""}, {"2", "SOMA", "", "", "1+3+"}};
    for (const auto& l : linhas) {
        ds.Append();
        // The text is converted by the field's type, with a decimal comma for amounts; an empty
        // string leaves the amount null.
        for (int i = 0; i < 5; ++i) ds.Fields(i).SetAsString(l[i]);
        ds.Post();
    }
}

// An invalid QVariant also turns into an empty string, so "" alone does not tell a null cell from
// an index outside the grid.
QString celula(const ModeloGradeDataSet& m, int linha, int coluna, int papel = Qt::DisplayRole) {
    return m.data(m.index(linha, coluna), papel).toString();
}

// Joins a whole column from top to bottom, so one comparison checks values, order and row count:
// "||30,50" means two empty cells and then 30,50.
QString coluna(const ModeloGradeDataSet& m, int c) {
    QStringList s;
    for (int l = 0; l < m.rowCount(); ++l) s << celula(m, l, c);
    return s.join('|');
}

TEST(ModeloGrade, MostraAsLinhasVisiveisNaOrdemDoIndiceComNuloVazio) {
    ClientDataSet ds("cdsDados");
    amostra(ds);
    ds.SetIndexFieldNames("SEQ");
    ModeloGradeDataSet m(&ds);
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QString("VALOR01"));
    EXPECT_EQ(coluna(m, 1), QString("PRIMEIRA|SOMA|TERCEIRA"));
    // The stored 30,5 is shown with two decimals, and the null amounts show as nothing rather than
    // 0,00.
    EXPECT_EQ(coluna(m, 2), QString("||30,50"));
    EXPECT_EQ(coluna(m, 3), QString("31/01/2012||"));
    EXPECT_EQ(m.data(m.index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Reading the cells does not move the dataset's cursor.
    ds.Last();
    (void)coluna(m, 0);
    // RecNo counts from 1, so 3 is the last row, where Last() put the cursor before the column was
    // read.
    EXPECT_EQ(ds.RecNo(), 3);
}

TEST(ModeloGrade, ColunasDosCamposEGanchoDeTexto) {
    ClientDataSet ds("cdsDados");
    amostra(ds);
    // The window's get-text: null shows "", amounts with thousands.
    ds.SetOnGetText("VALOR01", [](const Field& f) { return f.IsNull() ? QString() : QString("R$ ") + f.AsString(); });
    ModeloGradeDataSet m(&ds);
    ASSERT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.CampoDaColuna(1), QString("NOCAT"));
    EXPECT_EQ(m.CampoDaColuna(5), QString());
    // Field names are matched without regard to case; an unknown one gives -1.
    EXPECT_EQ(m.ColunaDoCampo("nocat"), 1);
    EXPECT_EQ(m.ColunaDoCampo("NAO_EXISTE"), -1);
    // The hook replaces the column's own formatting: it builds on AsString(), hence 30,5 and not
    // 30,50.
    EXPECT_EQ(coluna(m, 2), QString("R$ 30,5||"));
    // The edit role bypasses the hook, so an editor starts from text without the "R$ " prefix.
    EXPECT_EQ(celula(m, 0, 2, Qt::EditRole), QString("30,5"));
}

TEST(ModeloGrade, TextoDigitadoConvertidoPeloTipoDoCampoEPostado) {
    ClientDataSet ds("cdsDados");
    amostra(ds);
    ModeloGradeDataSet m(&ds);
    int mudancas = 0;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++mudancas; });
    // No write mode is set, so each accepted setData posts at once and the dataset is back in
    // Browse after it.
    EXPECT_TRUE(m.setData(m.index(1, 2), QString("1234,56")));
    EXPECT_TRUE(m.setData(m.index(1, 1), QString("PRIMEIRA LINHA")));
    EXPECT_TRUE(m.setData(m.index(0, 2), QString("")));
    EXPECT_TRUE(m.setData(m.index(0, 3), QString("29/02/2012")));
    EXPECT_GT(mudancas, 0);
    EXPECT_EQ(ds.GetState(), ClientDataSet::State::Browse);
    // Record 2 is grid row 1, since model rows count from 0.
    ds.SetRecNo(2);
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR01").AsFloat(), 1234.56);
    // NOCAT is 10 wide, so the 14 characters of "PRIMEIRA LINHA" are cut without refusing the
    // edit.
    EXPECT_EQ(ds.FieldByName("NOCAT").AsString(), QString("PRIMEIRA L"));  // cut to the width
    ds.First();
    EXPECT_TRUE(ds.FieldByName("VALOR01").IsNull());  // empty text is null, not 0
    EXPECT_EQ(ds.FieldByName("DTLAN").AsDate(), QDate(2012, 2, 29));
    EXPECT_EQ(coluna(m, 2), QString("|1.234,56|"));
    EXPECT_TRUE(ds.Modified());
}

TEST(ModeloGrade, ValorNaoNumericoDaErroClaroENadaMuda) {
    ClientDataSet ds("cdsDados");
    amostra(ds);
    ModeloGradeDataSet m(&ds);
    QStringList erros;
    QObject::connect(&m, &ModeloGradeDataSet::erroEdicao, [&](const QString& e) { erros << e; });
    ui::ScriptedResponder r;
    const struct {
        int coluna;
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {2, "12a", "Valor inválido na coluna \"VALOR01\": \"12a\" não é um número (escreva, por exemplo, 1.234,56)."},
        {2, "1,234.56",
         "Valor inválido na coluna \"VALOR01\": \"1,234.56\" não é um número (escreva, por exemplo, 1.234,56)."},
        {0, "1,5x", "Valor inválido na coluna \"SEQ\": \"1,5x\" não é um número inteiro."},
        {3, "31/02/2012", "Valor inválido na coluna \"DTLAN\": \"31/02/2012\" não é uma data válida (dd/mm/aaaa)."},
    };
    // Without a TrataErro handler, a refused value sends the same text to the erroEdicao signal
    // and to a message box, and leaves the dataset in Browse.
    for (const auto& c : casos) {
        EXPECT_FALSE(m.setData(m.index(0, c.coluna), QString::fromUtf8(c.digitado))) << c.digitado;
        ASSERT_FALSE(erros.isEmpty());
        EXPECT_EQ(erros.last(), QString::fromUtf8(c.esperado));
        EXPECT_EQ(r.caixas().last().texto, QString::fromUtf8(c.esperado));
        EXPECT_EQ(ds.GetState(), ClientDataSet::State::Browse);
    }
    EXPECT_EQ(r.caixas().size(), std::size(casos));
    EXPECT_EQ(coluna(m, 2), QString("30,50||"));
    EXPECT_EQ(coluna(m, 3), QString("|31/01/2012|"));

    // A window that routes errors to the application's handler gets the
    // dataset's own error, with the wording the translation keys on.
    std::string recebido;
    // Once set, the handler takes the place of the box, so the box count checked below does not
    // grow. The exception has to be rethrown to reach its type and its message.
    m.TrataErro = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const ConvertError& x) {
            recebido = x.mensagem().toStdString();
        }
    };
    EXPECT_FALSE(m.setData(m.index(0, 2), QString("abc")));
    EXPECT_EQ(recebido, "'abc' is not a valid floating point value");
    EXPECT_EQ(r.caixas().size(), std::size(casos));
}

TEST(ModeloGrade, PostRecusadoPeloDataSetDesfazAEdicao) {
    ClientDataSet ds("cdsDados");
    amostra(ds);
    // Set after the sample rows are in, so it only sees the edit below. -1 converts well, which
    // puts the failure in the post itself and not in reading the text.
    ds.BeforePost = [](ClientDataSet& d) {
        if (d.FieldByName("VALOR01").AsFloat() < 0) throw DataSetError("Valor negativo não é permitido");
    };
    ModeloGradeDataSet m(&ds);
    ui::ScriptedResponder r;
    EXPECT_FALSE(m.setData(m.index(0, 2), QString("-1")));
    EXPECT_EQ(r.caixas().size(), 1u);
    EXPECT_EQ(r.caixas().last().texto, QString("Valor negativo não é permitido"));
    // A failed post must not leave the row in Edit: the change is cancelled and the cell shows
    // 30,50 again.
    EXPECT_EQ(ds.GetState(), ClientDataSet::State::Browse);
    EXPECT_EQ(celula(m, 0, 2), QString("30,50"));
}

TEST(ModeloGrade, CampoCalculadoSomenteLeitura) {
    ClientDataSet ds("cdsDados");
    FieldDef calc("RESULTADO", FieldType::Currency);
    // This mark on the field is what makes its cells read-only; the text in CALCULO does not lock
    // a row, as VALOR01 stays editable beside "1+".
    calc.internalCalc = true;
    ds.AddFieldDef(calc);
    ds.AddFieldDef("SEQ", FieldType::Integer);
    ds.AddFieldDef("CALCULO", FieldType::String, 20);
    ds.AddFieldDef("VALOR01", FieldType::Currency);
    ds.CreateDataSet();
    for (const char* calculo : {"", "1+", ""}) {
        ds.Append();
        ds.FieldByName("CALCULO").SetAsString(calculo);
        ds.Post();
    }
    ModeloGradeDataSet m(&ds);
    auto editavel = [&m](int l, int c) { return bool(m.flags(m.index(l, c)) & Qt::ItemIsEditable); };
    EXPECT_FALSE(editavel(0, 0));  // internally calculated
    EXPECT_TRUE(editavel(0, 1));
    EXPECT_TRUE(editavel(1, 3));
    // setData refuses the cell by itself, so code that does not look at flags() first cannot write
    // to it either.
    EXPECT_FALSE(m.setData(m.index(1, 0), QString("5")));
    ds.SetRecNo(2);
    EXPECT_TRUE(ds.FieldByName("RESULTADO").IsNull());
}

TEST(ModeloGrade, SegueInclusoesFiltroIndiceEEdicoesPorUmClone) {
    ClientDataSet ds("cdsDados"), clone("cdsClone");
    amostra(ds);
    ModeloGradeDataSet m(&ds);
    int resets = 0, layouts = 0;
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&m, &QAbstractItemModel::layoutChanged, [&] { ++layouts; });

    ds.Append();
    ds.FieldByName("SEQ").SetAsInteger(4);
    ds.Post();
    EXPECT_EQ(m.rowCount(), 4);

    // A new order keeps the current cell on its row.
    QPersistentModelIndex terceira(m.index(0, 1));
    ds.SetIndexFieldNames("SEQ");
    // The new order must arrive as a layout change: a model reset would invalidate the persistent
    // index.
    EXPECT_EQ(layouts, 1);
    // SEQ 3 was at row 0 of 3, 1, 2, 4 and sits at row 2 once sorted as 1, 2, 3, 4.
    EXPECT_EQ(terceira.row(), 2);
    EXPECT_EQ(terceira.data().toString(), QString("TERCEIRA"));

    ds.SetFilter("SEQ > 1");
    ds.SetFiltered(true);
    EXPECT_EQ(coluna(m, 0), QString("2|3|4"));

    // An edit and a delete made through a clone reach the source's grid.
    clone.CloneCursor(ds);
    // The clone shares the records but moves its own cursor, so it has to find SEQ 3 before
    // editing; going on after a failed search would change another row.
    ASSERT_TRUE(clone.Locate("SEQ", 3));
    clone.Edit();
    clone.FieldByName("NOCAT").SetAsString("MUDOU");
    clone.Post();
    // The last cell is empty because the row appended with SEQ 4 never got a NOCAT.
    EXPECT_EQ(coluna(m, 1), QString("SOMA|MUDOU|"));
    clone.Delete();
    EXPECT_EQ(coluna(m, 0), QString("2|4"));

    ds.Close();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_GE(resets, 2);
}

TEST(ModeloGrade, DataSetDestruidoAntesDoModelo) {
    // Held by pointer so that it can be destroyed first; as plain locals the model would go before
    // the dataset.
    auto ds = std::make_unique<ClientDataSet>("cdsDados");
    amostra(*ds);
    ModeloGradeDataSet m(ds.get());
    EXPECT_EQ(m.rowCount(), 3);
    ds.reset();
    // The model does not own the dataset but notices its end: it turns into an empty grid with a
    // null DataSet(), and edits are refused.
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.DataSet(), nullptr);
    EXPECT_FALSE(m.setData(m.index(0, 0), QString("1")));
}

}  // namespace

// Dots are dropped only where they form proper groups of three digits: "1.000" becomes 1000, while
// "1.5", "1000.5" and "12.34,5" pass through unchanged. Outer spaces and plain words are kept as
// well.
TEST(ModeloGrade, ValorComoOContadorEscreve) {
    const struct {
        const char* digitado;
        const char* lido;
    } casos[] = {
        {"2.000,00", "2000,00"}, {"-1.234.567,8", "-1234567,8"}, {"1.000", "1000"},         {"1000.5", "1000.5"},
        {"1.5", "1.5"},          {"12.34,5", "12.34,5"},         {" 1.000,5 ", " 1000,5 "}, {"abc", "abc"}};
    for (const auto& c : casos)
        EXPECT_EQ(ModeloGradeDataSet::TextoDeValor(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.lido))
            << c.digitado;
}

TEST(ModeloGrade, GravacaoAoSairDaLinha) {
    ClientDataSet ds("cdsDados");
    amostra(ds);
    ModeloGradeDataSet m(&ds);
    // In this mode setData leaves the row in Edit, gathering changes to several cells, and
    // MoveCursor posts them together on leaving the row.
    m.SetGravacao(ModeloGradeDataSet::Gravacao::AoSairDaLinha);
    ui::ScriptedResponder r;
    EXPECT_TRUE(m.setData(m.index(1, 2), QString("2.000,00")));
    EXPECT_TRUE(m.setData(m.index(1, 1), QString("NOVA")));
    EXPECT_EQ(ds.GetState(), ClientDataSet::State::Edit);
    EXPECT_EQ(celula(m, 1, 2), QString("2.000,00")) << "the pending value shows";
    // ValorNaLinha reads the posted record, while data() shows the pending edit, so the two differ
    // until the cursor moves.
    EXPECT_FALSE(m.ValorNaLinha(1, "VALOR01").isValid()) << "not posted yet";
    // A refused value leaves the row's other pending values alone.
    EXPECT_FALSE(m.setData(m.index(1, 2), QString("2.000,0O")));
    EXPECT_EQ(ds.GetState(), ClientDataSet::State::Edit);
    EXPECT_EQ(celula(m, 1, 1), QString("NOVA"));
    // Leaving row 1 posts both pending cells; the refused text before it has not replaced
    // 2.000,00.
    EXPECT_TRUE(m.MoveCursor(0));
    EXPECT_EQ(ds.GetState(), ClientDataSet::State::Browse);
    EXPECT_DOUBLE_EQ(m.ValorNaLinha(1, "VALOR01").toDouble(), 2000);
    EXPECT_EQ(m.ValorNaLinha(1, "NOCAT").toString(), QString("NOVA"));
    // An appended row shows as the last grid row; left empty, it is dropped.
    ds.Append();
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.LinhaAtual(), 3);
    EXPECT_TRUE(m.setData(m.index(3, 0), QString("9")));
    EXPECT_EQ(celula(m, 3, 0), QString("9"));
    // SEQ was filled in, so leaving the appended row posts it and the count stays at 4.
    EXPECT_TRUE(m.MoveCursor(0));
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.LinhaAtual(), 0);
    ds.Append();
    // This second appended row got no value, so moving away discards it instead of posting a blank
    // record: five rows go back to four.
    EXPECT_TRUE(m.MoveCursor(1));
    EXPECT_EQ(m.rowCount(), 4) << "the empty appended row is gone";
    // The only box is the one for "2.000,0O", typed with a letter O; dropping the empty row shows
    // none.
    EXPECT_EQ(r.caixas().size(), 1u);
}
