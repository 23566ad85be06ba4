// The add-preset dialog: what it refuses and what it hands back.

#include "TestMain.h"
#include "live_add_preset.h"

#include "custom_edit.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Drives the add-preset dialog through its OK button on a logged-in simulated site and reads back
// the messages it shows. Each data row types a number and a name, clicks OK, and checks three
// things: whether the dialog accepted and closed, which single message it showed, and what
// GetPreset hands back. Two presets are stored on channel kDome before the dialog opens, so there
// are names to clash with. The other slots check the edits' input limits and what happens when the
// preset list cannot be read.
const CHN_ID kDome = MakeChnId(2, 0);

} // namespace

class TestLiveAddPreset : public QObject
{
    Q_OBJECT

private slots:
    void okChecksNumberNameAndDuplicates_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        const QString strTaken = QStringLiteral("The preset name already exists. Please try another one.");
        QTest::newRow("empty number") << ""
                                      << "Gate" << false << "Preset number ranges from 1 to 255.";
        QTest::newRow("empty name") << "6"
                                    << "" << false << "Please enter the preset name.";
        // Number 5 already carries "Gate", so reusing a name under its own number is no duplicate.
        QTest::newRow("own name again") << "5"
                                        << "Gate" << true << "";
        QTest::newRow("another preset's name") << "6"
                                               << "Gate" << false << strTaken;
        // The duplicate check is expected to be case-sensitive: "gate" passes although "Gate" is
        // stored.
        QTest::newRow("case differs") << "6"
                                      << "gate" << true << "";
        // "Stairs" is not stored by this test. The row expects the logged-in site to hold it
        // already under a number other than 9.
        QTest::newRow("seeded name") << "9"
                                     << "Stairs" << false << strTaken;
        QTest::newRow("Chinese duplicate") << "8"
                                           << "大门" << false << strTaken;
        QTest::newRow("Chinese, new") << "8"
                                      << "后门" << true << "";
        QTest::newRow("free number and name") << "200"
                                              << "Roof" << true << "";
    }

    void okChecksNumberNameAndDuplicates()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        testsupport::LoggedInSite site;
        testsupport::Messages messages;
        // Both stores must return 0, or the duplicate rows test nothing.
        QCOMPARE(site.svc()->PtzSetPreset(kDome, CResourceBean(5, "Gate")), 0);
        QCOMPARE(site.svc()->PtzSetPreset(kDome, CResourceBean(7, "大门")), 0);
        LiveAddPreset dlg;
        dlg.SetChannel(kDome);
        dlg.show();
        dlg.findChild<CustomEdit*>(QStringLiteral("oNumber"))->setText(number);
        dlg.findChild<CustomEdit*>(QStringLiteral("oName"))->setText(name);
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        // Acceptance and visibility are opposites: an accepted dialog has closed, and a refused
        // one stays open for another try.
        QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
        QCOMPARE(dlg.isVisible(), !accepted);
        // A refused row shows exactly its one message, and an accepted row shows none.
        QCOMPARE(messages.All(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!accepted)
            return;
        CResourceBean preset;
        dlg.GetPreset(preset);
        // The number text comes back parsed as an integer, so "200" gives 200.
        QCOMPARE(preset.m_lResId, number.toLongLong());
        QCOMPARE(QString::fromStdString(preset.m_strResName), name);
    }

    void theEditsKeepTheirRules()
    {
        testsupport::LoggedInSite site;
        LiveAddPreset dlg;
        dlg.show();
        auto* pNumber = dlg.findChild<CustomEdit*>(QStringLiteral("oNumber"));
        auto* pName = dlg.findChild<CustomEdit*>(QStringLiteral("oName"));
        QTest::keyClicks(pNumber, QStringLiteral("3000"));
        // The number edit keeps at most three characters, so the fourth typed "0" is dropped.
        QCOMPARE(pNumber->text(), QStringLiteral("300"));
        pNumber->OnEditEnd();
        // Only ending the edit clamps: 300 is above the limit and becomes 255.
        QCOMPARE(pNumber->text(), QStringLiteral("255"));
        QTest::keyClicks(pName, QStringLiteral("Gate:North*Side"));
        // ':' and '*' are refused, and the name stops at ten characters: "GateNorthS".
        QCOMPARE(pName->text(), QStringLiteral("GateNorthS"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Preset"));
    }

    void aListThatCannotBeReadTakesNoName()
    {
        testsupport::LoggedInSite site;
        testsupport::Messages messages;
        // Fails the next preset-list read once, so the dialog has no list to check the name
        // against.
        SimControl::FailNext("PtzGetPresetList", 1, SVC_ERR_PRESET_QUERY);
        LiveAddPreset dlg;
        dlg.SetChannel(kDome);
        dlg.show();
        dlg.findChild<CustomEdit*>(QStringLiteral("oNumber"))->setText(QStringLiteral("9"));
        dlg.findChild<CustomEdit*>(QStringLiteral("oName"))->setText(QStringLiteral("Stairs"));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
        // "Stairs" is a taken name, yet with the list unreadable OK accepts it without a message.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(messages.All().isEmpty());
    }
};

TORVEL_TEST_MAIN(TestLiveAddPreset)
#include "tst_live_add_preset.moc"
