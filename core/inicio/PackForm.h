#pragma once
#include <QDialog>
#include <QStringList>

class QTreeWidget;

// Diagnostic window of the developer mode: the program's executable and the
// shared libraries loaded in the process, each with the libraries it
// requires. Shown modally before start-up; Esc closes it.
class TFrmPackage : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPackage(QWidget* dono = nullptr);

    QTreeWidget* TreeView1;

    struct Modulo {
        QString arquivo;
        QStringList contem;  // code units: not recorded in Linux binaries
        QStringList requer;  // DT_NEEDED entries
        QString descricao;   // none on Linux
    };
    // The modules loaded in this process, the executable first.
    static QList<Modulo> ModulosCarregados();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
