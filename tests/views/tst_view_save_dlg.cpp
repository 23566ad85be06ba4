// The save-view dialog: what the current item offers, switching between overwriting and a new
// name, the name's rules, and the result the caller reads.

#include "TestMain.h"
#include "view_save_dlg.h"

#include "UiWatch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::Messages;
using testsupport::WhenShown;

namespace {

// Finds each control by object name and type; a pointer is null when no such child exists. form()
// checks all five before the other tests dereference them without checking.
struct SaveForm
{
    explicit SaveForm(ViewSaveDlg* pDlg)
        : btnSave(pDlg->findChild<QRadioButton*>(QStringLiteral("btnSave"))),
          btnSaveAs(pDlg->findChild<QRadioButton*>(QStringLiteral("btnSaveAs"))),
          edtName(pDlg->findChild<QLineEdit*>(QStringLiteral("oViewName"))),
          btnOk(pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))),
          btnCancel(pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel")))
    {
    }
    QRadioButton* btnSave;
    QRadioButton* btnSaveAs;
    QLineEdit* edtName;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

} // namespace

class TestViewSaveDlg : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_pMessages.reset(new Messages); }
    // Runs after every test function: StopWatching comes first, then the message collector is
    // dropped. init builds a new collector, so each test sees only the messages its own dialog
    // raised.
    void cleanup()
    {
        testsupport::StopWatching();
        m_pMessages.reset();
    }

    void form();
    void noCurrentItemOnlySavesAs_data();
    void noCurrentItemOnlySavesAs();
    void currentItemOverwritesAtOnce();
    void switchingChoiceKeepsName();
    void nameRules_data();
    void nameRules();
    void cancelSavesNothing_data();
    void cancelSavesNothing();

private:
    std::unique_ptr<Messages> m_pMessages;
};

// Reads the dialog before SetCurName is called, so these are the construction defaults.
void TestViewSaveDlg::form()
{
    ViewSaveDlg dlg;
    SaveForm f(&dlg);
    QVERIFY(f.btnSave && f.btnSaveAs && f.edtName && f.btnOk && f.btnCancel);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Save View"));
    QCOMPARE(f.btnSave->text(), QStringLiteral("Save"));
    QCOMPARE(f.btnSaveAs->text(), QStringLiteral("Save As"));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Name"));
    // Equal minimum and maximum widths give the name field a fixed width of 200 pixels.
    QCOMPARE(f.edtName->minimumWidth(), 200);
    QCOMPARE(f.edtName->maximumWidth(), 200);
    // Nothing is chosen before the caller states the current item.
    QVERIFY(!f.btnSave->isChecked());
    QVERIFY(!f.btnSaveAs->isChecked());
}

// Both 0 and -1 count as no current item, so Save is unavailable for either one.
void TestViewSaveDlg::noCurrentItemOnlySavesAs_data()
{
    QTest::addColumn<qlonglong>("lId");
    QTest::newRow("id 0") << 0LL;
    QTest::newRow("id -1") << -1LL;
}

void TestViewSaveDlg::noCurrentItemOnlySavesAs()
{
    QFETCH(qlonglong, lId);
    ViewSaveDlg dlg;
    SaveForm f(&dlg);
    // With no current item, the name passed in is dropped. The field stays empty, and the Save
    // caption gets no name in brackets (compare "Save (North gate)" for id 5).
    dlg.SetCurName(lId, QStringLiteral("Ignored"));
    QVERIFY(!f.btnSave->isEnabled());
    QCOMPARE(f.btnSave->text(), QStringLiteral("Save"));
    QVERIFY(f.btnSaveAs->isChecked());
    QVERIFY(f.edtName->isEnabled());
    QVERIFY(f.edtName->text().isEmpty());

    // The dialog is shown without exec, so each click runs at once and the spy can count finished.
    dlg.show();
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    // OK with an empty name keeps the dialog open: finished is not emitted and exactly one message
    // of kind 0 is raised.
    f.btnOk->click();
    QCOMPARE(spyFinished.count(), 0);
    QCOMPARE(m_pMessages->All(), QStringList{"The name cannot be empty."});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});

    // After text is typed, the same OK accepts. GetSaveAsName then returns true and hands back the
    // typed name.
    QTest::keyClicks(f.edtName, QStringLiteral("Lobby"));
    f.btnOk->click();
    QCOMPARE(spyFinished.count(), 1);
    QCOMPARE(spyFinished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QString strName;
    QVERIFY(dlg.GetSaveAsName(strName));
    QCOMPARE(strName, QStringLiteral("Lobby"));
}

// A positive id makes overwriting the default: Save is enabled and checked, its caption carries
// the name, and the name field is disabled.
void TestViewSaveDlg::currentItemOverwritesAtOnce()
{
    ViewSaveDlg dlg;
    SaveForm f(&dlg);
    dlg.SetCurName(5, QStringLiteral("North gate"));
    QCOMPARE(f.btnSave->text(), QStringLiteral("Save (North gate)"));
    QVERIFY(f.btnSave->isEnabled());
    QVERIFY(f.btnSave->isChecked());
    QVERIFY(!f.btnSaveAs->isChecked());
    QVERIFY(!f.edtName->isEnabled());
    // WhenShown clicks OK once exec has shown the dialog, so exec returns Accepted.
    WhenShown<ViewSaveDlg>([](ViewSaveDlg* pDlg) { SaveForm(pDlg).btnOk->click(); });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QString strName = QStringLiteral("untouched");
    // When overwriting, GetSaveAsName returns false and leaves its argument alone, which the
    // "untouched" value proves.
    QVERIFY(!dlg.GetSaveAsName(strName));
    QCOMPARE(strName, QStringLiteral("untouched"));
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestViewSaveDlg::switchingChoiceKeepsName()
{
    ViewSaveDlg dlg;
    SaveForm f(&dlg);
    dlg.SetCurName(3, QStringLiteral("Yard"));
    dlg.show();
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    // Choosing Save As enables the field, and choosing Save disables it again without clearing it.
    // The typed "Yard 2" survives both switches.
    f.btnSaveAs->click();
    QVERIFY(f.btnSaveAs->isChecked());
    QVERIFY(!f.btnSave->isChecked());
    QVERIFY(f.edtName->isEnabled());
    QTest::keyClicks(f.edtName, QStringLiteral("Yard 2"));
    f.btnSave->click();
    QVERIFY(f.btnSave->isChecked());
    QVERIFY(!f.edtName->isEnabled());
    QCOMPARE(f.edtName->text(), QStringLiteral("Yard 2"));
    f.btnSaveAs->click();
    QCOMPARE(f.edtName->text(), QStringLiteral("Yard 2"));
    QString strName;
    // GetSaveAsName reflects the current choice even before OK; here Save As is checked.
    QVERIFY(dlg.GetSaveAsName(strName));
    QCOMPARE(strName, QStringLiteral("Yard 2"));

    // Overwriting needs no name.
    f.edtName->clear();
    // With Save checked, the empty field is not checked at all: OK closes the dialog and raises no
    // message.
    f.btnSave->click();
    f.btnOk->click();
    QCOMPARE(spyFinished.count(), 1);
    QVERIFY(!dlg.GetSaveAsName(strName));
    QVERIFY(m_pMessages->All().isEmpty());
}

// Names are taken as typed. Spaces-only text comes back untrimmed, every punctuation mark is
// accepted, and the field keeps at most 20 characters.
void TestViewSaveDlg::nameRules_data()
{
    QTest::addColumn<QString>("strTyped");
    QTest::addColumn<QString>("strName");
    QTest::newRow("spaces only, not trimmed") << "   "
                                              << "   ";
    QTest::newRow("any character") << "a/b:c*?<>|%&\""
                                   << "a/b:c*?<>|%&\"";
    QTest::newRow("20 characters") << QString(20, QLatin1Char('n')) << QString(20, QLatin1Char('n'));
    // Typing 25 'n' characters keeps only the first 20, matching the tooltip's "1 to 20
    // characters".
    QTest::newRow("21st not taken") << QString(25, QLatin1Char('n')) << QString(20, QLatin1Char('n'));
}

void TestViewSaveDlg::nameRules()
{
    QFETCH(QString, strTyped);
    QFETCH(QString, strName);
    ViewSaveDlg dlg;
    SaveForm f(&dlg);
    QCOMPARE(f.edtName->toolTip(), QStringLiteral("1 to 20 characters"));
    // -1 with an empty name leaves Save As as the only choice, so the result is exactly what was
    // typed.
    dlg.SetCurName(-1, QString());
    // The lambda captures strTyped by value because it runs later, when exec shows the dialog.
    WhenShown<ViewSaveDlg>([strTyped](ViewSaveDlg* pDlg) {
        SaveForm form(pDlg);
        QTest::keyClicks(form.edtName, strTyped);
        form.btnOk->click();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QString strOut;
    QVERIFY(dlg.GetSaveAsName(strOut));
    QCOMPARE(strOut, strName);
}

// Cancel and the title-bar close must both end as Rejected without raising a message.
void TestViewSaveDlg::cancelSavesNothing_data()
{
    QTest::addColumn<bool>("bTitleClose");
    QTest::newRow("cancel") << false;
    QTest::newRow("title bar close") << true;
}

void TestViewSaveDlg::cancelSavesNothing()
{
    QFETCH(bool, bTitleClose);
    ViewSaveDlg dlg;
    dlg.SetCurName(-1, QString());
    WhenShown<ViewSaveDlg>([bTitleClose](ViewSaveDlg* pDlg) {
        // OnCloseWindow is called directly to stand for the title-bar close.
        if (bTitleClose)
            pDlg->OnCloseWindow();
        else
            SaveForm(pDlg).btnCancel->click();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(m_pMessages->All().isEmpty());
}

TORVEL_TEST_MAIN(TestViewSaveDlg)
#include "tst_view_save_dlg.moc"
