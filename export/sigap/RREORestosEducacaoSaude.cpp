// Remaining payables by budget unit (RREO annex IX), education (annex X) and
// health (annex XVI).
#include <QStringList>

#include "export/sigap/ArquivosRREO.h"
#include "export/sigap/FonteSigap.h"
#include "export/sigap/ValoresFontes.h"

using namespace Qt::StringLiterals;

namespace sigap {

namespace {

// The zero is text because amounts reach define already formatted. The unnamed namespace keeps it
// private to this file, so other files can have a constant of the same name.
const QString kZero = u"0.00"_s;

}  // namespace

// --- remaining payables ----------------------------------------------------------

RegistrosSigap RRrestosUnidadeorcamentaria(const ContextoSigap& ctx) {
    // Each row of the annex becomes one record and none is added afterwards; the education and
    // health functions below do append heading records.
    RegistrosSigap r(u"RRrestosUnidadeOrcamentaria"_s,
                     {campo(u"ruoCodigoEntidade"_s, 4), campo(u"ruoMesAnoMovimento"_s, 15),
                      campo(u"ruoCodigoUnidadeOrcamentaria"_s, 6), campo(u"ruoExercicio"_s, 11),
                      campo(u"ruoProcessadoInscrito"_s, 30), campo(u"ruoProcessadoCancelado"_s, 30),
                      campo(u"ruoProcessadoPago"_s, 30), campo(u"ruoProcessadoPagar"_s, 30),
                      campo(u"ruoNaoProcessadoIscrito"_s, u"ruoNaoProcessadoInscrito"_s, 30),
                      campo(u"ruoNaoProcessadoCancelado"_s, 30), campo(u"ruoNaoProcessadoPago"_s, 30),
                      campo(u"ruoNaoProcessadoPagar"_s, 30), campo(u"ruoNraOrcamentario"_s, 30)});
    QList<FieldDef> declarados = {FieldDef(u"ORDEM"_s, FieldType::Integer), FieldDef(u"GRUPO"_s, FieldType::Integer),
                                  FieldDef(u"PODER"_s, FieldType::String, 2),
                                  FieldDef(u"ORGAO"_s, FieldType::String, 7),
                                  FieldDef(u"NOME"_s, FieldType::String, 255)};
    // The ten amounts are two families of five, RP_ and RPN_, with the same endings. They are
    // declared together because they share one type.
    for (const QString& f : {u"RP_ANT"_s, u"RP_EXER"_s, u"RP_CANC"_s, u"RP_PAGO"_s, u"RP_APAGAR"_s, u"RPN_ANT"_s,
                             u"RPN_EXER"_s, u"RPN_CANC"_s, u"RPN_PAGO"_s, u"RPN_APAGAR"_s})
        declarados << FieldDef(f, FieldType::Float);
    declarados << FieldDef(u"LINHAMA"_s, FieldType::Integer) << FieldDef(u"BIM"_s, FieldType::String, 2)
               << FieldDef(u"UNIDADE"_s, FieldType::Integer) << FieldDef(u"TIPOENTIDADE"_s, FieldType::String, 1);
    // ORDEM is the row's section and GRUPO its level (a power, a body, an
    // intra-budget power, a total), the same for every power and every body:
    // with the power and the body they name one row (the totals have no
    // body). The powers and bodies are the database's: no closed set.
    const QList<Chave> chaves{Chave::umaLinhaPorValor({u"ORDEM"_s, u"GRUPO"_s, u"PODER"_s, u"ORGAO"_s})
                                  .podendoFicarEmBranco({u"GRUPO"_s, u"PODER"_s, u"ORGAO"_s}),
                              Chave(u"ORDEM"_s).conhecendo(valoresFontes::ordensRestosUnidade()),
                              Chave(u"GRUPO"_s)
                                  .conhecendo(QStringList{QString()} + valoresFontes::gruposRestosUnidade())
                                  .podendoFicarEmBranco({u"GRUPO"_s})};
    // No SemLinhas::Aceita is passed here, unlike for the education source, so this annex keeps
    // FonteSigap's default treatment of a source without rows.
    FonteSigap fonte(ctx.pastaDados, u"ANX9_RREO_SIGAP.XML"_s, chaves, declarados);
    ClientDataSet& cds = fonte.cds();
    ctx.barraP1(fonte.quantidade());
    const QString entidade = ctx.codigoEntidade();
    const QString movimento = ctx.movimento(ctx.MesRREO);
    // Pairs each output column with its source column for the loop below. The left side has to
    // repeat the first name given to campo letter for letter, which is why "Iscrito" is spelt the
    // same way in both places; changing one side alone would break the match.
    const QList<QPair<QString, QString>> valores = {
        {u"ruoProcessadoInscrito"_s, u"RP_EXER"_s},    {u"ruoProcessadoCancelado"_s, u"RP_CANC"_s},
        {u"ruoProcessadoPago"_s, u"RP_PAGO"_s},        {u"ruoProcessadoPagar"_s, u"RP_APAGAR"_s},
        {u"ruoNaoProcessadoIscrito"_s, u"RPN_EXER"_s}, {u"ruoNaoProcessadoCancelado"_s, u"RPN_CANC"_s},
        {u"ruoNaoProcessadoPago"_s, u"RPN_PAGO"_s},    {u"ruoNaoProcessadoPagar"_s, u"RPN_APAGAR"_s}};
    for (cds.First(); !cds.Eof(); cds.Next()) {
        r.adiciona();
        r.define(u"ruoCodigoEntidade"_s, entidade);
        r.define(u"ruoMesAnoMovimento"_s, movimento);
        // The annex carries no budget-unit code: the power (and body) code of
        // the row stands for it; UNIDADE is the report's unit divisor.
        QString unidade;
        // Keeps just the digits of ORGAO: "02.001" becomes "02001", leading zero included. PODER
        // is not read here.
        for (const QChar c : fonte.texto(u"ORGAO"_s))
            if (c.isDigit()) unidade += c;
        // A row whose ORGAO is blank or has no digits, as the totals do, is sent with the code 0
        // instead of an empty field.
        r.define(u"ruoCodigoUnidadeOrcamentaria"_s, unidade.isEmpty() ? u"0"_s : unidade);
        r.define(u"ruoExercicio"_s, ctx.AnoSIGAP);
        for (const auto& [elemento, origem] : valores) r.define(elemento, fonte.V(origem));
        // Marks the rows of level 9 with 1 and the others with 0. The comparison is on text, so a
        // blank GRUPO, which the keys above allow, also gives 0.
        r.define(u"ruoNraOrcamentario"_s, fonte.texto(u"GRUPO"_s) == u"9"_s ? u"1"_s : u"0"_s);
        ctx.avancaBarraP1();
    }
    return r;
}

// --- education -------------------------------------------------------------------

RegistrosSigap RRreceitaDespesaMDE(const ContextoSigap& ctx) {
    // The account column's name is needed in the field list, in the constructor's last argument
    // and in the two loops, hence one variable.
    const QString conta = u"rdmContaLRF"_s;
    // The entity column begins with rds while the other columns begin with rdm. novo sets it by
    // that same name, so the two have to change together.
    RegistrosSigap r(u"RRreceitaDespesaMDE"_s,
                     {campo(u"rdsCodigoEntidade"_s, 4), campo(u"rdmMesAnoMovimento"_s, 15), campo(u"rdmSinal"_s, 1),
                      campo(u"rdmConta"_s, 30), campo(u"rdmPrevisaoDotacaoInicial"_s, 30),
                      campo(u"rdmPrevisaoDotacaoAtualizada"_s, 30), campo(u"rdmRealizadaLiquidadaBimestre"_s, 30),
                      campo(u"rdmRealizadaLiquidadaAteBim"_s, u"rdmRealizadaLiquidadaAteBimestre"_s, 30),
                      campo(conta, 30), campo(u"rdmSaldoAteBimestre"_s, 30), campo(u"rdmValorUnico"_s, 30),
                      campo(u"rdmCanceladoExercicio"_s, 30), campo(u"rdmDescricaoContaLRF"_s, 255)},
                     conta);
    QList<FieldDef> declarados = {FieldDef(u"QUADRO"_s, FieldType::Integer), FieldDef(u"SEQ"_s, FieldType::Integer),
                                  FieldDef(u"NOME"_s, FieldType::String, 255)};
    for (const QString& f : {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s, u"PERCENTUAL"_s})
        declarados << FieldDef(f, FieldType::Float);
    for (const QString& f : {u"LINHAMA"_s, u"LINHARR"_s, u"BIM"_s, u"UNIDADE"_s})
        declarados << FieldDef(f, FieldType::Integer);
    declarados << FieldDef(u"RESTOS"_s, FieldType::Float) << FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 40);
    // Without rows the file still has its three group records.
    FonteSigap fonte(ctx.pastaDados, u"ANX10_RREO_SIGAP.XML"_s,
                     {Chave::umaLinhaPorValor(u"SEQ"_s).conhecendo(valoresFontes::seqEducacao())}, declarados,
                     SemLinhas::Aceita);
    ClientDataSet& cds = fonte.cds();
    ctx.barraP1(fonte.quantidade());
    const QString entidade = ctx.codigoEntidade();
    const QString movimento = ctx.movimento(ctx.MesRREO);
    // These are the five amount columns that are set to zero together, for single-value rows and
    // for the group records. rdmValorUnico and rdmCanceladoExercicio stay out because they are set
    // on their own in both cases.
    const QStringList colunas = {u"rdmPrevisaoDotacaoInicial"_s, u"rdmPrevisaoDotacaoAtualizada"_s,
                                 u"rdmRealizadaLiquidadaBimestre"_s, u"rdmRealizadaLiquidadaAteBim"_s,
                                 u"rdmSaldoAteBimestre"_s};
    // Starts a record and fills what every record of the file shares. The define calls after it
    // work on this record, so it has to be called before a row's own values are set.
    const auto novo = [&](const QString& sinal) {
        r.adiciona();
        r.define(u"rdsCodigoEntidade"_s, entidade);
        r.define(u"rdmMesAnoMovimento"_s, movimento);
        r.define(u"rdmSinal"_s, sinal);
        r.define(u"rdmConta"_s, kContaPadrao);
    };
    // Accounts that are headings in the annex and take the sign N. They are compared in full and
    // with the text as stored, without trimming.
    static const QStringList kGrupos = {
        u"110010112000000"_s, u"110010215000000"_s, u"110010319000000"_s, u"110010629000000"_s, u"110010837000000"_s,
        u"110010838000000"_s, u"110010839000000"_s, u"110011044000000"_s, u"110011045000000"_s, u"110011251000000"_s};
    // Families of accounts known by their first seven digits: 110010319000000 belongs to 1100103.
    // An account can be in both lists, as this one is; it then has the sign N and its amount as a
    // single value.
    static const QStringList kValorUnico = {u"1100103"_s, u"1100104"_s, u"1100107"_s,
                                            u"1100108"_s, u"1100112"_s, u"1100111"_s};
    for (cds.First(); !cds.Eof(); cds.Next()) {
        // The stored text is what goes into the file and is compared with kGrupos; the trimmed
        // copy serves the blank test and the prefix tests.
        const QString armazenada = fonte.texto(u"SIGAPLRF_RO"_s);
        const QString aparada = armazenada.trimmed();
        // A row without an account gives no record. It still advances the bar after this block,
        // because the total set above counted it.
        if (!aparada.isEmpty()) {
            QString sinal = u"+"_s;
            // The heading test comes first, so a heading keeps N even when its accumulated amount
            // is negative. After it, SEQ 167 is a deduction whatever its amount, and other rows
            // are negative only by their value.
            if (kGrupos.contains(armazenada))
                sinal = u"N"_s;
            else if (fonte.texto(u"SEQ"_s) == u"167"_s || fonte.negativo(u"ACUMULADO"_s))
                sinal = u"-"_s;  // SEQ 167: "49. (-) PAGAMENTOS EFETUADOS ATÉ O BIMESTRE"
            novo(sinal);
            r.define(u"rdmPrevisaoDotacaoInicial"_s, fonte.V(u"PREV_INICIAL"_s, true));
            r.define(u"rdmPrevisaoDotacaoAtualizada"_s, fonte.V(u"PREV_ATUAL"_s, true));
            r.define(u"rdmRealizadaLiquidadaBimestre"_s, fonte.V(u"PERIODO"_s));
            r.define(u"rdmRealizadaLiquidadaAteBim"_s, fonte.V(u"ACUMULADO"_s, true));
            r.define(conta, armazenada);
            r.define(u"rdmSaldoAteBimestre"_s, fonte.V(u"ACUMULADO"_s, true));
            // Starting values for ordinary rows. The single-value branch below relies on a later
            // define replacing them.
            r.define(u"rdmValorUnico"_s, kZero);
            r.define(u"rdmCanceladoExercicio"_s, kZero);
            r.define(u"rdmDescricaoContaLRF"_s, fonte.texto(u"NOME"_s));
            // Single-value rows carry their amount outside the five columns.
            if (kValorUnico.contains(aparada.left(7))) {
                // The five columns were filled above like those of an ordinary row and are cleared
                // here, so the amount is not reported twice.
                for (const QString& c : colunas) r.define(c, kZero);
                // Two accounts of the 1100111 family carry two amounts: 110011146000000 starts
                // with 1100111460, so PERIODO goes to the single value and ACUMULADO to the
                // cancelled column. Another account of the family, say 110011145000000, fails the
                // ten-digit test and has just ACUMULADO as its single value.
                if (aparada.left(10) == u"1100111000"_s || aparada.left(10) == u"1100111460"_s) {
                    r.define(u"rdmValorUnico"_s, fonte.V(u"PERIODO"_s));
                    r.define(u"rdmCanceladoExercicio"_s, fonte.V(u"ACUMULADO"_s));
                } else {
                    r.define(u"rdmValorUnico"_s, fonte.V(u"ACUMULADO"_s, true));
                }
            }
        }
        ctx.avancaBarraP1();
    }
    const QList<QPair<QString, QString>> grupos = {
        {u"110000000000000"_s,
         u"Demonstrativo das Receitas e Despesas Com Manutenção e Desenvolvimento do Ensino MDE"_s},
        {u"110010000000000"_s, u"FUNDEB"_s},
        {u"110010100000000"_s, u"RECEITAS FUNDEB"_s}};
    // The heading records come after the annex rows and do not depend on them. Their sign is
    // passed directly, so these accounts need no place in kGrupos.
    for (const auto& [c, descricao] : grupos) {
        novo(u"N"_s);
        for (const QString& f : colunas) r.define(f, kZero);
        r.define(conta, c);
        r.define(u"rdmValorUnico"_s, kZero);
        r.define(u"rdmCanceladoExercicio"_s, kZero);
        r.define(u"rdmDescricaoContaLRF"_s, descricao);
    }
    return r;
}

// --- health ------------------------------------------------------------------------

RegistrosSigap RRreceitaDespesaSAUDE(const ContextoSigap& ctx) {
    // Used like the account name in the education function, but with this file's own prefix, rds.
    const QString conta = u"rdsContaLRF"_s;
    RegistrosSigap r(u"RRreceitaDespesaSAUDE"_s,
                     {campo(u"rdsCodigoEntidade"_s, 4), campo(u"rdsMesAnoMovimento"_s, 20), campo(u"rdsSinal"_s, 1),
                      campo(u"rdsConta"_s, 30), campo(u"rdsPrevisaoDotacaoInicial"_s, 30),
                      campo(u"rdsPrevisaoDotacaoAtualizada"_s, 30),
                      campo(u"rdsRealizadaLiquidadaAteSem"_s, u"rdsRealizadaLiquidadaAteSemestre"_s, 30),
                      campo(u"rdsRestosInscritoExercicioAnt"_s, u"rdsRestosInscritoExercicioAnterior"_s, 30),
                      campo(u"rdsCanceladoExercicio"_s, 30), campo(conta, 30), campo(u"rdsCodigoFuncao"_s, 30),
                      campo(u"rdsDescricaoContaLRF"_s, 255)},
                     conta);
    // The closed list of ORDEM values matters for the signs below, which are chosen by row number:
    // a renumbered annex would change which rows count as deductions.
    FonteSigap fonte(ctx.pastaDados, u"ANX16_RREO_SIGAP.XML"_s,
                     {Chave::umaLinhaPorValor(u"ORDEM"_s).conhecendo(valoresFontes::ordensSaude())},
                     {FieldDef(u"ORDEM"_s, FieldType::Integer), FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 30),
                      FieldDef(u"PREV_INICIAL"_s, FieldType::Float), FieldDef(u"PREV_ATUAL"_s, FieldType::Float),
                      FieldDef(u"ACUMULADA"_s, FieldType::Float), FieldDef(u"NPROCESSADO"_s, FieldType::Float),
                      FieldDef(u"NOME"_s, FieldType::String, 255)});
    ClientDataSet& cds = fonte.cds();
    ctx.barraP1(fonte.quantidade());
    const QString entidade = ctx.codigoEntidade();
    // Health is reported by half-year: 30 June or 31 December.
    const QString movimento = ctx.movimento(ctx.MesSemestreRREO);
    // Does the same work as novo in the education function, with this file's column names: it
    // opens the record first, then sets the shared fields.
    const auto novo = [&](const QString& sinal) {
        r.adiciona();
        r.define(u"rdsCodigoEntidade"_s, entidade);
        r.define(u"rdsMesAnoMovimento"_s, movimento);
        r.define(u"rdsSinal"_s, sinal);
        r.define(u"rdsConta"_s, kContaPadrao);
    };
    static const QStringList kGrupos = {u"116010600000000"_s, u"116020200000000"_s, u"116030106000000"_s};
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString armazenada = fonte.texto(u"SIGAPLRF_RO"_s);
        // Read as a number so that the deduction rows can be tested as a range. Row numbers are
        // small whole values, which a double holds exactly, so comparing with == is reliable.
        const double ordem = fonte.numero(u"ORDEM"_s);
        QString sinal = u"+"_s;
        // The heading accounts are tested before the row number, so N wins over a minus. By number
        // alone, 26 to 30 give a minus, 31 a plus and 32 a minus again.
        if (kGrupos.contains(armazenada))
            sinal = u"N"_s;
        else if (ordem == 14 || ordem == 32 || (ordem >= 26 && ordem <= 30))
            sinal = u"-"_s;  // the deduction rows
        // Each row gives a record here, even one with a blank account; the education function
        // skips those.
        novo(sinal);
        r.define(u"rdsPrevisaoDotacaoInicial"_s, fonte.V(u"PREV_INICIAL"_s, true));
        r.define(u"rdsPrevisaoDotacaoAtualizada"_s, fonte.V(u"PREV_ATUAL"_s, true));
        r.define(u"rdsRealizadaLiquidadaAteSem"_s, fonte.V(u"ACUMULADA"_s, true));
        r.define(u"rdsRestosInscritoExercicioAnt"_s, fonte.V(u"NPROCESSADO"_s, true));
        r.define(u"rdsCanceladoExercicio"_s, kZero);
        r.define(conta, armazenada);
        r.define(u"rdsDescricaoContaLRF"_s, fonte.texto(u"NOME"_s));
        ctx.avancaBarraP1();
    }
    // One heading record for the whole annex closes the file, after the rows. Its amounts are set
    // to zero explicitly, like those of the education headings.
    novo(u"N"_s);
    for (const QString& f :
         {u"rdsPrevisaoDotacaoInicial"_s, u"rdsPrevisaoDotacaoAtualizada"_s, u"rdsRealizadaLiquidadaAteSem"_s,
          u"rdsRestosInscritoExercicioAnt"_s, u"rdsCanceladoExercicio"_s})
        r.define(f, kZero);
    r.define(conta, u"116000000000000"_s);
    r.define(u"rdsDescricaoContaLRF"_s,
             u"Demonstrativo da Receita de Impostos Líquida e das Despesas Próprias com Ações e Serviços Públicos "
             u"de Saúde"_s);
    return r;
}

}  // namespace sigap
