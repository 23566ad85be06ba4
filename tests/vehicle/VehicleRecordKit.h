#pragma once
// What the record tab tests share: the clock their tabs read, pictures made on the spot,
// buttons found by their texts (the style sheet's names are not unique), the items of a query
// condition as text, and an export driven through the tab's file chooser and finish box.

#include "UiWatch.h"
#include "vehicle_recordquery.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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

// Sets the conditions both record tabs have, by widget; the province is an index of its box.
// Returns the text of the box's first province, which the condition rows name "<province>".
inline QString FillConditions(VehicleRecordQuery& tab, const QString& strName, int nProvince, const QString& strPlate,
                              int nVehicleType, int nPlateColor, int nVehicleColor)
{
    auto* pProvince = tab.findChild<QComboBox*>("oplateBox");
    tab.findChild<QLineEdit*>("oNameEdit")->setText(strName);
    pProvince->setCurrentIndex(nProvince);
    tab.findChild<QLineEdit*>("oPlatelineEdit")->setText(strPlate);
    tab.findChild<QComboBox*>("oVehicleTypeBox")->setCurrentIndex(nVehicleType);
    tab.findChild<QComboBox*>("oPlateCorBox")->setCurrentIndex(nPlateColor);
    tab.findChild<QComboBox*>("oVehicleCorBox")->setCurrentIndex(nVehicleColor);
    return pProvince->itemText(1);
}

// The items a search of the clock's day sends: its start and end, lstItems (with "<province>"
// standing for strProvince), then the closing item.
inline QStringList DayItems(const QDate& day, QStringList lstItems, const QString& strProvince)
{
    for (QString& strItem : lstItems)
        strItem.replace(QLatin1String("<province>"), strProvince);
    QStringList lstExpected{QStringLiteral("1,3,%1").arg(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch()),
                            QStringLiteral("1,4,%1").arg(QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch())};
    lstExpected << lstItems << QStringLiteral("1,7,");
    return lstExpected;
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
