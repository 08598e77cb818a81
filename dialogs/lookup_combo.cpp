/*
 * Keeps a combo box's items and its current index in step with a db::Query. refresh rebuilds one
 * item per row, and followQuery mirrors the query's current row. Picking an item or calling
 * setKeyValue moves the query. m_syncing makes followQuery return at once while refresh or
 * followQuery itself is changing the combo.
 */
#include "dialogs/lookup_combo.h"

#include "dialogs/guarded.h"

#include "db/query.h"

namespace dialogs {

namespace {
// Keys compare by value: 3 and 3.0 are the same line.
bool mesmaChave(const db::Value &a, const db::Value &b)
{
    // NULL never matches, not even another NULL, so setKeyValue with NULL shows no item.
    if (a.isNull() || b.isNull())
        return false;
    // If either side is text, both sides are compared as strings.
    if (a.type() == db::Type::Text || b.type() == db::Type::Text)
        return db::toQString(a) == db::toQString(b);
    // Otherwise both are compared as floats: integer 3 and float 3.0 are the same key.
    return a.asFloat() == b.asFloat();
}
} // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    // activated fires only when the operator chooses an item, not on setCurrentIndex, so this
    // code's own index changes never reach picked.
    connect(this, &QComboBox::activated, this, [this](int index) { guarded(this, [&] { picked(index); }); });
}

void TDBLookupComboBox::setListSource(db::Query *query, const QString &keyField, const QString &listField)
{
    // Drops the old query's connections so that its signals no longer reach this combo.
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    m_keyField = keyField;
    m_listField = listField;
    if (m_query) {
        connect(m_query, &db::Query::dataChanged, this, &TDBLookupComboBox::refresh);
        connect(m_query, &db::Query::currentChanged, this, &TDBLookupComboBox::followQuery);
    }
    refresh();
}

void TDBLookupComboBox::refresh()
{
    m_syncing = true;
    clear();
    // Items are added only for an open query; otherwise the combo stays empty.
    if (m_query && m_query->Active()) {
        const auto coluna = [this](const QString &nome) {
            const QStringList nomes = m_query->FieldNames();
            // Field names match case-insensitively. A missing key field gives NULL keys, and a
            // missing list field gives empty texts.
            for (int i = 0; i < nomes.size(); ++i) {
                if (nomes[i].compare(nome, Qt::CaseInsensitive) == 0)
                    return i;
            }
            return -1;
        };
        const int chave = coluna(m_keyField);
        const int lista = coluna(m_listField);
        for (int r = 0; r < m_query->RecordCount(); ++r) {
            const db::Value k = chave < 0 ? db::Value() : m_query->value(r, chave);
            addItem(lista < 0 ? QString() : db::toQString(m_query->value(r, lista)), db::toVariant(k));
        }
    }
    m_syncing = false;
    // RecNo is 1-based and items are 0-based: record 3 shows item 2; a closed or absent query
    // shows none.
    followQuery(m_query && m_query->Active() ? m_query->RecNo() - 1 : -1);
}

void TDBLookupComboBox::followQuery(int row)
{
    if (m_syncing)
        return;
    m_syncing = true;
    // A row that is not (yet) among the items shows nothing rather than another row.
    setCurrentIndex(row >= 0 && row < count() ? row : -1);
    m_syncing = false;
}

db::Value TDBLookupComboBox::KeyValue() const
{
    const int i = currentIndex();
    return i < 0 ? db::Value() : db::fromVariant(itemData(i));
}

void TDBLookupComboBox::setKeyValue(const db::Value &key)
{
    for (int i = 0; i < count(); ++i) {
        if (mesmaChave(db::fromVariant(itemData(i)), key)) {
            // Moves the query only when it stands on another row.
            if (m_query && m_query->Active() && m_query->RecNo() != i + 1)
                m_query->setRecNo(i + 1);
            followQuery(i);
            return;
        }
    }
    followQuery(-1);
}

void TDBLookupComboBox::picked(int index)
{
    if (index < 0)
        return;
    // The record number is index + 1, and the query moves before CloseUp, so CloseUp's handlers
    // read the picked row.
    if (m_query && m_query->Active() && m_query->RecNo() != index + 1)
        m_query->setRecNo(index + 1);
    Q_EMIT CloseUp();
}

} // namespace dialogs
