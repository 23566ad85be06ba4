// The sequence display interval dialog: the form, the interval it gives for what was typed,
// an empty field, and the ways it is left without an interval.

#include "TestMain.h"
#include "multi_seq_edit_dlg.h"

#include "UiWatch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using testsupport::WhenShown;

namespace {

// The helpers find children by object name and give null when the name is missing, so a renamed
// widget makes the caller crash instead of failing cleanly.
QLineEdit* IntervalEdit(MultiSeqEditDlg* pDlg)
{
    return pDlg->findChild<QLineEdit*>(QStringLiteral("oInterval"));
}

QPushButton* Button(MultiSeqEditDlg* pDlg, const char* pszName)
{
    return pDlg->findChild<QPushButton*>(QLatin1String(pszName));
}

} // namespace

class TestMultiSeqEditDlg : public QObject
{
    Q_OBJECT

private slots:
    // This drops any WhenShown callback that is still waiting, so it cannot fire on a dialog in a
    // later row.
    void cleanup() { testsupport::StopWatching(); }

    void form();
    void intervalOfTypedText_data();
    void intervalOfTypedText();
    void emptyFieldIsRefusedWithFive();
    void leavingWithoutInterval_data();
    void leavingWithoutInterval();
};

void TestMultiSeqEditDlg::form()
{
    MultiSeqEditDlg dlg;
    // Equal minimum and maximum sizes mean the dialog cannot be resized. The default interval is
    // "5", and the tooltip names the accepted range of 5 to 300.
    QCOMPARE(dlg.size(), QSize(354, 188));
    QCOMPARE(dlg.minimumSize(), dlg.maximumSize());
    QVERIFY(dlg.windowTitle().isEmpty());
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("lblInterval"))->text(),
             QStringLiteral("Sequence Display Interval(s)"));
    QCOMPARE(IntervalEdit(&dlg)->text(), QStringLiteral("5"));
    QCOMPARE(IntervalEdit(&dlg)->toolTip(), QStringLiteral("5 to 300"));
    // The style sheet's names; the slots stay connected by the form's.
    QVERIFY(Button(&dlg, "btnOk"));
    // The negative check catches a button named with a different case, which the style sheet would
    // not match.
    QVERIFY(!Button(&dlg, "btnOK"));
    QVERIFY(Button(&dlg, "btnCancel"));
    // Both buttons are held at a fixed height of 30.
    for (QPushButton* pButton : {Button(&dlg, "btnOk"), Button(&dlg, "btnCancel")}) {
        QCOMPARE(pButton->minimumHeight(), 30);
        QCOMPARE(pButton->maximumHeight(), 30);
    }
}

void TestMultiSeqEditDlg::intervalOfTypedText_data()
{
    QTest::addColumn<bool>("bTouched");
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<int>("nInterval");
    // "Untouched" confirms the default of 5. The other rows clear the field, type the text and
    // confirm. Values are clamped to 5..300, so "1" becomes 5 and "999" becomes 300. The field
    // keeps at most three digits, so "1234" becomes 123, and it drops letters, so "a7b" becomes 7.
    QTest::newRow("untouched") << false << QString() << 5;
    QTest::newRow("1 corrected up") << true << "1" << 5;
    QTest::newRow("0 corrected up") << true << "0" << 5;
    QTest::newRow("5") << true << "5" << 5;
    QTest::newRow("42") << true << "42" << 42;
    QTest::newRow("300") << true << "300" << 300;
    QTest::newRow("999 corrected down") << true << "999" << 300;
    QTest::newRow("fourth digit not taken") << true << "1234" << 123;
    QTest::newRow("letters not taken") << true << "a7b" << 7;
}

void TestMultiSeqEditDlg::intervalOfTypedText()
{
    QFETCH(bool, bTouched);
    QFETCH(QString, strTyped);
    QFETCH(int, nInterval);
    MultiSeqEditDlg dlg;
    WhenShown<MultiSeqEditDlg>([&](MultiSeqEditDlg* pDlg) {
        if (bTouched) {
            // The field starts with "5", so it is cleared first. Otherwise the typed text would be
            // added to the default instead of replacing it.
            IntervalEdit(pDlg)->clear();
            QTest::keyClicks(IntervalEdit(pDlg), strTyped);
        }
        QTest::mouseClick(Button(pDlg, "btnOk"), Qt::LeftButton);
    });
    QCOMPARE(dlg.exec(), 1);
    QCOMPARE(dlg.GetInterval(), nInterval);
    // The field is rewritten with the interval that was actually used, so typing "999" leaves
    // "300" on view.
    QCOMPARE(IntervalEdit(&dlg)->text(), QString::number(nInterval));
}

void TestMultiSeqEditDlg::emptyFieldIsRefusedWithFive()
{
    MultiSeqEditDlg dlg;
    dlg.show();
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    // An empty field does not close the dialog. The first OK only puts 5 back in the field, and a
    // second OK accepts 5.
    IntervalEdit(&dlg)->clear();
    Button(&dlg, "btnOk")->click();
    QCOMPARE(spyFinished.count(), 0);
    QVERIFY(dlg.isVisible());
    QCOMPARE(IntervalEdit(&dlg)->text(), QStringLiteral("5"));
    // The operator sees the value and confirms it.
    Button(&dlg, "btnOk")->click();
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(spyFinished.at(0).at(0).toInt(), 1);
    QCOMPARE(dlg.GetInterval(), 5);
}

void TestMultiSeqEditDlg::leavingWithoutInterval_data()
{
    QTest::addColumn<bool>("bTitleClose");
    QTest::newRow("cancel") << false;
    QTest::newRow("title bar close") << true;
}

void TestMultiSeqEditDlg::leavingWithoutInterval()
{
    QFETCH(bool, bTitleClose);
    MultiSeqEditDlg dlg;
    WhenShown<MultiSeqEditDlg>([bTitleClose](MultiSeqEditDlg* pDlg) {
        // The field is changed before leaving, but cancel and title-bar close both end exec() with
        // 0, so no interval is taken.
        QTest::keyClicks(IntervalEdit(pDlg), QStringLiteral("0"));
        if (bTitleClose)
            pDlg->OnCloseWindow();
        else
            Button(pDlg, "btnCancel")->click();
    });
    QCOMPARE(dlg.exec(), 0);
}

TORVEL_TEST_MAIN(TestMultiSeqEditDlg)
#include "tst_multi_seq_edit_dlg.moc"
