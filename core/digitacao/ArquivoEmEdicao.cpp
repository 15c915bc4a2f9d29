#include "core/digitacao/ArquivoEmEdicao.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include "core/digitacao/GradeEdicao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataPacket.h"
#include "platform/dataset/DataStore.h"
#include "platform/dataset/FieldValues.h"
#include "platform/text/Numeros.h"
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

// The value of `campo` in the current row of `cds`: a nested field's rows
// as their packet (none: null), so that a list typed in a detail grid is
// one cell.
QVariant valorDe(ClientDataSet& cds, const QString& campo) {
    const Field f = cds.FindField(campo);
    if (!f.IsValid()) return QVariant();
    if (f.DataType() != FieldType::Nested) return f.Value();
    const std::shared_ptr<DataStore> linhas = cds.NestedStore(campo);
    return linhas && !linhas->rows.empty() ? QVariant(data_packet::write(*linhas)) : QVariant();
}

// `valor` (from another file's row) as `campo` of the current row of `em`
// would hold it equals what `em` holds there. A value the field cannot take
// differs.
bool mesmoValor(ClientDataSet& em, const QString& campo, const QVariant& valor) {
    const Field f = em.FindField(campo);
    if (f.DataType() == FieldType::Nested) {
        const QVariant aqui = valorDe(em, campo);
        return aqui.isValid() == valor.isValid() && (!aqui.isValid() || aqui.toByteArray() == valor.toByteArray());
    }
    try {
        return field_values::equal(f.Value(), field_values::toStored(valor, f.Def()), f.DataType());
    } catch (const std::exception&) {
        return false;
    }
}

// A row's key: the value of its one key field, or the list of the values of
// several ("ANO;QUADRIMESTRE").
QStringList camposDaChave(const QString& Chave) {
    QStringList campos;
    for (const QString& c : Chave.split(u';', Qt::SkipEmptyParts)) campos << c.trimmed();
    return campos;
}

QVariant chaveDe(ClientDataSet& cds, const QStringList& campos) {
    if (campos.size() == 1) return cds.FieldByName(campos[0]).Value();
    QVariantList valores;
    for (const QString& c : campos) valores << cds.FieldByName(c).Value();
    return valores;
}

QVariantList valoresDaChave(const QVariant& chave) {
    return chave.typeId() == QMetaType::QVariantList ? chave.toList() : QVariantList{chave};
}

QString textoDaChave(const QVariant& chave) {
    QStringList partes;
    for (const QVariant& v : valoresDaChave(chave)) partes << v.toString().trimmed();
    return partes.join(u'/');
}

// Sets `campo` of the current row of `cds` (in edit state) to `valor`; a
// nested field gets the rows of the packet `valor` (none when null).
void poeValor(ClientDataSet& cds, const QString& campo, const QVariant& valor) {
    if (cds.FieldByName(campo).DataType() != FieldType::Nested) {
        cds.FieldByName(campo).SetValue(valor);
        return;
    }
    ClientDataSet detalhe(u"cdsDetalheRelido"_s);
    detalhe.SetDataSetField(&cds, campo);
    detalhe.EmptyDataSet();
    if (valor.isValid()) {
        ClientDataSet origem(u"cdsDetalheDigitado"_s);
        origem.SetXMLData(valor.toByteArray());
        const QStringList campos = origem.FieldNames();
        for (origem.First(); !origem.Eof(); origem.Next()) {
            detalhe.Append();
            for (const QString& c : campos)
                if (detalhe.FindField(c).IsValid()) detalhe.FieldByName(c).SetValue(origem.FieldByName(c).Value());
            detalhe.Post();
        }
    }
    detalhe.SetDataSetField(nullptr);
}

}  // namespace

void ArquivoEmEdicao::carrega(ClientDataSet& Cds, const QString& Arquivo) {
    Cds.LoadFromFile(Arquivo);
    arquivo_ = Arquivo;
    existia_ = true;
    lido_ = Cds.XMLData();
    leitor_ = nullptr;
}

void ArquivoEmEdicao::carrega(ClientDataSet& Cds, const QString& Arquivo, Leitor le) {
    ClientDataSet arquivo(u"cdsArquivo"_s);
    arquivo.LoadFromFile(Arquivo);
    le(Cds, arquivo);
    arquivo_ = Arquivo;
    existia_ = true;
    lido_ = arquivo.XMLData();
    leitor_ = std::move(le);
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
    QStringList campos;
    for (const FieldDef& d : Cds.FieldDefs())
        if (!d.internalCalc) campos << d.name;  // computed by the window, never typed
    const QStringList camposChave = camposDaChave(Chave);
    for (meu.First(); !meu.Eof(); meu.Next()) {
        const QVariant chave = chaveDe(meu, camposChave);
        const bool temLido = existia_ && lido.FindKey(valoresDaChave(chave));
        const bool temDisco = r.existe && disco.FindKey(valoresDaChave(chave));
        for (const QString& campo : campos) {
            const QVariant digitado = valorDe(meu, campo);
            const bool campoLido = temLido && lido.FindField(campo).IsValid();
            // Typed here: differs from what was read (a row that was not
            // there was typed whole).
            if (campoLido ? mesmoValor(lido, campo, digitado) : !digitado.isValid() || digitado.isNull()) continue;
            if (!r.existe) continue;  // the file is gone: written anew from what is here
            if (!temDisco) {
                // A row added here goes in; one the other copy removed is
                // shown to the user rather than brought back unasked.
                if (temLido)
                    r.divergencias << Divergencia{chave, campo, digitado, QVariant(), true};
                else
                    r.mantidos << Releitura::Mantido{chave, campo, digitado};
                continue;
            }
            if (!disco.FindField(campo).IsValid()) {
                r.divergencias << Divergencia{chave, campo, digitado, QVariant()};
                continue;
            }
            if (mesmoValor(disco, campo, digitado)) continue;  // both typed the same
            const QVariant agora = valorDe(disco, campo);
            const bool outroMudou =
                campoLido ? !mesmoValor(disco, campo, valorDe(lido, campo)) : agora.isValid() && !agora.isNull();
            if (outroMudou)
                r.divergencias << Divergencia{chave, campo, digitado, agora};
            else
                r.mantidos << Releitura::Mantido{chave, campo, digitado};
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
    if (leitor_) {
        ClientDataSet arquivo(u"cdsArquivo"_s);
        arquivo.SetXMLData(r.conteudo, arquivo_);
        leitor_(Cds, arquivo);
    } else {
        Cds.SetXMLData(r.conteudo, arquivo_);
    }
    lido_ = r.conteudo;
    existia_ = true;
    if (r.mantidos.isEmpty()) return;
    // Every row of the file, whatever the window shows of it.
    const bool filtrado = Cds.Filtered();
    Cds.SetFiltered(false);
    const QStringList camposChave = camposDaChave(Chave);
    for (const Releitura::Mantido& m : r.mantidos) {
        const QVariantList chave = valoresDaChave(m.chave);
        if (Cds.Locate(Chave, chave)) {
            Cds.Edit();
        } else {
            Cds.Append();  // a row added here
            for (int i = 0; i < camposChave.size(); ++i) Cds.FieldByName(camposChave[i]).SetValue(chave.value(i));
        }
        poeValor(Cds, m.campo, m.valor);
        Cds.Post();
    }
    Cds.SetFiltered(filtrado);
    Cds.First();
}

Gravacao GravaDigitado(ArquivoEmEdicao& Edicao, ClientDataSet& Cds, const QString& Chave, bool fechando,
                       const std::function<QString(const Divergencia&)>& descreve, QWidget* dono) {
    if (!Cds.Active()) return Gravacao::Gravada;
    // A pending edit is posted first, as a save posts it.
    if (Cds.GetState() == ClientDataSet::State::Edit || Cds.GetState() == ClientDataSet::State::Insert) Cds.Post();
    if (!Cds.Modified()) return Gravacao::Gravada;
    if (Edicao.grava(Cds)) return Gravacao::Gravada;
    const Releitura r = Edicao.prepara(Cds, Chave);
    QStringList divergencias;
    for (const Divergencia& d : r.divergencias) divergencias << descreve(d);
    if (!PerguntaRelerArquivo(QDir::toNativeSeparators(Edicao.arquivo()), divergencias, fechando, dono))
        return Gravacao::NaoGravada;
    Edicao.rele(Cds, r, Chave);
    return Gravacao::Relida;
}

QString DescreveDivergencia(const Divergencia& d, const QString& linha, const QString& coluna) {
    auto texto = [](const QVariant& v) {
        if (!v.isValid() || v.isNull()) return u"vazio"_s;
        if (v.typeId() == QMetaType::QByteArray) {
            // A nested list: its rows' values, one row after the other.
            ClientDataSet linhas(u"cdsLinhas"_s);
            linhas.SetXMLData(v.toByteArray());
            QStringList partes;
            for (linhas.First(); !linhas.Eof(); linhas.Next()) {
                QStringList valores;
                for (const QString& c : linhas.FieldNames()) valores << linhas.FieldByName(c).AsString().trimmed();
                partes << valores.join(u' ');
            }
            return partes.isEmpty() ? u"vazio"_s : partes.join(u"; "_s);
        }
        bool numero = false;
        const double x = v.toDouble(&numero);
        return numero && v.typeId() != QMetaType::QString ? numeros::formata(u"#,0.00"_s, x) : v.toString().trimmed();
    };
    const QString gravado = d.linhaExcluida ? u"linha excluída"_s : texto(d.gravado);
    return u"%1, %2: digitado aqui %3; gravado pela outra cópia %4"_s.arg(linha, coluna, texto(d.digitado), gravado);
}

QString DescreveDivergencia(const Divergencia& d, ClientDataSet& Cds, const QString& Chave, const QString& rotulo,
                            const QString& campoNome, const GradeEdicao* grade) {
    QString coluna = d.campo;
    if (grade)
        for (const ColunaGrade& c : grade->modelo()->colunas())
            if (c.campo.compare(d.campo, Qt::CaseInsensitive) == 0 && !c.titulo.isEmpty()) coluna = c.titulo;
    QString linha = rotulo + u' ' + textoDaChave(d.chave);
    if (!campoNome.isEmpty() && Cds.Active()) {
        // A cursor of its own, on every row: the window's stays where it is.
        ClientDataSet linhas(u"cdsLinhas"_s);
        linhas.CloneCursor(Cds);
        const Field nome = linhas.Locate(Chave, valoresDaChave(d.chave)) ? linhas.FindField(campoNome) : Field();
        if (nome.IsValid() && !nome.AsString().trimmed().isEmpty()) linha += u" ("_s + nome.AsString().trimmed() + u")"_s;
    }
    return DescreveDivergencia(d, linha, coluna);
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
