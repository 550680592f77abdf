/* The 2018 monthly layouts: payment documents of orders settled wholly by
   withholdings (cheque orders), and the order's flag of such an order and its
   withheld amount. */

SET TERM ^ ;
EXECUTE PROCEDURE QUARV_TABELA('CHEQORD', '
        ID            INTEGER NOT NULL PRIMARY KEY,
        ORDPG         INTEGER NOT NULL,
        CHEQN         VARCHAR(30),
        CONTA         INTEGER,
        CONTAD        INTEGER,
        TIPODOCFINAN  INTEGER,
        DTLAN         DATE,
        VALOR         NUMERIC(15,2)')^
EXECUTE PROCEDURE QUARV_COLUNA('ORDPAG', 'COMP', 'VARCHAR(1)')^
EXECUTE PROCEDURE QUARV_COLUNA('ORDPAG', 'DESCO', 'NUMERIC(15,2)')^
SET TERM ; ^
