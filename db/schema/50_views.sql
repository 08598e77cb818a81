-- Plant schema, part 6: views.

-- Everything a box label prints, one row per box: the layouts' statements
-- select from here by NUMERO_CAIXA. GS1_DADOS is the data of the box's
-- GS1-128 barcode as ZPL's ^BC takes it (">;" subset C, ">8" FNC1, ">6"
-- subset B): AI 01 GTIN-14, 3102 net weight (kg, two decimals), 13 packaging
-- date, 10 batch (production lot, six digits), 21 serial (the box number:
-- digits padded with zeros to an even count of at least ten, so a number with
-- the factory code appended is never cut; anything else as it stands, in
-- subset B). The expiry date is printed as text only: with it the symbol no
-- longer fits a 4-inch label at 0.25 mm bars. GS1_TEXTO is the same data in
-- human-readable form.
CREATE OR REPLACE VIEW ORVEK_PCP.VW_ETIQUETA_CAIXA AS
SELECT LE.ID_LOTE_ENTRADA,
       LE.NUMERO_CAIXA,
       LE.ID_TABELA_PCP,
       LE.ID_ITEM_TABELA_PCP,
       LE.ID_LINHA_PRODUCAO,
       LE.ID_PALLET,
       LE.ID_IDIOMA,
       LE.NOME_TERMINAL,
       LP.CODIGO_EMPRESA,
       LP.DESCRICAO DESCRICAO_LINHA,
       PR.SEQUENCIAL_PRODUTO,
       PR.CODIGO_PRODUTO,
       PR.DESCRICAO DESCRICAO_PRODUTO,
       LE.PESO PESO_LIQUIDO,
       LE.PESO + NVL(LE.TARA_TOTAL, 0) PESO_BRUTO,
       NVL(LE.TARA_TOTAL, 0) TARA,
       LE.QUANTIDADE,
       LE.DATA_PRODUCAO,
       LE.DATA_VALIDADE,
       LE.DATA_IMPRESSA,
       LE.DATA_ABATE,
       LE.DATA_ETIQUETA,
       PL.NUMERO_LOTE,
       EM.RAZAO_SOCIAL,
       EM.CIDADE,
       EM.UF,
       NVL(LE.CODIGO_SIF, EM.SIF) SIF,
       E13.CODIGO_EAN GTIN13,
       E14.CODIGO_EAN GTIN14,
       '>;>801' || E14.CODIGO_EAN
           || '3102' || TO_CHAR(ROUND(LE.PESO * 100), 'FM000000')
           || '13' || TO_CHAR(LE.DATA_PRODUCAO, 'YYMMDD')
           || '10' || TO_CHAR(NVL(PL.NUMERO_LOTE, 0), 'FM000000')
           || '>821'
           || CASE WHEN LTRIM(LE.NUMERO_CAIXA, '0123456789') IS NULL
                   THEN LPAD(LE.NUMERO_CAIXA, GREATEST(10, LENGTH(LE.NUMERO_CAIXA) + MOD(LENGTH(LE.NUMERO_CAIXA), 2)), '0')
                   ELSE '>6' || LE.NUMERO_CAIXA END GS1_DADOS,
       '(01)' || E14.CODIGO_EAN
           || '(3102)' || TO_CHAR(ROUND(LE.PESO * 100), 'FM000000')
           || '(13)' || TO_CHAR(LE.DATA_PRODUCAO, 'YYMMDD')
           || '(10)' || TO_CHAR(NVL(PL.NUMERO_LOTE, 0), 'FM000000')
           || '(21)'
           || CASE WHEN LTRIM(LE.NUMERO_CAIXA, '0123456789') IS NULL
                   THEN LPAD(LE.NUMERO_CAIXA, GREATEST(10, LENGTH(LE.NUMERO_CAIXA) + MOD(LENGTH(LE.NUMERO_CAIXA), 2)), '0')
                   ELSE LE.NUMERO_CAIXA END GS1_TEXTO
  FROM ORVEK_PCP.LOTE_ENTRADA LE
  JOIN ORVEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
  LEFT JOIN ORVEK_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = LE.ID_LINHA_PRODUCAO
  LEFT JOIN ORVEK_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
  LEFT JOIN ORVEK_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = LE.ID_PARAMETRO_LOTE
  LEFT JOIN ORVEK_VEN.PRODUTO_EAN E13 ON E13.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
                                     AND E13.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
                                     AND E13.PADRAO = '13'
  LEFT JOIN ORVEK_VEN.PRODUTO_EAN E14 ON E14.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
                                     AND E14.CODIGO_EMPRESA = LP.CODIGO_EMPRESA
                                     AND E14.PADRAO = '14';
