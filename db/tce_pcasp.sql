/*
  Reference database of the public-sector chart of accounts (TCE_PCASP.FDB in
  the suite's table folder): rows per state and exercise that the
  chart-of-accounts rules service reads. Created with default character set
  WIN1252, SQL dialect 3; read-only for the module.

  ESTADOS_PCASP: one row per federative unit. UF is the two-letter code used
  everywhere; the UTILIZA_*_PADRAO flags say whether the state uses the
  national (standard) tables, kept under the code 'SP', instead of tables of
  its own; EXERC_INICIAL is the first exercise in which the state uses the
  public-sector chart.
*/
CREATE TABLE ESTADOS_PCASP (
    UF                      VARCHAR(2) NOT NULL,
    NOME                    VARCHAR(40),
    COD_IBGE                INTEGER,
    UTILIZA_RECEITA_PADRAO  VARCHAR(1),
    UTILIZA_DESPESA_PADRAO  VARCHAR(1),
    UTILIZA_PLANO_PADRAO    VARCHAR(1),
    EXERC_INICIAL           VARCHAR(4),
    CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

INSERT INTO ESTADOS_PCASP VALUES ('AC', 'Acre',                12, 'N', 'S', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('AL', 'Alagoas',             27, 'N', 'N', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('AM', 'Amazonas',            13, 'S', 'S', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('AP', 'Amapá',               16, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('BA', 'Bahia',               29, 'N', 'S', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('CE', 'Ceará',               23, 'N', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('DF', 'Distrito Federal',    53, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('ES', 'Espírito Santo',      32, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('GO', 'Goiás',               52, 'N', 'N', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MA', 'Maranhão',            21, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MG', 'Minas Gerais',        31, 'N', 'N', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MS', 'Mato Grosso do Sul',  50, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MT', 'Mato Grosso',         51, 'N', 'S', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('PA', 'Pará',                15, 'N', 'S', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('PB', 'Paraíba',             25, 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PE', 'Pernambuco',          26, 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PI', 'Piauí',               22, 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PR', 'Paraná',              41, 'N', 'S', 'N', '2013');
INSERT INTO ESTADOS_PCASP VALUES ('RJ', 'Rio de Janeiro',      33, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('RN', 'Rio Grande do Norte', 24, 'N', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('RO', 'Rondônia',            11, 'N', 'S', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('RR', 'Roraima',             14, 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('RS', 'Rio Grande do Sul',   43, 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('SC', 'Santa Catarina',      42, 'S', 'S', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('SE', 'Sergipe',             28, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('SP', 'São Paulo',           35, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('TO', 'Tocantins',           17, 'N', 'S', 'N', '2015');

/*
  TABRECEITA: the equity-ledger rows driven by a budget revenue code, per
  state (or 'SP' for the national table) and exercise. CODRE is the code
  without dots, cut to the state's significant length; the filters are SQL
  texts in which a comment holding the word CONTA stands for the account
  column.
*/
CREATE TABLE TABRECEITA (
    CODRE            VARCHAR(20) NOT NULL,
    UF               VARCHAR(2) NOT NULL,
    ANO              VARCHAR(4) NOT NULL,
    DESCRICAO        VARCHAR(120),
    FILTRO_VARIACAO  VARCHAR(1000),
    FILTRO_COMPETEN  VARCHAR(1000),
    CONTA_VARIACAO   VARCHAR(20),
    CONTA_COMPETEN   VARCHAR(20),
    CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODRE, UF, ANO)
);

INSERT INTO TABRECEITA VALUES ('11125001', 'SP', '2013', 'IPTU',
    '/*CONTA*/ LIKE ''4112%''', '/*CONTA*/ LIKE ''1121%''', '411210100', '112110100');
INSERT INTO TABRECEITA VALUES ('11125001', 'SP', '2018', 'IPTU - principal',
    '/*CONTA*/ LIKE ''4112%'' OR /*CONTA*/ LIKE ''4113%''', '/*CONTA*/ LIKE ''1121%''', '411210100', '112110100');
INSERT INTO TABRECEITA VALUES ('1112500100', 'SP', '2019', 'IPTU - principal',
    '/*CONTA*/ LIKE ''4112%'' OR /*CONTA*/ LIKE ''4113%''', '/*CONTA*/ LIKE ''1121%''', '411210101', '112110101');
INSERT INTO TABRECEITA VALUES ('11125001', 'GO', '2019', 'IPTU - principal',
    '/*CONTA*/ LIKE ''4112%''', '/*CONTA*/ = ''112110101''', '411210101', '112110101');
INSERT INTO TABRECEITA VALUES ('11125001', 'GO', '2017', 'IPTU',
    '/*CONTA*/ LIKE ''4112%''', '/*CONTA*/ = ''112110100''', '411210100', '112110100');
INSERT INTO TABRECEITA VALUES ('1112020000000000', 'AL', '2017', 'IPTU',
    '/*CONTA*/ LIKE ''4112%''', '/*CONTA*/ LIKE ''1121%''', '411200000', '112100000');
INSERT INTO TABRECEITA VALUES ('11125001000000', 'AL', '2018', 'IPTU - principal',
    '/*CONTA*/ LIKE ''4112%''', '/*CONTA*/ LIKE ''1121%''', '411210100', '112110100');
INSERT INTO TABRECEITA VALUES ('17180121', 'GO', '2019', 'Cota-parte do FPM',
    '/*CONTA*/ LIKE ''4521%''', '', '452110100', '');

/*
  TABCATEC: the accounting rows of a commitment of an expense nature, per
  state (or 'SP') and exercise; CATEC is the nature without dots padded with
  the state's sub-item zeros. Under UF 'ZZ' the same table holds the
  national natures of the balance matrix (TIPO 'A' detail, 'S' summary).
*/
CREATE TABLE TABCATEC (
    CATEC            VARCHAR(20) NOT NULL,
    UF               VARCHAR(2) NOT NULL,
    ANO              VARCHAR(4) NOT NULL,
    CATEGORIA        VARCHAR(1),
    GRUPO            VARCHAR(1),
    MODALIDADE       VARCHAR(2),
    ELEMENTO         VARCHAR(2),
    DESDOBRO         VARCHAR(2),
    TIPO             VARCHAR(1),
    DESCRICAO        VARCHAR(120),
    EMPENHO_DEBITO   VARCHAR(1000),
    EMPENHO_CREDITO  VARCHAR(1000),
    CONTA_VARIACAO   VARCHAR(20),
    CONTA_COMPETEN   VARCHAR(20),
    CONTA_MATRIZ     VARCHAR(20),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC, UF, ANO)
);

INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DESCRICAO,
    EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN)
    VALUES ('3390390100', 'GO', '2019', '3', '3', '90', '39', '01', 'Serviços de terceiros - PJ',
    '/*CONTA*/ LIKE ''6221301%''', '/*CONTA*/ LIKE ''6221302%'' OR /*CONTA*/ = ''622920101''', '332310100', '213110100');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DESCRICAO,
    EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN)
    VALUES ('3390390100', 'GO', '2018', '3', '3', '90', '39', '01', 'Serviços de terceiros - PJ',
    '/*CONTA*/ LIKE ''6221301%''', '/*CONTA*/ LIKE ''6221302%''', '332310100', '213110100');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DESCRICAO,
    EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN)
    VALUES ('3390390100000000', 'AL', '2019', '3', '3', '90', '39', '01', 'Serviços de terceiros - PJ',
    '/*CONTA*/ LIKE ''6221301%''', '/*CONTA*/ LIKE ''6221302%''', '332310100', '213110100');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DESCRICAO,
    EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN)
    VALUES ('3390390105', 'RS', '2019', '3', '3', '90', '39', '01', 'Serviços de terceiros - PJ, manutenção',
    '/*CONTA*/ LIKE ''6221301%''', '/*CONTA*/ LIKE ''6221302%''', '332310105', '213110100');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DESCRICAO,
    EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN)
    VALUES ('3390300100', 'SP', '2019', '3', '3', '90', '30', '01', 'Material de consumo',
    '/*CONTA*/ LIKE ''6221301%''', '/*CONTA*/ LIKE ''6221302%''', '331110100', '213110100');

/* National natures of the balance matrix, exercise 2019. */
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, DESCRICAO, CONTA_MATRIZ)
    VALUES ('33900000', 'ZZ', '2019', '3', '3', '90', '00', '00', 'S', 'Aplicações diretas', '33900000');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, DESCRICAO, CONTA_MATRIZ)
    VALUES ('33903900', 'ZZ', '2019', '3', '3', '90', '39', '00', 'S', 'Outros serviços de terceiros - PJ', '33903900');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, DESCRICAO, CONTA_MATRIZ)
    VALUES ('33903901', 'ZZ', '2019', '3', '3', '90', '39', '01', 'A', 'Assinaturas de periódicos', '33903901');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, DESCRICAO, CONTA_MATRIZ)
    VALUES ('33903400', 'ZZ', '2019', '3', '3', '90', '34', '00', 'A', 'Terceirização de mão de obra', '33903400');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, DESCRICAO, CONTA_MATRIZ)
    VALUES ('31909400', 'ZZ', '2019', '3', '1', '90', '94', '00', 'A', 'Indenizações trabalhistas', '31909400');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, DESCRICAO, CONTA_MATRIZ)
    VALUES ('44000000', 'ZZ', '2019', '4', '4', '00', '00', '00', 'S', 'Investimentos', '44000000');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, DESCRICAO, CONTA_MATRIZ)
    VALUES ('99999999', 'ZZ', '2019', '9', '9', '99', '99', '99', 'A', 'Natureza a classificar', '99999999');
/* Exercise 2018: no 9.9.99.99.99, so an unmatched category 7 selects nothing. */
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, DESCRICAO, CONTA_MATRIZ)
    VALUES ('33903900', 'ZZ', '2018', '3', '3', '90', '39', '00', 'S', 'Outros serviços de terceiros - PJ', '33903900');
INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, DESCRICAO, CONTA_MATRIZ)
    VALUES ('33903901', 'ZZ', '2018', '3', '3', '90', '39', '01', 'A', 'Assinaturas de periódicos', '33903901');

/*
  GRUPO: the accounting events of the chart per state and exercise, one
  posting pair per GRUPO number (the debit row, then its credit row). The
  event 8.13-22 carries payables over into the next exercise.
*/
CREATE TABLE GRUPO (
    UF      VARCHAR(2) NOT NULL,
    ANO     VARCHAR(4) NOT NULL,
    EVENTO  VARCHAR(10) NOT NULL,
    GRUPO   INTEGER NOT NULL,
    CONTA   VARCHAR(20) NOT NULL,
    D_C     VARCHAR(1) NOT NULL,
    CONSTRAINT PK_GRUPO PRIMARY KEY (UF, ANO, EVENTO, GRUPO, D_C)
);

INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-22', 0, '212110100', 'D');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-22', 0, '812000000', 'C');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-22', 1, '213110100', 'D');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-22', 1, '213110199', 'C');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-22', 2, '218910100', 'D');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-22', 2, '218910199', 'C');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-22', 3, '631100000', 'D');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-22', 3, '211110100', 'C');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-22', 4, '211110199', 'D');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-22', 4, '631200000', 'C');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-21', 1, '213110100', 'D');
INSERT INTO GRUPO VALUES ('GO', '2018', '8.13-21', 1, '213110155', 'C');
INSERT INTO GRUPO VALUES ('GO', '2019', '8.13-22', 1, '213110100', 'D');
INSERT INTO GRUPO VALUES ('GO', '2019', '8.13-22', 1, '213110177', 'C');
INSERT INTO GRUPO VALUES ('SP', '2018', '8.13-22', 1, '213110100', 'D');
INSERT INTO GRUPO VALUES ('SP', '2018', '8.13-22', 1, '213110188', 'C');

/* ARQ_AUX: auxiliary files kept in the reference database, by upper-case name. */
CREATE TABLE ARQ_AUX (
    NOMEARQ  VARCHAR(60) NOT NULL,
    CODIGO   INTEGER NOT NULL,
    DADOS    BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_ARQ_AUX PRIMARY KEY (NOMEARQ)
);

INSERT INTO ARQ_AUX VALUES ('LEIAUTE_MSC.TXT', 1, 'CONTA;PO;FP;DC;FR;NR;FS;ND;ES;AI');
INSERT INTO ARQ_AUX VALUES ('FONTES_STN.TXT', 2, '1.001;Recursos não vinculados de impostos');
