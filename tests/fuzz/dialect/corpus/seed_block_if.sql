begin
  update ORVEK_PCP.lote_entrada_lote_abate set quantidade_peca = quantidade_peca + :quantidade_peca
   where id_lote_entrada = :id_lote_entrada and id_lote_abate = :id_lote_abate;
  if sql%rowcount = 0 then
    insert into ORVEK_PCP.lote_entrada_lote_abate (id_lote_entrada_lote_abate, id_lote_entrada, id_lote_abate, quantidade_peca)
    values (:id, :id_lote_entrada, :id_lote_abate, :quantidade_peca);
  elsif sql%found then null;
  else raise_application_error(-20001, 'x');
  end if;
  commit;
end;
