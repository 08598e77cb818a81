// The workstation's scales when the window starts: the list of its scale
// items (the core opens it, pesagem()), the chooser, the chosen item's
// settings, and barcode reader 1.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"

#include "devices/filtro_pacotes.h"
#include "devices/perifericos.h"
#include "devices/porta_serial.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"
#include "dialogs/modal.h"
#include "env/errors.h"
#include "login/impressao_etiquetas_login.h"
#include "session/u_orvek.h"

#include <QLabel>
#include <QToolButton>

namespace station {

namespace {
QString caractere(qint32 codigo)
{
    return codigo == 0 ? QString() : QString(QChar(char16_t(codigo)));
}
} // namespace

bool TF_ImpressaoEtiquetas::CarregaBalancas()
{
    pesagem().AbreBalancas();
    const bool temBalanca = !pesagem().qryBalanca.IsEmpty();
    if (!temBalanca)
        MostraMensagem(dialogs::Icon::Warning,
                       tr("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique."));
    B_Producao->setEnabled(temBalanca);

    // The chooser is set up before the item's settings are loaded, with the
    // settings the window has so far: at start-up it is always shown.
    const db::Value item = pesagem().qryBalanca.FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).value();
    cmbBalanca->setKeyValue(item);
    AtualizaSeletorBalanca();

    pesagem().parametroPeriferico = devices::BuscaParametrizacaoPeriferico(
        int(EmpresaDaLinha()), session::NomeEstacao(), int(item.isNull() ? 0 : item.asInteger()));
    ComDataPacketBalanca->setStartString(caractere(pesagem().parametroPeriferico.CaracterInicio));
    ComDataPacketBalanca->setStopString(caractere(pesagem().parametroPeriferico.CaracterFim));
    if (pesagem().parametroPeriferico.TerminalSemPortaSerial != 0) {
        b_Liga->setVisible(false);
        pesagem().parametrizado = false;
    } else {
        AbreLeitor1();
        b_Liga->setVisible(!contexto().arquivoBalanca.isEmpty());
        pesagem().parametrizado = true;
        CriaListaBalancas();
    }
    return temBalanca;
}

void TF_ImpressaoEtiquetas::AtualizaSeletorBalanca()
{
    const bool semPorta = pesagem().parametroPeriferico.TerminalSemPortaSerial != 0;
    cmbBalanca->setVisible(!semPorta);
    lblBalanca->setVisible(!semPorta);
    if (semPorta)
        return;
    // A single scale is shown, not chosen.
    const bool escolhe = pesagem().qryBalanca.RecordCount() != 1;
    cmbBalanca->setEnabled(escolhe);
    Pinta(cmbBalanca, escolhe);
}

void TF_ImpressaoEtiquetas::AbreLeitor1()
{
    if (pesagem().parametroPeriferico.TipoLeitor != QLatin1String("S"))
        return;
    // A reader that is missing or busy is the operator's warning, not the end
    // of what opened it: the station starts, and production starts, without it.
    try {
        devices::AbreLeitorSerial(ComPortLeitor, DataPacketLeitor, pesagem().parametroPeriferico);
    } catch (const env::DeviceError &aviso) {
        dialogs::showDeviceError(this, aviso);
    }
}

bool TF_ImpressaoEtiquetas::BalancaSerialConectada() const
{
    return ComPortBalanca && ComPortBalanca->Connected();
}

void TF_ImpressaoEtiquetas::LimpaBuffersBalanca()
{
    // The port's buffers and a frame half received.
    pesagem().LimpaBuffers();
}

} // namespace station
