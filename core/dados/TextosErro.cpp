/*
 * Builds the Portuguese texts for database errors and shows none of them itself. One group turns
 * the engine's English text into an explanation by searching it for fixed phrases, another fills
 * the structure messages with a table or column name, and TextoErroInterBase picks a text by
 * numeric code. The functions keep no state between calls, and an empty result from
 * motivoAberturaBanco or TextoErroInterBase tells the caller that there is nothing specific to
 * say.
 */
#include "core/dados/TextosErro.h"

#include "core/dados/ErroBanco.h"
#include "platform/db/ErroBanco.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace textos {

namespace {

const QString kAtualize = u"Atualize a estrutura dos arquivos!!!"_s;
const QString kComo = u"Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!"_s;

// Adds the opening quote before the site and the closing one after it, so `inicio` must end in a
// space and without a quote of its own.
QString dica(const QString& inicio) { return inicio + QLatin1Char('"') + kSiteFabricante + u"\" - \"Downloads\""_s; }

// Common layout of the missing table and missing column boxes: the problem, the two update
// instructions on lines of their own, a blank line, then the hint with the site. Lines are parted
// by a carriage return alone, as in the other texts.
QString comAtualizacao(const QString& primeira, const QString& inicioDica) {
    return primeira + "\r" + kAtualize + "\r" + kComo + "\r" + "\r" + dica(inicioDica);
}

}  // namespace

namespace {

// The file the engine's text names ("... for file \"/path/GORV2012.FDB\"").
QString arquivoDoDetalhe(const QString& detalhe) {
    static const QRegularExpression arquivo(u"for file \"([^\"]+)\""_s);
    // Without a match the capture is empty, which the caller reads as no file named.
    return arquivo.match(detalhe).captured(1);
}

}  // namespace

QString erroEntradaSaidaBanco(const QString& detalhe) {
    const QString arquivo = arquivoDoDetalhe(detalhe);
    // The file name is put in before `detalhe` is appended, so a "%1" inside the engine's text
    // stays as it is. With no file name the placeholder vanishes together with its space and
    // quotes.
    return u"Não foi possível ler ou gravar o arquivo do banco de dados%1: o arquivo pode estar danificado, "
           "incompleto ou inacessível, ou o disco apresentou defeito. Verifique o arquivo ou restaure uma cópia de "
           "segurança.\r\rDetalhe técnico: "_s.arg(arquivo.isEmpty() ? QString() : u" \"%1\""_s.arg(arquivo)) +
           detalhe;
}

QString motivoAberturaBanco(const QString& detalhe) {
    // The phrases searched below must be written in capitals, since they are compared with the
    // capitalised text.
    const QString m = maiusculasAscii(detalhe);
    // Tested first, so a text that holds both phrases is explained as a permission problem and not
    // as a damaged file.
    if (m.contains(QLatin1String("NO PERMISSION FOR READ-WRITE ACCESS")))
        return u"O programa precisa gravar na Base de Dados, e o arquivo ou a sua pasta está somente para leitura "
               "(sem permissão de escrita para este usuário, ou num disco montado somente para leitura). "_s;
    if (m.contains(QLatin1String("I/O ERROR DURING")))
        return u"O arquivo pode estar danificado ou incompleto: verifique o arquivo ou restaure uma cópia de "
               "segurança. "_s;
    return {};
}

QString maiusculasAscii(const QString& texto) {
    QString r = texto;
    // Capitals lie 32 below the small letters: "a" is 97 and becomes 65, "A". A "ç" falls outside
    // the range and is left alone. The loop changes the copy, not the caller's text.
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return r;
}

QString estruturaCampo(const QString& campo, const QString& tabela) {
    return comAtualizacao(
        u"O Campo \""_s + campo + u"\" não foi encontrado na tabela "_s + tabela + "!! ",
        u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
        "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site "_s);
}

// Does not go through comAtualizacao, because a changed type is mended from another menu entry,
// the structure correction, and not by the database update.
QString estruturaTipo(const QString& campo) {
    return u"O Tipo do Campo \""_s + campo + u"\" foi modificado !!  "_s + "\r" + kAtualize + "\r" +
           u"Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
           "\"Correção da Estrutura\"!!!"_s +
           "\r" + "\r" +
           dica(
               u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela "
               "internet no site "_s);
}

QString estruturaTabela(const QString& tabela) {
    return comAtualizacao(
        u"A Tabela \""_s + tabela + u"\" não foi encontrada no banco de dados !! "_s,
        u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
        "pelo atualizador automático ou pela internet no site "_s);
}

QString estruturaColuna(const QString& coluna) {
    return comAtualizacao(
        u"O Campo \""_s + coluna + u"\" não foi encontrado na tabela !! "_s,
        u"Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
        "através do módulo \"atualizador automático via internet\" ou pelo site "_s);
}

// Cuts the message at its fixed phrases. For "150 is not a valid value for field 'PercPerda'. The
// allowed range is 0 to 100" the value is "150", the field becomes "Percentual da Perda" and the
// limits are "0" and "100".
QString mensagemFaixa(const QString& M) {
    const qsizetype pValor = M.indexOf(QLatin1String("is not a valid value for field"));
    const qsizetype pFaixa = M.indexOf(QLatin1String("The allowed range is"));
    const qsizetype pAte = M.indexOf(QLatin1String("to"));
    const QString valor = M.left(pValor).trimmed();
    QString campo;
    QString de, ate;
    if (pFaixa >= 0) {
        // 30 is the length of "is not a valid value for field" and 20 that of "The allowed range
        // is"; a change to either phrase must change its number too. In the example above pValor
        // is 4 and pFaixa 48, so the field is the 14 characters from position 34.
        campo = M.mid(pValor + 30, pFaixa - pValor - 30).trimmed();
        // The first "to" of the message may come before the range (inside the
        // value or the field name); the range's own one follows "is".
        const qsizetype pAteFaixa = M.indexOf(QLatin1String(" to "), pFaixa + 20);
        // One past the space, so that `corte` points at the "t": in the example " to " is found at
        // 70 and `corte` is 71, which leaves "0" before it and, two characters on, "100" after it.
        const qsizetype corte = pAteFaixa >= 0 ? pAteFaixa + 1 : pAte;
        de = M.mid(pFaixa + 20, corte - pFaixa - 20).trimmed();
        ate = M.mid(corte + 2).trimmed();
    } else {
        // Without a range sentence the rest of the message is the field, and both limits stay
        // empty in the box.
        campo = M.mid(pValor + 30).trimmed();
    }
    // The field name comes in single quotes and ends the sentence with ".".
    if (campo.endsWith(QLatin1Char('.'))) campo.chop(1);
    // Needs the full stop gone first: with it the text would not end in a quote, and the names
    // compared below would never match.
    if (campo.startsWith(QLatin1Char('\'')) && campo.endsWith(QLatin1Char('\'')))
        campo = campo.mid(1, campo.size() - 2);
    // Compared with the exact case of the field name; a field not listed here is shown under its
    // database name.
    if (campo == QLatin1String("PercConsumo")) campo = u"Percentual de Consumo"_s;
    if (campo == QLatin1String("PercPerda")) campo = u"Percentual da Perda"_s;
    return u"O Valor Informado de: <"_s + valor + u"%> é Inválido!!  O Valor do Campo  <"_s + campo +
           u">  deve estar entre  <"_s + de + u">  e  <"_s + ate + u"%>"_s;
}

}  // namespace textos

// Codes whose text ends in `m` pass the engine's own words on to the user; the others drop them.
QString TextoErroInterBase(long codigo, const QString& m) {
    switch (codigo) {
        case 335544321:
            return u"Expressão numérica inválida ou string truncada. Contate Suporte"_s;
        case 335544324:
            return u"Endereço inválido para o Banco de dados. Conexão não está Ativa"_s + m;
        case 335544344:
            return textos::erroEntradaSaidaBanco(m);
        case 335544346:
            return u"Tabelas de Sistema Corrompidas"_s;
        case 335544363:
            return u"Operação inválida. Transação inválida ou Nula. Reinicie o Computador "_s;
        case 335544375:
            return u"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
                   "instalado\r(*) O "
                   "Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo "
                   "ativado na "
                   "inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo"_s;
        case 335544402:
        case 335544415:
            return u"Internal ERROR. "_s + m;
        case 335544404:
            return u"Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate"_s + "\r" +
                   textos::kSuporteTecnico;
        case 335544451:
            return u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado "
                   u"por "
                   "outro "
                   "Usuário"_s;
        case 335544466:
            return u"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram "
                   "excluídos"_s;
        case 335544472:
            return u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador"_s + m;
        case 335544517:
            return u"Exceção encontrata no banco de dados. "_s + m;
        case 335544531:
            return u"Voce não pode entrar com um Registro NULO."_s;
        case 335544665:
            return u"Chave Primária já existente. Regitro não pode ser duplicado"_s;
        case 335544676:
            return u"Falta de Memória no Servidor Interbase"_s;
        case 335544706:
            return u"O Nome do Servidor não foi Encontrado "_s + m;
        case 335544721:
            return u"O servidor de rede selecionado no SetupServer não foi encontrado "_s + m;
        case 335544722:
            return u"Erro na Conexão de Rede Local "_s + m;
        case 335544726:
            return u"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"_s;
        case 335544741:
            return u"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
                   u"\rlocalidade "
                   "selecionada ou tente mais tarde."_s;
        case 335544751:
            return u"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"_s;
        case 335544753:
            return u"Usuário Já Existente no Interbase"_s;
        case 335544754:
            return u"Erro Adicionando Usuário"_s;
        case 335544755:
            return u"Erro Modificando dados do Usuário"_s;
        case 335544756:
            return u"Erro deletando Usuário do Servidor Interbase"_s;
        // Empty means that the code has no message, so a case added above must return some text.
        default:
            return QString();
    }
}
