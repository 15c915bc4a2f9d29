#pragma once
// The amounts that tell a print in R$ 1000 rounded once from one rounded
// twice. A test adds the difference to a row and checks the printed
// thousands.
//
// meioMilharAcima: an even number of thousands and 504.77 reais above
// `antes`; the next thousand is printed (rounded to the cent of a thousand
// first, x.50 would go to the even x).
//
// quaseMeioMilharAcima: an odd number of thousands and 499.96 reais above
// `antes`; that thousand is printed (kept with four decimals first, as a
// currency field keeps it, x.49996 becomes x.5000 and goes to the even x+1).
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

// In centavos, as `antes`; prints (quaseMeioMilharAcima(antes) / 100000).
inline qint64 quaseMeioMilharAcima(qint64 antes) {
    qint64 milhares = antes / 100000 + 1;
    if (milhares % 2 == 0) ++milhares;
    return milhares * 100000 + 49996;
}

}  // namespace teste
