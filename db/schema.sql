/*
  The accounting suite's database, as far as this module reads and writes it,
  plus the module's own tables. Run into a new database created with default
  character set WIN1252, SQL dialect 3 (quarv-demodb does it; by hand:
  isql-fb -ch UTF8 -i schema.sql on a database created beforehand).

  The suite owns the database; this script keeps only the tables, columns,
  views and procedures that the module uses, with the suite's names.
  Text columns are VARCHAR; amounts are NUMERIC; flags are CHAR(1) 'S'/'N'.
  Primary keys are named PK_<table> and foreign keys FK_<...>, the names the
  error translation recognises.
*/

/* ---------------------------------------------------------------------------
   Client record: one row, the exercise (MEXER), state (EST) and municipality
   --------------------------------------------------------------------------- */
CREATE TABLE CADCLI (
    CGC              VARCHAR(18) NOT NULL,
    CLNT1            VARCHAR(35),
    CLNT2            VARCHAR(70),
    CLNT3            VARCHAR(30),
    CID              VARCHAR(30),
    ENDERE           VARCHAR(30),
    MEXER            VARCHAR(4),
    CADAUT           VARCHAR(1),
    EMPREQ           VARCHAR(1),
    PRE              VARCHAR(30),
    PREN             VARCHAR(30),
    DFI              VARCHAR(30),
    DFIN             VARCHAR(30),
    TES              VARCHAR(30),
    TESN             VARCHAR(30),
    CON              VARCHAR(30),
    CONN             VARCHAR(30),
    ODE              VARCHAR(30),
    ODEN             VARCHAR(30),
    ALM              VARCHAR(30),
    ALMN             VARCHAR(30),
    SEC              VARCHAR(30),
    SECN             VARCHAR(30),
    PES              VARCHAR(30),
    PESN             VARCHAR(30),
    LAN              VARCHAR(30),
    LANN             VARCHAR(30),
    TIMB             VARCHAR(1),
    VIEM             SMALLINT,
    TIPIMP           VARCHAR(2),
    TAFO             SMALLINT,
    MFIO             SMALLINT,
    MVM              DOUBLE PRECISION,
    SEN              VARCHAR(3),
    DTMOE            TIMESTAMP,
    CORZER           VARCHAR(1),
    NOVVEL           SMALLINT,
    AUTORIZN         VARCHAR(30),
    AUTORIZC         VARCHAR(30),
    CONTABN          VARCHAR(30),
    CONTABC          VARCHAR(30),
    DEPEDU           DOUBLE PRECISION,
    VALIDO           VARCHAR(10),
    PRINTEMP         VARCHAR(1),
    RECMAT           VARCHAR(1),
    FORNEC           VARCHAR(1),
    PROC             VARCHAR(1),
    ALTANTER         VARCHAR(1),
    EST              VARCHAR(2),
    ESTADO           VARCHAR(25),
    CHAVE            VARCHAR(30),
    ALMOXARIFE       VARCHAR(1),
    ORCAMENTO        VARCHAR(10),
    EMPPADRAO        VARCHAR(30),
    SUBPADRAO        VARCHAR(30),
    SEN0             VARCHAR(1),
    ALMOLIC          VARCHAR(1),
    ALMOEMP          VARCHAR(1),
    SEN2             VARCHAR(1),
    RESTO            VARCHAR(1),
    RODAPE           VARCHAR(160),
    ULTEMPGERLICIT   INTEGER,
    CPFPRE           VARCHAR(25),
    CPFCON           VARCHAR(25),
    BLOQUEIO         DATE,
    ANULAREPNUM      VARCHAR(1),
    RESERVA          VARCHAR(1),
    CONTROLE_RESERVA VARCHAR(1),
    DOTACAO_RESERVA  VARCHAR(1),
    ALMOLICBLOQ      VARCHAR(1),
    ALMOFICEMP       VARCHAR(1),
    ALMODESDOBRO     VARCHAR(1),
    EMPRESA          INTEGER,
    LIQUIDACAO       VARCHAR(1),
    BAIXA            VARCHAR(1),
    ESTOQUE_SETOR    VARCHAR(1),
    BLOQUEIOC        DATE,
    BLOQUEIOP        DATE,
    ORDIMP           VARCHAR(1),
    ORDCRE           VARCHAR(1),
    ATU_CHAVE        VARCHAR(1),
    ALMOFICLIC       VARCHAR(1),
    ALMODESDOBROLIC  VARCHAR(1),
    BLOQUEIO_CONDIA  DATE,
    DIGITO_EMP       VARCHAR(1),
    TRAVA            DATE,
    PRITEMEMP        VARCHAR(1),
    DESDOBRO_EMPENHO VARCHAR(1),
    TRAVADIARIO      DATE,
    PGVINCODIGO      VARCHAR(1),
    LIQEMP           VARCHAR(1),
    PRINT_REC        VARCHAR(1),
    EMP_DIG          VARCHAR(1),
    DATA_EMPLIQ      VARCHAR(1),
    BAIXA_EXTRA      VARCHAR(1),
    FCUSTO           VARCHAR(1),
    LIQPADRAO        VARCHAR(30),
    TRAVAFINAL       DATE,
    ALMLIQENTRADA    VARCHAR(1),
    N_VER_INCONS     VARCHAR(1),
    PGTO_SEM_SALDO   VARCHAR(1),
    PLANO_PADRAO     VARCHAR(1),
    FORMATO_EMP      VARCHAR(1),
    INCORPA_EMP      VARCHAR(1),
    PEDIDO_EMP       VARCHAR(1),
    VINC_EMPENHO     VARCHAR(1),
    DTANT_EMP        VARCHAR(1),
    IMPTRANSF        VARCHAR(1),
    IMPORTAITEM      VARCHAR(1),
    CONCAUTO         VARCHAR(1),
    CORR_EXTRA       VARCHAR(1),
    NIVEL_RECEITA    INTEGER,
    MASCARA_RECEITA  VARCHAR(40),
    ENVIA_PRESTACAO  VARCHAR(1),
    PCASP            VARCHAR(1),
    COD_MUNIC        INTEGER,
    /* maintenance lock of the whole database */
    BLOQBANCO        VARCHAR(1),
    BLOQNOME         VARCHAR(60),
    BLOQMSG          VARCHAR(200),
    CONSTRAINT PK_CADCLI PRIMARY KEY (CGC)
);

/* Suite parameters per module */
CREATE TABLE CONFIG_KWEN (
    MODULO     VARCHAR(20) NOT NULL,
    PARAMETRO  VARCHAR(60) NOT NULL,
    VALOR      VARCHAR(250),
    DESCRICAO  VARCHAR(200),
    CONSTRAINT PK_CONFIG_KWEN PRIMARY KEY (MODULO, PARAMETRO)
);

/* Users of the suite; representative logins begin with "@" */
CREATE TABLE SENHA (
    CODIGO          VARCHAR(10) NOT NULL,
    NOME            VARCHAR(60),
    CARGO           VARCHAR(50),
    HABILITACOES    VARCHAR(500),
    NIVEL           INTEGER,
    PERMISSAO       VARCHAR(200),
    LOGIN           VARCHAR(30),
    SENHA           VARCHAR(64),
    CONFIRMA_LOGIN  VARCHAR(1),
    GRUPO           VARCHAR(1),
    CODIGO_GRUPO    VARCHAR(10),
    NOME_GRUPO      VARCHAR(60),
    MUDAR_SENHA     VARCHAR(1),
    BLOQUEADO       VARCHAR(1),
    MOTIVO_BLOQ     VARCHAR(200),
    DATA_SENHA      TIMESTAMP,
    MONITOR         VARCHAR(1),
    LOGIN_NUMERO    VARCHAR(10),
    CPF             VARCHAR(14),
    CODIF           VARCHAR(10),
    TEMA            VARCHAR(30),
    FOTO            BLOB SUB_TYPE 0,
    SIPREG          VARCHAR(30),
    HORAI           VARCHAR(5),
    HORAF           VARCHAR(5),
    DIASEG          VARCHAR(1),
    DIATER          VARCHAR(1),
    DIAQUA          VARCHAR(1),
    DIAQUI          VARCHAR(1),
    DIASEX          VARCHAR(1),
    DIASAB          VARCHAR(1),
    DIADOM          VARCHAR(1),
    CONSTRAINT PK_SENHA PRIMARY KEY (CODIGO)
);
CREATE UNIQUE INDEX UNQ_SENHA_LOGIN ON SENHA (LOGIN);

/* ---------------------------------------------------------------------------
   Entities (managing units) and budget units (executing units)
   --------------------------------------------------------------------------- */
CREATE TABLE TABEMPRESA (
    EMPRESA           INTEGER NOT NULL,
    NOME              VARCHAR(60),
    CGC               VARCHAR(18),
    TIPO              SMALLINT,
    CODAUDESP         INTEGER,
    COD_UNID          INTEGER,
    INCORPORADO       VARCHAR(1),
    TRAVA             DATE,
    TRAVADIARIO       DATE,
    LINK_PORTALTRANSP VARCHAR(200),
    CPF_AUTORID       VARCHAR(14),
    ENDERECO          VARCHAR(60),
    BAIRRO            VARCHAR(30),
    CIDADE            VARCHAR(30),
    ESTADO            VARCHAR(2),
    CEP               VARCHAR(8),
    FONE              VARCHAR(20),
    EMAIL             VARCHAR(80),
    CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

CREATE TABLE TABUNIDADE (
    PODER      VARCHAR(2) NOT NULL,
    ORGAO      VARCHAR(3) NOT NULL,
    UNIDADE    VARCHAR(2) NOT NULL,
    CODLO      VARCHAR(8) NOT NULL,
    NOME       VARCHAR(60),
    CODAUDESP  INTEGER,
    CODTCE     VARCHAR(2),
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE, CODLO)
);
CREATE INDEX IDX_TABUNIDADE_CODLO ON TABUNIDADE (CODLO);

/* Responsible persons of an entity with their term of office */
CREATE TABLE RESPONSAVEIS (
    EMPRESA            INTEGER NOT NULL,
    CODIGO             INTEGER NOT NULL,
    NOME               VARCHAR(60),
    CARGO              VARCHAR(50),
    RG                 VARCHAR(14),
    ORGAO_EXP          VARCHAR(10),
    CPF                VARCHAR(14),
    ENDERECO           VARCHAR(50),
    NUMERO             VARCHAR(4),
    COMPLEMENTO        VARCHAR(50),
    BAIRRO             VARCHAR(30),
    MUNICIPIO          VARCHAR(60),
    ESTADO             VARCHAR(2),
    CEP                VARCHAR(8),
    DDDFONE            VARCHAR(2),
    FONE               VARCHAR(8),
    FILIACAO           VARCHAR(40),
    DATA_INICIO        DATE,
    DATA_FIM           DATE,
    EMAIL              VARCHAR(50),
    ATIVO              VARCHAR(1),
    MATRICULA          VARCHAR(30),
    TIPO_RESP          VARCHAR(30),
    TIPO_RELAT         VARCHAR(30),
    CRC                VARCHAR(20),
    UF_CRC             VARCHAR(2),
    PROVIMENTO         VARCHAR(20),
    DATA_ALTERA        DATE,
    CNPJ_EMPRESA_TERC  VARCHAR(18),
    RAZAO_EMPRESA_TERC VARCHAR(80),
    ESCOLARIDADE       INTEGER,
    OAB                VARCHAR(15),
    UFOAB              VARCHAR(2),
    RESP_EMP           VARCHAR(1),
    RESP_LIQ           VARCHAR(1),
    RESP_PAG           VARCHAR(1),
    CONSTRAINT PK_RESPONSAVEIS PRIMARY KEY (EMPRESA, CODIGO),
    CONSTRAINT FK_RESPONSAVEIS_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA)
);

/* ---------------------------------------------------------------------------
   Planning: multi-year plan, guidelines law, budget law
   --------------------------------------------------------------------------- */
CREATE TABLE TABPROGRAMA (
    PROGRAMA  VARCHAR(4) NOT NULL,
    NOME      VARCHAR(200),
    OBJETIVO  VARCHAR(1000),
    TIPO      VARCHAR(1),
    PUBLICO   VARCHAR(500),
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

CREATE TABLE TABPROJATIV (
    PROJATIV        VARCHAR(4) NOT NULL,
    NOME            VARCHAR(250),
    INDICADOR       VARCHAR(200),
    CODCADUNIMEDIDA INTEGER,
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

/* Laws of the plan (MODULO 'PPA'), of the guidelines (MODULO 'LDO') and
   amending laws (MODULO 'ALT', TIPO_LANC 'AL') */
CREATE TABLE PPA_CADASTRO (
    CODIGO     INTEGER NOT NULL,
    MODULO     VARCHAR(3),
    TIPO_LANC  VARCHAR(2),
    LEI        VARCHAR(10),
    DTLEI      DATE,
    TIPOPUB    VARCHAR(2),
    VEICPUBL   VARCHAR(300),
    DTPUBL     DATE,
    ANOINI     VARCHAR(4),
    ANOFIM     VARCHAR(4),
    DTINIALT   DATE,
    DESCRICAO  VARCHAR(200),
    CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (CODIGO)
);

CREATE TABLE PPA_PROGRAMA (
    CODPROG   INTEGER NOT NULL,
    PROGRAMA  VARCHAR(4) NOT NULL,
    CONSTRAINT PK_PPA_PROGRAMA PRIMARY KEY (CODPROG)
);
/* a program's first goal is looked up by the program's code */
CREATE INDEX IDX_PPA_PROGRAMA_PROGRAMA ON PPA_PROGRAMA (PROGRAMA);

CREATE TABLE PPA_METAS (
    CODMETA    INTEGER NOT NULL,
    CODPROG    INTEGER NOT NULL,
    DESCRICAO  VARCHAR(200),
    CONSTRAINT PK_PPA_METAS PRIMARY KEY (CODMETA),
    CONSTRAINT FK_PPA_METAS_PROGRAMA FOREIGN KEY (CODPROG) REFERENCES PPA_PROGRAMA (CODPROG)
);

/* Actions of the plan: yearly physical goals and amounts of the four years */
CREATE TABLE PPA_ACOES (
    CODACAO       INTEGER NOT NULL,
    EMPRESA       INTEGER NOT NULL,
    PODER         VARCHAR(2) NOT NULL,
    ORGAO         VARCHAR(3) NOT NULL,
    UNIDADE       VARCHAR(2) NOT NULL,
    PROGRAMA      VARCHAR(4) NOT NULL,
    FUNCAO        VARCHAR(2),
    SUBFUNCAO     VARCHAR(3),
    PROJATIV      VARCHAR(4),
    ESFERA        INTEGER,
    NOMEPROJATIV  VARCHAR(250),
    META1         NUMERIC(15,2),
    META2         NUMERIC(15,2),
    META3         NUMERIC(15,2),
    META4         NUMERIC(15,2),
    ANO1          NUMERIC(15,2),
    ANO2          NUMERIC(15,2),
    ANO3          NUMERIC(15,2),
    ANO4          NUMERIC(15,2),
    CONSTRAINT PK_PPA_ACOES PRIMARY KEY (CODACAO)
);
CREATE INDEX IDX_PPA_ACOES_UNIDADE ON PPA_ACOES (PODER, ORGAO, UNIDADE);

/* Fiscal goals of the guidelines law (COD 1 revenue, 3 expense, 5 primary
   result, 6 nominal result, 8 net consolidated debt) */
CREATE TABLE LDO_META (
    COD        INTEGER NOT NULL,
    DESCRICAO  VARCHAR(100),
    VCRRA      NUMERIC(15,2),
    CONSTRAINT PK_LDO_META PRIMARY KEY (COD)
);

/* Actuarial projection of the pension scheme */
CREATE TABLE LDO_PROJECAO (
    EXER   INTEGER NOT NULL,
    REPRE  NUMERIC(15,2),
    DEPRE  NUMERIC(15,2),
    RSPRE  NUMERIC(15,2),
    CONSTRAINT PK_LDO_PROJECAO PRIMARY KEY (EXER)
);

/* Budget parameters: the budget law and its authorisations (one row) */
CREATE TABLE PARAMORC (
    CODIGO            INTEGER NOT NULL,
    LEI               VARCHAR(10),
    DTLEI             DATE,
    PERCE             NUMERIC(6,2),
    PERCOPCREDARO     NUMERIC(6,2),
    PERCOPCREDINT     NUMERIC(6,2),
    TIPOPUB_LOA       VARCHAR(2),
    LOCAL_PUBLICACAO  VARCHAR(300),
    DTPUBLICACAO      DATE,
    CONSTRAINT PK_PARAMORC PRIMARY KEY (CODIGO)
);

/* ---------------------------------------------------------------------------
   Chart of accounts, revenue codes, sources of funds
   --------------------------------------------------------------------------- */
CREATE TABLE CONPLA_TCE (
    BALCO                    VARCHAR(20) NOT NULL,
    TITCO                    VARCHAR(200),
    TIPO                     VARCHAR(1),
    D_C                      VARCHAR(1),
    IDENTIFICADOR_SUP_FINAN  VARCHAR(1),
    N1 VARCHAR(20), N2 VARCHAR(20), N3 VARCHAR(20), N4 VARCHAR(20),
    N5 VARCHAR(20), N6 VARCHAR(20), N7 VARCHAR(20),
    CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

CREATE TABLE RECTAB (
    CODRE         VARCHAR(25) NOT NULL,
    NOMRE         VARCHAR(200),
    CODRE_ORIGEM  VARCHAR(25),
    CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

/* Detail codes of the sources of funds */
CREATE TABLE VINGRUPO (
    VINGRUPO      VARCHAR(4) NOT NULL,
    VINGRUPONOME  VARCHAR(200),
    CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

/* ---------------------------------------------------------------------------
   Budget execution: expense and revenue allocations, extra-budgetary accounts
   --------------------------------------------------------------------------- */
CREATE TABLE DESDIS (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER NOT NULL,
    PODER        VARCHAR(2) NOT NULL,
    ORGAO        VARCHAR(3) NOT NULL,
    UNIDADE      VARCHAR(2) NOT NULL,
    CODLO        VARCHAR(8) NOT NULL,
    PROGRAMA     VARCHAR(4),
    FUNCAO       VARCHAR(2),
    SUBFUNCAO    VARCHAR(3),
    PROJATIV     VARCHAR(4),
    CATEC        VARCHAR(12),
    CATEGORIA    VARCHAR(1),
    GRUPO        VARCHAR(1),
    MODALIDADE   VARCHAR(2),
    ELEMENTO     VARCHAR(2),
    FONGRUPO     VARCHAR(1),
    FONCODIGO    VARCHAR(3),
    VINGRUPO     VARCHAR(4),
    BALCO        VARCHAR(20),
    EXTRA        VARCHAR(1) DEFAULT 'N',
    FICHA_EXTRA  INTEGER,
    DOTAC        NUMERIC(15,2),
    CREDITO      NUMERIC(15,2),
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA),
    CONSTRAINT FK_DESDIS_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA)
);
CREATE INDEX IDX_DESDIS_EMPRESA ON DESDIS (EMPRESA);
CREATE INDEX IDX_DESDIS_UNIDADE ON DESDIS (PODER, ORGAO, UNIDADE);

/* Appropriations of the budget law, as approved */
CREATE TABLE DESORC (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER NOT NULL,
    PODER        VARCHAR(2) NOT NULL,
    ORGAO        VARCHAR(3) NOT NULL,
    UNIDADE      VARCHAR(2) NOT NULL,
    CODLO        VARCHAR(8),
    PROGRAMA     VARCHAR(4),
    FUNCAO       VARCHAR(2),
    SUBFUNCAO    VARCHAR(3),
    PROJATIV     VARCHAR(4),
    CATEGORIA    VARCHAR(1),
    GRUPO        VARCHAR(1),
    MODALIDADE   VARCHAR(2),
    ELEMENTO     VARCHAR(2),
    FONGRUPO     VARCHAR(1),
    FONCODIGO    VARCHAR(3),
    DOTAC        NUMERIC(15,2),
    CONSTRAINT PK_DESORC PRIMARY KEY (FICHA)
);
/* the planning run's entities: EXISTS (... WHERE DESORC.EMPRESA = ...) */
CREATE INDEX IDX_DESORC_EMPRESA ON DESORC (EMPRESA);

CREATE TABLE RECDIS (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER NOT NULL,
    CODRE        VARCHAR(25),
    PODERREC     VARCHAR(2),
    ORGAOREC     VARCHAR(3),
    UNIDADEREC   VARCHAR(2),
    CODLOREC     VARCHAR(8),
    FONGRUPO     VARCHAR(1),
    FONCODIGO    VARCHAR(3),
    VINGRUPO     VARCHAR(4),
    BALCO        VARCHAR(20),
    EXTRA        VARCHAR(1) DEFAULT 'N',
    FICHA_EXTRA  INTEGER,
    TOTOR        NUMERIC(15,2),
    CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA),
    CONSTRAINT FK_RECDIS_EMPRESA FOREIGN KEY (EMPRESA) REFERENCES TABEMPRESA (EMPRESA)
);
CREATE INDEX IDX_RECDIS_EMPRESA ON RECDIS (EMPRESA);

/* Revenue estimate of the budget law */
CREATE TABLE RECORC (
    FICHA        INTEGER NOT NULL,
    EMPRESA      INTEGER NOT NULL,
    CODRE        VARCHAR(25),
    PODERREC     VARCHAR(2),
    ORGAOREC     VARCHAR(3),
    UNIDADEREC   VARCHAR(2),
    CODLOREC     VARCHAR(8),
    FONGRUPO     VARCHAR(1),
    FONCODIGO    VARCHAR(3),
    TOTOR        NUMERIC(15,2),
    CONSTRAINT PK_RECORC PRIMARY KEY (FICHA)
);
/* the deductions meet the estimate by revenue code (RECORC_DEDUCOES.CODRE_REF) */
CREATE INDEX IDX_RECORC_CODRE ON RECORC (CODRE);

/* Deductions of the revenue estimate (FUNDEB and transfers) with the court code */
CREATE TABLE RECORC_DEDUCOES (
    FICHA      INTEGER NOT NULL,
    CODRE      VARCHAR(25) NOT NULL,
    CODRE_REF  VARCHAR(25) NOT NULL,
    VALOR      NUMERIC(15,2),
    COD_TCE    VARCHAR(25),
    MODULO     VARCHAR(1),
    CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (CODRE, FICHA, CODRE_REF)
);

/* Monthly revenue forecast */
CREATE TABLE PREREC (
    FICHA       INTEGER NOT NULL,
    EMPRESA     INTEGER,
    CODRE       VARCHAR(25),
    VJANEIRO    NUMERIC(15,2),
    VFEVEREIRO  NUMERIC(15,2),
    VMARCO      NUMERIC(15,2),
    VABRIL      NUMERIC(15,2),
    VMAIO       NUMERIC(15,2),
    VJUNHO      NUMERIC(15,2),
    VJULHO      NUMERIC(15,2),
    VAGOSTO     NUMERIC(15,2),
    VSETEMBRO   NUMERIC(15,2),
    VOUTUBRO    NUMERIC(15,2),
    VNOVEMBRO   NUMERIC(15,2),
    VDEZEMBRO   NUMERIC(15,2),
    CONSTRAINT PK_PREREC PRIMARY KEY (FICHA)
);

CREATE TABLE EXTRA (
    EMPRESA      INTEGER NOT NULL,
    EXTRA        INTEGER NOT NULL,
    NOME         VARCHAR(80),
    BALCO        VARCHAR(20),
    CODLO_EX     VARCHAR(8),
    FONGRUPO     VARCHAR(1),
    FONCODIGO    VARCHAR(3),
    VINGRUPO     VARCHAR(4),
    TIPO_TCE     INTEGER,
    SUBTIPO_TCE  INTEGER,
    SEQ_TCE      VARCHAR(10),
    CONSTRAINT PK_EXTRA PRIMARY KEY (EMPRESA, EXTRA)
);

/* ---------------------------------------------------------------------------
   Suppliers and commitments
   --------------------------------------------------------------------------- */
CREATE TABLE DESFOR (
    CODIF            INTEGER NOT NULL,
    NOME             VARCHAR(80),
    CODTIP           VARCHAR(2),
    INSMF            VARCHAR(18),
    ESTRANGEIRO      VARCHAR(1),
    ESTRANGEIRO_DOC  VARCHAR(20),
    ENDERECO         VARCHAR(60),
    BAIRRO           VARCHAR(30),
    CIDADE           VARCHAR(30),
    ESTADO           VARCHAR(2),
    CEP              VARCHAR(8),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

CREATE TABLE DESPES (
    PKEMP           INTEGER NOT NULL,
    FICHA           INTEGER NOT NULL,
    NEMPG           INTEGER NOT NULL,
    DATAE           DATE,
    CODIF           INTEGER,
    VADEM           NUMERIC(15,2),
    CATEGORIA       VARCHAR(1),
    GRUPO           VARCHAR(1),
    MODALIDADE      VARCHAR(2),
    ELEMENTO        VARCHAR(2),
    DESDOBRO        VARCHAR(2),
    VINGRUPO        VARCHAR(4),
    HISTORICO       VARCHAR(500),
    TRANSFENTIDADE  INTEGER,
    /* amounts payable of earlier exercises */
    ANO_RESTO       VARCHAR(4),
    CODLO_ANT       VARCHAR(7),
    CFPRO_ANT       VARCHAR(21),
    CATEC_ANT       VARCHAR(12),
    CATEC_ANT2      VARCHAR(12),
    VAORIGINAL      NUMERIC(15,2),
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP),
    CONSTRAINT FK_DESPES_DESDIS FOREIGN KEY (FICHA) REFERENCES DESDIS (FICHA)
);
CREATE INDEX IDX_DESPES_DATAE ON DESPES (DATAE);

/* ---------------------------------------------------------------------------
   Bank accounts and their movements
   --------------------------------------------------------------------------- */
CREATE TABLE DESCON (
    CONTA         INTEGER NOT NULL,
    EMPRESA       INTEGER NOT NULL,
    NOME          VARCHAR(60),
    BALCO         VARCHAR(20),
    BANCO         VARCHAR(3),
    AGENCIA       VARCHAR(6),
    AGENCIA_XML   VARCHAR(6),
    CONTA_XML     VARCHAR(12),
    DV_CONTA_XML  VARCHAR(1),
    PODERCC       VARCHAR(2),
    ORGAOCC       VARCHAR(3),
    UNIDADECC     VARCHAR(2),
    CODLOCC       VARCHAR(8),
    FONGRUPO      VARCHAR(1),
    FONCODIGO     VARCHAR(3),
    VINGRUPO      VARCHAR(4),
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

CREATE TABLE DESCON_DETALHE (
    CONTA      INTEGER NOT NULL,
    CONTAD     INTEGER NOT NULL,
    DESCRICAO  VARCHAR(60),
    BALCO_TCE  VARCHAR(20),
    FONGRUPO   VARCHAR(1),
    FONCODIGO  VARCHAR(3),
    VINGRUPO   VARCHAR(4),
    CONSTRAINT PK_DESCON_DETALHE PRIMARY KEY (CONTA, CONTAD),
    CONSTRAINT FK_DESCON_DETALHE_CONTA FOREIGN KEY (CONTA) REFERENCES DESCON (CONTA)
);
/* the bank accounts of a resource link group */
CREATE INDEX IDX_DESCON_DETALHE_VINGRUPO ON DESCON_DETALHE (VINGRUPO);

CREATE TABLE ORDCAI (
    NLANC      INTEGER NOT NULL,
    CONTA      INTEGER NOT NULL,
    CONTAD     INTEGER NOT NULL,
    DTLAN      DATE,
    DEBIT      NUMERIC(15,2),
    CREDI      NUMERIC(15,2),
    HISTORICO  VARCHAR(200),
    CONSTRAINT PK_ORDCAI PRIMARY KEY (NLANC)
);
/* an account's movements, and its movements before a date (a date range on DTLAN) */
CREATE INDEX IDX_ORDCAI_CONTA_DTLAN ON ORDCAI (CONTA, CONTAD, DTLAN);

/* ---------------------------------------------------------------------------
   Accounting diary in the court's form: one row per debit or credit line
   --------------------------------------------------------------------------- */
CREATE TABLE CONDIA_TCE (
    CODIGO        INTEGER NOT NULL,
    UG            INTEGER NOT NULL,
    DATAE         DATE NOT NULL,
    SEQUENCIA     INTEGER,
    SEQ_SAGRES    INTEGER,
    IE            SMALLINT,
    EVENTO        VARCHAR(10),
    CHAVE         VARCHAR(20),
    GRUPO         INTEGER,
    BALCO         VARCHAR(20),
    DEBIT         NUMERIC(15,2),
    CREDI         NUMERIC(15,2),
    DISCRI        VARCHAR(1000),
    EVTCE         VARCHAR(2),
    HISTO         VARCHAR(4),
    HISTOTCE      VARCHAR(4),
    ISF           VARCHAR(1),
    UO            INTEGER,
    CODRE         VARCHAR(25),
    CDPROGRAMA    VARCHAR(4),
    CDFUNCAO      VARCHAR(2),
    CDSUBFUNCAO   VARCHAR(3),
    CDPROJATIV    VARCHAR(4),
    CDCATEC       VARCHAR(12),
    NDOC          INTEGER,
    NDOC_TIPO     VARCHAR(1),
    DTREF         DATE,
    NUMLIQ        INTEGER,
    NUMLIQA       INTEGER,
    DATA_XML      DATE,
    ORDPGSEQ      INTEGER,
    RECEIT        INTEGER,
    PKEMP         INTEGER,
    FICHA_DES     INTEGER,
    FICHA_REC     INTEGER,
    CODIF         INTEGER,
    CONTRATO      VARCHAR(20),
    ANO_CONTRATO  VARCHAR(4),
    CONTA         INTEGER,
    CONTAD        INTEGER,
    FONGRUPO      VARCHAR(1),
    FONCODIGO     VARCHAR(3),
    VINGRUPO      VARCHAR(4),
    CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (CODIGO)
);
CREATE INDEX IDX_CONDIA_TCE_UG_DATAE ON CONDIA_TCE (UG, DATAE);
CREATE INDEX IDX_CONDIA_TCE_SEQ_SAGRES ON CONDIA_TCE (UG, SEQ_SAGRES);

/* ---------------------------------------------------------------------------
   Documents, logo
   --------------------------------------------------------------------------- */
CREATE TABLE MODELO_RTF (
    CODIGO      INTEGER NOT NULL,
    TITULO      VARCHAR(100),
    CODIGO_TCE  INTEGER,
    CONSTRAINT PK_MODELO_RTF PRIMARY KEY (CODIGO)
);

/* Units of measure of the stock module; TCEMT_COD is the court's unit code
   (1 to 16) that the COLARE mapping window stores. */
CREATE TABLE CADUNIMEDIDA (
    SIGLA      VARCHAR(5) NOT NULL,
    DESCRICAO  VARCHAR(30),
    TCEMT_COD  VARCHAR(4),
    CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA)
);

CREATE TABLE DOCUMENTOS_RTF (
    ID_DOC               INTEGER NOT NULL,
    NUMERO               INTEGER,
    CHAVE                VARCHAR(30),
    NUMLIC               INTEGER,
    DATADOC              DATE,
    TIPO                 INTEGER,
    TPARQDIGITAL         VARCHAR(10),
    ARQDIGITAL           BLOB SUB_TYPE 0,
    NOME_ARQDIGITAL_TCE  VARCHAR(100),
    CONSTRAINT PK_DOCUMENTOS_RTF PRIMARY KEY (ID_DOC)
);

CREATE TABLE LOGO (
    CODIGO   INTEGER NOT NULL,
    EMPRESA  INTEGER,
    LOGO     BLOB SUB_TYPE 0,
    MOSTRA   VARCHAR(1),
    CONSTRAINT PK_LOGO PRIMARY KEY (CODIGO)
);

/* ---------------------------------------------------------------------------
   The module's own tables
   --------------------------------------------------------------------------- */

/* Consolidated debt register: one row per debt; CODDIC is numbered by the
   database when the row arrives with 0 or NULL */
CREATE TABLE QUARV_DIC (
    CODDIC        INTEGER NOT NULL,
    DESCRICAO     VARCHAR(255),
    EMPRESA       INTEGER NOT NULL,
    PODER         VARCHAR(2) NOT NULL,
    ORGAO         VARCHAR(3) NOT NULL,
    UNIDADE       VARCHAR(2) NOT NULL,
    TPLANCAMENTO  VARCHAR(2),
    LEI           INTEGER,
    DTLEI         DATE,
    CODIF         INTEGER,
    VLSALDOANT    NUMERIC(18,2),
    VLCONTRATO    NUMERIC(18,2),
    CONSTRAINT PK_QUARV_DIC PRIMARY KEY (CODDIC)
);

CREATE SEQUENCE GEN_QUARV_DIC;

/* Movements of a debt: 01 amortisation, 02 cancellation, 03 take-over,
   04 restatement */
CREATE TABLE QUARV_DIC_DETALHE (
    CODDIC      INTEGER NOT NULL,
    MESREF      VARCHAR(2) NOT NULL,
    TPDETALHE   VARCHAR(2) NOT NULL,
    VLRDETALHE  NUMERIC(18,2),
    CONSTRAINT PK_QUARV_DIC_DETALHE PRIMARY KEY (CODDIC, MESREF, TPDETALHE),
    CONSTRAINT FK_QUARV_DIC_DETALHE_DIC FOREIGN KEY (CODDIC) REFERENCES QUARV_DIC (CODDIC)
);

/* Fiscal-responsibility complements: one row per entity, unit and month */
CREATE TABLE QUARV_DCL (
    EMPRESA            INTEGER NOT NULL,
    PODER              VARCHAR(2) NOT NULL,
    ORGAO              VARCHAR(3) NOT NULL,
    UNIDADE            VARCHAR(2) NOT NULL,
    MESREF             VARCHAR(2) NOT NULL,
    VLCONCGARANTIA     NUMERIC(18,2),
    VLRECPRIVAT        NUMERIC(18,2),
    VLINCCONTRIB       NUMERIC(18,2),
    VLINCCONCINST      NUMERIC(18,2),
    VLINSCRPNINCCONTR  NUMERIC(18,2),
    VLINSCRPNINCINST   NUMERIC(18,2),
    CONSTRAINT PK_QUARV_DCL PRIMARY KEY (EMPRESA, PODER, ORGAO, UNIDADE, MESREF)
);

/* Signatures of the annex reports (row ID = 1) */
CREATE TABLE PARAMRELATORIO (
    ID          INTEGER NOT NULL,
    ASSINAR577  VARCHAR(1),
    CARGO1      VARCHAR(80),
    NOME1       VARCHAR(80),
    CARGO2      VARCHAR(80),
    NOME2       VARCHAR(80),
    CARGO3      VARCHAR(80),
    NOME3       VARCHAR(80),
    CPF1        VARCHAR(14),
    CPF2        VARCHAR(14),
    CPF13       VARCHAR(14),
    NOME4       VARCHAR(80),
    CARGO4      VARCHAR(80),
    CPF4        VARCHAR(14),
    CONSTRAINT PK_PARAMRELATORIO PRIMARY KEY (ID)
);

/* ---------------------------------------------------------------------------
   Procedures and triggers
   --------------------------------------------------------------------------- */
SET TERM ^ ;

/* The actions of the plan in force on a date. TIPO 'A' lists actions; the
   *_FINAL columns are the goals and amounts after the plan's alterations,
   which this database keeps in the actions themselves. */
CREATE OR ALTER PROCEDURE PPA_LISTA_ACOES (
    TIPO  VARCHAR(1),
    DATA  DATE)
RETURNS (
    CODACAO       INTEGER,
    EMPRESA       INTEGER,
    PODER         VARCHAR(2),
    ORGAO         VARCHAR(3),
    UNIDADE       VARCHAR(2),
    PROGRAMA      VARCHAR(4),
    FUNCAO        VARCHAR(2),
    SUBFUNCAO     VARCHAR(3),
    PROJATIV      VARCHAR(4),
    ESFERA        INTEGER,
    NOMEPROJATIV  VARCHAR(250),
    META1_FINAL   NUMERIC(15,2),
    META2_FINAL   NUMERIC(15,2),
    META3_FINAL   NUMERIC(15,2),
    META4_FINAL   NUMERIC(15,2),
    ANO1_FINAL    NUMERIC(15,2),
    ANO2_FINAL    NUMERIC(15,2),
    ANO3_FINAL    NUMERIC(15,2),
    ANO4_FINAL    NUMERIC(15,2))
AS
BEGIN
  IF (COALESCE(:TIPO, 'A') <> 'A') THEN
    EXIT;
  FOR SELECT A.CODACAO, A.EMPRESA, A.PODER, A.ORGAO, A.UNIDADE, A.PROGRAMA,
             A.FUNCAO, A.SUBFUNCAO, A.PROJATIV, A.ESFERA, A.NOMEPROJATIV,
             A.META1, A.META2, A.META3, A.META4,
             A.ANO1, A.ANO2, A.ANO3, A.ANO4
        FROM PPA_ACOES A
       ORDER BY A.CODACAO
        INTO :CODACAO, :EMPRESA, :PODER, :ORGAO, :UNIDADE, :PROGRAMA,
             :FUNCAO, :SUBFUNCAO, :PROJATIV, :ESFERA, :NOMEPROJATIV,
             :META1_FINAL, :META2_FINAL, :META3_FINAL, :META4_FINAL,
             :ANO1_FINAL, :ANO2_FINAL, :ANO3_FINAL, :ANO4_FINAL
  DO
    SUSPEND;
END^

CREATE TRIGGER QUARV_DIC_BI FOR QUARV_DIC
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.CODDIC IS NULL OR NEW.CODDIC = 0) THEN
    NEW.CODDIC = NEXT VALUE FOR GEN_QUARV_DIC;
END^

SET TERM ; ^
