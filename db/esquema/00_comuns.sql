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
  several steps: each defined here once, with every column any area uses and
  the suite's keys, before the areas' fragments (which only add columns or
  indexes to them). Each demo step numbers its rows with fresh keys, so a row
  made twice stops the generation instead of doubling a figure.
  VIEWLIQ is the suite's view of liquidations: a plain view over DESLIQ, so
  the court configuration's updates (NUMSUB_TCE, VAORIGINAL) reach the table.
*/
/* revenue postings (retentions withheld from a payment carry its parcel,
   PKEMP and NUMSUB; an annulment names the annulled posting, NLANC_ANULA) */
CREATE TABLE RECEIT (
    NLANC          INTEGER NOT NULL,
    RECEITA        INTEGER,
    FICHA          INTEGER,
    DATA           DATE,
    VALOR          NUMERIC(15,2),
    DTLAN          DATE,
    VAREC          NUMERIC(15,2),
    CONTA          INTEGER,
    CONTAD         INTEGER,
    FICHADEDUZ     INTEGER,
    PKEMP          INTEGER,
    NUMSUB         INTEGER,
    NLANC_ANULA    INTEGER,
    TRANSFENTIDADE INTEGER,
    HISTORICO      VARCHAR(200),
    CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC)
);

/* payments split by commitment parcel, bank account and document */
CREATE TABLE RATEIO_PAGAMENTO (
    ID             INTEGER NOT NULL,
    ORDPG          INTEGER,
    ORDPGSEQ       INTEGER,
    EMPRESA        INTEGER,
    PKEMP          INTEGER NOT NULL,
    NUMSUB         INTEGER DEFAULT 0,
    NEMPG          INTEGER,
    DTLAN          DATE,
    VALOR          NUMERIC(15,2),
    DESCO          NUMERIC(15,2),
    CHEQN          VARCHAR(30),
    CONTA          INTEGER,
    CONTAD         INTEGER,
    TIPODOCFINAN   INTEGER,
    CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);

/* parcels of a commitment (payments and their annulments, NUMSUBA naming
   the annulled parcel) */
CREATE TABLE DESSUB (
    PKEMP          INTEGER NOT NULL,
    NUMSUB         INTEGER NOT NULL,
    NUMSUBA        INTEGER,
    NUMLIQ         INTEGER,
    DATAE          DATE,
    VADEM          NUMERIC(15,2),
    DATA           DATE,
    VALOR          NUMERIC(15,2),
    PRODU          VARCHAR(1000),
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

/* payment orders */
CREATE TABLE ORDPAG (
    ORDPG          INTEGER NOT NULL,
    EMPRESA        INTEGER,
    ORDPGSEQ       INTEGER,
    DTPAG          DATE,
    VALOR          NUMERIC(15,2),
    PRODU          VARCHAR(1000),
    CODIF          INTEGER,
    BORDERO        VARCHAR(1),
    CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

/* the parcels a payment order paid; ORDPGTCE keeps the annulment number sent
   to the court */
CREATE TABLE SUBORD (
    ORDPG          INTEGER NOT NULL,
    PKEMP          INTEGER NOT NULL,
    NUMSUB         INTEGER NOT NULL,
    PRODU          VARCHAR(1000),
    ORDPGTCE       VARCHAR(10),
    CONSTRAINT PK_SUBORD PRIMARY KEY (ORDPG, PKEMP, NUMSUB)
);

/* transfers between bank accounts: CODIGO the suite's key, NTRANSF the
   number the diary's entries name (the same value) */
CREATE TABLE TRANSFERENCIA (
    CODIGO         INTEGER NOT NULL,
    NTRANSF        INTEGER,
    DTLAN          DATE,
    VALOR          NUMERIC(15,2),
    CONTAORIGEM    INTEGER,
    CONTADORIGEM   INTEGER,
    CONTADESTINO   INTEGER,
    CONTADDESTINO  INTEGER,
    HISTORICO      VARCHAR(200),
    CONSTRAINT PK_TRANSFERENCIA PRIMARY KEY (CODIGO)
);

/* financial transfers between entities */
CREATE TABLE TRANSFENTIDADE (
    TRANSFENTIDADE  INTEGER NOT NULL,
    ENTIDADEORIGEM  INTEGER,
    ENTIDADEDESTINO INTEGER,
    DATA            DATE,
    VALOR           NUMERIC(15,2),
    CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (TRANSFENTIDADE)
);

/* liquidations (and their annulments, negative, NUMSUBA naming the annulled
   one) */
CREATE TABLE DESLIQ (
    PKEMP          INTEGER NOT NULL,
    NUMSUB         INTEGER NOT NULL,
    NUMSUBA        INTEGER,
    NUMLIQ         INTEGER,
    NUMSUB_TCE     VARCHAR(11),
    DATAE          DATE,
    VENCI          DATE,
    VADEM          NUMERIC(15,2),
    VAORIGINAL     NUMERIC(15,2),
    PRODU          VARCHAR(500),
    DOC            VARCHAR(60),
    CONSTRAINT PK_DESLIQ PRIMARY KEY (PKEMP, NUMSUB)
);

CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, NUMSUB_TCE, DATAE, VENCI, VADEM, VAORIGINAL, PRODU, DOC) AS
    SELECT PKEMP, NUMSUB, NUMSUBA, NUMSUB_TCE, DATAE, VENCI, VADEM, VAORIGINAL, PRODU, DOC FROM DESLIQ;

/* the other keys the writers' joins use */
CREATE UNIQUE INDEX IDX_TRANSFERENCIA_NTRANSF ON TRANSFERENCIA (NTRANSF);
CREATE INDEX IDX_RATEIO_PAGAMENTO_PARCELA ON RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ);

/* A row inserted without its key gets the next free one, as the suite's
   windows number them (the demo steps give theirs; the diary's references
   to postings and transfers lie from 900000000 on, above the numbers given
   here). A transfer entered with the diary's number only keeps it as key. */
SET TERM ^ ;
CREATE TRIGGER RATEIO_PAGAMENTO_CHAVE FOR RATEIO_PAGAMENTO ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID IS NULL) THEN
    NEW.ID = (SELECT COALESCE(MAX(R.ID), 0) + 1 FROM RATEIO_PAGAMENTO R);
END^

CREATE TRIGGER RECEIT_CHAVE FOR RECEIT ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.NLANC IS NULL) THEN
    NEW.NLANC = (SELECT COALESCE(MAX(R.NLANC), 0) + 1 FROM RECEIT R WHERE R.NLANC < 900000000);
END^

CREATE TRIGGER TRANSFERENCIA_CHAVE FOR TRANSFERENCIA ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.CODIGO IS NULL) THEN
    NEW.CODIGO = COALESCE(NEW.NTRANSF,
                          (SELECT COALESCE(MAX(T.CODIGO), 0) + 1 FROM TRANSFERENCIA T WHERE T.CODIGO < 900000000));
END^
SET TERM ; ^
