#pragma once
// The simplified summary of the RREO (annex XVIII): chosen lines of the data
// files the other annex windows wrote for the same bimester, copied into
// "ANX17_RESUMO.XML" with a few ratios, the two annex XI lines, annex XIV
// recomputed from the database, and the remaining payables of each power.
// Every amount is taken as its source file holds it; the checks make sure
// those files are of this bimester and in R$ 1.
//
//   CalculoAnexo18 c;
//   c.ConfereArquivos(e);          // messages and OperacaoCancelada when one is missing or stale
//   c.Abre_Anexos(e, progresso);  // sources loaded, annex XIV recomputed
//   c.Gera_XML(e);                // the summary file rebuilt, payables appended
#include <QString>

#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"

class CalculoAnexo18 {
public:
    struct Entrada {
        int ano = 0;
        int bimestre = 0;  // 1..6
        QString pasta;     // the year's data folder
        QString estado;    // CADCLI.EST
    };

    // The file checks of the print, in order: annex I (revenue, expense),
    // the RCL store and the bimester's RCL, annexes V, VI, VII, IX and XVI:
    // a missing one (or an RCL of 0) is told and the print stops
    // (OperacaoCancelada). Then a file of VI, VII, IX or XVI printed for
    // another period or not in R$ 1 stops it naming the annex. Last, a
    // missing annex XI file is only warned about (its line is left out).
    void ConfereArquivos(const Entrada& e);

    // Loads the source files and recomputes annex XIV (1 January to the
    // bimester's end, R$ 1) on dm->Conexao.
    void Abre_Anexos(const Entrada& e, const anexo::Progresso& progresso = {});
    // Rebuilds the summary file from its fixed lines and fills them; then
    // appends the payables (Insere_Restos) and saves it.
    void Gera_XML(const Entrada& e);
    void Insere_Restos(const Entrada& e);

    QString ArquivoResumo(const Entrada& e) const;

    ClientDataSet cdsAnx01_C{QStringLiteral("cdsAnx01_C")};
    ClientDataSet cdsAnx01_D{QStringLiteral("cdsAnx01_D")};
    ClientDataSet cdsAnx03{QStringLiteral("cdsAnx03")};
    ClientDataSet cdsAnx05{QStringLiteral("cdsAnx05")};
    ClientDataSet cdsAnx06{QStringLiteral("cdsAnx06")};
    ClientDataSet cdsAnx07{QStringLiteral("cdsAnx07")};
    ClientDataSet cdsAnx11_Loc{QStringLiteral("cdsAnx11_Loc")};
    ClientDataSet cdsAnx11{QStringLiteral("cdsAnx11")};  // the two annex XI lines
    ClientDataSet cdsAnx14{QStringLiteral("cdsAnx14")};
    ClientDataSet cdsAnx16{QStringLiteral("cdsAnx16")};
    ClientDataSet cdsRP{QStringLiteral("cdsRP")};
    ClientDataSet cdsAnx17{QStringLiteral("cdsAnx17")};

    // The file names the checks and the loads use.
    static const QString kAnexo1Receita, kAnexo1Despesa, kRCL, kAnexo5, kAnexo6, kAnexo7, kAnexo9, kAnexo11R, kAnexo11D,
        kAnexo16;
};
