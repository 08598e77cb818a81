#pragma once

// Small controls of the station window.
//
//   TChaveDupla     a two-state switch drawn large: the scale switch b_Liga
//                   (the operator turns it on and off) and the lamps
//                   StatusBalanca and LedConfirma (read-only). On is a bright
//                   green disc with the word of its state, off a dark grey one,
//                   so a lamp reads at arm's length and without colour vision.
//   TRotuloClicavel a caption that acts when clicked (its "&" key works
//                   through its buddy, as a label's does).
//   FluxoLayout     lays buttons out in rows that wrap, so every function key
//                   keeps its whole caption on a narrow screen.

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QList>

namespace station {

class TChaveDupla : public QAbstractButton {
    Q_OBJECT
public:
    enum class Papel { Chave, Lampada };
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

class TRotuloClicavel : public QLabel {
    Q_OBJECT
public:
    explicit TRotuloClicavel(const QString &texto, QWidget *parent = nullptr);

Q_SIGNALS:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class FluxoLayout : public QLayout {
public:
    explicit FluxoLayout(QWidget *parent, int espacamento = 6);
    ~FluxoLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    int dispoe(const QRect &rect, bool aplicar) const;

    QList<QLayoutItem *> m_itens;
    int m_espacamento;
};

} // namespace station
