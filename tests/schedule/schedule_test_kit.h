#pragma once
// What the schedule editor tests share: the four edits of a time range in their screen order,
// typing into one as the operator does, periods written as "hh:mm~hh:mm", and whether a range
// is drawn with the red frame.

#include "time_section.h"

#include "ScheduleBeans.h"

#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QTest>

#include <algorithm>

namespace schedtest {

// Start hour, start minute, end hour, end minute, left to right.
inline QList<QLineEdit*> EditsOf(TimeSection* pSection)
{
    QList<QLineEdit*> lstEdits = pSection->findChildren<QLineEdit*>();
    std::sort(lstEdits.begin(), lstEdits.end(), [pSection](QLineEdit* a, QLineEdit* b) {
        return a->mapTo(pSection, QPoint()).x() < b->mapTo(pSection, QPoint()).x();
    });
    return lstEdits;
}

// Replaces the edit's text by typing the keys (an empty text: deletes it), then presses Return.
inline void TypeInto(QLineEdit* pEdit, const QString& strKeys)
{
    pEdit->setFocus();
    pEdit->selectAll();
    if (strKeys.isEmpty())
        QTest::keyClick(pEdit, Qt::Key_Backspace);
    else
        QTest::keyClicks(pEdit, strKeys);
    QTest::keyClick(pEdit, Qt::Key_Return);
}

// What the range shows, as "hh:mm~hh:mm" from the edits' texts.
inline QString Shown(TimeSection* pSection)
{
    const QList<QLineEdit*> lstEdits = EditsOf(pSection);
    return QStringLiteral("%1:%2~%3:%4")
        .arg(lstEdits[0]->text(), lstEdits[1]->text(), lstEdits[2]->text(), lstEdits[3]->text());
}

// "08:00~12:00" as a stored period; "" as an empty one.
inline tagPlanPeriod Period(const QString& strRange)
{
    tagPlanPeriod p;
    if (strRange.isEmpty())
        return p;
    const QStringList lstEnds = strRange.split(QLatin1Char('~'));
    p.m_strBegin = (lstEnds.at(0) + QStringLiteral(":00")).toStdString();
    p.m_strEnd = (lstEnds.at(1) + QStringLiteral(":00")).toStdString();
    return p;
}

// The frame is drawn along the range's left edge: red only while the range is marked wrong.
inline bool FramedRed(TimeSection* pSection)
{
    const QImage image = pSection->grab().toImage();
    return image.pixelColor(0, image.height() / 2) == QColor(255, 0, 0);
}

} // namespace schedtest
