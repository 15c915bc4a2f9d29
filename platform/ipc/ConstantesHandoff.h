#pragma once
#include <QString>
#include <QStringList>

// Everything the suite's main module and this module must agree on for the
// login hand-off lives here and nowhere else: the cipher key, the token, the
// module-group codes, the name the main module listens under and the
// developer switch. The main-module peer (suite/peer) reads the same values.
namespace handoff {

// Window class of the suite's main module; the local socket carries its name.
inline constexpr char kClasseJanelaPrincipal[] = "TFrmPrincipalGORV8";

// Overrides the socket name (a bare name or a full path); tests and the demo
// point both sides at a private socket with it.
inline constexpr char kVariavelCanal[] = "LC101_GORV8_SOCKET";

// Key of the text cipher: four punctuation characters.
inline constexpr char kChave[] = "#%*!";

// Fixed token shared with the main module: 18 capital letters and digits. The
// request carries it followed by the hand-off window's handle.
inline constexpr char kToken[] = "GORV8LC101KW63STN7";

// Developer switch: second command-line parameter, compared exactly.
inline constexpr char kChaveDesenvolvedor[] = "qkirxn";

// Module-group code by executable file name (upper-cased). The original
// executable name stays in the table beside this program's own.
struct GrupoModulo {
    const char* executavel;
    const char* grupo;
};
inline constexpr GrupoModulo kGruposModulos[] = {
    {"KW63.EXE", "63"},
    {"LC101", "63"},
    {"LC101.EXE", "63"},
};

// Code of the executable whose file name is `nomeArquivo`; empty when it is
// not one of the suite's executables.
inline QString grupoDoExecutavel(const QString& nomeArquivo) {
    const QString nome = nomeArquivo.toUpper();
    for (const auto& g : kGruposModulos)
        if (nome == QLatin1String(g.executavel)) return QString::fromLatin1(g.grupo);
    return {};
}

}  // namespace handoff
