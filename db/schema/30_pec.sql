-- Plant schema, part 3: slaughter (ORVEK_PEC).

-- Slaughter parameters per company.
CREATE TABLE ORVEK_PEC.PARAMETROS (
    CODIGO_EMPRESA              NUMBER(6) NOT NULL,
    HABILITADO_UE               NUMBER(1) DEFAULT 0,
    CONSTRAINT PK_PEC_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA),
    CONSTRAINT FK_PEC_PARAMETROS_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES ORVEK_FIS.EMPRESA (CODIGO_EMPRESA)
);

-- Slaughter destinations (markets) of sales orders. The domestic market is
-- the row with MERCADO_INTERNO = 1 and TIPO_DESTINO = 'D'; orders without a
-- sales order follow it.
CREATE TABLE ORVEK_PEC.DESTINO_ABATE (
    ID_DESTINO_ABATE            NUMBER(10) NOT NULL,
    DESCRICAO                   VARCHAR2(60) NOT NULL,
    MERCADO_INTERNO             NUMBER(1) DEFAULT 0,
    -- "D" domestic, "E" export
    TIPO_DESTINO                VARCHAR2(1),
    -- boxes list the slaughter lots of their pieces
    LOTE_ABATE_TESTEIRA         NUMBER(1) DEFAULT 0,
    -- piece traceability against the raw material that entered production
    UTILIZA_CONTROLE_PECA       NUMBER(1) DEFAULT 0,
    -- production is dated by the slaughter date
    DATA_PRODUCAO_DATA_ABATE    NUMBER(1) DEFAULT 0,
    EXIGE_ETIQUETA_INTERNA      NUMBER(1) DEFAULT 0,
    -- "N", "S" or "B": which carcass classifications count as heads
    MODELO_RASTREABILIDADE      VARCHAR2(1) DEFAULT 'N',
    CONSTRAINT PK_DESTINO_ABATE PRIMARY KEY (ID_DESTINO_ABATE)
);

-- Cattle and pig purchase orders (the animals of a slaughter lot).
CREATE TABLE ORVEK_PEC.ORDEM_COMPRA_GADO (
    ID_ORDEM_COMPRA_GADO        NUMBER(10) NOT NULL,
    CODIGO_EMPRESA              NUMBER(6) NOT NULL,
    DATA                        DATE NOT NULL,
    CODIGO_FORNECEDOR           NUMBER(10),
    QUANTIDADE_ANIMAIS          NUMBER(6),
    CONSTRAINT PK_ORDEM_COMPRA_GADO PRIMARY KEY (ID_ORDEM_COMPRA_GADO)
);

-- Slaughter lots. Operators name a lot by its SEQUENCIA (the lot's number
-- within the slaughter day); NUMERO_LOTE is the lot's full number.
CREATE TABLE ORVEK_PEC.LOTE_ABATE (
    ID_LOTE_ABATE               NUMBER(10) NOT NULL,
    CODIGO_EMPRESA              NUMBER(6) NOT NULL,
    NUMERO_LOTE                 NUMBER(10) NOT NULL,
    SEQUENCIA                   NUMBER(6) NOT NULL,
    DATA_ABATE                  DATE NOT NULL,
    ID_ORDEM_COMPRA_GADO        NUMBER(10),
    QUANTIDADE_ANIMAIS          NUMBER(6),
    CONSTRAINT PK_LOTE_ABATE PRIMARY KEY (ID_LOTE_ABATE),
    CONSTRAINT FK_LOTE_ABATE_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES ORVEK_FIS.EMPRESA (CODIGO_EMPRESA),
    CONSTRAINT FK_LOTE_ABATE_ORDEM_COMPRA FOREIGN KEY (ID_ORDEM_COMPRA_GADO)
        REFERENCES ORVEK_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO)
);

-- Slaughter records: one per animal, with the badge (CRACHA) that follows
-- the carcass and the marks of its classification label.
CREATE TABLE ORVEK_PEC.REGISTRO_ABATE (
    ID_REGISTRO_ABATE           NUMBER(10) NOT NULL,
    CODIGO_EMPRESA              NUMBER(6) NOT NULL,
    DATA_ABATE                  DATE NOT NULL,
    CRACHA                      VARCHAR2(20),
    ID_LOTE_ABATE               NUMBER(10),
    SEQUENCIA_ABATE             NUMBER(6),
    -- classification: "EX" exported, "NR" no restriction, others
    RESULTADO_CLASSIFICACAO     VARCHAR2(2),
    IMPRIMIU                    NUMBER(1) DEFAULT 0,
    SEGUNDA_VIA                 NUMBER(1) DEFAULT 0,
    USUARIO_SEGUNDA_VIA         VARCHAR2(30),
    CONSTRAINT PK_REGISTRO_ABATE PRIMARY KEY (ID_REGISTRO_ABATE),
    CONSTRAINT FK_REGISTRO_ABATE_LOTE FOREIGN KEY (ID_LOTE_ABATE)
        REFERENCES ORVEK_PEC.LOTE_ABATE (ID_LOTE_ABATE)
);

-- Carcass weighings (half carcasses, BANDA 1 or 2) on the slaughter line.
CREATE TABLE ORVEK_PEC.CARCACA_PESAGEM (
    ID_CARCACA_PESAGEM          NUMBER(10) NOT NULL,
    ID_REGISTRO_ABATE           NUMBER(10),
    ID_LOTE_ABATE               NUMBER(10),
    BANDA                       NUMBER(1),
    PESO                        NUMBER(12,3),
    DATA_PESAGEM                DATE DEFAULT SYSDATE,
    ID_LINHA_PRODUCAO           NUMBER(10),
    ID_ITEM_TABELA_PCP          NUMBER(10),
    ID_ORDEM_VENDA              NUMBER(10),
    RESULTADO_CLASSIFICACAO     VARCHAR2(2),
    CONSTRAINT PK_CARCACA_PESAGEM PRIMARY KEY (ID_CARCACA_PESAGEM),
    CONSTRAINT FK_CARCACA_PESAGEM_REGISTRO FOREIGN KEY (ID_REGISTRO_ABATE)
        REFERENCES ORVEK_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE)
);

-- Deboning entry weighings: raw material entering a production order. A
-- weighing made by the automatic process from a box carries that box
-- (ID_LOTE_ENTRADA) and PESAGEM_GERADA_PROCESSO_AUTOM = 1.
CREATE TABLE ORVEK_PEC.PESAGEM_DESOSSA (
    ID_PESAGEM_DESOSSA              NUMBER(10) NOT NULL,
    ID_ORDEM_PRODUCAO               NUMBER(10),
    SEQUENCIAL_PRODUTO              NUMBER(10),
    ID_LOTE_ABATE                   NUMBER(10),
    PESO                            NUMBER(12,3),
    QUANTIDADE                      NUMBER(6),
    DATA_MOVIMENTO                  DATE DEFAULT SYSDATE,
    NOME_TERMINAL                   VARCHAR2(60),
    PESAGEM_GERADA_PROCESSO_AUTOM   NUMBER(1) DEFAULT 0,
    ID_LOTE_ENTRADA                 NUMBER(15),
    CONSTRAINT PK_PESAGEM_DESOSSA PRIMARY KEY (ID_PESAGEM_DESOSSA)
);

CREATE INDEX ORVEK_PEC.IX_PESAGEM_DESOSSA_ORDEM ON ORVEK_PEC.PESAGEM_DESOSSA (ID_ORDEM_PRODUCAO);

-- Raw material returned to stock from a production order.
CREATE TABLE ORVEK_PEC.ENTRADA_DESOSSA_RETORNO (
    ID_ENTRADA_DESOSSA_RETORNO  NUMBER(10) NOT NULL,
    ID_ORDEM_PRODUCAO           NUMBER(10) NOT NULL,
    PESO_RETORNO                NUMBER(12,3),
    DATA                        DATE DEFAULT SYSDATE,
    CONSTRAINT PK_ENTRADA_DESOSSA_RETORNO PRIMARY KEY (ID_ENTRADA_DESOSSA_RETORNO)
);
