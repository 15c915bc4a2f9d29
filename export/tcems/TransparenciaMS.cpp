/*
 * Builds the document of an export annex by annex and feeds the column maps with data. CRIAR_XML
 * hands an annex to its own writer or walks its line template, adding anexo, grupo and linha
 * elements under `LRF` and asking the annex's map for the columns. The maps load their files
 * through carregaDados, which during a run clones a kept copy instead of reading the disk for
 * every line. Annexes add up in the same document until novoDocumento starts another, and
 * SALVA_ARQUIVO writes the lines it is given.
 */
#include "export/tcems/TransparenciaMS.h"

#include "export/tcems/ChavesFontesMS.h"
#include "export/tcems/RegrasValor.h"

#include "core/anexo/Progresso.h"
#include "core/anexo/TextosFontes.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/comum/Utilitarios.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Win1252.h"

#include <QDir>

#include <algorithm>

namespace tcems {

QString textoErroBancoMS(const db::ErroBanco& e) {
    // The message is taken before the connection is touched, and a failed reopening is swallowed,
    // so the caller still gets the text of the first error.
    const QString texto = TextoErroBanco(e);
    if (e.conexaoPerdida() && dm) {
        dm->Conexao.fecha();
        try {
            dm->Conexao.abre();
        } catch (...) {
            // Still unreachable: the next statement tries again.
        }
    }
    return texto;
}

TransparenciaMS::TransparenciaMS(TDMMS& f)
    : flags(f),
      escritores(escritoresDoPrograma()),
      blocos(blocosDoPrograma()),
      gravaBytes(arquivos::gravaAtomico),
      leArquivo([](ClientDataSet& destino, const QString& caminho) { destino.LoadFromFile(caminho); }) {
    // Every load of an annex data file starts unfiltered and unindexed.
    const auto limpa = [](ClientDataSet& ds) {
        ds.SetFilter(QString());
        ds.SetFiltered(false);
        ds.SetIndexFieldNames(QString());
    };
    // Hooked to closing, so the Close in carregaDados is enough to keep one map's filter or index
    // from reaching the next file.
    CdsXML.AfterClose = limpa;
    CDSXML2.AfterClose = limpa;
    novoDocumento();
}

void TransparenciaMS::novoDocumento() {
    documento = DocumentoLrf();
    // `LRF` points into `documento` and is taken again after the assignment. The element pointers
    // belong to the earlier tree and are cleared with it.
    LRF = &documento.raiz();
    y = x = z = nullptr;
}

void TransparenciaMS::CRIAR_XML(const QString& TIPO, const QString& ANX) {
    const CodigoAnexo* codigo = codigoAnexo(TIPO, ANX);
    // An unknown pair adds nothing and raises no error.
    if (!codigo) return;
    // Each annex is a step of the run: a request to end the program stops it here.
    anexo::paraSeTerminoSolicitado();
    // Lives until the method returns, so it covers both the annex's own writer and the template
    // walk.
    const Execucao execucao(*this);
    ChamadaAnexo chamada{*this, TIPO, ANX};
    const ParAnexo par{TIPO, ANX};
    // A registered writer takes precedence over a column map for the same pair.
    if (const auto escritor = escritores.find(par); escritor != escritores.end()) {
        escritor->second(chamada);
        return;
    }
    // Without this error the walk would produce an annex whose lines have no columns.
    if (codigo->escritorProprio || !blocos.contains(par))
        throw ErroExportacaoMS(u"O "_s + codigo->nome +
                               u" ainda não pode ser exportado para o TCE-MS: falta o preenchimento das suas "
                               u"colunas nesta versão do programa."_s);
    percorreModelo(chamada, codigo->modelo, codigo->dobrado);
}

namespace {

// A template `numero`: a whole number in decimal ("01" is 1).
qint64 inteiroDoModelo(const QString& arquivo, const QString& texto) {
    // Blanks around the number are accepted, but "1.5" or an empty text is refused.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroExportacaoMS(
            u"O modelo de linhas \"%1\" tem o número \"%2\", que não é um número inteiro."_s.arg(arquivo, texto));
    return n;
}

// The fields of one level of the template, and the nested level below it.
void exigeCampos(const QString& arquivo, const QList<FieldDef>& defs, const QStringList& campos,
                 const QString& aninhado, QList<FieldDef>* abaixo) {
    // Returns a pointer into `defs`, or null when no name matches, upper and lower case alike.
    auto procura = [&](const QString& nome) -> const FieldDef* {
        for (const FieldDef& d : defs)
            if (d.name.compare(nome, Qt::CaseInsensitive) == 0) return &d;
        return nullptr;
    };
    // A nested table under the name of a plain field counts as missing, since its value could not
    // be read as text.
    for (const QString& c : campos)
        if (!procura(c) || procura(c)->type == FieldType::Nested)
            throw ErroExportacaoMS(u"O modelo de linhas \"%1\" não tem o campo \"%2\"."_s.arg(arquivo, c));
    // Leaves before `abaixo` is used, so a caller that names no nested table may pass null for it.
    if (aninhado.isEmpty()) return;
    const FieldDef* d = procura(aninhado);
    if (!d || d->type != FieldType::Nested)
        throw ErroExportacaoMS(u"O modelo de linhas \"%1\" não tem a tabela \"%2\"."_s.arg(arquivo, aninhado));
    *abaixo = d->children;
}

}  // namespace

void TransparenciaMS::percorreModelo(ChamadaAnexo& chamada, const QString& modelo, bool dobrado,
                                     const EscritorGrupo& grupoProprio) {
    const QString arquivo = arquivos::localiza(BuscaCaminho(u"TD"_s), modelo);
    // The levels below are attached again once the file is known to nest
    // them, so that a wrong file is told in its own words.
    CdsLinha.SetDataSetField(nullptr);
    CdsGrupo.SetDataSetField(nullptr);
    // Closed from the innermost level outwards, before the new template replaces the rows they
    // hang on.
    CdsLinha.Close();
    CdsGrupo.Close();
    CdsID.Close();
    CdsID.LoadFromFile(arquivo);
    QList<FieldDef> grupo, linha;
    exigeCampos(arquivo, CdsID.FieldDefs(), {u"numero"_s, u"tipo"_s, u"descricao"_s}, u"grupo"_s, &grupo);
    // A template whose grupos are all written by the annex's own writer
    // (RREO XIII) may have no line level.
    const bool temLinhas = !grupoProprio || std::any_of(grupo.cbegin(), grupo.cend(), [](const FieldDef& d) {
        return d.name.compare(u"linha"_s, Qt::CaseInsensitive) == 0;
    });
    exigeCampos(arquivo, grupo, {u"numero"_s, u"descricao"_s}, temLinhas ? u"linha"_s : QString(), &linha);
    if (temLinhas) exigeCampos(arquivo, linha, {u"numero"_s, u"descricao"_s}, QString(), nullptr);
    // Attached from the outside in: each nested set then shows the rows of its parent's current
    // record, which is why the loops below restart it with First for each parent.
    CdsGrupo.SetDataSetField(&CdsID, u"grupo"_s);
    if (temLinhas) CdsLinha.SetDataSetField(&CdsGrupo, u"linha"_s);

    for (CdsID.First(); !CdsID.Eof(); CdsID.Next()) {
        // `y`, `x` and `z` hold the anexo, grupo and linha being filled. They are members so that
        // code called during the walk, such as PREENCHER_COLUNAS, can add to the current element.
        y = &LRF->acrescenta(u"anexo"_s);
        y->acrescentaInteiro(u"numero"_s, inteiroDoModelo(arquivo, CdsID.FieldByName(u"numero"_s).AsString()));
        y->acrescenta(u"descricao"_s, CdsID.FieldByName(u"descricao"_s).AsString());
        y->acrescenta(u"tipo"_s, CdsID.FieldByName(u"tipo"_s).AsString());
        for (CdsGrupo.First(); !CdsGrupo.Eof(); CdsGrupo.Next()) {
            const QString GRUPO = CdsGrupo.FieldByName(u"numero"_s).AsString();
            x = &y->acrescenta(u"grupo"_s);
            x->acrescentaInteiro(u"numero"_s, inteiroDoModelo(arquivo, GRUPO));
            x->acrescenta(u"descricao"_s, CdsGrupo.FieldByName(u"descricao"_s).AsString());
            // A true result means the annex wrote this grupo itself. On false the template lines
            // follow, provided the template has a line level.
            if ((grupoProprio && grupoProprio(chamada, GRUPO)) || !temLinhas) continue;
            for (CdsLinha.First(); !CdsLinha.Eof(); CdsLinha.Next()) {
                // The map gets the text as the template has it, while the document gets the whole
                // number: "07" is written as 7 but does not equal "7" in a map's comparisons.
                const QString LINHA = CdsLinha.FieldByName(u"numero"_s).AsString();
                z = &x->acrescenta(u"linha"_s);
                z->acrescentaInteiro(u"numero"_s, inteiroDoModelo(arquivo, LINHA));
                QString legenda = CdsLinha.FieldByName(u"descricao"_s).AsString();
                // Folded as 8-bit text: a character the code page lacks
                // arrives as "?" and leaves as a blank.
                if (dobrado) legenda = TrocaCaracteresEspeciais(win1252::decode(win1252::encode(legenda)));
                z->acrescenta(u"descricao"_s, legenda);
                PREENCHER_COLUNAS(chamada, GRUPO, LINHA);
            }
        }
    }
}

void TransparenciaMS::PREENCHER_COLUNAS(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA) {
    // Each line is a step of the run, as a print's progress steps are.
    anexo::paraSeTerminoSolicitado();
    const auto bloco = blocos.find({chamada.TIPO, chamada.ANX});
    // CRIAR_XML refuses this case before its own walk. A walk started by an annex's own writer can
    // still arrive here, and its lines then get no columns.
    if (bloco == blocos.end()) return;
    const QStringList colunas = bloco->second(chamada, GRUPO, LINHA);
    // Columns carry no name, so the order of the map's list is their meaning. `z` must already be
    // the line being filled.
    for (const QString& c : colunas) z->acrescenta(u"coluna"_s, c);
}

ClientDataSet& TransparenciaMS::carregaDados(const QString& arquivo, const QString& indice, const QStringList& chaves) {
    return carregaDados(CdsXML, arquivo, indice, chaves);
}

QString TransparenciaMS::campoAusente(const QString& caminho, const QString& campo) {
    return u"O arquivo \"%1\" não tem o campo \"%2\"."_s.arg(caminho, campo);
}

void TransparenciaMS::leComChaves(ClientDataSet& destino, const QString& caminho,
                                  const QList<anexo::ChaveFonte>& chaves) {
    // A file of millions of damaged rows is refused at the first, before the
    // rest is read and stored.
    const QStringList campos = anexo::camposPreenchidos(chaves);
    // Built once for the whole file and called for each row; a row it refuses becomes an
    // ErroExportacaoMS that stops the reading.
    const data_packet::ConfereLinha confere =
        anexo::conferenciaDasChaves(caminho, chaves, [](const QString& m) { throw ErroExportacaoMS(m); });
    destino.ConfereLinhaLida = [&caminho, &campos, &confere](const DataStore& linhas, const DataRow& linha,
                                                             qsizetype numero) {
        // Fields are checked before the row is, so a missing one is named as such. A file without
        // rows does not get here, and carregaDados checks the fields again after loading.
        for (const QString& campo : campos)
            if (linhas.fieldIndex(campo) < 0) throw ErroExportacaoMS(campoAusente(caminho, campo));
        confere(linhas, linha, numero);
    };
    // The hook refers to local variables of this method, so it must be gone when the method ends.
    // The destructor removes it even when the reading throws.
    struct Solta {
        ClientDataSet& cds;
        ~Solta() { cds.ConfereLinhaLida = {}; }
    } solta{destino};
    leArquivo(destino, caminho);
}

ClientDataSet& TransparenciaMS::copiaLida(const QString& caminho, const QList<anexo::ChaveFonte>& chaves) {
    auto it = lidos_.find(caminho);
    // Clones share the store of the kept copy, so a change made through one of them shows as
    // another version. The copy is then dropped and the file read again, so that later lines do
    // not see altered rows.
    if (it != lidos_.end() && it->second.copia->store()->version != it->second.versao) {
        lidos_.erase(it);
        it = lidos_.end();
    }
    if (it == lidos_.end()) {
        auto copia = std::make_unique<ClientDataSet>(u"CdsXML"_s);
        leComChaves(*copia, caminho, chaves);
        // Taken after the load, so that only later changes count as changes.
        const quint64 versao = copia->store()->version;
        // Stored only once the reading has succeeded: a refused file leaves no entry and is read
        // again at the next request.
        it = lidos_.emplace(caminho, Lido{std::move(copia), versao, {}}).first;
    }
    return *it->second.copia;
}

ClientDataSet& TransparenciaMS::carregaDados(ClientDataSet& destino, const QString& arquivo, const QString& indice,
                                             const QStringList& chaves) {
    const QString caminho = arquivos::localiza(BuscaCaminho(u"D"_s), arquivo);
    QStringList campos;
    // The index may name several fields: "ORDEM; SEQ" gives "ORDEM" and "SEQ".
    for (const QString& campo : indice.split(u';', Qt::SkipEmptyParts)) campos << campo.trimmed();
    // `chaves` replaces the index fields in the checks only; the rows are still sorted by
    // `indice`.
    if (!chaves.isEmpty()) campos = chaves;
    const QList<anexo::ChaveFonte> declaradas = chavesDaFonte(arquivo, campos);
    // The file has, and every row fills, the map's own fields and the
    // declared ones that may not be blank.
    for (const QString& campo : anexo::camposPreenchidos(declaradas))
        if (!campos.contains(campo, Qt::CaseInsensitive)) campos << campo;
    // Outside a run nothing is kept, and each call reads the file from disk.
    if (execucoes_ == 0) {
        destino.SetIndexFieldNames(QString());
        destino.Close();
        leComChaves(destino, caminho, declaradas);
    } else {
        ClientDataSet& copia = copiaLida(caminho, declaradas);
        // The usual case from the second line of an annex on. The index stays in place, so forty
        // lines on one file cost one reading and one sort.
        if (destino.Active() && destino.store() == copia.store()) {
            // Already on the kept rows: only what a map set on its cursor goes.
            if (destino.Filtered()) destino.SetFiltered(false);
            if (!destino.Filter().isEmpty()) destino.SetFilter(QString());
        } else {
            destino.SetIndexFieldNames(QString());
            destino.Close();
            destino.CloneCursor(copia);
        }
    }
    for (const QString& campo : campos)
        if (destino.FieldDefIndex(campo) < 0) throw ErroExportacaoMS(campoAusente(caminho, campo));
    // Before the rows are indexed: a file of many damaged rows is refused
    // at once rather than sorted for every line.
    confereFonte(destino, caminho, campos, {});
    // Setting the index again would sort the rows again, so an equal one is left alone.
    if (destino.IndexFieldNames() != indice) destino.SetIndexFieldNames(indice);
    // A reused cursor still stands where the previous search left it.
    destino.First();
    return destino;
}

void TransparenciaMS::confereFonte(ClientDataSet& dados, const QString& caminho, const QStringList& chaves,
                                   const QStringList& valores) {
    // Works on the stored rows directly, so filter and index do not hide any, the cursor does not
    // move, and the row number in a message is the position in the file's rows.
    const std::shared_ptr<DataStore>& linhas = dados.store();
    if (!linhas) return;
    // The kept copy these rows are, if any: its checks are made once.
    QSet<QString>* conferidos = nullptr;
    // A copy changed since it was read does not match, so its checks are made on every call.
    for (auto& [nome, lido] : lidos_)
        if (lido.copia->store() == linhas && linhas->version == lido.versao) conferidos = &lido.conferidos;
    const auto novos = [&](const QStringList& campos, const QString& tipo) {
        QStringList r;
        // The prefix keeps the two kinds of check apart for the same field, and upper case makes
        // "Ordem" and "ORDEM" one entry.
        for (const QString& c : campos)
            if (!conferidos || !conferidos->contains(tipo + c.toUpper())) r << c;
        return r;
    };
    const QStringList chavesNovas = novos(chaves, u"chave:"_s);
    const QString semChave = anexo::TextoLinhaSemChave(*linhas, caminho, chavesNovas);
    if (!semChave.isEmpty()) throw ErroExportacaoMS(semChave);
    for (const QString& campo : novos(valores, u"valor:"_s)) {
        const int i = linhas->fieldIndex(campo);
        if (i < 0) continue;
        const FieldType tipo = linhas->defs[i].type;
        // Integers are written in plain digits whatever their size, so only the types that
        // regraFloat writes can turn to an exponent.
        if (tipo != FieldType::Float && tipo != FieldType::Currency) continue;
        for (size_t n = 0; n < linhas->rows.size(); ++n) {
            const QVariant& v = linhas->rows[n]->values[size_t(i)];
            if (!v.isValid() || v.isNull()) continue;
            // Tests the very text a column would get: 1E15 becomes "1E15" and is refused, while
            // 999999999999999 keeps its digits and passes.
            const QString texto = regraFloat(v.toDouble());
            if (valorForaDoDocumento(texto))
                throw ErroExportacaoMS(anexo::TextoValorForaDoDocumento(caminho, linhas->defs[i].name,
                                                                        u"da linha %1"_s.arg(n + 1), texto));
        }
    }
    if (!conferidos) return;
    // Recorded only after every check has passed, so a refused file is refused again at the next
    // call.
    for (const QString& c : chavesNovas) conferidos->insert(u"chave:"_s + c.toUpper());
    for (const QString& c : valores) conferidos->insert(u"valor:"_s + c.toUpper());
}

void TransparenciaMS::esqueceDados(const QString& arquivo) {
    // The path is resolved as in carregaDados, so it finds the same entry. A file saved again
    // during a run needs this, because the version check sees changes to the rows in memory, not
    // on disk.
    lidos_.erase(arquivos::localiza(BuscaCaminho(u"D"_s), arquivo));
}

void TransparenciaMS::SALVA_ARQUIVO(const QStringList& XML, const QString& ARQUIVO, const QString& TIPOXML) {
    // The bytes are complete before the write starts, so an error in building them leaves an
    // existing file as it was.
    gravaBytes(ARQUIVO, bytesDoArquivo(XML, TIPOXML));
}

}  // namespace tcems
