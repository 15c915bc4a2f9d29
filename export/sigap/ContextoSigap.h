#pragma once
#include <QString>
#include <functional>

// What every SIGAP file builder reads of the export screen: the screen's
// state (entity code, exercise year, period months, output folder), the data
// folder of the annex data files and the file bar it advances.
namespace sigap {

// The account most records carry.
inline const QString kContaPadrao = QStringLiteral("11251000000000000000");

struct ContextoSigap {
    QString CodEntidade;      // TABEMPRESA.CODAUDESP of the database's own entity
    QString AnoSIGAP;         // CADCLI.MEXER
    QString MesRGF;           // "04", "06", "08", "12"
    QString MesRREO;          // "02" .. "12"
    QString MesSemestreRREO;  // "06" or "12"
    QString PastaXML;         // output folder as typed, the prefix of every file name
    QString pastaDados;       // BuscaCaminho("D")

    // The file bar (P1 on the RGF tab, P3 on the RREO tab; the publication
    // file counts on P1): a new number of parts, one part more, and a chance
    // for the screen to repaint. Empty functions do nothing.
    std::function<void(int)> defineP1;
    std::function<void()> avancaP1;
    std::function<void()> processaEventos;
    // A step where no bar moves (a row of a file that has no bar): the run's
    // check of a request to end the program.
    std::function<void()> aoPasso;

    void barraP1(int partes) const {
        if (defineP1) defineP1(partes);
    }
    void avancaBarraP1() const {
        if (avancaP1) avancaP1();
    }
    void repinta() const {
        if (processaEventos) processaEventos();
    }
    void passo() const {
        if (aoPasso) aoPasso();
    }

    // The entity code zero-padded to four characters and cut to four.
    QString codigoEntidade() const;
    // AnoSIGAP + "-" + mes + "-" + its last day: "2012-08-31".
    QString movimento(const QString& mes) const;
};

}  // namespace sigap
