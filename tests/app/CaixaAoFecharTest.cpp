// The windows whose close may open a box (a save that finds its file changed
// by another copy, a database error while a setting is given back), closed
// by their title bar: the box opens once the close event has returned, over
// the window still on the screen (opened from inside the close event, it
// stayed a black rectangle for as long as it was up), and the answer then
// acts as before. A close still waiting for the event loop is dropped when
// the window is gone or the program was asked to end.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

#include "core/dados/EstadoExecucao.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/inicio/TerminoDoPrograma.h"
#include "core/rcl/ParamRCL.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo05/UParamObrigacoes.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/Termino.h"
#include "tests/comum/CelulaDoArquivo.h"
#include "tests/comum/FechamentoPelaBarra.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/core/digitacao/DigitacaoGrade.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

// A typed file's cell: the file in the year's data folder, its key field(s),
// the row's key values (joined by ';') and the field.
struct Celula {
    QString arquivo, chave, linha, campo;
};

struct Caso {
    const char* nome;
    // Makes the window, shows it and types into it what its close saves.
    std::function<std::unique_ptr<QDialog>(AmbienteJanela&)> abre;
    // What makes its close open a box.
    std::function<void(AmbienteJanela&)> provoca;
    // The box expected, by a part of its text.
    QString caixa;
    // The answer, and whether the window then stays open.
    ui::Botao resposta;
    bool ficaAberta;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const QString kOutraCopia = u"foi alterado por outra cópia do programa"_s;
const QString kErroBanco = u"Exceção encontrata no banco de dados"_s;

template <class J>
std::unique_ptr<QDialog> mostra(const std::function<void(J&)>& prepara) {
    auto w = std::make_unique<J>();
    w->show();
    QCoreApplication::processEvents();
    prepara(*w);
    return w;
}

// Types `texto` into the grid at the cell.
void digita(GradeEdicao* grade, const Celula& c, const QString& texto) {
    teste::digita(grade, teste::linhaDaChave(grade, c.chave, c.linha), c.campo, texto);
}

// Another copy saves the file the window read, at another cell.
std::function<void(AmbienteJanela&)> outraCopiaGrava(const Celula& c, const QString& valor) {
    return [c, valor](AmbienteJanela& amb) { teste::gravaCelula(amb.dados(c.arquivo), c.chave, c.linha, c.campo, valor); };
}

// The database refuses the setting the window gives back on close
// (CADCLI.RD_DESPESANIVEL).
void bancoRecusaANivelDaDespesa(AmbienteJanela& amb) {
    amb.sql(u"CREATE EXCEPTION E_TESTE_RECUSA 'recusado pelo teste'"_s);
    amb.sql(u"CREATE TRIGGER T_TESTE_RECUSA FOR CADCLI BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_RECUSA; END"_s);
}

const Celula kLojaRCL{u"ANX3_RCL_TOT.XML"_s, u"ANO"_s, u"2012"_s, u"BIM2"_s};

const Caso kCasos[] = {
    {"RCL",
     [](AmbienteJanela& amb) {
         teste::janelas::gravaLojaRCL(amb, std::nullopt, {});
         return mostra<TfrmparamRCL>([](TfrmparamRCL& w) { digita(w.gridpesquisa, kLojaRCL, u"160000"_s); });
     },
     outraCopiaGrava({kLojaRCL.arquivo, u"ANO"_s, u"2012"_s, u"BIM1"_s}, u"150000"_s), kOutraCopia, ui::Botao::Sim,
     true},
    {"RGF_I_Historico",
     [](AmbienteJanela&) {
         return mostra<TFGR_577_Anx01>([](TFGR_577_Anx01& w) {
             w.BitBtn3Click();
             digita(w.DBGrid1, {u"ANX01_RGF_RJ36_TPD.XML"_s, u"ANO;QUADRIMESTRE"_s, u"2011;2"_s, u"TDP"_s},
                    u"5000"_s);
         });
     },
     outraCopiaGrava({u"ANX01_RGF_RJ36_TPD.XML"_s, u"ANO;QUADRIMESTRE"_s, u"2011;3"_s, u"TRCL"_s}, u"99999.99"_s),
     kOutraCopia, ui::Botao::Sim, true},
    {"RGF_III_Limites",
     [](AmbienteJanela&) {
         return mostra<TFGF_Anx03>([](TFGF_Anx03& w) {
             w.BitBtn3Click();
             digita(w.DBGrid1, {u"LIMITES_P632.XML"_s, u"SEQ"_s, u"2"_s, u"QUAD1"_s}, u"15"_s);
         });
     },
     outraCopiaGrava({u"LIMITES_P632.XML"_s, u"SEQ"_s, u"1"_s, u"QUAD1"_s}, u"121.5"_s), kOutraCopia, ui::Botao::Sim,
     true},
    {"RGF_V_Filtros",
     [](AmbienteJanela&) {
         return mostra<TFrmParamObrigacoes>(
             [](TFrmParamObrigacoes& w) { teste::digita(w.DBGrid1, 0, u"CONTA"_s, u"325%"_s); });
     },
     outraCopiaGrava({u"ANX5_RGF_OBRIGACOES.XML"_s, u"tipoplano"_s, u"SIAFI"_s, u"Ativo"_s}, u"F"_s), kOutraCopia,
     ui::Botao::Sim, true},
    {"RREO_XIII_Projecao",
     [](AmbienteJanela&) {
         return mostra<TForm13>([](TForm13& w) {
             teste::janelas::escolheBimestre(w, 0);
             w.BitBtn1Click();
             digita(w.DBGrid, {u"ANX13_RREO_RJ36.XML"_s, u"ANO"_s, u"2012"_s, u"RECEITA"_s}, u"900"_s);
         });
     },
     outraCopiaGrava({u"ANX13_RREO_RJ36.XML"_s, u"ANO"_s, u"2013"_s, u"DESPESA"_s}, u"4545.45"_s), kOutraCopia,
     ui::Botao::Sim, true},
    {"RREO_XVI_Percentuais",
     [](AmbienteJanela&) {
         return mostra<TForm16>([](TForm16& w) {
             w.BitBtn1Click();
             digita(w.DBGrid, {u"ANX16_INDICE_SAUDE.XML"_s, u"SEQ"_s, u"1"_s, u"ANO5"_s}, u"16,5"_s);
         });
     },
     outraCopiaGrava({u"ANX16_INDICE_SAUDE.XML"_s, u"SEQ"_s, u"2"_s, u"ANO1"_s}, u"12.25"_s), kOutraCopia,
     ui::Botao::Sim, true},
    {"RREO_II_NivelDaDespesa", [](AmbienteJanela&) { return mostra<TForm02>([](TForm02&) {}); },
     bancoRecusaANivelDaDespesa, kErroBanco, ui::Botao::Ok, false},
    {"RREO_X_NivelDaDespesa", [](AmbienteJanela&) { return mostra<TFQuadroX_577>([](TFQuadroX_577&) {}); },
     bancoRecusaANivelDaDespesa, kErroBanco, ui::Botao::Ok, false},
};

struct CaixaAoFechar : ::testing::TestWithParam<Caso> {};

}  // namespace

TEST_P(CaixaAoFechar, AbreDepoisDoFechamentoComAJanelaNaTela) {
    const Caso& c = GetParam();
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    std::unique_ptr<QDialog> j = c.abre(amb);
    ASSERT_TRUE(j->isVisible());
    teste::RespondeOlhandoAJanela r(*j);
    c.provoca(amb);
    r.responde(c.resposta);

    teste::fechaPelaBarra(*j);
    EXPECT_TRUE(r.caixas().isEmpty()) << "a box from inside the close: " << r.textos().join(u" | "_s).toStdString();
    QCoreApplication::processEvents();
    ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(r.caixas()[0].texto.contains(c.caixa)) << r.caixas()[0].texto.toStdString();
    EXPECT_EQ(r.pintavel, QList<bool>{true});
    EXPECT_EQ(j->isVisible(), c.ficaAberta);

    // Kept open (the file read again): the title bar closes it, now
    // without a box.
    if (c.ficaAberta) {
        r.limpa();
        teste::fechaPelaBarra(*j);
        QCoreApplication::processEvents();
        EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_FALSE(j->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Janelas, CaixaAoFechar, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// The window freed before the event loop took its close over: nothing
// follows (no box, nothing written).
TEST(FechamentoPelaBarra, JanelaLiberadaAntesDoLacoNaoAbreCaixaNemGrava) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    const Celula digitada{u"LIMITES_P632.XML"_s, u"SEQ"_s, u"2"_s, u"QUAD1"_s};
    const QString arquivo = amb.dados(digitada.arquivo);
    QString antes;
    ui::ScriptedResponder r;
    {
        std::unique_ptr<QDialog> j = mostra<TFGF_Anx03>([&](TFGF_Anx03& w) {
            w.BitBtn3Click();
            antes = teste::celula(arquivo, digitada.chave, digitada.linha, digitada.campo);
            digita(w.DBGrid1, digitada, u"15"_s);
        });
        teste::fechaPelaBarra(*j);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(teste::celula(arquivo, digitada.chave, digitada.linha, digitada.campo), antes);
}

// A desktop logout (SIGTERM) between the title bar's close and the event
// loop: the close is dropped, and what was typed is not written after the
// request to end (its handler cancels the boxes; nothing follows it), nor by
// a window freed as the program ends (annex XVI's gave its grid back to the
// file from its destructor). The request lasts for the rest of the process:
// this test's own.
TEST(FechamentoPelaBarra, SinalDeTerminoAntesDoLacoNaoGrava) {
    instalaTerminoPorSinal(QCoreApplication::instance());
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    teste::janelas::gravaLojaRCL(amb, std::nullopt, {});
    const QString loja = amb.dados(kLojaRCL.arquivo);
    ui::ScriptedResponder r;
    std::unique_ptr<QDialog> j =
        mostra<TfrmparamRCL>([](TfrmparamRCL& w) { digita(w.gridpesquisa, kLojaRCL, u"160000"_s); });
    const Celula indice{u"ANX16_INDICE_SAUDE.XML"_s, u"SEQ"_s, u"1"_s, u"ANO5"_s};
    QString indiceAntes;
    std::unique_ptr<QDialog> saude = mostra<TForm16>([&](TForm16& w) {
        w.BitBtn1Click();
        indiceAntes = teste::celula(amb.dados(indice.arquivo), indice.chave, indice.linha, indice.campo);
        digita(w.DBGrid, indice, u"16,5"_s);
    });
    teste::fechaPelaBarra(*j);
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    // The Firebird client, attached, takes the signal on a thread of its own
    // and hands it on: wait for it, then for the program's handler.
    const QDeadlineTimer prazo(60000);
    while (!db::terminoSolicitado() && !prazo.hasExpired()) QThread::msleep(10);
    while (!TerminacaoSolicitada() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(TerminacaoSolicitada());
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(teste::celula(loja, kLojaRCL.chave, kLojaRCL.linha, kLojaRCL.campo), QString())
        << "written after the request to end";
    saude.reset();
    EXPECT_EQ(teste::celula(amb.dados(indice.arquivo), indice.chave, indice.linha, indice.campo), indiceAntes)
        << "annex XVI's grid written by its destructor after the request to end";
    j.reset();
    ui::retomaCaixas();
    LimpaTerminacao();
}
