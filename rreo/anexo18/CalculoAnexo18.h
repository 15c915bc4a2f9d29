#pragma once
// The simplified summary of the RREO (annex XVIII): chosen lines of the data
// files the other annex windows wrote for the same bimester, copied into
// "ANX17_RESUMO.XML" with a few ratios, the two annex XI lines, annex XIV
// recomputed from the database, and the remaining payables of each power.
// Every amount is taken as its source file holds it; the window's checks
// (ConferenciaAnexo18.h) make sure those files are of this bimester and in
// R$ 1.
//
//   anexo18::ConfereArquivos(e);  // messages and OperacaoCancelada when one is missing or stale
//   CalculoAnexo18 c;
//   c.Abre_Anexos(e, progresso);  // sources loaded, annex XIV recomputed
//   c.Gera_XML(e);                // the summary file rebuilt, payables appended
#include <QString>

#include "core/anexo/Progresso.h"
#include "platform/dataset/ClientDataSet.h"

namespace db {
class Conexao;
}

class CalculoAnexo18 {
public:
    struct Entrada {
        int ano = 0;
        int bimestre = 0;                // 1..6
        QString pasta;                   // the year's data folder
        QString estado;                  // CADCLI.EST
        db::Conexao* Conexao = nullptr;  // the year's database, for annex XIV
    };

    // The source file `nome` of the data folder (an existing file in any case).
    static QString Arquivo(const Entrada& e, const QString& nome);

    // Loads the source files and recomputes annex XIV (1 January to the
    // bimester's end, R$ 1) on e.Conexao; no database raises
    // anexo::ErroEntrada.
    void Abre_Anexos(const Entrada& e, const anexo::Progresso& progresso = {});
    // Rebuilds the summary file from its fixed lines and fills them; then
    // appends the payables (Insere_Restos) and writes it whole, under the
    // file's lock (arquivos::TravaArquivo).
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
