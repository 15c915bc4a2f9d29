/*
 * Keeps treasury tables in memory for the annex exports: defineTabela declares the rows,
 * abreTabela hands out a cursor over them, and what the cursor writes is gathered in one list on
 * the database object. Opening a real Access file throws, and the availability check is false,
 * because there is no driver.
 */
#include "platform/office/BancoTesouro.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace tesouro {

namespace {

// No Access (Jet) driver exists for this platform.
constexpr bool kDriverAccess = false;

class TabelaGravada : public TabelaTesouro {
public:
    TabelaGravada(QString nome, QVariantList codigos, QList<BancoTesouroGravado::Escrita>& escritas)
        : nome_(std::move(nome)), codigos_(std::move(codigos)), escritas_(escritas) {}
    int quantidadeLinhas() const override { return static_cast<int>(codigos_.size()); }
    bool fim() const override { return linha_ >= codigos_.size(); }
    QVariant codigo() const override { return fim() ? QVariant() : codigos_.at(linha_); }
    void gravaValores(const std::array<double, 4>& valores) override {
        if (fim()) throw ErroTesouro(u"Não há linha corrente na tabela %1."_s.arg(nome_));
        // Recorded at once with the row's position and code; proxima has nothing left to store.
        escritas_.append({nome_, static_cast<int>(linha_), codigos_.at(linha_), valores});
    }
    void proxima() override {
        if (!fim()) ++linha_;
    }

private:
    QString nome_;
    QVariantList codigos_;
    // Belongs to the database that opened this table, which must therefore outlive it.
    QList<BancoTesouroGravado::Escrita>& escritas_;
    qsizetype linha_ = 0;
};

}  // namespace

bool nomeTabelaValido(const QString& Nome) {
    static const QRegularExpression forma(u"^[A-Za-z][A-Za-z0-9_]*$"_s);
    return forma.match(Nome).hasMatch();
}

bool exportacaoTesouroDisponivel(const QString& Exercicio, const QString& Caminho) {
    return Exercicio.trimmed() == u"2005"_s && QFileInfo::exists(Caminho) && kDriverAccess;
}

std::unique_ptr<BancoTesouro> abreBancoTesouro(const QString& Caminho) {
    throw ErroTesouro(u"Não há driver do Access neste sistema para abrir %1."_s.arg(Caminho));
}

void BancoTesouroGravado::defineTabela(const QString& Nome, const QVariantList& Codigos) { tabelas_[Nome] = Codigos; }

std::unique_ptr<TabelaTesouro> BancoTesouroGravado::abreTabela(const QString& Nome) {
    if (!nomeTabelaValido(Nome)) throw ErroTesouro(u"Nome de tabela inválido: %1"_s.arg(Nome));
    const auto it = tabelas_.constFind(Nome);
    if (it == tabelas_.constEnd()) throw ErroTesouro(u"Tabela não encontrada: %1"_s.arg(Nome));
    abertas_.append(Nome);
    // The cursor takes its own copy of the codes, so redefining the table later does not disturb a
    // walk in progress; the list of writes is shared by all open tables.
    return std::make_unique<TabelaGravada>(Nome, it.value(), escritas_);
}

}  // namespace tesouro
