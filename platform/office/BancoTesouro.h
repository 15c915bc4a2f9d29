#pragma once
// The national treasury's desktop database (the Access file of its 2005
// tool, one table per bimester and annex part), as the annex exports edit
// it: a table opened by name and walked row by row, its CODIGO read and its
// four amount columns written. The exports see only this interface; tests
// and dry runs use the recording `BancoTesouroGravado`.
//
// No Access driver ships for Linux: `abreBancoTesouro` refuses here and
// `exportacaoTesouroDisponivel` is false, so the export is never offered.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>

#include "platform/text/Erro.h"

namespace tesouro {

// The tool's database at its fixed place.
inline const QString kCaminhoBancoTesouro = QStringLiteral("C:\\Arquivos de programas\\STN_MUN2005\\STN_MUN2005.mdb");

// A table or driver failure (missing table, locked file, no driver).
class ErroTesouro : public Erro {
public:
    using Erro::Erro;
};

// One open table ("SELECT * FROM <table>"), positioned on its first row.
class TabelaTesouro {
public:
    virtual ~TabelaTesouro() = default;
    virtual int quantidadeLinhas() const = 0;
    // Past the last row.
    virtual bool fim() const = 0;
    // CODIGO of the current row (null past the end).
    virtual QVariant codigo() const = 0;
    // VALOR1 .. VALOR4 of the current row; kept when the walk moves on.
    virtual void gravaValores(const std::array<double, 4>& Valores) = 0;
    // Stores the current row and moves to the next.
    virtual void proxima() = 0;
};

class BancoTesouro {
public:
    virtual ~BancoTesouro() = default;
    // Opens the table `Nome`: a plain table name (letters, digits, "_"),
    // anything else raises ErroTesouro, as does a table that is not there.
    virtual std::unique_ptr<TabelaTesouro> abreTabela(const QString& Nome) = 0;
};

// Whether the export may be offered: the exercise is "2005", the database
// file exists at `Caminho` and this system has a driver to open it (none on
// Linux).
bool exportacaoTesouroDisponivel(const QString& Exercicio, const QString& Caminho = kCaminhoBancoTesouro);

// Opens the database at `Caminho`; raises ErroTesouro where no driver
// exists (always on Linux).
std::unique_ptr<BancoTesouro> abreBancoTesouro(const QString& Caminho = kCaminhoBancoTesouro);

// Whether a text is a plain table name.
bool nomeTabelaValido(const QString& Nome);

// A database in memory that records every write: tables are declared with
// the CODIGO of each row, in the tool's order.
class BancoTesouroGravado : public BancoTesouro {
public:
    struct Escrita {
        QString tabela;
        int linha = 0;  // 0-based position in the table
        QVariant codigo;
        std::array<double, 4> valores{};
    };

    void defineTabela(const QString& Nome, const QVariantList& Codigos);
    std::unique_ptr<TabelaTesouro> abreTabela(const QString& Nome) override;

    // Every write, in order (a row written twice appears twice).
    const QList<Escrita>& escritas() const { return escritas_; }
    // The tables opened, in order.
    const QStringList& tabelasAbertas() const { return abertas_; }

private:
    QMap<QString, QVariantList> tabelas_;
    QList<Escrita> escritas_;
    QStringList abertas_;
};

}  // namespace tesouro
