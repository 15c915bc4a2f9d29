#include "rreo/anexo18/CalculoAnexo18.h"

#include <QFile>

#include "core/rotinas/EstruturaDigitacao.h"
#include "core/rotinas/Rotinas.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/FieldValues.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"
#include "rreo/anexo18/ResumoAnexo18.h"

using namespace Qt::StringLiterals;

const QString CalculoAnexo18::kAnexo1Receita = u"RREO_ANX01_REC_462.XML"_s;
const QString CalculoAnexo18::kAnexo1Despesa = u"RREO_ANX01_DES_462.XML"_s;
const QString CalculoAnexo18::kRCL = u"ANX3_RCL_TOT.XML"_s;
const QString CalculoAnexo18::kAnexo5 = u"RREO_ANX05_577.XML"_s;
const QString CalculoAnexo18::kAnexo6 = u"RREO_ANX06_462.XML"_s;
const QString CalculoAnexo18::kAnexo7 = u"RREO_ANX07_462.XML"_s;
const QString CalculoAnexo18::kAnexo9 = u"RREO_ANX09_462.XML"_s;
const QString CalculoAnexo18::kAnexo11R = u"QUADROXI633R.XML"_s;
const QString CalculoAnexo18::kAnexo11D = u"QUADROXI633D.XML"_s;
const QString CalculoAnexo18::kAnexo16 = u"RREO_ANX16_462.XML"_s;

namespace {

QString caminho(const CalculoAnexo18::Entrada& e, const QString& nome) { return CalculoAnexo18::Arquivo(e, nome); }

// Loads a whole file into a dataset bound to it; false when the file is
// missing.
bool carrega(ClientDataSet& cds, const QString& arquivo) {
    cds.Close();
    cds.SetFiltered(false);
    cds.SetFilter(QString());
    if (!QFile::exists(arquivo)) return false;
    cds.SetFileName(arquivo);
    cds.LoadFromFile(arquivo);
    return true;
}

// A field the source lacks is not read as 0: FieldByName names the file and
// the field, which the print shows as the structure message. An amount the
// file keeps as text is not read either: the structure message names the
// file (`arquivo`, the dataset's own file when empty).
double valor(ClientDataSet& cds, const QString& campo, const QString& arquivo = QString()) {
    const Field f = cds.FieldByName(campo);
    if (!field_values::isNumeric(f.DataType()))
        throw digitacao::ArquivoSemEstrutura(arquivo.isEmpty() ? cds.FileName() : arquivo);
    return f.AsFloat();
}

bool localiza(ClientDataSet& cds, const QString& chave, int v) {
    if (!cds.Active()) return false;
    cds.SetFiltered(false);
    return cds.Locate(chave, v);
}

}  // namespace

QString CalculoAnexo18::Arquivo(const Entrada& e, const QString& nome) { return arquivos::localiza(e.pasta, nome); }

QString CalculoAnexo18::ArquivoResumo(const Entrada& e) const { return caminho(e, u"ANX17_RESUMO.XML"_s); }

void CalculoAnexo18::Abre_Anexos(const Entrada& e, const anexo::Progresso& progresso) {
    db::Conexao& conexao = anexo::ConexaoDaEntrada(e.Conexao);
    carrega(cdsAnx01_C, caminho(e, kAnexo1Receita));
    carrega(cdsAnx01_D, caminho(e, kAnexo1Despesa));
    if (carrega(cdsAnx03, caminho(e, kRCL))) {
        cdsAnx03.SetFilter(u"ANO=%1"_s.arg(e.ano));
        cdsAnx03.SetFiltered(true);
        cdsAnx03.First();
    }
    carrega(cdsAnx05, caminho(e, kAnexo5));
    carrega(cdsAnx06, caminho(e, kAnexo6));
    carrega(cdsAnx07, caminho(e, kAnexo7));

    // The annex XI lines of this run only; a missing file leaves its line out.
    cdsAnx11.Close();
    cdsAnx11.SetFileName(QString());
    cdsAnx11.ClearFieldDefs();
    for (const FieldDef& f : resumo18::CamposLinhasAnexo11()) cdsAnx11.AddFieldDef(f);
    cdsAnx11.CreateDataSet();
    const struct {
        const QString& arquivo;
        int ordem;
        const char* coluna;  // the revenue line up to the bimester, the expense line as printed
    } linhas11[] = {{kAnexo11R, 1, "ACUMULADA"}, {kAnexo11D, 5, "PERIODO"}};
    for (const auto& l : linhas11) {
        if (!carrega(cdsAnx11_Loc, caminho(e, l.arquivo)) || !localiza(cdsAnx11_Loc, u"ORDEM"_s, l.ordem)) continue;
        cdsAnx11.Append();
        cdsAnx11.FieldByName(u"SEQ"_s).SetAsInteger(l.ordem);
        cdsAnx11.FieldByName(u"NOME"_s).SetAsString(cdsAnx11_Loc.FieldByName(u"NOME"_s).AsString());
        cdsAnx11.FieldByName(u"ACUMULADA"_s).SetAsFloat(valor(cdsAnx11_Loc, QLatin1String(l.coluna)));
        cdsAnx11.FieldByName(u"SALDO"_s).SetAsFloat(valor(cdsAnx11_Loc, u"SALDO"_s));
        cdsAnx11.Post();
    }

    // Annex XIV from 1 January to the bimester's end, in R$ 1.
    const QDate fim = QDate(e.ano, 2 * e.bimestre, 1).addMonths(1).addDays(-1);
    const uRREO_ANX14_REC_DES::Entrada entrada{QDate(e.ano, 1, 1), fim, 1, &conexao};
    TRREO_ANX14_REC_DES::GeraQuadro(cdsAnx14, entrada, progresso);
    cdsAnx14.SetFilter(u" (ORDEM=1 OR ORDEM=6)"_s);
    cdsAnx14.SetFiltered(true);
    cdsAnx14.First();

    carrega(cdsAnx16, caminho(e, kAnexo16));
}

void CalculoAnexo18::Gera_XML(const Entrada& e) {
    const QString arquivo = ArquivoResumo(e);
    // Filled in memory and written once at the end: a failure on the way
    // leaves the earlier summary as it was.
    resumo18::CriaResumoAnexo18(cdsAnx17);

    // Writes the columns given into the summary line (GRUPO, ORDEM), the
    // others kept.
    auto escreve = [this](int grupo, int ordem, const QList<QPair<QString, double>>& colunas) {
        if (!cdsAnx17.Locate(u"GRUPO;ORDEM"_s, QVariantList{grupo, ordem})) return;
        cdsAnx17.Edit();
        for (const auto& [campo, v] : colunas) cdsAnx17.FieldByName(campo).SetAsCurrency(v);
        cdsAnx17.Post();
    };
    const QString P = u"PERIODO"_s, A = u"ACUMULADA"_s;

    // Annex I.
    if (localiza(cdsAnx01_C, u"ORDEM"_s, 140)) {
        escreve(1, 1, {{P, 0}, {A, valor(cdsAnx01_C, u"PREV_INICIAL"_s)}});
        escreve(1, 2, {{P, 0}, {A, valor(cdsAnx01_C, u"PREV_ATUAL"_s)}});
        escreve(1, 3, {{P, valor(cdsAnx01_C, P)}, {A, valor(cdsAnx01_C, A)}});
    }
    if (localiza(cdsAnx01_C, u"ORDEM"_s, 200)) escreve(1, 4, {{P, 0}, {A, valor(cdsAnx01_C, A)}});
    if (localiza(cdsAnx01_C, u"ORDEM"_s, 180)) escreve(1, 5, {{P, valor(cdsAnx01_C, P)}, {A, valor(cdsAnx01_C, A)}});
    if (localiza(cdsAnx01_D, u"ORDEM"_s, 80)) {
        escreve(1, 6, {{P, 0}, {A, valor(cdsAnx01_D, u"DOT_INICIAL"_s)}});
        escreve(1, 7, {{P, 0}, {A, valor(cdsAnx01_D, u"CRED_ADD"_s)}});
        escreve(1, 8, {{P, 0}, {A, valor(cdsAnx01_D, u"DOT_ATUAL"_s)}});
        escreve(1, 9, {{P, valor(cdsAnx01_D, u"DEMP_PER"_s)}, {A, valor(cdsAnx01_D, u"DEMP_ACUM"_s)}});
        escreve(1, 10, {{P, valor(cdsAnx01_D, u"DLIQ_PER"_s)}, {A, valor(cdsAnx01_D, u"DLIQ_ACUM"_s)}});
        escreve(2, 12, {{P, valor(cdsAnx01_D, u"DLIQ_PER"_s)}, {A, valor(cdsAnx01_D, u"DLIQ_ACUM"_s)}});
    }
    if (localiza(cdsAnx01_D, u"ORDEM"_s, 90)) escreve(1, 11, {{P, 0}, {A, valor(cdsAnx01_D, u"DLIQ_ACUM"_s)}});
    if (localiza(cdsAnx01_D, u"ORDEM"_s, 100))
        escreve(2, 11, {{P, valor(cdsAnx01_D, u"DEMP_PER"_s)}, {A, valor(cdsAnx01_D, u"DEMP_ACUM"_s)}});

    // The RCL of the bimester.
    if (cdsAnx03.Active()) {
        cdsAnx03.First();
        if (!cdsAnx03.Eof()) escreve(3, 13, {{A, valor(cdsAnx03, u"BIM%1"_s.arg(e.bimestre))}});
    }

    // The pension fund (annex V).
    for (const auto& [ordem, seq] : {std::pair{19, 27}, std::pair{20, 47}, std::pair{21, 50}})
        if (localiza(cdsAnx05, u"SEQ"_s, seq))
            escreve(4, ordem, {{P, valor(cdsAnx05, P)}, {A, valor(cdsAnx05, u"ACUMULADO"_s)}});

    // Nominal and primary results against their targets.
    auto meta = [&](const QString& nome, const QString& filtro, const QString& campo) {
        const QString f = caminho(e, nome);
        if (!QFile::exists(f)) return 0.0;
        ClientDataSet t;
        t.LoadFromFile(f);
        // A file without the field, or with the amount as text, is told even
        // when it has no rows; a valid file without rows is no target typed.
        if (!field_values::isNumeric(t.FieldByName(campo).DataType())) throw digitacao::ArquivoSemEstrutura(f);
        if (!filtro.isEmpty()) {
            t.SetFilter(filtro);
            t.SetFiltered(true);
        }
        t.First();
        return t.Eof() ? 0.0 : valor(t, campo, f);
    };
    auto resultado = [&](int ordem, double alvo, ClientDataSet& fonte, const QString& chave, int linha,
                         const QString& campo) {
        escreve(5, ordem, {{u"PREV_INICIAL"_s, alvo}});
        if (!localiza(fonte, chave, linha)) return;
        // Both as currency values (four decimals); a zero target gives 0.
        const double b = ArredondaValor(valor(fonte, campo), 4), a = ArredondaValor(alvo, 4);
        escreve(5, ordem, {{A, b}, {u"PERC"_s, a == 0 ? 0.0 : ArredondaValor(b / a * 100, 4)}});
    };
    resultado(22, meta(u"ANX6_METAFISCAL.XML"_s, QString(), u"VALOR"_s), cdsAnx06, u"SEQ"_s, 10, u"BIM_ATUAL"_s);
    resultado(23, meta(u"ANX7_RP_P441.XML"_s, u"NORDE='M'"_s, u"VALOR01"_s), cdsAnx07, u"ORDEM"_s, 80, A);

    // The actuarial projection: the year, the 10th, the 20th and the 35th.
    const QString projecao = caminho(e, u"ANX13_RREO_RJ36.XML"_s);
    if (QFile::exists(projecao)) {
        ClientDataSet t;
        t.LoadFromFile(projecao);
        const QString colunas[] = {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, P, A};
        const int anos[] = {e.ano, e.ano + 10, e.ano + 20, e.ano + 35};
        QList<QPair<QString, double>> receita, despesa, saldo;
        for (int i = 0; i < 4; ++i) {
            if (!t.Locate(u"ANO"_s, anos[i])) continue;
            const double r = valor(t, u"RECEITA"_s, projecao), d = valor(t, u"DESPESA"_s, projecao);
            receita << qMakePair(colunas[i], r);
            despesa << qMakePair(colunas[i], d);
            saldo << qMakePair(colunas[i], r - d);
        }
        escreve(13, 30, receita);
        escreve(13, 31, despesa);
        escreve(13, 32, saldo);
    }

    // Asset sales: the year's figures, shown in the last bimester only.
    for (const auto& [ordem, linha] : {std::pair{34, 1}, std::pair{35, 6}}) {
        const bool ultimo = e.bimestre == 6 && localiza(cdsAnx14, u"ORDEM"_s, linha);
        escreve(14, ordem,
                {{A, ultimo ? valor(cdsAnx14, A) : 0.0}, {u"SALDO"_s, ultimo ? valor(cdsAnx14, u"SALDO"_s) : 0.0}});
    }
    cdsAnx14.SetFiltered(true);

    // Health: own spending against the tax base, and the year's minimum.
    if (localiza(cdsAnx16, u"ORDEM"_s, 33)) {
        const double proprio = valor(cdsAnx16, A) + valor(cdsAnx16, u"NPROCESSADO"_s);
        escreve(15, 36, {{A, proprio}});
        if (localiza(cdsAnx16, u"ORDEM"_s, 1)) {
            const double base = valor(cdsAnx16, A);
            escreve(15, 36, {{u"SALDO"_s, base == 0 ? 0.0 : proprio / base * 100}});
        }
    }
    const QString indice = caminho(e, u"ANX16_INDICE_SAUDE.XML"_s);
    if (QFile::exists(indice)) {
        ClientDataSet t;
        t.LoadFromFile(indice);
        if (t.Locate(u"SEQ"_s, 2)) escreve(15, 36, {{u"PERC"_s, valor(t, u"ANO5"_s, indice)}});
    }

    Insere_Restos(e);
    {
        // Under the file's lock, as every step that writes a shared file:
        // another copy reading it back, or writing its own, goes before or
        // after, never in between.
        const arquivos::TravaArquivo trava(arquivo);
        cdsAnx17.SaveToFile(arquivo);
    }
    cdsAnx17.Close();
}

void CalculoAnexo18::Insere_Restos(const Entrada& e) {
    cdsRP.Close();
    const QString arquivo = caminho(e, kAnexo9);
    if (!QFile::exists(arquivo)) return;
    cdsRP.LoadFromFile(arquivo);
    cdsRP.SetFilter(u"GRUPO = 1"_s);
    cdsRP.SetFiltered(true);
    int ordem = 37;
    const QString sufixo = u"(exceto Intra-Orçam.)-(I)"_s;
    // What was inscribed is what annex IX shows inscribed in the earlier
    // years and at the end of the previous one: the balance to pay counts
    // both, so inscribed less cancelled less paid is the balance on every
    // line.
    const struct {
        int grupo, linhama;
        const char *anteriores, *exercicio, *cancelado, *pago, *apagar;
    } blocos[] = {{6, 48, "RP_ANT", "RP_EXER", "RP_CANC", "RP_PAGO", "RP_APAGAR"},
                  {7, 51, "RPN_ANT", "RPN_EXER", "RPN_CANC", "RPN_PAGO", "RPN_APAGAR"}};
    for (const auto& b : blocos)
        for (cdsRP.First(); !cdsRP.Eof(); cdsRP.Next()) {
            QString nome = cdsRP.FieldByName(u"NOME"_s).AsString();
            const qsizetype i = nome.indexOf(sufixo);
            if (i >= 0) nome.remove(i, sufixo.size());
            resumo18::Linha l;
            l.NATU = u"U"_s;
            l.GRUPO = b.grupo;
            l.ORDEM = ordem++;
            l.DISCRICAO = u"   "_s + nome;
            l.PREV_INICIAL =
                valor(cdsRP, QLatin1String(b.anteriores), arquivo) + valor(cdsRP, QLatin1String(b.exercicio), arquivo);
            l.PREV_ATUAL = valor(cdsRP, QLatin1String(b.cancelado), arquivo);
            l.PERIODO = valor(cdsRP, QLatin1String(b.pago), arquivo);
            l.ACUMULADA = valor(cdsRP, QLatin1String(b.apagar), arquivo);
            l.LINHAMA = b.linhama;
            resumo18::GravaLinhaResumoAnexo18(cdsAnx17, l);
        }
}
