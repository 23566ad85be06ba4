// The texts both record tabs share (the total, the table's column titles, the export's finish
// box and the exported file's header) show in the language installed on either tab, not only
// on the tab whose class they are filed under for the translators.

#include "TestMain.h"
#include "TextTranslator.h"
#include "UiWatch.h"
#include "VehicleRecordKit.h"
#include "csv_reader.h"
#include "my_messag_box.h"
#include "vehicle_recordalarm.h"
#include "vehicle_recordpassing.h"

#include "TestSite.h"

#include "SimControl.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::LoggedInSite;
using testsupport::TextTranslator;

namespace vehiclerecordlanguage {

using TabMaker = std::function<VehicleRecordQuery*()>;

// Returns the horizontal header's title for each column, in column order, so a test can look for a
// translated title without depending on where it sits.
QStringList HeaderTexts(QTableWidget* pTable)
{
    QStringList lst;
    for (int i = 0; i < pTable->columnCount(); ++i)
        lst << pTable->horizontalHeaderItem(i)->text();
    return lst;
}

} // namespace vehiclerecordlanguage

// Registers TabMaker with Qt's type system so it can be a data column and each row of sharedTexts
// builds its own kind of tab.
Q_DECLARE_METATYPE(vehiclerecordlanguage::TabMaker)

using namespace vehiclerecordlanguage;

class TestVehicleRecordLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sharedTexts_data();
    void sharedTexts();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<QTemporaryDir> m_pDir;
};

void TestVehicleRecordLanguage::init()
{
    // The clock is installed before any tab exists; cleanup clears it again with an empty function
    // so no other test inherits it.
    VehicleRecordQuery::SetClock([]() { return vehiclerecordkit::Now(); });
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
}

void TestVehicleRecordLanguage::cleanup()
{
    // The shared message box instance is deleted and the temporary folder removed before the site
    // goes, so every row starts with no box, no files and a fresh login.
    testsupport::StopWatching();
    VehicleRecordQuery::SetFileChooser({});
    VehicleRecordQuery::SetClock({});
    MyMessagBox::DelInstance();
    m_pDir.reset();
    m_pSite.reset();
}

void TestVehicleRecordLanguage::sharedTexts_data()
{
    QTest::addColumn<TabMaker>("makeTab");
    QTest::newRow("alarm records") << TabMaker([]() -> VehicleRecordQuery* { return new VehicleRecordAlarm; });
    QTest::newRow("passing records") << TabMaker([]() -> VehicleRecordQuery* { return new VehicleRecordPassing; });
}

void TestVehicleRecordLanguage::sharedTexts()
{
    QFETCH(TabMaker, makeTab);
    // The translator must be in place before the tab is built, because the total label and column
    // titles checked below are set when the tab is constructed. Every entry is filed under
    // VehicleRecordQuery, the shared base, so both the alarm row and the passing row have to pick
    // them up.
    TextTranslator translator({{"VehicleRecordQuery", "Total 0", QStringLiteral("共 0 条")},
                               {"VehicleRecordQuery", "Plate No.", QStringLiteral("车牌号码")},
                               {"VehicleRecordQuery", "Snapshot Time", QStringLiteral("抓拍时间")},
                               {"VehicleRecordQuery", "Export finished.", QStringLiteral("导出完成。")}});
    std::unique_ptr<VehicleRecordQuery> pTab(makeTab());

    QCOMPARE(pTab->findChild<QLabel*>("labelTotal")->text(), QStringLiteral("共 0 条"));
    const QStringList lstShown = HeaderTexts(pTab->findChild<QTableWidget*>("tableWidget"));
    QVERIFY2(lstShown.contains(QStringLiteral("车牌号码")), qPrintable(lstShown.join('|')));
    QVERIFY2(lstShown.contains(QStringLiteral("抓拍时间")), qPrintable(lstShown.join('|')));

    // A camera name that matches no record makes the export write only the header row, which is
    // the single row checked below.
    pTab->findChild<QLineEdit*>("oNameEdit")->setText("no such camera");
    const QString strCsv = m_pDir->filePath("records.csv");
    QCOMPARE(vehiclerecordkit::Export(*pTab, strCsv), QStringLiteral("导出完成。"));
    QList<QStringList> lstRows;
    QVERIFY(CsvReader::ReadFile(strCsv, lstRows));
    QCOMPARE(lstRows.size(), 1);
    // In the header, index 1 is the plate number title and index 7 is the snapshot time title, the
    // two that are translated here.
    QCOMPARE(lstRows.first().value(1), QStringLiteral("车牌号码"));
    QCOMPARE(lstRows.first().value(7), QStringLiteral("抓拍时间"));
    // Titles the translation does not know stay in English.
    QCOMPARE(lstRows.first().value(2), QStringLiteral("Plate Color"));
}

TORVEL_TEST_MAIN(TestVehicleRecordLanguage)
#include "tst_vehicle_record_language.moc"
