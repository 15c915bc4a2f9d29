#pragma once
#include <QDialog>
#include <QString>

class QFileSystemModel;
class QPushButton;
class QStatusBar;
class QTreeView;

// "Selecione o Diretório": picks an existing folder from the computer's
// folder tree, with buttons to create a folder under the selected one and to
// delete the selected (empty) folder.
//
//   TfrmOpenDiretorio f;
//   MostraSobreFundo(&f);
//   if (!f.DiretorioSelecionado.isEmpty()) pasta = f.DiretorioSelecionado;  // ends with "/"
//
// Registered as "frmOpenDiretorio".
class TfrmOpenDiretorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(QWidget* dono = nullptr);

    // The chosen folder, ending with "/"; empty when the user left with
    // "Sair". Never a folder that does not exist.
    QString DiretorioSelecionado;

    QTreeView* RzShellTree1;
    QFileSystemModel* modeloPastas;
    QStatusBar* StatusBar1;
    QPushButton* BtnNovaPasta;
    QPushButton* BtnDeletarPasta;
    QPushButton* BtnSelecionar;
    QPushButton* BtnSair;

    // The path shown in the status bar: the selected folder ending with "/",
    // empty when none is selected.

public slots:
    void RzShellTree1Change(const QString& caminho);
    void BtnNovaPastaClick();
    void BtnDeletarPastaClick();
    void BtnSelecionarClick();
    void BtnSairClick();

private:
    bool pastaValida() const;
    QString caminho_;
};
