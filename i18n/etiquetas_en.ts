<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TDataModule_Library</name>
    <message>
        <location filename="../session/datamodule_library.cpp" line="+41"/>
        <source>Arquivo de configuração da instalação não encontrado: %1</source>
        <translation>Installation configuration file not found: %1</translation>
    </message>
    <message>
        <location line="+8"/>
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
    <name>U_ORVEK</name>
    <message>
        <location filename="../session/porta_impressao.cpp" line="+74"/>
        <source>Não foi possível gravar a porta de impressão em %1.</source>
        <translation>Could not save the printer port to %1.</translation>
    </message>
    <message>
        <location filename="../session/u_orvek.cpp" line="+183"/>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>devices</name>
    <message>
        <location filename="../devices/deteccao.cpp" line="+82"/>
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
</context>
<context>
    <name>dialogs::Guarded</name>
    <message>
        <location filename="../dialogs/guarded.cpp" line="+76"/>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>dialogs::Modal</name>
    <message>
        <location filename="../dialogs/modal.cpp" line="+47"/>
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
        <location line="+8"/>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+3"/>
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
        <location filename="../dialogs/mensagens.cpp" line="+180"/>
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
        <location filename="../dialogs/verifica_senha.cpp" line="+231"/>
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
        <location filename="../dialogs/mensagens.cpp" line="-141"/>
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
        <location filename="../dialogs/pesquisa_base.cpp" line="+53"/>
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
        <location line="+35"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <location line="+34"/>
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
        <location line="+192"/>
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
        <location filename="../dialogs/pesquisa5.cpp" line="+231"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaGlobal5</name>
    <message>
        <location line="-202"/>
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
        <location line="+49"/>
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
        <location line="+160"/>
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
        <location filename="../dialogs/porta_impressao.cpp" line="+28"/>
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
        <location filename="../dialogs/contabilizacao.cpp" line="+33"/>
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
        <location filename="../dialogs/base_forms.cpp" line="+181"/>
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
        <location filename="../dialogs/verifica_senha.cpp" line="-170"/>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Enter the user name and the password</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match!</translation>
    </message>
</context>
<context>
    <name>dialogs::TFilter5</name>
    <message>
        <location filename="../dialogs/base_forms.cpp" line="+32"/>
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
        <location filename="../host/modulo.cpp" line="+256"/>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server date/time is very different from the local computer&apos;s.</translation>
    </message>
</context>
<context>
    <name>host::TF_ImpressaoEtiquetasLogin</name>
    <message>
        <location filename="../host/login_provisorio.cpp" line="+15"/>
        <source>Login - Impressão de Etiquetas</source>
        <translation>Login - Label Printing</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>O login da estação ainda não está disponível.</source>
        <translation>The station login is not available yet.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
</TS>
