// The prior-year entry window when another copy of the program, in a process
// of its own on the same installation, saves the same file while the window
// has it open: nothing typed in either is dropped without a word.
#include <QComboBox>
#include <QFileInfo>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/janelas/FrmDigita.h"
#include "core/rotinas/Caminhos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/OutraCopia.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/core/digitacao/DigitacaoGrade.h"

using namespace Qt::StringLiterals;

namespace {

const QString kArquivo = u"ANX3_RCL_RJ36_Dados.XML"_s;
constexpr int kItemRCL = 1;

// One copy's window on the annex III file, January typed in the grid.
struct Janela {
    QPointer<TFrmDigita> janela = new TFrmDigita;

    Janela() {
        janela->show();
        janela->cmbAnexos->setCurrentIndex(kItemRCL);
        janela->cmbAnexosChange();
        janela->cmbAno->setCurrentIndex(0);
        janela->cmbAnoChange();
    }
    ~Janela() {
        if (janela) janela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void digita(int seq, const QString& texto) {
        auto* m = janela->DBGrid->modelo();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, m->coluna(u"SEQ"_s)), Qt::DisplayRole).toInt() == seq) {
                teste::digita(janela->DBGrid, r, u"VALOR01"_s, texto);
                return;
            }
        ADD_FAILURE() << "row " << seq << " not shown";
    }
    // January of a row as the grid's data set holds it (nullopt: empty).
    std::optional<double> naTela(int seq) {
        ClientDataSet& c = janela->cdsDados;
        if (!c.Active() || !c.Locate(u"SEQ"_s, seq)) return std::nullopt;
        const Field f = c.FieldByName(u"VALOR01"_s);
        return f.IsNull() ? std::nullopt : std::optional<double>(f.AsFloat());
    }
};

// January of a row of the file on disk (nullopt: empty).
std::optional<double> noArquivo(int seq) {
    ClientDataSet c;
    c.LoadFromFile(arquivos::localiza(BuscaCaminho(u"D"_s), kArquivo));
    if (!c.Locate(u"SEQ"_s, seq)) return std::nullopt;
    const Field f = c.FieldByName(u"VALOR01"_s);
    return f.IsNull() ? std::nullopt : std::optional<double>(f.AsFloat());
}

// The other copy's roles (see OutraCopia.h):
//  "digita|<SEQ>|<figure>": the program's window, opened on the file, says
//    "aberto"; at the test's word types January of the row, presses "Ok",
//    says "gravou <boxes shown>";
//  "grava|<SEQ>|<figure>": another writer of the program sets January of
//    the row in the file, under its lock, and says "gravou".
bool fazPapelDeOutraCopia() {
    const QStringList papel = teste::papelDeOutraCopia().split(u'|');
    if (papel.first().isEmpty()) return false;
    const int seq = papel.value(1).toInt();
    const QString figura = papel.value(2);
    if (papel[0] == u"grava"_s) {
        const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), kArquivo);
        const arquivos::TravaArquivo trava(arquivo);
        ClientDataSet c;
        c.LoadFromFile(arquivo);
        EXPECT_TRUE(c.Locate(u"SEQ"_s, seq));
        c.Edit();
        c.FieldByName(u"VALOR01"_s).SetAsString(figura);
        c.Post();
        c.SaveToFile(arquivo);
        teste::dizAoTeste(u"gravou"_s);
    } else if (papel[0] == u"digita"_s) {
        Tdm modulo;
        modulo.Conexao.abre();
        ui::ScriptedResponder r;
        {
            Janela j;
            teste::dizAoTeste(u"aberto"_s);
            teste::ouveDoTeste();
            j.digita(seq, figura);
            j.janela->btnokClick();
        }
        teste::dizAoTeste(u"gravou %1"_s.arg(r.caixas().size()));
    }
    return true;
}

const QString kTextoInicio = u"O arquivo %1 foi alterado por outra cópia do programa (nesta ou em outra estação) depois "
                             "que esta janela o leu. Para não apagar o que a outra cópia gravou, nada foi gravado."_s;
const QString kTextoPergunta =
    u"\r\n\r\nDeseja ler o arquivo novamente? O que foi digitado nesta janela (valores, linhas incluídas e "
    "excluídas) será mantido onde a outra cópia não alterou o mesmo valor ou a mesma linha; confira e pressione \"Ok\" "
    "para gravar."_s;
const QString kTextoDivergencias =
    u"\r\n\r\nOnde a outra cópia gravou um valor diferente do digitado nesta janela, ou alterou uma linha excluída "
    "nesta janela, ao ler novamente fica o que a outra cópia gravou. O que foi digitado aqui:"_s;
const QString kTextoFechar =
    u"Os valores digitados nesta janela ainda não foram gravados no arquivo %1.\r\n\r\nDeseja gravá-los antes de "
    "fechar a janela? Sim grava e calcula as linhas de fórmula, como o botão \"Ok\"; Não fecha a janela sem gravar; "
    "Cancelar volta à digitação."_s;

// An installation of its own, with the program's data module connected.
struct Instalacao {
    teste::AmbienteBaseDados amb{true, false};
    Tdm modulo;
    QString arquivo;

    Instalacao() {
        EntidadeCamara.clear();
        modulo.Conexao.abre();
        arquivo = QDir::toNativeSeparators(arquivos::localiza(BuscaCaminho(u"D"_s), kArquivo));
    }
};

}  // namespace

// The issue as two accountants meet it: B opens the window, A (another
// process) opens it too, types IPTU (row 3) = 100 and presses "Ok"; then B
// types ITBI (row 5) = 50 and presses "Ok". A is told nothing (the file was
// as A read it). B is told and nothing of B's is written; reading again
// brings A's 100 with B's 50 still typed, and B's next "Ok" keeps both.
// Answering No keeps B's 50 on the screen and A's file as A left it.
TEST(FrmDigitaDuasCopias, ATipaUmaLinhaEBOutraDepoisFicamAsDuasOuBESabe) {
    if (fazPapelDeOutraCopia()) return;
    for (const bool releu : {true, false}) {
        SCOPED_TRACE(releu ? "B reads again" : "B answers No");
        const Instalacao inst;
        const QString& arquivo = inst.arquivo;
        ui::ScriptedResponder r;
        Janela b;
        ASSERT_TRUE(b.janela->cdsDados.Active());

        teste::OutraCopia a(u"digita|3|100"_s);
        ASSERT_FALSE(a.espera(u"aberto"_s).isEmpty()) << a.relato();
        a.diz(u"tipa"_s);
        EXPECT_EQ(a.espera(u"gravou"_s), u"gravou 0"_s) << a.relato();
        EXPECT_TRUE(a.termina()) << a.relato();
        EXPECT_EQ(noArquivo(3), 100.0);
        EXPECT_EQ(noArquivo(2), 100.0) << "A's formula pass";

        b.digita(5, u"50"_s);
        r.responde(releu ? ui::Botao::Sim : ui::Botao::Nao);
        b.janela->btnokClick();
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_EQ(r.caixas()[0].titulo, u"Atenção"_s);
        EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Pergunta);
        EXPECT_EQ(r.caixas()[0].botoes, ui::Botao::Sim | ui::Botao::Nao);
        EXPECT_EQ(r.caixas()[0].texto,
                  kTextoInicio.arg(arquivo) + kTextoPergunta +
                      u"\r\nSe responder Não, os valores digitados continuam na tela e nada é gravado."_s);
        // Nothing of B's reached the file.
        EXPECT_EQ(noArquivo(3), 100.0);
        EXPECT_EQ(noArquivo(5), std::nullopt);
        EXPECT_FALSE(b.janela->cmbAno->isEnabled()) << "still typing";
        EXPECT_EQ(b.naTela(5), 50.0);

        if (releu) {
            EXPECT_EQ(b.naTela(3), 100.0) << "A's figure read again";
            r.limpa();
            b.janela->btnokClick();
            EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
            EXPECT_EQ(noArquivo(3), 100.0);
            EXPECT_EQ(noArquivo(5), 50.0);
            EXPECT_EQ(noArquivo(2), 150.0) << "the tax revenue of both";
            EXPECT_EQ(noArquivo(1), 150.0);
            EXPECT_TRUE(b.janela->cmbAno->isEnabled());
        } else {
            EXPECT_EQ(b.naTela(3), std::nullopt) << "the screen is what B had";
            // Closing asks what to do with B's figures; saving them is
            // "Ok"'s save, which asks again; No there closes without
            // writing, as the box says.
            r.limpa();
            r.responde(ui::Botao::Sim);
            r.responde(ui::Botao::Nao);
            b.janela->close();
            ASSERT_EQ(r.caixas().size(), 2);
            EXPECT_EQ(r.caixas()[0].texto, kTextoFechar.arg(arquivo));
            EXPECT_EQ(r.caixas()[0].botoes, ui::Botao::Sim | ui::Botao::Nao | ui::Botao::Cancelar);
            EXPECT_EQ(r.caixas()[1].texto, kTextoInicio.arg(arquivo) + kTextoPergunta +
                                               u"\r\nSe responder Não, a janela fecha sem gravar o que foi digitado "
                                               "nela."_s);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(b.janela.isNull());
            EXPECT_EQ(noArquivo(3), 100.0);
            EXPECT_EQ(noArquivo(5), std::nullopt);
        }
    }
}

// Another process changes the open file (ITBI, row 5 = 777) while the
// window's user types. "Ok" writes nothing and asks; reading again keeps
// what was typed where the other process left the cell alone, and where
// both wrote (row 5 typed 50 here) the box names the cell with both figures
// and the file's figure stays.
TEST(FrmDigitaDuasCopias, OutroProcessoGravaNoArquivoAbertoEOkAvisaERele) {
    if (fazPapelDeOutraCopia()) return;
    struct Caso {
        const char* nome;
        bool digitaLinha5;
        QString divergencia;
    };
    const Caso casos[] = {
        {"rows apart", false, QString()},
        {"same cell", true,
         kTextoDivergencias +
             u"\r\n   LINHA 5 (ITBI), JANEIRO: digitado aqui 50,00; gravado pela outra cópia 777,00"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Instalacao inst;
        const QString& arquivo = inst.arquivo;
        ui::ScriptedResponder r;
        Janela j;
        j.digita(3, u"100"_s);
        if (c.digitaLinha5) j.digita(5, u"50"_s);

        teste::OutraCopia outro(u"grava|5|777"_s);
        EXPECT_FALSE(outro.espera(u"gravou"_s).isEmpty()) << outro.relato();
        EXPECT_TRUE(outro.termina()) << outro.relato();

        r.responde(ui::Botao::Sim);
        j.janela->btnokClick();
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_EQ(r.caixas()[0].texto,
                  kTextoInicio.arg(arquivo) + c.divergencia + kTextoPergunta +
                      u"\r\nSe responder Não, os valores digitados continuam na tela e nada é gravado."_s);
        EXPECT_EQ(noArquivo(3), std::nullopt) << "nothing written before the user's word";
        EXPECT_EQ(noArquivo(5), 777.0);
        EXPECT_EQ(j.naTela(3), 100.0);
        EXPECT_EQ(j.naTela(5), 777.0);

        r.limpa();
        j.janela->btnokClick();
        EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_EQ(noArquivo(3), 100.0);
        EXPECT_EQ(noArquivo(5), 777.0);
        EXPECT_EQ(noArquivo(2), 877.0);
    }
}

// A file written again with the same rows by another process (a filler that
// found nothing to add) is not a change: "Ok" writes at once.
TEST(FrmDigitaDuasCopias, ArquivoRegravadoIgualNaoEMudanca) {
    if (fazPapelDeOutraCopia()) return;
    const Instalacao inst;
    ui::ScriptedResponder r;
    Janela j;
    j.digita(3, u"100"_s);
    teste::OutraCopia outro(u"grava|5|"_s);
    EXPECT_FALSE(outro.espera(u"gravou"_s).isEmpty()) << outro.relato();
    EXPECT_TRUE(outro.termina()) << outro.relato();
    j.janela->btnokClick();
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(noArquivo(3), 100.0);
}
