#pragma once

// TNumEdit: an edit box that holds a number (the rod count edtVaras, the
// standard weight ndtPesoPadrao).
//
// Its value is read from its text by keeping the digits and the first decimal
// separator, negative when the text begins with "-"; an empty or non-numeric
// text is 0. Without the focus it shows the value with `Decimals` decimals
// (and thousands separators when ShowSeparator is on), in the module's number
// format (session/separadores.h). On entering it shows the plain fixed-point
// text, all of it selected.
//
// Keys: "," and "." both type the decimal separator; "-" adds or removes the
// leading minus and keeps the caret; a second separator only moves the caret
// behind the existing one; a digit typed behind the separator when `Decimals`
// digits are there already replaces the digit under the caret, and at the end
// of the text beeps; any other character beeps and is dropped. With
// Decimals 0 no separator is taken. Leaving it with a range set (MinValue and
// MaxValue not both 0) and the value outside it beeps (or runs OnOutOfRange),
// selects all and keeps the focus.

#include <QLineEdit>

#include <functional>

namespace station {

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    int Decimals() const { return m_decimais; }
    void setDecimals(int decimais);
    bool ShowSeparator() const { return m_separador; }
    void setShowSeparator(bool mostra);
    double MinValue() const { return m_minimo; }
    double MaxValue() const { return m_maximo; }
    void setRange(double minimo, double maximo);

    double Value() const;
    void setValue(double valor);
    // Empties the text (the value reads 0).
    void Limpa();

    // Runs instead of the beep when the value is outside the range on leaving.
    std::function<void(TNumEdit &)> OnOutOfRange;

    // The value a text stands for (the rule above; separators of the module's format).
    static double ValorDoTexto(const QString &texto);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString textoSimples(double valor) const;
    QString textoFormatado(double valor) const;
    bool foraDaFaixa(double valor) const;
    void bipa();

    int m_decimais = 2;
    bool m_separador = true;
    double m_minimo = 0;
    double m_maximo = 0;
    bool m_corrigindo = false;
};

} // namespace station
