#pragma once

// What distinguishes one annex window from another, in the order of a
// frame-values table: its names, its options, its TCE-MA workbook, its PDF
// and publication, its help topic, its text export and the report labels
// the frame sets at each print. A window states it as one constant record
// (JanelaAnexo::Familia); the frame and its print steps read it.

#include <QString>
#include <QStringList>

struct FamiliaAnexo {
    // Which statement the annex belongs to: its publication kind, the header
    // of its text export and its TCE-MS flag (TDMMS::AnexoRREO / AnexoRGF).
    enum class Demonstrativo { RREO, RGF };

    // Report component names the frame sets at each print.
    struct Rotulos {
        QStringList periodo{};        // the period text
        QStringList cliente{};        // the client's name (the first is the workbook's A4)
        QStringList regioesPI{};      // TCE-PI regions, shown only in the TCE-PI layout
        QStringList periodoPI{};      // their period labels: the reference text
        QStringList cabecalhosSTN{};  // standard title blocks, hidden in the TCE-PI layout
        QStringList unidade{};        // "R$ Milhares" / "R$ 1"
        QStringList portaria{};       // DescPortaria
        QStringList acumulado{};      // accumulated-column captions: "JAN A ABR 2012"
    };

    // window class / form name / caption; title panel
    QString nomeForm{};  // "Form01", "FGF_Anx03"
    QString legenda{};   // "Anexo I"
    QString titulo{};    // "Balanço Orçamentário"
    int numero = 0;      // annex number: PDF name, TCE-MS flag
    Demonstrativo demonstrativo = Demonstrativo::RREO;
    // layout choice items (state "PI")
    QStringList itensRG{};  // {"ANEXO 1 STN", "ANEXO 25 TCE-PI"}
    // options: "Considerar o Empenhado como Liquidado" (annexes I, II,
    // V, VII, X, XVI); the frame owns it, its year-end rule (the period
    // control's ultimoDoAno) and the year-end note (EmpenhadoComoLiquidado).
    bool temChValor = false;
    // TCE-MA staging file in the data folder ("QM58AX01MA.XML"; empty =
    // none), the list window whose "Edit1" holds the workbook's path,
    // the sheet and its fixed cells.
    QString arquivoXML{};
    QString nomeLista = QStringLiteral("FrmImprime");
    QString planilha{};  // "Anexo I - BO"; empty = no workbook
    QString celulaCliente = QStringLiteral("A4");
    QString celulaPeriodo = QStringLiteral("A8");
    QString celulaUnidade{};  // "J10"
    QString celulaFonte{};    // "A112"
    // The question before the workbook; empty = "Deseja Exportar os Dados
    // para a Planilha do TCE ?" with its note.
    QString perguntaPlanilha{};
    // PDF name pattern (PeriodoAnexo::nomePdf): %1 annex, %2 period code, %3 kind suffix
    QString padraoPdf = QStringLiteral("STN_RREO_ANX%1%2.PDF");
    // publication code and title
    QString codigoPublicacao{};  // "RREO_ANX1"
    QString tituloPublicacao{};  // "Anexo 01 - Balanço Orçamentário"
    // help topic
    QString topicoAjuda{};        // "::/RREO_577_ANEXO_I.htm"
    QString topicoAjudaAudesp{};  // when the audit-court ledger is used (UsaAudesp "S"); empty = the same
    // text-export file; empty = none
    QString arquivoTexto{};  // "AN01-560.TXT"
    // report labels set by the frame
    Rotulos rotulos{};
    QString legendaFechar = QStringLiteral("Fechar");
};
