#pragma once

// A drop-down bound to a query, as the forms' data-bound lookup combo boxes:
// one item per row of the list query, showing `listField`, keyed by
// `keyField`. The combo follows the query (a reopen rebuilds the items, a move
// to another row shows that row), and picking an item moves the query to that
// row (its AfterScroll runs) before CloseUp is signalled.
//
//   DBLookupComboBox2->setListSource(&login.Q_Linha, "ID_LINHA_PRODUCAO", "DESCRICAO");
//   DBLookupComboBox2->setKeyValue(engine::Value::integer(3));   // positions Q_Linha on line 3
//
// Several combos may share one query (the login's and the station's line).

#include "db/value.h"

#include <QComboBox>
#include <QPointer>

namespace db {
class Query;
}

namespace dialogs {

class TDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr);

    void setListSource(db::Query *query, const QString &keyField, const QString &listField);
    db::Query *listSource() const { return m_query.data(); }

    // The key of the shown item; NULL when none is shown.
    db::Value KeyValue() const;
    // Shows the item with that key and moves the list query to its row. A key
    // that is not listed (or NULL) shows no item and leaves the query where it is.
    void setKeyValue(const db::Value &key);
    // The shown text (empty when no item is shown).
    QString Text() const { return currentIndex() < 0 ? QString() : currentText(); }

    // Re-reads the items from the query (done by itself when the query reopens).
    void refresh();

Q_SIGNALS:
    // The operator picked an item (the query already stands on its row).
    void CloseUp();

private:
    void followQuery(int row);
    void picked(int index);

    QPointer<db::Query> m_query;
    QString m_keyField;
    QString m_listField;
    bool m_syncing = false;
};

} // namespace dialogs
