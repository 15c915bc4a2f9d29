#pragma once
#include <QString>

// The fixed texts of the database error messages.
namespace textos {

// The maker's site named in the structure hints, and the support line of the
// corruption message: the installation's.
inline const QString kSiteFabricante = QStringLiteral("www.tembrask.com.br");
inline const QString kSuporteTecnico = QStringLiteral("o suporte técnico da Tembrask.");

// Firebird could not read or write the database file (a damaged or cut
// file, a file of another kind, a disk failure): the box, naming the file
// the server names in `detalhe` (its own text), which follows for support.
QString erroEntradaSaidaBanco(const QString& detalhe);

// Why the database named in the engine's text `detalhe` did not open, in
// Portuguese, for the start-up boxes (ending in a space); empty when the
// text says nothing the user can act on.
QString motivoAberturaBanco(const QString& detalhe);

inline const QString kDeadlock = QStringLiteral(
    "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre em contato "
    "com seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do problema: \r");
// A statement gave up waiting for a row that another workstation holds (the
// lock time-out of the connections): the operation ends, the program goes on.
inline const QString kDadosEmUso = QStringLiteral(
    "Os dados necessários para esta operação estão em uso por outra estação de trabalho.\r\rA operação foi "
    "cancelada. Aguarde alguns instantes e tente novamente.");
// The administrator shut the database down for maintenance (gfix -shut): the
// operation ends; the database's own text follows for support.
inline const QString kBancoEmManutencao = QStringLiteral(
    "O banco de dados foi fechado para manutenção pelo administrador.\r\rA operação foi cancelada. Aguarde a "
    "liberação do banco de dados e tente novamente.\r\rDetalhe técnico: ");
inline const QString kValorMenorAnulado = QStringLiteral(
    "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
    "anulação! \rA Operação será cancelada.\r\r Checagem:");
inline const QString kChaveEstrangeira = QStringLiteral(
    "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\rA "
    "Operação será cancelada.\r\r Erro de chave estrangeira:");
inline const QString kChavePrimaria =
    QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
inline const QString kObrigatorio =
    QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor");
inline const QString kCampoNaoEncontrado = QStringLiteral(
    "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do TABDEF...\r\rPode "
    "ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:");
inline const QString kBancoBloqueado = QStringLiteral(
    "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
    "cancelada.\r\rUsuário responsável pelo bloqueio: ");
inline const QString kConversao = QStringLiteral(
    "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro "
    "Ocorreu:");

// Upper case of the letters a to z only; accented letters stay as they are
// (the database messages are matched that way).
QString maiusculasAscii(const QString& texto);

// Structure boxes ("ERRO DE ESTRUTURA").
QString estruturaCampo(const QString& campo, const QString& tabela);
QString estruturaTipo(const QString& campo);
QString estruturaTabela(const QString& tabela);
QString estruturaColuna(const QString& coluna);

// The range message for "V is not a valid value for field 'F'. The allowed
// range is A to B".
QString mensagemFaixa(const QString& M);

}  // namespace textos
