#pragma once
// Lays out the columns of a list or tree so that what they show can be read in the client's own
// font, whatever widths the page set:
// - every column is as wide as the page (or the operator, by dragging) made it, and at least as
//   its header text with room for the sort arrow;
// - a column of date-times, times, durations or IP addresses is at least as wide as the widest
//   such text of its first rows and as a typical one ("2026-12-13 23:59:59", "192.168.100.200");
//   other short texts of the first rows are fitted up to a limit, longer ones are elided;
// - what is left of the view's width goes to one stretch column (the last visible one unless the
//   page names another);
// - in a view too narrow for all that, the columns give up what they have beyond their headers,
//   their pictures, their whole dates, times and addresses and their short texts: the stretch
//   column first, then the room kept for an arrow that no header shows, then the page's spare
//   widths and long free texts, so that every header shows; when even that does not fit, the view
//   scrolls sideways instead of cutting.
// TableViewEx and TreeViewEx (with a visible header) fit themselves; other views call Attach().

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAbstractItemModel;
class QAbstractItemView;
class QHeaderView;
class QTimer;

class ColumnFitter : public QObject
{
    Q_OBJECT

public:
    // Attaches a fitter to a table or tree view (once; later calls return the same fitter).
    static ColumnFitter* Attach(QAbstractItemView* pView);
    // The fitter of a view, nullptr when it has none.
    static ColumnFitter* Of(const QAbstractItemView* pView);

    // The column that takes what is left of the width; -1: the last visible column.
    void SetStretchColumn(int nColumn);
    // A text the column must show whole, for columns whose texts the fitter cannot recognise
    // (recording types, names of a known set).
    void SetTypicalText(int nColumn, const QString& strText);
    // A column that never shows a sort arrow although the view sorts (a check column).
    void SetUnsorted(int nColumn, bool bUnsorted = true);
    // The view's model was replaced: fit again from its first rows.
    void ModelChanged();
    // Lays the columns out now (normally done when the view shows and its rows change).
    void Fit();

    // The width a cell's text needs in the view, the cell's margins included.
    static int TextNeed(const QAbstractItemView* pView, const QString& strText);
    // Whether a cell text is of a kind shown whole: a date, a time, a duration or an IP address.
    static bool IsFixedFormText(const QString& strText);

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    explicit ColumnFitter(QAbstractItemView* pView);

    QHeaderView* Header() const;
    void WatchModel();
    void Schedule();
    void OnRowsChanged(int nFirstRow);
    void OnSectionResized(int nColumn, int nOld, int nNew);
    // Sets the widths from what the columns need and the viewport's width: each column its
    // width where there is room, the stretch column what the others leave; in a narrow view the
    // columns give up what they have beyond their least widths before the view scrolls.
    void Lay();
    int StretchColumn() const;
    // Whether a click on the column's header sorts by it, showing the arrow.
    bool SortsBy(int nColumn) const;
    // What a column needs from its header, its typical text and its first rows: the least width,
    // which shows its header, its pictures, its dates, times and addresses and its short texts
    // whole; the width that also shows its longer free texts (up to a limit); and its header with
    // room for a sort arrow that a click may show (0 where none may).
    struct ColumnNeed
    {
        int nLeast;
        int nText;
        int nArrow;
    };
    ColumnNeed Need(int nColumn) const;
    // What a cell text needs, and of which kind it is; measured once per text for the view's
    // font and style.
    struct TextMeasure
    {
        int nNeed;
        bool bFixedForm;
        bool bIp;
    };
    TextMeasure Measure(const QString& strText) const;
    // What a header section's text needs as the header draws it (the arrow's room not included
    // unless the arrow shows); measured once per text and arrow.
    int HeaderNeed(int nColumn, const QString& strHeader) const;

    QAbstractItemView* m_pView;
    QPointer<QAbstractItemModel> m_pModel;
    QTimer* m_pTimer;
    int m_nStretchColumn;
    bool m_bStretchWanted;
    bool m_bStarted;
    bool m_bLaying;
    // Widths set by the page or the operator: each column's least width.
    QHash<int, int> m_hashGiven;
    // Widths found for the columns' texts so far; they only grow, so that columns do not jump
    // while rows come and go.
    QHash<int, ColumnNeed> m_hashNeed;
    QHash<int, QString> m_hashTypical;
    // Cell texts measured so far. Lists that take a row at a time (a live alarm table) are
    // read again whole at every change; the rows already there are looked up, not measured.
    mutable QHash<QString, TextMeasure> m_hashMeasured;
    // Header sections measured so far, by column: the text and whether the arrow showed, and
    // the need found. Live tables fit again at every row they take; their headers stay.
    struct HeaderMeasure
    {
        QString strText;
        bool bArrow;
        int nNeed;
    };
    mutable QHash<int, HeaderMeasure> m_hashHeaderMeasured;
    // Columns the operator dragged: kept as dragged.
    QSet<int> m_setDragged;
    QSet<int> m_setUnsorted;
};
