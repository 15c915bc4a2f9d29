// Times every RGF annex of the third four-month period, for the executive,
// printed as its window prints it, one after the other in one process, on a
// demo installation made at a chosen scale: each annex's time and share, the
// total, and the time spent on the payables, with the payables read from the
// procedure by every statement, computed once per print, and computed once
// for the whole period.
//
// Usage: bench_quadrimestre3 [scale] [installation folder] [rounds] [ways]
//   scale 10 and 1 round by default; a folder that already holds an
//   installation is used as it is. Annexes I to IV and VII read RREO annex
//   III's RCL file of the period: run bench_bimestre6 on the folder first.
//   ways: which of the three to time, "0" every statement on the procedure,
//   "1" one run per print, "2" the whole period in one run (all by default).
#include <QApplication>
#include <QTemporaryDir>

#include "bench/comum/ImpressaoPeriodo.h"
#include "bench/comum/InstalacaoBancada.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo05/Unit559Rel05.h"
#include "rgf/anexo06/Unit559Rel06.h"
#include "rgf/anexo07/Unit559Rel08.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    const int voltas = bancada::repeticoes(argc, argv, 1);
    bancada::ImpressaoPeriodo impressao;
    const int q3 = 2;  // the third four-month period
    using bancada::anexoDoPeriodo;
    // Annexes V and VI cover the year: no period to preset.
    impressao.mede("RGF, 3o quadrimestre, Poder Executivo (escala " + QByteArray::number(instalacao.escala) + ")",
                   {
                       anexoDoPeriodo<TFGR_577_Anx01>("I", q3),
                       anexoDoPeriodo<TFGF_Anx02>("II", q3),
                       anexoDoPeriodo<TFGF_Anx03>("III", q3),
                       anexoDoPeriodo<TFGF_Anx04>("IV", q3),
                       anexoDoPeriodo<TFGF_Anx05>("V", 0, 0, false),
                       anexoDoPeriodo<TFGF_Anx06>("VI", 0, 0, false),
                       anexoDoPeriodo<TFGF_Anx07>("VII (resumo)", q3),
                   },
                   voltas, bancada::ImpressaoPeriodo::modosDaLinha(argc, argv));
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
