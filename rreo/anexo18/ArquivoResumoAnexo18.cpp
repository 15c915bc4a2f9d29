#include "rreo/anexo18/ArquivoResumoAnexo18.h"

#include <QFile>

#include "core/dados/ErroBanco.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/TravaArquivo.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo18/ResumoAnexo18.h"

using namespace Qt::StringLiterals;

namespace resumo18 {

namespace {

[[noreturn]] void estruturaInvalida(const ErroEstrutura& e) {
    ui::mensagem(u"Atenção"_s, e.mensagem(), ui::Icone::Aviso);
    throw OperacaoCancelada();
}

}  // namespace

void PreencheResumoAnexo18(ClientDataSet& Cds, const QString& Arquivo) {
    // Read, changed and written under the file's lock, so that another
    // copy's step on the same file waits instead of writing over it.
    const arquivos::TravaArquivo trava(Arquivo);
    Cds.Close();
    Cds.SetFileName(Arquivo);
    try {
        try {
            Cds.LoadFromFile(Arquivo);
        } catch (const std::exception&) {
            throw ErroEstrutura(Cds.FileName());
        }
        for (const Linha& l : LinhasFixas()) GravaLinhaResumoAnexo18(Cds, l);
    } catch (const ErroEstrutura& e) {
        estruturaInvalida(e);
    }
    Cds.SaveToFile(Arquivo);
    Cds.Close();
}

void AbreResumoAnexo18(ClientDataSet& Cds, const QString& Arquivo) {
    // Made and filled as one step: another copy doing the same at once
    // finds it whole.
    const arquivos::TravaArquivo trava(Arquivo);
    if (!QFile::exists(Arquivo)) {
        Cds.Close();
        Cds.SetFileName(QString());
        Cds.ClearFieldDefs();
        for (const FieldDef& f : CamposResumo()) Cds.AddFieldDef(f);
        Cds.CreateDataSet();
        Cds.SaveToFile(Arquivo);
        Cds.Close();
    }
    PreencheResumoAnexo18(Cds, Arquivo);
}

}  // namespace resumo18
