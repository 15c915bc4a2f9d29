#pragma once
#include <QString>
#include <functional>

// The demo installation: a folder that stands for the suite's installation,
// with the program's "gorv.ini" at its root (point LC101_EXE_DIR at it) and
// the data tree under "GORV_8":
//
//   <destino>/gorv.ini                    local mode, embedded engine
//   <destino>/GORV_8/ARQ<ano>/GORV<ano>.FDB
//   <destino>/GORV_8/ARQ<ano-1>/GORV<ano-1>.FDB
//   <destino>/GORV_8/ARQ<ano>/PublicacaoSIGAP.XML   (RO: the SIGAP export's
//                                         publication data)
//   <destino>/GORV_8/TABDEF/              page catalogs and banners
//   <destino>/GORV_8/EXPORTA/             folder of the text exports (PUBLICA)
//   <destino>/GORV_8/PAGINA/<ano>/        published PDFs and the treasury pages
//   <destino>/GORV_8/PAGINA/<ano-1>/      the previous year's published annexes
//                                         (examples) and its treasury pages
//
// The same options always give the same data.
namespace demo {

struct OpcoesDemo {
    QString destino;
    int ano = 2012;  // exercise year; the previous one is made too
    int escala = 1;  // multiplies the volume (benchmarks)
    QString estado = QStringLiteral("GO");
    quint64 semente = 2012;
    bool sobrescrever = false;  // replace an existing destination
    // Progress lines ("GORV2012.FDB: CONDIA 45%"). It may raise to stop
    // the build (the generator's end on a signal): the exception passes,
    // with the half-built folder removed.
    std::function<void(const QString&)> progresso;
};

// Builds the installation in a temporary folder next to the destination and
// moves it into place only when everything worked, so a failure leaves
// nothing half made. An existing destination is refused unless
// `sobrescrever` is set (an empty folder is not "existing").
// Returns an empty text on success, otherwise the reason.
QString criaInstalacaoDemo(const OpcoesDemo& opcoes);

}  // namespace demo
