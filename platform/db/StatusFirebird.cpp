#include "platform/db/StatusFirebird.h"

#include "platform/db/TerminoPorSinal.h"
#include "platform/text/OperacaoCancelada.h"
#include "platform/text/Win1252.h"

namespace db::interno {

ErroBanco erroDe(const ISC_STATUS* status) {
    QList<long> codigos;
    // The vector is a list of (kind, value) pairs; every isc_arg_gds pair is
    // one error code. Warnings that follow the error are not part of it.
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS tipo = *p++;
        if (tipo == isc_arg_warning) break;
        switch (tipo) {
            case isc_arg_gds:
                codigos.append(static_cast<long>(*p++));
                break;
            case isc_arg_cstring:
                p += 2;
                break;
            default:
                ++p;
                break;
        }
    }
    QStringList linhas;
    char buffer[1024];
    const ISC_STATUS* vetor = status;
    // A line names a file in UTF-8, as the engine was given it; the others
    // quote the connection's WIN1252 texts.
    while (fb_interpret(buffer, sizeof buffer, &vetor) > 0)
        linhas.append(win1252::decodeAceitandoUtf8(QByteArray(buffer)));
    char estado[FB_SQLSTATE_SIZE] = {};
    fb_sqlstate(estado, status);
    return ErroBanco(codigos, linhas, isc_sqlcode(status), QString::fromLatin1(estado));
}

bool canceladoPorTermino(const ISC_STATUS* status) {
    return falhou(status) && terminoSolicitado() && erroDe(status).temCodigo(isc_cancelled);
}

void verifica(const ISC_STATUS* status) {
    if (!falhou(status)) return;
    if (canceladoPorTermino(status)) throw OperacaoCancelada();
    throw erroDe(status);
}

}  // namespace db::interno
