#include "dialogs/habilita_controles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace dialogs {

void HabilitaControles(QWidget *container, bool habilita)
{
    if (!container)
        return;
    for (QObject *o : container->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            continue;
        // Composite controls (spin boxes, combo boxes, item views) are handled as
        // one control: their inner edits and buttons are parts of them.
        const bool composto = qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w) ||
                              qobject_cast<QAbstractItemView *>(w) || qobject_cast<QLineEdit *>(w) ||
                              qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                              qobject_cast<QAbstractButton *>(w);
        if (!composto && !w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(w, habilita);

        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setReadOnly(!habilita); // stays enabled: its text can still be selected and copied
        } else if (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
                   qobject_cast<QAbstractSpinBox *>(w)) {
            w->setEnabled(habilita);
        } else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
                   qobject_cast<QAbstractItemView *>(w) || qobject_cast<QDateTimeEdit *>(w)) {
            w->setEnabled(habilita);
        }
    }
}

} // namespace dialogs
