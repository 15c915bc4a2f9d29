// Additions to the demo year so that RGF annex II shows every row it can
// show: processed payables of earlier years recognised in May and written
// off in September, large enough that the deductions of a period ending in
// August fall below zero (the shortfall row prints beside the deductions of
// April), and one court-order account that the city hall registers in
// DESCON with an empty type, which the consolidated debt leaves out.
#include "suite/DadosDemoCenarios.h"

#include <cmath>

namespace demo::geracao {

namespace {

// Far above the sequences the generator gives out.
constexpr int kPrimeiraSequencia = 900000000;
constexpr int kContaDeposito = 990;

void completa(BaseAno& base) {
    const ParametrosAno& p = base.parametros;
    auto reais = [&p](double milhoes) {
        return static_cast<qint64>(std::llround(milhoes * 1e6 * p.fator * p.escala)) * 100;
    };
    const QString vg = QStringLiteral("001"), vc = QStringLiteral("000");
    int sequencia = kPrimeiraSequencia;
    auto lanca = [&](const QDate& data, const QString& debito, const QString& credito, qint64 valor,
                     const QString& texto) {
        base.condia.append({sequencia++, data, debito, 0, valor, 10, texto, kPrefeitura, vg, vc});
        base.condia.append({sequencia++, data, credito, valor, 0, 10, texto, kPrefeitura, vg, vc});
    };
    const qint64 reconhecido = reais(45.0);
    lanca(QDate(p.ano, 5, 18), QStringLiteral("511900"), QStringLiteral("321102"), reconhecido,
          QStringLiteral("Reconhecimento de restos a pagar processados de exercicios anteriores"));
    lanca(QDate(p.ano, 9, 18), QStringLiteral("321102"), QStringLiteral("511900"), reconhecido,
          QStringLiteral("Cancelamento de restos a pagar processados de exercicios anteriores"));

    base.conpla.append(
        {QStringLiteral("342402"), QStringLiteral("DEPÓSITOS JUDICIAIS DE PRECATÓRIOS"), QStringLiteral("C"), 0});
    base.descon.append({kContaDeposito, kPrefeitura, QStringLiteral("342402"), QString(), QStringLiteral(""), 0, vg, vc,
                        QStringLiteral("DEPÓSITOS JUDICIAIS DE PRECATÓRIOS")});
    lanca(QDate(p.ano, 3, 22), QStringLiteral("511900"), QStringLiteral("342402"), reais(0.12),
          QStringLiteral("Deposito judicial de precatorios"));
}

}  // namespace

CenarioDemo cenarioAnexo2RGF() { return {"anexo2RGF", {}, {}, completa}; }

}  // namespace demo::geracao
