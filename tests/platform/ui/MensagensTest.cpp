/*
 * Exercises the ui calls for messages, questions, text input, file and folder choice and opening
 * external files, without showing real boxes. While a ui::ScriptedResponder is alive, a call is
 * recorded as a ui::Caixa and answered from the responder's queue, or by a fallback once the queue
 * is empty; the tests then read the records back through caixas(). The responder takes effect on
 * construction and gives way to the previous one on destruction, so it has to exist before the
 * calls it should catch. The cancel switch lives outside the responder, so the test that turns it
 * on must also turn it off.
 */
#include "platform/ui/Mensagens.h"

#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/apoio/Termino.h"

#include <gtest/gtest.h>

namespace {

class MensagensTest : public ::testing::Test {};

}  // namespace

TEST_F(MensagensTest, RecordsEveryBoxExactlyAsAsked) {
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Nao);
    // Mixes a lone \r with \r\n on purpose: any tidying of line ends on the way to the record
    // would break the comparison below.
    const QString texto = QString::fromUtf8("Deseja publicar?\rLinha 2\r\nLinha 3");
    // The queued Nao equals the default here, so the false result alone does not show which was
    // used; pendentes() reaching 0 at the end does.
    EXPECT_FALSE(ui::pergunta("PUBLICAR WEB ?", texto, ui::Icone::Pergunta, ui::Botao::Nao));
    ui::mensagem(QString::fromUtf8("Atenção"), "Especifique o Bimestre!", ui::Icone::Aviso);

    ASSERT_EQ(r.caixas().size(), 2);
    const ui::Caixa& q = r.caixas()[0];
    EXPECT_EQ(q.tipo, ui::TipoCaixa::Mensagem);
    EXPECT_EQ(q.titulo, "PUBLICAR WEB ?");
    EXPECT_EQ(q.texto, texto);  // line breaks kept as the program wrote them
    EXPECT_EQ(q.icone, ui::Icone::Pergunta);
    EXPECT_EQ(q.botoes, ui::Botao::Sim | ui::Botao::Nao);
    EXPECT_EQ(q.padrao, ui::Botao::Nao);
    EXPECT_FALSE(q.comDono);
    const ui::Caixa& m = r.caixas()[1];
    EXPECT_EQ(m.titulo, QString::fromUtf8("Atenção"));
    EXPECT_EQ(m.botoes, ui::Botoes(ui::Botao::Ok));
    EXPECT_EQ(m.padrao, ui::Botao::Ok);
    EXPECT_EQ(r.pendentes(), 0);
}

TEST_F(MensagensTest, EmptyScriptAnswersTheDefaultButton) {
    ui::ScriptedResponder r;
    // With no default given, pergunta falls back to Sim and returns true; the next call passes Nao
    // and gets false from the same empty queue.
    EXPECT_TRUE(ui::pergunta(QString::fromUtf8("Atenção"), "Exportar?"));
    EXPECT_FALSE(ui::pergunta("PUBLICAR WEB ?", "Publicar?", ui::Icone::Pergunta, ui::Botao::Nao));
    // An unanswered input box hands back its proposed text, while the file and folder choices
    // below come back as nullopt, like a cancelled dialog.
    EXPECT_EQ(ui::entrada("Nova Pasta", "Digite o Nome:", "Nova Pasta"), QString("Nova Pasta"));
    EXPECT_EQ(ui::abreArquivo("Abrir", "Planilhas Excel|*.xls"), std::nullopt);
    EXPECT_EQ(ui::escolhePasta(QString::fromUtf8("Selecione onde o Arquivo será Gerado")), std::nullopt);
}

TEST_F(MensagensTest, ScriptedAnswersComeInOrder) {
    ui::ScriptedResponder r;
    // One queue serves the different kinds of box, so the answers must be queued in the exact
    // order of the calls below.
    r.respondeTexto("Minha Pasta").cancela().respondeTexto("/tmp/a.xlsx").responde(ui::Botao::Cancelar);
    EXPECT_EQ(ui::entrada("Nova Pasta", "Digite o Nome:", "Nova Pasta"), QString("Minha Pasta"));
    EXPECT_EQ(ui::entrada("Nova Pasta", "Digite o Nome:", "Nova Pasta"), std::nullopt);
    EXPECT_EQ(ui::abreArquivo("Abrir", "Planilhas Excel|*.xls;*.xlsx"), QString("/tmp/a.xlsx"));
    EXPECT_EQ(ui::mensagem("T", "x", ui::Icone::Nenhum, ui::Botao::Ok | ui::Botao::Cancelar), ui::Botao::Cancelar);
    ASSERT_EQ(r.caixas(ui::TipoCaixa::Entrada).size(), 2);
    // valor holds the text the box proposed, not the answer "Minha Pasta" that the script gave.
    EXPECT_EQ(r.caixas(ui::TipoCaixa::Entrada)[0].valor, "Nova Pasta");
    EXPECT_EQ(r.caixas(ui::TipoCaixa::AbrirArquivo)[0].filtro, "Planilhas Excel|*.xls;*.xlsx");
}

TEST_F(MensagensTest, PlainMessagesAndDialogKindsTakeTheirTitles) {
    ui::ScriptedResponder r;
    ui::mostraMensagem("Especifique o Bimestre!");
    // dialogo takes no title: it is derived from the icon, as the checks below spell out.
    ui::dialogo(ui::Icone::Informacao, "Selecione uma Entidade...");
    ui::dialogo(ui::Icone::Aviso, "Ocorreram erros");
    ui::dialogo(ui::Icone::Pergunta, "Confirma?", ui::Botao::Sim | ui::Botao::Nao);
    ui::dialogo(ui::Icone::Erro, "Falhou");
    ASSERT_EQ(r.caixas().size(), 5);
    EXPECT_EQ(r.caixas()[0].titulo, QString::fromUtf8("LC 101 - Portária 249"));
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Nenhum);
    EXPECT_EQ(r.caixas()[1].titulo, QString::fromUtf8("Informação"));
    EXPECT_EQ(r.caixas()[2].titulo, "Aviso");
    EXPECT_EQ(r.caixas()[3].titulo, QString::fromUtf8("Confirmação"));
    EXPECT_EQ(r.caixas()[3].padrao, ui::Botao::Sim);
    EXPECT_EQ(r.caixas()[4].titulo, "Erro");
}

TEST_F(MensagensTest, NestedRespondersRestoreTheOuterOne) {
    ui::ScriptedResponder externo;
    {
        ui::ScriptedResponder interno;
        ui::mostraMensagem("dentro");
        // Each responder keeps its own list: the inner one has only "dentro", and the outer one
        // later has only "fora".
        EXPECT_EQ(interno.textos(), QList<QString>{"dentro"});
    }
    ui::mostraMensagem("fora");
    EXPECT_EQ(externo.textos(), QList<QString>{"fora"});
}

TEST_F(MensagensTest, ExternalFilesAreRecordedNotOpened) {
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Nao);
    // Reports success without using up a queued answer. The question after it would be true by
    // default, so its false proves that Nao was still waiting.
    EXPECT_TRUE(ui::abreExterno("/tmp/help_kw63.chm"));
    EXPECT_FALSE(ui::pergunta("A", "b"));  // the queued answer was kept for the question
    ASSERT_EQ(r.caixas(ui::TipoCaixa::AbrirExterno).size(), 1);
    EXPECT_EQ(r.caixas(ui::TipoCaixa::AbrirExterno)[0].valor, "/tmp/help_kw63.chm");
}

TEST_F(MensagensTest, OffscreenWithoutScriptNeverBlocks) {
    // No responder installed: the real answerer must not open a modal box here.
    EXPECT_EQ(ui::mensagem("T", "x", ui::Icone::Aviso, ui::Botao::Sim | ui::Botao::Nao, ui::Botao::Nao),
              ui::Botao::Nao);
    // Differs from an empty script: with no responder the proposed "v" is not returned, the input
    // counts as cancelled.
    EXPECT_EQ(ui::entrada("T", "p", "v"), std::nullopt);
    ui::abreExterno("/nao/existe.pdf");  // nothing is launched from a test
}

// The program is ending: no box is shown or asked of the answerer any more;
// each gets the answer of a box closed as cancelled.
TEST_F(MensagensTest, AfterCancelEveryBoxIsAnsweredCancelledWithoutBeingAsked) {
    ui::ScriptedResponder r;
    // Two answers are queued only so that pendentes() can show later that neither was taken.
    r.responde(ui::Botao::Sim).responde(ui::Botao::Ok);
    ui::cancelaCaixas();
    struct Caso {
        const char* nome;
        ui::Botoes botoes;
        ui::Botao padrao;
        ui::Botao esperado;
    };
    // The expected button is Cancelar where offered, otherwise Nao or Abortar, and Ok when it
    // stands alone. For Sim/Não with Sim as default the result is Nao, so the default plays no
    // part.
    const Caso casos[] = {
        {"OK only", ui::Botao::Ok, ui::Botao::Ok, ui::Botao::Ok},
        {"OK/Cancelar", ui::Botao::Ok | ui::Botao::Cancelar, ui::Botao::Ok, ui::Botao::Cancelar},
        {"Sim/Não, Sim default", ui::Botao::Sim | ui::Botao::Nao, ui::Botao::Sim, ui::Botao::Nao},
        {"Sim/Não/Cancelar", ui::Botao::Sim | ui::Botao::Nao | ui::Botao::Cancelar, ui::Botao::Sim,
         ui::Botao::Cancelar},
        {"Anular/Repetir/Ignorar", ui::Botao::Abortar | ui::Botao::Repetir | ui::Botao::Ignorar, ui::Botao::Repetir,
         ui::Botao::Abortar},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ui::mensagem("T", "x", ui::Icone::Aviso, c.botoes, c.padrao), c.esperado);
    }
    EXPECT_FALSE(ui::pergunta("A", "b"));
    EXPECT_EQ(ui::entrada("T", "p", "v"), std::nullopt);
    EXPECT_EQ(ui::abreArquivo("T", "Planilhas Excel|*.xls"), std::nullopt);
    EXPECT_EQ(ui::escolhePasta("T", "/tmp"), std::nullopt);
    EXPECT_FALSE(ui::abreExterno("/tmp/ajuda.chm"));
    EXPECT_TRUE(ui::caixasCanceladas());
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(r.pendentes(), 2);

    // Without this the switch would stay on for later tests in the same process. The question that
    // follows reaches the responder again, and is the only box recorded.
    ui::retomaCaixas();
    EXPECT_TRUE(ui::pergunta("A", "b"));
    EXPECT_EQ(r.caixas().size(), 1);
}
