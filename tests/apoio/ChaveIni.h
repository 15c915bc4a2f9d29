#pragma once
// Whether a profile file (platform/text/ArquivoIni.h) has a key, an empty
// value included: what the program never asks, since a missing key reads as
// its default, and what a test of a written key looks at.
//
//   EXPECT_TRUE(teste::chaveExiste(ArquivoIni(arquivo), u"STN"_s, u"CAMARA"_s));
#include "platform/text/ArquivoIni.h"

namespace teste {

inline bool chaveExiste(const ArquivoIni& ini, const QString& secao, const QString& chave) {
    // No value read from a file is a lone control character.
    const QString ausente(QChar(0x01));
    return ini.le(secao, chave, ausente) != ausente;
}

}  // namespace teste
