/* The 2018 balance run.

   The diary's key generator: a row inserted without CODIGO (the balance
   sheet's opening rows) receives the next free key, above every key already
   in the diary, which the suite and the demo also number by hand. */

CREATE SEQUENCE GEN_CONDIA_TCE;

SET TERM ^ ;
CREATE TRIGGER CONDIA_TCE_BI_CODIGO FOR CONDIA_TCE ACTIVE BEFORE INSERT POSITION 0 AS
  DECLARE VARIABLE MAIOR INTEGER;
BEGIN
  IF (NEW.CODIGO IS NULL) THEN
  BEGIN
    NEW.CODIGO = GEN_ID(GEN_CONDIA_TCE, 1);
    SELECT MAX(CODIGO) FROM CONDIA_TCE INTO :MAIOR;
    IF (MAIOR IS NOT NULL AND MAIOR >= NEW.CODIGO) THEN
      NEW.CODIGO = GEN_ID(GEN_CONDIA_TCE, MAIOR - NEW.CODIGO + 1);
  END
END^
SET TERM ; ^
