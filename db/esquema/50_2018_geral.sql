-- The 2018 generator: columns its files read.
-- CONTRATOS.SEQTCE: the contract's court sequence, sent as the instrument
-- number of the 2018 contracts file (also added by the COLARE fragment).

SET TERM ^ ;
EXECUTE PROCEDURE QUARV_COLUNA('CONTRATOS', 'SEQTCE', 'VARCHAR(40)')^
SET TERM ; ^
