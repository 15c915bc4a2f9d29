#include "core/digitacao/ArquivoEmEdicao.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldValues.h"
#include "platform/text/TravaArquivo.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace digitacao {

namespace {

// The file's rows as the data set writes them; nothing when the file is
// gone or does not load (for the check: either way it is not what was read).
std::optional<QByteArray> conteudoAtual(const QString& arquivo) {
    if (!QFileInfo::exists(arquivo)) return std::nullopt;
    try {
        ClientDataSet c;
        c.LoadFromFile(arquivo);
        return c.XMLData();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// `valor` (from another file's row) as `campo` of `em` would hold it equals
// what `em` holds there. A value the field cannot take differs.
bool mesmoValor(const Field& em, const QVariant& valor) {
    try {
        return field_values::equal(em.Value(), field_values::toStored(valor, em.Def()), em.DataType());
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void ArquivoEmEdicao::carrega(ClientDataSet& Cds, const QString& Arquivo) {
    Cds.LoadFromFile(Arquivo);
    arquivo_ = Arquivo;
    existia_ = true;
    lido_ = Cds.XMLData();
}

bool ArquivoEmEdicao::grava(ClientDataSet& Cds) {
    const arquivos::TravaArquivo trava(arquivo_);
    const std::optional<QByteArray> agora = conteudoAtual(arquivo_);
    if (agora.has_value() != existia_ || (agora && *agora != lido_)) return false;
    Cds.SaveToFile(arquivo_);
    lido_ = Cds.XMLData();
    existia_ = true;
    return true;
}

Releitura ArquivoEmEdicao::prepara(ClientDataSet& Cds, const QString& Chave) const {
    Releitura r;
    r.existe = QFileInfo::exists(arquivo_);
    ClientDataSet disco(u"cdsDisco"_s);
    if (r.existe) {
        disco.LoadFromFile(arquivo_);
        r.conteudo = disco.XMLData();
        disco.SetIndexFieldNames(Chave);
    }
    ClientDataSet lido(u"cdsLido"_s);
    if (existia_) {
        lido.SetXMLData(lido_);
        lido.SetIndexFieldNames(Chave);
    }
    ClientDataSet meu(u"cdsDigitado"_s);
    meu.SetXMLData(Cds.XMLData());
    const QStringList campos = meu.FieldNames();
    for (meu.First(); !meu.Eof(); meu.Next()) {
        const QVariant chave = meu.FieldByName(Chave).Value();
        const bool temLido = existia_ && lido.FindKey({chave});
        const bool temDisco = r.existe && disco.FindKey({chave});
        for (const QString& campo : campos) {
            const Field digitado = meu.FieldByName(campo);
            const Field antes = temLido ? lido.FindField(campo) : Field();
            // Typed here: differs from what was read (a row that was not
            // there was typed whole).
            if (antes.IsValid() ? mesmoValor(antes, digitado.Value()) : digitado.IsNull()) continue;
            if (!r.existe) continue;  // the file is gone: written anew from what is here
            if (!temDisco) {
                // A row added here goes in; one the other copy removed is
                // shown to the user rather than brought back unasked.
                if (temLido)
                    r.divergencias << Divergencia{chave, campo, digitado.Value(), QVariant()};
                else
                    r.mantidos << Releitura::Mantido{chave, campo, digitado.Value()};
                continue;
            }
            const Field agora = disco.FindField(campo);
            if (!agora.IsValid()) {
                r.divergencias << Divergencia{chave, campo, digitado.Value(), QVariant()};
                continue;
            }
            if (mesmoValor(agora, digitado.Value())) continue;  // both typed the same
            const bool outroMudou = antes.IsValid() ? !mesmoValor(agora, antes.Value()) : !agora.IsNull();
            if (outroMudou)
                r.divergencias << Divergencia{chave, campo, digitado.Value(), agora.Value()};
            else
                r.mantidos << Releitura::Mantido{chave, campo, digitado.Value()};
        }
    }
    return r;
}

void ArquivoEmEdicao::rele(ClientDataSet& Cds, const Releitura& r, const QString& Chave) {
    if (!r.existe) {
        existia_ = false;
        lido_.clear();
        return;
    }
    Cds.SetXMLData(r.conteudo, arquivo_);
    lido_ = r.conteudo;
    existia_ = true;
    if (r.mantidos.isEmpty()) return;
    // Every row of the file, whatever the window shows of it.
    const bool filtrado = Cds.Filtered();
    Cds.SetFiltered(false);
    for (const Releitura::Mantido& m : r.mantidos) {
        if (Cds.Locate(Chave, m.chave)) {
            Cds.Edit();
        } else {
            Cds.Append();  // a row added here
            Cds.FieldByName(Chave).SetValue(m.chave);
        }
        Cds.FieldByName(m.campo).SetValue(m.valor);
        Cds.Post();
    }
    Cds.SetFiltered(filtrado);
    Cds.First();
}

Gravacao GravaDigitado(ArquivoEmEdicao& Edicao, ClientDataSet& Cds, const QString& Chave, bool fechando,
                       const std::function<QString(const Divergencia&)>& descreve, QWidget* dono) {
    if (!Cds.Active() || !Cds.Modified()) return Gravacao::Gravada;
    if (Edicao.grava(Cds)) return Gravacao::Gravada;
    const Releitura r = Edicao.prepara(Cds, Chave);
    QStringList divergencias;
    for (const Divergencia& d : r.divergencias) divergencias << descreve(d);
    if (!PerguntaRelerArquivo(QDir::toNativeSeparators(Edicao.arquivo()), divergencias, fechando, dono))
        return Gravacao::NaoGravada;
    Edicao.rele(Cds, r, Chave);
    return Gravacao::Relida;
}

bool PerguntaRelerArquivo(const QString& Arquivo, const QStringList& divergencias, bool fechando, QWidget* dono) {
    QString texto = u"O arquivo %1 foi alterado por outra cópia do programa (nesta ou em outra estação) depois que "
                    "esta janela o leu. Para não apagar o que a outra cópia gravou, nada foi gravado."_s.arg(Arquivo);
    if (!divergencias.isEmpty()) {
        texto += u"\r\n\r\nOnde a outra cópia gravou um valor diferente do digitado nesta janela, ao ler novamente "
                 "fica o valor da outra cópia. O que foi digitado aqui:"_s;
        constexpr int kMostradas = 12;
        for (int i = 0; i < divergencias.size() && i < kMostradas; ++i) texto += u"\r\n   "_s + divergencias[i];
        if (divergencias.size() > kMostradas)
            texto += u"\r\n   e mais %1 valores."_s.arg(divergencias.size() - kMostradas);
    }
    texto += u"\r\n\r\nDeseja ler o arquivo novamente? Os valores digitados nesta janela serão mantidos onde a outra "
             "cópia não alterou o mesmo valor; confira-os e pressione \"Ok\" para gravar."_s;
    texto += fechando ? u"\r\nSe responder Não, a janela fecha sem gravar o que foi digitado nela."_s
                      : u"\r\nSe responder Não, os valores digitados continuam na tela e nada é gravado."_s;
    return ui::mensagem(u"Atenção"_s, texto, ui::Icone::Pergunta, ui::Botao::Sim | ui::Botao::Nao, ui::Botao::Sim,
                        dono) == ui::Botao::Sim;
}

}  // namespace digitacao
