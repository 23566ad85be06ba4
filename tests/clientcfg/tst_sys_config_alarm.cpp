// The alarm sound page: fields it does not show travel through a save, values it does not offer
// are kept, the playback spans are clamped only when edited, and Browse places the chosen sound
// beside the current one without replacing a different file.

#include "TestMain.h"
#include "clientcfg_test_kit.h"
#include "sys_config_alarm.h"

#include "custom_edit.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "SvcTypes.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using cfgtest::Store;
using cfgtest::Stored;

namespace {

void WriteFile(const QString& strPath, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next file chooser with strFile.
void AnswerFile(const QString& strFile)
{
    testsupport::WhenShown<QFileDialog>([strFile](QFileDialog* pChooser) {
        // Typed as the operator does: the dialog then reads the whole path, whatever folder it
        // shows.
        pChooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(strFile);
        static_cast<QDialog*>(pChooser)->accept();
    });
}

// The motion-detection sound field: the first of the five per-kind fields.
QLineEdit* MotionField(QWidget* pPage)
{
    return pPage->findChild<QWidget*>(QStringLiteral("oTorvelPart"))->findChildren<QLineEdit*>(
        QStringLiteral("editPublic")).value(0);
}

QPushButton* MotionBrowse(QWidget* pPage)
{
    return cfgtest::ButtonWithText(pPage->findChild<QWidget*>(QStringLiteral("oTorvelPart")),
                                   QStringLiteral("Browse..."));
}

} // namespace

class TestSysConfigAlarm : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        testsupport::StopWatching();
        SimControl::ClearFaults();
    }

    // Reserved fields and values the page has no button for survive an edit of another field.
    void unshownValuesSurvive_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("changeRepeat");
        QTest::newRow("repeat count changed") << 1 << 0 << true;
        QTest::newRow("count 2 and kind 5 kept") << 2 << 5 << false;
    }

    void unshownValuesSurvive()
    {
        QFETCH(int, repeat);
        QFETCH(int, kind);
        QFETCH(bool, changeRepeat);
        testsupport::TestSite site;
        CAlarmParam stored;
        stored.m_nReserved1 = 7;
        stored.m_nReserved2 = 9;
        stored.m_nRepeatTimes = repeat;
        stored.m_nSoundType = kind;
        QCOMPARE(Store(SYS_CFG_ALARM, stored), 0);
        SysConfigAlarm page(nullptr);
        page.show();
        CAlarmParam expected = stored;
        if (changeRepeat) {
            QTest::mouseClick(page.findChild<QRadioButton*>(QStringLiteral("rbtnTimes_3")), Qt::LeftButton);
            expected.m_nRepeatTimes = 3;
        } else {
            // Something else changes, so that the record is written.
            page.findChild<CustomEdit*>(QStringLiteral("oAlarmUpT"))->setText(QStringLiteral("20"));
            expected.m_nPlayBefore = 20;
        }
        QCOMPARE(page.SaveConfig(), 0);
        QCOMPARE(Stored<CAlarmParam>(SYS_CFG_ALARM), expected);
    }

    void playbackSpans()
    {
        testsupport::TestSite site;
        CAlarmParam stored;
        stored.m_nPlayAfter = 90000;
        QCOMPARE(Store(SYS_CFG_ALARM, stored), 0);
        SysConfigAlarm page(nullptr);
        page.show();
        auto* pAfter = page.findChild<CustomEdit*>(QStringLiteral("oAlarmDnT"));
        auto* pBefore = page.findChild<CustomEdit*>(QStringLiteral("oAlarmUpT"));
        QCOMPARE(pAfter->text(), QStringLiteral("90000"));
        SimControl::ResetCallCounts();
        QCOMPARE(page.SaveConfig(), 0);
        QCOMPARE(SimControl::CallCount("SetSysConfig"), 0);

        pBefore->setFocus();
        pBefore->selectAll();
        QTest::keyClicks(pBefore, QStringLiteral("999999"));
        QCOMPARE(pBefore->text(), QStringLiteral("99999"));
        QTest::keyClick(pBefore, Qt::Key_Return);
        QCOMPARE(pBefore->text(), QStringLiteral("86400"));
        QCOMPARE(page.SaveConfig(), 0);
        CAlarmParam expected = stored;
        expected.m_nPlayBefore = 86400;
        QCOMPARE(Stored<CAlarmParam>(SYS_CFG_ALARM), expected);
    }

    void browsePlacesTheSound_data()
    {
        QTest::addColumn<QString>("current");  // relative to the work folder; "" none
        QTest::addColumn<QByteArray>("there"); // content of a same-named file already there
        QTest::addColumn<QString>("placed");   // "" the field is unchanged; "@data/" the data folder
        QTest::newRow("new") << "target/current.wav" << QByteArray() << "target/alarm.wav";
        QTest::newRow("identical") << "target/current.wav" << QByteArray("sound") << "target/alarm.wav";
        QTest::newRow("different same-named") << "target/current.wav" << QByteArray("other")
                                              << "target/alarm(1).wav";
        QTest::newRow("no current file") << "" << QByteArray() << "@data/sound/alarm.wav";
        QTest::newRow("unwritable folder") << "blocker/inside/current.wav" << QByteArray() << "";
    }

    void browsePlacesTheSound()
    {
        QFETCH(QString, current);
        QFETCH(QByteArray, there);
        QFETCH(QString, placed);
        testsupport::TestSite site;
        QTemporaryDir work;
        const QString strWork = work.path() + QLatin1Char('/');
        WriteFile(strWork + QStringLiteral("pick/alarm.wav"), "sound");
        // A plain file where a folder would have to be: nothing can be written below it.
        WriteFile(strWork + QStringLiteral("blocker"), "file");
        if (!there.isEmpty())
            WriteFile(strWork + QStringLiteral("target/alarm.wav"), there);
        CAlarmParam stored;
        stored.m_strMotionWav = current.isEmpty() ? std::string() : (strWork + current).toStdString();
        QCOMPARE(Store(SYS_CFG_ALARM, stored), 0);

        SysConfigAlarm page(nullptr);
        page.show();
        QLineEdit* pField = MotionField(&page);
        const QString strBefore = pField->text();
        AnswerFile(strWork + QStringLiteral("pick/alarm.wav"));
        QTest::mouseClick(MotionBrowse(&page), Qt::LeftButton);

        if (placed.isEmpty()) {
            QCOMPARE(pField->text(), strBefore);
            return;
        }
        const QString strExpected = placed.startsWith(QLatin1String("@data/"))
                                        ? QDir(CCommonUtil::GetDefaultDataPath()).filePath(placed.mid(6))
                                        : strWork + placed;
        QCOMPARE(QDir::fromNativeSeparators(pField->text()), QDir::cleanPath(strExpected));
        QCOMPARE(ReadFile(strExpected), QByteArray("sound"));
        if (!there.isEmpty())
            QCOMPARE(ReadFile(strWork + QStringLiteral("target/alarm.wav")), there);
    }
};

TORVEL_TEST_MAIN(TestSysConfigAlarm)
#include "tst_sys_config_alarm.moc"
