/*
 * Reads the base folder and the year from gorv.ini, found in the executable folder or the one set
 * in the environment, and turns short codes into data folders.
 */
#include "core/ConfiguracaoProvisoria.h"

#include <QCoreApplication>

#include "platform/text/ArquivoIni.h"
#include "platform/text/ErroConversao.h"

namespace provisorio {

QString pastaExecutavel() {
    const QString env = qEnvironmentVariable("LC101_PASTA_EXECUTAVEL");
    if (!env.isEmpty()) return env;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

QString leGorv(const QString& chave) { return ArquivoIni(pastaExecutavel(), QStringLiteral("gorv.ini")).le("GORV", chave); }

QString BuscaCaminho(const QString& codigo) {
    const QString raiz = leGorv(QStringLiteral("Caminho_Base_Dados"));
    const QString ano = leGorv(QStringLiteral("Ano"));
    const QString c = codigo.toUpper();
    // The root is joined as it is, so it must already end in a separator.
    if (c == QLatin1String("B") || c == QLatin1String("D")) return raiz + "ARQ" + ano + "/";
    if (c == QLatin1String("BA") || c == QLatin1String("DA")) {
        bool ok = false;
        const int y = ano.toInt(&ok);
        if (!ok) throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(ano));
        // Year 2015 gives ARQ2014/; a year that is not a number throws.
        return raiz + "ARQ" + QString::number(y - 1) + "/";
    }
    return raiz;
}

}  // namespace provisorio
