/* Balance run of 2018, commitments payable: the amount annulled of a
   commitment, kept on the commitment itself (the committed amount entered at
   the end of the year is VADEM - ANULA). The payables procedure
   CALCULA_APAGAR and the payments view VIEWVAPAG come with the annex reports'
   fragment. Guarded: another area may add the same column. */

SET TERM ^ ;
EXECUTE PROCEDURE QUARV_COLUNA('DESPES', 'ANULA', 'NUMERIC(15,2)')^
SET TERM ; ^
