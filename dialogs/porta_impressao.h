#pragma once

// TF_PortaImpressao: chooses the printer port of this workstation and stores
// it in PORT.INI (see session/porta_impressao.h) in the module's folder, or
// in the folder given to the constructor.

#include "dialogs/base_forms.h"

class QComboBox;
class QGroupBox;
class QToolButton;

namespace dialogs {

class TF_PortaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget *parent = nullptr, const QString &pasta = QString());

    QGroupBox *GroupBox1 = nullptr; // "Porta"
    QComboBox *ComboBox1 = nullptr;
    QToolButton *b_OK = nullptr;

    static QStringList Portas();
    QString pasta() const { return m_pasta; }

    // Stores the port and closes; "A porta de impressão não foi selecionada!" without one.
    void b_OKClick();

protected:
    void FormShow() override;

private:
    QString m_pasta;
};

} // namespace dialogs
