-- The 2018 generator: columns its files read.
-- CONTRATOS.SEQTCE: the contract's court sequence, sent as the instrument
-- number of the 2018 contracts file (also added by the COLARE fragment).

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS
                  WHERE RDB$RELATION_NAME = 'CONTRATOS' AND RDB$FIELD_NAME = 'SEQTCE')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CONTRATOS ADD SEQTCE VARCHAR(40)';
END^
SET TERM ; ^
