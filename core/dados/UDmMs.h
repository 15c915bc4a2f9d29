#pragma once
#include <QObject>
#include <QString>

// TCE-MS export data module: the annex-generated flags. It lives in the core
// so that the annex windows, which set the flags, do not depend on the export
// screen, which reads and clears them. It connects nothing.
//
// An annex window sets its flag after a print that completes, to the state of
// its `ckms` box; a print that fails leaves the flag as it was:
//     DMMS->ANX1 = ckms->isChecked();
class TDMMS : public QObject {
    Q_OBJECT
public:
    explicit TDMMS(QObject* parent = nullptr);

    // RREO annexes I to XVIII.
    bool ANX1 = false, ANX2 = false, ANX3 = false, ANX4 = false, ANX5 = false, ANX6 = false, ANX7 = false, ANX8 = false,
         ANX9 = false, ANX10 = false, ANX11 = false, ANX12 = false, ANX13 = false, ANX14 = false, ANX15 = false,
         ANX16 = false, ANX17 = false, ANX18 = false;
    // RGF annexes I to VII.
    bool RGF_ANX1 = false, RGF_ANX2 = false, RGF_ANX3 = false, RGF_ANX4 = false, RGF_ANX5 = false, RGF_ANX6 = false,
         RGF_ANX7 = false;
    bool GERA_5_6 = false;

    // The export's period and output folder, set by the export screen before
    // a run: `NUM_BIM` the bimester "1" to "6"; `BIM_3` the bimester is the
    // 3rd or the 6th (the semiannual RREO annexes are due); `QUAD` the RGF
    // period, 1 to 3 by four months or 1 to 2 by semester; `SEMESTRE` the RGF
    // run is by semester. `CAMINHOXML` is the folder of the last run that
    // passed its checks.
    QString CAMINHOXML;
    QString NUM_BIM;
    bool BIM_3 = false;
    int QUAD = 0;
    bool SEMESTRE = false;

    // The flag of RREO annex `n` (1 to 18) or RGF annex `n` (1 to 7), for the
    // export screen's loops; throws std::out_of_range for another number.
    bool& AnexoRREO(int n);
    bool& AnexoRGF(int n);

    // Every flag False, as the export screen leaves them before a run.
    void LimpaFlags();
};

// Created second at start-up (after `dm`, before `DMImg`); lives for the run.
extern TDMMS* DMMS;
