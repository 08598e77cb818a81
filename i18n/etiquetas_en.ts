<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TDataModule_Library</name>
    <message>
        <location filename="../session/datamodule_library.cpp" line="+40"/>
        <source>Arquivo de configuração da instalação não encontrado: %1</source>
        <translation>Installation configuration file not found: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>A senha do papel ORVEK_USER não está configurada em %1 (role/password).</source>
        <translation>The password of the role ORVEK_USER is not configured in %1 (role/password).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A senha do papel ORVEK_USER configurada em %1 contém caracteres inválidos.</source>
        <translation>The password of the role ORVEK_USER configured in %1 contains invalid characters.</translation>
    </message>
</context>
<context>
    <name>TGeraEtiquetaTesteira</name>
    <message>
        <location filename="../labels/gera_etiqueta.cpp" line="+35"/>
        <source>Problemas ao gerar Etiqueta Testeira! </source>
        <translation>Problems generating the front label! </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Etiquetas : 1 de </source>
        <translation>Labels: 1 of </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Etiquetas Impressas: </source>
        <translation>Labels printed: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> de </source>
        <translation> of </translation>
    </message>
    <message>
        <location filename="../labels/consultas_produtor.cpp" line="+58"/>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>Problems printing the pallet label!</translation>
    </message>
    <message>
        <location filename="../labels/numero_caixa.cpp" line="+42"/>
        <source>Código de Fábrica da linha de produção inválido: &apos;%1&apos;</source>
        <translation>Invalid factory code of the production line: &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../labels/valida_etiqueta.cpp" line="+243"/>
        <source>Rastreabilidade Ativada para esta OP!</source>
        <translation>Traceability enabled for this production order!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!</source>
        <translation>The number of pieces given (%1) exceeded the remaining possible quantity (%2) with respect to the raw material that entered production!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha código =&gt; </source>
        <translation>The factory code must be set in the Production Lines register! Line code =&gt; </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Ordem de Produção não informada!</source>
        <translation>Production Order not given!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>É necessário Informar!</source>
        <translation>It is required!</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Informe o Lote!</source>
        <translation>Enter the lot!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Informe o Produto!</source>
        <translation>Enter the product!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Informe a Quantidade de Peças!</source>
        <translation>Enter the number of pieces!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Tara inválida, não pode ser negativa!</source>
        <translation>Invalid tare, it cannot be negative!</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+118"/>
        <source>Peso inválido!</source>
        <translation>Invalid weight!</translation>
    </message>
    <message>
        <location line="-118"/>
        <source>Peso 0(zerado)!</source>
        <translation>Weight 0 (zero)!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Quantidade inferior à quantidade mínima exigida para cada caixa!</source>
        <translation>Quantity below the minimum required for each box!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>( Mínimo: %1 )</source>
        <translation>( Minimum: %1 )</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )</source>
        <translation>Quantity above the maximum allowed for each box! ( Maximum: %1 )</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Item em Pausa!</source>
        <translation>Item paused!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Item já concluído!</source>
        <translation>Item already completed!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Operação não permitida! Já existe lançamento de produção manual para este produto %1 e OP %2 !</source>
        <translation>Operation not allowed! A manual production entry already exists for product %1 and production order %2!</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!</source>
        <translation>The weight of the raw material return exceeded the item scheduled in the production order!</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Idioma não cadastrado para o produto selecionado!</source>
        <translation>Language not registered for the selected product!</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Deve estar entre </source>
        <translation>It must be between </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> e </source>
        <translation> and </translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Data de Produção(%1) inválida!!</source>
        <translation>Invalid production date (%1)!!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A maior data possível setada nos parâmetros de Materiais (parâmetro &quot;Dias Futuro Estoque&quot;) é %1.</source>
        <translation>The latest date allowed by the Materials parameters (parameter &quot;Future Stock Days&quot;) is %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Altere o parâmetro ou modifique a data de produção na Ordem de Produção.</source>
        <translation>Change the parameter or modify the production date in the Production Order.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Data de Validade(%1) inválida!!</source>
        <translation>Invalid expiry date (%1)!!</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Ordem de Produção não Iniciada pelo Controle de Produção!</source>
        <translation>Production Order not started by Production Control!</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Rendimento ativado!!!</source>
        <translation>Yield enabled!!!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Produto %1 não possui &quot;parâmetro de rendimento&quot; cadastrado.</source>
        <translation>Product %1 has no &quot;yield parameter&quot; registered.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Processo abortado!</source>
        <translation>Process aborted!</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, Quantidade Produzida %2 Kg. Ordem de Recebimento %3 de %4 ID. Rastreio: %5</source>
        <translation>Attention! Insufficient balance to produce! Quantity received: %1 Kg, Quantity produced %2 Kg. Receiving Order %3 of %4. Tracking ID: %5</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário que exista ao menos %1Kg lançados na Entrada da Produção !</source>
        <translation>Attention! There is no balance for the Stock Return. This operation requires at least %1Kg entered in the Production Input!</translation>
    </message>
</context>
<context>
    <name>U_EtiquetaZPL</name>
    <message>
        <location filename="../labels/caixa_registrada.cpp" line="+22"/>
        <location filename="../labels/imprime_layout.cpp" line="+152"/>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>Check that the given layout (%1) exists!</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Etiqueta não impressa.</source>
        <translation>Label not printed.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>A caixa %1 não está registrada na produção.</source>
        <translation>Box %1 is not registered in production.</translation>
    </message>
    <message>
        <location filename="../labels/campos_layout.cpp" line="+88"/>
        <source>Já existe o arquivo de impressão %1.</source>
        <translation>The print file %1 already exists.</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>O campo %1 de uma linha de tamanho fixo não tem tamanho informado.</source>
        <translation>Field %1 of a fixed-width line has no width given.</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>The given layout (%1) is inactive! Please check!</translation>
    </message>
    <message>
        <location line="+58"/>
        <location filename="../labels/etiqueta_zpl.cpp" line="+123"/>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1)</source>
        <translation>Label not printed, weigh again. Layout (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> ! Parametros: </source>
        <translation> ! Parameters: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Total parametros: </source>
        <translation>Total parameters: </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Não foi possível criar o arquivo de impressão %1: %2</source>
        <translation>Could not create the print file %1: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+23"/>
        <source>Não foi possível gravar o arquivo de impressão %1: %2</source>
        <translation>Could not write the print file %1: %2</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !</source>
        <translation>Error printing the label. Check the print layout!</translation>
    </message>
    <message>
        <location filename="../labels/etiqueta_zpl.cpp" line="-57"/>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Label layout (%1) not found. Please check.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL Command field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The ZPL Code 203 dpi field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The ZPL Code 300 dpi field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The ZPL Code 600 dpi field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Resolução de impressora (%1) da estação não prevista no Layout Etiqueta (%2). Por favor verifique.</source>
        <translation>The station&apos;s printer resolution (%1) is not provided for in label layout (%2). Please check.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parameter (%1) given in the SQL of label layout (%2) is not provided for by the printing routine</translation>
    </message>
    <message>
        <location filename="../labels/impressao.cpp" line="+89"/>
        <location line="+59"/>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems opening the connection to printer port %1!</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Problemas ao acessar o arquivo de impressão </source>
        <translation>Problems accessing the print file </translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+7"/>
        <source>Problemas ao ler o arquivo de impressão </source>
        <translation>Problems reading the print file </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problems sending data to the printer!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problems closing the connection to the printer!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>Problems opening printer port %1!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Código Técnico do Erro =&gt; </source>
        <translation>Technical error code =&gt; </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Impressora Padrão não localizada !</source>
        <translation>Default printer not found!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>If there is no default printer, install one or print directly to the printer port, selecting for example port &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+17"/>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!</source>
        <translation>Problems transferring the print data to the print queue!</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Problemas ao adicionar a impressão na fila de Impressão!</source>
        <translation>Problems adding the print job to the print queue!</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Problemas ao escalonar impressão na fila de Impressão!</source>
        <translation>Problems scheduling the print job in the print queue!</translation>
    </message>
    <message>
        <location filename="../labels/layout_produto.cpp" line="+76"/>
        <source>Layout (%1) encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir com a copia!</source>
        <translation>Layout (%1) is inactive! Change the layout in the source product to go on with the copy!</translation>
    </message>
    <message>
        <location filename="../labels/parametros_etiqueta.cpp" line="+59"/>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Attention: problems with parameter %1 with value %2 and data type %3</translation>
    </message>
    <message>
        <location filename="../labels/spool_cups.cpp" line="+63"/>
        <source>Nenhuma impressora padrão está instalada.</source>
        <translation>No default printer is installed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A impressora %1 não está instalada.</source>
        <translation>Printer %1 is not installed.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+24"/>
        <source>A fila de impressão %1 não aceitou o trabalho: %2</source>
        <translation>Print queue %1 did not accept the job: %2</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>A fila de impressão %1 não recebeu os dados: %2</source>
        <translation>Print queue %1 did not receive the data: %2</translation>
    </message>
    <message>
        <location filename="../labels/transporte_impressora.cpp" line="+106"/>
        <source>A impressora %1 parou de receber dados (%2 s sem resposta).</source>
        <translation>Printer %1 stopped receiving data (%2 s without an answer).</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+59"/>
        <location line="+31"/>
        <source>A impressora %1 encerrou a conexão antes de receber todo o trabalho.</source>
        <translation>Printer %1 closed the connection before receiving the whole job.</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>Falha ao enviar dados para %1: %2</source>
        <translation>Failed to send data to %1: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>A impressora %1 não foi encontrada na rede: %2</source>
        <translation>Printer %1 was not found on the network: %2</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>A impressora %1 não respondeu à conexão em %2 s.</source>
        <translation>Printer %1 did not answer the connection within %2 s.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A impressora %1 recusou a conexão.</source>
        <translation>Printer %1 refused the connection.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Não foi possível conectar à impressora %1: %2</source>
        <translation>Could not connect to printer %1: %2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>A impressora %1 não confirmou o recebimento do trabalho em %2 s.</source>
        <translation>Printer %1 did not confirm receipt of the job within %2 s.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>ninguém está lendo o dispositivo</source>
        <translation>nobody is reading the device</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Não foi possível abrir %1 (%2): %3</source>
        <translation>Could not open %1 (%2): %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Falha ao fechar %1: %2</source>
        <translation>Failed to close %1: %2</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>%1 não é um endereço de impressora de rede (host:porta).</source>
        <translation>%1 is not a network printer address (host:port).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Nenhuma porta de impressão informada.</source>
        <translation>No printer port given.</translation>
    </message>
</context>
<context>
    <name>U_ORVEK</name>
    <message>
        <location filename="../session/porta_impressao.cpp" line="+55"/>
        <source>Não foi possível gravar a porta de impressão em %1.</source>
        <translation>Could not save the printer port to %1.</translation>
    </message>
    <message>
        <location filename="../session/u_orvek.cpp" line="+148"/>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>devices</name>
    <message>
        <location filename="../devices/deteccao.cpp" line="+100"/>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the scale is switched on and connected to the workstation!!</translation>
    </message>
    <message>
        <location filename="../devices/perifericos.cpp" line="+29"/>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Porta de Comunicação parametrizada </source>
        <translation>Configured communication port </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Leitor Serial parametrizado </source>
        <translation>Configured serial reader </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> não existe ou está indisponível.</source>
        <translation> does not exist or is unavailable.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Não foi possível abrir a porta de comunicação </source>
        <translation>Could not open the communication port </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Endereço IP ou porta TCP da balança não informados.</source>
        <translation>IP address or TCP port of the scale not given.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dispositivo desconhecido.</source>
        <translation>Unknown device.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Entre em contato com o suporte técnico!</source>
        <translation>Contact technical support!</translation>
    </message>
    <message>
        <location filename="../devices/leitura_balanca.cpp" line="+16"/>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the generic weighing routine. Error:</translation>
    </message>
</context>
<context>
    <name>dialogs::Guarded</name>
    <message>
        <location filename="../dialogs/guarded.cpp" line="+105"/>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>dialogs::Modal</name>
    <message>
        <location filename="../dialogs/modal.cpp" line="+48"/>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Abortar</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Repetir</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_Erro</name>
    <message>
        <location filename="../dialogs/erro.cpp" line="+61"/>
        <location line="+7"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <location filename="../dialogs/mensagens.cpp" line="+179"/>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+5"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <location filename="../dialogs/verifica_senha.cpp" line="+233"/>
        <source>Login para Liberação</source>
        <translation>Login for Release</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Enter the user name and password</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_MensagemPadrao</name>
    <message>
        <location filename="../dialogs/mensagens.cpp" line="-140"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaBase</name>
    <message>
        <location filename="../dialogs/pesquisa_base.cpp" line="+51"/>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+36"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaGlobal</name>
    <message>
        <location line="+217"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pesquisar:</source>
        <translation>Search:</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaGlobal2</name>
    <message>
        <location filename="../dialogs/pesquisa5.cpp" line="+229"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaGlobal5</name>
    <message>
        <location line="-203"/>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;As typed</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Pesquisar:</source>
        <translation>Search:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Coluna:</source>
        <translation>Column:</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaGlobal5Report</name>
    <message>
        <location line="+149"/>
        <source>&amp;Marcar todos</source>
        <translation>&amp;Mark all</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Marca todas as linhas</source>
        <translation>Marks all rows</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Desmarcar todos</source>
        <translation>&amp;Unmark all</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Desmarca todas as linhas</source>
        <translation>Unmarks all rows</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>In&amp;verter</source>
        <translation>In&amp;vert</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Inverte as marcas</source>
        <translation>Inverts the marks</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PortaImpressao</name>
    <message>
        <location filename="../dialogs/porta_impressao.cpp" line="+26"/>
        <source>Porta Impressão</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirms the printer port</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The printer port was not selected!</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../dialogs/contabilizacao.cpp" line="+35"/>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Imprime a relação</source>
        <translation>Prints the list</translation>
    </message>
    <message>
        <location line="+50"/>
        <location line="+43"/>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Could not start printing.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Emissão: %1</source>
        <translation>Issued: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_Single_Form5</name>
    <message>
        <location filename="../dialogs/base_forms.cpp" line="+175"/>
        <location line="+6"/>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Fechar a tela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_VerificaSenha</name>
    <message>
        <location filename="../dialogs/verifica_senha.cpp" line="-172"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Enter the user name and the password</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match!</translation>
    </message>
</context>
<context>
    <name>dialogs::TFilter5</name>
    <message>
        <location filename="../dialogs/base_forms.cpp" line="+31"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>host::ExibeLogin</name>
    <message>
        <location filename="../host/modulo.cpp" line="+280"/>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time is very different from the local computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>login::TF_ImpressaoEtiquetasLogin</name>
    <message>
        <location filename="../login/impressao_etiquetas_login.cpp" line="+159"/>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Loga o usuário</source>
        <translation>Logs the user in</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fecha a tela</source>
        <translation>Closes the window</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Enter the user name and password</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+247"/>
        <source>Nenhhum &quot;Local de Produção&quot; cadastrado para o usuário </source>
        <translation>No &quot;Production Site&quot; registered for user </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation> Enter the Production Site in the Parameters to go on!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>O Usuário sem permissão para esta operação ! </source>
        <translation>The user has no permission for this operation! </translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Não é possível iniciar a pesagem! </source>
        <translation>Cannot start weighing! </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Não existe Ordem de Produção ativa  para a linha </source>
        <translation>There is no active Production Order for line </translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match!</translation>
    </message>
</context>
<context>
    <name>station::TChaveDupla</name>
    <message>
        <location filename="../station/componentes.cpp" line="+40"/>
        <location line="+43"/>
        <source>LIGADO</source>
        <translation>ON</translation>
    </message>
    <message>
        <location line="-43"/>
        <location line="+43"/>
        <source>DESLIGADO</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>station::TF_ControleParadaProducao</name>
    <message>
        <location filename="../station/companheiros.cpp" line="+20"/>
        <source>Controle Parada Produção</source>
        <translation>Production Stop Control</translation>
    </message>
</context>
<context>
    <name>station::TF_ImpressaoEtiquetaQuantidade</name>
    <message>
        <location line="-6"/>
        <source>Informe a Quantidade de Etiquetas.....</source>
        <translation>Enter the number of labels.....</translation>
    </message>
</context>
<context>
    <name>station::TF_ImpressaoEtiquetaSaldoProducao</name>
    <message>
        <location line="-6"/>
        <source>Saldo Produção</source>
        <translation>Production Balance</translation>
    </message>
</context>
<context>
    <name>station::TF_ImpressaoEtiquetas</name>
    <message>
        <location filename="../station/grade_produtos.cpp" line="+57"/>
        <source>Cód.</source>
        <translation>Code</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>CX</source>
        <translation>BX</translation>
    </message>
    <message>
        <location filename="../station/core/estacao.cpp" line="+69"/>
        <source>É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!</source>
        <translation>The production movement kind must be set in the Production Parameters!</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!</source>
        <translation>The factory code must be filled in in the Production Lines register!</translation>
    </message>
    <message>
        <location filename="../station/inicio.cpp" line="+264"/>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Realizada</source>
        <translation>Done</translation>
    </message>
    <message>
        <location filename="../station/janela.cpp" line="+137"/>
        <source>Saída da Produção</source>
        <translation>Production Output</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Saldo &amp;Produção</source>
        <translation>Production &amp;Balance</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Etq. Pallet</source>
        <translation>Pallet Lbl.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Segunda via etiqueta pallet</source>
        <translation>Pallet label reprint</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Load GRF</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&lt;F9&gt; &amp;Ler Pré-Etiqueta</source>
        <translation>&lt;F9&gt; &amp;Read Pre-Label</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Replicar</source>
        <translation>Replicate</translation>
    </message>
    <message>
        <location line="+82"/>
        <location filename="../station/modos.cpp" line="+208"/>
        <source>&lt;F1&gt; Pr&amp;odução</source>
        <translation>&lt;F1&gt; Pr&amp;oduction</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Iniciar a Produção</source>
        <translation>Start production</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;F2&gt; Produto</source>
        <translation>&lt;F2&gt; Product</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;F8&gt; Última Etq</source>
        <translation>&lt;F8&gt; Last Label</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;F10&gt;2ª &amp;Via</source>
        <translation>&lt;F10&gt;&amp;Reprint</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;F11&gt;&amp;Estorno</source>
        <translation>&lt;F11&gt;Re&amp;verse</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;Alt+F11&gt;&amp;Est. Última</source>
        <translation>&lt;Alt+F11&gt;Rev. &amp;Last</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;Alt+F6&gt;Tara</source>
        <translation>&lt;Alt+F6&gt;Tare</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alterar Tara Recipiente</source>
        <translation>Change Container Tare</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;Alt+F9&gt;&amp;Lote</source>
        <translation>&lt;Alt+F9&gt;L&amp;ot</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alterar o Lote</source>
        <translation>Change the Lot</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;F7&gt;Repro&amp;cessar</source>
        <translation>&lt;F7&gt;Repro&amp;cess</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&lt;F12&gt; Parar</source>
        <translation>&lt;F12&gt; Stop</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+6"/>
        <location line="+203"/>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <location line="-195"/>
        <source>Etiqueta O.P(F7)</source>
        <translation>P.O. Label(F7)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Rastreabilidade Peças</source>
        <translation>Piece Traceability</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>O.P.</source>
        <translation>P.O.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Pesquisa Produto</source>
        <translation>Product Search</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Data Impressão</source>
        <translation>Print &amp;Date</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Fixar</source>
        <translation>&amp;Fix</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Data Abate(Rep.)</source>
        <translation>Slaughter Date(Rep.)</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+263"/>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <location line="-261"/>
        <source>Peças (F3)</source>
        <translation>Pieces (F3)</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Peso Padrão</source>
        <translation>Standard Weight</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Peso Padrão Variável</source>
        <translation>&amp;Variable Standard Weight</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Pesagem Automática</source>
        <translation>&amp;Automatic Weighing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Registra a pesagem automaticamente assim que a balança é estabilizada</source>
        <translation>Records the weighing automatically as soon as the scale settles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Múltiplas Etiquetas</source>
        <translation>&amp;Multiple Labels</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&lt;F5&gt; Confirma</source>
        <translation>&lt;F5&gt; Confirm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Confirma Impressão da Etiqueta</source>
        <translation>Confirms the label printing</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Confirma</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Taras</source>
        <translation>Tares</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Embalagem</source>
        <translation>Packaging</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plástico</source>
        <translation>Plastic</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Individual</source>
        <translation>Individual</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coletiva</source>
        <translation>Collective</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Carretilha</source>
        <translation>Trolley</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gancheira</source>
        <translation>Hook Rack</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Recipiente</source>
        <translation>Container</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Vara</source>
        <translation>Stick</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Lote Abate (F3)</source>
        <translation>Slaughter Lot (F3)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Confirma (F5)</source>
        <translation>Confirm (F5)</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../station/lotes_abate.cpp" line="+43"/>
        <source>Número Lote</source>
        <translation>Lot Number</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../station/lotes_abate.cpp" line="+0"/>
        <source>Qtd de peças</source>
        <translation>No. of pieces</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Minha Estação</source>
        <translation>My Station</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Código Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mais Produzido</source>
        <translation>Most Produced</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Lote Abate</source>
        <translation>Slaughter Lot</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Programado</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Produzido</source>
        <translation>Produced</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&lt;F4&gt;Encerrar</source>
        <translation>&lt;F4&gt;Close</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;F6&gt; Reabrir </source>
        <translation>&lt;F6&gt; Reopen </translation>
    </message>
    <message>
        <location filename="../station/modos.cpp" line="+0"/>
        <source>F1-Embutidos</source>
        <translation>F1-Sausages</translation>
    </message>
    <message>
        <location filename="../station/core/entrada.cpp" line="+76"/>
        <source>Etiqueta pertence ao produto (</source>
        <translation>Label belongs to product (</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>), diferente do produto da produção!</source>
        <translation>), different from the product in production!</translation>
    </message>
    <message>
        <location filename="../station/entrada_produto.cpp" line="+229"/>
        <source>Produto não localizado. Verifique o código GTIN-13 informado.</source>
        <translation>Product not found. Check the GTIN-13 code entered.</translation>
    </message>
    <message>
        <location filename="../station/core/entrada.cpp" line="+22"/>
        <source>Produto informado pelo processo de Pré-Etiqueta</source>
        <translation>Product entered by the Pre-Label process</translation>
    </message>
    <message>
        <location filename="../station/core/produto.cpp" line="+76"/>
        <source>Código de Barras de Porcionados inválido!</source>
        <translation>Invalid portioned-product barcode!</translation>
    </message>
    <message>
        <location filename="../station/core/entrada.cpp" line="+29"/>
        <source>Essa operação cancela todas as etiqueta lidas, deseja continuar?</source>
        <translation>This operation cancels all labels read, do you want to continue?</translation>
    </message>
    <message>
        <location filename="../station/core/produto.cpp" line="+30"/>
        <source>Não existe OP ativa ou usuário não tem permissão no turno da linha de produção ! Por Favor verifique!</source>
        <translation>There is no active production order or the user has no permission in the production line&apos;s shift! Please check!</translation>
    </message>
    <message>
        <location filename="../station/core/entrada.cpp" line="+34"/>
        <source>É necessário configurar o código EAN no Cadastro de Produto!</source>
        <translation>The EAN code must be set up in the Product Register!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>O Produto informado está bloqueado. Verifique!</source>
        <translation>The product entered is blocked. Check!</translation>
    </message>
    <message>
        <location filename="../station/core/produto.cpp" line="+70"/>
        <source>Este terminal está configurado para não usar porta serial. É necessário informar um produto que permita peso padrão!!!</source>
        <translation>This terminal is set up not to use a serial port. A product that allows standard weight must be entered!!!</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Este produto não possui embalagem! Favor rever o cadastro!</source>
        <translation>This product has no packaging! Please review its register!</translation>
    </message>
    <message>
        <location filename="../station/core/lotes.cpp" line="+143"/>
        <source>Parametro Lote Inválido!</source>
        <translation>Invalid Lot Parameter!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verifique se a Descrição esta informada no Lote: </source>
        <translation>Check that the Description is entered in Lot: </translation>
    </message>
    <message>
        <location filename="../station/core/produto.cpp" line="+18"/>
        <source>Este Produto não pertence à Linha de Produto Carne com Osso!</source>
        <translation>This product does not belong to the Bone-in Meat Product Line!</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?</source>
        <translation>Product not in this Production Order! Do you want to replace it?</translation>
    </message>
    <message>
        <location filename="../station/pesagem.cpp" line="+128"/>
        <source>Aguardando pesagem...</source>
        <translation>Waiting for weighing...</translation>
    </message>
    <message>
        <location filename="../station/core/emissao.cpp" line="+112"/>
        <source>É necessário informar as etiquetas Internas &lt;F3&gt; </source>
        <translation>The internal labels must be read &lt;F3&gt; </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>É necessário confirmar os Lotes &lt;F3&gt; </source>
        <translation>The lots must be confirmed &lt;F3&gt; </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Item já concluído!</source>
        <translation>Item already concluded!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ordem de Produção inválida!</source>
        <translation>Invalid production order!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verifique se a OP existe e foi iniciada pelo controle de Produção</source>
        <translation>Check that the order exists and was started by Production Control</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>É necessário parametrizar &quot;Dias Limite de Produção&quot; no cadastro de parâmetro de produção, aba Pesagem Desossa</source>
        <translation>&quot;Production Limit Days&quot; must be set in the production parameters, Deboning Weighing tab</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Data de Impressão não permitida! </source>
        <translation>Print date not allowed! </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>São válidas apenas datas entre </source>
        <translation>Only dates between </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> e </source>
        <translation> and </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> conforme limite de </source>
        <translation> are valid, according to the limit of </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> dias configurado nos parametros de produção, aba Pesagem Desossa!</source>
        <translation> days set in the production parameters, Deboning Weighing tab!</translation>
    </message>
    <message>
        <location line="-99"/>
        <location filename="../station/core/requisicao.cpp" line="+473"/>
        <source>Peso Líquido inválido!</source>
        <translation>Invalid net weight!</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../station/core/requisicao.cpp" line="+1"/>
        <source>Verifique o peso para não ser negativo</source>
        <translation>Check that the weight is not negative</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>É Necessário ler a Pré-Etiqueta!</source>
        <translation>The pre-label must be read!</translation>
    </message>
    <message>
        <location filename="../station/entrada_produto.cpp" line="+67"/>
        <source>Operação não permitida!</source>
        <translation>Operation not allowed!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Informe o produto que será produzido.</source>
        <translation>Enter the product to be produced.</translation>
    </message>
    <message>
        <location filename="../station/core/entrada.cpp" line="+113"/>
        <source>A quantidade de peças informada está fora do intervalo configurado em Programação de Produção - Detalhes Programação de Produção - Aba - Produtos a Produzir (</source>
        <translation>The number of pieces entered is outside the range set in Production Scheduling - Production Scheduling Details - Tab - Products to Produce (</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> a </source>
        <translation> to </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>) !</source>
        <translation>) !</translation>
    </message>
    <message>
        <location filename="../station/modos.cpp" line="+186"/>
        <source> Data Não Pode Ser Maior Que A Atual !</source>
        <translation> Date cannot be later than today!</translation>
    </message>
    <message>
        <location filename="../station/core/ordens.cpp" line="+208"/>
        <source>A Ordem de Produção escolhida como padrão (</source>
        <translation>The Production Order chosen as default (</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>) está Inativa! </source>
        <translation>) is inactive! </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Não existe Ordem de Produção ativa para o Produto </source>
        <translation>There is no active Production Order for product </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Produto encerrado e não existente em outra Ordem de Produção!</source>
        <translation>Product closed and not present in another Production Order!</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Não existe Layout Pallet Homogêneo configurado nos parametros de produção ou o mesmo encontra-se Inativo!</source>
        <translation>No Homogeneous Pallet Layout is configured in the production parameters, or it is inactive!</translation>
    </message>
    <message>
        <location filename="../station/core/regras.cpp" line="+17"/>
        <source>Desossa</source>
        <translation>Deboning</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Embutidos</source>
        <translation>Sausages</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Miúdos</source>
        <translation>Offal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Industrializados</source>
        <translation>Processed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tendal</source>
        <translation>Hanging Rail</translation>
    </message>
    <message>
        <location filename="../station/selecao_balanca.cpp" line="+37"/>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>ATTENTION! No scales are configured. Please check.</translation>
    </message>
    <message>
        <location filename="../station/core/lotes.cpp" line="-47"/>
        <source>Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário sem permissão para o mesmo!</source>
        <translation>Lot not registered among the production lots for this kind of operation, or user without permission for it!</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Lote inválido!</source>
        <translation>Invalid lot!</translation>
    </message>
    <message>
        <location filename="../station/lote.cpp" line="+85"/>
        <source>&lt;F9&gt;&amp;Lote</source>
        <translation>&lt;F9&gt;&amp;Lot</translation>
    </message>
    <message>
        <location filename="../station/core/lotes.cpp" line="+60"/>
        <source>O usuário </source>
        <translation>User </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> não possui permissão para alterar o lote!</source>
        <translation> is not allowed to change the lot!</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>O Lote não pode ser definitivo porque ainda não foi localizada a Ordem de Produção!</source>
        <translation>The Lot cannot be made definitive because the Production Order has not been found yet!</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Lote inexistente ou não permitido para o usuário! Verifique se está cadastrado nos lotes de produção ou se o usuário possui permissão para o mesmo!</source>
        <translation>Lot does not exist or is not allowed for the user! Check that it is registered among the production lots and that the user has permission for it!</translation>
    </message>
    <message>
        <location filename="../station/lote.cpp" line="+55"/>
        <source>&lt;F9&gt;&amp;Voltar Lote</source>
        <translation>&lt;F9&gt;&amp;Back to Lot</translation>
    </message>
    <message>
        <location filename="../station/core/lotes.cpp" line="+100"/>
        <source>Lote de Abate </source>
        <translation>Slaughter Lot </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> não informado na Matéria-Prima da OP!</source>
        <translation> not entered in the production order&apos;s Raw Material!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>É necessário Informar a Quantidade de Peças!</source>
        <translation>The Number of Pieces must be entered!</translation>
    </message>
    <message>
        <location filename="../station/lotes_abate.cpp" line="+163"/>
        <location line="+12"/>
        <source>É necessário Informar Lote Abate e a Quantidade de Peças!</source>
        <translation>The Slaughter Lot and the Number of Pieces must be entered!</translation>
    </message>
    <message>
        <location filename="../station/core/taras.cpp" line="+57"/>
        <source>O valor da tara não pode ser menor que zero! Verifique no cadastro do produto os pesos das embalagens e taras cadastradas!</source>
        <translation>The tare cannot be less than zero! Check the packaging and tare weights in the product register!</translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Peso Líquido Inválido</source>
        <translation>Invalid Net Weight</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deve estar entre </source>
        <translation>Must be between </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Kg e </source>
        <translation> kg and </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> Kg !</source>
        <translation> kg !</translation>
    </message>
    <message>
        <location filename="../station/core/requisicao.cpp" line="-78"/>
        <source>Item da Ordem de Produção %1 não encontrado!</source>
        <translation>Item of Production Order %1 not found!</translation>
    </message>
</context>
<context>
    <name>station::TF_ImpressaoEtiquetasAlteraLote</name>
    <message>
        <location filename="../station/lote.cpp" line="+12"/>
        <source>Informe o Lote</source>
        <translation>Enter the Lot</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Pesquisar Lote (F3)</source>
        <translation>Search Lot (F3)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Alterar Definitivo</source>
        <translation>Change Permanently</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Lote inválido ou não permitido para o usuário!</source>
        <translation>Invalid lot or not allowed for the user!</translation>
    </message>
</context>
</TS>
