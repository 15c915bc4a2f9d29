// Times the print of annex XVII (the window's print button: both typed
// tables saved, the report laid out) with the "ESPECIFICAÇÃO" table holding a
// quarter, half and all of the rows asked for, the table shown in its grid
// as the user has it, and prints rows, file size, time and time per row:
// the last column stays flat when the print is linear in the rows.
//
// Usage: bench_anexo17 [rows] [installation folder]
//   140000 rows by default (a file of about 20 MB); the demo installation of
//   scale 1 in a temporary folder when none is given.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/comum/InstalacaoBancada.h"
#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/UDmMs.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo17/uPPP.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

// The "ESPECIFICAÇÃO" table with `linhas` rows: long titles and every amount.
void escreveTabela(int linhas) {
    ClientDataSet cds;
    cds.SetFieldDefs(TfrmPPP::CamposESP());
    cds.CreateDataSet();
    for (int i = 1; i <= linhas; ++i) {
        cds.Append();
        cds.FieldByName(u"SEQ"_s).SetAsInteger(i);
        cds.FieldByName(u"TITULO"_s).SetAsString(u"Contrato de parceria público-privada número %1"_s.arg(i));
        cds.FieldByName(u"SALDO_INICIAL"_s).SetAsFloat(1000.0 + i);
        cds.FieldByName(u"BIMESTRE"_s).SetAsFloat(10.5 * i);
        cds.FieldByName(u"ACUMULADA"_s).SetAsFloat(21.25 * i);
        cds.FieldByName(u"SALDO"_s).SetAsFloat(1000.0 + 31.75 * i);
        cds.Post();
    }
    cds.SaveToFile(TfrmPPP::ArquivoESP());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int total = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 140000;
    // The installation's scale does not matter here: the smallest.
    char escala[] = "1";
    char* args[] = {argv[0], escala, argc > 2 ? argv[2] : nullptr};
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc > 2 ? 3 : 2, args, temporaria);
    if (!instalacao.ok) return 1;
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();
    TDMMS ms;
    DMMS = &ms;
    int previas = 0;
    rpt::setPreviewRunner([&previas](rpt::PreviewWindow&) { ++previas; });

    std::printf("%10s %10s %10s %14s\n", "linhas", "MB", "segundos", "us por linha");
    for (const int linhas : {total / 4, total / 2, total}) {
        escreveTabela(linhas);
        TfrmPPP w;
        w.show();
        w.combomes->setCurrentIndex(2);
        emit w.combomes->activated(2);
        QElapsedTimer t;
        t.start();
        w.BtnImprimirClick();
        const double ms = double(t.elapsed());
        if (w.cdsXML_ESP.RecordCount() != linhas || previas == 0) {
            std::fprintf(stderr, "a impressão não foi até o fim: %s\n", qPrintable(respostas.textos().join(u" | "_s)));
            return 1;
        }
        std::printf("%10d %10.1f %10.2f %14.1f\n", linhas, QFileInfo(TfrmPPP::ArquivoESP()).size() / 1048576.0,
                    ms / 1000.0, ms * 1000.0 / linhas);
        std::fflush(stdout);
    }
    DMMS = nullptr;
    rpt::setPreviewRunner({});
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
