/* Registrations and the court sequence renumbering.

   The renumbering updates the lines of one accounting entry at a time,
   matching them by entity, date, entry kind, event and key (a NULL key
   taken as 'NC'); the key nearly identifies the entry, so this index keeps
   each update to the entry's own lines. */
CREATE INDEX IDX_CONDIA_TCE_CHAVE_NC ON CONDIA_TCE COMPUTED BY (COALESCE(CHAVE, 'NC'));
