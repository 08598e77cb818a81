/*
 * Implements the numeric edit box. ValorDoTexto derives the value from the text. The text is shown
 * plain while the box has focus and formatted with session::FormataNumero when it does not, and
 * the focus events switch between the two. Focus-out also checks the range and pulls the focus
 * back when the value is outside it. keyPressEvent filters typed characters so the text stays a
 * signed number with at most one separator and at most Decimals digits after it. Navigation,
 * deletion and shortcut keys go to QLineEdit unchanged.
 */
#include "station/num_edit.h"

#include "dialogs/guarded.h"
#include "session/separadores.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

namespace station {

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TNumEdit::setDecimals(int decimais)
{
    m_decimais = std::max(0, decimais);
}

void TNumEdit::setShowSeparator(bool mostra)
{
    m_separador = mostra;
}

void TNumEdit::setRange(double minimo, double maximo)
{
    m_minimo = minimo;
    m_maximo = maximo;
}

double TNumEdit::ValorDoTexto(const QString &texto)
{
    const QChar decimal = session::SeparadorDecimal();
    QString limpo;
    bool temSeparador = false;
    for (const QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128) {
            limpo += c;
        } else if (c == decimal && !temSeparador) {
            limpo += QLatin1Char('.');
            temSeparador = true;
        }
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(limpo, &ok);
    if (!ok)
        return 0;
    return texto.trimmed().startsWith(QLatin1Char('-')) ? -v : v;
}

double TNumEdit::Value() const
{
    return ValorDoTexto(text());
}

void TNumEdit::setValue(double valor)
{
    // The text is chosen by focus, so a value set while editing is not shown with thousands
    // separators.
    setText(hasFocus() ? textoSimples(valor) : textoFormatado(valor));
}

void TNumEdit::Limpa()
{
    clear();
}

QString TNumEdit::textoSimples(double valor) const
{
    return session::FormataNumero(valor, m_decimais, false);
}

QString TNumEdit::textoFormatado(double valor) const
{
    return session::FormataNumero(valor, m_decimais, m_separador);
}

bool TNumEdit::foraDaFaixa(double valor) const
{
    // Both limits at 0 mean no range at all, so the range [0, 0] cannot be expressed.
    if (m_minimo == 0 && m_maximo == 0)
        return false;
    return valor < m_minimo || valor > m_maximo;
}

void TNumEdit::bipa()
{
    QApplication::beep();
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Window activation and popups leave the text and selection as they are.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // An empty text stays empty instead of turning into "0".
    if (!text().isEmpty())
        setText(textoSimples(Value()));
    // The selection must follow the mouse press that may have brought the focus.
    QTimer::singleShot(0, this, [this] { selectAll(); });
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_corrigindo || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const double v = Value();
    // An out-of-range value keeps its plain text unformatted and the box takes the focus back, so
    // the operator corrects it in place.
    if (foraDaFaixa(v)) {
        if (OnOutOfRange)
            dialogs::guarded(this, [&] { OnOutOfRange(*this); });
        else
            bipa();
        m_corrigindo = true;
        setFocus(Qt::OtherFocusReason);
        selectAll();
        m_corrigindo = false;
        return;
    }
    if (!text().isEmpty())
        setText(textoFormatado(v));
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    // Keys with no single printable character, or held with Ctrl or Alt, get the normal QLineEdit
    // handling.
    if (t.size() != 1 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || !t[0].isPrint()) {
        QLineEdit::keyPressEvent(event); // navigation, deletion, shortcuts
        return;
    }
    const QChar c = t[0];
    const QChar decimal = session::SeparadorDecimal();
    QString texto = text();
    int cursor = cursorPosition();
    const qsizetype separador = texto.indexOf(decimal);

    // With "12,5" and the caret at 2, '-' gives "-12,5" with the caret at 3, still before the '5'.
    if (c == QLatin1Char('-')) {
        // The sign toggles; the caret stays on the same digit.
        if (texto.startsWith(QLatin1Char('-'))) {
            texto.remove(0, 1);
            cursor = std::max(0, cursor - 1);
        } else {
            texto.prepend(QLatin1Char('-'));
            ++cursor;
        }
        setText(texto);
        setCursorPosition(cursor);
        return;
    }
    // Both ',' and '.' stand for the module's separator. If a separator is already present, the
    // key only moves the caret just after it. A selection is deleted before the separator is
    // inserted.
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
        if (m_decimais == 0) {
            bipa();
            return;
        }
        if (separador >= 0) {
            setCursorPosition(int(separador) + 1);
            return;
        }
        if (hasSelectedText())
            del();
        insert(QString(decimal));
        return;
    }
    if (c.isDigit() && c.unicode() < 128) {
        // With Decimals 2 and "3,45", a '7' typed with the caret at 3 replaces the '5' and gives
        // "3,47". At position 4 (the end) it beeps. With text selected, the typed digit is
        // inserted normally.
        if (separador >= 0 && cursor > separador && !hasSelectedText()) {
            const qsizetype depois = texto.size() - separador - 1;
            if (depois >= m_decimais) {
                if (cursor >= texto.size()) {
                    bipa();
                    return;
                }
                texto[cursor] = c;
                setText(texto);
                setCursorPosition(cursor + 1);
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Letters and other symbols are dropped with a beep.
    bipa();
}

} // namespace station
