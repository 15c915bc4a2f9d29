// The column maps of RREO annexes VII and XIV on small data files written
// here; the expected texts are worked out by hand.
#include <gtest/gtest.h>

#include "export/tcems/MapasRREO.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

// The empty amount. Annex VII gives "0.00" for it in whatever column it stands; annex XIV gives
// "0.00" in the first column and "0" in the later ones.
const QVariant nulo;

using teste::gravaTabela;

struct Caso {
    QString grupo, linha;
    QStringList esperado;
};

}  // namespace

TEST(MapaAnexo7RREO, ChavesDecimaisZerosEMetaDigitada) {
    AmbienteMS a;
    const QStringList campos{u"PREV_ATUAL"_s,        u"PERIODO"_s,    u"ACUMULADA"_s,
                             u"RP_NAO_PROCESSADO"_s, u"ACUM_ANTER"_s, u"RP_NAO_PROCESSADO_ANTER"_s};
    gravaTabela(a.dados + u"RREO_ANX07_462.XML"_s, {u"ORDEM"_s, FieldType::Float}, campos,
                {
                    // ORDEM, PREV_ATUAL, PERIODO, ACUMULADA, RP, ACUM_ANTER, RP_ANTER
                    {1.0, 100.5, 20.0, 40.0, nulo, 35.0, nulo},
                    {7.0, 9.0, 1.0, 2.0, nulo, 3.0, nulo},
                    {15.0, 1500.0, 150.0, 300.0, nulo, 280.0, nulo},
                    {16.0, 1600.0, 160.0, 320.0, nulo, 290.0, nulo},
                    {16.1, 16.1, 1.61, 3.22, nulo, 3.0, nulo},
                    {40.0, 5000.0, 800.0, 1600.0, 77.0, 1500.0, 66.0},
                    {50.0, 4000.0, 600.0, 1200.0, 30.0, 1100.0, 20.0},
                    {100.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
                });
    ClientDataSet dig(u"dig"_s);
    dig.AddFieldDef(u"SEQ"_s, FieldType::Float);
    dig.AddFieldDef(u"VALOR01"_s, FieldType::Currency);
    dig.CreateDataSet();
    for (const auto& [seq, v] : {std::pair{3.0, 5.0}, std::pair{100.0, 1234567.89}}) {
        dig.Append();
        dig.FieldByName(u"SEQ"_s).SetAsFloat(seq);
        dig.FieldByName(u"VALOR01"_s).SetAsCurrency(v);
        dig.Post();
    }
    dig.SaveToFile(a.dados + u"ANX7_RP_P441.XML"_s);

    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"7"_s};
    const QStringList zeros4(4, u"0.00"_s);
    const Caso casos[] = {
        {u"1"_s, u"1"_s, {u"100.5"_s, u"20"_s, u"40"_s, u"35"_s}},
        // lines 7, 8, 17, 18, 22 and 23 have no row, whatever the file holds
        {u"1"_s, u"7"_s, zeros4},
        {u"1"_s, u"8"_s, zeros4},
        {u"1"_s, u"17"_s, zeros4},
        {u"1"_s, u"23"_s, zeros4},
        {u"1"_s, u"9"_s, {u"9"_s, u"1"_s, u"2"_s, u"3"_s}},  // key 7
        {u"1"_s, u"19"_s, {u"16.1"_s, u"1.61"_s, u"3.22"_s, u"3"_s}},
        {u"1"_s, u"20"_s, {u"1500"_s, u"150"_s, u"300"_s, u"280"_s}},
        {u"1"_s, u"21"_s, {u"1600"_s, u"160"_s, u"320"_s, u"290"_s}},
        // up to line 37 four columns, after it six
        {u"1"_s, u"37"_s, {u"5000"_s, u"800"_s, u"1600"_s, u"1500"_s}},
        {u"2"_s, u"38"_s, {u"4000"_s, u"600"_s, u"1200"_s, u"30"_s, u"1100"_s, u"20"_s}},
        {u"2"_s, u"39"_s, QStringList(6, u"0.00"_s)},
        // the typed target, not the table's row 100
        {u"2"_s, u"56"_s, {u"1234567.89"_s}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tcems::colunasAnexo7RREO(q, c.grupo, c.linha), c.esperado) << c.linha.toStdString();

    // Without the target's row: one "0.00"; without the file: the error names it.
    dig.First();
    // The records stand in the order they were appended, so Next goes from SEQ 3 to SEQ 100 and
    // Delete drops the target. The saved file still has a row, which makes this the case of a
    // missing key and not of an empty file.
    dig.Next();
    dig.Delete();
    dig.SaveToFile(a.dados + u"ANX7_RP_P441.XML"_s);
    EXPECT_EQ(tcems::colunasAnexo7RREO(q, u"2"_s, u"56"_s), QStringList{u"0.00"_s});
    QFile::remove(a.dados + u"ANX7_RP_P441.XML"_s);
    try {
        tcems::colunasAnexo7RREO(q, u"2"_s, u"56"_s);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"ANX7_RP_P441.XML"_s)) << e.what();
    }
}

TEST(MapaAnexo14RREO, ChavesGrupoDaAplicacaoEPadroes) {
    AmbienteMS a;
    gravaTabela(a.dados + u"ANX14_RREO.XML"_s, {u"ORDEM"_s, FieldType::Integer},
                {u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"SALDO"_s},
                {
                    {2, 500.0, 464.92, 35.08},
                    {4, 200.0, 197.35, 2.65},
                    {6, 1063.74, 1063.74, 1063.74},
                    {9, nulo, nulo, nulo},
                    {12, 80.0, 80.0, 80.0},
                    {14, 0.0, -598.82, -598.82},
                });
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"14"_s};
    const Caso casos[] = {
        {u"1"_s, u"1"_s, {u"500"_s, u"464.92"_s, u"35.08"_s}},  // key 2
        {u"1"_s, u"3"_s, {u"200"_s, u"197.35"_s, u"2.65"_s}},   // key 4
        {u"1"_s, u"2"_s, {u"0"_s, u"0"_s, u"0"_s}},             // key 3: no row
        // the application grupo has a "0" before the balance
        {u"2"_s, u"4"_s, {u"1063.74"_s, u"1063.74"_s, u"0"_s, u"1063.74"_s}},  // key 6
        {u"2"_s, u"7"_s, {u"0.00"_s, u"0"_s, u"0"_s, u"0"_s}},                 // key 9, empty amounts
        {u"2"_s, u"10"_s, {u"0"_s, u"0"_s, u"0"_s, u"0"_s}},                   // never a row
        {u"1"_s, u"10"_s, {u"0"_s, u"0"_s, u"0"_s}},
        {u"2"_s, u"11"_s, {u"80"_s, u"80"_s, u"0"_s, u"80"_s}},           // key 12
        {u"2"_s, u"12"_s, {u"0"_s, u"-598.82"_s, u"0"_s, u"-598.82"_s}},  // key 14
        {u"2"_s, u"13"_s, {u"0"_s, u"0"_s, u"0"_s, u"0"_s}},              // no key
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tcems::colunasAnexo14RREO(q, c.grupo, c.linha), c.esperado)
            << c.grupo.toStdString() << "/" << c.linha.toStdString();
}
