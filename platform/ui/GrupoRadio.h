#pragma once
#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QStringList>

// A radio group in the platform's manner: a captioned box of items in
// columns, with the chosen item's index (-1 when none).
class GrupoRadio : public QGroupBox {
    Q_OBJECT
public:
    GrupoRadio(const QString& nome, const QString& titulo, int colunas, QWidget* pai = nullptr);
    void defineItens(const QStringList& itens);
    int ItemIndex() const;
    void setItemIndex(int indice);
signals:
    void clicado(int indice);

private:
    QButtonGroup grupo_;
    QList<QRadioButton*> botoes_;
    int colunas_;
};
