#pragma once

// The fixed-width text export of an annex ("AN01-560.TXT"): the gate that
// decides whether it runs and where, and the file itself (Windows-1252,
// CR LF, written whole through one atomic write).
//
// The gate: PARAMORC.EXPORTLRF is "S", "gorv.ini" exists and its
// EXPORTACAO/PUBLICA folder (the path the annex list stores from its box) is
// filled in. A folder that does not exist is told to the user: the file was
// not written, and why.

#include <QString>
#include <QStringList>

class QWidget;

class ExportacaoTexto {
public:
    // Where the export goes: `ativa` false when it is switched off (EXPORTLRF
    // not "S", no "gorv.ini", no folder filled in); `pasta` the folder.
    struct Destino {
        bool ativa = false;
        QString pasta;
    };
    // Reads the gate from the database (`dm->QrAux`) and "gorv.ini".
    static Destino LeDestino();

    // Writes `linhas` (the header first) as `nome` into `pasta` and tells
    // the user where ("Arquivo Gerado Com Sucesso!"). Returns the path.
    // Raises arquivos::ErroGravacao when the file cannot be written; the
    // previous file then stays as it was.
    static QString GravaArquivoTexto(const QString& pasta, const QString& nome, const QStringList& linhas);

    // True when the destination folder exists; otherwise the user is told
    // that `nome` was not written and why (the message below).
    static bool PastaExiste(const Destino& destino, const QString& nome, QWidget* dono = nullptr);
    // "O arquivo AN01-560.TXT não foi gerado: a pasta de exportação ... não existe. ..."
    static QString MensagemPastaInexistente(const QString& nome, const QString& pasta);
};
