// The printer-port dialog and PORT.INI.

#include "dialogs/porta_impressao.h"

#include "session/porta_impressao.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scripted_modal.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

using namespace dialogs;
using testsupport::ScriptedModal;

namespace {

// Runs the dialog: the script types the port and presses OK.
QString escolhe(ScriptedModal &modal, const QString &pasta, const QString &porta, QString *mostrada = nullptr,
                const QString &foto = QString())
{
    // The dialog works on the port file in the given folder; handing it to the script makes
    // execDialog run the handler instead of waiting for a user.
    TF_PortaImpressao dlg(nullptr, pasta);
    modal.entrega(&dlg);
    modal.onDialog<TF_PortaImpressao>([&](TF_PortaImpressao &d) {
        // The combo text is read before typing, so it shows what the file held from the previous
        // run.
        if (mostrada)
            *mostrada = d.ComboBox1->currentText();
        if (!foto.isEmpty())
            testsupport::grab(&d, foto);
        d.ComboBox1->setEditText(porta);
        d.b_OK->click();
    });
    execDialog(&dlg);
    // The result is read back from the file, so it reflects what OK saved.
    return session::LePortaImpressao(pasta);
}

} // namespace

TEST(TF_PortaImpressao, RoundTripThroughPortIni)
{
    testsupport::application();
    ScriptedModal modal;
    QTemporaryDir pasta;
    EXPECT_EQ(TF_PortaImpressao::Portas().size(), 11);

    QString mostrada = "x";
    EXPECT_EQ(escolhe(modal, pasta.path(), "LPT2", &mostrada), "LPT2");
    EXPECT_TRUE(mostrada.isEmpty()) << "no file: nothing chosen";
    // The typed port is saved trimmed, and the dialog opened showing the "LPT2" saved by the run
    // before.
    EXPECT_EQ(escolhe(modal, pasta.path(), "  /dev/usb/lp0 ", &mostrada, "porta_impressao"), "/dev/usb/lp0");
    EXPECT_EQ(mostrada, "LPT2");
    // A host and port outside the list is saved as typed, and none of the three runs raised a
    // message.
    EXPECT_EQ(escolhe(modal, pasta.path(), "zebra01:9100"), "zebra01:9100") << "a port outside the list as typed";
    EXPECT_TRUE(modal.messages.empty());
}

TEST(TF_PortaImpressao, OlderSingleLineFileAndOtherSettingsOfTheFile)
{
    testsupport::application();
    ScriptedModal modal;
    QTemporaryDir pasta;
    const QString arquivo = session::ArquivoPortIni(pasta.path());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A single line holding the section and the port, with no key, is still read as the port.
    f.write("[PORTA] LPT2");
    f.close();
    EXPECT_EQ(session::LePortaImpressao(pasta.path()), "LPT2");

    // The serial settings stored in the same file survive a new port.
    {
        // The QSettings is scoped so its destructor writes the file before the dialog reads it.
        QSettings ini(arquivo, QSettings::IniFormat);
        ini.setValue("COM1/BaudRate", 9600);
    }
    QString mostrada;
    EXPECT_EQ(escolhe(modal, pasta.path(), "COM3", &mostrada), "COM3");
    // Saving COM3 keeps the other key stored in the same file.
    EXPECT_EQ(QSettings(arquivo, QSettings::IniFormat).value("COM1/BaudRate").toInt(), 9600);
}

TEST(TF_PortaImpressao, NoPortIsRefused)
{
    testsupport::application();
    ScriptedModal modal;
    QTemporaryDir pasta;
    TF_PortaImpressao dlg(nullptr, pasta.path());
    modal.entrega(&dlg);
    modal.onDialog<TF_PortaImpressao>([&](TF_PortaImpressao &d) {
        // Blank text counts as no port: OK shows an error and keeps the dialog open, and the exit
        // button then rejects it.
        d.ComboBox1->setEditText("   ");
        d.b_OK->click();
        EXPECT_TRUE(d.isVisible());
        d.B_Sair->click();
    });
    EXPECT_EQ(execDialog(&dlg), QDialog::Rejected);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.last().text, "A porta de impressão não foi selecionada!");
    EXPECT_EQ(modal.last().icon, Icon::Error);
    // A refused port writes nothing, so the file is never created.
    EXPECT_FALSE(QFile::exists(session::ArquivoPortIni(pasta.path())));
}
