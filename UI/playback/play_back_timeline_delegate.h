#pragma once
// Paints the timeline rows (one per record source): the recordings as coloured bars, the lock
// range and the tags in the Center row, the clip range in the playing row, the play line and the
// pointer's tip line. It owns no data: it reads the timeline form's fields through pointers the
// form hands it once, and gets the visible window from the ruler.

#include "AvBeans.h"

#include <QColor>
#include <QMap>
#include <QStyledItemDelegate>

class PlayBackTimelineDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit PlayBackTimelineDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void SetData(QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn, int* pPlayTime, int* pCutBegin);
    void SetLockMark(int* pBegin, int* pEnd);
    void SetTagList(RECORDTAG_LIST* pTags);
    // Row 0, 1 or 2 plays for source 1, 2 or 4; anything else marks no row.
    void SetPlaySource(const int& nSource);
    void SetTimeLine(long lCenter, long lSpan);
    void SetRecordType(int nType);

    // The bar colour of a record type.
    static QColor TypeColor(int nType);
    // x of an instant in a row from x1 to x2 for a window of the given centre and span.
    static int TimeToX(int x1, int x2, qint64 lCenter, qint64 lSpan, double dTime);

public slots:
    void GettimeTipPos(double dPos);

private:
    void PaintBars(QPainter* painter, const QRect& bar, int nRow) const;

    // the form's data, not owned
    QMap<RECORD_SRC_E, RECORD_LIST>* m_pRec;
    CHN_ID* m_pChn;
    int* m_pPlayTime;
    int* m_pCutBegin;
    int* m_pLockBegin;
    int* m_pLockEnd;
    RECORDTAG_LIST* m_pRecTagMap;
    // what to show
    int m_nRecordType;
    int m_nPlayRow;
    qint64 m_lCenterTime;
    qint64 m_lShowTime;
    double m_dTipPos;
};
