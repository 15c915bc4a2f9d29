/*
 * Decides whether an annex's text export runs, checks its folder, and writes the lines as one
 * Windows-1252 file. The steps are separate calls: GravaArquivoTexto() looks neither at `ativa`
 * nor at whether the folder exists, so LeDestino() and PastaExiste() come before it.
 */
#include "core/anexo/ExportacaoTexto.h"

#include <QFileInfo>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "platform/text/ArquivoIni.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

ExportacaoTexto::Destino ExportacaoTexto::LeDestino() {
    Destino d;
    db::Consulta& q = dm->QrAux;
    q.fecha();
    q.setSql(u"SELECT COALESCE(EXPORTLRF, 'N') AS EXPORTLRF FROM PARAMORC"_s);
    q.abre();
    // A PARAMORC without rows gives an empty text, which switches the export off just as "N" does.
    const QString exportar = q.eof() ? QString() : q.valor("EXPORTLRF").toString().trimmed();
    q.fecha();
    if (exportar != u"S"_s) return d;
    const ArquivoIni gorv = ArquivoGorvIni();
    if (!gorv.existe()) return d;
    d.pasta = gorv.le(u"EXPORTACAO"_s, u"PUBLICA"_s);
    // Trimming serves the test only; `pasta` keeps the path as it was read.
    d.ativa = !d.pasta.trimmed().isEmpty();
    return d;
}

QString ExportacaoTexto::GravaArquivoTexto(const QString& pasta, const QString& nome, const QStringList& linhas) {
    const QString caminho = arquivos::localiza(pasta, nome);
    QByteArray bytes;
    // Windows-1252 takes one byte per character, so a column's width in characters is also its
    // width in bytes. The last line ends in CR LF too.
    for (const QString& l : linhas) bytes += win1252::encode(l) + "\r\n";
    // Whole or not at all: a half-written file is never left for the
    // receiving system to import.
    arquivos::gravaAtomico(caminho, bytes);
    // A failed write raises before this point, so success is told only for a finished file.
    ui::mensagem(u"Exportação de Arquivos"_s, u"Arquivo Gerado Com Sucesso!\r"_s + caminho, ui::Icone::Informacao);
    return caminho;
}

QString ExportacaoTexto::MensagemPastaInexistente(const QString& nome, const QString& pasta) {
    return u"O arquivo %1 não foi gerado: a pasta de exportação \"%2\" não existe.\r"
           "Informe uma pasta existente no caminho da lista de anexos e imprima novamente."_s.arg(nome, pasta);
}

bool ExportacaoTexto::PastaExiste(const Destino& destino, const QString& nome, QWidget* dono) {
    if (QFileInfo(destino.pasta).isDir()) return true;
    ui::mensagem(u"Exportação de Arquivos"_s, MensagemPastaInexistente(nome, destino.pasta), ui::Icone::Aviso,
                 ui::Botao::Ok, ui::Botao::Ok, dono);
    return false;
}
