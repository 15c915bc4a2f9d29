#include "rreo/anexo18/ArquivoResumoAnexo18.h"

#include <QFile>

#include "core/dados/ErroBanco.h"
#include "platform/dataset/ClientDataSet.h"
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
