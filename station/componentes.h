#pragma once

// Small controls of the station window.
//
//   TChaveDupla     a two-state switch drawn large: the scale switch b_Liga
//                   (the operator turns it on and off) and the lamps
//                   StatusBalanca and LedConfirma (read-only). On is a bright
//                   green disc with the word of its state, off a dark grey one,
//                   so a lamp reads at arm's length and without colour vision.
//   TMostradorPeso  one of the three weights, in digits as large as its box allows.
//   TRotuloClicavel a caption that acts when clicked (its "&" key works
//                   through its buddy, as a label's does).

#include <QAbstractButton>
#include <QLabel>

namespace station {

class TChaveDupla : public QAbstractButton {
    Q_OBJECT
public:
    enum class Papel {
        Chave,
        Lampada
    };
    explicit TChaveDupla(Papel papel, const QString &legenda, QWidget *parent = nullptr);

    bool StateOn() const { return isChecked(); }
    // Changing the state signals Ligou / Desligou (also when set by code, as the switch did).
    void setStateOn(bool on) { setChecked(on); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void Ligou();
    void Desligou();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Papel m_papel;
};

// A weight display: large digits that grow with the room they have, always
// wide enough for the largest weight the station shows ("9999.999").
class TMostradorPeso : public QLabel {
    Q_OBJECT
public:
    explicit TMostradorPeso(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
};

class TRotuloClicavel : public QLabel {
    Q_OBJECT
public:
    explicit TRotuloClicavel(const QString &texto, QWidget *parent = nullptr);

Q_SIGNALS:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace station
