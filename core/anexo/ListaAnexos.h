#pragma once

// What the two annex lists share (the RREO list "FrmImprime" and the RGF list
// "FrmImprimeGF"): a maximized MDI child with a title panel, one path box
// `Edit1` for the TCE-MA workbook of clients in Maranhão or the folder of the
// text exports when those are switched on, and a list of annexes. A click on
// a line opens that annex's window modally over the backdrop, prints a
// one-page notice when the entity is a legislative body and the annex is the
// executive's to publish, or refuses the annexes only the federal government
// issues.
//
// The annex windows are opened by their form names, so a line whose window
// is not part of the program yet is shown disabled. The annex windows read
// the path box by the list's form name (CaixaCaminhoLista).
//
// A list is a `ListaAnexos` with its `Config`: its lines, the workbook key
// of "mulvane.ini", the captions and the legislative-entity rule's global.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <memory>

namespace rpt {
class Report;
}

class ListaAnexos : public QWidget {
    Q_OBJECT
public:
    // One line of the list.
    struct Linha {
        QString numero;         // "01"
        QString anexo;          // "Anexo I"
        QString demonstrativo;  // "Balanço Orçamentário"
        int imagem;             // 0 produced here, 1 federal government only
        QString nomeForm;       // the window opened; empty for federal-only lines
        bool resolucao;         // the opener sets ppResoPI (and ppResoPI1)
        // The notice printed for a legislative entity; empty title = none
        // (the window opens for every entity).
        QString tituloAviso, modeloAviso, artigoAviso;
    };

    struct Config {
        QString nomeForm;          // "FrmImprime"
        QString legenda;           // window caption
        QString subtitulo;         // second title line: "Relatório de Gestão Fiscal"
        QString chaveMulvane;      // "mulvane.ini" [PLANILHA] key: "TCEMA", "TCEMA_P632"
        QString tituloExportacao;  // the box's caption when the text export is on
        QString familiaAviso;      // the notice's PPENTIDADES
        const QList<Linha>* linhas;
        bool* legislativo;  // the list's legislative-entity global
    };

    ListaAnexos(const Config& config, QWidget* dono = nullptr);
    ~ListaAnexos() override;
    const QList<Linha>& linhas() const { return *config_.linhas; }

    // --- components ----------------------------------------------------------
    QWidget* pnlTitulo;
    QLabel* Image1;
    QLabel* TIT;
    QLabel* Label1;
    QWidget* pnlVisXLS;
    QGroupBox* RzGroupArq;
    QLineEdit* Edit1;
    QToolButton* spArquivo;
    QTreeWidget* ListView1;
    QPushButton* BitFechar;
    // The notice of the legislative entities (also printed by the TCE-MS
    // export screen): labels PPCLIENTE, PPMUNICIPIO, PPENTIDADES,
    // PPRELATORIO, PPMODELO, PPARTIGO, PPBIMESTRE; memo ppMemo1.
    rpt::Report& relatorio() { return *relatorio_; }

    // --- handlers --------------------------------------------------------------
    void FormCreate();
    void ListView1Click();
    void spArquivoClick();
    void BitFecharClick();

    // Fills the notice for a line's annex and prints it (preview).
    void ImprimeAviso(const Linha& linha);
    // Opens an annex window by its form name, over the backdrop, and frees it.
    void AbreAnexo(const QString& nomeForm, bool resolucao);
    // Enables the lines that can do something now: federal-only lines (they
    // answer with a message), lines whose window is registered, and every
    // line with a notice when the entity is legislative.
    void AtualizaLinhas();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    static QString ValorExportLRF();
    void MontaRelatorio();
    Config config_;
    std::unique_ptr<rpt::Report> relatorio_;
};
