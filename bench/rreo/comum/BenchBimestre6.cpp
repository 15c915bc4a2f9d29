// Times every RREO annex of bimester 6 printed as its window prints it, one
// after the other in one process, on a demo installation made at a chosen
// scale: each annex's time and share, the total, and the time spent on the
// payables, with the payables read from the procedure by every statement,
// computed once per print, and computed once for the whole bimester.
//
// Usage: bench_bimestre6 [scale] [installation folder] [rounds] [ways]
//   scale 10 and 1 round by default; a folder that already holds an
//   installation is used as it is.
//   ways: which of the three to time, "0" every statement on the procedure,
//   "1" one run per print, "2" the whole period in one run (all by default).
#include <QApplication>
#include <QTemporaryDir>

#include "bench/comum/ImpressaoPeriodo.h"
#include "bench/comum/InstalacaoBancada.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo14/UnitRel14.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "rreo/anexo17/uPPP.h"
#include "rreo/anexo18/UnitRel18.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    const int voltas = bancada::repeticoes(argc, argv, 1);
    bancada::ImpressaoPeriodo impressao;
    const int b6 = 5;  // the sixth bimester in the windows' lists
    using bancada::anexoDoPeriodo;
    impressao.mede("RREO, 6o bimestre (escala " + QByteArray::number(instalacao.escala) + ")",
                   {
                       anexoDoPeriodo<TForm01>("I", b6),
                       anexoDoPeriodo<TForm02>("II", b6),
                       anexoDoPeriodo<TForm03>("III", b6),
                       anexoDoPeriodo<TFQuadroV_577>("V", b6),
                       anexoDoPeriodo<TForm06>("VI", b6),
                       anexoDoPeriodo<TForm07>("VII", b6),
                       anexoDoPeriodo<TForm09>("IX", b6),
                       anexoDoPeriodo<TFQuadroX_577>("X", b6),
                       anexoDoPeriodo<TForm11_Novo>("XI", b6),
                       anexoDoPeriodo<TForm13>("XIII", 0),
                       anexoDoPeriodo<TForm14>("XIV", 0),
                       anexoDoPeriodo<TForm16>("XVI", 1),
                       anexoDoPeriodo<TfrmPPP>("XVII", b6),
                       anexoDoPeriodo<TForm17>("XVIII (resumo)", b6),
                   },
                   voltas, bancada::ImpressaoPeriodo::modosDaLinha(argc, argv));
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
