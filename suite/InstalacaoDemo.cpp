#include "suite/InstalacaoDemo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include "platform/text/ArquivoIni.h"
#include "platform/text/Arquivos.h"
#include "suite/CargaDemo.h"
#include "suite/DadosDemo.h"
#include "suite/TabdefDemo.h"

namespace demo {

namespace {

bool pastaVazia(const QString& caminho) {
    return QDir(caminho).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString monta(const OpcoesDemo& o, const QString& raiz, const QString& destinoFinal) {
    auto informa = [&](const QString& t) {
        if (o.progresso) o.progresso(t);
    };
    const QString gorv8 = arquivos::junta(raiz, QStringLiteral("GORV_8"));
    const QString tabdef = arquivos::junta(gorv8, QStringLiteral("TABDEF"));
    const QString exporta = arquivos::junta(gorv8, QStringLiteral("EXPORTA"));
    for (const QString& pasta : {tabdef, exporta, arquivos::junta(gorv8, QStringLiteral("PAGINA/%1").arg(o.ano)),
                                 arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(o.ano)),
                                 arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(o.ano - 1))})
        if (!QDir().mkpath(pasta)) return QStringLiteral("Não foi possível criar a pasta ") + pasta;

    // The previous year first: its closing is this year's opening.
    Encerramento anterior;
    for (int ano : {o.ano - 1, o.ano}) {
        ParametrosAno p;
        p.ano = ano;
        p.escala = o.escala;
        p.estado = o.estado;
        p.semente = o.semente;
        p.fator = ano == o.ano ? 1.0 : 0.93;
        informa(QStringLiteral("Gerando os dados de %1...").arg(ano));
        const QString nome = QStringLiteral("GORV%1.FDB").arg(ano);
        const QString arquivo = arquivos::junta(arquivos::junta(gorv8, QStringLiteral("ARQ%1").arg(ano)), nome);
        const Encerramento abertura = anterior;
        int ultimo = -1;
        const QString erro =
            geraBase(p, ano == o.ano ? &abertura : nullptr, arquivo, &anterior, [&](const QString& etapa, int pct) {
                if (pct < 0)
                    informa(QStringLiteral("%1: %2").arg(nome, etapa));
                else if (pct != ultimo) {
                    ultimo = pct;
                    informa(QStringLiteral("%1: %2 %3%").arg(nome, etapa).arg(pct));
                }
            });
        if (!erro.isEmpty()) return erro;
    }

    informa(QStringLiteral("Gravando TABDEF..."));
    QString erro = criaTabdef(tabdef);
    if (!erro.isEmpty()) return erro;

    // Local mode: no server, the data root as this computer sees it.
    const QString raizDados = QDir(destinoFinal).absoluteFilePath(QStringLiteral("GORV_8")) + QLatin1Char('/');
    try {
        const ArquivoIni ini(raiz, QStringLiteral("gorv.ini"));
        ini.grava(QStringLiteral("GORV"), QStringLiteral("Ano"), QString::number(o.ano));
        ini.grava(QStringLiteral("GORV"), QStringLiteral("Servidor"), QString());
        ini.grava(QStringLiteral("GORV"), QStringLiteral("Caminho_Base_Dados"), raizDados);
        ini.grava(QStringLiteral("GORV"), QStringLiteral("DLL"), QString());
        ini.grava(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"), raizDados + QStringLiteral("EXPORTA/"));
    } catch (const ErroGravacaoIni& e) {
        return e.mensagem();
    }
    return {};
}

}  // namespace

QString criaInstalacaoDemo(const OpcoesDemo& o) {
    if (o.destino.trimmed().isEmpty())
        return QStringLiteral("Informe a pasta de destino da instalação de demonstração.");
    if (o.ano < 2010 || o.ano > 2099)
        return QStringLiteral("Ano de exercício inválido: %1 (use 2010 ou posterior).").arg(o.ano);
    if (o.escala < 1 || o.escala > 1000) return QStringLiteral("Escala inválida: %1.").arg(o.escala);
    if (o.estado.size() != 2) return QStringLiteral("Estado inválido: %1 (use a sigla, por exemplo GO).").arg(o.estado);

    const QFileInfo info(o.destino);
    const QString destino = info.absoluteFilePath();
    const bool existe = info.exists() && !(info.isDir() && pastaVazia(destino));
    if (existe && !o.sobrescrever)
        return QStringLiteral("A pasta de destino já existe: %1. Use --sobrescrever para substituí-la.").arg(destino);
    if (info.exists() && !info.isDir()) return QStringLiteral("O destino não é uma pasta: %1").arg(destino);
    const QDir pai = info.absoluteDir();
    if (!pai.exists() && !QDir().mkpath(pai.absolutePath()))
        return QStringLiteral("Não foi possível criar a pasta ") + pai.absolutePath();

    const QString sufixo = QStringLiteral("%1").arg(QCoreApplication::applicationPid());
    const QString temporaria = destino + QStringLiteral(".novo-") + sufixo;
    QDir(temporaria).removeRecursively();
    if (!QDir().mkpath(temporaria)) return QStringLiteral("Não foi possível criar a pasta ") + temporaria;

    const QString erro = monta(o, temporaria, destino);
    if (!erro.isEmpty()) {
        QDir(temporaria).removeRecursively();
        return erro;
    }

    // Swap the new installation in; the old one goes only after that worked.
    const QString antiga = destino + QStringLiteral(".antigo-") + sufixo;
    if (info.exists() && !QDir().rename(destino, antiga)) {
        QDir(temporaria).removeRecursively();
        return QStringLiteral("Não foi possível substituir a pasta ") + destino;
    }
    if (!QDir().rename(temporaria, destino)) {
        if (info.exists()) QDir().rename(antiga, destino);
        QDir(temporaria).removeRecursively();
        return QStringLiteral("Não foi possível mover a instalação para ") + destino;
    }
    if (info.exists()) QDir(antiga).removeRecursively();
    return {};
}

}  // namespace demo
