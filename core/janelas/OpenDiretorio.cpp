/*
 * Shows a tree of folders and drives and keeps the path of the current node in `caminho_`. A
 * change of node goes through RzShellTree1Change, which stores the path and repeats it in the
 * status bar. The select, create and delete buttons act on that stored path, after pastaValida has
 * checked that it is a folder on disk. The caller reads the result from DiretorioSelecionado,
 * which is set just before accept() and cleared by BtnSair.
 */
#include "core/janelas/OpenDiretorio.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/comum/RegistroJanelas.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GrupoDaPasta.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

LC101_REGISTRA_JANELA(TfrmOpenDiretorio, "frmOpenDiretorio");

namespace {

const QString kInvalido = u"Diretório Selecionado Não Existe ou Caminho Inválido!"_s;

}  // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget* dono) : QDialog(dono) {
    setObjectName(u"frmOpenDiretorio"_s);
    setWindowTitle(u"Selecione o Diretório"_s);
    resize(420, 460);
    auto* layout = new QVBoxLayout(this);

    modeloPastas = new QFileSystemModel(this);
    modeloPastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Starts the model's loading and watching of the disk. The view is given no root index, so it
    // shows the tree from its very top.
    modeloPastas->setRootPath(QDir::rootPath());
    RzShellTree1 = new QTreeView(this);
    RzShellTree1->setObjectName(u"RzShellTree1"_s);
    RzShellTree1->setModel(modeloPastas);
    // Column 0 is the folder name and stays; the loop starts at 1 to hide the file details beside
    // it.
    for (int c = 1; c < modeloPastas->columnCount(); ++c) RzShellTree1->hideColumn(c);
    RzShellTree1->header()->hide();
    layout->addWidget(RzShellTree1, 1);

    auto* botoes = new QHBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // click one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(BtnNovaPasta, "BtnNovaPasta", u"Nova Pasta"_s);
    botao(BtnDeletarPasta, "BtnDeletarPasta", u"Deletar Pasta"_s);
    botoes->addStretch();
    botao(BtnSelecionar, "BtnSelecionar", u"Selecionar"_s);
    botao(BtnSair, "BtnSair", u"Sair"_s);
    layout->addLayout(botoes);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);

    // setModel creates the selection model, so this connection must come after it. An invalid
    // index (no current node) is passed on as an empty path.
    connect(RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                RzShellTree1Change(atual.isValid() ? modeloPastas->filePath(atual) : QString());
            });
    connect(BtnNovaPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::BtnNovaPastaClick);
    connect(BtnDeletarPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::BtnDeletarPastaClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TfrmOpenDiretorio::BtnSelecionarClick);
    connect(BtnSair, &QPushButton::clicked, this, &TfrmOpenDiretorio::BtnSairClick);
}

void TfrmOpenDiretorio::RzShellTree1Change(const QString& caminho) {
    caminho_ = caminho;
    // "/tmp/dados" becomes "/tmp/dados/", while a root such as "/" or "C:/" keeps its single
    // separator. An empty path stays empty instead of turning into "/".
    if (!caminho_.isEmpty() && !caminho_.endsWith(QLatin1Char('/')) && !caminho_.endsWith(QLatin1Char('\\')))
        caminho_ += QLatin1Char('/');
    StatusBar1->showMessage(caminho_);
}

// Asks the disk at each click, because the folder may have gone since it was selected.
bool TfrmOpenDiretorio::pastaValida() const { return !caminho_.isEmpty() && QFileInfo(caminho_).isDir(); }

void TfrmOpenDiretorio::BtnSelecionarClick() {
    if (!pastaValida()) {
        ui::mostraMensagem(kInvalido, this);
        return;
    }
    DiretorioSelecionado = caminho_;
    accept();
}

void TfrmOpenDiretorio::BtnSairClick() {
    DiretorioSelecionado.clear();
    reject();
}

void TfrmOpenDiretorio::BtnNovaPastaClick() {
    // A new folder goes under an existing selected one, never into the
    // program's current folder.
    if (!pastaValida()) {
        ui::mostraMensagem(kInvalido, this);
        return;
    }
    const auto nome = ui::entrada(u"Nova Pasta"_s, u"Digite o Nome:"_s, u"Nova Pasta"_s, this);
    if (!nome) return;
    const QString nova = arquivos::junta(caminho_, *nome);
    if (QFileInfo::exists(nova)) {
        ui::mostraMensagem(u"Diretório Já Existe!"_s, this);
    } else {
        arquivos::criaPastas(nova);
    }
    // The new folder is not selected here: `caminho_` still names the parent, so a second new
    // folder is created beside the first.
    StatusBar1->showMessage(caminho_);
}

void TfrmOpenDiretorio::BtnDeletarPastaClick() {
    if (!pastaValida()) {
        ui::mostraMensagem(kInvalido, this);
        return;
    }
    // Removes only an empty folder; a folder with contents stays, silently.
    QDir().rmdir(caminho_);
}
