#include "core/comum/ServicosImpressao.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <stdexcept>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GrupoDaPasta.h"
#include "platform/text/OperacaoCancelada.h"

using namespace Qt::StringLiterals;

void RelPrint(rpt::Report& Relatorio, const QString& arquivoPdf) {
    // The preview's export offers PDF only (the spreadsheet and rich-text
    // exports of the original preview are not part of this program).
    Relatorio.defaultFileDeviceType = u"PDF"_s;
    // The preview learns where to export when it is created, and the print
    // goes on when it closes; the report's own handlers run inside ours and
    // are back in place afterwards.
    struct Restaura {
        rpt::Report& r;
        std::function<void(rpt::PreviewWindow&)> criacao = r.onPreviewFormCreate;
        std::function<void(rpt::Report&)> fechamento = r.onPreviewFormClose;
        ~Restaura() {
            r.onPreviewFormCreate = criacao;
            r.onPreviewFormClose = fechamento;
        }
    } restaura{Relatorio};
    if (!arquivoPdf.isEmpty())
        Relatorio.onPreviewFormCreate = [&restaura, &arquivoPdf](rpt::PreviewWindow& previa) {
            if (restaura.criacao) restaura.criacao(previa);
            previa.setExportFileName(arquivoPdf);
        };
    // A request to end (a logout, kill) closes the preview as cancelled:
    // the user confirmed nothing, so neither the close handler's PDF and
    // publication nor what the print writes after the preview (its data
    // file, workbook, text export) may follow.
    Relatorio.onPreviewFormClose = [&restaura](rpt::Report& r) {
        if (db::terminoSolicitado()) throw OperacaoCancelada();
        if (restaura.fechamento) restaura.fechamento(r);
    };
    Relatorio.print();
}

void Tdm::RelPrint(rpt::Report& Relatorio) { ::RelPrint(Relatorio); }

void ImprimePDF(rpt::Report& Relatorio, const QString& Dispositivo, const QString& Arquivo) {
    struct Restaura {
        rpt::Report& r;
        bool dialogo = r.showPrintDialog;
        bool paraArquivo = r.allowPrintToFile;
        QString dispositivo = r.deviceType;
        QString arquivo = r.textFileName;
        ~Restaura() {
            // The report goes back to how its window left it, also after a
            // failure: the next print from the preview shows its dialog again.
            r.showPrintDialog = dialogo;
            r.allowPrintToFile = paraArquivo;
            r.deviceType = dispositivo;
            r.textFileName = arquivo;
        }
    } restaura{Relatorio};

    Relatorio.allowPrintToFile = true;
    Relatorio.showPrintDialog = false;
    Relatorio.textFileName = Arquivo;
    if (Dispositivo.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0) {
        Relatorio.deviceType = u"PDF"_s;
    } else {
        Relatorio.deviceType = Dispositivo;
        Relatorio.pdfAuthor = u"Tembrask"_s;
        Relatorio.pdfTitle = u"GORV"_s;
    }
    Relatorio.print();
    if (Dispositivo.compare(QLatin1String("PDF"), Qt::CaseInsensitive) != 0) restaura.dispositivo = u"Screen"_s;
}

QString PastaPaginasPDF(const QString& pastaAP, const QString& ano) {
    const QString pasta = arquivos::localiza(pastaAP, u"PAGINA/"_s + ano) + QLatin1Char('/');
    if (!arquivos::criaPastas(pasta))
        throw std::runtime_error(
            u"Não foi possível criar a pasta %1"_s.arg(QDir::toNativeSeparators(pasta)).toStdString());
    return pasta;
}

QString PastaPaginasPDF() { return PastaPaginasPDF(BuscaCaminho(u"AP"_s), AnoExercicio); }

QString SugestaoPdf(const QString& nome) {
    try {
        return arquivos::localiza(PastaPaginasPDF(), nome);
    } catch (const std::exception&) {
        return {};
    }
}

void GravaPDFPublica(rpt::Report& Relatorio, const QString& Arquivo, const QString& RREO_RGF, const QString& SIGLA,
                     const QString& TITULO, const QString& PERIODO) {
    const QString pasta = QFileInfo(Arquivo).absolutePath();
    if (!arquivos::criaPastas(pasta))
        throw std::runtime_error(
            u"Não foi possível criar a pasta %1"_s.arg(QDir::toNativeSeparators(pasta)).toStdString());
    ImprimePDF(Relatorio, u"PDF"_s, Arquivo);
    if (dm) dm->SALVA_WEB(RREO_RGF, SIGLA, TITULO, PERIODO, Arquivo);
}
