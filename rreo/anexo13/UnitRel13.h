#pragma once

// RREO annex XIII, the actuarial projection of the entity's own pension
// scheme: nothing from the database. The user types the projection, year by
// year, into the grid of the "Parâmetros" panel; it is kept in reais in
// "ANX13_RREO_RJ36.XML" (75 years from the year before the exercise on), and
// printed once a year. Each print writes the table as printed (in the
// print's unit) to "ANX13_RREO.XML"; opened by the TCE-MS screen also
// "ANX13_RREO_MS.XML", by the SIGAP screen "ANX13_RREO_SIGAP.XML", both in
// reais. There is no text file: a notice says so where the others are made.
// Closing the grid writes only over the file it read: when another copy of
// the program saved it meanwhile, the user is asked whether to read it again
// (digitacao::GravaDigitado) and the grid stays open.
//
// Opened by the RREO annex list, the TCE-MS and the SIGAP screens under the
// form name "Form13".

#include <QDateEdit>
#include <QPushButton>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/digitacao/ArquivoEmEdicao.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class GradeEdicao;

class TForm13 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm13(QWidget* dono = nullptr);
    ~TForm13() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    QPushButton* BitBtn1;    // "Parâmetros": opens and closes the grid
    QDateEdit* EvDateEdit1;  // "Data da Avaliação:", today at each show
    QWidget* Panel4;         // the grid's panel, hidden at first
    GradeEdicao* DBGrid;     // the typed projection

    // ANO, RECEITA, DESPESA, RESULTADO (= RECEITA − DESPESA, computed at each
    // post), SALDO; index "INDICE" on ANO.
    ClientDataSet cdsAnx13{QStringLiteral("cdsAnx13")};

    // Data folder + "ANX13_RREO_RJ36.XML".
    static QString ArquivoDigitado();
    // The empty typed file in `Dir` when it has none (true when made).
    static bool Cria_Tabela_Anx13_RJ36(const QString& Dir);
    // The 75 years from `ANO` on exist in `Q` (open): the missing ones are
    // appended with 0, the others keep their amounts.
    static void Incluir_Anx13(ClientDataSet& Q, int ANO);
    void Incluir_Anx13_Rel(int ANO) { Incluir_Anx13(cdsAnx13, ANO); }

    // The typed file into cdsAnx13 (all rows, in year order). Raises the
    // file's error when it cannot be read; cdsAnx13 is then closed.
    void CarregaDigitado();

    void BitBtn1Click();
    bool GradeAberta() const;
    void AcertaGrid();

    // "PERIODO: 2011 a 2085" for the exercise 2012.
    static QString TextoPeriodo(int ano);
    // Note 1 of the report for the evaluation date's text.
    static QString TextoNota1(const QString& data);

public slots:
    // Closing with the grid open keeps what was typed, as closing the grid does.
    void reject() override;

protected:
    void AoMostrar() override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void RotulosCliente(const Periodo& p, const QString& cliente) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo&) override { return {}; }
    void DepoisDaImpressao(const Periodo& p) override;

private:
    void MontaRelatorio();
    void AbreGrade();
    // True when the grid closed; `fechando`: the window is closing.
    bool FechaGrade(bool fechando);
    void CriaDigitadoSeFaltar();

    PipelineDataSet ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsAnx13};
    digitacao::ArquivoEmEdicao edicao_;  // the typed file as the grid read it
    std::unique_ptr<rpt::Report> Relatorio;
};

// The open annex XIII window, if any (set and cleared by the frame).
extern TForm13* Form13;
