/* COLARE adhesion to another body's price register: the two dates the court
   asks for and the suite keeps with the adhesion's process. */

/* Publication date of the notice of intent to adhere (dataPublicacaoAvisoIntencao). */
EXECUTE PROCEDURE QUARV_COLUNA('CADLIC', 'DT_AVISO_INTENCAO_CARONA', 'DATE');
/* End of validity of the managing body's register minutes (orgaoGerenciadorAdesao.dataValidade). */
EXECUTE PROCEDURE QUARV_COLUNA('CADLIC', 'DT_VALIDADE_ATA_CARONA', 'DATE');
