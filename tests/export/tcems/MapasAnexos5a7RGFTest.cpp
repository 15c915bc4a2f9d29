// The column maps of RGF annexes V, VI and VII on small data files written
// here and a resource table in a fixture database: which rows each line of
// the executive and legislative templates sums (power, court code blank,
// "1", " 1", a control character, missing from the table), the sixth column
// of VI, VII's rows by number, and the data files named when missing or
// damaged. The expected texts are worked out by hand.
#include <QFile>
#include <gtest/gtest.h>

#include "export/tcems/MapasRGF.h"
#include "tests/export/tcems/BaseRecursosMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

const QVariant nulo;

// Court codes: "1" ordinary; NULL, blanks and a lone tab blank; " 1" and
// " 118 " are codes of earmarked resources; 006.001 the pension fund's.
QString recursos() {
    return teste::scriptRecursos({
        {u"001"_s, u"000"_s, u"1"_s},
        {u"001"_s, u"001"_s, u"101"_s},
        {u"002"_s, u"001"_s, u"118"_s},
        {u"002"_s, u"002"_s, u" 118 "_s},
        {u"004"_s, u"001"_s, u"NULL"_s},
        {u"004"_s, u"002"_s, u"   "_s},
        {u"004"_s, u"003"_s, u"\t"_s},
        {u"005"_s, u"001"_s, u" 1"_s},
        {u"006"_s, u"001"_s, u"103"_s},
    });
}

// VINGRUPO, VINCODIGO, PODER, VINCULADO, then the amounts.
using Linha = QVariantList;

void gravaRecursos(const QString& arquivo, const QStringList& valores, const QList<Linha>& linhas,
                   bool comPoder = true) {
    ClientDataSet d(u"d"_s);
    d.AddFieldDef(u"VINGRUPO"_s, FieldType::String, 3);
    d.AddFieldDef(u"VINCODIGO"_s, FieldType::String, 3);
    d.AddFieldDef(u"VINCODIGONOME"_s, FieldType::String, 40);
    if (comPoder) d.AddFieldDef(u"PODER"_s, FieldType::String, 1);
    d.AddFieldDef(u"VINCULADO"_s, FieldType::String, 1);
    for (const QString& v : valores) d.AddFieldDef(v, FieldType::Float);
    d.CreateDataSet();
    for (const Linha& l : linhas) {
        d.Append();
        d.FieldByName(u"VINGRUPO"_s).SetValue(l[0]);
        d.FieldByName(u"VINCODIGO"_s).SetValue(l[1]);
        d.FieldByName(u"VINCODIGONOME"_s).SetAsString(u"RECURSO"_s);
        if (comPoder) d.FieldByName(u"PODER"_s).SetValue(l[2]);
        d.FieldByName(u"VINCULADO"_s).SetValue(l[3]);
        for (int i = 0; i < valores.size(); ++i) d.FieldByName(valores[i]).SetValue(l[4 + i]);
        d.Post();
    }
    d.SaveToFile(arquivo);
}

const QStringList kCaixa = {u"CAIXA"_s, u"OBRIGACOES"_s, u"LIQUIDO"_s};

// The annex V rows; "r9" is the pension fund's; 009.009 is in no table row.
// Without the powers, a row per resource and kind, as the window writes them:
// the chamber's rows are the executive's.
QList<Linha> linhasCaixa(bool comPoder = true) {
    auto p = [comPoder](const char* poder) { return comPoder ? QVariant(QString::fromLatin1(poder)) : QVariant(); };
    if (!comPoder) {
        QList<Linha> r;
        for (const Linha& l : linhasCaixa())
            if (l[2] != u"L"_s) r << Linha{l[0], l[1], QVariant(), l[3], l[4], l[5], l[6]};
        return r;
    }
    return {
        {u"001"_s, u"000"_s, p("E"), u"B"_s, 1000.0, 100.0, 900.0},  // r1 "1"
        {u"001"_s, u"001"_s, p("E"), u"A"_s, 500.0, 50.0, 450.0},    // r2 "101"
        {u"002"_s, u"001"_s, p("E"), u"A"_s, 300.0, 0.0, 300.0},     // r3 "118"
        {u"004"_s, u"001"_s, p("E"), u"A"_s, 40.0, 10.0, 30.0},      // r4 NULL
        {u"005"_s, u"001"_s, p("E"), u"A"_s, 7.0, 2.0, 5.0},         // r5 " 1"
        {u"001"_s, u"000"_s, p("L"), u"B"_s, 200.0, 20.0, 180.0},    // r6 "1"
        {u"001"_s, u"001"_s, p("L"), u"A"_s, 60.0, 6.0, 54.0},       // r7 "101"
        {u"009"_s, u"009"_s, p("E"), u"A"_s, 11.0, 1.0, 10.0},       // r8 not found
        {u"006"_s, u"001"_s, p("P"), u"C"_s, 800.0, 80.0, 720.0},    // r9 pension
        {u"009"_s, u"009"_s, p("L"), u"B"_s, 3.0, 0.0, 3.0},         // r10 not found
        {u"002"_s, u"002"_s, p("E"), u"A"_s, 0.1, 0.2, -0.1},        // r11 " 118 "
        {u"004"_s, u"002"_s, p("E"), u"B"_s, 0.5, nulo, 0.5},        // r12 blanks
        {u"004"_s, u"003"_s, p("L"), u"B"_s, 2.0, 1.0, 1.0},         // r13 tab
    };
}

struct Caso {
    QString anexo, grupo, linha;
    QStringList esperado;
};

void confere(AmbienteMS& a, const QList<Caso>& casos,
             QStringList (*mapa)(tcems::ChamadaAnexo&, const QString&, const QString&)) {
    for (const Caso& c : casos) {
        // A fresh frame per line, as the first line of an annex reads it.
        tcems::ChamadaAnexo q{a.ms, u"RGF"_s, c.anexo};
        EXPECT_EQ(mapa(q, c.grupo, c.linha), c.esperado)
            << c.anexo.toStdString() << " grupo " << c.grupo.toStdString() << " linha " << c.linha.toStdString();
    }
}

QString erroDe(AmbienteMS& a, const QString& anexo,
               QStringList (*mapa)(tcems::ChamadaAnexo&, const QString&, const QString&)) {
    tcems::ChamadaAnexo q{a.ms, u"RGF"_s, anexo};
    try {
        mapa(q, u"1"_s, u"1"_s);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

TEST(MapaAnexo5RGF, LinhasPorPoderECodigoDoTribunal) {
    AmbienteMS a;
    teste::BaseRecursosMS base(a, recursos());
    gravaRecursos(a.dados + u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, kCaixa, linhasCaixa());
    const QStringList vinculados{u"807.1"_s, u"52.2"_s, u"754.9"_s};  // r2 r3 r5 r11
    const QList<Caso> casos{
        {u"5E"_s, u"1"_s, u"1"_s, vinculados},
        {u"5E"_s, u"2"_s, u"20"_s, vinculados},
        {u"5E"_s, u"3"_s, u"1"_s, vinculados},  // another grupo, the same line
        // "1" and the blanks (NULL, spaces, a lone tab) of the executive.
        {u"5E"_s, u"3"_s, u"21"_s, {u"1040.5"_s, u"110"_s, u"930.5"_s}},     // r1 r4 r12
        {u"5E"_s, u"3"_s, u"22"_s, {u"202"_s, u"21"_s, u"181"_s}},           // r6 r13
        {u"5E"_s, u"3"_s, u"23"_s, {u"1242.5"_s, u"131"_s, u"1111.5"_s}},    // r1 r4 r6 r12 r13
        {u"5E"_s, u"4"_s, u"24"_s, {u"2123.6"_s, u"190.2"_s, u"1933.4"_s}},  // every E and L row
        {u"5E"_s, u"5"_s, u"25"_s, {u"800"_s, u"80"_s, u"720"_s}},           // the pension fund alone
        // A court code: the executive's rows whose trimmed code it is.
        {u"5E"_s, u"1"_s, u"101"_s, {u"500"_s, u"50"_s, u"450"_s}},
        {u"5E"_s, u"1"_s, u"118"_s, {u"300.1"_s, u"0.2"_s, u"299.9"_s}},
        {u"5E"_s, u"1"_s, u"0118"_s, {u"0"_s, u"0"_s, u"0"_s}},  // exact text
        {u"5E"_s, u"1"_s, u"103"_s, {u"0"_s, u"0"_s, u"0"_s}},   // pension rows count in 25 only
        {u"5E"_s, u"1"_s, u"999"_s, {u"0"_s, u"0"_s, u"0"_s}},
        // The chamber: its rows whose resource is in the table.
        {u"5L"_s, u"1"_s, u"1"_s, {u"262"_s, u"27"_s, u"235"_s}},  // r6 r7 r13
        {u"5L"_s, u"2"_s, u"1"_s, {u"262"_s, u"27"_s, u"235"_s}},
        {u"5L"_s, u"1"_s, u"20"_s, {}},
        {u"5L"_s, u"1"_s, u"101"_s, {}},
    };
    confere(a, casos, tcems::colunasAnexo5RGF);

    // Written without the TCE-MS option: no power, so only the pension
    // fund's line has amounts.
    gravaRecursos(a.dados + u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, kCaixa, linhasCaixa(false));
    const QStringList zeros{u"0"_s, u"0"_s, u"0"_s};
    confere(a,
            {{u"5E"_s, u"1"_s, u"1"_s, zeros},
             {u"5E"_s, u"1"_s, u"21"_s, zeros},
             {u"5E"_s, u"1"_s, u"24"_s, zeros},
             {u"5E"_s, u"1"_s, u"101"_s, zeros},
             {u"5E"_s, u"1"_s, u"25"_s, {u"800"_s, u"80"_s, u"720"_s}},
             {u"5L"_s, u"1"_s, u"1"_s, zeros}},
            tcems::colunasAnexo5RGF);
}

TEST(MapaAnexo6RGF, CincoSomasEOSextoFixo) {
    AmbienteMS a;
    teste::BaseRecursosMS base(a, recursos());
    const QStringList valores{u"SALDO_ANT_FINAL_PR"_s, u"INSC_PR"_s, u"SALDO_ANT_FINAL_NP"_s, u"INSC_NP"_s,
                              u"DISPONIBILIDADE"_s};
    gravaRecursos(a.dados + u"ANX6_RGF_SIGAP.XML"_s, valores,
                  {
                      {u"001"_s, u"001"_s, u"E"_s, u"A"_s, 10.0, 20.0, 30.0, 40.0, 50.0},  // "101"
                      {u"005"_s, u"001"_s, u"E"_s, u"A"_s, 1.5, nulo, 0.0, 0.25, -5.0},    // " 1"
                      {u"001"_s, u"000"_s, u"E"_s, u"B"_s, 100.0, 200.0, 300.0, 400.0, 500.0},
                      {u"001"_s, u"000"_s, u"L"_s, u"B"_s, 7.0, 8.0, 9.0, 10.0, 11.0},
                      {u"006"_s, u"001"_s, u"P"_s, u"C"_s, 1.0, 2.0, 3.0, 4.0, 5.0},
                      {u"009"_s, u"009"_s, u"E"_s, u"A"_s, 1000.0, 0.0, 0.0, 0.0, 0.0},  // not found
                  });
    const QStringList vinculados{u"11.5"_s, u"20"_s, u"30"_s, u"40.25"_s, u"45"_s, u"0.00"_s};
    const QStringList nada{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0.00"_s};
    const QList<Caso> casos{
        {u"6E"_s, u"1"_s, u"1"_s, vinculados},
        {u"6E"_s, u"2"_s, u"20"_s, vinculados},
        {u"6E"_s, u"3"_s, u"21"_s, {u"100"_s, u"200"_s, u"300"_s, u"400"_s, u"500"_s, u"0.00"_s}},
        {u"6E"_s, u"3"_s, u"22"_s, {u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"0.00"_s}},
        {u"6E"_s, u"3"_s, u"23"_s, {u"107"_s, u"208"_s, u"309"_s, u"410"_s, u"511"_s, u"0.00"_s}},
        {u"6E"_s, u"4"_s, u"24"_s, {u"1118.5"_s, u"228"_s, u"339"_s, u"450.25"_s, u"556"_s, u"0.00"_s}},
        {u"6E"_s, u"5"_s, u"25"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"0.00"_s}},
        {u"6E"_s, u"1"_s, u"101"_s, {u"10"_s, u"20"_s, u"30"_s, u"40"_s, u"50"_s, u"0.00"_s}},
        {u"6E"_s, u"1"_s, u"215"_s, nada},
        {u"6L"_s, u"1"_s, u"1"_s, {u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"0.00"_s}},
        {u"6L"_s, u"1"_s, u"21"_s, {}},
    };
    confere(a, casos, tcems::colunasAnexo6RGF);
}

TEST(MapaAnexo7RGF, LinhaComoOrdemDuasColunas) {
    AmbienteMS a;
    ClientDataSet d(u"d"_s);
    d.AddFieldDef(u"GRUPO"_s, FieldType::Integer);
    d.AddFieldDef(u"ORDEM"_s, FieldType::Integer);
    d.AddFieldDef(u"DISCRICAO"_s, FieldType::String, 80);
    d.AddFieldDef(u"VALOR01"_s, FieldType::Currency);
    d.AddFieldDef(u"VALOR02"_s, FieldType::Float);
    d.CreateDataSet();
    const QList<QVariantList> linhas{
        {1, 1, u"DTP"_s, 1234567.89, 48.57},
        {2, 4, u"DCL"_s, -2500.5, -1.25},
        {3, 7, u"LIMITE"_s, 0.0, nulo},
        {5, 12, u"VALOR TOTAL"_s, 300.75, 12.5},
    };
    for (const QVariantList& l : linhas) {
        d.Append();
        for (int i = 0; i < l.size(); ++i) d.Fields(i).SetValue(l[i]);
        d.Post();
    }
    d.SaveToFile(a.dados + u"P632AX07MA.XML"_s);
    const QList<Caso> casos{
        {u"7"_s, u"1"_s, u"1"_s, {u"1234567.89"_s, u"48.57"_s}}, {u"7"_s, u"2"_s, u"4"_s, {u"-2500.5"_s, u"-1.25"_s}},
        {u"7"_s, u"3"_s, u"7"_s, {u"0"_s, u"0.00"_s}},   // zero stays "0"; no value "0.00"
        {u"7"_s, u"9"_s, u"07"_s, {u"0"_s, u"0.00"_s}},  // converted to the key's integer
        {u"7"_s, u"5"_s, u"12"_s, {u"300.75"_s, u"12.5"_s}},     {u"7"_s, u"5"_s, u"13"_s, {u"0.00"_s, u"0.00"_s}},
        {u"7"_s, u"1"_s, u"2"_s, {u"0.00"_s, u"0.00"_s}},
    };
    confere(a, casos, tcems::colunasAnexo7RGF);
}

TEST(MapasAnexos5a7RGF, ArquivoAusenteOuSemCampoNomeiaOArquivo) {
    AmbienteMS a;
    teste::BaseRecursosMS base(a, recursos());
    for (const QString anexo : {u"5E"_s, u"5L"_s}) {
        const QString erro = erroDe(a, anexo, tcems::colunasAnexo5RGF);
        EXPECT_TRUE(erro.contains(u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s)) << erro.toStdString();
    }
    for (const QString anexo : {u"6E"_s, u"6L"_s}) {
        const QString erro = erroDe(a, anexo, tcems::colunasAnexo6RGF);
        EXPECT_TRUE(erro.contains(u"ANX6_RGF_SIGAP.XML"_s)) << erro.toStdString();
    }
    const QString erro7 = erroDe(a, u"7"_s, tcems::colunasAnexo7RGF);
    EXPECT_TRUE(erro7.contains(u"P632AX07MA.XML"_s)) << erro7.toStdString();

    // A file without the power field is not taken for one without powers.
    gravaRecursos(a.dados + u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, kCaixa, linhasCaixa(false), false);
    const QString erro = erroDe(a, u"5E"_s, tcems::colunasAnexo5RGF);
    EXPECT_TRUE(erro.contains(u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s) && erro.contains(u"PODER"_s))
        << erro.toStdString();
    // Nor one without an amount.
    gravaRecursos(a.dados + u"ANX6_RGF_SIGAP.XML"_s, {u"SALDO_ANT_FINAL_PR"_s}, {});
    const QString erro6 = erroDe(a, u"6L"_s, tcems::colunasAnexo6RGF);
    EXPECT_TRUE(erro6.contains(u"ANX6_RGF_SIGAP.XML"_s) && erro6.contains(u"INSC_PR"_s)) << erro6.toStdString();
}
