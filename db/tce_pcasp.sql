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

INSERT INTO ESTADOS_PCASP VALUES ('AC', 'Acre',                12, 'N', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('AL', 'Alagoas',             27, 'N', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('AM', 'Amazonas',            13, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('AP', 'Amapá',               16, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('BA', 'Bahia',               29, 'N', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('CE', 'Ceará',               23, 'N', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('DF', 'Distrito Federal',    53, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('ES', 'Espírito Santo',      32, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('GO', 'Goiás',               52, 'N', 'N', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MA', 'Maranhão',            21, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MG', 'Minas Gerais',        31, 'N', 'N', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MS', 'Mato Grosso do Sul',  50, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('MT', 'Mato Grosso',         51, 'N', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('PA', 'Pará',                15, 'N', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('PB', 'Paraíba',             25, 'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PE', 'Pernambuco',          26, 'S', 'S', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PI', 'Piauí',               22, 'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('PR', 'Paraná',              41, 'N', 'S', 'N', '2013');
INSERT INTO ESTADOS_PCASP VALUES ('RJ', 'Rio de Janeiro',      33, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('RN', 'Rio Grande do Norte', 24, 'N', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('RO', 'Rondônia',            11, 'N', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('RR', 'Roraima',             14, 'S', 'S', 'S', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('RS', 'Rio Grande do Sul',   43, 'N', 'N', 'N', '2014');
INSERT INTO ESTADOS_PCASP VALUES ('SC', 'Santa Catarina',      42, 'S', 'S', 'N', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('SE', 'Sergipe',             28, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('SP', 'São Paulo',           35, 'S', 'S', 'S', '2015');
INSERT INTO ESTADOS_PCASP VALUES ('TO', 'Tocantins',           17, 'N', 'S', 'N', '2015');
