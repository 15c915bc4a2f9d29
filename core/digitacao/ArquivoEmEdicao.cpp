#include "core/digitacao/ArquivoEmEdicao.h"

#include <QDir>
#include <QHash>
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

// The text of a row's key, one part per field (a part is empty when its
// field is).
QStringList partesDaChave(ClientDataSet& cds, const QStringList& campos) {
    QStringList partes;
    for (const QString& c : campos) partes << cds.FieldByName(c).AsString().trimmed();
    return partes;
}

QString textoChave(ClientDataSet& cds, const QStringList& campos) {
    return partesDaChave(cds, campos).join(QChar(0x1f));
}

bool chaveVazia(ClientDataSet& cds, const QStringList& campos) {
    for (const QString& parte : partesDaChave(cds, campos))
        if (parte.isEmpty()) return true;
    return false;
}

// The rows of `cds` by identity (the key's text and, for a key that more
// than one row holds, which of them), in the order the cursor walks them:
// a packet without an index walks the file's order.
struct Linhas {
    QStringList ordem;            // identities, in the cursor's order
    QHash<QString, int> posicao;  // identity -> RecNo
};

Linhas linhasDe(ClientDataSet& cds, const QStringList& campos) {
    Linhas l;
    QHash<QString, int> vistas;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString chave = textoChave(cds, campos);
        const QString id = chave + QChar(0x1e) + QString::number(vistas[chave]++);
        l.ordem << id;
        l.posicao.insert(id, cds.RecNo());
    }
    return l;
}

// The first of `campos` where the current rows of `lido` and `disco` differ
// (the other copy changed the row), or none.
QString campoMudado(ClientDataSet& lido, ClientDataSet& disco, const QStringList& campos) {
    for (const QString& campo : campos) {
        if (!disco.FindField(campo).IsValid()) continue;
        const QVariant agora = valorDe(disco, campo);
        if (!lido.FindField(campo).IsValid() ? agora.isValid() && !agora.isNull() : !mesmoValor(lido, campo, agora))
            return campo;
    }
    return QString();
}

// The keys that more than one row of the file `cds` holds, each with the
// places of its rows in file order (1 = first). Such rows are told apart
// only by their order, which another copy's save may have changed: what was
// typed in one could land in another.
QList<Divergencia> repetidasNoArquivo(ClientDataSet& cds, const QString& Chave) {
    const QStringList campos = camposDaChave(Chave);
    QStringList ordem;
    QHash<QString, QList<int>> lugares;
    QHash<QString, QVariant> chaves;
    int lugar = 0;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString chave = textoChave(cds, campos);
        if (!lugares.contains(chave)) ordem << chave;
        lugares[chave] << ++lugar;
        chaves.insert(chave, chaveDe(cds, campos));
    }
    QList<Divergencia> repetidas;
    for (const QString& chave : ordem) {
        if (lugares[chave].size() < 2) continue;
        Divergencia d;
        d.tipo = Divergencia::Tipo::ChaveRepetidaNoArquivo;
        d.chave = chaves.value(chave);
        d.linhas = lugares[chave];
        repetidas << d;
    }
    return repetidas;
}

// The current row of `cds`, field names in capitals.
QVariantMap linhaDe(ClientDataSet& cds) {
    QVariantMap linha;
    for (const QString& campo : cds.FieldNames()) linha.insert(campo.toUpper(), valorDe(cds, campo));
    return linha;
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

QList<Divergencia> ArquivoEmEdicao::chavesRecusadas(ClientDataSet& Cds, const QString& Chave) const {
    const QStringList campos = camposDaChave(Chave);
    QHash<QString, int> lidas;
    if (existia_) {
        ClientDataSet lido(u"cdsLido"_s);
        lido.SetXMLData(lido_);
        for (lido.First(); !lido.Eof(); lido.Next())
            ++lidas[chaveVazia(lido, campos) ? QString() : textoChave(lido, campos)];
    }
    // Every row, in the window's order (a cursor of its own: the window's
    // stays where it is), numbered as the grid shows them.
    ClientDataSet linhas(u"cdsLinhas"_s);
    linhas.CloneCursor(Cds);
    QStringList ordem;
    QHash<QString, QList<int>> lugares;
    QHash<QString, QVariant> chaves;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const QString chave = chaveVazia(linhas, campos) ? QString() : textoChave(linhas, campos);
        if (!lugares.contains(chave)) ordem << chave;
        lugares[chave] << linhas.RecNo();
        chaves.insert(chave, chaveDe(linhas, campos));
    }
    QList<Divergencia> recusadas;
    for (const QString& chave : ordem) {
        const QList<int>& aqui = lugares[chave];
        if (aqui.size() <= lidas.value(chave) || (!chave.isEmpty() && aqui.size() < 2)) continue;
        if (chave.isEmpty()) {
            for (const int l : aqui) {
                Divergencia d;
                d.tipo = Divergencia::Tipo::ChaveVazia;
                d.linhas = {l};
                recusadas << d;
            }
        } else {
            Divergencia d;
            d.tipo = Divergencia::Tipo::ChaveRepetida;
            d.chave = chaves.value(chave);
            d.linhas = aqui;
            recusadas << d;
        }
    }
    return recusadas;
}

Releitura ArquivoEmEdicao::prepara(ClientDataSet& Cds, const QString& Chave) const {
    ClientDataSet disco(u"cdsDisco"_s);
    const bool existe = QFileInfo::exists(arquivo_);
    if (existe) disco.LoadFromFile(arquivo_);
    Releitura r = junta(Cds, Chave, existe ? &disco : nullptr);
    if (existe) {
        r.conteudo = disco.XMLData();
        r.repetidas = repetidasNoArquivo(disco, Chave);
        // The file as read may repeat a key that the other copy's save no
        // longer does: its rows were paired by place all the same.
        if (r.repetidas.isEmpty() && existia_) {
            ClientDataSet lido(u"cdsLido"_s);
            lido.SetXMLData(lido_);
            r.repetidas = repetidasNoArquivo(lido, Chave);
        }
    }
    return r;
}

bool ArquivoEmEdicao::digitado(ClientDataSet& Cds, const QString& Chave) const {
    if (!existia_) return true;  // the file was gone: what is here is all new
    ClientDataSet lido(u"cdsComoLido"_s);
    lido.SetXMLData(lido_);
    const Releitura r = junta(Cds, Chave, &lido);
    return !r.mantidos.isEmpty() || !r.excluidas.isEmpty() || !r.divergencias.isEmpty();
}

Releitura ArquivoEmEdicao::junta(ClientDataSet& Cds, const QString& Chave, ClientDataSet* noDisco) const {
    Releitura r;
    r.existe = noDisco != nullptr;
    ClientDataSet semArquivo(u"cdsSemArquivo"_s);
    ClientDataSet& disco = noDisco ? *noDisco : semArquivo;
    ClientDataSet lido(u"cdsLido"_s);
    if (existia_) lido.SetXMLData(lido_);
    ClientDataSet meu(u"cdsDigitado"_s);
    meu.SetXMLData(Cds.XMLData());
    QStringList campos;
    for (const FieldDef& d : Cds.FieldDefs())
        if (!d.internalCalc) campos << d.name;  // computed by the window, never typed
    const QStringList camposChave = camposDaChave(Chave);
    const Linhas naPasta = r.existe ? linhasDe(disco, camposChave) : Linhas{};
    const Linhas lidas = existia_ ? linhasDe(lido, camposChave) : Linhas{};
    const Linhas minhas = linhasDe(meu, camposChave);

    for (const QString& id : minhas.ordem) {
        meu.SetRecNo(minhas.posicao.value(id));
        const QVariant chave = chaveDe(meu, camposChave);
        const bool temLido = lidas.posicao.contains(id);
        if (temLido) lido.SetRecNo(lidas.posicao.value(id));
        const bool temDisco = naPasta.posicao.contains(id);
        if (temDisco) disco.SetRecNo(naPasta.posicao.value(id));
        for (const QString& campo : campos) {
            const QVariant digitado = valorDe(meu, campo);
            const bool campoLido = temLido && lido.FindField(campo).IsValid();
            // Typed here: differs from what was read (a row that was not
            // there was typed whole).
            if (campoLido ? mesmoValor(lido, campo, digitado) : !digitado.isValid() || digitado.isNull()) continue;
            if (!r.existe) continue;  // the file is gone: written anew from what is here
            Divergencia d;
            d.chave = chave;
            d.campo = campo;
            d.digitado = digitado;
            if (!temDisco) {
                // A row added here goes in; one the other copy removed is
                // shown to the user rather than brought back unasked.
                if (temLido) {
                    d.tipo = Divergencia::Tipo::ExcluidaLa;
                    r.divergencias << d;
                } else {
                    r.mantidos << Releitura::Mantido{id, chave, campo, digitado};
                }
                continue;
            }
            if (!disco.FindField(campo).IsValid()) {
                r.divergencias << d;
                continue;
            }
            if (mesmoValor(disco, campo, digitado)) continue;  // both typed the same
            const QVariant agora = valorDe(disco, campo);
            const bool outroMudou =
                campoLido ? !mesmoValor(disco, campo, valorDe(lido, campo)) : agora.isValid() && !agora.isNull();
            if (outroMudou) {
                d.gravado = agora;
                r.divergencias << d;
            } else {
                r.mantidos << Releitura::Mantido{id, chave, campo, digitado};
            }
        }
    }

    // A row read that is no longer here was deleted here: it goes, unless
    // the other copy changed it meanwhile (its figures are not dropped
    // unseen). One the other copy removed too is gone already.
    if (!r.existe) return r;
    for (const QString& id : lidas.ordem) {
        if (minhas.posicao.contains(id) || !naPasta.posicao.contains(id)) continue;
        lido.SetRecNo(lidas.posicao.value(id));
        disco.SetRecNo(naPasta.posicao.value(id));
        const QString mudou = campoMudado(lido, disco, campos);
        if (mudou.isEmpty()) {
            r.excluidas << id;
            continue;
        }
        Divergencia d;
        d.tipo = Divergencia::Tipo::ExcluidaAqui;
        d.chave = chaveDe(disco, camposChave);
        d.campo = mudou;
        d.digitado = lido.FindField(mudou).IsValid() ? valorDe(lido, mudou) : QVariant();
        d.gravado = valorDe(disco, mudou);
        d.linha = linhaDe(disco);
        r.divergencias << d;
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
    if (r.mantidos.isEmpty() && r.excluidas.isEmpty()) return;
    // Every row of the file in the file's order, whatever the window shows
    // of it: a cursor of its own on the window's rows.
    ClientDataSet linhas(u"cdsRelidas"_s);
    linhas.CloneCursor(Cds);
    linhas.SetIndexFieldNames(QString());
    const QStringList camposChave = camposDaChave(Chave);
    const Linhas relidas = linhasDe(linhas, camposChave);
    QStringList incluidas;
    QHash<QString, QList<const Releitura::Mantido*>> porLinha;
    for (const Releitura::Mantido& m : r.mantidos) {
        if (!porLinha.contains(m.linha) && !relidas.posicao.contains(m.linha)) incluidas << m.linha;
        porLinha[m.linha] << &m;
    }
    // Without an index a row keeps its place when edited, and deleting from
    // the last keeps the places of those before.
    for (int i = 0; i < relidas.ordem.size(); ++i) {
        const auto mantidos = porLinha.constFind(relidas.ordem[i]);
        if (mantidos == porLinha.cend()) continue;
        linhas.SetRecNo(i + 1);
        linhas.Edit();
        for (const Releitura::Mantido* m : *mantidos) poeValor(linhas, m->campo, m->valor);
        linhas.Post();
    }
    for (int i = int(relidas.ordem.size()) - 1; i >= 0; --i) {
        if (!r.excluidas.contains(relidas.ordem[i])) continue;
        linhas.SetRecNo(i + 1);
        linhas.Delete();
    }
    for (const QString& id : incluidas) {
        const QList<const Releitura::Mantido*>& mantidos = porLinha[id];
        const QVariantList chave = valoresDaChave(mantidos.first()->chave);
        linhas.Append();
        for (int i = 0; i < camposChave.size(); ++i) linhas.FieldByName(camposChave[i]).SetValue(chave.value(i));
        for (const Releitura::Mantido* m : mantidos) poeValor(linhas, m->campo, m->valor);
        linhas.Post();
    }
    Cds.First();
}

namespace {

// Tells the user `texto` (why nothing was written). Closing, asks whether
// to close the window without writing what was typed in it (`seNao`: what
// answering No does): true at Yes.
bool AvisaNadaGravado(QString texto, bool fechando, const QString& seNao, QWidget* dono) {
    if (!fechando) {
        ui::mensagem(u"Atenção"_s, texto, ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok, dono);
        return false;
    }
    texto += u"\r\n\r\nDeseja fechar a janela sem gravar o que foi digitado nela? Se responder Não, "_s + seNao;
    return ui::mensagem(u"Atenção"_s, texto, ui::Icone::Pergunta, ui::Botao::Sim | ui::Botao::Nao, ui::Botao::Nao,
                        dono) == ui::Botao::Sim;
}

// Nothing was written because of rows without their key or with another's
// (`linhas` worded by the window).
bool AvisaChavesRecusadas(const QString& Arquivo, const QStringList& linhas, bool fechando, QWidget* dono) {
    QString texto = u"Nada foi gravado no arquivo %1: cada linha precisa ser identificada, e por um valor que "
                    "nenhuma outra linha tenha. Corrija:"_s.arg(Arquivo);
    for (const QString& l : linhas) texto += u"\r\n   "_s + l;
    return AvisaNadaGravado(texto, fechando, u"a janela continua aberta para a correção."_s, dono);
}

// The file another copy saved, or the one read, repeats the key of the rows
// `linhas` (worded by the window): nothing was written nor read again.
bool AvisaChavesRepetidasNoArquivo(const QString& Arquivo, const QStringList& linhas, bool fechando, QWidget* dono) {
    QString texto =
        u"O arquivo %1 foi alterado por outra cópia do programa (nesta ou em outra estação) depois que esta janela "
        "o leu, e nada foi gravado. Ele não pode ser lido novamente mantendo o que foi digitado aqui, porque "
        "repete a identificação de linhas, e o valor digitado em uma delas poderia ir para outra:"_s.arg(Arquivo);
    for (const QString& l : linhas) texto += u"\r\n   "_s + l;
    texto +=
        u"\r\n\r\nO que foi digitado continua na tela. Anote-o, feche a janela sem gravar e abra-a novamente "
        "para digitá-lo sobre o arquivo como a outra cópia o deixou."_s;
    return AvisaNadaGravado(texto, fechando, u"a janela continua aberta com o que foi digitado."_s, dono);
}

}  // namespace

Gravacao GravaDigitado(ArquivoEmEdicao& Edicao, ClientDataSet& Cds, const QString& Chave, bool fechando,
                       const QString& botao, const std::function<QString(const Divergencia&)>& descreve,
                       QWidget* dono) {
    if (!Cds.Active()) return Gravacao::Gravada;
    // A pending edit is posted first, as a save posts it.
    if (Cds.GetState() == ClientDataSet::State::Edit || Cds.GetState() == ClientDataSet::State::Insert) Cds.Post();
    // Only what was typed is written: a row posted as it was read (the grid
    // opened and closed, nothing typed) leaves the file alone, and another
    // copy with it open is not told it changed.
    if (!Cds.Modified() || !Edicao.digitado(Cds, Chave)) return Gravacao::Gravada;
    const QString arquivo = QDir::toNativeSeparators(Edicao.arquivo());
    if (const QList<Divergencia> recusadas = Edicao.chavesRecusadas(Cds, Chave); !recusadas.isEmpty()) {
        QStringList linhas;
        for (const Divergencia& d : recusadas) linhas << descreve(d);
        return AvisaChavesRecusadas(arquivo, linhas, fechando, dono) ? Gravacao::NaoGravada : Gravacao::Recusada;
    }
    if (Edicao.grava(Cds)) return Gravacao::Gravada;
    auto linhasDaCaixa = [&descreve](const Releitura& r) {
        QStringList linhas;
        for (const Divergencia& d : r.divergencias) linhas << descreve(d);
        return linhas;
    };
    // A file that repeats a key cannot be read again keeping what was typed
    // here: nothing is merged, and what was typed stays on the screen.
    auto recusaRepetidas = [&](const Releitura& r) {
        QStringList linhas;
        for (const Divergencia& d : r.repetidas) linhas << descreve(d);
        return AvisaChavesRepetidasNoArquivo(arquivo, linhas, fechando, dono) ? Gravacao::NaoGravada
                                                                              : Gravacao::Recusada;
    };
    const Releitura antes = Edicao.prepara(Cds, Chave);
    if (!antes.repetidas.isEmpty()) return recusaRepetidas(antes);
    QStringList mostradas = linhasDaCaixa(antes);
    for (;;) {
        if (!PerguntaRelerArquivo(arquivo, mostradas, fechando, botao, dono)) return Gravacao::NaoGravada;
        // The file as it is at the answer: a third copy may have saved it
        // while the box was up. What the box did not list is asked again.
        const Releitura agora = Edicao.prepara(Cds, Chave);
        if (!agora.repetidas.isEmpty()) return recusaRepetidas(agora);
        const QStringList linhas = linhasDaCaixa(agora);
        bool novas = false;
        for (const QString& l : linhas) novas = novas || !mostradas.contains(l);
        if (!novas) {
            Edicao.rele(Cds, agora, Chave);
            return Gravacao::Relida;
        }
        mostradas = linhas;
    }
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
    switch (d.tipo) {
        case Divergencia::Tipo::ExcluidaAqui:
            return u"%1: excluída nesta janela; a outra cópia gravou %2 %3, e a linha continua no arquivo"_s.arg(
                linha, coluna, texto(d.gravado));
        case Divergencia::Tipo::ChaveVazia:
            return u"%1: %2 em branco"_s.arg(linha, coluna);
        case Divergencia::Tipo::ChaveRepetida:
        case Divergencia::Tipo::ChaveRepetidaNoArquivo: {
            QStringList lugares;
            for (const int l : d.linhas) lugares << QString::number(l);
            const QString ultimo = lugares.isEmpty() ? QString() : lugares.takeLast();
            const QString onde = d.tipo == Divergencia::Tipo::ChaveRepetida ? u"da grade"_s : u"do arquivo"_s;
            return u"%1: repetido nas linhas %2 e %3 %4"_s.arg(linha, lugares.join(u", "_s), ultimo, onde);
        }
        case Divergencia::Tipo::Celula:
        case Divergencia::Tipo::ExcluidaLa:
            break;
    }
    const QString gravado = d.tipo == Divergencia::Tipo::ExcluidaLa ? u"linha excluída"_s : texto(d.gravado);
    return u"%1, %2: digitado aqui %3; gravado pela outra cópia %4"_s.arg(linha, coluna, texto(d.digitado), gravado);
}

QString DescreveDivergencia(const Divergencia& d, ClientDataSet& Cds, const QString& Chave, const QString& rotulo,
                            const QString& campoNome, const GradeEdicao* grade) {
    QString coluna = d.campo;
    if (grade)
        for (const ColunaGrade& c : grade->modelo()->colunas())
            if (c.campo.compare(d.campo, Qt::CaseInsensitive) == 0 && !c.titulo.isEmpty()) coluna = c.titulo;
    // A row without its key is its place in the grid; the column, the key.
    if (d.tipo == Divergencia::Tipo::ChaveVazia)
        return DescreveDivergencia(d, u"Linha %1 da grade"_s.arg(d.linhas.value(0)), rotulo);
    const QString chave = textoDaChave(d.chave);
    QString linha = rotulo + u' ' + (chave.isEmpty() ? u"em branco"_s : chave);
    QString nome;
    if (!campoNome.isEmpty() && Cds.Active()) {
        // A cursor of its own, on every row: the window's stays where it is.
        ClientDataSet linhas(u"cdsLinhas"_s);
        linhas.CloneCursor(Cds);
        const Field f = linhas.Locate(Chave, valoresDaChave(d.chave)) ? linhas.FindField(campoNome) : Field();
        if (f.IsValid()) nome = f.AsString().trimmed();
    }
    // A row deleted here is named as the other copy left it.
    if (nome.isEmpty() && !campoNome.isEmpty()) nome = d.linha.value(campoNome.toUpper()).toString().trimmed();
    if (!nome.isEmpty()) linha += u" ("_s + nome + u")"_s;
    return DescreveDivergencia(d, linha, coluna);
}

bool PerguntaRelerArquivo(const QString& Arquivo, const QStringList& divergencias, bool fechando,
                          const QString& botao, QWidget* dono) {
    QString texto = u"O arquivo %1 foi alterado por outra cópia do programa (nesta ou em outra estação) depois que "
                    "esta janela o leu. Para não apagar o que a outra cópia gravou, nada foi gravado."_s.arg(Arquivo);
    if (!divergencias.isEmpty()) {
        texto += u"\r\n\r\nOnde a outra cópia gravou um valor diferente do digitado nesta janela, ou alterou uma "
                 "linha excluída nesta janela, ao ler novamente fica o que a outra cópia gravou. O que foi digitado "
                 "aqui:"_s;
        constexpr int kMostradas = 12;
        for (int i = 0; i < divergencias.size() && i < kMostradas; ++i) texto += u"\r\n   "_s + divergencias[i];
        if (divergencias.size() > kMostradas)
            texto += u"\r\n   e mais %1 valores."_s.arg(divergencias.size() - kMostradas);
    }
    const QString grava = botao.isEmpty() ? u"feche a janela para gravar"_s
                                          : u"pressione \"%1\" para gravar"_s.arg(botao);
    texto += u"\r\n\r\nDeseja ler o arquivo novamente? O que foi digitado nesta janela (valores, linhas incluídas "
             "e excluídas) será mantido onde a outra cópia não alterou o mesmo valor ou a mesma linha; confira e "_s +
             grava + u"."_s;
    texto += fechando ? u"\r\nSe responder Não, a janela fecha sem gravar o que foi digitado nela."_s
                      : u"\r\nSe responder Não, os valores digitados continuam na tela e nada é gravado."_s;
    return ui::mensagem(u"Atenção"_s, texto, ui::Icone::Pergunta, ui::Botao::Sim | ui::Botao::Nao, ui::Botao::Sim,
                        dono) == ui::Botao::Sim;
}

}  // namespace digitacao
