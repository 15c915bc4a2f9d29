/*
 * Builds Portuguese texts for database errors. The four estrutura functions report a missing or
 * changed field, column or table and share the pieces that tell how to update the tables.
 * mensagemFaixa rewrites an English out-of-range message by cutting it at its fixed phrases, and
 * TextoErroInterBase turns an InterBase error code into a text. The functions keep no state, and
 * lines within a text are parted by a bare "\r".
 */
#include "core/TextosErro.h"

#include "core/ErroBanco.h"
#include "platform/db/ErroBanco.h"

namespace textos {

namespace {

const QString kAtualize = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString kComo =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");

// inicio must end in a blank, since the quoted site follows it directly.
QString dica(const QString& inicio) {
    return inicio + QLatin1Char('"') + kSiteFabricante + QStringLiteral("\" - \"Downloads\"");
}

// Puts the parts on their own lines: what is wrong, the call to update, the menu path and, after
// the blank line that the double "\r" makes, the hint.
QString comAtualizacao(const QString& primeira, const QString& inicioDica) {
    return primeira + "\r" + kAtualize + "\r" + kComo + "\r" + "\r" + dica(inicioDica);
}

}  // namespace

QString maiusculasAscii(const QString& texto) {
    // Only a to z move, 32 down to A to Z: "ação" becomes "AçãO". Unlike with toUpper, accented
    // letters stay as they are and the length cannot change.
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return r;
}

QString estruturaCampo(const QString& campo, const QString& tabela) {
    return comAtualizacao(
        QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") + tabela + "!! ",
        QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
                       "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site "));
}

// Does not use comAtualizacao because the menu path differs: a changed type is sent to the
// correction item, not to the update one that kComo names.
QString estruturaTipo(const QString& campo) {
    return QStringLiteral("O Tipo do Campo \"") + campo + QStringLiteral("\" foi modificado !!  ") + "\r" + kAtualize +
           "\r" +
           QStringLiteral(
               "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
               "\"Correção da Estrutura\"!!!") +
           "\r" + "\r" +
           dica(QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela "
                               "internet no site "));
}

QString estruturaTabela(const QString& tabela) {
    return comAtualizacao(
        QStringLiteral("A Tabela \"") + tabela + QStringLiteral("\" não foi encontrada no banco de dados !! "),
        QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
                       "pelo atualizador automático ou pela internet no site "));
}

// For when only the column is known; estruturaCampo also names the table.
QString estruturaColuna(const QString& coluna) {
    return comAtualizacao(
        QStringLiteral("O Campo \"") + coluna + QStringLiteral("\" não foi encontrado na tabela !! "),
        QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
                       "através do módulo \"atualizador automático via internet\" ou pelo site "));
}

// M is expected to hold "is not a valid value for field". Traced: "150 is not a valid value for
// field 'PercPerda'. The allowed range is 0 to 100" gives pValor 4 and pFaixa 48, so valor is
// "150", de is "0", ate is "100", and campo ends as "Percentual da Perda".
QString mensagemFaixa(const QString& M) {
    const qsizetype pValor = M.indexOf(QLatin1String("is not a valid value for field"));
    const qsizetype pFaixa = M.indexOf(QLatin1String("The allowed range is"));
    const qsizetype pAte = M.indexOf(QLatin1String("to"));
    const QString valor = M.left(pValor).trimmed();
    QString campo;
    QString de, ate;
    if (pFaixa >= 0) {
        // 30 and 20 are the lengths of the two searched phrases; changing a phrase means changing
        // its number in the cuts below too.
        campo = M.mid(pValor + 30, pFaixa - pValor - 30).trimmed();
        // The first "to" of the message may come before the range (inside the
        // value or the field name); the range's own one follows "is".
        const qsizetype pAteFaixa = M.indexOf(QLatin1String(" to "), pFaixa + 20);
        // corte stands on the "t" of the range's own "to": the +1 passes the blank that the search
        // includes. In the example " to " is found at 70, so corte is 71, de takes the 3
        // characters from 68 and ate starts at 73.
        const qsizetype corte = pAteFaixa >= 0 ? pAteFaixa + 1 : pAte;
        de = M.mid(pFaixa + 20, corte - pFaixa - 20).trimmed();
        ate = M.mid(corte + 2).trimmed();
    } else {
        // Without the range phrase the rest of the message is the field name, and de and ate stay
        // empty.
        campo = M.mid(pValor + 30).trimmed();
    }
    // The field name comes in single quotes and ends the sentence with ".".
    if (campo.endsWith(QLatin1Char('.'))) campo.chop(1);
    // Quotes come off only as a pair, leaving the bare name for the comparisons below.
    if (campo.startsWith(QLatin1Char('\'')) && campo.endsWith(QLatin1Char('\'')))
        campo = campo.mid(1, campo.size() - 2);
    // Only these two names get a readable title; another field is shown by its own name.
    if (campo == QLatin1String("PercConsumo")) campo = QStringLiteral("Percentual de Consumo");
    if (campo == QLatin1String("PercPerda")) campo = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + valor + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") +
           campo + QStringLiteral(">  deve estar entre  <") + de + QStringLiteral(">  e  <") + ate +
           QStringLiteral("%>");
}

}  // namespace textos

// Returns an empty string for a code it does not list, so the caller can tell that there is no
// text for it. m appears only where a branch joins it; elsewhere it is dropped.
QString TextoErroInterBase(long codigo, const QString& m) {
    switch (codigo) {
        case 335544321:
            return QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte");
        case 335544324:
            return QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + m;
        case 335544344:
            return textos::kErroEntradaSaidaBanco + m;
        case 335544346:
            return QStringLiteral("Tabelas de Sistema Corrompidas");
        case 335544363:
            return QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
        case 335544375:
            return QStringLiteral(
                "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
                "instalado\r(*) O "
                "Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo "
                "ativado na "
                "inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo");
        // Both codes give the same text, told apart only by what m brings.
        case 335544402:
        case 335544415:
            return QStringLiteral("Internal ERROR. ") + m;
        case 335544404:
            return QStringLiteral(
                       "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate") +
                   "\r" + textos::kSuporteTecnico;
        case 335544451:
            return QStringLiteral(
                "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
                "outro "
                "Usuário");
        case 335544466:
            return QStringLiteral(
                "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram "
                "excluídos");
        case 335544472:
            return QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") + m;
        case 335544517:
            return QStringLiteral("Exceção encontrata no banco de dados. ") + m;
        case 335544531:
            return QStringLiteral("Voce não pode entrar com um Registro NULO.");
        case 335544665:
            return QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado");
        case 335544676:
            return QStringLiteral("Falta de Memória no Servidor Interbase");
        case 335544706:
            return QStringLiteral("O Nome do Servidor não foi Encontrado ") + m;
        case 335544721:
            return QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + m;
        case 335544722:
            return QStringLiteral("Erro na Conexão de Rede Local ") + m;
        case 335544726:
            return QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
        case 335544741:
            return QStringLiteral(
                "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade "
                "selecionada ou tente mais tarde.");
        case 335544751:
            return QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
        case 335544753:
            return QStringLiteral("Usuário Já Existente no Interbase");
        case 335544754:
            return QStringLiteral("Erro Adicionando Usuário");
        case 335544755:
            return QStringLiteral("Erro Modificando dados do Usuário");
        case 335544756:
            return QStringLiteral("Erro deletando Usuário do Servidor Interbase");
        default:
            return QString();
    }
}
