// Weighing: the workstation's scale connections and the chooser, each frame
// read by the scale's model (the reader and the frame reception are
// devices/captura_balanca.h; the window shows what they say), gross, tare and
// net, the connection lamp, request mode and the weight file.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"

#include "devices/captura_balanca.h"
#include "devices/filtro_pacotes.h"
#include "devices/perifericos.h"
#include "devices/porta_serial.h"
#include "devices/transportes.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "env/errors.h"
#include "env/timer.h"
#include "login/impressao_etiquetas_login.h"
#include "session/separadores.h"
#include "session/u_orvek.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpSocket>

namespace station {

namespace {

const QString kItem = QStringLiteral("ID_PARAMETRO_BALANCA_ITEM");

// The TCP scale an item names, to tell whether the socket already talks to it.
QString enderecoTcp(const devices::TParametrizacaoPeriferico &p)
{
    return p.balancaIP.trimmed() + QLatin1Char(':') + QString::number(devices::PortaTcp(p));
}

} // namespace

// ---------------------------------------------------------------- the scale list

void TF_ImpressaoEtiquetas::CriaListaBalancas()
{
    if (!FListaDeBalanca.isEmpty())
        return;
    // One item per distinct serial port of the workstation, numbered in port
    // order as qryBalanca numbers its connections (INDICE); the TCP items, with
    // no port, make one row at the end.
    if (Q_ListaBalanca.SQL.Text().isEmpty()) {
        Q_ListaBalanca.SQL.setText(QStringLiteral(
            "SELECT /*PRG# 4902*/ MIN(PBI.ID_PARAMETRO_BALANCA_ITEM) ID_PARAMETRO_BALANCA_ITEM, PBI.PORTA,\n"
            "       ROW_NUMBER() OVER (ORDER BY PBI.PORTA) - 1 INDICE\n"
            "  FROM ORVEK_PCP.PARAMETRO_BALANCA_ITEM PBI\n"
            "  JOIN ORVEK_PCP.PARAMETRO_BALANCA P ON P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA\n"
            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND P.ESTACAO = :NOME_ESTACAO\n"
            " GROUP BY PBI.PORTA\n"
            " ORDER BY PBI.PORTA"));
    }
    Q_ListaBalanca.Close();
    Q_ListaBalanca.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(EmpresaDaLinha());
    Q_ListaBalanca.ParamByName(QStringLiteral("NOME_ESTACAO")).setAsString(session::NomeEstacao());
    Q_ListaBalanca.Open();
    for (Q_ListaBalanca.First(); !Q_ListaBalanca.Eof(); Q_ListaBalanca.Next()) {
        parametroPeriferico = devices::BuscaParametrizacaoPeriferico(
            int(EmpresaDaLinha()), session::NomeEstacao(), int(Q_ListaBalanca.FieldByName(kItem).AsInteger()));
        // The components belong to the login: they outlive this window.
        QObject *conexao = nullptr;
        if (parametroPeriferico.balancaComunicacao == QLatin1String("S")) {
            conexao = devices::CriaConexaoBalanca(env::ScaleTransportFactory::Link::Serial, &F_Login);
            conexao->setObjectName(QStringLiteral("ComPortBalanca"));
        } else if (parametroPeriferico.balancaComunicacao == QLatin1String("I")) {
            conexao = devices::CriaConexaoBalanca(env::ScaleTransportFactory::Link::Tcp, &F_Login);
            conexao->setObjectName(QStringLiteral("ssClientBalanca"));
        }
        // A row without a connection keeps its place, so INDICE still finds the others.
        FListaDeBalanca.append(QPointer<QObject>(conexao));
    }
}

QString TF_ImpressaoEtiquetas::NomeModeloBalanca()
{
    return qryBalanca.FieldByName(QStringLiteral("NOME_MODELO_BALANCA")).AsString().trimmed().toUpper();
}

void TF_ImpressaoEtiquetas::ConfiguraBalanca()
{
    Captura->Configura(parametroPeriferico, NomeModeloBalanca());
}

// ---------------------------------------------------------------- connecting the chosen scale

void TF_ImpressaoEtiquetas::ConectaBalanca(const devices::TParametrizacaoPeriferico &p)
{
    // Connecting on purpose supersedes the retries of a lost scale.
    if (m_reconexaoBalanca)
        m_reconexaoBalanca->stop();
    // The reader follows the scale it is connected to (model readers included).
    Captura->Configura(p, NomeModeloBalanca());

    if (p.balancaComunicacao == QLatin1String("S")) {
        devices::FechaDispositivo(ssClientBalanca);
        const int indice = int(qryBalanca.FieldByName(QStringLiteral("INDICE")).AsInteger());
        auto *porta = qobject_cast<devices::PortaSerial *>(FListaDeBalanca.value(indice).data());
        if (!porta)
            return;
        ComPortBalanca = porta;
        try {
            devices::AbreBalanca(porta, p);
        } catch (const env::DeviceError &aviso) {
            dialogs::showDeviceError(this, aviso);
        }
        parametroPeriferico.id_parametro_balanca_item = db::toVariant(qryBalanca.FieldByName(kItem).value());
        try {
            devices::DetectaPortaSerialBalanca(parametroPeriferico, porta);
        } catch (const env::DeviceError &aviso) {
            dialogs::showDeviceError(this, aviso);
        }
        // Read from now on: nothing the port held before counts.
        Captura->Liga(porta);
        m_enderecoTcp.clear();
        // A scale not there yet is looked for again while production runs.
        BalancaMudouStatus(false);
        return;
    }

    if (p.balancaComunicacao != QLatin1String("I"))
        return;
    // A socket already talking to another scale (the chooser moved from one
    // TCP scale to another) is reconnected too: the new item's frames are not
    // read from the old scale.
    const QString endereco = enderecoTcp(p);
    const bool ativo = ssClientBalanca->state() != QAbstractSocket::UnconnectedState;
    if (ativo && endereco == m_enderecoTcp)
        return;
    devices::FechaDispositivo(ComPortBalanca);
    m_enderecoTcp = endereco;
    try {
        devices::AbreBalanca(ssClientBalanca, p);
    } catch (const env::DeviceError &aviso) {
        m_enderecoTcp.clear();
        dialogs::showDeviceError(this, aviso);
        return;
    }
    Captura->Liga(ssClientBalanca);
    BalancaMudouStatus(false);
    QPointer<TF_ImpressaoEtiquetas> janela(this);
    devices::VerificaConexaoBalanca(ssClientBalanca, {}, [janela](const env::DeviceError &aviso) {
        if (janela)
            dialogs::showDeviceError(janela, aviso);
    });
}

void TF_ImpressaoEtiquetas::cmbBalancaClick()
{
    // No frame is read while the scale changes; whatever happens, it is read again.
    Captura->setPausada(true);
    const auto fim = qScopeGuard([this] { Captura->setPausada(false); });

    parametroPeriferico = devices::BuscaParametrizacaoPeriferico(int(EmpresaDaLinha()), session::NomeEstacao(),
                                                                 int(qryBalanca.FieldByName(kItem).AsInteger()));
    if (parametroPeriferico.TerminalSemPortaSerial != 0)
        return;
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
        ConfiguraBalanca();
    ConectaBalanca(parametroPeriferico);
    if (parametroPeriferico.protocoloBalancaPrix == 1 && !CheckBox5->isChecked() && !Edit2->text().isEmpty())
        AplicaLeitura(devices::SaidaAguardandoPesagem());
    else
        AplicaLeitura(devices::SaidaBalancaEscolhida());
    ConfiguraPesoPadrao(false);
}

// ---------------------------------------------------------------- readings

void TF_ImpressaoEtiquetas::AjustaSeparadoresDecimais()
{
    session::DefineSeparadores(QLatin1Char('.'), QLatin1Char(','));
}

devices::ContextoLeitura TF_ImpressaoEtiquetas::contextoLeitura()
{
    // Every frame is converted with a point.
    AjustaSeparadoresDecimais();
    devices::ContextoLeitura c;
    c.pesagemAtiva = pesagemAtiva;
    const QString banner = Label5->text().trimmed();
    c.produtoNoBanner = !banner.isEmpty() && banner != QLatin1String("-");
    c.detalhesAbertos = ordens().detalhesAbertos;
    if (c.detalhesAbertos)
        c.limite_peso = ordens().detalhes.LIMITE_PESO;
    c.validaPesoMinimoMaximo = validaPesoMinimoMaximo;
    c.p_tara = p_tara;
    c.vUtilizaEmbalagemPlastica = vUtilizaEmbalagemPlastica;
    c.taraAgregada = taraAgregada;
    c.pesagemAutomatica = CheckBox2->isChecked();
    c.pesoPadrao = CheckBox5->isChecked();
    c.arquivoBalanca = !contexto().arquivoBalanca.isEmpty();
    c.codigoProdutoInformado = !Edit2->text().trimmed().isEmpty();
    c.origem = contexto().origem;
    // The weight file subtracts the tare on screen (the tares keep it current).
    c.taraMostrada = [this] {
        bool ok = false;
        const double tara = lblTara->text().toDouble(&ok);
        return ok ? tara : p_tara;
    };
    return c;
}

void TF_ImpressaoEtiquetas::AplicaLeitura(const devices::SaidaLeitura &s)
{
    if (!s.erro.isEmpty()) {
        // The display keeps its last values.
        MostraMensagem(dialogs::Icon::Error, s.erro);
        return;
    }
    if (s.leu) {
        lblPesoBruto->setText(s.pesoBruto);
        lblTara->setText(devices::FormataPeso(p_tara));
        lblPesoLiq->setText(s.pesoLiquido);
    }
    if (s.confirmacao != devices::Confirmacao::Mantem) {
        BitBtn3->setEnabled(s.confirmavel());
        LedConfirma->setStateOn(s.confirmavel());
    }
    if (s.confirmaPesagem)
        ConfirmaPesagem();
    // Request mode: the scale answered the confirm button; the label follows.
    if (s.emiteEtiqueta)
        BitBtn31Click(ComDataPacketBalanca);
}

void TF_ImpressaoEtiquetas::ConfirmaPesagem()
{
    const devices::PassosConfirmaPesagem passos =
        devices::ConfirmaPesagem(CheckBox2->isChecked(), contexto().origem, int(ordens().generica), parametrizado);
    if (passos.desligaBalanca)
        b_Liga->setStateOn(false);
    if (passos.verificaQuantidadeProduzida)
        VerificaQuantidadeProduzida();
    if (passos.pressionaConfirma) {
        BitBtn31Click(BitBtn3);
        if (passos.religaBalanca)
            b_Liga->setStateOn(true);
    }
}

bool TF_ImpressaoEtiquetas::PedeLeituraBalanca(QObject *sender)
{
    if (parametroPeriferico.protocoloBalancaPrix != 1 || sender == ComDataPacketBalanca || CheckBox5->isChecked())
        return false;
    // Arms a new weighing; the character goes out only while the scale is connected.
    Captura->PedePeso();
    return true;
}

// ---------------------------------------------------------------- the connection lamp

void TF_ImpressaoEtiquetas::Timer1Timer()
{
    // On while the scale is connected and its frames keep coming (a scale in
    // request mode speaks only when asked: connected is enough).
    const bool ligada = Captura->StatusBalanca();
    if (StatusBalanca->StateOn() != ligada)
        StatusBalanca->setStateOn(ligada);
}

// ---------------------------------------------------------------- a scale lost and found again

void TF_ImpressaoEtiquetas::BalancaMudouStatus(bool ligada)
{
    // Only a connection that is gone is tried again (a scale that is connected
    // but silent is the lamp's business), and only while production runs.
    if (ligada || Captura->Conectada() || !estacao().producao || !parametrizado || !Captura->Dispositivo())
        return;
    if (!m_reconexaoBalanca) {
        m_reconexaoBalanca = new env::Timer(this);
        m_reconexaoBalanca->setInterval(1000);
        dialogs::connectGuarded(m_reconexaoBalanca, &env::Timer::timeout, this,
                                &TF_ImpressaoEtiquetas::ReconectaBalanca);
    }
    m_reconexaoBalanca->start();
}

void TF_ImpressaoEtiquetas::ReconectaBalanca()
{
    QIODevice *dispositivo = Captura->Dispositivo();
    if (!estacao().producao || !dispositivo || Captura->Conectada()) {
        m_reconexaoBalanca->stop();
        return;
    }
    if (dispositivo == ssClientBalanca) {
        // Still trying from the last tick.
        if (ssClientBalanca->state() != QAbstractSocket::UnconnectedState)
            return;
    } else if (dispositivo != ComPortBalanca) {
        m_reconexaoBalanca->stop();
        return;
    }
    // The operator was told once, when the scale was connected; a retry is silent.
    try {
        devices::AbreBalanca(dispositivo, parametroPeriferico);
    } catch (const env::DeviceError &) {
        return;
    }
    // Bytes from before are forgotten; the lamp follows the new connection.
    Captura->Liga(dispositivo);
}

// ---------------------------------------------------------------- the weight file

void TF_ImpressaoEtiquetas::Liga()
{
    Timer2->start();
    AplicaLeitura(Captura->Leitor().Liga(contexto().arquivoBalanca));
}

void TF_ImpressaoEtiquetas::Desliga()
{
    Timer2->stop();
    Captura->Leitor().Desliga();
}

void TF_ImpressaoEtiquetas::Timer2Timer()
{
    if (contexto().arquivoBalanca.isEmpty())
        return;
    AplicaLeitura(Captura->Leitor().Timer2Timer(contexto().arquivoBalanca, contextoLeitura()));
}

} // namespace station
