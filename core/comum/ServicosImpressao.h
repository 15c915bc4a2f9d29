#pragma once
#include <QString>

namespace rpt {
class Report;
}

// The print services every annex window uses: one preview behaviour, one PDF
// writer, one way of handing the PDF to publication.
//
// Calling order in an annex window:
//   Relatorio.onPreviewFormClose = [&](rpt::Report&) {
//       const QString arquivo = arquivos::junta(PastaPaginasPDF(), "STN_RREO_ANX012.PDF");
//       GravaPDFPublica(Relatorio, arquivo, "RREO", "RREO_ANX1",
//                       "Anexo 01 - Balanço Orçamentário", combomes->currentText());
//   };
//   RelPrint(Relatorio);   // returns after the preview closed and the PDF step ran

// Tdm.RelPrint: prints the report on its own device (the annex reports use
// the on-screen preview, from which the user prints or exports). The file
// kind preselected when the user exports from the preview is PDF; the
// preview's export starts at `arquivoPdf` (the annex's PDF in the year's page
// folder) when given. A preview closed by a request to end (a signal) is
// cancelled: the report's close handler does not run and OperacaoCancelada
// is raised, so nothing the user did not confirm is written.
void RelPrint(rpt::Report& Relatorio, const QString& arquivoPdf = {});

// Writes the report to the file without any dialog. Every caller passes
// "PDF" as the device; another device name prints the report on that device
// with the file as its output, then sets it back to the screen. The report's
// print-dialog setting and device are as before afterwards. Raises what the
// report raises (rpt::ReportError for a file that cannot be written).
void ImprimePDF(rpt::Report& Relatorio, const QString& Dispositivo, const QString& Arquivo);

// The year's page folder, BuscaCaminho("AP") + "PAGINA/" + AnoExercicio + "/",
// created with its missing parents. Raises std::runtime_error when it cannot
// be created.
QString PastaPaginasPDF();
QString PastaPaginasPDF(const QString& pastaAP, const QString& ano);

// Where the preview's export starts for the annex PDF `nome`: that file in
// the year's page folder, or nothing when the folder cannot be had (the
// failure is then told by the PDF step, after the preview).
QString SugestaoPdf(const QString& nome);

// The PDF and publication step of an annex window's preview-close handler:
// ImprimePDF(Relatorio, "PDF", Arquivo) (the file's folder is created when
// missing; an existing file is replaced), then Tdm.SALVA_WEB with the same
// file, which asks whether to publish it.
void GravaPDFPublica(rpt::Report& Relatorio, const QString& Arquivo, const QString& RREO_RGF, const QString& SIGLA,
                     const QString& TITULO, const QString& PERIODO);
