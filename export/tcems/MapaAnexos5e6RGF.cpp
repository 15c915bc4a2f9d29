// The column maps of RGF annexes V (cash availability) and VI (remaining
// payables): each template line sums the rows of the annex data file that
// its power and the court code of their resource choose (SOMA_RECURSOS).
// The court code of a resource is the `VINCODIGO_TCE` of its row in the
// suite's resource table.
#include <QHash>

#include <optional>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRGF.h"
#include "platform/dataset/PercorreFiltrado.h"
#include "platform/text/Arquivos.h"

namespace tcems {

namespace {

const QString kAnexo5 = u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s;
const QString kAnexo6 = u"ANX6_RGF_SIGAP.XML"_s;
const QStringList kValoresAnexo5 = {u"CAIXA"_s, u"OBRIGACOES"_s, u"LIQUIDO"_s};
const QStringList kValoresAnexo6 = {u"SALDO_ANT_FINAL_PR"_s, u"INSC_PR"_s, u"SALDO_ANT_FINAL_NP"_s, u"INSC_NP"_s,
                                    u"DISPONIBILIDADE"_s};
const QStringList kChavesRecurso = {u"VINGRUPO"_s, u"VINCODIGO"_s, u"PODER"_s, u"VINCULADO"_s};

// What a line asks of a row's court code.
enum class TesteCodigo {
    nenhum,       // every row the power condition lets through
    encontrado,   // the resource is in the table
    vinculado,    // found, neither blank nor "1": an earmarked resource
    ordinario,    // found, blank or "1": the ordinary resources
    igualALinha,  // found, and the trimmed code is the line's number
};

struct EntradaLinha {
    QString filtro;  // the power condition, as a filter on the data file
    TesteCodigo teste;
};

const QString kExecutivo = u"PODER = 'E' "_s;
const QString kLegislativo = u"PODER = 'L' "_s;
const QString kPoderes = u"(PODER = 'L' OR PODER = 'E')"_s;

// The executive template's fixed lines; any other line number is a court
// code of the executive's earmarked resources.
const QHash<QString, EntradaLinha> kLinhasExecutivo{
    {u"1"_s, {kExecutivo, TesteCodigo::vinculado}},          {u"20"_s, {kExecutivo, TesteCodigo::vinculado}},
    {u"21"_s, {kExecutivo, TesteCodigo::ordinario}},         {u"22"_s, {kLegislativo, TesteCodigo::ordinario}},
    {u"23"_s, {kPoderes, TesteCodigo::ordinario}},           {u"24"_s, {kPoderes, TesteCodigo::nenhum}},
    {u"25"_s, {u"VINCULADO = 'C' "_s, TesteCodigo::nenhum}},
};
const EntradaLinha kCodigoDoTribunal{kExecutivo, TesteCodigo::igualALinha};
// The legislative template has one line: the chamber's resources.
const QHash<QString, EntradaLinha> kLinhasLegislativo{{u"1"_s, {kLegislativo, TesteCodigo::encontrado}}};

QString chaveRecurso(const QString& vingrupo, const QString& vincodigo) { return vingrupo + QChar(0) + vincodigo; }

// Leading and trailing blanks and control characters off.
QString aparado(const QString& t) {
    qsizetype i = 0, f = t.size();
    while (i < f && t[i].unicode() <= 0x20) ++i;
    while (f > i && t[f - 1].unicode() <= 0x20) --f;
    return t.mid(i, f - i);
}

bool passa(TesteCodigo teste, const std::optional<QString>& codigo, const QString& LINHA) {
    if (teste == TesteCodigo::nenhum) return true;
    if (!codigo) return false;
    // Compared with "1" as stored: " 1" is an earmarked resource's code.
    const bool ordinario = aparado(*codigo).isEmpty() || *codigo == u"1"_s;
    switch (teste) {
        case TesteCodigo::encontrado:
            return true;
        case TesteCodigo::vinculado:
            return !ordinario;
        case TesteCodigo::ordinario:
            return ordinario;
        case TesteCodigo::igualALinha:
            return aparado(*codigo) == LINHA;
        case TesteCodigo::nenhum:
            break;
    }
    return true;
}

// The annex data file and the court codes, read at the annex's first line.
struct Recursos {
    ClientDataSet dados{u"CdsXML"_s};
    QHash<QString, QString> codigos;  // VINCODIGO_TCE by resource; null as empty
};

// The resource table, on the current year's connection: the code of the
// first row of each resource.
QHash<QString, QString> codigosDoTribunal() {
    if (!dm) throw ErroExportacaoMS(u"Sem conexão com a base de dados para ler a tabela de recursos."_s);
    db::Consulta& q = dm->QrAux;
    struct Fecha {
        db::Consulta& q;
        ~Fecha() { q.fecha(); }
    } fecha{q};
    q.fecha();
    q.setSql(u"select * from vincodigo "_s);
    q.setParametros({});
    QHash<QString, QString> r;
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString chave = chaveRecurso(q.valor(u"VINGRUPO"_s).toString(), q.valor(u"VINCODIGO"_s).toString());
        if (!r.contains(chave)) r.insert(chave, q.valor(u"VINCODIGO_TCE"_s).toString());
    }
    return r;
}

Recursos& recursosDoAnexo(ChamadaAnexo& q, const QString& arquivo, const QStringList& valores) {
    std::shared_ptr<void>& lido = q.lidos[arquivo];
    if (!lido) {
        auto r = std::make_shared<Recursos>();
        q.DMMS.carregaDados(r->dados, arquivo, QString(), {u"VINCODIGO"_s});
        exigeCamposDados(q.DMMS, r->dados, arquivos::localiza(BuscaCaminho(u"D"_s), arquivo), valores, SemLinhas::Erro,
                         kChavesRecurso);
        r->codigos = codigosDoTribunal();
        lido = r;
    }
    return *std::static_pointer_cast<Recursos>(lido);
}

// The sums of `valores` over the rows that line `LINHA` of the executive
// or the legislative template chooses, in file order; none when the
// template has no such line.
std::optional<QList<double>> SOMA_RECURSOS(bool legislativo, const QString& LINHA, Recursos& r,
                                           const QStringList& valores) {
    const QHash<QString, EntradaLinha>& linhas = legislativo ? kLinhasLegislativo : kLinhasExecutivo;
    const auto it = linhas.constFind(LINHA);
    if (it == linhas.constEnd() && legislativo) return std::nullopt;
    const EntradaLinha& entrada = it != linhas.constEnd() ? *it : kCodigoDoTribunal;
    QList<double> somas(valores.size(), 0.0);
    ClientDataSet& d = r.dados;
    PercorreFiltrado(d, entrada.filtro, [&] {
        const auto codigo = r.codigos.constFind(
            chaveRecurso(d.FieldByName(u"VINGRUPO"_s).AsString(), d.FieldByName(u"VINCODIGO"_s).AsString()));
        if (!passa(entrada.teste, codigo != r.codigos.constEnd() ? std::optional(*codigo) : std::nullopt, LINHA))
            return;
        for (qsizetype i = 0; i < valores.size(); ++i) somas[i] += valorDe(d, valores[i]);
    });
    return somas;
}

QStringList colunasRecursos(ChamadaAnexo& q, const QString& LINHA, const QString& arquivo, const QStringList& valores) {
    const auto somas = SOMA_RECURSOS(q.ANX.endsWith(u'L'), LINHA, recursosDoAnexo(q, arquivo, valores), valores);
    QStringList r;
    if (somas)
        for (double v : *somas) r << regraFloat(v);
    return r;
}

}  // namespace

QStringList colunasAnexo5RGF(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    return colunasRecursos(q, LINHA, kAnexo5, kValoresAnexo5);
}

QStringList colunasAnexo6RGF(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    QStringList r = colunasRecursos(q, LINHA, kAnexo6, kValoresAnexo6);
    // The court's sixth column has no source in the statement.
    if (!r.isEmpty()) r << marcador();
    return r;
}

}  // namespace tcems
