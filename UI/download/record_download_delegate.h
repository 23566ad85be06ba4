#pragma once
// Paints every cell of the download table from the task rows: channel and file, start and end,
// progress bar and status, and the row's button images.

#include "static_text_cache.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <memory>

class DownloadTaskItem;
class QProgressBar;

class RecordDownloadDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    RecordDownloadDelegate(QList<DownloadTaskItem*>* tasks, QObject* parent = nullptr);
    ~RecordDownloadDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The span and progress columns ask for the width their texts take in the view's font, so
    // the table can be made wide enough for whole dates and status words.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The image of a button column (4 to 7) for a status, under the mouse or not; empty when the
    // cell shows none.
    static QString ButtonImage(int nColumn, int nStatus, bool bHover);
    // The tooltip of that button; empty when the cell shows none.
    static QString ButtonTip(int nColumn, int nStatus);
    // The status line under the bar; empty for an unknown status.
    static QString StatusText(int nStatus);
    // The two lines of the span column: "Start Time:" and "End Time:", each with its local time.
    static QString StartLine(const DownloadTaskItem& item);
    static QString EndLine(const DownloadTaskItem& item);

private:
    void PaintContent(QPainter* painter, const QStyleOptionViewItem& option, int nColumn,
                      const DownloadTaskItem& item) const;
    // The bar of a progress, drawn by the style once per size and value and kept: the rows of
    // a list share a handful of values, and the style's bar costs more than the rest of a row.
    QPixmap BarPicture(const QSize& size, int nProgress, const QFont& font, qreal dRatio) const;

    // the task window's rows (not owned)
    QList<DownloadTaskItem*>* m_pTasks;
    // one bar widget lent to the style for every bar it draws
    mutable std::unique_ptr<QProgressBar> m_pBar;
    mutable QHash<quint64, QPixmap> m_hashBars;
    mutable QFont m_fontBars;
    mutable StaticTextCache m_texts;
};
