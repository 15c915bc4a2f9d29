#pragma once

// RREO annex VII, the primary result ("Resultado Primário"): the table of
// the bimester built on the year's database and, when the previous year's
// is connected, on that one for the same bimester of the year before; the
// previous-year column completed with the months typed into
// "ANX7_RP_P441.XML" (in reais, divided by the print's unit); the fiscal
// target of that file, edited on the "Parâmetros" panel and kept in reais;
// a two-part report (revenues, then expenses with the target and the
// year-end note). Each print writes "RREO_ANX07_462.XML" (with the
// previous-year column), "RREO_ANX7_REC_DES_ANT.XML" after a previous-year
// run, the TCE-MA staging file "QM58AX07MA.XML" and the text file
// "AN07-560.TXT".
//
// Opened by the RREO annex list under the form name "Form07".

#include <QProgressBar>
#include <QPushButton>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/digitacao/ArquivoEmEdicao.h"
#include "core/anexo/PainelValores.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class TForm07 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm07(QWidget* dono = nullptr);
    ~TForm07() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    QPushButton* BitBtn1;   // "Parâmetros"
    PainelValores* Panel4;  // the fiscal-target panel ("Confirmar" BitBtn2, "Fechar" BitBtn3)
    GradeValor* DBGrid1;    // its one editable cell, VALOR01 of the target row
    QProgressBar* progresso;

    ClientDataSet cdsReceita{QStringLiteral("cdsReceita")};
    ClientDataSet cdsDespesa{QStringLiteral("cdsDespesa")};
    ClientDataSet cdsDRP_Ant{QStringLiteral("cdsDRP_Ant")};
    ClientDataSet cdsMetas{QStringLiteral("cdsMetas")};

    // Data folder + "ANX7_RP_P441.XML".
    static QString ArquivoDigitado();

    // The typed file as this print reads it (LeDigitado): loaded, its
    // fields checked (none missing, the amounts numbers) and its formula
    // rows computed on the entry rule, in memory: the ordinary rows one
    // after the other (each sees the results before it), then the title rows
    // ("TI") all from the same values. A file that cannot be read is told
    // ("Exclu-a o arquivo ...", the offer to delete it) and the print stops
    // whatever the answer: nothing is written or exported. Closed when there
    // is no file.
    void LeDigitado();
    void CALCULADOS_FORMULA();
    void CALCULO_TITULOS();
    // The target row into cdsMetas (the file made first when missing), the
    // warning when it is not above 0, its staging row (LINHA 63, in the
    // print's unit).
    void Metas();
    // The previous-year columns: the previous year's ACUMULADA and
    // RP_NAO_PROCESSADO (rows 63 and 65 excepted), the staging rows, then the
    // typed months of the bimesters so far (as LeDigitado read them) divided
    // by the unit, added to ACUM_ANTER.
    void DRP_Calculo(int Bimestre);

    void BitBtn1Click();
    // "Confirmar": the target typed goes to the file (GravaValorDigitado).
    void BitBtn2Click();
    void BitBtn3Click();

    // The text file's data lines for the table `quadro` (whole, unfiltered).
    static QStringList LinhasArquivo(ClientDataSet& quadro, const Periodo& p);
    // "Jan a Abr 2012" for bimester 2 of 2012.
    static QString RotuloAcumulado(int bimestre, int ano);

protected:
    void AoMostrar() override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;

private:
    void MontaRelatorio();
    void CarregaMetas();
    // "Exclu-a o arquivo ..." and the question that deletes it.
    void OfereceExclusaoDigitado();

    PipelineDataSet ppDBPipRec{QStringLiteral("ppDBPipRec"), cdsReceita};
    PipelineDataSet ppDBPipDes{QStringLiteral("ppDBPipDes"), cdsDespesa};
    PipelineDataSet ppDBPipMeta{QStringLiteral("ppDBPipMeta"), cdsMetas};
    std::unique_ptr<rpt::Report> Relatorio;
    int ano_ = 0;
    int bimestre_ = 0;
    bool emDespesas_ = false;  // the report is printing its expense part
    ClientDataSet digitado_{QStringLiteral("cdsDigitado")};
    // The typed file as the print and the target's panel read it: each
    // writes only over what it read (another copy may save it meanwhile).
    digitacao::ArquivoEmEdicao digitadoLido_;
    digitacao::ArquivoEmEdicao metaLida_;
};

// The open annex VII window, if any (set and cleared by the frame).
extern TForm07* Form07;
