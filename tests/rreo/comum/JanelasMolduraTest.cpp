// What the annex frame does for the four windows from their family records:
// the instance globals Form01..Form06 set and cleared, the TCE-MS flag of
// the annex number, chValor only where the family has it, the caption
// shown whole over a dialog that keeps its size.
#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/dados/UDmMs.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo06/UnitRel06.h"
#include "tests/comum/JanelasDemo.h"

using teste::janelas::AmbienteJanela;
using teste::janelas::escolheBimestre;

namespace {

// One window of the frame test. `global` is a function, so the pointer is read at each check,
// after windows have come and gone, not when the table is built.
struct Caso {
    const char* nome;
    std::function<std::unique_ptr<JanelaAnexoBimestre>()> cria;
    std::function<JanelaAnexo*()> global;
    bool* flag;
    bool temChValor;
};

}  // namespace

TEST(MolduraAnexos, GlobaisFlagMSEChValorPelaFamilia) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    // The flag addresses are taken through DMMS as the table is built, so DMMS must already exist
    // here.
    const Caso casos[] = {
        {"anexo I", [] { return std::make_unique<TForm01>(); }, [] { return Form01; }, &DMMS->ANX1, true},
        {"anexo II", [] { return std::make_unique<TForm02>(); }, [] { return Form02; }, &DMMS->ANX2, true},
        {"anexo III", [] { return std::make_unique<TForm03>(); }, [] { return Form03; }, &DMMS->ANX3, false},
        {"anexo VI", [] { return std::make_unique<TForm06>(); }, [] { return Form06; }, &DMMS->ANX6, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            // The window lives only in this inner block, so the check after it sees the global
            // once the destructor has run.
            auto w = c.cria();
            EXPECT_EQ(c.global(), w.get());
            // Addresses are compared, not values: two different flags that are both false would
            // otherwise pass.
            EXPECT_EQ(&w->FlagMS(), c.flag) << "the flag of the annex number";
            EXPECT_EQ(w->chValor != nullptr, c.temChValor);
            EXPECT_EQ(w->findChild<QCheckBox*>("chValor") != nullptr, c.temChValor);
        }
        EXPECT_EQ(c.global(), nullptr) << "cleared when the window goes";
    }
    // The global names the window created last; freeing another one leaves it.
    auto primeira = std::make_unique<TForm01>();
    auto segunda = std::make_unique<TForm01>();
    EXPECT_EQ(Form01, segunda.get());
    // Clearing the global without first checking whom it names would leave it null here while
    // `segunda` is still open.
    primeira.reset();
    EXPECT_EQ(Form01, segunda.get());
    segunda.reset();
    EXPECT_EQ(Form01, nullptr);
}

TEST(MolduraAnexos, Anexo1ComTituloInteiroNaoCresceNoBimestre6) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.sql("UPDATE PARAMORC SET EMPENHADOSTN = 'S'");
    TForm01 w;
    w.show();
    ASSERT_EQ(w.windowTitle(), "Anexo I - Portaria Nº 249 de 2010");
    EXPECT_GT(w.width(), QFontMetrics(QApplication::font()).horizontalAdvance(w.windowTitle()));
    const QRect antes = w.geometry();
    // The index is zero-based: 5 picks bimester 6, and 1 below picks bimester 2.
    escolheBimestre(w, 5);
    // Pending layout and resize events run before the geometry is read, or a late growth would go
    // unnoticed.
    QApplication::processEvents();
    EXPECT_FALSE(w.chValor->isHidden());
    EXPECT_EQ(w.geometry(), antes) << "the dialog neither grows nor moves";
    escolheBimestre(w, 1);
    EXPECT_TRUE(w.chValor->isHidden());
}

TEST(MolduraAnexos, TopicoDeAjudaDoAnexo6SegueOAudesp) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    // UsaAudesp is a global that outlives this test, so its value is put back at the end.
    const QString antes = UsaAudesp;
    TForm06 seis;
    TForm01 um;
    // Both windows already exist when the setting changes, so the topic has to be worked out at
    // each call.
    UsaAudesp = "S";
    EXPECT_EQ(seis.TopicoAjuda(), "::/RREO_577_ANEXO_VI_AUDESP.htm");
    EXPECT_EQ(um.TopicoAjuda(), "::/RREO_577_ANEXO_I.htm");
    UsaAudesp = "N";
    EXPECT_EQ(seis.TopicoAjuda(), "::/RREO_577_ANEXO_VI.htm");
    UsaAudesp = antes;
}
