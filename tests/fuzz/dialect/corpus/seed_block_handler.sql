begin
  ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 1;
  ORVEK_PCP.pkg_lote_entrada.v_motivo_nao_impressao ::= :motivo;
  delete from ORVEK_PCP.lote_entrada where id_lote_entrada = :id_lote_entrada;
  ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 0;
exception
  when others then
    ORVEK_PCP.pkg_lote_entrada.v_cancelando_impressao ::= 0;
    raise;
end;
/
