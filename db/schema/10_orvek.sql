-- Plant schema, part 1: the ERP frame (ORVEK), companies (ORVEK_FIS),
-- customers (ORVEK_FIN) and employees with their station rights (ORVEK_RH).
--
-- Conventions of every schema file: switches are NUMBER(1) holding 1 (on)
-- or 0 (off), and a NULL switch counts as off wherever the station reads it;
-- weights are kilograms with three decimals; ids are whole numbers; dates
-- are DATE (day and time). Columns that the station fills with whatever it
-- has at hand (0 for "none", a text for a number) carry no foreign key.

-- Host session rows: the host writes its connection parameters here
-- ("*BDE*" + parameter name) right before it hands its session over, and the
-- station reads and deletes them. Private to each session: a station never
-- sees the rows of another.
CREATE GLOBAL TEMPORARY TABLE ORVEK.ORVEK_SESSION (
    NAME                    VARCHAR2(100),
    C_VALUE                 VARCHAR2(4000),
    N_VALUE                 NUMBER
) ON COMMIT PRESERVE ROWS;

-- Key lists for IN clauses: the station fills a list under a key and uses
-- it as the right-hand side of an IN condition. Exactly one of the three
-- value columns is filled per row. Private to each session, so that two
-- stations rebuilding the same key never see nor empty each other's rows;
-- the rows stay until the session deletes them or ends.
CREATE GLOBAL TEMPORARY TABLE ORVEK.CLAUSULA_IN (
    CHAVE                   NUMBER(10) NOT NULL,
    NUMERO                  NUMBER,
    DATA                    DATE,
    CARACTER                VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

CREATE INDEX ORVEK.IX_CLAUSULA_IN_CHAVE ON ORVEK.CLAUSULA_IN (CHAVE);

-- Installation-wide switches: one row, one column per switch.
CREATE TABLE ORVEK.CONFIG_ORVEK (
    ID_CONFIG_ORVEK                 NUMBER(10) NOT NULL,
    -- reversals go through the approval workflow (anything but 0)
    UTILIZA_WF_PRODUCAO             NUMBER(1) DEFAULT 0,
    -- yield control: extra validations of deboning labels
    UTILIZA_RENDIMENTO              NUMBER(1) DEFAULT 0,
    -- the slaughter date may be printed on reprocessing labels
    PERMITE_DATA_ABATE_IMPRES_ETQ   NUMBER(1) DEFAULT 0,
    -- file written by a scale program; when set, weights come from it
    ARQUIVO_BALANCA                 VARCHAR2(260),
    CONSTRAINT PK_CONFIG_ORVEK PRIMARY KEY (ID_CONFIG_ORVEK)
);

-- Companies (establishments) of the group.
CREATE TABLE ORVEK_FIS.EMPRESA (
    CODIGO_EMPRESA          NUMBER(6) NOT NULL,
    RAZAO_SOCIAL            VARCHAR2(100) NOT NULL,
    NOME_FANTASIA           VARCHAR2(60),
    CNPJ                    VARCHAR2(18),
    INSCRICAO_ESTADUAL      VARCHAR2(20),
    ENDERECO                VARCHAR2(100),
    CIDADE                  VARCHAR2(60),
    UF                      VARCHAR2(2),
    -- registration with the federal inspection service, printed on labels
    SIF                     VARCHAR2(10),
    CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

-- Accounting inconsistencies reported to the operator; filled and emptied
-- by ORVEK_FIS.PKG_INCONSISTENCIA_CONTABIL (a work table, hence no key).
CREATE TABLE ORVEK_FIS.INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA          NUMBER(6),
    DATA                    DATE,
    CHAVE                   VARCHAR2(100),
    ESPECIE                 VARCHAR2(20),
    DOCUMENTO               VARCHAR2(60),
    DESCRICAO_ERRO          VARCHAR2(4000)
);

-- Customers.
CREATE TABLE ORVEK_FIN.CLIENTE (
    CODIGO_CLIENTE          NUMBER(10) NOT NULL,
    RAZAO_SOCIAL            VARCHAR2(100) NOT NULL,
    NOME_FANTASIA           VARCHAR2(60),
    CNPJ_CPF                VARCHAR2(18),
    CIDADE                  VARCHAR2(60),
    UF                      VARCHAR2(2),
    CONSTRAINT PK_CLIENTE PRIMARY KEY (CODIGO_CLIENTE)
);

-- Employees. USERNAME is the employee's database user; the station looks
-- the operator up by it and reads the rights below (1 = granted; 0, NULL or
-- no row = refused).
CREATE TABLE ORVEK_RH.FUNCIONARIO (
    CODIGO_FUNCIONARIO              NUMBER(10) NOT NULL,
    NOME                            VARCHAR2(100) NOT NULL,
    USERNAME                        VARCHAR2(30),
    CRACHA                          VARCHAR2(20),
    ATIVO                           NUMBER(1) DEFAULT 1,
    -- kinds of production the employee may label
    IMPRIMIR_ETIQUETA_DESOSSA       NUMBER(1) DEFAULT 0,
    IMPRIMIR_ETIQUETA_MIUDOS        NUMBER(1) DEFAULT 0,
    IMPRIMIR_ETIQUETA_TENDAL        NUMBER(1) DEFAULT 0,
    IMPRIMIR_ETIQUETA_EMBUTIDOS     NUMBER(1) DEFAULT 0,
    IMPRIMIR_ETIQ_INDUSTRIALIZADO   NUMBER(1) DEFAULT 0,
    -- standard weights, second copies, reprints, lot changes, print date
    UTILIZA_PESO_PADRAO             NUMBER(1) DEFAULT 0,
    PERMITE_IMPRESSAO_2_VIA         NUMBER(1) DEFAULT 0,
    PERMITE_REIMPRESSAO_ETIQUETAS   NUMBER(1) DEFAULT 0,
    PERMITE_ALTERAR_LOTE_IMP_EQTA   NUMBER(1) DEFAULT 0,
    SOLICITA_SENHA_ALTERA_LOTE      NUMBER(1) DEFAULT 0,
    PERMITE_ALTERAR_DATA_IMPRESSA   NUMBER(1) DEFAULT 0,
    CONSTRAINT PK_FUNCIONARIO PRIMARY KEY (CODIGO_FUNCIONARIO),
    CONSTRAINT UK_FUNCIONARIO_USERNAME UNIQUE (USERNAME)
);
