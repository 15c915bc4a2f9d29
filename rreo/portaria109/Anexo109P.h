#pragma once

// The annual tables of STN ordinance 109 ("Quadro dos Dados Contábeis
// Consolidados Municipais"): the window `TFrmImprime109P` (form
// "FrmImprime109P"), never shown. The main window's "ANEXO 101" button
// creates it and clicks `btncalcula`, which
//  1. asks "Deseja recalcular?" when the three data files exist (any one
//     missing: everything is recalculated without the question), and on Yes
//     rebuilds them under the wait dialog: the blocks, the balance sheet's
//     account sums and formulas (not with the audit-court ledger, whose
//     month-14 list is the balance sheet), all in memory, the three files
//     written together at the end (ArquivosPortaria109.h), so that a run
//     that fails leaves the earlier files as they were;
//  2. prints the report of seven sections, each on pages of its own:
//     balance-sheet assets and liabilities, revenue, expense by category
//     (four nested groups whose headers carry their sums), expense by
//     function, and the remaining payables by category and by function;
//     the preview's "Exportar PDF" starts at "Portaria 109.PDF" in the
//     year's page folder.
// A database error or a data file that cannot be read ends the run with its
// message; the cursor is restored and the datasets closed on every path.

#include <QDialog>
#include <memory>

#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class QLabel;
class QPushButton;
namespace rpt {
class Report;
}

class TFrmImprime109P : public QDialog {
    Q_OBJECT
public:
    explicit TFrmImprime109P(QWidget* dono = nullptr);
    ~TFrmImprime109P() override;

    QLabel* Label1;           // "Imprimir Anexos da Portaria 109 - STN"
    QPushButton* btncalcula;  // "Calcular"

    ClientDataSet QueryPatrimonial{QStringLiteral("QueryPatrimonial")};
    ClientDataSet QueryPatrimonialPassivo{QStringLiteral("QueryPatrimonialPassivo")};
    ClientDataSet QueryReceita{QStringLiteral("QueryReceita")};
    ClientDataSet QueryDespesa{QStringLiteral("QueryDespesa")};
    ClientDataSet QueryFuncao{QStringLiteral("QueryFuncao")};
    ClientDataSet cdsDespCatRP{QStringLiteral("cdsDespCatRP")};
    ClientDataSet cdsDespFunRP{QStringLiteral("cdsDespFunRP")};

    void btncalculaClick();
    // The budget and payables part: headers of sections 2 to 7, the
    // question and, when recalculating, the whole run (the three files).
    void anexo1();
    // The balance-sheet part: header of section 1, the balance sheet loaded.
    void anexo1b();

private:
    void MontaRelatorio();
    void Cabecalhos(int primeira, int ultima);
    void CarregaRelatorio();
    void FechaDataSets();

    PipelineDataSet ppPatrimonial{QStringLiteral("ppPatrimonial"), QueryPatrimonial};
    PipelineDataSet ppPassivo{QStringLiteral("ppPassivo"), QueryPatrimonialPassivo};
    PipelineDataSet ppReceita{QStringLiteral("ppReceita"), QueryReceita};
    PipelineDataSet ppDespesa{QStringLiteral("ppDespesa"), QueryDespesa};
    PipelineDataSet ppFuncao{QStringLiteral("ppFuncao"), QueryFuncao};
    PipelineDataSet ppDespCatRP{QStringLiteral("ppDespCatRP"), cdsDespCatRP};
    PipelineDataSet ppDespFunRP{QStringLiteral("ppDespFunRP"), cdsDespFunRP};
    std::unique_ptr<rpt::Report> Relatorio;
    bool recalcula_ = false;
};
