#pragma once
// What the record tab tests share: the clock their tabs read, pictures made on the spot,
// buttons found by their texts (the style sheet's names are not unique), the items of a query
// condition as text, and an export driven through the tab's file chooser and finish box.

#include "UiWatch.h"
#include "vehicle_recordquery.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace vehiclerecordkit {

// A Sunday afternoon of a leap year, whatever day the test runs on.
inline QDateTime Now()
{
    return QDateTime(QDate(2024, 3, 10), QTime(15, 0, 0));
}

// An encoded PNG of that size.
inline QByteArray Picture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 255));
    QByteArray ba;
    QBuffer buffer(&ba);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ba;
}

inline QPushButton* ButtonByText(QWidget* pRoot, const QString& strText)
{
    for (QPushButton* pBtn : pRoot->findChildren<QPushButton*>())
        if (pBtn->text() == strText)
            return pBtn;
    return nullptr;
}

inline QStringList Items(const CAlarmQueryCond& cond)
{
    QStringList lst;
    for (const CAlarmQueryCondItem& item : cond.items)
        lst << QStringLiteral("%1,%2,%3").arg(item.key).arg(item.op).arg(QString::fromStdString(item.value));
    return lst;
}

// Exports the tab's current conditions to strCsv (fnBefore runs just before the click); returns
// the text of the finish box, empty when none showed.
inline QString Export(VehicleRecordQuery& tab, const QString& strCsv, const std::function<void()>& fnBefore = {})
{
    VehicleRecordQuery::SetFileChooser(
        [strCsv](QWidget*, const QString&, const QString&, const QString&) { return strCsv; });
    auto pAnswer = std::make_shared<QString>();
    testsupport::WhenShown<MyMessagBox>([pAnswer](MyMessagBox* pBox) {
        *pAnswer = pBox->findChild<QLabel*>(QStringLiteral("Poplabel"))->text();
        pBox->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    if (fnBefore)
        fnBefore();
    tab.findChild<QPushButton*>(QStringLiteral("exportBtn"))->click();
    if (!QTest::qWaitFor([&tab]() { return !tab.IsBusy(); }, 20000))
        return QStringLiteral("still busy");
    // The box, when there is one, shows as the task is delivered.
    QTest::qWaitFor([pAnswer]() { return !pAnswer->isEmpty(); }, 300);
    return *pAnswer;
}

} // namespace vehiclerecordkit
