#pragma once
// The generator of one demo year, split by step groups:
//   DadosDemoGerador.cpp       the order of the steps, postings, cash movements
//   DadosDemoCadastros.cpp     name tables, bank accounts, the ledger's opening
//   DadosDemoDespesa.cpp       budget, credits, commitments to payments,
//                              payables carried in, payroll withholdings
//   DadosDemoReceita.cpp       revenue sheets, forecast changes and receipts
//   DadosDemoCaixa.cpp         transfers, the cash book, other ledger postings
//   DadosDemoEncerramento.cpp  the year's end, carried to the next year
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cmath>

#include "suite/DadosDemo.h"
#include "suite/DadosDemoTabelas.h"

namespace demo::geracao {

struct MovimentoCaixa {
    QDate data;
    int conta;
    qint64 valor;  // > 0 money in, < 0 money out
    qint64 ordem;  // keeps the order of creation within a day
};

class GeradorAno {
public:
    GeradorAno(const ParametrosAno& p, const Encerramento* anterior)
        : p_(p), rnd_(p.semente * 7919ULL + static_cast<quint64>(p.ano)), ant_(anterior) {
        b_.parametros = p;
    }

    BaseAno gera();

private:
    // Amount in centavos for a size given in millions of reais of the
    // reference year, scaled and rounded to whole reais.
    qint64 reais(double milhoes) const {
        return static_cast<qint64>(std::llround(milhoes * 1e6 * p_.fator * p_.escala)) * 100;
    }
    QDate dia(int mes, int d) const {
        const QDate primeiro(p_.ano, mes, 1);
        return QDate(p_.ano, mes, std::clamp(d, 1, primeiro.daysInMonth()));
    }
    QDate inicio() const { return QDate(p_.ano, 1, 1); }
    QDate fim() const { return QDate(p_.ano, 12, 31); }
    // A working day of the month, never 1 January.
    QDate diaAleatorio(int mes, int de = 2, int ate = 28) {
        return dia(mes, static_cast<int>(rnd_.entre(std::max(de, mes == 1 ? 2 : 1), ate)));
    }
    // Splits `total` into `n` random positive parts that add up exactly.
    QVector<qint64> reparte(qint64 total, int n, double dispersao = 0.5);

    const LinhaDescon& conta(int numero) const { return b_.descon[indiceConta_.value(numero)]; }
    int contaDoVinculo(int empresa, const QString& vg, const QString& vc) const;

    void lanca(const QDate& data, const QString& debito, const QString& credito, qint64 valor, int empresa,
               const QString& vgD, const QString& vcD, const QString& vgC, const QString& vcC, const QString& discri,
               int ie = 10);
    // Money in (valor > 0) or out of a bank account, with the ledger posting
    // of the bank side against `contrapartida`.
    void movimentaCaixa(const QDate& data, int conta, qint64 valor, const QString& contrapartida,
                        const QString& vgContra, const QString& vcContra, const QString& discri);
    void transfere(const QDate& data, int origem, int destino, qint64 valor, const QString& discri);

    void tabelasFixas();
    void contasBancarias();
    void aberturaRazao();
    void orcamentoDespesa();
    void creditosAdicionais();
    void execucaoDespesa();
    void restosAPagar();
    void retencoes();
    void receitas();
    void repassesEFluxoDeCaixa();
    void outrosLancamentos();
    void encerramento();

    int novoEmpenho(const LinhaDesdis& r, const QDate& data, qint64 valor, const QString& tpem, int codif,
                    const QString& produ);
    void liquida(int pkemp, const QDate& data, qint64 valor);
    // Pays a liquidated amount; the payment order leaves from `contaPagadora`.
    void paga(int pkemp, const QDate& data, qint64 valor, int contaPagadora, int ordpg = 0);
    int fornecedorAleatorio();

    ParametrosAno p_;
    Aleatorio rnd_;
    const Encerramento* ant_;
    BaseAno b_;
    QHash<int, int> indiceConta_;
    QHash<int, int> indiceFicha_;    // DESDIS.FICHA -> index
    QHash<int, int> indiceEmpenho_;  // DESPES.PKEMP -> index
    QVector<MovimentoCaixa> caixa_;
    int proximoPkemp_ = 1;
    int proximaOrdem_ = 1;
    int proximaSequencia_ = 1;
    qint64 ordemCaixa_ = 0;
    qint64 creditoSuperavit_ = 0;
    // Per commitment, what the year's end needs.
    struct Situacao {
        qint64 empenhado = 0, liquidado = 0, pago = 0;
    };
    QHash<int, Situacao> situacao_;
    QHash<int, QString> contaPassivo_;  // PKEMP -> liability account its payments debit
};

}  // namespace demo::geracao
