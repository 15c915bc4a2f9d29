/*
 * Loads a query's rows into an in-memory store and later works out what to write back by comparing
 * them with a snapshot. AbreConsulta fills the store and takes the snapshot: each row's pointer
 * with a copy of its values. ChangeCount, ApplyUpdates and CancelUpdates all start from it, so no
 * log of edits is kept. The snapshot is valid only for the store it was taken from (`lidos_`);
 * with another store in place these three do nothing.
 */
#include "core/dados/DataSetConsulta.h"

#include <algorithm>
#include <utility>

#include "core/dados/BaseDados.h"
#include "platform/db/Consulta.h"
#include "platform/db/ErroBanco.h"

using namespace Qt::StringLiterals;

namespace {

FieldType tipoDoCampo(db::TipoCampo t) {
    switch (t) {
        case db::TipoCampo::Inteiro:
            return FieldType::Integer;
        case db::TipoCampo::Numerico:
        case db::TipoCampo::Real:
            return FieldType::Float;
        case db::TipoCampo::Texto:
        case db::TipoCampo::TextoVariavel:
            return FieldType::String;
        case db::TipoCampo::Data:
            return FieldType::Date;
        case db::TipoCampo::Hora:
            return FieldType::Time;
        case db::TipoCampo::DataHora:
            return FieldType::DateTime;
        case db::TipoCampo::Memo:
            return FieldType::Memo;
        case db::TipoCampo::Binario:
            return FieldType::Blob;
        case db::TipoCampo::Booleano:
            return FieldType::Boolean;
    }
    return FieldType::String;
}

// Invalid and null variants count as the same null. Two nulls match, but null against 0 or an
// empty non-null text is a change, so clearing a field gets written.
bool iguais(const QVariant& a, const QVariant& b) {
    const bool nuloA = !a.isValid() || a.isNull();
    const bool nuloB = !b.isValid() || b.isNull();
    if (nuloA || nuloB) return nuloA == nuloB;
    return a == b;
}

}  // namespace

DataSetConsulta::DataSetConsulta(const QString& nome) : ClientDataSet(nome) {}

// Resolved at each use, not in the constructor, so a dataset can be a global object built before
// `dm` exists.
db::Conexao& DataSetConsulta::conexao() const {
    if (Conexao) return *Conexao;
    if (!dm) throw db::ErroUso(u"%1: sem conexão com a base de dados"_s.arg(Name()));
    return dm->Conexao;
}

void DataSetConsulta::AbreConsulta() {
    Close();
    // The old snapshot goes before the query runs: if the query throws, nothing from the previous
    // rows is left pending.
    originais_.clear();
    lidos_.reset();
    db::Consulta q(conexao());
    q.setSql(CommandText);
    q.setParametros(Parametros);
    q.abre();
    QList<FieldDef> defs;
    for (const db::Campo& c : q.campos()) {
        FieldDef d(c.nome, tipoDoCampo(c.tipo), 0, !c.aceitaNulo);
        if (d.type == FieldType::String) d.size = c.tamanho;
        defs.append(d);
    }
    // Calculated fields go after the query's columns, so column i of the query is also value i of
    // the row in the loading loop below.
    for (FieldDef d : CamposCalculados) {
        d.internalCalc = true;
        d.required = false;
        defs.append(d);
    }
    SetFieldDefs(defs);
    CreateDataSet();
    // The rows go straight into the store: reading is not an edit, and a
    // NOT NULL column never comes back null anyway.
    for (; !q.eof(); q.proximo()) {
        auto linha = store()->newRow();
        for (int i = 0; i < q.quantidadeCampos() && i < static_cast<int>(linha->values.size()); ++i)
            linha->values[i] = q.nulo(i) ? QVariant() : q.valor(i);
        store()->rows.push_back(linha);
    }
    q.fecha();
    store()->touch();
    // Must run before the flag is cleared and the snapshot taken; otherwise the calculated values
    // and their posts would look like edits made after reading.
    calculaLidos();
    store()->modified = false;
    guardaOriginais();
    First();
}

void DataSetConsulta::calculaLidos() {
    if (CamposCalculados.isEmpty() || !OnCalcFields) return;
    // Reading is not an edit: the post that runs the calculation runs no
    // other hook (a window's after-post writes to the database).
    const auto antes = std::exchange(BeforePost, {});
    const auto depois = std::exchange(AfterPost, {});
    // The destructor puts both hooks back even when OnCalcFields or a post throws.
    struct Restaura {
        DataSetConsulta& c;
        const std::function<void(ClientDataSet&)>& antes;
        const std::function<void(ClientDataSet&)>& depois;
        ~Restaura() {
            c.BeforePost = antes;
            c.AfterPost = depois;
        }
    } restaura{*this, antes, depois};
    const bool filtrado = Filtered();
    // With the filter on, First/Next would pass over the hidden rows and leave their calculated
    // fields empty.
    SetFiltered(false);
    for (First(); !Eof(); Next()) {
        Edit();
        Post();
    }
    SetFiltered(filtrado);
}

bool DataSetConsulta::gravavel(const FieldDef& d) const {
    if (d.internalCalc) return false;
    return !std::any_of(CamposNaoGravados.begin(), CamposNaoGravados.end(),
                        [&](const QString& n) { return n.compare(d.name, Qt::CaseInsensitive) == 0; });
}

// The shared pointer identifies the row, and the copied values keep what was read while the live
// row changes.
void DataSetConsulta::guardaOriginais() {
    originais_.clear();
    lidos_ = store();
    if (!lidos_) return;
    for (const auto& linha : lidos_->rows) originais_.push_back({linha, linha->values});
}

// Counts rows, not edits. With three rows read, one deleted, one changed in two fields, one
// untouched and one new row added, the result is 3. A row changed back to its read values, or
// inserted and deleted again, counts nothing.
int DataSetConsulta::ChangeCount() const {
    if (!Active() || store() != lidos_) return 0;
    const auto& linhas = store()->rows;
    int n = 0;
    for (const Original& o : originais_) {
        const bool existe = std::find(linhas.begin(), linhas.end(), o.linha) != linhas.end();
        if (!existe) {
            ++n;  // deleted
            continue;
        }
        const QList<FieldDef>& defs = store()->defs;
        for (size_t i = 0; i < o.valores.size(); ++i)
            if (gravavel(defs[static_cast<int>(i)]) && !iguais(o.valores[i], o.linha->values[i])) {
                ++n;
                break;
            }
    }
    for (const auto& linha : linhas) {
        const bool original =
            std::any_of(originais_.begin(), originais_.end(), [&](const Original& o) { return o.linha == linha; });
        if (!original) ++n;  // inserted
    }
    return n;
}

// Goes through the snapshot first (deletes and updates, in reading order) and then the new rows,
// so a key freed by a delete can be used by an insert in the same run. `restantes` collects the
// next snapshot on the way.
int DataSetConsulta::ApplyUpdates(int maxErros, bool tudoOuNada) {
    ErrosAplicacao.clear();
    if (!Active() || store() != lidos_) return 0;
    if (GetState() == State::Edit || GetState() == State::Insert) Post();
    if (TabelaAtualizacao.isEmpty()) throw db::ErroUso(u"%1: tabela de atualização não definida"_s.arg(Name()));
    const QList<FieldDef>& defs = store()->defs;
    db::Conexao& con = conexao();
    int falhas = 0;
    // A missing key column throws outside `executa`, so it ends the whole run instead of counting
    // as one row's failure.
    auto indiceChave = [&](const QString& chave) {
        for (int i = 0; i < defs.size(); ++i)
            if (defs[i].name.compare(chave, Qt::CaseInsensitive) == 0) return i;
        throw db::ErroUso(u"%1: campo-chave %2 ausente"_s.arg(Name(), chave));
    };
    // Uses the values as read, so a row whose key was edited is still found under its old key. A
    // null key needs IS NULL, since "= NULL" matches no row in SQL.
    auto condicaoChave = [&](const std::vector<QVariant>& valores, QVariantList& params) {
        QStringList partes;
        for (const QString& chave : CamposChave) {
            const int i = indiceChave(chave);
            const QVariant& v = valores[i];
            if (!v.isValid() || v.isNull()) {
                partes << defs[i].name + u" IS NULL"_s;
            } else {
                partes << defs[i].name + u" = ?"_s;
                params << v;
            }
        }
        return partes.join(u" AND "_s);
    };
    auto executa = [&](const QString& sql, const QVariantList& params) -> bool {
        try {
            db::Consulta q(con);
            q.setSql(sql);
            q.setParametros(params);
            q.executa();
            return true;
        } catch (const std::exception& e) {
            ErrosAplicacao << QString::fromStdString(e.what());
            ++falhas;
            return false;
        }
    };
    // With maxErros 0 the run stops after the first failure, with 2 after the third; a negative
    // value sets no limit.
    auto excedeu = [&] { return maxErros >= 0 && falhas > maxErros; };

    auto& linhas = store()->rows;
    std::vector<Original> restantes;
    for (const Original& o : originais_) {
        if (excedeu()) {
            restantes.push_back(o);
            continue;
        }
        // Rows are matched by pointer, not by key: one deleted and typed in again with the same
        // key is a DELETE followed by an INSERT.
        const bool existe = std::find(linhas.begin(), linhas.end(), o.linha) != linhas.end();
        if (!existe) {
            QVariantList params;
            const QString onde = condicaoChave(o.valores, params);
            // A refused delete keeps its snapshot entry, so the row still counts as deleted; a
            // successful one drops out.
            if (!executa(u"DELETE FROM "_s + TabelaAtualizacao + u" WHERE "_s + onde, params)) restantes.push_back(o);
            continue;
        }
        QStringList sets;
        QVariantList params;
        for (int i = 0; i < defs.size(); ++i) {
            if (!gravavel(defs[i]) || iguais(o.valores[i], o.linha->values[i])) continue;
            sets << defs[i].name + u" = ?"_s;
            params << o.linha->values[i];
        }
        if (sets.isEmpty()) {
            restantes.push_back(o);
            continue;
        }
        // Parameters are bound by position, so the key values must be added after the SET values:
        // "SET NOME1 = ? WHERE ID = ?" takes the new name, then the ID.
        const QString onde = condicaoChave(o.valores, params);
        const QString sql = u"UPDATE "_s + TabelaAtualizacao + u" SET "_s + sets.join(u", "_s) + u" WHERE "_s + onde;
        // A written row gets its current values as the new baseline; a refused one keeps the old
        // baseline and stays pending.
        restantes.push_back(executa(sql, params) ? Original{o.linha, o.linha->values} : o);
    }
    for (const auto& linha : linhas) {
        const bool original =
            std::any_of(originais_.begin(), originais_.end(), [&](const Original& o) { return o.linha == linha; });
        if (original) continue;
        if (excedeu()) continue;  // stays pending: not among the originals
        QStringList nomes, marcas;
        QVariantList params;
        for (int i = 0; i < defs.size(); ++i) {
            const QVariant& v = linha->values[i];
            // Null fields are left out of the INSERT, which lets the column's default in the
            // database apply.
            if (!gravavel(defs[i]) || !v.isValid() || v.isNull()) continue;
            nomes << defs[i].name;
            marcas << u"?"_s;
            params << v;
        }
        const QString sql = u"INSERT INTO "_s + TabelaAtualizacao + u" ("_s + nomes.join(u", "_s) + u") VALUES ("_s +
                            marcas.join(u", "_s) + u")"_s;
        // Only a written row joins the snapshot; a refused one is still seen as inserted next
        // time.
        if (executa(sql, params)) restantes.push_back({linha, linha->values});
    }
    if (tudoOuNada && falhas > 0) return falhas;  // originais_ untouched: every row still pending
    originais_ = std::move(restantes);
    if (falhas == 0) store()->modified = false;
    return falhas;
}

// Rebuilds the row list from the snapshot: deleted rows return, inserted ones vanish and the
// reading order is restored. The same row objects are reused, so the snapshot's pointers still
// match.
void DataSetConsulta::CancelUpdates() {
    if (!Active() || store() != lidos_) return;
    Cancel();
    auto& linhas = store()->rows;
    std::vector<std::shared_ptr<DataRow>> novas;
    for (const Original& o : originais_) {
        o.linha->values = o.valores;
        novas.push_back(o.linha);
    }
    linhas = std::move(novas);
    store()->touch();
    store()->modified = false;
    First();
}
