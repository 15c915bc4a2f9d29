// The folder picker on real folders: choosing, leaving, creating and
// deleting, and never handing back a folder that does not exist. A folder is
// chosen as a click in the tree chooses it (RzShellTree1Change).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include "core/janelas/OpenDiretorio.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;
namespace {

// Drives the folder picker on temporary directories that are removed when each test ends. A choice
// reaches the window through RzShellTree1Change, and the buttons then act on it: select, create
// below it, delete it or leave. DiretorioSelecionado is what the caller reads: it is filled by a
// successful selection and emptied on leaving. A ScriptedResponder stands in for the user, giving
// the answers queued beforehand and recording the boxes shown. This text is the message expected
// when the choice is empty or its folder is gone.
const QString kInvalido = u"Diretório Selecionado Não Existe ou Caminho Inválido!"_s;

}  // namespace

TEST(frmOpenDiretorio, SelecionarDevolveAPastaComBarraFinal) {
    QTemporaryDir d;
    ui::ScriptedResponder r;
    struct Caso {
        QString escolhida;
        QString esperada;
    };
    // The result always ends in exactly one separator: one is added to a path without it, and none
    // is added to a path that has it.
    const Caso casos[] = {
        {d.path(), d.path() + "/"},
        {d.path() + "/", d.path() + "/"},
        {u"/"_s, u"/"_s},  // the root keeps its single separator
    };
    for (const Caso& c : casos) {
        // A new window for each case keeps an earlier choice from answering for the current one.
        TfrmOpenDiretorio f;
        f.show();
        f.RzShellTree1Change(c.escolhida);
        // The status bar already shows the final form, before anything is selected.
        EXPECT_EQ(f.StatusBar1->currentMessage(), c.esperada);
        f.BtnSelecionar->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << c.escolhida.toStdString();
        EXPECT_EQ(f.DiretorioSelecionado, c.esperada);
    }
    EXPECT_TRUE(r.caixas().isEmpty());
}

TEST(frmOpenDiretorio, PastaInexistenteOuNenhumaNaoESelecionada) {
    QTemporaryDir d;
    ui::ScriptedResponder r;
    TfrmOpenDiretorio f;
    f.show();
    f.BtnSelecionar->click();  // nothing chosen yet
    // The folder exists when it is chosen and is gone when the button is pressed, so the existence
    // check has to happen at the click.
    const QString sumida = d.filePath("sumida");
    QDir().mkpath(sumida);
    f.RzShellTree1Change(sumida);
    QDir().rmdir(sumida);
    f.BtnSelecionar->click();
    // A refused selection must neither close the window nor leave a path for the caller to use.
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.DiretorioSelecionado.isEmpty());
    // One message for the empty choice and one for the vanished folder, with the same text.
    EXPECT_EQ(r.textos(), QList<QString>({kInvalido, kInvalido}));
    f.BtnSair->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST(frmOpenDiretorio, SairEsvaziaAEscolha) {
    QTemporaryDir d;
    TfrmOpenDiretorio f;
    // A value left from an earlier use is set on purpose: leaving must empty it, or the caller
    // would take the old folder as a new choice.
    f.DiretorioSelecionado = d.path() + "/";
    f.show();
    f.RzShellTree1Change(d.path());
    f.BtnSair->click();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(f.DiretorioSelecionado.isEmpty());
}

TEST(frmOpenDiretorio, NovaPastaCriaAvisaSeJaExisteENadaFazAoCancelar) {
    QTemporaryDir d;
    ui::ScriptedResponder r;
    TfrmOpenDiretorio f;
    f.show();
    f.RzShellTree1Change(d.path());
    // The answer is queued before the click because the name is asked for while the click is being
    // handled.
    r.respondeTexto("Exportação 2012");
    f.BtnNovaPasta->click();
    EXPECT_TRUE(QFileInfo(d.filePath("Exportação 2012")).isDir());
    // Stops the test here if no box was shown, since the lines below index the first one.
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].tipo, ui::TipoCaixa::Entrada);
    EXPECT_EQ(r.caixas()[0].titulo, u"Nova Pasta"_s);
    EXPECT_EQ(r.caixas()[0].texto, u"Digite o Nome:"_s);
    // valor is the name proposed in the input box.
    EXPECT_EQ(r.caixas()[0].valor, u"Nova Pasta"_s);

    r.limpa();
    r.respondeTexto("Exportação 2012");
    f.BtnNovaPasta->click();
    // The input box is recorded before the warning, so the last text is the warning.
    EXPECT_EQ(r.textos().last(), u"Diretório Já Existe!"_s);

    // Missing folders above the new one are created too.
    r.respondeTexto("RREO/BIMESTRE 1");
    f.BtnNovaPasta->click();
    EXPECT_TRUE(QFileInfo(d.filePath("RREO/BIMESTRE 1")).isDir());

    r.cancela();
    f.BtnNovaPasta->click();
    // The proposed name is the one to look for, because a cancel taken as an acceptance would
    // create exactly that folder.
    EXPECT_FALSE(QFileInfo::exists(d.filePath("Nova Pasta"))) << "a cancelled name creates nothing";
    // Only "Exportação 2012" and "RREO" count, since entryList does not descend to "BIMESTRE 1".
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
}

TEST(frmOpenDiretorio, DeletarRemoveSoPastaVazia) {
    QTemporaryDir d;
    ui::ScriptedResponder r;
    QDir().mkpath(d.filePath("vazia"));
    QDir().mkpath(d.filePath("cheia"));
    // One file is enough to make the folder non-empty, and it must survive the attempt to delete
    // its folder.
    QFile arquivo(d.filePath("cheia/ANX01.XML"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    TfrmOpenDiretorio f;
    f.show();
    f.RzShellTree1Change(d.filePath("vazia"));
    f.BtnDeletarPasta->click();
    EXPECT_FALSE(QFileInfo::exists(d.filePath("vazia")));
    f.RzShellTree1Change(d.filePath("cheia"));
    f.BtnDeletarPasta->click();
    EXPECT_TRUE(QFileInfo::exists(d.filePath("cheia/ANX01.XML")));
    // Deleting the empty folder and leaving the full one alone both happen without a message.
    EXPECT_TRUE(r.caixas().isEmpty());
    // This folder was deleted above, so choosing it again gives a path that no longer exists, and
    // only now is the message shown.
    f.RzShellTree1Change(d.filePath("vazia"));
    f.BtnDeletarPasta->click();
    EXPECT_EQ(r.textos(), QList<QString>({kInvalido}));
}
