#pragma once

// RREO annex XI, credit-operation revenue against capital expense (the
// golden rule): six fixed rows in three tables (revenue, expense, result),
// each computed by its own summing statement (uRREO_ANX11). Each print
// writes "QUADROXI633R.XML", "QUADROXI633D.XML" and "QUADROXI633A.XML"
// (read by the annex XVIII summary and the TCE-MS export), their SIGAP twins
// in SIGAP mode, the TCE-MA cells and the text file "AN11-560.TXT".
//
// Opened by the RREO annex list, the TCE-MS screen and the SIGAP screen
// under the form name "Form11_Novo".

#include <QProgressBar>
#include <array>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"
#include "rreo/anexo11/uRREO_ANX11.h"

class TForm11_Novo : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm11_Novo(QWidget* dono = nullptr);
    ~TForm11_Novo() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progresso;
    ClientDataSet cdsReceitas{QStringLiteral("cdsReceitas")};
    ClientDataSet cdsDespesas{QStringLiteral("cdsDespesas")};
    ClientDataSet cdsApuracao{QStringLiteral("cdsApuracao")};

    // The fields of the three tables.
    static QList<FieldDef> Campos();

    // Appends row ORDEM (its values computed for the last print) to the table
    // of QUADRO ("1" revenue, "2" expense, "3" result). FILTRO is not used.
    void Inclui_Conta(const QString& QUADRO, const QString& ORDEM, const QString& NOME, const QString& EXPORTAR,
                      const QString& FILTRO, const QString& LINHAMA);

    // The text file's data lines: "Rec" for the revenue rows and "Des" for
    // the expense rows with an export code; the result is not exported.
    static QStringList LinhasArquivo(ClientDataSet& receitas, ClientDataSet& despesas, const Periodo& p);

protected:
    void GeraQuadros(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;

private:
    void MontaRelatorio();

    PipelineDataSet ppReceitas{QStringLiteral("ppReceitas"), cdsReceitas};
    PipelineDataSet ppDespesas{QStringLiteral("ppDespesas"), cdsDespesas};
    PipelineDataSet ppApuracao{QStringLiteral("ppApuracao"), cdsApuracao};
    std::unique_ptr<rpt::Report> Relatorio;
    std::array<uRREO_ANX11::Valores, 7> valores_{};
};

// The open annex XI window, if any (set and cleared by the frame).
extern TForm11_Novo* Form11_Novo;
