/*
  Guarded forms of the fragments: a table created with its definition, or a
  column added with its type, only when it is not there yet (several areas'
  fragments may need the same table or column).
*/
SET TERM ^ ;
CREATE OR ALTER PROCEDURE QUARV_TABELA (TABELA VARCHAR(31), DEFINICAO VARCHAR(4000))
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :TABELA)) THEN
    EXECUTE STATEMENT 'CREATE TABLE ' || TABELA || ' (' || DEFINICAO || ')';
END^

CREATE OR ALTER PROCEDURE QUARV_COLUNA (TABELA VARCHAR(31), COLUNA VARCHAR(31), TIPO VARCHAR(200))
AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :COLUNA)) THEN
    EXECUTE STATEMENT 'ALTER TABLE ' || TABELA || ' ADD ' || COLUNA || ' ' || TIPO;
END^
SET TERM ; ^

/*
  Suite tables that several areas of the module read and the demo fills from
  several places: created here once with every column any of them uses, all
  nullable and without a primary key (each area's demo step numbers its own
  rows), before the areas' fragments, whose guarded forms then find them.
  VIEWLIQ is the suite's view of liquidations: a plain view over DESLIQ, so
  the court configuration's updates (NUMSUB_TCE, VAORIGINAL) reach the table.
*/
CREATE TABLE RECEIT (
    NLANC          INTEGER,
    RECEITA        INTEGER,
    FICHA          INTEGER,
    DATA           DATE,
    VALOR          NUMERIC(15,2),
    DTLAN          DATE,
    VAREC          NUMERIC(15,2),
    PKEMP          INTEGER,
    NUMSUB         INTEGER
);

CREATE TABLE RATEIO_PAGAMENTO (
    ID             INTEGER,
    ORDPG          INTEGER,
    ORDPGSEQ       INTEGER,
    EMPRESA        INTEGER,
    PKEMP          INTEGER,
    NUMSUB         INTEGER DEFAULT 0,
    NEMPG          INTEGER,
    DTLAN          DATE,
    VALOR          NUMERIC(15,2),
    DESCO          NUMERIC(15,2),
    CHEQN          VARCHAR(30),
    CONTA          INTEGER,
    CONTAD         INTEGER,
    TIPODOCFINAN   INTEGER
);

CREATE TABLE DESSUB (
    PKEMP          INTEGER,
    NUMSUB         INTEGER,
    NUMSUBA        INTEGER,
    NUMLIQ         INTEGER,
    DATAE          DATE,
    VADEM          NUMERIC(15,2),
    DATA           DATE,
    VALOR          NUMERIC(15,2),
    PRODU          VARCHAR(1000)
);

CREATE TABLE ORDPAG (
    ORDPG          INTEGER,
    EMPRESA        INTEGER,
    ORDPGSEQ       INTEGER,
    DTPAG          DATE,
    VALOR          NUMERIC(15,2),
    PRODU          VARCHAR(1000),
    CODIF          INTEGER,
    BORDERO        VARCHAR(1)
);

CREATE TABLE SUBORD (
    ORDPG          INTEGER,
    PKEMP          INTEGER,
    NUMSUB         INTEGER,
    PRODU          VARCHAR(1000),
    ORDPGTCE       VARCHAR(10)
);

CREATE TABLE TRANSFERENCIA (
    CODIGO         INTEGER,
    NTRANSF        INTEGER
);

CREATE TABLE TRANSFENTIDADE (
    TRANSFENTIDADE INTEGER
);

CREATE TABLE DESLIQ (
    PKEMP          INTEGER,
    NUMSUB         INTEGER,
    NUMSUBA        INTEGER,
    NUMLIQ         INTEGER,
    NUMSUB_TCE     VARCHAR(11),
    DATAE          DATE,
    VENCI          DATE,
    VADEM          NUMERIC(15,2),
    VAORIGINAL     NUMERIC(15,2),
    PRODU          VARCHAR(500),
    DOC            VARCHAR(60)
);

CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, NUMSUB_TCE, DATAE, VENCI, VADEM, VAORIGINAL, PRODU, DOC) AS
    SELECT PKEMP, NUMSUB, NUMSUBA, NUMSUB_TCE, DATAE, VENCI, VADEM, VAORIGINAL, PRODU, DOC FROM DESLIQ;

/* The keys the suite's tables carry, as plain indexes (the rows of several
   demo steps may repeat a key): the writers' joins need them. */
CREATE INDEX IDX_DESLIQ_LIQUIDACAO ON DESLIQ (PKEMP, NUMSUB);
CREATE INDEX IDX_SUBORD_ORDEM ON SUBORD (ORDPG, PKEMP, NUMSUB);
CREATE INDEX IDX_TRANSFENTIDADE_CHAVE ON TRANSFENTIDADE (TRANSFENTIDADE);
CREATE INDEX IDX_TRANSFERENCIA_NTRANSF ON TRANSFERENCIA (NTRANSF);
CREATE INDEX IDX_TRANSFERENCIA_CODIGO ON TRANSFERENCIA (CODIGO);
CREATE INDEX IDX_RECEIT_NLANC ON RECEIT (NLANC);
CREATE INDEX IDX_RATEIO_PAGAMENTO_PARCELA ON RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ);
