<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TDataModule_Library</name>
    <message>
        <location filename="../session/datamodule_library.cpp" line="+41"/>
        <source>Arquivo de configuração da instalação não encontrado: %1</source>
        <translation>No se encontró el archivo de configuración de la instalación: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>A senha do papel ORVEK_USER não está configurada em %1 (role/password).</source>
        <translation>La contraseña del rol ORVEK_USER no está configurada en %1 (role/password).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A senha do papel ORVEK_USER configurada em %1 contém caracteres inválidos.</source>
        <translation>La contraseña del rol ORVEK_USER configurada en %1 contiene caracteres no válidos.</translation>
    </message>
</context>
<context>
    <name>U_ORVEK</name>
    <message>
        <location filename="../session/porta_impressao.cpp" line="+74"/>
        <source>Não foi possível gravar a porta de impressão em %1.</source>
        <translation>No fue posible guardar el puerto de impresión en %1.</translation>
    </message>
    <message>
        <location filename="../session/u_orvek.cpp" line="+183"/>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato no válido!</translation>
    </message>
</context>
<context>
    <name>devices</name>
    <message>
        <location filename="../devices/deteccao.cpp" line="+82"/>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡Verifique que la balanza esté encendida y conectada a la estación de trabajo!!</translation>
    </message>
    <message>
        <location filename="../devices/perifericos.cpp" line="+29"/>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Porta de Comunicação parametrizada </source>
        <translation>Puerto de comunicación configurado </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Leitor Serial parametrizado </source>
        <translation>Lector serie configurado </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> não existe ou está indisponível.</source>
        <translation> no existe o no está disponible.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Não foi possível abrir a porta de comunicação </source>
        <translation>No fue posible abrir el puerto de comunicación </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Endereço IP ou porta TCP da balança não informados.</source>
        <translation>Dirección IP o puerto TCP de la balanza no informados.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dispositivo desconhecido.</source>
        <translation>Dispositivo desconocido.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Entre em contato com o suporte técnico!</source>
        <translation>¡Póngase en contacto con el soporte técnico!</translation>
    </message>
</context>
<context>
    <name>dialogs::Guarded</name>
    <message>
        <location filename="../dialogs/guarded.cpp" line="+76"/>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
</context>
<context>
    <name>dialogs::Modal</name>
    <message>
        <location filename="../dialogs/modal.cpp" line="+47"/>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Abortar</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Repetir</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_Erro</name>
    <message>
        <location filename="../dialogs/erro.cpp" line="+61"/>
        <location line="+7"/>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <location filename="../dialogs/mensagens.cpp" line="+180"/>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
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
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <location filename="../dialogs/verifica_senha.cpp" line="+231"/>
        <source>Login para Liberação</source>
        <translation>Login para Liberación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Introduzca el nombre y la contraseña del usuario</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_MensagemPadrao</name>
    <message>
        <location filename="../dialogs/mensagens.cpp" line="-141"/>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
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
        <translation>Búsqueda </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+35"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaGlobal</name>
    <message>
        <location line="+192"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Finalizado por</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pesquisar:</source>
        <translation>Buscar:</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaGlobal2</name>
    <message>
        <location filename="../dialogs/pesquisa5.cpp" line="+231"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaGlobal5</name>
    <message>
        <location line="-202"/>
        <source>Iniciado</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finalizado</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Pesquisar:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Coluna:</source>
        <translation>Columna:</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaGlobal5Report</name>
    <message>
        <location line="+160"/>
        <source>&amp;Marcar todos</source>
        <translation>&amp;Marcar todos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Marca todas as linhas</source>
        <translation>Marca todas las filas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Desmarcar todos</source>
        <translation>&amp;Desmarcar todos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Desmarca todas as linhas</source>
        <translation>Desmarca todas las filas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>In&amp;verter</source>
        <translation>In&amp;vertir</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Inverte as marcas</source>
        <translation>Invierte las marcas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PortaImpressao</name>
    <message>
        <location filename="../dialogs/porta_impressao.cpp" line="+28"/>
        <source>Porta Impressão</source>
        <translation>Puerto de Impresión</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirma el puerto de impresión</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡No se seleccionó el puerto de impresión!</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../dialogs/contabilizacao.cpp" line="+33"/>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Imprime a relação</source>
        <translation>Imprime la relación</translation>
    </message>
    <message>
        <location line="+50"/>
        <location line="+43"/>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Emissão: %1</source>
        <translation>Emisión: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Página %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_Single_Form5</name>
    <message>
        <location filename="../dialogs/base_forms.cpp" line="+181"/>
        <location line="+6"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_VerificaSenha</name>
    <message>
        <location filename="../dialogs/verifica_senha.cpp" line="-170"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Introduzca el nombre de usuario y la contraseña</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Senha e usuário não combinam !</source>
        <translation>¡La contraseña y el usuario no coinciden!</translation>
    </message>
</context>
<context>
    <name>dialogs::TFilter5</name>
    <message>
        <location filename="../dialogs/base_forms.cpp" line="+32"/>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>host::ExibeLogin</name>
    <message>
        <location filename="../host/modulo.cpp" line="+256"/>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la de la computadora local.</translation>
    </message>
</context>
<context>
    <name>host::TF_ImpressaoEtiquetasLogin</name>
    <message>
        <location filename="../host/login_provisorio.cpp" line="+15"/>
        <source>Login - Impressão de Etiquetas</source>
        <translation>Login - Impresión de Etiquetas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>O login da estação ainda não está disponível.</source>
        <translation>El login de la estación aún no está disponible.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
</TS>
