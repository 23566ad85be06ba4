// The maintenance page and the configuration archive behind it: an exported configuration comes
// back after an import and the next start, a foreign file is refused, and the chosen paths are
// used as chosen.

#include "TestMain.h"
#include "clientcfg_test_kit.h"
#include "sysConfig_Maintenance.h"

#include "pop_info.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SvcTypes.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using cfgtest::ButtonWithText;
using cfgtest::Store;
using cfgtest::Stored;

namespace {

// The bar elides this long text, so the tests compare it through Elided rather than as written.
const QString kImported = QStringLiteral(
    "Configuration files imported successfully. The new configuration will take effect after your next login.");

void AnswerFile(const QString& strFile)
{
    // The handler runs later, when the next file dialog appears inside the button click, so the
    // path is captured by value.
    testsupport::WhenShown<QFileDialog>([strFile](QFileDialog* pChooser) {
        // Typed as the operator does: the dialog then reads the whole path, whatever folder it
        // shows.
        pChooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(strFile);
        static_cast<QDialog*>(pChooser)->accept();
    });
}

// The bar shows a long text elided to its width, as the operator sees it.
QString Elided(const QString& strText)
{
    // Passes the text through PopMsg, the same code that builds the shown message, so the expected
    // string is cut the same way without hard-coding where it ends.
    return PopMsg(1, strText, std::string(), -1, std::string()).strMsg;
}

// A program start after an import, in the order the program makes its calls.
void Restart(testsupport::TestSite& site)
{
    QCOMPARE(site.svc()->CleanupService(), 0);
    // The staged import is applied here, between cleanup and start-up. The tests see its effect
    // only after this call.
    QCOMPARE(site.svc()->TakeImportCfgEffect(), 0);
    QCOMPARE(site.svc()->StartupService(), 0);
}

// Only the stream policy varies between records; the display mode is fixed, so two records compare
// equal exactly when their policies match.
CVideoParam VideoWithPolicy(int nPolicy)
{
    CVideoParam video;
    video.m_nStreamPolicy = nPolicy;
    video.m_nDisplayMode = 1;
    return video;
}

} // namespace

class TestSysConfigMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        testsupport::StopWatching();
        SimControl::ClearFaults();
    }

    void exportThenImportRestoresAtNextStart()
    {
        testsupport::TestSite site;
        testsupport::Messages messages;
        QTemporaryDir work;
        // Stores the values to be exported: stream policy 2 and a mail password.
        QCOMPARE(Store(SYS_CFG_VIDEO, VideoWithPolicy(2)), 0);
        CEmailParam mail;
        mail.m_strPassword = "secret";
        QCOMPARE(Store(SYS_CFG_EMAIL, mail), 0);
        sysConfig_Maintenance page(nullptr);

        // A path typed without a suffix; the check below shows that the export adds ".zip".
        AnswerFile(work.path() + QStringLiteral("/backup"));
        QTest::mouseClick(ButtonWithText(&page, QStringLiteral("Export Configuration")), Qt::LeftButton);
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Configuration files exported successfully.")});
        QVERIFY(QFile::exists(work.path() + QStringLiteral("/backup.zip")));

        // Both records are overwritten after the export, so only a working import can bring back
        // policy 2 and the password.
        QCOMPARE(Store(SYS_CFG_VIDEO, VideoWithPolicy(0)), 0);
        QCOMPARE(Store(SYS_CFG_EMAIL, CEmailParam()), 0);
        // Cleared so that the import's message is the first one recorded.
        messages.Clear();
        AnswerFile(work.path() + QStringLiteral("/backup.zip"));
        QTest::mouseClick(ButtonWithText(&page, QStringLiteral("Import Configuration")), Qt::LeftButton);
        QCOMPARE(messages.All().value(0), Elided(kImported));
        QCOMPARE(messages.Kinds(), QList<int>{1});
        // Nothing changes before the next start.
        QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO), VideoWithPolicy(0));

        Restart(site);
        // After the start, both records hold the exported values again.
        QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO), VideoWithPolicy(2));
        QCOMPARE(Stored<CEmailParam>(SYS_CFG_EMAIL), mail);
        // Applied once: a later change survives the start after it.
        QCOMPARE(Store(SYS_CFG_VIDEO, VideoWithPolicy(1)), 0);
        // The import is applied once only: policy 1, stored after the first start, is still there
        // after the second.
        Restart(site);
        QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO), VideoWithPolicy(1));
    }

    void importRefusesAForeignFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Neither content is an archive: one is plain text and one is an empty file.
        QTest::newRow("not a zip") << QByteArray("plain text, not an archive");
        QTest::newRow("empty") << QByteArray();
    }

    void importRefusesAForeignFile()
    {
        QFETCH(QByteArray, content);
        testsupport::TestSite site;
        testsupport::Messages messages;
        QTemporaryDir work;
        // The file has the usual archive name, so the name alone does not get it accepted.
        const QString strPath = work.path() + QStringLiteral("/config_data.zip");
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(Store(SYS_CFG_VIDEO, VideoWithPolicy(2)), 0);
        sysConfig_Maintenance page(nullptr);
        AnswerFile(strPath);
        QTest::mouseClick(ButtonWithText(&page, QStringLiteral("Import Configuration")), Qt::LeftButton);
        // The error text for code 6 is appended to the fixed failure sentence.
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Failed to import configuration files. ")
                                             + TxtErrCode::GetInstance()->GetErrorText(6)});
        QCOMPARE(messages.Kinds(), QList<int>{0});
        // A refused import stages nothing, so the next start keeps policy 2.
        Restart(site);
        QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO), VideoWithPolicy(2));
    }

    // The archive is read from the very file chosen, whatever its name ends in.
    void importUsesTheChosenPath()
    {
        testsupport::TestSite site;
        testsupport::Messages messages;
        QTemporaryDir work;
        QCOMPARE(Store(SYS_CFG_VIDEO, VideoWithPolicy(2)), 0);
        // Exports through the service directly, then the file is renamed so that its name has no
        // suffix.
        QCOMPARE(site.svc()->ExportSysConfig((work.path() + QStringLiteral("/saved.zip")).toStdString()), 0);
        QVERIFY(QFile::rename(work.path() + QStringLiteral("/saved.zip"), work.path() + QStringLiteral("/backup")));
        QCOMPARE(Store(SYS_CFG_VIDEO, VideoWithPolicy(0)), 0);
        sysConfig_Maintenance page(nullptr);
        // The chosen name has no ".zip", yet the import reads this file without adding a suffix.
        AnswerFile(work.path() + QStringLiteral("/backup"));
        QTest::mouseClick(ButtonWithText(&page, QStringLiteral("Import Configuration")), Qt::LeftButton);
        QCOMPARE(messages.All().value(0), Elided(kImported));
        QCOMPARE(messages.Kinds(), QList<int>{1});
        Restart(site);
        QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO), VideoWithPolicy(2));
    }

    void exportKeepsAnyZipSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // A suffix is added only when none is present. ".ZIP" in upper case counts as present, and
        // the proposed name gets ".zip" like any other bare name.
        QTest::newRow("no suffix") << "backup" << "backup.zip";
        QTest::newRow("upper-case suffix") << "backup.ZIP" << "backup.ZIP";
        QTest::newRow("proposed name") << "config_data" << "config_data.zip";
    }

    void exportKeepsAnyZipSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        testsupport::TestSite site;
        testsupport::Messages messages;
        QTemporaryDir work;
        sysConfig_Maintenance page(nullptr);
        AnswerFile(work.path() + QLatin1Char('/') + typed);
        QTest::mouseClick(ButtonWithText(&page, QStringLiteral("Export Configuration")), Qt::LeftButton);
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Configuration files exported successfully.")});
        // The folder holds exactly one file, under the expected name.
        QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList{written});
    }

    void nothingStagedIsNoError()
    {
        testsupport::TestSite site;
        QCOMPARE(site.svc()->CleanupService(), 0);
        // With no import staged, applying the staged configuration still returns 0.
        QCOMPARE(site.svc()->TakeImportCfgEffect(), 0);
        QCOMPARE(site.svc()->StartupService(), 0);
    }
};

TORVEL_TEST_MAIN(TestSysConfigMaintenance)
#include "tst_sys_config_maintenance.moc"
