#pragma once

// The station login's stand-in until the login itself is built: a small window
// that says the login is not available yet, with a Close button. It carries the
// login's name, so the module's frame (module-wide reference, clock check,
// modal run, freeing) works on it exactly as on the real one.

#include <QDialog>

class QLabel;
class QPushButton;

namespace host {

class TF_ImpressaoEtiquetasLogin : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasLogin(QWidget *parent = nullptr);

    QLabel *LabelAviso = nullptr;
    QPushButton *B_Fechar = nullptr;

    void B_FecharClick();
};

} // namespace host
