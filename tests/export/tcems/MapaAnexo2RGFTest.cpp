// The column map of RGF annex II: on small data files written here (texts
// worked out by hand), every kind of line in both period kinds; then end to
// end on a copy of the demo installation of a client in Mato Grosso do Sul:
// the window printed as the TCE-MS screen opens it, the annex written from
// its files and the database, valid against the court's schema.
#include <gtest/gtest.h>

#include "core/dados/UDmMs.h"
#include "export/tcems/MapasRGF.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/export/tcems/AmbienteMS.h"
#include "tests/export/tcems/BaseRecursosMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

const QVariant nulo;

using teste::gravaTabela;

void gravaArquivos(const QString& dados, bool comLinha8, bool comLinha42 = true, bool comLinha41 = true) {
    QList<QVariantList> divida{
        // ORDEM, EXER_ANT, QUADR1, QUADR2, QUADR3
        {1, 1000.5, 1100.0, 1200.0, 1300.0},
        {7, 10.0, 20.0, nulo, 40.0},
        {20, 0.0, 5.25, 0.0, 0.0},
        {110, 1.0, 2.0, 3.0, 4.0},
    };
    if (comLinha8) divida << QVariantList{8, 1.5, 2.5, 3.5, 4.5};
    gravaTabela(dados + u"P632AX02BMA.XML"_s, {u"ORDEM"_s, FieldType::Integer},
                {u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s}, divida);
    QList<QVariantList> prev{
        // LINHAMA, EXERC_ANT, QUAD1, QUAD2, QUAD3 (row 41 last: the template order never matters)
        {51, 100.0, 110.0, 120.0, 130.0},
        {45, 7.0, 8.0, 9.0, 10.0},
    };
    if (comLinha42) prev << QVariantList{42, 1000.0, 1010.0, 1020.0, 1030.0};
    if (comLinha41) prev << QVariantList{41, 999.0, 999.0, nulo, 999.0};
    gravaTabela(dados + u"P632AX02AMA.XML"_s, {u"LINHAMA"_s, FieldType::Integer},
                {u"EXERC_ANT"_s, u"QUAD1"_s, u"QUAD2"_s, u"QUAD3"_s}, prev);
}

using teste::zeros;

}  // namespace

TEST(MapaAnexo2RGF, LinhasDosDoisArquivosNosDoisTiposDePeriodo) {
    AmbienteMS a;
    struct Caso {
        bool semestre;
        QString linha;
        QStringList esperado;
    };
    gravaArquivos(a.dados, true);
    const Caso casos[] = {
        {false, u"1"_s, {u"1000.5"_s, u"1100"_s, u"1200"_s, u"1300"_s}},
        {true, u"1"_s, {u"1000.5"_s, u"1100"_s, u"1200"_s}},
        // Other debts: rows 7 and 8 added, a null as 0.
        {false, u"7"_s, {u"11.5"_s, u"22.5"_s, u"3.5"_s, u"44.5"_s}},
        {false, u"8"_s, {u"0"_s, u"5.25"_s, u"0"_s, u"0"_s}},
        {false, u"38"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s}},
        {false, u"9"_s, zeros(4)},   // row 21 is missing
        {false, u"29"_s, zeros(4)},  // no row
        {true, u"40"_s, zeros(3)},   // outside the table
        {false, u"07"_s, zeros(4)},  // the table's keys are exact texts
        {false, u"30"_s, {u"1000"_s, u"1010"_s, u"1020"_s, u"1030"_s}},
        {false, u"34"_s, {u"7"_s, u"8"_s, u"9"_s, u"10"_s}},
        {true, u"33"_s, {u"100"_s, u"110"_s, u"120"_s}},
        // The net pension debt: 42 less 51, "0.00" where row 41 is empty.
        {false, u"39"_s, {u"900"_s, u"900"_s, u"0.00"_s, u"900"_s}},
        {true, u"39"_s, {u"900"_s, u"900"_s, u"0.00"_s}},
    };
    for (const Caso& c : casos) {
        a.flags.SEMESTRE = c.semestre;
        tcems::ChamadaAnexo q{a.ms, u"RGF"_s, u"2"_s};
        EXPECT_EQ(tcems::colunasAnexo2RGF(q, u"1"_s, c.linha), c.esperado)
            << "linha " << c.linha.toStdString() << (c.semestre ? " semestre" : " quadrimestre");
    }

    a.flags.SEMESTRE = false;
    gravaArquivos(a.dados, false, false);
    tcems::ChamadaAnexo q{a.ms, u"RGF"_s, u"2"_s};
    EXPECT_EQ(tcems::colunasAnexo2RGF(q, u"1"_s, u"7"_s), (QStringList{u"10"_s, u"20"_s, u"0"_s, u"40"_s}));
    // Without row 42 the deductions alone, negative.
    EXPECT_EQ(tcems::colunasAnexo2RGF(q, u"1"_s, u"39"_s), (QStringList{u"-100"_s, u"-110"_s, u"0.00"_s, u"-130"_s}));
    gravaArquivos(a.dados, false, true, false);
    EXPECT_EQ(tcems::colunasAnexo2RGF(q, u"1"_s, u"39"_s), zeros(4));

    // A missing file is named.
    QFile::remove(a.dados + u"P632AX02AMA.XML"_s);
    try {
        tcems::colunasAnexo2RGF(q, u"1"_s, u"30"_s);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"P632AX02AMA.XML"_s)) << e.what();
    }
}

// Line 28 from a fixture database: the unprocessed payables of earlier
// years of the database's own entity (1000.00 inscribed, a 100.00
// cancellation) and what is left of them at each period's end after the
// payments of 10 March (200), 15 May (150), 1 July (50) and 20 September
// (25); another entity's, processed and current-year rows count nowhere.
// Columns of periods still to come read "0.00".
TEST(MapaAnexo2RGF, Linha28PorTipoDePeriodoNaBaseDeTeste) {
    AmbienteMS a;
    teste::BaseRecursosMS base(a,
                               uR"(
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (1, 1, '321101', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (2, 2, '321101', 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (3, 1, '321101', 'S');
INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, RPROC) VALUES (4, 1, '311101', 'N');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (1, 1, '2011-05-05', 1000.00, 'OR');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (2, 1, '2012-02-02', -100.00, 'AN');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (3, 2, '2011-05-05', 500.00, 'OR');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (4, 3, '2011-05-05', 700.00, 'OR');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES (5, 4, '2012-05-05', 800.00, 'OR');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1, 200.00, '2012-03-10');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1, 150.00, '2012-05-15');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1, 50.00, '2012-07-01');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (1, 25.00, '2012-09-20');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (3, 500.00, '2012-02-01');
INSERT INTO RATEIO_PAGAMENTO (PKEMP, VALOR, DTLAN) VALUES (4, 700.00, '2012-02-01');
)"_s);
    gravaArquivos(a.dados, true);
    struct Caso {
        bool semestre;
        int periodo;
        QStringList esperado;
    };
    const Caso casos[] = {
        {false, 1, {u"1000"_s, u"700"_s, u"0.00"_s, u"0.00"_s}},
        {false, 2, {u"1000"_s, u"700"_s, u"500"_s, u"0.00"_s}},
        {false, 3, {u"1000"_s, u"700"_s, u"500"_s, u"475"_s}},
        {true, 1, {u"1000"_s, u"550"_s, u"0.00"_s}},
        {true, 2, {u"1000"_s, u"550"_s, u"475"_s}},
    };
    for (const Caso& c : casos) {
        a.flags.SEMESTRE = c.semestre;
        a.flags.QUAD = c.periodo;
        tcems::ChamadaAnexo q{a.ms, u"RGF"_s, u"2"_s};
        EXPECT_EQ(tcems::colunasAnexo2RGF(q, u"1"_s, u"28"_s), c.esperado)
            << (c.semestre ? "semestre " : "quadrimestre ") << c.periodo;
    }
}

TEST(MapaAnexo2RGFDemo, AnexoIIImpressoParaOTceMsEscritoPeloMapa) {
    teste::janelas::AmbienteJanela amb(u"MS"_s);
    ASSERT_TRUE(amb.pronto());
    UsaAudesp = u"N"_s;
    NumPortaria = u"249"_s;
    {
        ClientDataSet rcl;
        QList<FieldDef> campos{FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"SALD_ANT"_s, FieldType::Float)};
        for (int b = 1; b <= 6; ++b) campos << FieldDef(u"BIM%1"_s.arg(b), FieldType::Float);
        rcl.SetFieldDefs(campos);
        rcl.CreateDataSet();
        rcl.Append();
        rcl.FieldByName(u"ANO"_s).SetAsInteger(2012);
        for (int b = 1; b <= 6; ++b) rcl.FieldByName(u"BIM%1"_s.arg(b)).SetAsFloat(100000000.0);
        rcl.Post();
        rcl.SaveToFile(amb.dados(u"ANX3_RCL_TOT.XML"_s));
    }
    ui::ScriptedResponder respostas;
    ASSERT_NO_FATAL_FAILURE(teste::janelas::imprimeComoATelaMs<TFGF_Anx02>(respostas, 2));  // third four-month period
    ASSERT_TRUE(DMMS->RGF_ANX2);
    DMMS->SEMESTRE = false;
    DMMS->QUAD = 3;

    tcems::TransparenciaMS ms(*DMMS);
    ASSERT_NO_THROW(ms.CRIAR_XML(u"RGF"_s, u"2"_s));
    const auto& anexos = ms.documento.raiz().filhos();
    ASSERT_EQ(anexos.size(), 1u);
    QMap<QString, QStringList> colunas;
    for (const auto& g : anexos[0]->filhos())
        for (const auto& l : g->filhos()) {
            if (l->nome() != u"linha"_s) continue;
            QStringList c;
            for (const auto& e : l->filhos())
                if (e->nome() == u"coluna"_s) c << e->texto();
            colunas.insert(l->filho(u"numero"_s)->texto(), c);
        }
    ASSERT_EQ(colunas.size(), 39);
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) EXPECT_EQ(it->size(), 4) << it.key().toStdString();

    ClientDataSet divida;
    divida.LoadFromFile(amb.dados(u"P632AX02BMA.XML"_s));
    ASSERT_TRUE(divida.Locate(u"ORDEM"_s, 30));
    EXPECT_EQ(colunas[u"12"_s][3], tcems::regraTexto(divida.FieldByName(u"QUADR3"_s)));
    // Line 28: the unprocessed payables carried in, and what is left of them
    // at the end of each period.
    const double inscritos =
        amb.valor(
               u"SELECT SUM(A.VADEM) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.BALCO LIKE '3211%' "
               u"AND A.VADEM > 0 AND B.RPROC = 'N' AND B.EMPRESA = 1"_s)
            .toDouble();
    EXPECT_GT(inscritos, 0);
    EXPECT_EQ(colunas[u"28"_s][0], tcems::regraFloat(inscritos));
    const double pagosAteAbril =
        amb.valor(
               u"SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R JOIN DESPES Y ON Y.PKEMP = R.PKEMP JOIN DESDIS C ON "
               u"C.FICHA = Y.FICHA WHERE C.BALCO LIKE '3211%' AND C.RPROC = 'N' AND R.DTLAN <= '30.04.2012' AND "
               u"C.EMPRESA = 1"_s)
            .toDouble();
    const double liquidoInscrito =
        amb.valor(
               u"SELECT SUM(A.VADEM) FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.BALCO LIKE '3211%' "
               u"AND B.RPROC = 'N' AND B.EMPRESA = 1"_s)
            .toDouble();
    EXPECT_NEAR(colunas[u"28"_s][1].toDouble(), liquidoInscrito - pagosAteAbril, 0.005);

    const QString arquivo = amb.demo.raiz.filePath(u"RGF_MS.XML"_s);
    ms.SALVA_ARQUIVO(ms.documento.linhas(), arquivo, u"ISO"_s);
    EXPECT_EQ(teste::validaEsquema(arquivo), QString());
}
