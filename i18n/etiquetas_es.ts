<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TDataModule_Library</name>
    <message>
        <location filename="../session/datamodule_library.cpp" line="+40"/>
        <source>Arquivo de configuração da instalação não encontrado: %1</source>
        <translation>No se encontró el archivo de configuración de la instalación: %1</translation>
    </message>
    <message>
        <location line="+9"/>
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
    <name>TGeraEtiquetaTesteira</name>
    <message>
        <location filename="../labels/gera_etiqueta.cpp" line="+35"/>
        <source>Problemas ao gerar Etiqueta Testeira! </source>
        <translation>¡Problemas al generar la etiqueta frontal! </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Etiquetas : 1 de </source>
        <translation>Etiquetas: 1 de </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Etiquetas Impressas: </source>
        <translation>Etiquetas impresas: </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> de </source>
        <translation> de </translation>
    </message>
    <message>
        <location filename="../labels/consultas_produtor.cpp" line="+58"/>
        <source>Problemas com a impressão da Etiqueta Pallet!</source>
        <translation>¡Problemas con la impresión de la etiqueta de pallet!</translation>
    </message>
    <message>
        <location filename="../labels/numero_caixa.cpp" line="+42"/>
        <source>Código de Fábrica da linha de produção inválido: &apos;%1&apos;</source>
        <translation>Código de fábrica de la línea de producción no válido: &apos;%1&apos;</translation>
    </message>
    <message>
        <location filename="../labels/valida_etiqueta.cpp" line="+243"/>
        <source>Rastreabilidade Ativada para esta OP!</source>
        <translation>¡Trazabilidad activada para esta O.P.!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!</source>
        <translation>¡La cantidad de piezas informada (%1) superó la cantidad restante posible (%2) con relación a la materia prima que entró en la producción!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! Linha código =&gt; </source>
        <translation>¡Es necesario configurar el código de fábrica en el registro de líneas de producción! Código de línea =&gt; </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Ordem de Produção não informada!</source>
        <translation>¡Orden de Producción no informada!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>É necessário Informar!</source>
        <translation>¡Es necesario informarla!</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Informe o Lote!</source>
        <translation>¡Informe el lote!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Informe o Produto!</source>
        <translation>¡Informe el producto!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Informe a Quantidade de Peças!</source>
        <translation>¡Informe la cantidad de piezas!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Tara inválida, não pode ser negativa!</source>
        <translation>¡Tara no válida, no puede ser negativa!</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+118"/>
        <source>Peso inválido!</source>
        <translation>¡Peso no válido!</translation>
    </message>
    <message>
        <location line="-118"/>
        <source>Peso 0(zerado)!</source>
        <translation>¡Peso 0 (en cero)!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Quantidade inferior à quantidade mínima exigida para cada caixa!</source>
        <translation>¡Cantidad inferior a la cantidad mínima exigida para cada caja!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>( Mínimo: %1 )</source>
        <translation>( Mínimo: %1 )</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )</source>
        <translation>¡Cantidad superior a la cantidad máxima permitida para cada caja! ( Máximo: %1 )</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Item em Pausa!</source>
        <translation>¡Ítem en pausa!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Item já concluído!</source>
        <translation>¡Ítem ya concluido!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Operação não permitida! Já existe lançamento de produção manual para este produto %1 e OP %2 !</source>
        <translation>¡Operación no permitida! ¡Ya existe un registro de producción manual para este producto %1 y O.P. %2!</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!</source>
        <translation>¡El peso de la devolución de materia prima superó el ítem programado en la O.P.!</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Idioma não cadastrado para o produto selecionado!</source>
        <translation>¡Idioma no registrado para el producto seleccionado!</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Deve estar entre </source>
        <translation>Debe estar entre </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> e </source>
        <translation> y </translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Data de Produção(%1) inválida!!</source>
        <translation>¡¡Fecha de producción (%1) no válida!!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A maior data possível setada nos parâmetros de Materiais (parâmetro &quot;Dias Futuro Estoque&quot;) é %1.</source>
        <translation>La mayor fecha posible configurada en los parámetros de Materiales (parámetro &quot;Días Futuro Stock&quot;) es %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Altere o parâmetro ou modifique a data de produção na Ordem de Produção.</source>
        <translation>Cambie el parámetro o modifique la fecha de producción en la Orden de Producción.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Data de Validade(%1) inválida!!</source>
        <translation>¡¡Fecha de vencimiento (%1) no válida!!</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Ordem de Produção não Iniciada pelo Controle de Produção!</source>
        <translation>¡Orden de Producción no iniciada por el Control de Producción!</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Rendimento ativado!!!</source>
        <translation>¡¡¡Rendimiento activado!!!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Produto %1 não possui &quot;parâmetro de rendimento&quot; cadastrado.</source>
        <translation>El producto %1 no tiene &quot;parámetro de rendimiento&quot; registrado.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Processo abortado!</source>
        <translation>¡Proceso abortado!</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, Quantidade Produzida %2 Kg. Ordem de Recebimento %3 de %4 ID. Rastreio: %5</source>
        <translation>¡Atención! ¡Saldo a producir insuficiente! Cantidad recibida: %1 Kg, Cantidad producida %2 Kg. Orden de Recepción %3 del %4. ID de rastreo: %5</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é necessário que exista ao menos %1Kg lançados na Entrada da Produção !</source>
        <translation>¡Atención! No hay saldo para realizar la Devolución de Stock. ¡Para esta operación es necesario que existan al menos %1Kg registrados en la Entrada de Producción!</translation>
    </message>
</context>
<context>
    <name>U_EtiquetaZPL</name>
    <message>
        <location filename="../labels/caixa_registrada.cpp" line="+22"/>
        <location filename="../labels/imprime_layout.cpp" line="+152"/>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>¡Verifique la existencia del layout informado (%1)!</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Etiqueta não impressa.</source>
        <translation>Etiqueta no impresa.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>A caixa %1 não está registrada na produção.</source>
        <translation>La caja %1 no está registrada en la producción.</translation>
    </message>
    <message>
        <location filename="../labels/campos_layout.cpp" line="+88"/>
        <source>Já existe o arquivo de impressão %1.</source>
        <translation>Ya existe el archivo de impresión %1.</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>O campo %1 de uma linha de tamanho fixo não tem tamanho informado.</source>
        <translation>El campo %1 de una línea de tamaño fijo no tiene tamaño informado.</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>¡El layout informado (%1) está inactivo! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <location line="+58"/>
        <location filename="../labels/etiqueta_zpl.cpp" line="+123"/>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1)</source>
        <translation>Etiqueta no impresa, realice el pesaje nuevamente. Layout (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> ! Parametros: </source>
        <translation> ! Parámetros: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Total parametros: </source>
        <translation>Total de parámetros: </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Não foi possível criar o arquivo de impressão %1: %2</source>
        <translation>No fue posible crear el archivo de impresión %1: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+23"/>
        <source>Não foi possível gravar o arquivo de impressão %1: %2</source>
        <translation>No fue posible guardar el archivo de impresión %1: %2</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !</source>
        <translation>Error al imprimir la etiqueta. ¡Verifique el layout de impresión!</translation>
    </message>
    <message>
        <location filename="../labels/etiqueta_zpl.cpp" line="-57"/>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Layout de etiqueta (%1) no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del layout de etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL 203 dpi del layout de etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL 300 dpi del layout de etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL 600 dpi del layout de etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Resolução de impressora (%1) da estação não prevista no Layout Etiqueta (%2). Por favor verifique.</source>
        <translation>Resolución de impresora (%1) de la estación no prevista en el layout de etiqueta (%2). Por favor verifique.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parámetro (%1) informado en el SQL del layout de etiqueta (%2) no previsto en la rutina de impresión</translation>
    </message>
    <message>
        <location filename="../labels/impressao.cpp" line="+89"/>
        <location line="+59"/>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir la conexión con el puerto %1 de la impresora!</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Problemas ao acessar o arquivo de impressão </source>
        <translation>Problemas al acceder al archivo de impresión </translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+7"/>
        <source>Problemas ao ler o arquivo de impressão </source>
        <translation>Problemas al leer el archivo de impresión </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>¡Problemas al enviar datos a la impresora!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>¡Problemas al cerrar la conexión con la impresora!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir el puerto %1 de la impresora!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Código Técnico do Erro =&gt; </source>
        <translation>Código técnico del error =&gt; </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Impressora Padrão não localizada !</source>
        <translation>¡Impresora predeterminada no encontrada!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>¡Si no existe una impresora predeterminada, instale una o imprima directamente en el puerto de la impresora seleccionando, por ejemplo, el puerto &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+17"/>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!</source>
        <translation>¡Problemas al transferir los datos de impresión a la cola de impresión!</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Problemas ao adicionar a impressão na fila de Impressão!</source>
        <translation>¡Problemas al agregar la impresión a la cola de impresión!</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Problemas ao escalonar impressão na fila de Impressão!</source>
        <translation>¡Problemas al programar la impresión en la cola de impresión!</translation>
    </message>
    <message>
        <location filename="../labels/layout_produto.cpp" line="+76"/>
        <source>Layout (%1) encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir com a copia!</source>
        <translation>¡El layout (%1) está inactivo! ¡Cambie el layout en el producto de origen para continuar con la copia!</translation>
    </message>
    <message>
        <location filename="../labels/parametros_etiqueta.cpp" line="+59"/>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Atención: problemas en el parámetro %1 con valor %2 y tipo de datos %3</translation>
    </message>
    <message>
        <location filename="../labels/spool_cups.cpp" line="+63"/>
        <source>Nenhuma impressora padrão está instalada.</source>
        <translation>No hay ninguna impresora predeterminada instalada.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A impressora %1 não está instalada.</source>
        <translation>La impresora %1 no está instalada.</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+24"/>
        <source>A fila de impressão %1 não aceitou o trabalho: %2</source>
        <translation>La cola de impresión %1 no aceptó el trabajo: %2</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>A fila de impressão %1 não recebeu os dados: %2</source>
        <translation>La cola de impresión %1 no recibió los datos: %2</translation>
    </message>
    <message>
        <location filename="../labels/transporte_impressora.cpp" line="+106"/>
        <source>A impressora %1 parou de receber dados (%2 s sem resposta).</source>
        <translation>La impresora %1 dejó de recibir datos (%2 s sin respuesta).</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+59"/>
        <location line="+31"/>
        <source>A impressora %1 encerrou a conexão antes de receber todo o trabalho.</source>
        <translation>La impresora %1 cerró la conexión antes de recibir todo el trabajo.</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>Falha ao enviar dados para %1: %2</source>
        <translation>Error al enviar datos a %1: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>A impressora %1 não foi encontrada na rede: %2</source>
        <translation>La impresora %1 no fue encontrada en la red: %2</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>A impressora %1 não respondeu à conexão em %2 s.</source>
        <translation>La impresora %1 no respondió a la conexión en %2 s.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A impressora %1 recusou a conexão.</source>
        <translation>La impresora %1 rechazó la conexión.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Não foi possível conectar à impressora %1: %2</source>
        <translation>No fue posible conectarse a la impresora %1: %2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>A impressora %1 não confirmou o recebimento do trabalho em %2 s.</source>
        <translation>La impresora %1 no confirmó la recepción del trabajo en %2 s.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>ninguém está lendo o dispositivo</source>
        <translation>nadie está leyendo el dispositivo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Não foi possível abrir %1 (%2): %3</source>
        <translation>No fue posible abrir %1 (%2): %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Falha ao fechar %1: %2</source>
        <translation>Error al cerrar %1: %2</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>%1 não é um endereço de impressora de rede (host:porta).</source>
        <translation>%1 no es una dirección de impresora de red (host:puerto).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Nenhuma porta de impressão informada.</source>
        <translation>No se informó ningún puerto de impresión.</translation>
    </message>
</context>
<context>
    <name>U_ORVEK</name>
    <message>
        <location filename="../session/porta_impressao.cpp" line="+55"/>
        <source>Não foi possível gravar a porta de impressão em %1.</source>
        <translation>No fue posible guardar el puerto de impresión en %1.</translation>
    </message>
    <message>
        <location filename="../session/u_orvek.cpp" line="+148"/>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato no válido!</translation>
    </message>
</context>
<context>
    <name>devices</name>
    <message>
        <location filename="../devices/deteccao.cpp" line="+100"/>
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
    <message>
        <location filename="../devices/leitura_balanca.cpp" line="+16"/>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la rutina de pesaje genérica. Error:</translation>
    </message>
</context>
<context>
    <name>dialogs::Guarded</name>
    <message>
        <location filename="../dialogs/guarded.cpp" line="+105"/>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
</context>
<context>
    <name>dialogs::Modal</name>
    <message>
        <location filename="../dialogs/modal.cpp" line="+48"/>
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
        <location line="+9"/>
        <source>Aviso</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <location line="+4"/>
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
        <location filename="../dialogs/mensagens.cpp" line="+179"/>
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
        <location filename="../dialogs/verifica_senha.cpp" line="+233"/>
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
        <location filename="../dialogs/mensagens.cpp" line="-140"/>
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
        <location filename="../dialogs/pesquisa_base.cpp" line="+51"/>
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
        <location line="+36"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <location line="+35"/>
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
        <location line="+217"/>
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
        <location filename="../dialogs/pesquisa5.cpp" line="+229"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>dialogs::TF_PesquisaGlobal5</name>
    <message>
        <location line="-203"/>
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
        <location line="+56"/>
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
        <location line="+149"/>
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
        <location filename="../dialogs/porta_impressao.cpp" line="+26"/>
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
        <location filename="../dialogs/contabilizacao.cpp" line="+35"/>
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
        <location filename="../dialogs/base_forms.cpp" line="+175"/>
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
        <location filename="../dialogs/verifica_senha.cpp" line="-172"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Introduzca el nombre de usuario y la contraseña</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Senha e usuário não combinam !</source>
        <translation>¡La contraseña y el usuario no coinciden!</translation>
    </message>
</context>
<context>
    <name>dialogs::TFilter5</name>
    <message>
        <location filename="../dialogs/base_forms.cpp" line="+31"/>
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
        <location filename="../host/modulo.cpp" line="+280"/>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la de la computadora local.</translation>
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
        <translation>Inicia la sesión del usuario</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fecha a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Introduzca el nombre y la contraseña del usuario</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Porta Impressora</source>
        <translation>Puerto de Impresora</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <location line="+247"/>
        <source>Nenhhum &quot;Local de Produção&quot; cadastrado para o usuário </source>
        <translation>Ningún &quot;Local de Producción&quot; registrado para el usuario </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Informe o Local de Produção nos Parâmetros para continuar !</source>
        <translation> ¡Informe el Local de Producción en los Parámetros para continuar!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>O Usuário sem permissão para esta operação ! </source>
        <translation>¡El usuario no tiene permiso para esta operación! </translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Não é possível iniciar a pesagem! </source>
        <translation>¡No es posible iniciar el pesaje! </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Não existe Ordem de Produção ativa  para a linha </source>
        <translation>No existe Orden de Producción activa para la línea </translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Senha e usuário não combinam !</source>
        <translation>¡La contraseña y el usuario no coinciden!</translation>
    </message>
</context>
<context>
    <name>station::TChaveDupla</name>
    <message>
        <location filename="../station/componentes.cpp" line="+40"/>
        <location line="+43"/>
        <source>LIGADO</source>
        <translation>ENCENDIDO</translation>
    </message>
    <message>
        <location line="-43"/>
        <location line="+43"/>
        <source>DESLIGADO</source>
        <translation>APAGADO</translation>
    </message>
</context>
<context>
    <name>station::TF_ControleParadaProducao</name>
    <message>
        <location filename="../station/companheiros.cpp" line="+20"/>
        <source>Controle Parada Produção</source>
        <translation>Control de Parada de Producción</translation>
    </message>
</context>
<context>
    <name>station::TF_ImpressaoEtiquetaQuantidade</name>
    <message>
        <location line="-6"/>
        <source>Informe a Quantidade de Etiquetas.....</source>
        <translation>Informe la cantidad de etiquetas.....</translation>
    </message>
</context>
<context>
    <name>station::TF_ImpressaoEtiquetaSaldoProducao</name>
    <message>
        <location line="-6"/>
        <source>Saldo Produção</source>
        <translation>Saldo de Producción</translation>
    </message>
</context>
<context>
    <name>station::TF_ImpressaoEtiquetas</name>
    <message>
        <location filename="../station/grade_produtos.cpp" line="+57"/>
        <source>Cód.</source>
        <translation>Cód.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>CX</source>
        <translation>CJ</translation>
    </message>
    <message>
        <location filename="../station/core/estacao.cpp" line="+69"/>
        <source>É necessário configurar a especie de movimentação da produção nos Parâmetros de Produção!</source>
        <translation>¡Es necesario configurar la especie de movimiento de la producción en los Parámetros de Producción!</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>É necessário preencher o Código de Fábrica no Cadastro de Linhas de Produção!</source>
        <translation>¡Es necesario completar el código de fábrica en el registro de líneas de producción!</translation>
    </message>
    <message>
        <location filename="../station/inicio.cpp" line="+264"/>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Realizada</source>
        <translation>Realizado</translation>
    </message>
    <message>
        <location filename="../station/janela.cpp" line="+137"/>
        <source>Saída da Produção</source>
        <translation>Salida de Producción</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Saldo &amp;Produção</source>
        <translation>Saldo &amp;Producción</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Etq. Pallet</source>
        <translation>Etq. Pallet</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Segunda via etiqueta pallet</source>
        <translation>Segunda copia de la etiqueta de pallet</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Cargar GRF</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&lt;F9&gt; &amp;Ler Pré-Etiqueta</source>
        <translation>&lt;F9&gt; &amp;Leer Pre-Etiqueta</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Replicar</source>
        <translation>Replicar</translation>
    </message>
    <message>
        <location line="+82"/>
        <location filename="../station/modos.cpp" line="+208"/>
        <source>&lt;F1&gt; Pr&amp;odução</source>
        <translation>&lt;F1&gt; Pr&amp;oducción</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Iniciar a Produção</source>
        <translation>Iniciar la producción</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;F2&gt; Produto</source>
        <translation>&lt;F2&gt; Producto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;F8&gt; Última Etq</source>
        <translation>&lt;F8&gt; Última Etq</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;F10&gt;2ª &amp;Via</source>
        <translation>&lt;F10&gt;2ª &amp;Copia</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;F11&gt;&amp;Estorno</source>
        <translation>&lt;F11&gt;&amp;Anular</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;Alt+F11&gt;&amp;Est. Última</source>
        <translation>&lt;Alt+F11&gt;A&amp;nular Última</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;Alt+F6&gt;Tara</source>
        <translation>&lt;Alt+F6&gt;Tara</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alterar Tara Recipiente</source>
        <translation>Cambiar Tara del Recipiente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;Alt+F9&gt;&amp;Lote</source>
        <translation>&lt;Alt+F9&gt;&amp;Lote</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alterar o Lote</source>
        <translation>Cambiar el Lote</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;F7&gt;Repro&amp;cessar</source>
        <translation>&lt;F7&gt;Repro&amp;cesar</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&lt;F12&gt; Parar</source>
        <translation>&lt;F12&gt; Parar</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+6"/>
        <location line="+203"/>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <location line="-195"/>
        <source>Etiqueta O.P(F7)</source>
        <translation>Etiqueta O.P.(F7)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Rastreabilidade Peças</source>
        <translation>Trazabilidad de Piezas</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>O.P.</source>
        <translation>O.P.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Pesquisa Produto</source>
        <translation>Búsqueda de Producto</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Data Impressão</source>
        <translation>&amp;Fecha Impresión</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Fixar</source>
        <translation>&amp;Fijar</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Data Abate(Rep.)</source>
        <translation>Fecha Faena(Rep.)</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+263"/>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <location line="-261"/>
        <source>Peças (F3)</source>
        <translation>Piezas (F3)</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Peso Padrão</source>
        <translation>Peso Estándar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Peso Padrão Variável</source>
        <translation>&amp;Peso Estándar Variable</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Pesagem Automática</source>
        <translation>Pesaje &amp;Automático</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Registra a pesagem automaticamente assim que a balança é estabilizada</source>
        <translation>Registra el pesaje automáticamente en cuanto la balanza se estabiliza</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Múltiplas Etiquetas</source>
        <translation>&amp;Múltiples Etiquetas</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&lt;F5&gt; Confirma</source>
        <translation>&lt;F5&gt; Confirmar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Confirma Impressão da Etiqueta</source>
        <translation>Confirma la impresión de la etiqueta</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Confirma</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Taras</source>
        <translation>Taras</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Embalagem</source>
        <translation>Embalaje</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plástico</source>
        <translation>Plástico</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Individual</source>
        <translation>Individual</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coletiva</source>
        <translation>Colectiva</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Carretilha</source>
        <translation>Carretilla</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gancheira</source>
        <translation>Ganchera</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Recipiente</source>
        <translation>Recipiente</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Vara</source>
        <translation>Vara</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Lote Abate (F3)</source>
        <translation>Lote Faena (F3)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Confirma (F5)</source>
        <translation>Confirmar (F5)</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../station/lotes_abate.cpp" line="+43"/>
        <source>Número Lote</source>
        <translation>Número Lote</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../station/lotes_abate.cpp" line="+0"/>
        <source>Qtd de peças</source>
        <translation>Cant. de piezas</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Minha Estação</source>
        <translation>Mi Estación</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Código Produto</source>
        <translation>Código Producto</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mais Produzido</source>
        <translation>Más Producido</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Hora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Lote Abate</source>
        <translation>Lote Faena</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Programado</source>
        <translation>Programado</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Produzido</source>
        <translation>Producido</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&lt;F4&gt;Encerrar</source>
        <translation>&lt;F4&gt;Cerrar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;F6&gt; Reabrir </source>
        <translation>&lt;F6&gt; Reabrir </translation>
    </message>
    <message>
        <location filename="../station/modos.cpp" line="+0"/>
        <source>F1-Embutidos</source>
        <translation>F1-Embutidos</translation>
    </message>
    <message>
        <location filename="../station/core/entrada.cpp" line="+76"/>
        <source>Etiqueta pertence ao produto (</source>
        <translation>La etiqueta pertenece al producto (</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>), diferente do produto da produção!</source>
        <translation>), distinto del producto de la producción!</translation>
    </message>
    <message>
        <location filename="../station/entrada_produto.cpp" line="+229"/>
        <source>Produto não localizado. Verifique o código GTIN-13 informado.</source>
        <translation>Producto no encontrado. Verifique el código GTIN-13 informado.</translation>
    </message>
    <message>
        <location filename="../station/core/entrada.cpp" line="+22"/>
        <source>Produto informado pelo processo de Pré-Etiqueta</source>
        <translation>Producto informado por el proceso de Preetiqueta</translation>
    </message>
    <message>
        <location filename="../station/core/produto.cpp" line="+76"/>
        <source>Código de Barras de Porcionados inválido!</source>
        <translation>¡Código de barras de porcionados inválido!</translation>
    </message>
    <message>
        <location filename="../station/core/entrada.cpp" line="+29"/>
        <source>Essa operação cancela todas as etiqueta lidas, deseja continuar?</source>
        <translation>Esta operación cancela todas las etiquetas leídas, ¿desea continuar?</translation>
    </message>
    <message>
        <location filename="../station/core/produto.cpp" line="+30"/>
        <source>Não existe OP ativa ou usuário não tem permissão no turno da linha de produção ! Por Favor verifique!</source>
        <translation>¡No existe OP activa o el usuario no tiene permiso en el turno de la línea de producción! ¡Por favor verifique!</translation>
    </message>
    <message>
        <location filename="../station/core/entrada.cpp" line="+34"/>
        <source>É necessário configurar o código EAN no Cadastro de Produto!</source>
        <translation>¡Es necesario configurar el código EAN en el Registro de Producto!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>O Produto informado está bloqueado. Verifique!</source>
        <translation>El producto informado está bloqueado. ¡Verifique!</translation>
    </message>
    <message>
        <location filename="../station/core/produto.cpp" line="+70"/>
        <source>Este terminal está configurado para não usar porta serial. É necessário informar um produto que permita peso padrão!!!</source>
        <translation>Este terminal está configurado para no usar puerto serie. ¡¡¡Es necesario informar un producto que permita peso estándar!!!</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Este produto não possui embalagem! Favor rever o cadastro!</source>
        <translation>¡Este producto no tiene embalaje! ¡Por favor revise el registro!</translation>
    </message>
    <message>
        <location filename="../station/core/lotes.cpp" line="+143"/>
        <source>Parametro Lote Inválido!</source>
        <translation>¡Parámetro de Lote inválido!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verifique se a Descrição esta informada no Lote: </source>
        <translation>Verifique si la Descripción está informada en el Lote: </translation>
    </message>
    <message>
        <location filename="../station/core/produto.cpp" line="+18"/>
        <source>Este Produto não pertence à Linha de Produto Carne com Osso!</source>
        <translation>¡Este producto no pertenece a la Línea de Producto Carne con Hueso!</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?</source>
        <translation>¡Producto inexistente en esta Orden de Producción! ¿Desea sustituirla?</translation>
    </message>
    <message>
        <location filename="../station/pesagem.cpp" line="+128"/>
        <source>Aguardando pesagem...</source>
        <translation>Esperando pesaje...</translation>
    </message>
    <message>
        <location filename="../station/core/emissao.cpp" line="+112"/>
        <source>É necessário informar as etiquetas Internas &lt;F3&gt; </source>
        <translation>Es necesario informar las etiquetas internas &lt;F3&gt; </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>É necessário confirmar os Lotes &lt;F3&gt; </source>
        <translation>Es necesario confirmar los lotes &lt;F3&gt; </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Item já concluído!</source>
        <translation>¡Ítem ya concluido!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ordem de Produção inválida!</source>
        <translation>¡Orden de Producción no válida!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verifique se a OP existe e foi iniciada pelo controle de Produção</source>
        <translation>Verifique si la O.P. existe y fue iniciada por el control de Producción</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>É necessário parametrizar &quot;Dias Limite de Produção&quot; no cadastro de parâmetro de produção, aba Pesagem Desossa</source>
        <translation>Es necesario configurar &quot;Días Límite de Producción&quot; en el registro de parámetros de producción, pestaña Pesaje Deshuese</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Data de Impressão não permitida! </source>
        <translation>¡Fecha de impresión no permitida! </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>São válidas apenas datas entre </source>
        <translation>Solo son válidas las fechas entre </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> e </source>
        <translation> y </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> conforme limite de </source>
        <translation> según el límite de </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> dias configurado nos parametros de produção, aba Pesagem Desossa!</source>
        <translation> días configurado en los parámetros de producción, pestaña Pesaje Deshuese!</translation>
    </message>
    <message>
        <location line="-99"/>
        <location filename="../station/core/requisicao.cpp" line="+473"/>
        <source>Peso Líquido inválido!</source>
        <translation>¡Peso neto no válido!</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../station/core/requisicao.cpp" line="+1"/>
        <source>Verifique o peso para não ser negativo</source>
        <translation>Verifique que el peso no sea negativo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>É Necessário ler a Pré-Etiqueta!</source>
        <translation>¡Es necesario leer la preetiqueta!</translation>
    </message>
    <message>
        <location filename="../station/entrada_produto.cpp" line="+67"/>
        <source>Operação não permitida!</source>
        <translation>¡Operación no permitida!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Informe o produto que será produzido.</source>
        <translation>Informe el producto que será producido.</translation>
    </message>
    <message>
        <location filename="../station/core/entrada.cpp" line="+113"/>
        <source>A quantidade de peças informada está fora do intervalo configurado em Programação de Produção - Detalhes Programação de Produção - Aba - Produtos a Produzir (</source>
        <translation>La cantidad de piezas informada está fuera del intervalo configurado en Programación de Producción - Detalles Programación de Producción - Pestaña - Productos a Producir (</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> a </source>
        <translation> a </translation>
    </message>
    <message>
        <location line="+0"/>
        <source>) !</source>
        <translation>) !</translation>
    </message>
    <message>
        <location filename="../station/modos.cpp" line="+186"/>
        <source> Data Não Pode Ser Maior Que A Atual !</source>
        <translation> ¡La fecha no puede ser mayor que la actual!</translation>
    </message>
    <message>
        <location filename="../station/core/ordens.cpp" line="+208"/>
        <source>A Ordem de Produção escolhida como padrão (</source>
        <translation>¡La Orden de Producción elegida como predeterminada (</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>) está Inativa! </source>
        <translation>) está inactiva! </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Não existe Ordem de Produção ativa para o Produto </source>
        <translation>No existe Orden de Producción activa para el producto </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Produto encerrado e não existente em outra Ordem de Produção!</source>
        <translation>¡Producto cerrado y no existente en otra Orden de Producción!</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Não existe Layout Pallet Homogêneo configurado nos parametros de produção ou o mesmo encontra-se Inativo!</source>
        <translation>¡No existe Layout de Pallet Homogéneo configurado en los parámetros de producción o está inactivo!</translation>
    </message>
    <message>
        <location filename="../station/core/regras.cpp" line="+17"/>
        <source>Desossa</source>
        <translation>Desposte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Embutidos</source>
        <translation>Embutidos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Miúdos</source>
        <translation>Menudencias</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Industrializados</source>
        <translation>Industrializados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tendal</source>
        <translation>Colgadero</translation>
    </message>
    <message>
        <location filename="../station/selecao_balanca.cpp" line="+37"/>
        <source>ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No existen balanzas configuradas. Por favor verifique.</translation>
    </message>
    <message>
        <location filename="../station/core/lotes.cpp" line="-47"/>
        <source>Lote não cadastrado nos lotes de produção para este tipo de operação ou usuário sem permissão para o mesmo!</source>
        <translation>¡Lote no registrado en los lotes de producción para este tipo de operación o usuario sin permiso para el mismo!</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Lote inválido!</source>
        <translation>¡Lote inválido!</translation>
    </message>
    <message>
        <location filename="../station/lote.cpp" line="+85"/>
        <source>&lt;F9&gt;&amp;Lote</source>
        <translation>&lt;F9&gt;&amp;Lote</translation>
    </message>
    <message>
        <location filename="../station/core/lotes.cpp" line="+60"/>
        <source>O usuário </source>
        <translation>El usuario </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> não possui permissão para alterar o lote!</source>
        <translation> no tiene permiso para cambiar el lote!</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>O Lote não pode ser definitivo porque ainda não foi localizada a Ordem de Produção!</source>
        <translation>¡El Lote no puede ser definitivo porque todavía no se encontró la Orden de Producción!</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Lote inexistente ou não permitido para o usuário! Verifique se está cadastrado nos lotes de produção ou se o usuário possui permissão para o mesmo!</source>
        <translation>¡Lote inexistente o no permitido para el usuario! ¡Verifique si está registrado en los lotes de producción o si el usuario tiene permiso para el mismo!</translation>
    </message>
    <message>
        <location filename="../station/lote.cpp" line="+55"/>
        <source>&lt;F9&gt;&amp;Voltar Lote</source>
        <translation>&lt;F9&gt;&amp;Volver Lote</translation>
    </message>
    <message>
        <location filename="../station/core/lotes.cpp" line="+100"/>
        <source>Lote de Abate </source>
        <translation>Lote de Faena </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> não informado na Matéria-Prima da OP!</source>
        <translation> no informado en la Materia Prima de la OP!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>É necessário Informar a Quantidade de Peças!</source>
        <translation>¡Es necesario informar la Cantidad de Piezas!</translation>
    </message>
    <message>
        <location filename="../station/lotes_abate.cpp" line="+163"/>
        <location line="+12"/>
        <source>É necessário Informar Lote Abate e a Quantidade de Peças!</source>
        <translation>¡Es necesario informar el Lote Faena y la Cantidad de Piezas!</translation>
    </message>
    <message>
        <location filename="../station/core/taras.cpp" line="+57"/>
        <source>O valor da tara não pode ser menor que zero! Verifique no cadastro do produto os pesos das embalagens e taras cadastradas!</source>
        <translation>¡El valor de la tara no puede ser menor que cero! ¡Verifique en el registro del producto los pesos de los embalajes y taras registrados!</translation>
    </message>
    <message>
        <location line="+133"/>
        <source>Peso Líquido Inválido</source>
        <translation>Peso Neto Inválido</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deve estar entre </source>
        <translation>Debe estar entre </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Kg e </source>
        <translation> Kg y </translation>
    </message>
    <message>
        <location line="+0"/>
        <source> Kg !</source>
        <translation> Kg !</translation>
    </message>
    <message>
        <location filename="../station/core/requisicao.cpp" line="-78"/>
        <source>Item da Ordem de Produção %1 não encontrado!</source>
        <translation>¡Ítem de la Orden de Producción %1 no encontrado!</translation>
    </message>
</context>
<context>
    <name>station::TF_ImpressaoEtiquetasAlteraLote</name>
    <message>
        <location filename="../station/lote.cpp" line="+12"/>
        <source>Informe o Lote</source>
        <translation>Informe el Lote</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Pesquisar Lote (F3)</source>
        <translation>Buscar Lote (F3)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Alterar Definitivo</source>
        <translation>Cambiar Definitivo</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Lote inválido ou não permitido para o usuário!</source>
        <translation>¡Lote inválido o no permitido para el usuario!</translation>
    </message>
</context>
</TS>
