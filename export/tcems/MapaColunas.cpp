/*
 * Turns the number of a template line into the texts of its columns. chaveDaLinha maps the number
 * to a key, linhaDoArquivo loads and checks the data file and moves to the row with that key, and
 * colunasDaLinha reads the fields there. The row handed back is the module's shared data set
 * standing on it, not a copy, so a map must read what it needs before loading another file into
 * the same set.
 */
#include "export/tcems/MapaColunas.h"

#include "core/anexo/TextosFontes.h"
#include "core/rotinas/Caminhos.h"
#include "platform/text/Arquivos.h"

namespace tcems {

std::optional<QVariant> chaveDaLinha(const TabelaChaves& tabela, const QString& LINHA) {
    // Ranges are tried in order and the first match wins. With {142, 146, 1001}, line "144" gives
    // 1001 + (144 - 142) = 1003.
    for (const FaixaChaves& f : tabela.faixas)
        for (int n = f.primeira; n <= f.ultima; ++n)
            if (LINHA == QString::number(n)) return QVariant(f.chave + (n - f.primeira));
    if (tabela.demaisPelaPropriaLinha) return QVariant(LINHA);
    return std::nullopt;
}

bool linhaEntre(const QString& LINHA, int primeira, int ultima) {
    for (int n = primeira; n <= ultima; ++n)
        if (LINHA == QString::number(n)) return true;
    return false;
}

namespace {

bool numerico(FieldType t) { return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Currency; }

}  // namespace

void exigeCamposDados(TransparenciaMS& ms, ClientDataSet& dados, const QString& arquivo, const QStringList& campos,
                      SemLinhas semLinhas, const QStringList& outros) {
    // Presence comes first for both lists, so the type check below can use the field index without
    // meeting -1.
    for (const QString& c : outros + campos)
        if (dados.FieldDefIndex(c) < 0)
            throw ErroExportacaoMS(u"O arquivo \"%1\" não tem o campo \"%2\"."_s.arg(arquivo, c));
    for (const QString& c : campos) {
        // A name in both lists counts as text. linhaDoArquivo always puts the key in `campos`, so
        // `outros` is how a text key escapes the number check.
        if (outros.contains(c, Qt::CaseInsensitive)) continue;
        if (!numerico(dados.FieldDefs().at(dados.FieldDefIndex(c)).type))
            throw ErroExportacaoMS(anexo::TextoCampoDeOutroTipo(c, arquivo));
    }
    if (semLinhas == SemLinhas::Erro) {
        // Rows, whatever filter the dataset carries.
        const bool filtrado = dados.Filtered();
        dados.SetFiltered(false);
        const bool vazio = dados.IsEmpty();
        // Restored before the throw, so the caller's filter state survives the error too.
        dados.SetFiltered(filtrado);
        if (vazio) throw ErroExportacaoMS(anexo::TextoArquivoSemLinhas(arquivo));
    }
    // Amounts the document cannot carry are refused here, naming this file,
    // the field and the row, before any line takes one.
    QStringList numeros;
    for (const QString& c : campos)
        if (!outros.contains(c, Qt::CaseInsensitive)) numeros << c;
    ms.confereFonte(dados, arquivo, {}, numeros);
}

ClientDataSet* linhaDoArquivo(ChamadaAnexo& chamada, const QString& arquivo, const QString& campoChave,
                              const std::optional<QVariant>& chave, const QStringList& campos,
                              const QStringList& outros) {
    ClientDataSet& d = chamada.DMMS.carregaDados(arquivo, campoChave);
    exigeCamposDados(chamada.DMMS, d, arquivos::localiza(BuscaCaminho(u"D"_s), arquivo),
                     QStringList{campoChave} + campos, SemLinhas::Erro, outros);
    // Tested after the load, so a missing or wrong file is an error even for a line without a key.
    if (!chave) return nullptr;
    return d.FindKey({*chave}) ? &d : nullptr;
}

QStringList colunasDaLinha(ClientDataSet* linha, const QStringList& campos, const QString& padrao) {
    if (!linha) return repete(campos.size(), padrao);
    QStringList r;
    for (const QString& c : campos) r << regraTexto(linha->FieldByName(c), padrao);
    return r;
}

QStringList repete(int n, const QString& padrao) {
    QStringList r;
    for (int i = 0; i < n; ++i) r << padrao;
    return r;
}

double valorDe(ClientDataSet& linha, const QString& campo) {
    const Field f = linha.FieldByName(campo);
    return f.IsNull() ? 0.0 : f.AsFloat();
}

}  // namespace tcems
