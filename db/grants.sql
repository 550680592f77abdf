/*
  Every user of the suite reads and writes its tables: the database user of
  the module is a setting (not the owner of the objects), so every table,
  view, procedure and sequence is granted to PUBLIC. Run after the schema
  scripts, so that objects added by later scripts are covered too.
*/
SET TERM ^ ;

/* The schema fragments' guarded-form procedures are theirs alone: the
   database keeps none of them. */
EXECUTE BLOCK
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'QUARV_TABELA')) THEN
    EXECUTE STATEMENT 'DROP PROCEDURE QUARV_TABELA';
  IF (EXISTS (SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'QUARV_COLUNA')) THEN
    EXECUTE STATEMENT 'DROP PROCEDURE QUARV_COLUNA';
END^

EXECUTE BLOCK
AS
  DECLARE VARIABLE NOME VARCHAR(63);
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        INTO :NOME
  DO
    EXECUTE STATEMENT 'GRANT ALL ON "' || :NOME || '" TO PUBLIC';

  FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        INTO :NOME
  DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || :NOME || '" TO PUBLIC';

  FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
       WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
        INTO :NOME
  DO
    EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || :NOME || '" TO PUBLIC';
END^

SET TERM ; ^
