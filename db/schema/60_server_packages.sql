-- Tables, sequences, rows and triggers of the server-side packages
-- (db/engine/packages/, described in db/engine/README.md).

-- Which companies each database user may work for: ORVEK.PERMISSAO_EMPRESA
-- answers 1 for a (user, company) pair listed here, 0 otherwise.
CREATE TABLE ORVEK.USUARIO_EMPRESA (
  USUARIO         VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA  NUMBER(6)    NOT NULL REFERENCES ORVEK_FIS.EMPRESA (CODIGO_EMPRESA),
  CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);

-- Operator sentences of ORVEK.PKG_ERRO.MENSAGEM_ERRO: the first row (by
-- ORDEM) whose PADRAO occurs in the technical text gives the sentence;
-- <<DETALHE>> takes what the text names in parentheses after the code
-- (the constraint or column).
CREATE TABLE ORVEK.PADRAO_MENSAGEM_ERRO (
  ID_PADRAO_MENSAGEM_ERRO  NUMBER(10)     NOT NULL PRIMARY KEY,
  ORDEM                    NUMBER(6)      NOT NULL,
  PADRAO                   VARCHAR2(200)  NOT NULL,
  MENSAGEM                 VARCHAR2(2000) NOT NULL
);

INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (1, 10, 'ORA-00001', 'Registro já existente: não é permitido gravar dois registros com os mesmos dados (<<DETALHE>>).');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (2, 20, 'ORA-02291', 'Registro relacionado não encontrado: informe um valor que exista no cadastro (<<DETALHE>>).');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (3, 30, 'ORA-02292', 'O registro não pode ser excluído ou alterado porque outros registros dependem dele (<<DETALHE>>).');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (4, 40, 'ORA-01400', 'Campo obrigatório não informado (<<DETALHE>>).');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (5, 50, 'ORA-02290', 'Valor inválido: os dados informados não atendem às regras do cadastro (<<DETALHE>>).');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (6, 60, 'ORA-00054', 'O registro está em uso por outro usuário ou estação. Aguarde alguns instantes e tente novamente.');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (7, 70, 'ORA-00060', 'O registro está em uso por outro usuário ou estação. Aguarde alguns instantes e tente novamente.');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (8, 80, 'ORA-03001', 'Operação não suportada pelo banco de dados (<<DETALHE>>). Entre em contato com o suporte técnico.');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (9, 90, 'ORA-01017', 'Usuário ou senha inválidos.');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (10, 100, 'ORA-01031', 'Usuário sem permissão para esta operação.');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (11, 110, 'ORA-01722', 'Número inválido: verifique os valores informados.');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (12, 120, 'ORA-01403', 'Registro não encontrado.');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (13, 130, 'ORA-12899', 'Valor maior que o tamanho permitido para o campo (<<DETALHE>>).');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (14, 140, 'ORA-00942', 'Objeto não encontrado no banco de dados. Entre em contato com o suporte técnico.');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (15, 150, 'ORA-00904', 'Campo não encontrado no banco de dados (<<DETALHE>>). Entre em contato com o suporte técnico.');
INSERT INTO ORVEK.PADRAO_MENSAGEM_ERRO (ID_PADRAO_MENSAGEM_ERRO, ORDEM, PADRAO, MENSAGEM)
VALUES (16, 160, 'ORA-01034', 'Banco de dados indisponível. Verifique a conexão e tente novamente.');

-- Accounting inconsistencies waiting to be reported by the error dialog
-- (ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL): one row per inconsistency found
-- by an online posting, owned by the user whose operation found it.
CREATE TABLE ORVEK_FIS.INCONSISTENCIA_PENDENTE (
  ID_INCONSISTENCIA_PENDENTE  NUMBER(12)     NOT NULL PRIMARY KEY,
  USUARIO                     VARCHAR2(30)   NOT NULL,
  CODIGO_EMPRESA              NUMBER(6)      NOT NULL,
  DATA                        DATE           NOT NULL,
  CHAVE                       VARCHAR2(100),
  ESPECIE                     VARCHAR2(30),
  DOCUMENTO                   VARCHAR2(60),
  DESCRICAO_ERRO              VARCHAR2(4000) NOT NULL
);
CREATE SEQUENCE ORVEK_FIS.SQ_INCONSISTENCIA_PENDENTE;

-- Shifts of a production line ("HH24:MI"; an end before the start runs past
-- midnight). A line without active shifts produces at any time
-- (ORVEK_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO).
CREATE TABLE ORVEK_PCP.LINHA_PRODUCAO_TURNO (
  ID_LINHA_PRODUCAO_TURNO  NUMBER(10)   NOT NULL PRIMARY KEY,
  ID_LINHA_PRODUCAO        NUMBER(10)   NOT NULL REFERENCES ORVEK_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO),
  DESCRICAO                VARCHAR2(60),
  HORA_INICIO              VARCHAR2(5)  NOT NULL,
  HORA_FIM                 VARCHAR2(5)  NOT NULL,
  ATIVO                    NUMBER(1)    DEFAULT 1 NOT NULL
);
CREATE SEQUENCE ORVEK_PCP.SQ_LINHA_PRODUCAO_TURNO;

-- Copies of production rows deleted while a label was being cancelled
-- (ORVEK_PCP.PKG_LOTE_ENTRADA): the main columns for queries, the reason,
-- who and when, and DADOS with the whole row and its slaughter-lot links
-- as JSON text.
CREATE TABLE ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO (
  ID_LOTE_ENTRADA_CANCELAMENTO  NUMBER(12)     NOT NULL PRIMARY KEY,
  ID_LOTE_ENTRADA               NUMBER(12)     NOT NULL,
  NUMERO_CAIXA                  VARCHAR2(30),
  SEQUENCIAL_PRODUTO            NUMBER(10),
  PESO                          NUMBER(12,3),
  ID_TABELA_PCP                 NUMBER(10),
  ID_ITEM_TABELA_PCP            NUMBER(12),
  NOME_TERMINAL                 VARCHAR2(60),
  MOTIVO                        VARCHAR2(4000),
  USUARIO                       VARCHAR2(30)   NOT NULL,
  DATA_CANCELAMENTO             DATE           NOT NULL,
  DADOS                         CLOB           NOT NULL
);
CREATE INDEX ORVEK_PCP.IX_LOTE_ENTRADA_CANC_LOTE ON ORVEK_PCP.LOTE_ENTRADA_CANCELAMENTO (ID_LOTE_ENTRADA);
CREATE SEQUENCE ORVEK_PCP.SQ_LOTE_ENTRADA_CANCELAMENTO;

-- Reversals of boxes (ORVEK_PCP.PKG_LOTE_ENTRADA.ESTORNA_LOTE_ENTRADA).
-- SITUACAO: E reversed at once (no approval workflow), P waiting for
-- approval, A approved (reversed), R rejected. A reversed box leaves its
-- pallet; ID_PALLET keeps which one it was.
CREATE TABLE ORVEK_PCP.ESTORNO_LOTE_ENTRADA (
  ID_ESTORNO_LOTE_ENTRADA  NUMBER(12)   NOT NULL PRIMARY KEY,
  ID_LOTE_ENTRADA          NUMBER(12)   NOT NULL REFERENCES ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA),
  ID_MOTIVO_ESTORNO        NUMBER(10)   NOT NULL
                           REFERENCES ORVEK_PCP.MOTIVO_ESTORNO_PRODUCAO (ID_MOTIVO_ESTORNO),
  USUARIO_SOLICITACAO      VARCHAR2(30) NOT NULL,
  DATA_SOLICITACAO         DATE         NOT NULL,
  SITUACAO                 VARCHAR2(1)  NOT NULL CHECK (SITUACAO IN ('E', 'P', 'A', 'R')),
  USUARIO_APROVACAO        VARCHAR2(30),
  DATA_APROVACAO           DATE,
  -- the pallet the box was on when the reversal took effect
  ID_PALLET                NUMBER(10)
);
CREATE INDEX ORVEK_PCP.IX_ESTORNO_LOTE_ENTRADA_LOTE ON ORVEK_PCP.ESTORNO_LOTE_ENTRADA (ID_LOTE_ENTRADA);
CREATE SEQUENCE ORVEK_PCP.SQ_ESTORNO_LOTE_ENTRADA;

-- Every delete of a production row, by any statement, passes through the
-- package: kept with its reason while a label is being cancelled, refused
-- otherwise. The procedure installs the row trigger
-- ORVEK_PCP.TRG_LOTE_ENTRADA_EXCLUSAO (BEFORE DELETE ON ORVEK_PCP.LOTE_ENTRADA
-- FOR EACH ROW: ORVEK_PCP.PKG_LOTE_ENTRADA.REGISTRA_EXCLUSAO(:OLD.ID_LOTE_ENTRADA)).
BEGIN
  ORVEK_PCP.PKG_LOTE_ENTRADA.CRIA_GATILHO_EXCLUSAO;
END;
/
