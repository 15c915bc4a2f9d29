/*
 * Copies annex amounts into two treasury tables by position alone, with one cursor over the annex
 * shared by both loops, so the row counts of the first table decide where the second begins.
 */
#include "rreo/anexo07/EnvioTesouroAnexo7.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/office/BancoTesouro.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace {

std::array<double, 4> valores(ClientDataSet& q) {
    return {q.FieldByName(u"PREV_ATUAL"_s).AsFloat(), q.FieldByName(u"PERIODO"_s).AsFloat(),
            q.FieldByName(u"ACUMULADA"_s).AsFloat(), q.FieldByName(u"ACUM_ANTER"_s).AsFloat()};
}

bool codigo45(const tesouro::TabelaTesouro& t) {
    bool ok = false;
    // Text that is not a whole number leaves ok false and never matches; " 45 " and "045" both do.
    const int c = t.codigo().toString().trimmed().toInt(&ok);
    return ok && c == 45;
}

}  // namespace

void EnviaArquivoSTN(ClientDataSet& Quadro, int Bimestre, tesouro::BancoTesouro& Banco,
                     const anexo::Progresso& Progresso) {
    Quadro.First();
    const auto ordem = [&] { return Quadro.FieldByName(u"ORDEM"_s).AsFloat(); };

    auto receita = Banco.abreTabela(u"BI%1_PRIMARIO1"_s.arg(Bimestre));
    Progresso.inicia(receita->quantidadeLinhas());
    while (!receita->fim()) {
        Progresso.avanca();
        if (!Quadro.Eof() && ordem() <= 40) receita->gravaValores(valores(Quadro));
        receita->proxima();
        // Moves on even when ORDEM was above 40 and nothing was written, so that annex row is
        // spent and the expense loop will not see it.
        if (!Quadro.Eof()) Quadro.Next();
    }

    auto despesa = Banco.abreTabela(u"BI%1_PRIMARIO2"_s.arg(Bimestre));
    Progresso.inicia(despesa->quantidadeLinhas());
    while (!despesa->fim()) {
        Progresso.avanca();
        if (codigo45(*despesa)) {
            // The annex cursor stays put here, so the next table row takes the amounts this one
            // passed over.
            despesa->proxima();
            continue;
        }
        if (!Quadro.Eof() && ordem() > 40 && ordem() < 91) despesa->gravaValores(valores(Quadro));
        despesa->proxima();
        if (!Quadro.Eof()) Quadro.Next();
    }
    ui::mostraMensagem(u"Arquivo Exportado Com Sucesso !"_s);
}
