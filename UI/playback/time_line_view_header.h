#pragma once
// The time ruler above the timeline rows: it owns the visible window (centre and span) and the
// pointer's position, paints the scale, the lock flags, the play mark and the time balloon, and
// lets the operator drag, page and zoom through eleven spans from 5 minutes to 24 hours.

#include "AvBeans.h"

#include <QDate>
#include <QHeaderView>
#include <QList>
#include <QPoint>
#include <QVector>

class TimeLineViewHeader : public QHeaderView
{
    Q_OBJECT

public:
    // One tick of the scale: where it stands and the instant it names.
    struct Tick
    {
        int nX;
        int lTime;
    };

    explicit TimeLineViewHeader(QWidget* parent = nullptr);

    // Levels 0 (5 minutes) to 10 (24 hours); any other level changes nothing.
    void SetZoomLevel(int nLevel);
    // Moves the window's centre; the ruler's day becomes the day of lTime, without date_changed.
    void SetCenterTime(int lTime);
    void SetPlayTime(int lTime);
    // The pointer's x inside the section; 0 or less means none.
    void SetTipPos(int nX);
    int GetTipTime() const;
    int GetBeginTime() const;
    int GetCenterTime() const;
    int GetSpan() const;
    qint64 GetDivisions() const;
    int GetPlayTime() const;
    // The host's locks, read at every paint; null shows no flags.
    void SetLockList(RECORDLOCK_LIST* pList);
    void SetScrollBeyondDay(bool bOn);

    // The ticks of the scale drawn into rect, at whole multiples of the tick interval in the
    // local time of the window's centre.
    QVector<Tick> ScaleTicks(const QRect& rect) const;

    static const QList<qint64>& LevelSpans();
    static const QList<qint64>& LevelDivisions();

signals:
    void timeLineChanged(long lCenterTime, long lShowTime);
    void date_changed(QDate oDate);
    void sigtimeTip(double dPos);
    void sig_repaint();
    void sig_setTipPosOri();
    void click_header();

public slots:
    void onClickLeft();
    void onClickRight();
    void onSetTipPosOri();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    // x of an instant in rect for the flags and the play mark
    int MapX(const QRect& rect, double dTime) const;
    double VisibleStart() const;
    void DayBounds(int& lStart, int& lEnd) const;
    void KeepInsideDay();
    // Steps the day when the centre left it, then repaints and announces the window.
    void FollowDay();
    void Announce();

    // pointer
    QPoint m_ptLastMouse;
    // zoom table and the current window
    QList<qint64> m_lstDivisions;
    double m_dCenterTime;
    int m_nSpan;
    qint64 m_nDivisions;
    // tip, play mark, locks
    double m_dTipPos;
    double m_dTipPosPainted;
    int m_nPlayTime;
    RECORDLOCK_LIST* m_pLockList;
    QList<qint64> m_lstSpans;
    // the day and how far the window may leave it
    QDate m_oDate;
    bool m_bScrollBeyondDay;
};
