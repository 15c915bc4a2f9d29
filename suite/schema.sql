/*
  Stand-in for the accounting suite's yearly database (one file per exercise
  year, "GORV" + year + ".FDB"): every table, view and stored procedure the
  LC 101 module reads or writes.

  Run it on a freshly created database (dialect 3, default character set
  WIN1252); suite/BancoTeste.h does that with isql-fb:
      CREATE DATABASE '<file>' USER 'UWNCHGY3' PASSWORD 'wuxo'
          PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1252;
      INPUT 'suite/schema.sql';

  Data conventions the module's SQL relies on (keep them in every data set):
  - One exercise per database: the year's receipts, commitments, liquidations,
    payments, cash movements and ledger postings carry dates of that year only;
    the only earlier dates are those of prior-year commitments carried as
    remaining payables (DESPES rows on DESDIS records whose BALCO begins with
    "3211") and of the liquidations that made some of them "processed".
  - CADCLI, PARAMORC, PARAMEDU and VERSAO hold exactly one row; PARAMRELATORIO
    holds the row ID = 1.
  - Dates are DATE columns (no time part).
  - Codes: revenue CODRE "dddd.dd.dd.dd"; expense category CATEC
    "c.g.mm.ee.dd"; functional code CFPRO "ff.sss.pppp.aaaa.xxxx"; budget unit
    CODLO power(2)+body(2)+unit(2); ledger accounts BALCO digits only; resource
    links VINGRUPO/VINCODIGO three digits each; FUNCAO two and SUBFUNCAO three
    digits.  All codes are VARCHAR, never blank-padded.
  - Never NULL where the module filters with <> or NOT: DESDIS.TIPO,
    DESPES.TPEM ("OR" ordinary, "RD" allocation reserve, "AN" cancellation),
    DESDIS.MODALIDADE and EXTRA, CONDIA.IE (1-3 opening, 35-36 year end,
    10 ordinary), DESDIS.RPROC on "3211" records.
  - Budget records: DESDIS.EXTRA 'N', MODALIDADE/ELEMENTO = characters 5-6 and
    8-9 of CATEC, FUNCAO/SUBFUNCAO = characters 1-2 and 4-6 of CFPRO.
    Prior-year payables records: BALCO '3211...', EXTRA 'S', DOTAC 0, NULL
    CATEC/CFPRO/FUNCAO/MODALIDADE.
  - A cancellation is a DESPES row of its own: negative VADEM, TPEM 'AN',
    PKEMPA = the commitment it cancels.
  - Revenue deductions (codes 95..., 97...) are negative forecasts/receipts.
  - The cash book's balance is CREDI - DEBIT; each account's opening balance
    is one credit dated 1 January equal to DESCON.SALDOINICIAL.
  - Some column names must stay unique across tables that the module joins
    without qualifying them (CODRE only in RECDIS/RECORC, VALOR not in DESDIS,
    IE only in CONDIA, D_C only in CONPLA, ...): do not add columns lightly.

  Grants: the module connects as UWNCHGY3, so every object is granted to
  PUBLIC at the end of this script.
*/

SET SQL DIALECT 3;
SET AUTODDL ON;

/* ---------------------------------------------------------------------- */
/* Entity and parameters                                                  */
/* ---------------------------------------------------------------------- */

CREATE TABLE CADCLI (
  EMPRESA          INTEGER,
  MEXER            VARCHAR(4),
  EST              VARCHAR(2),
  ESTADO           VARCHAR(40),
  CLNT1            VARCHAR(80),
  CID              VARCHAR(60),
  ENDERE           VARCHAR(80),
  CGC              VARCHAR(18),
  TRANSP_WEB       CHAR(1),
  BLOQBANCO        CHAR(1),
  BLOQNOME         VARCHAR(60),
  BLOQMSG          VARCHAR(200),
  RD_DESPESANIVEL  VARCHAR(5),
  RREO_RCL_FUNDEB  CHAR(1),
  RGF_DP_PASEP     CHAR(1)
);

CREATE TABLE TABEMPRESA (
  EMPRESA    INTEGER NOT NULL PRIMARY KEY,
  NOME       VARCHAR(80),
  TIPO       SMALLINT,
  ADM        CHAR(1),
  CODAUDESP  VARCHAR(10)
);

CREATE TABLE PARAMORC (
  EMPENHADOSTN        CHAR(1),
  ANX_DP_ELEMENTO_34  CHAR(1),
  EXPORTLRF           CHAR(1),
  STN_ANX16_TIPO      CHAR(1),
  VINGRUPO_SUS        VARCHAR(3),
  VINCODIGO_SUS       VARCHAR(3)
);

CREATE TABLE PARAMEDU (
  RD  VARCHAR(5)
);

CREATE TABLE PARAMRELATORIO (
  ID          INTEGER NOT NULL PRIMARY KEY,
  ASSINAR577  CHAR(1),
  NOME1       VARCHAR(80),
  CARGO1      VARCHAR(80),
  NOME2       VARCHAR(80),
  CARGO2      VARCHAR(80),
  NOME3       VARCHAR(80),
  CARGO3      VARCHAR(80)
);

CREATE TABLE VERSAO (
  NROSCRIPT  INTEGER
);

CREATE TABLE TAB_TRANSP_WEB (
  CODIGO     INTEGER NOT NULL PRIMARY KEY,
  EXERCICIO  VARCHAR(4),
  ENTIDADE   VARCHAR(10),
  GRUPO      VARCHAR(20),
  SUBGRUPO   VARCHAR(10),
  RELATORIO  VARCHAR(100),
  CODIGOREL  VARCHAR(20),
  PERIODO    VARCHAR(60),
  PDF        BLOB SUB_TYPE BINARY
);

CREATE SEQUENCE GEN_TAB_TRANSP_WEB;

SET TERM ^ ;
/* The module inserts CODIGO = 0 on a new row: the key comes from here. */
CREATE TRIGGER TAB_TRANSP_WEB_BI FOR TAB_TRANSP_WEB
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_TAB_TRANSP_WEB;
END^
SET TERM ; ^

/* ---------------------------------------------------------------------- */
/* Resource links and name tables                                         */
/* ---------------------------------------------------------------------- */

CREATE TABLE VINGRUPO (
  VINGRUPO      VARCHAR(3) NOT NULL PRIMARY KEY,
  VINGRUPONOME  VARCHAR(60)
);

CREATE TABLE VINCODIGO (
  VINGRUPO        VARCHAR(3) NOT NULL,
  VINCODIGO       VARCHAR(3) NOT NULL,
  VINCODIGONOME   VARCHAR(40),
  TIPO            VARCHAR(1),
  VINCODIGO_TCE   VARCHAR(10),
  CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);

CREATE TABLE TABFUNCAO (
  FUNCAO  VARCHAR(2) NOT NULL PRIMARY KEY,
  NOME    VARCHAR(100)
);

CREATE TABLE TABSUBFUNCAO (
  SUBFUNCAO  VARCHAR(3) NOT NULL PRIMARY KEY,
  NOME       VARCHAR(100)
);

CREATE TABLE TABPODER (
  PODER  VARCHAR(2) NOT NULL PRIMARY KEY,
  NOME   VARCHAR(100)
);

CREATE TABLE TABORGAO (
  PODER  VARCHAR(2) NOT NULL,
  ORGAO  VARCHAR(2) NOT NULL,
  NOME   VARCHAR(100),
  CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);

CREATE TABLE TABUNIDADE (
  PODER    VARCHAR(2),
  ORGAO    VARCHAR(2),
  UNIDADE  VARCHAR(2),
  CODLO    VARCHAR(7) NOT NULL PRIMARY KEY,
  NOME     VARCHAR(100)
);

CREATE TABLE TABCATEC (
  CATEC       VARCHAR(12) NOT NULL PRIMARY KEY,
  CATEGORIA   VARCHAR(1),
  GRUPO       VARCHAR(1),
  MODALIDADE  VARCHAR(2),
  ELEMENTO    VARCHAR(2),
  DESDOBRO    VARCHAR(2),
  NOME        VARCHAR(100)
);

CREATE TABLE TABCATEGORIA (
  CATEGORIA  VARCHAR(1) NOT NULL PRIMARY KEY,
  NOME       VARCHAR(100)
);

CREATE TABLE TABGRUPO (
  GRUPO  VARCHAR(1) NOT NULL PRIMARY KEY,
  NOME   VARCHAR(100)
);

CREATE TABLE TABMODALIDADE (
  MODALIDADE  VARCHAR(2) NOT NULL PRIMARY KEY,
  NOME        VARCHAR(100)
);

CREATE TABLE TABELEMENTO (
  ELEMENTO  VARCHAR(2) NOT NULL PRIMARY KEY,
  NOME      VARCHAR(100)
);

CREATE TABLE TABPROGRAMA (
  PROGRAMA  VARCHAR(4) NOT NULL PRIMARY KEY,
  NOME      VARCHAR(100)
);

CREATE TABLE TABPROJATIV (
  PROJATIV  VARCHAR(4) NOT NULL PRIMARY KEY,
  NOME      VARCHAR(100)
);

CREATE TABLE TABACAO (
  PROJATIV  VARCHAR(4) NOT NULL,
  ACAO      VARCHAR(4) NOT NULL,
  NOME      VARCHAR(100),
  CONSTRAINT PK_TABACAO PRIMARY KEY (PROJATIV, ACAO)
);

/* ---------------------------------------------------------------------- */
/* Revenue                                                                */
/* ---------------------------------------------------------------------- */

/* Revenue sheets ("fichas"): one per entity, code, link and marker. */
CREATE TABLE RECDIS (
  FICHA      INTEGER NOT NULL PRIMARY KEY,
  CODRE      VARCHAR(20),
  TIPO       VARCHAR(2),
  EMPRESA    INTEGER,
  EXTRA      CHAR(1) DEFAULT 'N',
  TOTOR      NUMERIC(15,2) DEFAULT 0,
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3)
);
CREATE INDEX IX_RECDIS_CODRE ON RECDIS (CODRE);

/* Forecast by code: TOTOR = sum of the sheets' TOTOR of the same entity,
   code and type. */
CREATE TABLE RECORC (
  EMPRESA  INTEGER,
  CODRE    VARCHAR(20),
  TIPO     VARCHAR(2),
  TOTOR    NUMERIC(15,2) DEFAULT 0
);
CREATE INDEX IX_RECORC_CODRE ON RECORC (CODRE);

CREATE TABLE RECORC_DEDUCOES (
  CODRE  VARCHAR(20),
  VALOR  NUMERIC(15,2)
);

/* Forecast changes. */
CREATE TABLE RECALP (
  FICHA        INTEGER NOT NULL,
  FICHA_DEDUZ  INTEGER,
  VALOR        NUMERIC(15,2),
  DTLAN        DATE
);
CREATE INDEX IX_RECALP_FICHA ON RECALP (FICHA);

/* Receipts (negative on deductions). */
CREATE TABLE RECEIT (
  FICHA       INTEGER NOT NULL,
  FICHADEDUZ  INTEGER,
  VAREC       NUMERIC(15,2),
  DTLAN       DATE,
  CONTA       INTEGER
);
CREATE INDEX IX_RECEIT_FICHA ON RECEIT (FICHA);
CREATE INDEX IX_RECEIT_DTLAN ON RECEIT (DTLAN);
/* The receipts deducted from a sheet, reached from the sheet (net current
   revenue: the receipts deducted from property-income sheets). */
CREATE INDEX IX_RECEIT_FICHADEDUZ ON RECEIT (FICHADEDUZ);

/* Revenue classification (level names). */
CREATE TABLE RECTAB (
  CODRENUMERO  VARCHAR(20),
  CODRE        VARCHAR(20),
  NOME         VARCHAR(100)
);
CREATE INDEX IX_RECTAB_CODRENUMERO ON RECTAB (CODRENUMERO);
CREATE INDEX IX_RECTAB_CODRE ON RECTAB (CODRE);

/* ---------------------------------------------------------------------- */
/* Expense                                                                */
/* ---------------------------------------------------------------------- */

/* Expense records: budget allocations (EXTRA 'N') and extra-budget records
   (EXTRA 'S': "3211" prior-year payables, "3236" withheld contributions). */
CREATE TABLE DESDIS (
  FICHA       INTEGER NOT NULL PRIMARY KEY,
  EMPRESA     INTEGER,
  PODER       VARCHAR(2),
  ORGAO       VARCHAR(2),
  FUNCAO      VARCHAR(2),
  SUBFUNCAO   VARCHAR(3),
  CFPRO       VARCHAR(21),
  CATEC       VARCHAR(12),
  MODALIDADE  VARCHAR(2),
  ELEMENTO    VARCHAR(2),
  TIPO        VARCHAR(2) DEFAULT 'OU',
  BALCO       VARCHAR(15),
  RPROC       CHAR(1),
  EXTRA       CHAR(1) DEFAULT 'N',
  DOTAC       NUMERIC(15,2) DEFAULT 0,
  VINGRUPO    VARCHAR(3),
  VINCODIGO   VARCHAR(3)
);
CREATE INDEX IX_DESDIS_CATEC ON DESDIS (CATEC);

/* Expense budget by unit and category: DOTAC per category = the budget
   records' DESDIS.DOTAC. */
CREATE TABLE DESORC (
  CODLO  VARCHAR(7),
  CATEC  VARCHAR(12),
  DOTAC  NUMERIC(15,2)
);

/* Allocation changes; IE 3 = credit opened from the previous year's
   financial surplus. */
CREATE TABLE DESALD (
  FICHA  INTEGER NOT NULL,
  VALOR  NUMERIC(15,2),
  DTLAN  DATE,
  IE     SMALLINT
);
CREATE INDEX IX_DESALD_FICHA ON DESALD (FICHA);

CREATE TABLE DESFOR (
  CODIF  INTEGER NOT NULL PRIMARY KEY,
  NOME   VARCHAR(80)
);

/* Commitments, their cancellations and the prior-year commitments carried
   as remaining payables. */
CREATE TABLE DESPES (
  PKEMP      INTEGER NOT NULL PRIMARY KEY,
  FICHA      INTEGER NOT NULL,
  NEMPG      VARCHAR(12),
  DATAE      DATE,
  VADEM      NUMERIC(15,2),
  TPEM       VARCHAR(2) DEFAULT 'OR',
  PKEMPA     INTEGER,
  PKEMPR     INTEGER,
  CATEC      VARCHAR(12),
  ELEMENTO   VARCHAR(2),
  TIPO       VARCHAR(2),
  CODIF      INTEGER,
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3),
  CODLO_ANT  VARCHAR(7),
  CATEC_ANT  VARCHAR(12),
  CFPRO_ANT  VARCHAR(21),
  FRG        VARCHAR(3),
  PRODU      BLOB SUB_TYPE TEXT,
  SUBEM      INTEGER,
  ANULA      CHAR(1)
);
CREATE INDEX IX_DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX IX_DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX IX_DESPES_PKEMPA ON DESPES (PKEMPA);

/* Liquidations (base table of VIEWLIQ): one row per liquidation of an
   original commitment. */
CREATE TABLE LIQUIDACAO (
  PKEMP  INTEGER NOT NULL,
  VALOR  NUMERIC(15,2),
  DTLIQ  DATE
);
CREATE INDEX IX_LIQUIDACAO_PKEMP ON LIQUIDACAO (PKEMP);

/* Payments apportioned to commitments (base table of VIEWVAPAG). */
CREATE TABLE RATEIO_PAGAMENTO (
  PKEMP  INTEGER NOT NULL,
  ORDPG  INTEGER,
  VALOR  NUMERIC(15,2),
  DTLAN  DATE
);
CREATE INDEX IX_RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP);
CREATE INDEX IX_RATEIO_PAGAMENTO_DTLAN ON RATEIO_PAGAMENTO (DTLAN);

/* Payment orders. */
CREATE TABLE CHEQORD (
  ORDPG  INTEGER NOT NULL PRIMARY KEY,
  CONTA  INTEGER
);

/* Payables registered at the year's end. */
CREATE TABLE FRESPA (
  PKEMP        INTEGER NOT NULL PRIMARY KEY,
  APAGAR       NUMERIC(15,2),
  PROCESSADO   NUMERIC(15,2),
  NPROCESSADO  NUMERIC(15,2),
  CATEC_ANT    VARCHAR(12),
  CODLO_ANT    VARCHAR(7),
  EMPRESA      INTEGER
);

/* ---------------------------------------------------------------------- */
/* Cash                                                                   */
/* ---------------------------------------------------------------------- */

CREATE TABLE DESCON (
  CONTA         INTEGER NOT NULL PRIMARY KEY,
  EMPRESA       INTEGER,
  BALCO         VARCHAR(15),
  BALCO_TCE     VARCHAR(15),
  TIPO          VARCHAR(2) DEFAULT '',
  SALDOINICIAL  NUMERIC(15,2) DEFAULT 0,
  VINGRUPO      VARCHAR(3),
  VINCODIGO     VARCHAR(3)
);

/* Cash book: CREDI money in, DEBIT money out. */
CREATE TABLE ORDCAI (
  CONTA  INTEGER NOT NULL,
  CREDI  NUMERIC(15,2) DEFAULT 0,
  DEBIT  NUMERIC(15,2) DEFAULT 0,
  DTLAN  DATE
);
CREATE INDEX IX_ORDCAI_CONTA ON ORDCAI (CONTA);

/* ---------------------------------------------------------------------- */
/* Suite ledger                                                           */
/* ---------------------------------------------------------------------- */

CREATE TABLE CONPLA (
  BALCO  VARCHAR(15) NOT NULL PRIMARY KEY,
  TITCO  VARCHAR(100),
  D_C    CHAR(1),
  SALDO  NUMERIC(15,2) DEFAULT 0
);

CREATE TABLE CONDIA (
  SEQUENCIA  INTEGER NOT NULL PRIMARY KEY,
  DATAE      DATE,
  BALCO      VARCHAR(15),
  CREDI      NUMERIC(15,2) DEFAULT 0,
  DEBIT      NUMERIC(15,2) DEFAULT 0,
  IE         SMALLINT DEFAULT 10,
  DISCRI     VARCHAR(200),
  EMPRESA    INTEGER,
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3)
);
CREATE INDEX IX_CONDIA_BALCO ON CONDIA (BALCO);
CREATE INDEX IX_CONDIA_DATAE ON CONDIA (DATAE);
CREATE INDEX IX_CONDIA_EMPRESA ON CONDIA (EMPRESA);

/* ---------------------------------------------------------------------- */
/* Audit-court ledger (read only with the state's audit chart)            */
/* ---------------------------------------------------------------------- */

CREATE TABLE CONPLA_TCE (
  BALCO  VARCHAR(15) NOT NULL PRIMARY KEY,
  TITCO  VARCHAR(100),
  D_C    CHAR(1),
  TIPO   CHAR(1),
  GRUPO  VARCHAR(10)
);

CREATE TABLE CONPLA_TCE_MES (
  BALCO        VARCHAR(15) NOT NULL,
  MES          SMALLINT NOT NULL,
  SALDO_FINAL  NUMERIC(15,2),
  CONSTRAINT PK_CONPLA_TCE_MES PRIMARY KEY (BALCO, MES)
);

CREATE TABLE CONDIA_TCE (
  SEQUENCIA  INTEGER NOT NULL PRIMARY KEY,
  UG         INTEGER,
  EMPRESA    INTEGER,
  BALCO      VARCHAR(15),
  CREDI      NUMERIC(15,2) DEFAULT 0,
  DEBIT      NUMERIC(15,2) DEFAULT 0,
  DATAE      DATE,
  IE         SMALLINT DEFAULT 10,
  CODRE      VARCHAR(20),
  VINGRUPO   VARCHAR(3),
  VINCODIGO  VARCHAR(3)
);
CREATE INDEX IX_CONDIA_TCE_BALCO ON CONDIA_TCE (BALCO);

/* ---------------------------------------------------------------------- */
/* Views                                                                  */
/* ---------------------------------------------------------------------- */

CREATE VIEW VIEWLIQ (PKEMP, VADEM, DATAE) AS
  SELECT L.PKEMP, L.VALOR, L.DTLIQ FROM LIQUIDACAO L;

CREATE VIEW VIEWVAPAG (FICHA, PKEMP, VAPAG, DTPAG) AS
  SELECT D.FICHA, R.PKEMP, R.VALOR, R.DTLAN
    FROM RATEIO_PAGAMENTO R
    INNER JOIN DESPES D ON D.PKEMP = R.PKEMP;

/* ---------------------------------------------------------------------- */
/* Stored procedures                                                      */
/* ---------------------------------------------------------------------- */

SET TERM ^ ;

/* Payments of a period, with their payment order. */
CREATE PROCEDURE VIEWVAPAG_ORDPG (DI DATE, DF DATE)
RETURNS (PKEMP INTEGER, ORDPG INTEGER, VAPAG NUMERIC(15,2))
AS
BEGIN
  FOR SELECT R.PKEMP, R.ORDPG, R.VALOR
        FROM RATEIO_PAGAMENTO R
       WHERE R.DTLAN BETWEEN :DI AND :DF
      INTO :PKEMP, :ORDPG, :VAPAG
  DO SUSPEND;
END^

/* Situation of every original commitment (a DESPES row that cancels nothing)
   dated up to DATA: committed E (its amount plus its cancellations up to
   DATA), liquidated L and paid P up to DATA.
   APAGAR = E - P, PROCESSADO = L - P, NPROCESSADO = E - L, VAPAG = P.
   Cancellations give no row of their own: they are folded into E.
   The date tests of the movements read "+ 0": nearly every row passes them,
   so a date index would only add work. */
CREATE PROCEDURE CALCULA_APAGAR (DATA DATE)
RETURNS (PKEMP INTEGER, FICHA INTEGER, APAGAR NUMERIC(15,2),
         PROCESSADO NUMERIC(15,2), NPROCESSADO NUMERIC(15,2),
         VAPAG NUMERIC(15,2))
AS
DECLARE VARIABLE E NUMERIC(15,2);
DECLARE VARIABLE L NUMERIC(15,2);
BEGIN
  /* The commitment, its cancellations, liquidations and payments are summed
     by commitment in one grouped pass: the commitment's own row carries its
     record and a count of 1, so the group needs no join back to DESPES (a
     hash join of every commitment grows with the square of their number in
     this engine) and the HAVING keeps only the original commitments of the
     date, as the join did. */
  FOR SELECT U.K, MAX(U.F), SUM(U.E), SUM(U.L), SUM(U.P) FROM (
            SELECT O.PKEMP AS K, O.FICHA AS F, 1 AS N, O.VADEM AS E,
                   CAST(0 AS NUMERIC(15,2)) AS L, CAST(0 AS NUMERIC(15,2)) AS P
              FROM DESPES O WHERE O.PKEMPA IS NULL AND O.DATAE + 0 <= :DATA
            UNION ALL SELECT A.PKEMPA, NULL, 0, A.VADEM, 0, 0 FROM DESPES A
                       WHERE A.PKEMPA IS NOT NULL AND A.DATAE + 0 <= :DATA
            UNION ALL SELECT Q.PKEMP, NULL, 0, 0, Q.VALOR, 0 FROM LIQUIDACAO Q
                       WHERE Q.DTLIQ <= :DATA
            UNION ALL SELECT R.PKEMP, NULL, 0, 0, 0, R.VALOR FROM RATEIO_PAGAMENTO R
                       WHERE R.DTLAN + 0 <= :DATA) U
       GROUP BY U.K HAVING SUM(U.N) > 0
      INTO :PKEMP, :FICHA, :E, :L, :VAPAG
  DO
  BEGIN
    APAGAR = E - VAPAG;
    PROCESSADO = L - VAPAG;
    NPROCESSADO = E - L;
    SUSPEND;
  END
END^

/* Same walk with the cancellations apart: VADEMANULA = the cancelled amount
   up to DATA (positive); VAPAGANULA = reversed payments (none are recorded
   here, so 0). */
CREATE PROCEDURE CALCULA_SITUACAO_COM_ANULACAO (DATA DATE)
RETURNS (PKEMP INTEGER, VAPAG NUMERIC(15,2), VAPAGANULA NUMERIC(15,2),
         VADEMANULA NUMERIC(15,2))
AS
BEGIN
  FOR SELECT D.PKEMP,
             COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P
                        WHERE P.PKEMP = D.PKEMP AND P.DTLAN + 0 <= :DATA), 0),
             -COALESCE((SELECT SUM(C.VADEM) FROM DESPES C
                         WHERE C.PKEMPA = D.PKEMP AND C.DATAE + 0 <= :DATA), 0)
        FROM DESPES D
       WHERE D.PKEMPA IS NULL
         AND D.DATAE <= :DATA
      INTO :PKEMP, :VAPAG, :VADEMANULA
  DO
  BEGIN
    VAPAGANULA = 0;
    SUSPEND;
  END
END^

/* Execution of every budget record (EXTRA 'N') for a period DI..DF:
   ALTDO credits up to DF; EMPMES/LIQMES between DI and DF; EMPATUAL,
   LIQATUAL, PAGOATUAL from 1 January of DF's year to DF.
   Commitments count with their cancellations. Unless CADCLI.RD_DESPESANIVEL
   begins with "T" or "S", allocation-reserve commitments (TPEM 'RD') and the
   rows that point at one are left out of the committed amounts, as the
   budget-balance annex does; liquidations and payments count either way.
   The joins name their plan: inside a procedure the record number is a
   variable, and without it the optimizer reads every liquidation and
   payment once per record. */
CREATE PROCEDURE DESPESA_NIVEL (DI DATE, DF DATE)
RETURNS (FICHA INTEGER, DOTAC NUMERIC(15,2), ALTDO NUMERIC(15,2),
         EMPMES NUMERIC(15,2), LIQMES NUMERIC(15,2),
         EMPATUAL NUMERIC(15,2), LIQATUAL NUMERIC(15,2),
         PAGOATUAL NUMERIC(15,2),
         VINGRUPO VARCHAR(3), VINCODIGO VARCHAR(3),
         CATEC VARCHAR(12), CATEGORIA VARCHAR(1), GRUPO VARCHAR(1),
         MODALIDADE VARCHAR(2), ELEMENTO VARCHAR(2), DESDOBRO VARCHAR(2))
AS
DECLARE VARIABLE INICIO DATE;
DECLARE VARIABLE TODOS SMALLINT;
BEGIN
  INICIO = DF - EXTRACT(YEARDAY FROM DF);
  TODOS = 0;
  IF (EXISTS(SELECT 1 FROM CADCLI
              WHERE UPPER(SUBSTRING(COALESCE(RD_DESPESANIVEL, '') FROM 1 FOR 1))
                    IN ('T', 'S'))) THEN
    TODOS = 1;

  FOR SELECT R.FICHA, COALESCE(R.DOTAC, 0), R.VINGRUPO, R.VINCODIGO, R.CATEC
        FROM DESDIS R
       WHERE R.EXTRA = 'N'
      INTO :FICHA, :DOTAC, :VINGRUPO, :VINCODIGO, :CATEC
  DO
  BEGIN
    CATEGORIA = SUBSTRING(CATEC FROM 1 FOR 1);
    GRUPO = SUBSTRING(CATEC FROM 3 FOR 1);
    MODALIDADE = SUBSTRING(CATEC FROM 5 FOR 2);
    ELEMENTO = SUBSTRING(CATEC FROM 8 FOR 2);
    DESDOBRO = SUBSTRING(CATEC FROM 11 FOR 2);

    ALTDO = COALESCE((SELECT SUM(A.VALOR) FROM DESALD A
                       WHERE A.FICHA = :FICHA AND A.DTLAN <= :DF), 0);

    /* One walk of the record's commitments and one of its liquidations give
       both the period's and the year's sums. */
    SELECT COALESCE(SUM(CASE WHEN D.DATAE >= :DI THEN D.VADEM END), 0),
           COALESCE(SUM(CASE WHEN D.DATAE >= :INICIO THEN D.VADEM END), 0)
      FROM DESPES D
     WHERE D.FICHA = :FICHA
       AND D.DATAE BETWEEN MINVALUE(:DI, :INICIO) AND :DF
       AND (:TODOS = 1 OR
            (NOT D.TPEM = 'RD' AND
             NOT EXISTS (SELECT 1 FROM DESPES X
                          WHERE X.PKEMP = D.PKEMPA
                            AND X.TPEM = 'RD')))
     PLAN (D INDEX (IX_DESPES_FICHA))
      INTO :EMPMES, :EMPATUAL;

    SELECT COALESCE(SUM(CASE WHEN Q.DTLIQ >= :DI THEN Q.VALOR END), 0),
           COALESCE(SUM(CASE WHEN Q.DTLIQ >= :INICIO THEN Q.VALOR END), 0)
      FROM LIQUIDACAO Q
     INNER JOIN DESPES D ON D.PKEMP = Q.PKEMP
     WHERE D.FICHA = :FICHA
       AND Q.DTLIQ BETWEEN MINVALUE(:DI, :INICIO) AND :DF
     PLAN JOIN (D INDEX (IX_DESPES_FICHA), Q INDEX (IX_LIQUIDACAO_PKEMP))
      INTO :LIQMES, :LIQATUAL;
    PAGOATUAL = COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P
                           INNER JOIN DESPES D ON D.PKEMP = P.PKEMP
                           WHERE D.FICHA = :FICHA
                             AND P.DTLAN BETWEEN :INICIO AND :DF
                           PLAN JOIN (D INDEX (IX_DESPES_FICHA), P INDEX (IX_RATEIO_PAGAMENTO_PKEMP))), 0);
    SUSPEND;
  END
END^

/* Revenue of every sheet for a period DI..DF, with the code cut at its
   first four levels (N1..N4, filled with zeros) and the full code (N7),
   each named from RECTAB. */
CREATE PROCEDURE RECEITA_NIVEL (DI DATE, DF DATE)
RETURNS (FICHA INTEGER, ORCADA_INICIAL NUMERIC(15,2),
         ORCADA_ATUAL NUMERIC(15,2), MES NUMERIC(15,2), ATUAL NUMERIC(15,2),
         N1 VARCHAR(20), N2 VARCHAR(20), N3 VARCHAR(20), N4 VARCHAR(20),
         N7 VARCHAR(20),
         NOME1 VARCHAR(100), NOME2 VARCHAR(100), NOME3 VARCHAR(100),
         NOME4 VARCHAR(100), NOME7 VARCHAR(100))
AS
DECLARE VARIABLE INICIO DATE;
DECLARE VARIABLE CODIGO VARCHAR(20);
BEGIN
  INICIO = DF - EXTRACT(YEARDAY FROM DF);
  FOR SELECT R.FICHA, R.CODRE, COALESCE(R.TOTOR, 0)
        FROM RECDIS R
      INTO :FICHA, :CODIGO, :ORCADA_INICIAL
  DO
  BEGIN
    ORCADA_ATUAL = ORCADA_INICIAL +
      COALESCE((SELECT SUM(A.VALOR) FROM RECALP A
                 WHERE A.FICHA = :FICHA AND A.DTLAN <= :DF), 0);
    MES = COALESCE((SELECT SUM(E.VAREC) FROM RECEIT E
                     WHERE E.FICHA = :FICHA
                       AND E.DTLAN BETWEEN :DI AND :DF
                     PLAN (E INDEX (IX_RECEIT_FICHA))), 0);
    ATUAL = COALESCE((SELECT SUM(E.VAREC) FROM RECEIT E
                       WHERE E.FICHA = :FICHA
                         AND E.DTLAN BETWEEN :INICIO AND :DF
                       PLAN (E INDEX (IX_RECEIT_FICHA))), 0);
    IF (CODIGO IS NULL OR CHAR_LENGTH(CODIGO) < 4) THEN
    BEGIN
      N1 = NULL; N2 = NULL; N3 = NULL; N4 = NULL;
    END
    ELSE
    BEGIN
      N1 = SUBSTRING(CODIGO FROM 1 FOR 1) || '000.00.00.00';
      N2 = SUBSTRING(CODIGO FROM 1 FOR 2) || '00.00.00.00';
      N3 = SUBSTRING(CODIGO FROM 1 FOR 3) || '0.00.00.00';
      N4 = SUBSTRING(CODIGO FROM 1 FOR 4) || '.00.00.00';
    END
    N7 = CODIGO;
    NOME1 = (SELECT FIRST 1 T.NOME FROM RECTAB T WHERE T.CODRE = :N1);
    NOME2 = (SELECT FIRST 1 T.NOME FROM RECTAB T WHERE T.CODRE = :N2);
    NOME3 = (SELECT FIRST 1 T.NOME FROM RECTAB T WHERE T.CODRE = :N3);
    NOME4 = (SELECT FIRST 1 T.NOME FROM RECTAB T WHERE T.CODRE = :N4);
    NOME7 = (SELECT FIRST 1 T.NOME FROM RECTAB T WHERE T.CODRE = :N7);
    SUSPEND;
  END
END^

/* FUNDEB deductions of the sheets whose code matches MASCARA, in one row:
   forecasts, receipts of the period and of the year to DF, and the share
   realised. Signs as stored (deductions are negative). */
CREATE PROCEDURE DEDUCOES_FUNDEB (DI DATE, DF DATE, MASCARA VARCHAR(30))
RETURNS (PREV_INICIAL NUMERIC(15,2), PREV_ATUAL NUMERIC(15,2),
         PERIODO NUMERIC(15,2), ACUMULADO NUMERIC(15,2),
         PERC DOUBLE PRECISION)
AS
DECLARE VARIABLE INICIO DATE;
BEGIN
  INICIO = DF - EXTRACT(YEARDAY FROM DF);
  PREV_INICIAL = COALESCE((SELECT SUM(R.TOTOR) FROM RECDIS R
                            WHERE R.CODRE LIKE :MASCARA), 0);
  PREV_ATUAL = PREV_INICIAL +
    COALESCE((SELECT SUM(A.VALOR) FROM RECALP A
               INNER JOIN RECDIS R ON R.FICHA = A.FICHA
               WHERE R.CODRE LIKE :MASCARA AND A.DTLAN <= :DF), 0);
  PERIODO = COALESCE((SELECT SUM(E.VAREC) FROM RECEIT E
                       INNER JOIN RECDIS R ON R.FICHA = E.FICHA
                       WHERE R.CODRE LIKE :MASCARA
                         AND E.DTLAN BETWEEN :DI AND :DF), 0);
  ACUMULADO = COALESCE((SELECT SUM(E.VAREC) FROM RECEIT E
                         INNER JOIN RECDIS R ON R.FICHA = E.FICHA
                         WHERE R.CODRE LIKE :MASCARA
                           AND E.DTLAN BETWEEN :INICIO AND :DF), 0);
  IF (PREV_ATUAL = 0) THEN
    PERC = 0;
  ELSE
    PERC = CAST(ACUMULADO AS DOUBLE PRECISION) / PREV_ATUAL * 100;
  SUSPEND;
END^

SET TERM ; ^

/* ---------------------------------------------------------------------- */
/* Grants                                                                 */
/* ---------------------------------------------------------------------- */

GRANT ALL ON CADCLI TO PUBLIC;
GRANT ALL ON TABEMPRESA TO PUBLIC;
GRANT ALL ON PARAMORC TO PUBLIC;
GRANT ALL ON PARAMEDU TO PUBLIC;
GRANT ALL ON PARAMRELATORIO TO PUBLIC;
GRANT ALL ON VERSAO TO PUBLIC;
GRANT ALL ON TAB_TRANSP_WEB TO PUBLIC;
GRANT USAGE ON SEQUENCE GEN_TAB_TRANSP_WEB TO PUBLIC;
GRANT USAGE ON SEQUENCE GEN_TAB_TRANSP_WEB TO TRIGGER TAB_TRANSP_WEB_BI;
GRANT ALL ON VINGRUPO TO PUBLIC;
GRANT ALL ON VINCODIGO TO PUBLIC;
GRANT ALL ON TABFUNCAO TO PUBLIC;
GRANT ALL ON TABSUBFUNCAO TO PUBLIC;
GRANT ALL ON TABPODER TO PUBLIC;
GRANT ALL ON TABORGAO TO PUBLIC;
GRANT ALL ON TABUNIDADE TO PUBLIC;
GRANT ALL ON TABCATEC TO PUBLIC;
GRANT ALL ON TABCATEGORIA TO PUBLIC;
GRANT ALL ON TABGRUPO TO PUBLIC;
GRANT ALL ON TABMODALIDADE TO PUBLIC;
GRANT ALL ON TABELEMENTO TO PUBLIC;
GRANT ALL ON TABPROGRAMA TO PUBLIC;
GRANT ALL ON TABPROJATIV TO PUBLIC;
GRANT ALL ON TABACAO TO PUBLIC;
GRANT ALL ON RECDIS TO PUBLIC;
GRANT ALL ON RECORC TO PUBLIC;
GRANT ALL ON RECORC_DEDUCOES TO PUBLIC;
GRANT ALL ON RECALP TO PUBLIC;
GRANT ALL ON RECEIT TO PUBLIC;
GRANT ALL ON RECTAB TO PUBLIC;
GRANT ALL ON DESDIS TO PUBLIC;
GRANT ALL ON DESORC TO PUBLIC;
GRANT ALL ON DESALD TO PUBLIC;
GRANT ALL ON DESFOR TO PUBLIC;
GRANT ALL ON DESPES TO PUBLIC;
GRANT ALL ON LIQUIDACAO TO PUBLIC;
GRANT ALL ON RATEIO_PAGAMENTO TO PUBLIC;
GRANT ALL ON CHEQORD TO PUBLIC;
GRANT ALL ON FRESPA TO PUBLIC;
GRANT ALL ON DESCON TO PUBLIC;
GRANT ALL ON ORDCAI TO PUBLIC;
GRANT ALL ON CONPLA TO PUBLIC;
GRANT ALL ON CONDIA TO PUBLIC;
GRANT ALL ON CONPLA_TCE TO PUBLIC;
GRANT ALL ON CONPLA_TCE_MES TO PUBLIC;
GRANT ALL ON CONDIA_TCE TO PUBLIC;
GRANT SELECT ON VIEWLIQ TO PUBLIC;
GRANT SELECT ON VIEWVAPAG TO PUBLIC;
GRANT EXECUTE ON PROCEDURE VIEWVAPAG_ORDPG TO PUBLIC;
GRANT EXECUTE ON PROCEDURE CALCULA_APAGAR TO PUBLIC;
GRANT EXECUTE ON PROCEDURE CALCULA_SITUACAO_COM_ANULACAO TO PUBLIC;
GRANT EXECUTE ON PROCEDURE DESPESA_NIVEL TO PUBLIC;
GRANT EXECUTE ON PROCEDURE RECEITA_NIVEL TO PUBLIC;
GRANT EXECUTE ON PROCEDURE DEDUCOES_FUNDEB TO PUBLIC;

COMMIT;
