/*
 * Builds and drives one row of the OSD table: a number item, an area choice, and an editable
 * content choice whose edit also takes free text. Content codes 1 to 24 become translated labels.
 * Pressing any of the row's widgets asks for the row to be selected. Each accepted content change
 * updates m_strContent and emits signalContentChanged. The typed flag is set on textEdited and
 * cleared when the list opens, on a choice or when editing ends; slotContentChanged uses it to
 * tell typing of the custom entry's text from picking that entry.
 */
#include "table_row_data_osd.h"

#include "custom_combo_box.h"
#include "custom_line_edit.h"

#include <QCoreApplication>
#include <QListView>
#include <QTableWidgetItem>

namespace {

// Content code of the custom entry: its label is the first one, so in the content choice that
// entry carries data 1.
const int kCustomType = 1;

// Codes run from 1, and code n gives the nth label. Example: code 2 gives "<Date & Time>", while
// code 0 or 25 gives an empty string, which InitContentCombo treats as unknown and skips.
QString ContentTypeText(unsigned int nCode)
{
    static const char* const kTexts[] = {QT_TRANSLATE_NOOP("TableRowDataOsd", "<Custom>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Date & Time>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<PTZ Controller>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<PTZ Coordinates>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Patrol>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Zoom>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Preset>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Alarm>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Encode>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Serial Port>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Direction>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Name>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Debug>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<People Counting>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Network Port>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Time>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Date>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Smart Content>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Battery>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Scroll OSD>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Picture Overlay>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Vehicle Flow>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Non-Vehicle Flow>"),
                                         QT_TRANSLATE_NOOP("TableRowDataOsd", "<Pedestrian Flow>")};
    if (nCode < 1 || nCode > 24)
        return QString();
    // Labels are marked for translation in the row's context and translated at each call, so they
    // follow the current language.
    return QCoreApplication::translate("TableRowDataOsd", kTexts[nCode - 1]);
}

} // namespace

// The number shown is 1-based: row id 0 shows "1".
TableRowDataOsd::TableRowDataOsd(unsigned long rowId)
    : QObject(nullptr), m_pNoItem(new QTableWidgetItem(QString::number(rowId + 1), 0)),
      m_pAreaCombo(new CustomComboBox), m_pContentCombo(new CustomComboBox), m_pContentEdit(new CustomLineEdit),
      m_nRowId(rowId)
{
    m_pAreaCombo->setView(new QListView(m_pAreaCombo));
    // The choice is editable but never adds typed text as an item, so free text lives only in the
    // edit and in m_strContent.
    m_pContentCombo->setEditable(true);
    m_pContentCombo->setInsertPolicy(QComboBox::NoInsert);
    m_pContentCombo->setView(new QListView(m_pContentCombo));
    // The row's own edit replaces the default one, so pressing it also selects the row.
    m_pContentCombo->setLineEdit(m_pContentEdit);

    connect(m_pAreaCombo, &CustomComboBox::pressed, this, &TableRowDataOsd::onRowPressed);
    connect(m_pContentCombo, &CustomComboBox::pressed, this, &TableRowDataOsd::onRowPressed);
    connect(m_pContentEdit, &CustomLineEdit::pressed, this, &TableRowDataOsd::onRowPressed);
    connect(m_pContentEdit, &QLineEdit::editingFinished, this, &TableRowDataOsd::onContentEdited);
    // Remembers what was typed; slotContentChanged reads it when the editable choice matches typed
    // text to an item.
    connect(m_pContentEdit, &QLineEdit::textEdited, this, [this](const QString& strText) {
        m_strTyped = strText;
        m_bTyped = true;
    });
    // Opening the list starts a pick, so earlier typing no longer counts.
    connect(m_pContentCombo, &CustomComboBox::popup_opening, this, [this]() { m_bTyped = false; });
    connect(m_pContentCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TableRowDataOsd::slotContentChanged);
}

// The item and the choices belong to the table once the row is in it; a row never put into a
// table still owns them.
TableRowDataOsd::~TableRowDataOsd()
{
    if (!m_pNoItem->tableWidget())
        delete m_pNoItem;
    if (!m_pAreaCombo->parent())
        delete m_pAreaCombo;
    // The edit belongs to the content choice since setLineEdit, so it goes with it.
    if (!m_pContentCombo->parent())
        delete m_pContentCombo;
}

void TableRowDataOsd::InitAreaCombo(unsigned int nCount)
{
    m_pAreaCombo->clear();
    // The empty first item stands for no area, and each area item carries its 0-based index, e.g.
    // "Area3" has data 2.
    m_pAreaCombo->addItem(QString(), -1);
    for (unsigned int i = 0; i < nCount; ++i)
        m_pAreaCombo->addItem(tr("Area%1").arg(i + 1), i);
    m_pAreaCombo->setCurrentIndex(0);
}

void TableRowDataOsd::InitContentCombo(const unsigned int* pCodes, unsigned int nCount)
{
    // Disconnected while refilling, so clearing and the first added item, which becomes current,
    // report no content change.
    disconnect(m_pContentCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &TableRowDataOsd::slotContentChanged);
    m_pContentCombo->clear();
    for (unsigned int i = 0; i < nCount; ++i) {
        const QString strText = ContentTypeText(pCodes[i]);
        if (!strText.isEmpty())
            m_pContentCombo->addItem(strText, static_cast<int>(pCodes[i]));
    }
    connect(m_pContentCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TableRowDataOsd::slotContentChanged);
}

void TableRowDataOsd::Clear()
{
    m_pAreaCombo->clear();
    m_pContentCombo->clear();
    m_pContentCombo->setCurrentIndex(-1);
}

void TableRowDataOsd::onRowPressed()
{
    emit signalSelectRow(static_cast<int>(m_nRowId));
}

void TableRowDataOsd::KeepAsFreeText(const QString& strText)
{
    // The index goes to -1 first, since that empties the edit; the text is set after it.
    m_pContentCombo->setCurrentIndex(-1);
    m_pContentEdit->setText(strText);
}

void TableRowDataOsd::slotContentChanged()
{
    const int nIndex = m_pContentCombo->currentIndex();
    // No current item (after Clear or KeepAsFreeText) is no choice and reports nothing.
    if (nIndex < 0)
        return;
    // The flag is read and cleared first, so a later change without new typing counts as a pick.
    const bool bTyped = m_bTyped;
    m_bTyped = false;
    // Any item but the custom entry is taken as it is: its label becomes the content.
    if (nIndex != m_pContentCombo->findData(kCustomType)) {
        m_strContent = m_pContentCombo->currentText();
        emit signalContentChanged();
        return;
    }
    const QString strItem = m_pContentCombo->itemText(nIndex);
    if (bTyped) {
        // The operator typed the custom entry's own text and the choice took it for the entry:
        // it is the row's free text, kept as typed and reported like any other.
        const QString strText = m_strTyped.compare(strItem, Qt::CaseInsensitive) == 0 ? m_strTyped : strItem;
        // The typed spelling is kept when it differs only in case, e.g. typing "<custom>" keeps
        // "<custom>" rather than "<Custom>". A signal goes out only when the text differs from the
        // last accepted one.
        const bool bChanged = strText != m_strContent;
        m_strContent = strText;
        KeepAsFreeText(strText);
        if (bChanged)
            emit signalContentChanged();
        return;
    }
    // The operator types the custom text now; a previous free text comes back to edit, also when
    // that text is the custom entry's own (which the choice takes again as the edit finishes).
    const bool bFreeText = m_strContent.compare(strItem, Qt::CaseInsensitive) == 0 ||
                           m_pContentCombo->findText(m_strContent, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0;
    // The custom entry is never left current: the choice is emptied so the operator types into the
    // edit.
    m_pContentCombo->setCurrentIndex(-1);
    // The earlier text comes back only when it was free text; after "<Date & Time>" the edit stays
    // empty.
    if (bFreeText)
        m_pContentEdit->setText(m_strContent);
}

void TableRowDataOsd::onContentEdited()
{
    // The choice has taken what was typed by now; later changes of it are picks.
    m_bTyped = false;
    const QString strText = m_pContentCombo->currentText();
    // Leaving the edit with unchanged text reports nothing.
    if (strText == m_strContent)
        return;
    m_strContent = strText;
    // Text that matches no item exactly, case included, is free text, and the choice is left
    // without a current item.
    if (m_pContentCombo->findText(strText, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        KeepAsFreeText(strText);
    } else if (m_pContentCombo->findData(kCustomType) != 0) {
        KeepAsFreeText(strText);
    }
    emit signalContentChanged();
}
