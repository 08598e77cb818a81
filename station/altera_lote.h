#pragma once

// TF_ImpressaoEtiquetasAlteraLote, "Informe o Lote": the operator types (or
// searches for) the production lot under which the next boxes are produced.
// A lot the dialog accepts is already the station's lot (its number,
// description and validation switches); the station then checks that the
// user may use it and applies it, for the next boxes or for the order item.

#include "dialogs/base_forms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace station {

class TF_ImpressaoEtiquetas;

class TF_ImpressaoEtiquetasAlteraLote : public dialogs::TFilter5 {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetasAlteraLote(TF_ImpressaoEtiquetas &estacao, QWidget *parent = nullptr);

    TF_ImpressaoEtiquetas &F_ImpressaoEtiquetas;
    QLineEdit *Edit1 = nullptr;          // "Lote"
    QToolButton *SpeedButton3 = nullptr; // search
    QLabel *Label16 = nullptr;           // the lot's description
    QCheckBox *CheckBox1 = nullptr;      // "Alterar Definitivo"
    int botaoSaida = 1;                  // 1 OK, 2 cancel

    // The lot typed: found (and the station's lot set) or refused with its
    // message and the focus back on the lot number.
    bool ValidaLote();
    void Edit1Exit();
    void SpeedButton3Click();
    void SpeedButton2Click() override; // "&OK"
    void SpeedButton1Click() override; // "&Cancela"

protected:
    void FormShow() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
    void closeEvent(QCloseEvent *event) override;
};

} // namespace station
