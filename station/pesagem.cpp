// Weighing: the workstation's scale connections and the chooser, the weights
// panel showing the core's reading (core::Pesagem: the settings, the capture,
// the reading as numbers, request mode and the weight file), the confirm
// button and what follows a confirmable reading, and the connection lamp.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"

#include "devices/captura_balanca.h"
#include "devices/filtro_pacotes.h"
#include "devices/perifericos.h"
#include "devices/porta_serial.h"
#include "devices/transportes.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "env/timer.h"
#include "login/impressao_etiquetas_login.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpSocket>

namespace station {

// ---------------------------------------------------------------- events

void TF_ImpressaoEtiquetas::ligaEventosPesagem()
{
    using dialogs::connectGuarded;
    using Self = TF_ImpressaoEtiquetas;
    core::Pesagem &p = pesagem();
    connectGuarded(cmbBalanca, &dialogs::TDBLookupComboBox::CloseUp, this, &Self::cmbBalancaClick);
    connectGuarded(b_Liga, &TChaveDupla::Ligou, this, &Self::Liga);
    connectGuarded(b_Liga, &TChaveDupla::Desligou, this, &Self::Desliga);
    connectGuarded(&p, &core::Pesagem::leituraAplicada, this, &Self::AplicaLeitura);
    connectGuarded(&p, &core::Pesagem::pesosMostradosMudaram, this, &Self::MostraPesos);
    connectGuarded(&p.Captura(), &devices::CapturaBalanca::StatusMudou, this, &Self::BalancaMudouStatus);
    // The operator's switches, as the readers look at them.
    connect(CheckBox2, &QCheckBox::toggled, &p, [&p](bool marcado) { p.pesagemAutomatica = marcado; });
    connect(CheckBox5, &QCheckBox::toggled, &p, [&p](bool marcado) { p.pesoPadrao = marcado; });
    p.pesagemAutomatica = CheckBox2->isChecked();
    p.pesoPadrao = CheckBox5->isChecked();
}

// ---------------------------------------------------------------- the scale list

void TF_ImpressaoEtiquetas::CriaListaBalancas()
{
    if (!FListaDeBalanca.isEmpty())
        return;
    // One item per distinct serial port of the workstation, numbered in port
    // order as qryBalanca numbers its connections (INDICE); the TCP items, with
    // no port, make one row at the end.
    for (const devices::TParametrizacaoPeriferico &p : pesagem().ListaBalancas()) {
        // The components belong to the login: they outlive this window.
        QObject *conexao = nullptr;
        if (p.balancaComunicacao == QLatin1String("S")) {
            conexao = devices::CriaConexaoBalanca(env::ScaleTransportFactory::Link::Serial, &F_Login);
            conexao->setObjectName(QStringLiteral("ComPortBalanca"));
        } else if (p.balancaComunicacao == QLatin1String("I")) {
            conexao = devices::CriaConexaoBalanca(env::ScaleTransportFactory::Link::Tcp, &F_Login);
            conexao->setObjectName(QStringLiteral("ssClientBalanca"));
        }
        // A row without a connection keeps its place, so INDICE still finds the others.
        FListaDeBalanca.append(QPointer<QObject>(conexao));
    }
}

void TF_ImpressaoEtiquetas::ConfiguraBalanca()
{
    pesagem().ConfiguraBalanca();
}

// ---------------------------------------------------------------- connecting the chosen scale

void TF_ImpressaoEtiquetas::ConectaBalanca(const devices::TParametrizacaoPeriferico &p)
{
    // Connecting on purpose supersedes the retries of a lost scale.
    if (m_reconexaoBalanca)
        m_reconexaoBalanca->stop();
    auto *porta = qobject_cast<devices::PortaSerial *>(FListaDeBalanca.value(pesagem().IndiceBalanca()).data());
    if (p.balancaComunicacao == QLatin1String("S") && porta)
        ComPortBalanca = porta;
    // A scale not there yet is looked for again while production runs.
    if (pesagem().ConectaBalanca(p, porta, ComPortBalanca, ssClientBalanca))
        BalancaMudouStatus(false);
}

void TF_ImpressaoEtiquetas::cmbBalancaClick()
{
    core::Pesagem &p = pesagem();
    // No frame is read while the scale changes; whatever happens, it is read again.
    p.Captura().setPausada(true);
    const auto fim = qScopeGuard([&p] { p.Captura().setPausada(false); });

    p.CarregaParametros(int(p.ItemBalanca().isNull() ? 0 : p.ItemBalanca().asInteger()));
    if (p.parametroPeriferico.TerminalSemPortaSerial != 0)
        return;
    if (p.parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
        ConfiguraBalanca();
    ConectaBalanca(p.parametroPeriferico);
    const bool aguarda = p.ModoPedido() && !p.pesoPadrao && !estacao().textoProduto.isEmpty();
    BitBtn3->setEnabled(aguarda);
    LedConfirma->setStateOn(aguarda);
    if (aguarda) {
        p.AguardaPesagem();
        p.MostraTara(devices::Peso::deQuilos(taras().p_tara));
    } else {
        p.BalancaEscolhida();
    }
    ConfiguraPesoPadrao(false);
}

// ---------------------------------------------------------------- readings

void TF_ImpressaoEtiquetas::MostraPesos()
{
    const core::PesosMostrados &m = pesagem().Mostrado();
    const auto texto = [&m](devices::Peso p) {
        return m.zerosAEsquerda ? devices::FormataPesoLider(p) : devices::FormataPeso(p);
    };
    switch (m.estado) {
    case core::PesosMostrados::Estado::AguardandoPesagem:
        lblPesoBruto->setText(tr("Aguardando pesagem..."));
        break;
    case core::PesosMostrados::Estado::BalancaEscolhida:
        lblPesoBruto->setText(QStringLiteral("0.00"));
        break;
    case core::PesosMostrados::Estado::Pesos:
        lblPesoBruto->setText(texto(m.bruto));
        break;
    }
    lblTara->setText(devices::FormataPeso(m.tara));
    lblPesoLiq->setText(texto(m.liquido));
}

void TF_ImpressaoEtiquetas::AplicaLeitura(const devices::SaidaLeitura &s)
{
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
    const devices::PassosConfirmaPesagem passos = devices::ConfirmaPesagem(
        pesagem().pesagemAutomatica, contexto().origem, int(ordens().generica), pesagem().parametrizado);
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
    return pesagem().PedeLeitura(sender == ComDataPacketBalanca);
}

// ---------------------------------------------------------------- the connection lamp

void TF_ImpressaoEtiquetas::Timer1Timer()
{
    // On while the scale is connected and its frames keep coming (a scale in
    // request mode speaks only when asked: connected is enough).
    const bool ligada = pesagem().Captura().StatusBalanca();
    if (StatusBalanca->StateOn() != ligada)
        StatusBalanca->setStateOn(ligada);
}

// ---------------------------------------------------------------- a scale lost and found again

void TF_ImpressaoEtiquetas::BalancaMudouStatus(bool ligada)
{
    // Only a connection that is gone is tried again (a scale that is connected
    // but silent is the lamp's business), and only while production runs.
    const devices::CapturaBalanca &captura = pesagem().Captura();
    if (ligada || captura.Conectada() || !estacao().producao || !pesagem().parametrizado || !captura.Dispositivo())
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
    const devices::CapturaBalanca &captura = pesagem().Captura();
    QIODevice *dispositivo = captura.Dispositivo();
    if (!estacao().producao || !dispositivo || captura.Conectada()) {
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
    pesagem().ReabreBalanca(dispositivo);
}

// ---------------------------------------------------------------- the weight file

void TF_ImpressaoEtiquetas::Liga()
{
    Timer2->start();
    pesagem().LigaArquivo();
}

void TF_ImpressaoEtiquetas::Desliga()
{
    Timer2->stop();
    pesagem().DesligaArquivo();
}

void TF_ImpressaoEtiquetas::Timer2Timer()
{
    // A tick that stopped the weighing (the tares refused) turns the switch off.
    const auto parou = qScopeGuard([this] {
        if (b_Liga->StateOn() && !pesagem().Leitor().Timer2Ligado())
            b_Liga->setStateOn(false);
    });
    pesagem().LeArquivo();
}

} // namespace station
