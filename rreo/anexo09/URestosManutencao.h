#pragma once

// "Manutenção de Restos a Pagar": the classification of prior-year
// commitments in the previous structure (budget unit CODLO_ANT, category
// CATEC_ANT, functional code CFPRO_ANT, resource source FRG, application
// code VINGRUPO / VINCODIGO), which annex IX reports by power and body and
// the São Paulo audit court (AUDESP) requires in its own chart.
//
// The grid marks in red the unit and category cells that fail (ERROCODLO,
// ERROCATEC); F1 and F2 pick a unit or a category; every saved row is
// written at once, with the FRESPA update, in one transaction (committed, or
// rolled back with the change kept in the grid). "Corrigir p/ 99" completes
// the categories in error with sub-element 99; "Imprimir Erros" (São Paulo
// clients) writes and prints the listing "RPAUDESP.TXT". When the window
// goes, the cancellation entries take the classification of the commitment
// they cancel.
//
// Created by the annex IX window's "Restos" button (UnitRel09).

#include <QCheckBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <functional>
#include <memory>

#include "core/dados/DataSetConsulta.h"
#include "platform/report/ReportPipeline.h"

class GradeEdicao;
class TFrmLocalizadespesa;
namespace rpt {
class Report;
}

class TfrmrestosManu : public QDialog {
    Q_OBJECT
public:
    explicit TfrmrestosManu(QWidget* dono = nullptr);
    ~TfrmrestosManu() override;

    // The prior-year commitments (DESPES with the supplier's NOME), written
    // back by PKEMP; NOME never.
    DataSetConsulta Query1{QStringLiteral("Query1")};

    GradeEdicao* DBGrid1;
    QPushButton* BitBtn1;      // "Corrigir p/ 99"
    QCheckBox* CKCASCATA;      // "Visualizar apenas Erros"
    QPushButton* btnimprime;   // "Imprimir Erros", São Paulo only
    QPushButton* BtnImprimir;  // "&Ok"
    QPushButton* btncancel;    // "&Cancela"
    QLabel* lblEmpenho;
    QLabel* lblFornecedor;
    QLabel* lblValor;
    QLabel* lblHistorico;

    // 1 while "Corrigir p/ 99" runs: the validation before a save is skipped.
    int Tag = 0;

    // --- the AUDESP rule ----------------------------------------------------
    enum class ErroAudesp { Nenhum, InformeSubelemento, NaoExiste };
    // "3" + category, group, modality, element and sub-element of a category
    // "9.9.99.99.99" run together (9 characters); a shorter category gives
    // the digits it has.
    static QString ContaAudesp(const QString& catec);
    // The category against the court's expense accounts (BALCO -> TIPO, "S"
    // synthetic): found and analytic is valid, found and synthetic lacks its
    // sub-element; missing, its nearest parent decides (digits zeroed from
    // the right, within the code's own length).
    static ErroAudesp RegraAudesp(const QString& catec, const QHash<QString, QString>& contas);
    // ERROCATEC: empty; outside São Paulo, without its modality; in São
    // Paulo, shorter than 5 characters or failing the AUDESP rule.
    static bool CategoriaComErro(const QString& catec, const QString& estado, const QHash<QString, QString>& contas);

    // --- handlers -----------------------------------------------------------
    void FormShow();
    void Query1CalcFields(ClientDataSet& d);
    void Query1BeforePost(ClientDataSet& d);
    void Query1AfterPost(ClientDataSet& d);
    // F1 (unit) or F2 (category) in the grid: the picker, and the choice
    // into the row, left in edit.
    void DBGrid1KeyDown(int tecla);
    void CKCASCATAClick();
    void BitBtn1Click();
    void btnimprimeClick();
    void BtnImprimirClick();
    void btncancelClick();

    // How the picker is shown (tests answer it); the modal result.
    std::function<int(TFrmLocalizadespesa&)> mostraLocaliza;

    // The error listing's lines (without line ends), for the current rows
    // of the database.
    QStringList LinhasErros();
    // Data folder + "RPAUDESP.TXT".
    static QString ArquivoErros();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormCreate();
    void FormDestroy();
    void mostraAtual();
    void carregaContas(QHash<QString, QString>& contas);
    void montaRelatorio();

    QSet<QString> unidades_;          // QRCODLO: TABUNIDADE.CODLO
    QHash<QString, QString> contas_;  // QRAUX1: CONPLA_TCE "3%" BALCO -> TIPO
    QString estado_;
    bool mostrada_ = false;
    rpt::RowsPipeline ppLinhas{QStringLiteral("ppLinhas"), {QStringLiteral("LINHA")}};
    rpt::RowsPipeline ppCliente{QStringLiteral("ppCliente"), {QStringLiteral("CLNT1")}};
    std::unique_ptr<rpt::Report> relatorio;
};

// The open classification window, if any (set by the annex IX window).
extern TfrmrestosManu* frmrestosManu;
