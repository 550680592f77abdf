/* The financial-asset files of the 2018 balance run (bank and cash
   availability, realisable credits).

   Columns they read that other areas also add: guarded, so that this
   fragment runs with or without theirs. */

SET TERM ^ ;
EXECUTE PROCEDURE QUARV_COLUNA('DESCON', 'DATA_ENCERRA', 'DATE')^
EXECUTE PROCEDURE QUARV_COLUNA('DESCON_DETALHE', 'SALDOINICIAL', 'NUMERIC(15,2)')^
EXECUTE PROCEDURE QUARV_COLUNA('ORDCAI', 'CHEQN', 'VARCHAR(30)')^
EXECUTE PROCEDURE QUARV_COLUNA('ORDCAI', 'NOME', 'VARCHAR(80)')^
EXECUTE PROCEDURE QUARV_COLUNA('EXTRA', 'BALCO_TCE', 'VARCHAR(20)')^
SET TERM ; ^
