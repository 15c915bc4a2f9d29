// The wait window: its look, its hidden gauge, that it is freed on every
// path of a computation and that no box shows over it.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/comum/AguardeVista.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

// The gauge is tested only after show(): a child of a window not yet shown is never visible, so a
// false result before that would prove nothing about the gauge being hidden.
TEST(TfrmAguardeVista, AvisoSemBarraDeProgresso) {
    TfrmAguardeVista w;
    EXPECT_EQ(w.size(), QSize(386, 93));
    EXPECT_EQ(w.lblCaption->text(), u"Aguarde...\nCalculando Relatório"_s);
    EXPECT_TRUE(w.lblCaption->font().bold());
    EXPECT_TRUE(w.Lmens1->text().isEmpty());
    // 220 of 255 is about 0.863; the tolerance of 0.01 allows for rounding of some two steps in
    // 255.
    EXPECT_NEAR(w.windowOpacity(), 220.0 / 255.0, 0.01);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    w.show();
    EXPECT_FALSE(w.PROGRESS->isVisible());
}

// Each maximum gets a window of its own, set before show(), so no visibility carries over from the
// previous value. Zero counts as "not 1" too: the gauge shows for it as for 5 and 100.
TEST(TfrmAguardeVista, BarraApareceQuandoOMaximoNaoE1) {
    for (int maximo : {0, 5, 100}) {
        TfrmAguardeVista w;
        w.PROGRESS->setMaximum(maximo);
        w.show();
        EXPECT_TRUE(w.PROGRESS->isVisible()) << maximo;
    }
}

// The throw leaves the scope without reaching any explicit release, so only the destructor of the
// stack object can have cleared the global pointer.
TEST(AguardeVista, LiberadaTambemQuandoOCalculoFalha) {
    try {
        AguardeVista aguarde;
        ASSERT_NE(frmAguardeVista, nullptr);
        EXPECT_TRUE(frmAguardeVista->isVisible());
        throw std::runtime_error("falha no cálculo");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(frmAguardeVista, nullptr);
    {
        AguardeVista aguarde;
        // The destructor still runs at the closing brace, so a release after this one must find
        // nothing left to free.
        aguarde.libera();  // before the preview
        EXPECT_EQ(frmAguardeVista, nullptr);
    }
    EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST(AguardeVista, PertenceAJanelaAtivaENaoFicaSobreTodas) {
    QDialog anexo;
    anexo.setGeometry(200, 150, 600, 400);
    anexo.show();
    QApplication::setActiveWindow(&anexo);
    // The wait window takes the active window as its parent, so the test stops here if the
    // activation did not take effect.
    ASSERT_EQ(QApplication::activeWindow(), &anexo);
    {
        AguardeVista aguarde;
        ASSERT_NE(frmAguardeVista, nullptr);
        EXPECT_EQ(frmAguardeVista->parentWidget(), &anexo);
        EXPECT_FALSE(frmAguardeVista->windowFlags() & Qt::WindowStaysOnTopHint);
        // A widget with a parent is normally drawn inside it; this one must stay a top-level
        // window although the dialog owns it.
        EXPECT_TRUE(frmAguardeVista->isWindow());
        // Halving odd widths and heights can shift a centre by a pixel on each axis, hence a
        // distance of up to 2.
        EXPECT_LE((frmAguardeVista->frameGeometry().center() - anexo.frameGeometry().center()).manhattanLength(), 2);
    }
    EXPECT_EQ(frmAguardeVista, nullptr);
}

namespace {

// Records, for each box, whether the wait window was on the screen when the
// box came up.
class RegistraEspera : public ui::ScriptedResponder {
public:
    QList<bool> esperaVisivel;
    ui::Resposta responde(const ui::Caixa& caixa, QWidget* dono) override {
        // Sampled before the base class answers, while the box is being asked for. The pointer is
        // tested first because it is null once the window is freed, which counts as not visible.
        esperaVisivel << (frmAguardeVista && frmAguardeVista->isVisible());
        return ui::ScriptedResponder::responde(caixa, dono);
    }
};

}  // namespace

TEST(AguardeVista, SaiDaFrenteDeQualquerCaixaPedidaDuranteOCalculo) {
    const struct {
        const char* nome;
        std::function<void()> pede;
    } casos[] = {
        {"mensagem",
         [] {
             ui::mensagem(u"Atenção"_s,
                          u"Atenção: Favor Calcular o Anexo III da Portaria 249 para o Quadrimestre Desejado!!!"_s,
                          ui::Icone::Aviso);
         }},
        {"pergunta", [] { ui::pergunta(u"PUBLICAR WEB ?"_s, u"Deseja publicar?"_s); }},
        {"dialogo", [] { ui::dialogo(ui::Icone::Erro, u"Erro no cálculo"_s); }},
        {"entrada", [] { ui::entrada(u"Nova Pasta"_s, u"Digite o Nome:"_s); }},
        {"pasta", [] { ui::escolhePasta(u"Pasta"_s); }},
    };
    for (const auto& c : casos) {
        // A new responder for each case, so exactly one recorded box belongs to the call under
        // test.
        RegistraEspera r;
        AguardeVista aguarde;
        ASSERT_TRUE(frmAguardeVista->isVisible()) << c.nome;
        c.pede();
        ASSERT_EQ(r.esperaVisivel.size(), 1) << c.nome;
        EXPECT_FALSE(r.esperaVisivel[0]) << c.nome << ": the box came up over the wait window";
        EXPECT_NE(frmAguardeVista, nullptr) << c.nome << ": hidden, still freed by its scope";
    }
    EXPECT_EQ(frmAguardeVista, nullptr);
}

// Handing a file to the external viewer goes through the same responder and is recorded like a
// box, but the wait window must stay visible.
TEST(AguardeVista, ArquivoEntregueAoVisualizadorNaoEscondeAEspera) {
    RegistraEspera r;
    AguardeVista aguarde;
    ui::abreExterno(u"/tmp/relatorio.pdf"_s);
    ASSERT_EQ(r.esperaVisivel.size(), 1);
    EXPECT_TRUE(r.esperaVisivel[0]);
}

TEST(AguardeVista, CaixaDepoisDoCalculoNaoMexeEmNada) {
    RegistraEspera r;
    { AguardeVista aguarde; }
    {
        AguardeVista aguarde;
        aguarde.libera();
        ui::mostraMensagem(u"Especifique o Bimestre!"_s);  // the window already freed
    }
    ui::mostraMensagem(u"Especifique o Bimestre!"_s);
    // Both entries are false because the pointer was already null: one box came inside the scope
    // after the early release, the other after the scope had ended.
    EXPECT_EQ(r.esperaVisivel, (QList<bool>{false, false}));
    EXPECT_EQ(frmAguardeVista, nullptr);
}
