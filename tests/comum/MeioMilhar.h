#pragma once
// The amount that tells a print in R$ 1000 rounded once from one rounded
// twice: an even number of thousands and 504.77 reais, above `antes`. A
// test adds the difference to a row and finds the next thousand printed
// (rounded to the cent of a thousand first, x.50 would go to the even x).
//
//   const qint64 alvo = teste::meioMilharAcima(antes);   // centavos
//   insere(anexo::Reais(alvo - antes));
#include <QtGlobal>

namespace teste {

// In centavos, as `antes`.
inline qint64 meioMilharAcima(qint64 antes) {
    qint64 milhares = antes / 100000 + 1;
    if (milhares % 2) ++milhares;
    return milhares * 100000 + 50477;
}

}  // namespace teste
