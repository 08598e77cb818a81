#include "station/core/pesagem.h"

#include "station/core/consulta.h"
#include "station/core/consultas_estacao.h"
#include "station/core/estacao.h"
#include "station/core/ordens.h"
#include "station/core/taras.h"

#include "devices/captura_balanca.h"
#include "devices/perifericos.h"
#include "devices/porta_serial.h"
#include "env/errors.h"
#include "session/separadores.h"
#include "session/u_orvek.h"

#include <QPointer>
#include <QTcpSocket>

namespace station::core {

namespace {

const QString kItem = QStringLiteral("ID_PARAMETRO_BALANCA_ITEM");

// The TCP scale an item names, to tell whether the socket already talks to it.
QString enderecoTcp(const devices::TParametrizacaoPeriferico &p)
{
    return p.balancaIP.trimmed() + QLatin1Char(':') + QString::number(devices::PortaTcp(p));
}

} // namespace

Pesagem::Pesagem(Estacao &estacao) : m_estacao(estacao), m_captura(std::make_unique<devices::CapturaBalanca>())
{
    connect(m_captura.get(), &devices::CapturaBalanca::Leitura, this, &Pesagem::AplicaLeitura);
    m_captura->setContexto([this] { return ContextoLeitura(); });
}

Pesagem::~Pesagem() = default;

devices::LeitorBalanca &Pesagem::Leitor() const
{
    return m_captura->Leitor();
}

// ---------------------------------------------------------------- the chosen scale

void Pesagem::AbreBalancas()
{
    AbreBalancasEstacao(qryBalanca, session::NomeEstacao(), m_estacao.contexto().linha.CODIGO_EMPRESA);
}

QString Pesagem::NomeModeloBalanca()
{
    return LinhaAtual(qryBalanca).texto(u"NOME_MODELO_BALANCA").trimmed().toUpper();
}

int Pesagem::IndiceBalanca()
{
    return int(LinhaAtual(qryBalanca).inteiro(u"INDICE"));
}

db::Value Pesagem::ItemBalanca()
{
    return LinhaAtual(qryBalanca).valor(kItem);
}

void Pesagem::CarregaParametros(int item)
{
    parametroPeriferico = devices::BuscaParametrizacaoPeriferico(int(m_estacao.contexto().linha.CODIGO_EMPRESA),
                                                                 session::NomeEstacao(), item);
}

void Pesagem::ConfiguraBalanca()
{
    m_captura->Configura(parametroPeriferico, NomeModeloBalanca());
}

std::vector<devices::TParametrizacaoPeriferico> Pesagem::ListaBalancas()
{
    const qint64 empresa = m_estacao.contexto().linha.CODIGO_EMPRESA;
    AbreListaBalancas(Q_ListaBalanca, session::NomeEstacao(), empresa);
    std::vector<devices::TParametrizacaoPeriferico> lista;
    for (Q_ListaBalanca.First(); !Q_ListaBalanca.Eof(); Q_ListaBalanca.Next()) {
        CarregaParametros(int(Q_ListaBalanca.FieldByName(kItem).AsInteger()));
        lista.push_back(parametroPeriferico);
    }
    return lista;
}

bool Pesagem::ConectaBalanca(const devices::TParametrizacaoPeriferico &p, devices::PortaSerial *porta,
                             devices::PortaSerial *portaAtual, QTcpSocket *socket)
{
    Operador &operador = m_estacao.operador();
    // The reader follows the scale it is connected to (model readers included).
    m_captura->Configura(p, NomeModeloBalanca());

    if (p.balancaComunicacao == u"S") {
        devices::FechaDispositivo(socket);
        if (!porta)
            return false;
        try {
            devices::AbreBalanca(porta, p);
        } catch (const env::DeviceError &aviso) {
            operador.AvisoDispositivo(aviso);
        }
        parametroPeriferico.id_parametro_balanca_item = db::toVariant(ItemBalanca());
        try {
            devices::DetectaPortaSerialBalanca(parametroPeriferico, porta);
        } catch (const env::DeviceError &aviso) {
            operador.AvisoDispositivo(aviso);
        }
        // Read from now on: nothing the port held before counts.
        m_captura->Liga(porta);
        m_enderecoTcp.clear();
        return true;
    }

    if (p.balancaComunicacao != u"I")
        return false;
    // A socket already talking to another scale (the chooser moved from one
    // TCP scale to another) is reconnected too: the new item's frames are not
    // read from the old scale.
    const QString endereco = enderecoTcp(p);
    const bool ativo = socket->state() != QAbstractSocket::UnconnectedState;
    if (ativo && endereco == m_enderecoTcp)
        return false;
    devices::FechaDispositivo(portaAtual);
    m_enderecoTcp = endereco;
    try {
        devices::AbreBalanca(socket, p);
    } catch (const env::DeviceError &aviso) {
        m_enderecoTcp.clear();
        operador.AvisoDispositivo(aviso);
        return false;
    }
    m_captura->Liga(socket);
    QPointer<Pesagem> pesagem(this);
    devices::VerificaConexaoBalanca(socket, {}, [pesagem](const env::DeviceError &aviso) {
        if (pesagem)
            pesagem->m_estacao.operador().AvisoDispositivo(aviso);
    });
    return true;
}

bool Pesagem::ReabreBalanca(QIODevice *dispositivo)
{
    // The operator was told once, when the scale was connected; a retry is silent.
    try {
        devices::AbreBalanca(dispositivo, parametroPeriferico);
    } catch (const env::DeviceError &) {
        return false;
    }
    // Bytes from before are forgotten; the lamp follows the new connection.
    m_captura->Liga(dispositivo);
    return true;
}

void Pesagem::LimpaBuffers()
{
    m_captura->LimpaBuffers();
}

// ---------------------------------------------------------------- the weighing

devices::ContextoLeitura Pesagem::ContextoLeitura() const
{
    // Every frame is converted with a point.
    session::DefineSeparadores(QLatin1Char('.'), QLatin1Char(','));
    const Taras &taras = m_estacao.taras();
    const Ordens &ordens = m_estacao.ordens();
    const QString banner = m_estacao.descricaoProduto().trimmed();
    devices::ContextoLeitura c;
    c.pesagemAtiva = pesagemAtiva;
    c.produtoNoBanner = !banner.isEmpty() && banner != QLatin1String("-");
    c.detalhesAbertos = ordens.detalhesAbertos;
    if (c.detalhesAbertos)
        c.limite_peso = ordens.detalhes.LIMITE_PESO;
    c.validaPesoMinimoMaximo = validaPesoMinimoMaximo;
    c.p_tara = taras.p_tara;
    c.vUtilizaEmbalagemPlastica = taras.vUtilizaEmbalagemPlastica;
    c.taraAgregada = taras.taraAgregada;
    c.pesagemAutomatica = pesagemAutomatica;
    c.pesoPadrao = pesoPadrao;
    c.arquivoBalanca = !m_estacao.contexto().arquivoBalanca.isEmpty();
    c.codigoProdutoInformado = !m_estacao.textoProduto.trimmed().isEmpty();
    c.origem = m_estacao.contexto().origem;
    // The weight file subtracts the tare on the panel, recomputed first unless
    // the operator has verified it (a negative tare stops the weighing there).
    c.taraMostrada = [this] {
        if (!m_estacao.taras().verifica_tara)
            m_estacao.Atualiza_Tara();
        return m_mostrado.tara.quilos();
    };
    return c;
}

void Pesagem::AplicaLeitura(const devices::SaidaLeitura &s)
{
    if (!s.erro.isEmpty()) {
        // The panel keeps its last values.
        m_estacao.operador().Aviso(Operador::Icone::Erro, s.erro);
        return;
    }
    if (s.leu) {
        PesosMostrados m;
        m.bruto = s.bruto;
        // The panel's tare is the box's.
        m.tara = devices::Peso::deQuilos(m_estacao.taras().p_tara);
        m.liquido = s.liquido;
        m.zerosAEsquerda = s.zerosAEsquerda;
        Peso_Gravar = s.liquido.quilos();
        mostra(m);
    }
    Q_EMIT leituraAplicada(s);
}

bool Pesagem::PedeLeitura(bool respostaDaBalanca)
{
    if (!ModoPedido() || respostaDaBalanca || pesoPadrao)
        return false;
    // Arms a new weighing; the character goes out only while the scale is connected.
    m_captura->PedePeso();
    return true;
}

void Pesagem::LigaArquivo()
{
    AplicaLeitura(Leitor().Liga(m_estacao.contexto().arquivoBalanca));
}

void Pesagem::DesligaArquivo()
{
    Leitor().Desliga();
}

void Pesagem::LeArquivo()
{
    const QString arquivo = m_estacao.contexto().arquivoBalanca;
    if (arquivo.isEmpty())
        return;
    devices::SaidaLeitura s;
    try {
        s = Leitor().Timer2Timer(arquivo, ContextoLeitura());
    } catch (const env::SilentAbort &) {
        // The tares were refused and the operator told: no weighing until
        // the switch is turned on again.
        DesligaArquivo();
        throw;
    }
    AplicaLeitura(s);
}

// ---------------------------------------------------------------- the weights panel

void Pesagem::mostra(const PesosMostrados &m)
{
    m_mostrado = m;
    Q_EMIT pesosMostradosMudaram();
}

void Pesagem::MostraPesos(devices::Peso bruto, devices::Peso liquido)
{
    PesosMostrados m = m_mostrado;
    m.estado = PesosMostrados::Estado::Pesos;
    m.bruto = bruto;
    m.liquido = liquido;
    m.zerosAEsquerda = false;
    mostra(m);
}

void Pesagem::MostraTara(devices::Peso tara)
{
    PesosMostrados m = m_mostrado;
    m.tara = tara;
    mostra(m);
}

void Pesagem::ZeraPesos()
{
    mostra(PesosMostrados());
}

void Pesagem::AguardaPesagem()
{
    PesosMostrados m = m_mostrado;
    m.estado = PesosMostrados::Estado::AguardandoPesagem;
    m.bruto = devices::Peso();
    m.liquido = devices::Peso();
    m.zerosAEsquerda = false;
    mostra(m);
}

void Pesagem::BalancaEscolhida()
{
    PesosMostrados m;
    m.estado = PesosMostrados::Estado::BalancaEscolhida;
    m.tara = devices::Peso::deQuilos(m_estacao.taras().p_tara);
    mostra(m);
}

} // namespace station::core
