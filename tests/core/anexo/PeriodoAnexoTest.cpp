// The period value of every kind the annex frame prints: its number and
// code, its first and last day, the texts the report and the workbook take
// from it, and the PDF names of the RREO and RGF patterns.
#include <gtest/gtest.h>

#include "core/anexo/ControlePeriodo.h"
#include "core/anexo/ControleQuadrimestre.h"
#include "core/anexo/PeriodoAnexo.h"
#include "platform/text/ErroConversao.h"

namespace {

using Tipo = PeriodoAnexo::Tipo;

struct Caso {
    const char* nome;
    PeriodoAnexo periodo;
    Tipo tipo;
    // The position of the period within its year, which can differ from the code: the second
    // semester is number 2 with code "7", taken from its item "7 - Julho   a     Dezembro".
    int numero;
    const char* codigo;
    // Usually the limits of the period itself, but the second semester starts on 1 January, not on
    // 1 July.
    QDate inicio, fim;
    const char* texto;
    // Covers inicio to fim, while texto and acumulado run from January. For the second four-month
    // period the reference is May to August and the other two are January to August.
    const char* referencia;
    const char* acumulado;
    const char* pdf;  // by the RREO pattern for bimesters, the RGF one otherwise
};

}  // namespace

TEST(PeriodoAnexo, CadaTipoDePeriodo) {
    // %1 is the annex number in two digits and %2 the period code, so annex 3 in bimester 1 gives
    // "ANX031". In the RGF pattern %3 is QUAD or SEM; for a whole year both code and suffix are
    // blank, which leaves "ANX03_.PDF".
    const QString rreo = "STN_RREO_ANX%1%2.PDF", rgf = "STN_RGF_ANX%1_%2%3.PDF";
    // The items carry the uneven spacing of the lists. Month names must be found despite it, as "1
    // - Janeiro  a  Abril" has to give "JANEIRO A ABRIL".
    const Caso casos[] = {
        {"bimestre 1, ano bissexto", PeriodoAnexo::bimestre("1 - Janeiro - Fevereiro", "2012"), Tipo::Bimestre, 1, "1",
         QDate(2012, 1, 1), QDate(2012, 2, 29), "PERIODO: Janeiro a Fevereiro 2012/BIMESTRE Janeiro - Fevereiro",
         "Referência: Janeiro - Fevereiro", "JAN A FEV 2012", "STN_RREO_ANX031.PDF"},
        {"bimestre 6", PeriodoAnexo::bimestre("6 - Novembro - Dezembro", "2013"), Tipo::Bimestre, 6, "6",
         QDate(2013, 11, 1), QDate(2013, 12, 31), "PERIODO: Janeiro a Dezembro 2013/BIMESTRE Novembro - Dezembro",
         "Referência: Novembro - Dezembro", "JAN A DEZ 2013", "STN_RREO_ANX036.PDF"},
        {"quadrimestre 1", PeriodoAnexo::quadrimestre("1 - Janeiro  a  Abril", "2012"), Tipo::Quadrimestre, 1, "1",
         QDate(2012, 1, 1), QDate(2012, 4, 30), "PERIODO: JANEIRO A ABRIL/2012",
         "Referência: JANEIRO/2012 A ABRIL/2012", "JAN A ABR 2012", "STN_RGF_ANX03_1QUAD.PDF"},
        {"quadrimestre 2", PeriodoAnexo::quadrimestre("2 - Maio a  Agosto", "2012"), Tipo::Quadrimestre, 2, "2",
         QDate(2012, 5, 1), QDate(2012, 8, 31), "PERIODO: JANEIRO A AGOSTO/2012", "Referência: MAIO/2012 A AGOSTO/2012",
         "JAN A AGO 2012", "STN_RGF_ANX03_2QUAD.PDF"},
        {"quadrimestre 3", PeriodoAnexo::quadrimestre("3 - Setembro  a  Dezembro", "2012"), Tipo::Quadrimestre, 3, "3",
         QDate(2012, 9, 1), QDate(2012, 12, 31), "PERIODO: JANEIRO A DEZEMBRO/2012",
         "Referência: SETEMBRO/2012 A DEZEMBRO/2012", "JAN A DEZ 2012", "STN_RGF_ANX03_3QUAD.PDF"},
        {"semestre 1", PeriodoAnexo::semestre("1 - Janeiro   a  Junho", "2012"), Tipo::Semestre, 1, "1",
         QDate(2012, 1, 1), QDate(2012, 6, 30), "PERIODO: JANEIRO A JUNHO/2012",
         "Referência: JANEIRO/2012 A JUNHO/2012", "JAN A JUN 2012", "STN_RGF_ANX03_1SEM.PDF"},
        {"semestre 2 começa em janeiro", PeriodoAnexo::semestre("7 - Julho   a     Dezembro", "2012"), Tipo::Semestre,
         2, "7", QDate(2012, 1, 1), QDate(2012, 12, 31), "PERIODO: JANEIRO A DEZEMBRO/2012",
         "Referência: JANEIRO/2012 A DEZEMBRO/2012", "JAN A DEZ 2012", "STN_RGF_ANX03_7SEM.PDF"},
        {"ano", PeriodoAnexo::anual("2012"), Tipo::Ano, 1, "", QDate(2012, 1, 1), QDate(2012, 12, 31),
         "PERIODO: JANEIRO A DEZEMBRO/2012", "Referência: JANEIRO/2012 A DEZEMBRO/2012", "JAN A DEZ 2012",
         "STN_RGF_ANX03_.PDF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const PeriodoAnexo& p = c.periodo;
        EXPECT_FALSE(p.vazio());
        EXPECT_EQ(p.tipo, c.tipo);
        EXPECT_EQ(p.numero, c.numero);
        EXPECT_EQ(p.codigo, c.codigo);
        EXPECT_EQ(p.inicio, c.inicio);
        EXPECT_EQ(p.fim, c.fim);
        EXPECT_EQ(p.texto.toStdString(), c.texto);
        EXPECT_EQ(p.referencia.toStdString(), c.referencia);
        EXPECT_EQ(p.acumulado.toStdString(), c.acumulado);
        // Only bimesters use the RREO pattern; four-month periods, semesters and the year take the
        // RGF one.
        EXPECT_EQ(p.nomePdf(p.tipo == Tipo::Bimestre ? rreo : rgf, 3), c.pdf);
    }
}

TEST(PeriodoAnexo, NadaEscolhidoOuItemInvalido) {
    EXPECT_TRUE(PeriodoAnexo::bimestre("", "2012").vazio());
    // An item of spaces alone counts as nothing chosen and gives an empty period without an error,
    // so callers must test vazio() before they use the dates.
    EXPECT_TRUE(PeriodoAnexo::quadrimestre("  ", "2012").vazio());
    EXPECT_TRUE(PeriodoAnexo::semestre("", "2012").vazio());
    // A year has six bimesters, so 7 is out of range. A wrong item throws instead of passing for
    // an empty choice.
    EXPECT_THROW(PeriodoAnexo::bimestre("7 - Julho", "2012"), ErroConversao);
    EXPECT_THROW(PeriodoAnexo::bimestre("x - Julho", "2012"), ErroConversao);
}

TEST(PeriodoAnexo, OControleDoBimestreDaOPeriodoEscolhido) {
    // Declared before the control so that it is destroyed after it.
    QWidget area;
    ControleBimestre c(&area);
    EXPECT_TRUE(c.vazio());
    int mudancas = 0;
    QObject::connect(&c, &ControlePeriodo::alterado, [&] { ++mudancas; });
    // The argument is a zero-based index: 3 selects the fourth item, July and August, and periodo
    // then returns number 4. The list is also locked against another choice.
    c.preseleciona(3);
    EXPECT_FALSE(c.vazio());
    EXPECT_FALSE(c.combomes->isEnabled());
    EXPECT_EQ(mudancas, 0) << "a preset is not a choice";
    const PeriodoAnexo p = c.periodo("2012");
    EXPECT_EQ(p.numero, 4);
    EXPECT_EQ(p.textoControle, "4 - Julho -  Agosto");
    // The double space before "Agosto" comes from the list item; the bimester text copies that
    // part unchanged.
    EXPECT_EQ(p.texto, "PERIODO: Janeiro a Agosto 2012/BIMESTRE Julho -  Agosto");
    // Qt emits activated for a choice made by the user, not for an index set by code, so the test
    // emits it itself to act as the user.
    emit c.combomes->activated(2);
    EXPECT_EQ(mudancas, 1);
}

// The year-end rule asks the control whether the chosen period closes the
// exercise: the last item of the list of the chosen kind.
TEST(PeriodoAnexo, UltimoDoAnoEOUltimoItemDaLista) {
    QWidget area;
    ControleBimestre bimestre(&area);
    EXPECT_FALSE(bimestre.ultimoDoAno()) << "nothing chosen";
    for (int i = 0; i < 6; ++i) {
        bimestre.combomes->setCurrentIndex(i);
        EXPECT_EQ(bimestre.ultimoDoAno(), i == 5) << i;
    }

    ControleAnoRREO ano(&area, "Exercício");
    EXPECT_FALSE(ano.ultimoDoAno());
    // A year control also starts with nothing chosen; index 0 stands for the whole year, which by
    // itself closes the exercise.
    ano.preseleciona(0);
    EXPECT_TRUE(ano.ultimoDoAno()) << "the whole year";

    ControleQuadrimestreSemestre rgf(&area);
    // Kind 0 is the list of three four-month periods and kind 1 that of two semesters, with items
    // counted from zero. Index 1 therefore closes the year only for semesters.
    const struct {
        int tipo, item;
        bool ultimo;
    } casos[] = {{0, 0, false}, {0, 1, false}, {0, 2, true}, {1, 0, false}, {1, 1, true}};
    for (const auto& c : casos) {
        rgf.OP->setItemIndex(c.tipo);
        rgf.OPClick();
        (c.tipo == 1 ? rgf.comboS : rgf.comboQ)->setCurrentIndex(c.item);
        EXPECT_EQ(rgf.ultimoDoAno(), c.ultimo) << c.tipo << " " << c.item;
    }
    // Switching the kind keeps each list's choice: the third four-month
    // period is still chosen, the answer follows the kind.
    rgf.OP->setItemIndex(0);
    rgf.OPClick();
    EXPECT_TRUE(rgf.ultimoDoAno());
    // The semester list is moved to its first item while the four-month kind is still active.
    // After the switch the answer must come from this list and be false, although the other list
    // still stands on its last item.
    rgf.comboS->setCurrentIndex(0);
    rgf.OP->setItemIndex(1);
    rgf.OPClick();
    EXPECT_FALSE(rgf.ultimoDoAno());
}
