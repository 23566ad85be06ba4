#pragma once
// Which texts of a list do not fit their columns: a header, or a cell of the first rows, whose
// text is wider than its column leaves room for. An empty list means every date, time, length and
// name is shown whole. Sizes are judged under the client's own font and style sheet (ClientStyle).

#include "app_lifecycle.h"
#include "login_dlg.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QTreeView>

inline QStringList CutTexts(const QTableWidget* pTable, int nRows = 20)
{
    // the room a view keeps between a cell's edges and its text
    const int kMargins = 8;
    QStringList lstCut;
    const QFontMetrics fm(pTable->font());
    const QFontMetrics fmHeader(pTable->horizontalHeader()->font());
    for (int col = 0; col < pTable->columnCount(); ++col) {
        const int nWidth = pTable->columnWidth(col);
        if (const QTableWidgetItem* pHeader = pTable->horizontalHeaderItem(col)) {
            if (fmHeader.horizontalAdvance(pHeader->text()) + kMargins > nWidth)
                lstCut << QStringLiteral("header: %1").arg(pHeader->text());
        }
        for (int row = 0; row < qMin(nRows, pTable->rowCount()); ++row) {
            const QTableWidgetItem* pItem = pTable->item(row, col);
            if (pItem && fm.horizontalAdvance(pItem->text()) + kMargins > nWidth)
                lstCut << QStringLiteral("%1,%2: %3").arg(row).arg(col).arg(pItem->text());
        }
    }
    return lstCut;
}

// Which column headers of a table or tree an operator does not read whole as the view shows now: a
// section narrower than its header needs, or one that runs past the view's right edge. An empty
// list means every header reads whole without scrolling.
inline QStringList CutHeaders(const QAbstractItemView* pView)
{
    const QHeaderView* pHeader = nullptr;
    if (auto* pTable = qobject_cast<const QTableView*>(pView))
        pHeader = pTable->horizontalHeader();
    else if (auto* pTree = qobject_cast<const QTreeView*>(pView))
        pHeader = pTree->header();
    QStringList lstCut;
    if (pHeader == nullptr || pView->model() == nullptr)
        return lstCut;
    const int nRight = pView->viewport()->width();
    for (int col = 0; col < pHeader->count(); ++col) {
        const QString strText = pView->model()->headerData(col, Qt::Horizontal).toString();
        if (pHeader->isSectionHidden(col) || strText.isEmpty())
            continue;
        const int nSize = pHeader->sectionSize(col);
        const int nLeft = pHeader->sectionViewportPosition(col);
        if (pHeader->sectionSizeHint(col) > nSize || nLeft < 0 || nLeft + nSize > nRight)
            lstCut << QStringLiteral("%1 (%2 px at %3 of %4, needs %5)")
                          .arg(strText)
                          .arg(nSize)
                          .arg(nLeft)
                          .arg(nRight)
                          .arg(pHeader->sectionSizeHint(col));
    }
    return lstCut;
}

// Whether an edit shows its whole text, from the first character to the last.
inline bool EditShowsWhole(QLineEdit* pEdit)
{
    const int y = pEdit->height() / 2;
    return pEdit->cursorPositionAt(QPoint(0, y)) == 0 &&
           pEdit->cursorPositionAt(QPoint(pEdit->width() - 1, y)) == pEdit->text().size();
}

// The width of all the columns together.
inline int ColumnsWidth(const QTableWidget* pTable)
{
    int nWidth = 0;
    for (int col = 0; col < pTable->columnCount(); ++col)
        nWidth += pTable->columnWidth(col);
    return nWidth;
}

// The client's font and style sheet for the life of the object: the font, paddings and borders
// the operator's windows are sized under. Given a language code ("Chs"), also that language's
// font and the client's translation into it, as the log-in loads them.
class ClientStyle
{
public:
    explicit ClientStyle(const QString& strLanguage = QString())
        : m_oldFont(QApplication::font()), m_strLanguage(strLanguage)
    {
        QApplication::setFont(
            AppLifecycle::FontForLanguage(strLanguage.isEmpty() ? QStringLiteral("Eng") : strLanguage));
        if (!strLanguage.isEmpty())
            LoginDlg::LoadTranslation(strLanguage);
        m_strSheet = AppLifecycle::ReadStyleSheet(QStringLiteral(TORVEL_STYLE_SHEET));
        qApp->setStyleSheet(m_strSheet);
    }
    bool Loaded() const { return !m_strSheet.isEmpty(); }
    ~ClientStyle()
    {
        qApp->setStyleSheet(QString());
        if (!m_strLanguage.isEmpty())
            LoginDlg::LoadTranslation(QString());
        QApplication::setFont(m_oldFont);
    }
    ClientStyle(const ClientStyle&) = delete;
    ClientStyle& operator=(const ClientStyle&) = delete;

private:
    // the font the tests had before, and the language given
    const QFont m_oldFont;
    const QString m_strLanguage;
    QString m_strSheet;
};
