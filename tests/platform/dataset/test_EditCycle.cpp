/*
 * Drives a ClientDataSet through its edit cycle: define fields, create, append or edit, set
 * values, then post or cancel, and read the result back. Most scenarios start from defineSample,
 * which leaves an open, empty table, and fill it with addRow, which leaves the cursor on the row
 * it posted. Data sets are local to their test, so no rows, hooks or state carry over. Failures
 * are compared as text through message or by exception type, and the number formatter has its own
 * parameterised cases.
 */
#include <gtest/gtest.h>

#include "platform/dataset/ClientDataSet.h"

namespace {

// The order and widths matter to the tests: NOME must stay the second definition (index 1) and 10
// characters wide. CreateDataSet also opens the table, so rows can be appended straight away.
void defineSample(ClientDataSet& ds) {
    ds.ClearFieldDefs();
    ds.AddFieldDef("SEQ", FieldType::Integer);
    ds.AddFieldDef("NOME", FieldType::String, 10);
    ds.AddFieldDef("VALOR", FieldType::Currency);
    ds.AddFieldDef("PERC", FieldType::Float);
    ds.AddFieldDef("DTLAN", FieldType::Date);
    ds.AddFieldDef("SIT", FieldType::Boolean);
    ds.CreateDataSet();
}

// Leaving valor out passes an invalid QVariant, which stores null in VALOR rather than 0. PERC,
// DTLAN and SIT are not assigned here and stay null.
void addRow(ClientDataSet& ds, int seq, const QString& nome, QVariant valor = QVariant()) {
    ds.Append();
    ds.FieldByName("SEQ").SetAsInteger(seq);
    ds.FieldByName("NOME").SetAsString(nome);
    ds.FieldByName("VALOR").SetValue(valor);
    ds.Post();
}

// Turns the two expected exception types into their text, so that a test can compare wording.
// Another exception type passes through and fails the test.
std::string message(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const DataSetError& e) {
        return e.mensagem().toStdString();
    } catch (const ConvertError& e) {
        return e.mensagem().toStdString();
    }
    // Matches none of the expected texts, so a call that fails to throw shows up as a failed
    // comparison.
    return "<no error>";
}

TEST(EditCycle, AppendPostNavigateAndReadTypedValues) {
    ClientDataSet ds("cdsTeste");
    defineSample(ds);
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.Eof());
    addRow(ds, 1, "UM", 10.5);
    addRow(ds, 2, "DOIS", 20);
    addRow(ds, 3, "TRES");
    EXPECT_EQ(ds.RecordCount(), 3);

    QStringList seen;
    // The lower-case name finds NOME: field lookup ignores case. Next on the last row sets Eof,
    // which ends the loop.
    for (ds.First(); !ds.Eof(); ds.Next()) seen << ds.FieldByName("nome").AsString();
    EXPECT_EQ(seen, (QStringList{"UM", "DOIS", "TRES"}));

    // Back from the last row; Prior on the first stays there.
    QStringList back;
    ds.Last();
    for (int i = 0; i < 4; ++i, ds.Prior()) back << ds.FieldByName("NOME").AsString();
    EXPECT_EQ(back, (QStringList{"TRES", "DOIS", "UM", "UM"}));
    // RecNo counts from 1. The loop's fourth Prior also ran on the first row and left the cursor
    // there.
    EXPECT_EQ(ds.RecNo(), 1);

    ds.First();
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 10.5);
    // AsString writes a decimal comma and no padding zeros, even for a currency field that keeps
    // four decimals.
    EXPECT_EQ(ds.FieldByName("VALOR").AsString(), QString("10,5"));
    EXPECT_EQ(ds.FieldByName("SEQ").AsInteger(), 1);
}

TEST(EditCycle, NullIsDistinctFromZeroAndEmpty) {
    ClientDataSet ds;
    defineSample(ds);
    addRow(ds, 1, "A", QVariant());
    addRow(ds, 2, "B", 0.0);
    ds.First();
    EXPECT_TRUE(ds.FieldByName("VALOR").IsNull());
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 0.0);  // null reads as 0
    // Qt treats a null QString and an empty one as equal, so this checks that the text has no
    // characters, not which of the two it is.
    EXPECT_EQ(ds.FieldByName("VALOR").AsString(), QString());
    EXPECT_TRUE(ds.FieldByName("DTLAN").IsNull());
    ds.Next();
    EXPECT_FALSE(ds.FieldByName("VALOR").IsNull());
    // The text form separates the two rows where AsFloat cannot: a stored zero reads "0", a null
    // reads as empty text.
    EXPECT_EQ(ds.FieldByName("VALOR").AsString(), QString("0"));
    // An empty text stores null.
    ds.Edit();
    ds.FieldByName("NOME").SetAsString("");
    ds.Post();
    EXPECT_TRUE(ds.FieldByName("NOME").IsNull());
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString());
}

TEST(EditCycle, TextIsCutToWidthAndCurrencyRoundsHalfToEven) {
    ClientDataSet ds;
    defineSample(ds);
    ds.Append();
    ds.FieldByName("NOME").SetAsString("RECEITA CORRENTE");
    // Halfway between 1.0000 and 1.0001; the last kept digit, 0, is even, so the amount goes down
    // to 1.0. The same number in PERC, a Float field, is kept whole.
    ds.FieldByName("VALOR").SetAsCurrency(1.00005);
    ds.FieldByName("PERC").SetAsFloat(1.00005);
    ds.Post();
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("RECEITA CO"));
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 1.0);
    EXPECT_DOUBLE_EQ(ds.FieldByName("PERC").AsFloat(), 1.00005);
    ds.Edit();
    // Here the last kept digit is 1, which is odd, so the tie goes up to 1.0002.
    ds.FieldByName("VALOR").SetAsCurrency(1.00015);
    ds.Post();
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 1.0002);
    ds.Edit();
    ds.FieldByName("VALOR").SetAsCurrency(1234567.89);
    ds.Post();
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 1234567.89);
}

// A currency store rounds half to even on the amount's decimal digits, not
// on its binary fraction: a tie is a tie at any magnitude, and a value just
// off the tie rounds the way its digits say.
struct CasoArredondamento {
    // Label for the failure trace, needed because one loop runs the whole table.
    const char* nome;
    double valor;
    double esperado;
};

TEST(EditCycle, CurrencyDecidesTheTieOnTheDecimalDigits) {
    // Worked pair: 1234.56785 keeps 1234.5678 because 8 is even, while 1234.56795 ends in an odd 9
    // and carries to 1234.568. With 1234.567850001 the digits lie past the tie, so it goes up to
    // 1234.5679.
    const CasoArredondamento casos[] = {
        // ties at small magnitudes: to the even last digit
        {"0,00005", 0.00005, 0.0},
        {"0,00015", 0.00015, 0.0002},
        {"0,00025", 0.00025, 0.0002},
        {"3 x 0,00005 (0,00015000000000000001)", 3 * 0.00005, 0.0002},
        {"1,00025", 1.00025, 1.0002},
        {"-1,00015", -1.00015, -1.0002},
        {"-2,50005", -2.50005, -2.5},
        {"1234,56785", 1234.56785, 1234.5678},
        {"1234,56795", 1234.56795, 1234.568},
        // not ties
        {"1234,56789", 1234.56789, 1234.5679},
        {"1234,567850001", 1234.567850001, 1234.5679},
        {"1234,567849999", 1234.567849999, 1234.5678},
        {"-0,00004", -0.00004, 0.0},
        // ties at large magnitudes, where the binary value is off the tie
        {"77060926,65 / 1000", 77060926.65 / 1000, 77060.9266},
        {"77060926,75 / 1000", 77060926.75 / 1000, 77060.9268},
        {"1234567,85 / 1000", 1234567.85 / 1000, 1234.5678},
        {"123456789,12345", 123456789.12345, 123456789.1234},
        {"123456789,12355", 123456789.12355, 123456789.1236},
        {"-123456789,12345", -123456789.12345, -123456789.1234},
        {"9876543210,12345", 9876543210.12345, 9876543210.1234},
        {"9876543210,12375", 9876543210.12375, 9876543210.1238},
        {"123456789,12346", 123456789.12346, 123456789.1235},
        // already four decimals or fewer
        {"1234567,89", 1234567.89, 1234567.89},
        {"98765432109,1234", 98765432109.1234, 98765432109.1234},
    };
    ClientDataSet ds;
    defineSample(ds);
    // One pending row serves the whole table. Reading back before any Post shows that the rounding
    // happens when the value is set, not when the row is posted.
    ds.Append();
    for (const CasoArredondamento& c : casos) {
        SCOPED_TRACE(c.nome);
        ds.FieldByName("VALOR").SetAsCurrency(c.valor);
        // EXPECT_EQ demands the exact double nearest to the four-decimal amount, where
        // EXPECT_DOUBLE_EQ would let a few units in the last place pass. Negative zero still
        // equals 0.0.
        EXPECT_EQ(ds.FieldByName("VALOR").AsFloat(), c.esperado);
    }
    ds.Cancel();
}

TEST(EditCycle, CancelDiscardsAndEditChangesInPlace) {
    ClientDataSet ds;
    defineSample(ds);
    addRow(ds, 1, "A", 1);
    ds.Edit();
    ds.FieldByName("VALOR").SetAsFloat(99);
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 99);  // the edit buffer is read
    ds.Cancel();
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 1);
    ds.Append();
    ds.FieldByName("SEQ").SetAsInteger(2);
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 1);
    // Cancelling the append put the cursor back on the remaining row, so this edits that row
    // instead of adding one.
    ds.Edit();
    ds.FieldByName("VALOR").SetAsFloat(5);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 5);
}

TEST(EditCycle, MovingTheCursorPostsAPendingEdit) {
    ClientDataSet ds;
    defineSample(ds);
    addRow(ds, 1, "A", 1);
    addRow(ds, 2, "B", 2);
    ds.First();
    ds.Edit();
    ds.FieldByName("VALOR").SetAsFloat(7);
    // Leaving the row posts the edit without a call to Post. The cursor is now on "B", so First is
    // needed to read the 7 back.
    ds.Next();
    EXPECT_EQ(ds.GetState(), ClientDataSet::State::Browse);
    ds.First();
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 7);
}

TEST(EditCycle, DeleteMovesToTheNext) {
    ClientDataSet ds;
    defineSample(ds);
    addRow(ds, 1, "A");
    addRow(ds, 2, "B");
    addRow(ds, 3, "C");
    QStringList order;
    for (ds.First(); !ds.Eof(); ds.Next()) order << ds.FieldByName("NOME").AsString();
    EXPECT_EQ(order, (QStringList{"A", "B", "C"}));
    ds.First();
    ds.Next();
    ds.Delete();
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("C"));
    // "C" is the last row, so there is no next one to move to and the cursor falls back to "A".
    ds.Delete();
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("A"));
    ds.EmptyDataSet();
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.Eof());
}

TEST(EditCycle, EditOnEmptyDataSetAppends) {
    ClientDataSet ds;
    defineSample(ds);
    ds.Edit();
    // With no row to edit, Edit opens a new one, so the same set-and-Post sequence yields a first
    // record.
    EXPECT_EQ(ds.GetState(), ClientDataSet::State::Insert);
    ds.FieldByName("SEQ").SetAsInteger(1);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST(EditCycle, TagAndHooks) {
    ClientDataSet ds;
    ds.SetTag(1);
    EXPECT_EQ(ds.Tag(), 1);
    int opened = 0, posted = 0, closed = 0;
    // The hooks must be assigned before defineSample, because CreateDataSet is what fires
    // AfterOpen.
    ds.AfterOpen = [&](ClientDataSet& d) {
        ++opened;
        EXPECT_EQ(d.Tag(), 1);
    };
    ds.AfterPost = [&](ClientDataSet&) { ++posted; };
    ds.AfterClose = [&](ClientDataSet&) { ++closed; };
    // An exception thrown here stops Append before the state changes: the data set stays in Browse
    // and no row is begun. Tag 99 lets the insert through.
    ds.BeforeInsert = [](ClientDataSet& d) {
        if (d.Tag() != 99) throw DataSetError("sem permissão");
    };
    defineSample(ds);
    EXPECT_EQ(opened, 1);
    EXPECT_THROW(ds.Append(), DataSetError);
    EXPECT_EQ(ds.GetState(), ClientDataSet::State::Browse);
    ds.SetTag(99);
    addRow(ds, 1, "A");
    EXPECT_EQ(posted, 1);
    ds.Close();
    EXPECT_EQ(closed, 1);
}

TEST(EditCycle, InternalCalcFieldsAreComputedOnPost) {
    ClientDataSet ds;
    ds.AddFieldDef("RECEITA", FieldType::Currency);
    ds.AddFieldDef("DESPESA", FieldType::Currency);
    FieldDef res("RESULTADO", FieldType::Currency);
    res.internalCalc = true;
    ds.AddFieldDef(res);
    // Nothing else in the test writes RESULTADO, so the 69.5 (100 - 30.5) read after Post shows
    // that this handler ran and that its result was stored with the row.
    ds.OnCalcFields = [](ClientDataSet& d) {
        d.FieldByName("RESULTADO")
            .SetAsCurrency(d.FieldByName("RECEITA").AsFloat() - d.FieldByName("DESPESA").AsFloat());
    };
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("RECEITA").SetAsCurrency(100);
    ds.FieldByName("DESPESA").SetAsCurrency(30.5);
    ds.Post();
    EXPECT_DOUBLE_EQ(ds.FieldByName("RESULTADO").AsFloat(), 69.5);
}

TEST(EditCycle, ErrorTextsMatchWhatTheTranslatorLooksFor) {
    ClientDataSet ds("cdsDados");
    // A required field is checked at Post, not at Append, so a new row may start with SEQ null.
    ds.AddFieldDef("SEQ", FieldType::Integer, 0, /*required=*/true);
    ds.AddFieldDef("VALOR", FieldType::Float);
    ds.AddFieldDef("DT", FieldType::Date);
    // The fields are defined but the table is not created yet. The closed-table message carries no
    // data set name, unlike the later ones that start with "cdsDados: ".
    EXPECT_EQ(message([&] { ds.FieldByName("SEQ").AsInteger(); }), "Cannot perform this operation on a closed dataset");
    EXPECT_EQ(message([&] { ds.Post(); }), "Cannot perform this operation on a closed dataset");
    ds.CreateDataSet();
    EXPECT_EQ(message([&] { ds.FieldByName("VALORX"); }), "cdsDados: Field 'VALORX' not found");
    EXPECT_EQ(message([&] { ds.Post(); }), "cdsDados: Dataset not in edit or insert mode");
    EXPECT_EQ(message([&] { ds.FieldByName("VALOR").SetAsFloat(1); }), "cdsDados: Dataset not in edit or insert mode");
    EXPECT_NE(message([&] { ds.Delete(); }).find("empty dataset"), std::string::npos);
    ds.Append();
    EXPECT_EQ(message([&] { ds.FieldByName("VALOR").SetAsString("12a"); }),
              "'12a' is not a valid floating point value");
    EXPECT_NE(message([&] { ds.FieldByName("DT").SetAsString("31/02/2012"); }).find("a valid date"), std::string::npos);
    EXPECT_EQ(message([&] { ds.Post(); }), "Field 'SEQ' must have a value");
    // The refused Post left the row in insert mode, so the missing value can be filled in and the
    // same row posted again.
    ds.FieldByName("SEQ").SetAsString("12");
    ds.FieldByName("VALOR").SetAsString("1234,56");
    // Dates are read as day/month/year and checked against the calendar: 2012 is a leap year, so
    // the 29th is accepted where 31/02 was refused.
    ds.FieldByName("DT").SetAsString("29/02/2012");
    ds.Post();
    EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 1234.56);
    EXPECT_EQ(ds.FieldByName("DT").AsString(), QString("29/02/2012"));
}

TEST(EditCycle, CloseDropsRowsAndKeepsDefinitions) {
    ClientDataSet ds;
    defineSample(ds);
    addRow(ds, 1, "A");
    ds.Close();
    EXPECT_FALSE(ds.Active());
    EXPECT_TRUE(ds.HasFieldDefs());
    // Lookup trims blanks and ignores case; the result is a zero-based position, so 1 is the
    // second definition.
    EXPECT_EQ(ds.FieldDefIndex(" nome "), 1);
    // Reopening needs no new CreateDataSet, as the definitions outlive Close. The table below has
    // none, so its Open throws.
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 0);
    ClientDataSet none("cdsVazio");
    EXPECT_THROW(none.Open(), DataSetError);
}

struct PlainTextCase {
    double value;
    const char* text;
};

class PlainText : public ::testing::TestWithParam<PlainTextCase> {};

TEST_P(PlainText, GeneralFormWithDecimalComma) {
    EXPECT_EQ(FloatToPlainText(GetParam().value).toStdString(), GetParam().text);
}

// Pins the formatter's limits: 0.00001 is written out but 1e-6 turns to exponent form, with no
// plus sign or zero padding (1,5E20). The sum 0.1 + 0.2 is slightly above 0.3 in binary and must
// still print as "0,3".
INSTANTIATE_TEST_SUITE_P(Values, PlainText,
                         ::testing::Values(PlainTextCase{0, "0"}, PlainTextCase{1234.5, "1234,5"},
                                           PlainTextCase{-80, "-80"}, PlainTextCase{0.1 + 0.2, "0,3"},
                                           PlainTextCase{1e-6, "1E-6"}, PlainTextCase{1e-7, "1E-7"},
                                           PlainTextCase{0.00001, "0,00001"}, PlainTextCase{1500, "1500"},
                                           PlainTextCase{123456789012.34, "123456789012,34"},
                                           PlainTextCase{1.5e20, "1,5E20"}, PlainTextCase{-0.5, "-0,5"},
                                           PlainTextCase{16.1, "16,1"}));

}  // namespace

namespace {

// The application-wide handler shows every conversion error with its own
// preamble; it catches the program's one conversion type.
TEST(EditCycle, ConversionErrorsAreTheProgramsConversionType) {
    ClientDataSet ds("cdsDados");
    ds.AddFieldDef("VALOR", FieldType::Currency);
    ds.AddFieldDef("DT", FieldType::Date);
    ds.CreateDataSet();
    ds.Append();
    // EXPECT_THROW also accepts a derived type, so this holds as long as a handler for
    // ErroConversao would catch the error.
    EXPECT_THROW(ds.FieldByName("VALOR").SetAsString("abc"), ErroConversao);
    EXPECT_THROW(ds.FieldByName("DT").SetAsString("abc"), ErroConversao);
    // Locate converts its key to the field's type, so text that is no number raises a conversion
    // error instead of returning false.
    EXPECT_THROW(ds.Locate("VALOR", QString("x")), ErroConversao);
}

}  // namespace
