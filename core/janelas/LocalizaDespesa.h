#pragma once
#include <QDialog>
#include <QString>
#include <QVector>

#include "core/dados/DataSetConsulta.h"

class QLineEdit;
class QPushButton;
class GradeDataSet;

// "Localizar...": looks up a code of one of thirteen budget-classification
// tables, chosen by `Tag`, by its code (the masked box `editcodigo`) or by
// words of its name (`Editnome`, words separated by ";").
//
//   TFrmLocalizadespesa f;
//   f.Tag = 3;
//   f.DefineMascara("999999;1;_");
//   f.cdsLocaliza.CommandText = "SELECT * FROM TABUNIDADE ORDER BY PODER,ORGAO,UNIDADE";
//   if (MostraSobreFundo(&f) == mrOk) codigo = f.cdsLocaliza.FieldByName("codlo").AsString();
//
// Registered as "FrmLocalizadespesa".
class TFrmLocalizadespesa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocalizadespesa(QWidget* dono = nullptr);
    ~TFrmLocalizadespesa() override;

    // The lookup table: 1 TABPODER, 2 TABORGAO, 3 TABUNIDADE, 4 TABFUNCAO,
    // 5 TABSUBFUNCAO, 6 TABPROGRAMA, 7 TABPROJATIV, 8 TABACAO, 9 TABCATEGORIA,
    // 10 TABGRUPO, 11 TABMODALIDADE, 12 TABELEMENTO, 13 TABCATEC.
    int Tag = 0;

    // The code box's mask in the program's form "9999.99.99.99;1;_": the
    // mask ("9" an optional digit, "0" a required one), whether the literals
    // stay in the text (1) and the blank character.
    void DefineMascara(const QString& mascara);
    // The code as the lookup reads it: the masked text with each blank
    // position as "_" (the one-character wildcard), trimmed.
    QString TextoCodigo() const;

    // The statement the code box builds for `Tag` from `codigo`, with one
    // parameter per code part (the part followed by "%"), in order.
    struct Comando {
        QString sql;
        QVariantList parametros;
    };
    static Comando ComandoPorCodigo(int tag, const QString& codigo);
    // The statement of the name box, its words bound as parameters.
    static Comando ComandoPorNome(int tag, const QString& nome);

    DataSetConsulta cdsLocaliza{QStringLiteral("cdsLocaliza")};

    QLineEdit* editcodigo;
    QLineEdit* Editnome;
    GradeDataSet* gridpesquisa;
    QPushButton* BtnOk;
    QPushButton* BtnCancela;
    QPushButton* BtnPrimeiro;
    QPushButton* BtnAnterior;
    QPushButton* BtnProximo;
    QPushButton* BtnUltimo;

public slots:
    void FormActivate();
    void editcodigoKeyUp();
    void EditnomeKeyUp();
    void gridpesquisaTitleClick(const QString& campo);
    void BtnOkClick();
    void BtnCancelaClick();
    void BtnPrimeiroClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void BtnUltimoClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString mascara_;
    bool salvaLiterais_ = true;
    QChar branco_ = QLatin1Char('_');
    QVector<bool> literais_;  // per position of the displayed text
};
