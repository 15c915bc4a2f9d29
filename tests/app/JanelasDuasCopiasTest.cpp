// The windows that take typed figures into a file of the installation and
// save it later, when another copy of the program (a process of its own on
// the same installation) saves the same file while the window has it open:
// the save writes nothing and asks; "Sim" reads the file again keeping the
// cell typed here (or, where the other copy changed that same cell, naming
// it in the box and keeping the other copy's figure); "Não" writes nothing.
// Also the writers that read, change and write a shared file, run by two
// copies at once: both copies' rows stay.
#include <QFile>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/anexo/CalculoRCL.h"
#include "core/digitacao/GradeEdicao.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo01/TrajetoriaAnexo1RGF.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo05/UParamObrigacoes.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "rreo/anexo17/uPPP.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/CelulaDoArquivo.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/OutraCopia.h"
#include "tests/core/digitacao/DigitacaoGrade.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

// The other copy's roles (see OutraCopia.h):
//  "grava|<file>|<key fields>|<key values, ';'>|<field>|<figure>": a writer
//    of the program sets one cell of the file under its lock, says "gravou";
//  "rcl|<year>|<bimester>|<figure>": annex III's print posts the RCL of a
//    bimester into the RCL store, says "postou".
bool fazPapelDeOutraCopia() {
    const QStringList p = teste::papelDeOutraCopia().split(u'|');
    if (p.first() == u"grava"_s) {
        teste::gravaCelula(p[1], p[2], p[3], p[4], p[5]);
        teste::dizAoTeste(u"gravou"_s);
        return true;
    }
    if (p.first() == u"rcl"_s) {
        Tdm modulo;  // the program's data module, as the print has it
        modulo.Conexao.abre();
        teste::dizAoTeste(u"pronto"_s);
        teste::ouveDoTeste();
        try {
            CalculoRCL::GravaRCL(p[1].toInt(), p[2].toInt(), p[3].toDouble(), 0);
            teste::dizAoTeste(u"postou"_s);
        } catch (const std::exception& e) {
            teste::dizAoTeste(u"erro "_s + QString::fromUtf8(e.what()));
        }
        return true;
    }
    return !p.first().isEmpty();
}

// One copy's window, open on the file with its grid or panel shown.
struct Janela {
    std::unique_ptr<QWidget> janela;
    std::function<void(const QString& texto)> digita;  // types the case's cell
    std::function<void()> salva;                       // the save the window offers
    std::function<bool()> editando;                    // the grid or panel still open
    // The save is the window's closing: at "Não" it closes without writing
    // (the box says so); otherwise what was typed stays on the screen.
    bool fecha = false;
    QString botao;  // the button that saves, which the box names (none: closing)
};

struct Caso {
    const char* nome;
    QString arquivo;  // in the year's data folder
    QString chave;    // key field(s)
    QString linhaDigitada, campoDigitado, digitado, noArquivo;  // typed here; as the file then holds it
    QString linhaOutra, campoOutra, figuraOutra;                // written by the other copy
    std::function<Janela(const Caso&)> abre;
};

// Typing into a data-aware grid at the case's cell.
std::function<void(const QString&)> naGrade(GradeEdicao* grade, const Caso& c) {
    return [grade, c](const QString& texto) {
        teste::digita(grade, teste::linhaDaChave(grade, c.chave, c.linhaDigitada), c.campoDigitado, texto);
    };
}

// Typing into a panel's one-amount grid.
std::function<void(const QString&)> noPainel(QTableWidget* grade) {
    return [grade](const QString& texto) { grade->item(0, 0)->setText(texto); };
}

template <class J>
J* mostra(std::unique_ptr<QWidget>& dono) {
    auto* w = new J;
    dono.reset(w);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

const QList<Caso>& casos() {
    static const QList<Caso> lista{
        {"RGF III limits (LIMITES_P632)", u"LIMITES_P632.XML"_s, u"SEQ"_s, u"2"_s, u"QUAD1"_s, u"15"_s, u"15"_s,
         u"1"_s, u"QUAD1"_s, u"121.5"_s,
         [](const Caso& c) {
             Janela j;
             auto* w = mostra<TFGF_Anx03>(j.janela);
             w->BitBtn3Click();
             j.digita = naGrade(w->DBGrid1, c);
             j.salva = [w] { w->BitBtn3Click(); };
             j.editando = [w] { return w->Panel4->isVisible(); };
             j.botao = u"Parâmetros"_s;
             return j;
         }},
        {"RREO VII target (ANX7_RP_P441)", u"ANX7_RP_P441.XML"_s, u"SEQ"_s, u"100"_s, u"VALOR01"_s, u"1.234,56"_s,
         u"1234.56"_s, u"19"_s, u"VALOR01"_s, u"7777.77"_s,
         [](const Caso&) {
             Janela j;
             auto* w = mostra<TForm07>(j.janela);
             w->BitBtn1Click();
             j.digita = noPainel(w->DBGrid1);
             j.salva = [w] { w->BitBtn2Click(); };
             j.editando = [w] { return w->Panel4->isVisible(); };
             j.botao = u"Confirmar"_s;
             return j;
         }},
        // One row only: the other copy changes the same cell, which the box
        // names; reading again keeps the other copy's figure.
        {"RREO VI target (ANX6_METAFISCAL)", u"ANX6_METAFISCAL.XML"_s, u"NOME"_s,
         u"META DE RESULTADO NOMINAL FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA"_s,
         u"VALOR"_s, u"5.000,00"_s, u"5000"_s,
         u"META DE RESULTADO NOMINAL FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA"_s,
         u"VALOR"_s, u"7070.7"_s,
         [](const Caso&) {
             Janela j;
             auto* w = mostra<TForm06>(j.janela);
             w->BitBtn1Click();
             j.digita = noPainel(w->DBGrid1);
             j.salva = [w] { w->BitBtn2Click(); };
             j.editando = [w] { return w->Panel4->isVisible(); };
             j.botao = u"Confirmar"_s;
             return j;
         }},
        {"RREO XIII projection (ANX13_RREO_RJ36)", u"ANX13_RREO_RJ36.XML"_s, u"ANO"_s, u"2012"_s, u"RECEITA"_s,
         u"900"_s, u"900"_s, u"2013"_s, u"DESPESA"_s, u"4545.45"_s,
         [](const Caso& c) {
             Janela j;
             auto* w = mostra<TForm13>(j.janela);
             teste::janelas::escolheBimestre(*w, 0);
             w->BitBtn1Click();
             j.digita = naGrade(w->DBGrid, c);
             j.salva = [w] { w->BitBtn1Click(); };
             j.editando = [w] { return w->GradeAberta(); };
             j.botao = u"Parâmetros"_s;
             return j;
         }},
        {"RREO XVI minimum percentages (ANX16_INDICE_SAUDE)", u"ANX16_INDICE_SAUDE.XML"_s, u"SEQ"_s, u"1"_s,
         u"ANO5"_s, u"16,5"_s, u"16.5"_s, u"2"_s, u"ANO1"_s, u"12.25"_s,
         [](const Caso& c) {
             Janela j;
             auto* w = mostra<TForm16>(j.janela);
             w->BitBtn1Click();
             j.digita = naGrade(w->DBGrid, c);
             j.salva = [w] { w->BitBtn1Click(); };
             j.editando = [w] { return w->panelsaude->isVisible(); };
             j.botao = u"Parâmetros"_s;
             return j;
         }},
        {"RREO XVII partnerships (ANX17_PPP_ESP)", u"ANX17_PPP_ESP.XML"_s, u"SEQ"_s, u"2"_s, u"BIMESTRE"_s,
         u"300"_s, u"300"_s, u"3"_s, u"SALDO"_s, u"8080.8"_s,
         [](const Caso& c) {
             Janela j;
             auto* w = mostra<TfrmPPP>(j.janela);
             // The amounts' cells take what is typed through the grid's model.
             j.digita = [w, c](const QString& texto) {
                 auto* m = w->DBGrid1->modelo();
                 const QModelIndex i = m->index(teste::linhaDaChave(w->DBGrid1, c.chave, c.linhaDigitada), m->coluna(c.campoDigitado));
                 w->DBGrid1->setCurrentIndex(i);
                 EXPECT_TRUE(m->setData(i, texto, Qt::EditRole));
             };
             j.salva = [w] { w->BtnImprimirClick(); };
             j.editando = [] { return true; };
             j.botao = u"Imprimir"_s;
             return j;
         }},
        {"RGF V obligation filters (ANX5_RGF_OBRIGACOES)", u"ANX5_RGF_OBRIGACOES.XML"_s, u"tipoplano"_s, u"GORV"_s,
         u"contas"_s, u"325%"_s, QString(), u"SIAFI"_s, u"Ativo"_s, u"F"_s,
         [](const Caso&) {
             Janela j;
             auto* w = mostra<TFrmParamObrigacoes>(j.janela);
             j.digita = [w](const QString& texto) { teste::digita(w->DBGrid1, 0, u"CONTA"_s, texto); };
             j.salva = [w] { w->accept(); };
             j.editando = [w] { return w->isVisible(); };
             j.fecha = true;
             return j;
         }},
        {"RGF I limit history (ANX01_RGF_RJ36_TPD)", u"ANX01_RGF_RJ36_TPD.XML"_s, u"ANO;QUADRIMESTRE"_s, u"2011;2"_s,
         u"TDP"_s, u"5000"_s, u"5000"_s, u"2011;3"_s, u"TRCL"_s, u"99999.99"_s,
         [](const Caso& c) {
             Janela j;
             auto* w = mostra<TFGR_577_Anx01>(j.janela);
             w->BitBtn3Click();
             j.digita = naGrade(w->DBGrid1, c);
             j.salva = [w] { w->BitBtn3Click(); };
             j.editando = [w] { return w->Panel3->isVisible(); };
             j.botao = u"Parâmetros"_s;
             return j;
         }},
    };
    return lista;
}

bool ehPergunta(const ui::Caixa& c) {
    return c.texto.startsWith(u"O arquivo "_s) && c.texto.contains(u"foi alterado por outra cópia do programa"_s);
}

}  // namespace

TEST(JanelasDuasCopias, OutraCopiaGravaOArquivoAbertoESalvarPerguntaERelerOuNaoGrava) {
    if (fazPapelDeOutraCopia()) return;
    for (const Caso& c : casos()) {
        for (const bool releu : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (releu ? ", Sim" : ", Não"));
            AmbienteJanela amb;
            ASSERT_TRUE(amb.pronto());
            ui::ScriptedResponder r;
            Janela j = c.abre(c);
            const QString arquivo = amb.dados(c.arquivo);
            const QString antes = teste::celula(arquivo, c.chave, c.linhaDigitada, c.campoDigitado);
            j.digita(c.digitado);
            {
                teste::OutraCopia outra(u"grava|%1|%2|%3|%4|%5"_s.arg(arquivo, c.chave, c.linhaOutra, c.campoOutra,
                                                                       c.figuraOutra));
                ASSERT_FALSE(outra.espera(u"gravou"_s).isEmpty()) << outra.relato();
                EXPECT_TRUE(outra.termina()) << outra.relato();
            }
            const QString daOutra = teste::celula(arquivo, c.chave, c.linhaOutra, c.campoOutra);
            const bool mesmaCelula = c.linhaOutra == c.linhaDigitada && c.campoOutra == c.campoDigitado;

            r.responde(releu ? ui::Botao::Sim : ui::Botao::Nao);
            j.salva();
            ASSERT_FALSE(r.caixas().isEmpty());
            const ui::Caixa& caixa = r.caixas().first();
            EXPECT_TRUE(ehPergunta(caixa)) << caixa.texto.toStdString();
            EXPECT_TRUE(caixa.texto.contains(QDir::toNativeSeparators(arquivo))) << caixa.texto.toStdString();
            EXPECT_EQ(caixa.botoes, ui::Botao::Sim | ui::Botao::Nao);
            EXPECT_TRUE(caixa.texto.contains(j.botao.isEmpty() ? u"confira e feche a janela para gravar."_s
                                                               : u"confira e pressione \"%1\" para gravar."_s.arg(j.botao)))
                << caixa.texto.toStdString();
            // Where both typed the same cell the box names it with both figures.
            EXPECT_EQ(caixa.texto.contains(u"O que foi digitado aqui:"_s), mesmaCelula) << caixa.texto.toStdString();
            // Nothing of this window was written before the user's word.
            EXPECT_EQ(teste::celula(arquivo, c.chave, c.linhaDigitada, c.campoDigitado), mesmaCelula ? daOutra : antes);
            EXPECT_EQ(teste::celula(arquivo, c.chave, c.linhaOutra, c.campoOutra), daOutra);
            EXPECT_EQ(j.editando(), releu || !j.fecha) << "what was typed stays on the screen";

            if (releu) {
                // Read again: saving now writes both copies' figures, no box.
                r.limpa();
                j.salva();
                for (const ui::Caixa& b : r.caixas()) EXPECT_FALSE(ehPergunta(b)) << b.texto.toStdString();
                EXPECT_EQ(teste::celula(arquivo, c.chave, c.linhaOutra, c.campoOutra), daOutra);
                if (!mesmaCelula) {
                    const QString digitado = teste::celula(arquivo, c.chave, c.linhaDigitada, c.campoDigitado);
                    if (c.noArquivo.isEmpty())
                        EXPECT_TRUE(digitado.contains(c.digitado)) << digitado.toStdString();
                    else
                        EXPECT_EQ(digitado, c.noArquivo);
                }
            } else {
                EXPECT_EQ(teste::celula(arquivo, c.chave, c.linhaDigitada, c.campoDigitado), mesmaCelula ? daOutra : antes);
            }
            j.janela.reset();
        }
    }
}

// Annex III's print of two copies posting two bimesters into the RCL store
// at once: both stay (each reads, changes and writes the store under its
// lock).
TEST(JanelasDuasCopias, DuasCopiasPostamARCLAoMesmoTempoEFicamAsDuas) {
    if (fazPapelDeOutraCopia()) return;
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    const QString loja = amb.dados(u"ANX3_RCL_TOT.XML"_s);
    teste::OutraCopia a(u"rcl|2012|1|1111"_s), b(u"rcl|2012|2|2222"_s);
    ASSERT_FALSE(a.espera(u"pronto"_s).isEmpty()) << a.relato();
    ASSERT_FALSE(b.espera(u"pronto"_s).isEmpty()) << b.relato();
    a.diz(u"vai"_s);
    b.diz(u"vai"_s);
    EXPECT_FALSE(a.espera(u"postou"_s).isEmpty()) << a.relato();
    EXPECT_FALSE(b.espera(u"postou"_s).isEmpty()) << b.relato();
    EXPECT_TRUE(a.termina()) << a.relato();
    EXPECT_TRUE(b.termina()) << b.relato();
    EXPECT_EQ(teste::celula(loja, u"ANO"_s, u"2012"_s, u"BIM1"_s), u"1111"_s);
    EXPECT_EQ(teste::celula(loja, u"ANO"_s, u"2012"_s, u"BIM2"_s), u"2222"_s);
}
