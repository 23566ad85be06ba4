// The member dialog against the demo site's "Watch List": what it shows of a stored member and
// what an unchanged save writes back (gender, date of birth, ID type, custom attributes), the
// photo that is never sent, the order of the checks, and input kept over a failed save.

#include "TestMain.h"
#include "UiWatch.h"
#include "face_libmemberdlg.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <list>
#include <memory>

namespace facememberdlg {

// Shortcut to the CServiceManager singleton through which every helper and test below reads and
// writes the demo site's face libraries.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Scans the list from FaceGetLib(0, ...) for the library named exactly "Watch List" and narrows
// its id to int. It returns -1 when no library matches, which init rejects with its check that the
// id is above 0.
int WatchListId()
{
    std::list<CFaceLibInfo> lstLib;
    Svc()->FaceGetLib(0, lstLib);
    for (const CFaceLibInfo& lib : lstLib) {
        if (lib.m_strName == "Watch List")
            return static_cast<int>(lib.m_lLibId);
    }
    return -1;
}

// Runs one query with a page size of 100, so the lookups below search only the first 100 members.
// The total the call reports is not used.
std::list<CFaceInfo> Members(int nLibId)
{
    CFaceMemberQueryCond cond;
    cond.m_nPageSize = 100;
    int nTotal = 0;
    std::list<CFaceInfo> lstMember;
    Svc()->FaceQueryLib(nLibId, cond, nTotal, lstMember);
    return lstMember;
}

// The stored member of that id, or one with m_lId -1.
CFaceInfo Member(int nLibId, long long lId)
{
    // Each lookup reruns the library query, so a member read after a save shows what the store
    // kept rather than the caller's local copy.
    for (const CFaceInfo& member : Members(nLibId)) {
        if (member.m_lId == lId)
            return member;
    }
    return CFaceInfo();
}

// The first member that has (or lacks) a value for attribute 2.
CFaceInfo MemberWithAttribute2(int nLibId, bool bWith)
{
    // Only the presence of key 2 is tested, so a member whose attribute 2 holds an empty string
    // still counts as having it. When nothing matches, the default member returned lets callers
    // fail on m_lId > 0.
    for (const CFaceInfo& member : Members(nLibId)) {
        if ((member.m_mapCustom.count(2) != 0) == bWith)
            return member;
    }
    return CFaceInfo();
}

// Looks up a child by object name and type anywhere below the dialog. Callers use the result
// directly, so every name used here has to match a widget in the dialog.
template <class T> T* Field(QWidget* pDlg, const char* pszName)
{
    return pDlg->findChild<T*>(QLatin1String(pszName));
}

void PressOk(QWidget* pDlg)
{
    // The click runs the dialog's OK handling synchronously, so checks made right after it already
    // see the messages, the stored member and result().
    Field<QPushButton>(pDlg, "btnOk")->click();
}

} // namespace facememberdlg

using namespace facememberdlg;
using testsupport::LoggedInSite;
using testsupport::Messages;

// Each slot runs between init and cleanup, so every test gets its own logged-in site, its own
// message capture and a freshly looked-up library id.
class TestFaceMemberDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unchangedRoundTrip_data();
    void unchangedRoundTrip();
    void pickedDateIsSaved();
    void editsAreSaved();
    void photoStaysStored();
    void unreadAttributesStayStored();
    void nameIsCheckedFirst();
    void failedSaveKeepsInput();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    // Id of the "Watch List" library, looked up again in init for each test.
    int m_nLib = -1;
};

void TestFaceMemberDlg::init()
{
    m_pSite.reset(new LoggedInSite);
    // On failure QVERIFY returns from init, and QtTest then does not run the test function.
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
    m_nLib = WatchListId();
    QVERIFY(m_nLib > 0);
}

void TestFaceMemberDlg::cleanup()
{
    // Faults queued by FailNext but never reached are cleared here, so they cannot fail a call in
    // the next test. The site is released last.
    testsupport::StopWatching();
    m_pMessages.reset();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestFaceMemberDlg::unchangedRoundTrip_data()
{
    // attribute: 0 enabled with a value, 1 disabled with a value, 2 enabled without a value
    QTest::addColumn<int>("nGender");
    // nGender, strBirth and nIdType are written to the member before the dialog opens. The Shown
    // columns are what the dialog must display, and nGenderSaved is what an unchanged save must
    // store.
    QTest::addColumn<QString>("strBirth");
    QTest::addColumn<int>("nIdType");
    QTest::addColumn<int>("nAttribute");
    QTest::addColumn<bool>("bMaleShown");
    QTest::addColumn<QDate>("dateShown");
    QTest::addColumn<QString>("strIdTypeShown");
    QTest::addColumn<int>("nGenderSaved");
    const QDate may3(1990, 5, 3);
    QTest::newRow("gender 0") << 0 << "1990/5/3" << 1 << 0 << false << may3 << "Passport" << 0;
    QTest::newRow("gender 1") << 1 << "1990/5/3" << 1 << 0 << true << may3 << "Passport" << 1;
    // Any nonzero gender shows as Male and is normalised on save: the stored 7 comes back as 1.
    QTest::newRow("gender 7") << 7 << "1990/5/3" << 1 << 0 << true << may3 << "Passport" << 1;
    // An empty birth leaves the date edit blank and is saved back empty, not as a date.
    QTest::newRow("birth empty") << 1 << "" << 0 << 0 << true << QDate() << "ID No." << 1;
    // A day-month-year text is not read as a date: the edit stays blank, yet the text is saved
    // back unchanged.
    QTest::newRow("birth 3-5-1990") << 1 << "3-5-1990" << 0 << 0 << true << QDate() << "ID No." << 1;
    QTest::newRow("ID type 2") << 0 << "1990/5/3" << 2 << 0 << false << may3 << "Driver's License" << 0;
    // ID type 7 has no entry in the combo, which then shows no text, and the 7 still survives the
    // save.
    QTest::newRow("ID type 7") << 0 << "1990/5/3" << 7 << 0 << false << may3 << "" << 0;
    // nAttribute 1 disables attribute 2 before the dialog opens, and nAttribute 2 picks a member
    // with no value for it. In both cases the attribute row stays hidden.
    QTest::newRow("attribute disabled") << 0 << "1990/5/3" << 3 << 1 << false << may3 << "Other" << 0;
    QTest::newRow("attribute absent") << 0 << "1990/5/3" << 3 << 2 << false << may3 << "Other" << 0;
}

void TestFaceMemberDlg::unchangedRoundTrip()
{
    QFETCH(int, nGender);
    QFETCH(QString, strBirth);
    QFETCH(int, nIdType);
    QFETCH(int, nAttribute);
    QFETCH(bool, bMaleShown);
    QFETCH(QDate, dateShown);
    QFETCH(QString, strIdTypeShown);
    QFETCH(int, nGenderSaved);
    // Disables the definition of attribute 2 through the service before any member is read, so the
    // dialog opens against the changed definition.
    if (nAttribute == 1) {
        CCustomProperty prop;
        QCOMPARE(Svc()->FaceGetPropertyInfo(2, prop), 0);
        prop.m_bEnable = 0;
        QCOMPARE(Svc()->FaceEditProperty(prop), 0);
    }
    // nAttribute 0 and 1 need a member that holds a value for attribute 2; nAttribute 2 needs one
    // without.
    CFaceInfo member = MemberWithAttribute2(m_nLib, nAttribute != 2);
    QVERIFY(member.m_lId > 0);
    member.m_nGender = nGender;
    member.m_strBirth = strBirth.toStdString();
    member.m_nIdType = nIdType;
    QCOMPARE(Svc()->FaceEditInfo(m_nLib, member), 0);
    // The dialog gets the store's copy rather than the edited local one, so it shows what the site
    // actually kept.
    const CFaceInfo stored = Member(m_nLib, member.m_lId);

    FaceLibMemberDlg dlg(m_nLib, stored);
    // The dialog is shown first because the visibility checks below only hold for a dialog on
    // screen.
    dlg.show();
    QCOMPARE(Field<QRadioButton>(&dlg, "radioMale")->isChecked(), bMaleShown);
    QCOMPARE(Field<QRadioButton>(&dlg, "radioFemale")->isChecked(), !bMaleShown);
    auto* pBirth = Field<QDateEdit>(&dlg, "oBirth");
    if (dateShown.isValid())
        QCOMPARE(pBirth->date(), dateShown);
    else
        QVERIFY2(pBirth->text().trimmed().isEmpty(), qPrintable(pBirth->text()));
    QCOMPARE(Field<QComboBox>(&dlg, "comboIdType")->currentText(), strIdTypeShown);
    auto* pLabel = Field<QLabel>(&dlg, "labelProperty2");
    auto* pValue = Field<QLineEdit>(&dlg, "oProperty2");
    // The label and field of attribute 2 appear only when it is enabled and has a value, which is
    // nAttribute 0.
    QCOMPARE(pLabel->isVisible(), nAttribute == 0);
    QCOMPARE(pValue->isVisible(), nAttribute == 0);
    if (nAttribute == 0) {
        QCOMPARE(pLabel->text(), QStringLiteral("Attribute2"));
        QCOMPARE(pValue->text(), QString::fromStdString(stored.m_mapCustom.at(2)));
    }
    // Attribute 1 has a value for every seeded member.
    QVERIFY(Field<QLabel>(&dlg, "labelProperty1")->isVisible());

    PressOk(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The member is read back from the store after the save and compared field by field with the
    // copy the dialog was opened on.
    const CFaceInfo saved = Member(m_nLib, member.m_lId);
    QCOMPARE(saved.m_nGender, nGenderSaved);
    QCOMPARE(QString::fromStdString(saved.m_strBirth), strBirth);
    QCOMPARE(saved.m_nIdType, nIdType);
    QCOMPARE(saved.m_strIdNo, stored.m_strIdNo);
    QCOMPARE(saved.m_strCountry, stored.m_strCountry);
    // A value the dialog did not show is neither sent nor made up.
    QCOMPARE(saved.m_mapCustom, stored.m_mapCustom);
}

void TestFaceMemberDlg::pickedDateIsSaved()
{
    CFaceInfo member = Members(m_nLib).front();
    // This birth text is not a date. The picked date replaces it and is saved as year/month/day
    // without leading zeros: 3 Feb 2001 becomes "2001/2/3".
    member.m_strBirth = "unknown";
    QCOMPARE(Svc()->FaceEditInfo(m_nLib, member), 0);
    FaceLibMemberDlg dlg(m_nLib, Member(m_nLib, member.m_lId));
    dlg.show();
    Field<QDateEdit>(&dlg, "oBirth")->setDate(QDate(2001, 2, 3));
    PressOk(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Member(m_nLib, member.m_lId).m_strBirth, std::string("2001/2/3"));
}

void TestFaceMemberDlg::editsAreSaved()
{
    CFaceInfo member = MemberWithAttribute2(m_nLib, true);
    // The member is stored with ID type 7, which has no combo entry, before the dialog opens.
    // Choosing index 2 then saves type 2.
    member.m_nIdType = 7;
    QCOMPARE(Svc()->FaceEditInfo(m_nLib, member), 0);
    FaceLibMemberDlg dlg(m_nLib, Member(m_nLib, member.m_lId));
    dlg.show();
    Field<QLineEdit>(&dlg, "oName")->setText(QStringLiteral("王小明"));
    // Female is stored as gender 0, as in the round-trip rows.
    Field<QRadioButton>(&dlg, "radioFemale")->setChecked(true);
    Field<QLineEdit>(&dlg, "oCity")->setText(QStringLiteral("Hangzhou"));
    Field<QComboBox>(&dlg, "comboIdType")->setCurrentIndex(2);
    // A cleared attribute field is saved empty under its id.
    Field<QLineEdit>(&dlg, "oProperty2")->clear();
    PressOk(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const CFaceInfo saved = Member(m_nLib, member.m_lId);
    QCOMPARE(QString::fromStdString(saved.m_strName), QStringLiteral("王小明"));
    QCOMPARE(saved.m_nGender, 0);
    QCOMPARE(saved.m_strCity, std::string("Hangzhou"));
    QCOMPARE(saved.m_nIdType, 2);
    QCOMPARE(saved.m_mapCustom.at(2), std::string());
    // Attribute 1, left alone, keeps the value it had before the dialog opened.
    QCOMPARE(saved.m_mapCustom.at(1), member.m_mapCustom.at(1));
}

void TestFaceMemberDlg::photoStaysStored()
{
    const CFaceInfo member = Members(m_nLib).front();
    // The first member must carry photo bytes, or the comparison after the save would prove
    // nothing.
    QVERIFY(!member.m_baPhoto.isEmpty());
    FaceLibMemberDlg dlg(m_nLib, member);
    dlg.show();
    const QPixmap photo = Field<QLabel>(&dlg, "labelPic")->pixmap(Qt::ReturnByValue);
    // The label's pixmap is expected at 154 by 186 pixels.
    QCOMPARE(photo.size(), QSize(154, 186));
    // With TORVEL_GRAB_DIR set the dialog's picture is saved there for the eye.
    const QString strGrabDir = qEnvironmentVariable("TORVEL_GRAB_DIR");
    if (!strGrabDir.isEmpty())
        QVERIFY(dlg.grab().save(strGrabDir + QStringLiteral("/face_member_dialog.png")));
    PressOk(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const CFaceInfo saved = Member(m_nLib, member.m_lId);
    // After a save with no edits, the photo bytes and file name are exactly those read before.
    QCOMPARE(saved.m_baPhoto, member.m_baPhoto);
    QCOMPARE(saved.m_strPhotoName, member.m_strPhotoName);
}

void TestFaceMemberDlg::unreadAttributesStayStored()
{
    // Without the attribute definitions no attribute row shows, and none is sent empty.
    const CFaceInfo member = MemberWithAttribute2(m_nLib, true);
    // The next GetAllCustomProperty call fails once with error 8, so the dialog opens without the
    // attribute definitions.
    SimControl::FailNext("GetAllCustomProperty", 1, 8);
    FaceLibMemberDlg dlg(m_nLib, member);
    dlg.show();
    for (const char* pszLabel : {"labelProperty1", "labelProperty2", "labelProperty5"})
        QVERIFY(!Field<QLabel>(&dlg, pszLabel)->isVisible());
    PressOk(&dlg);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The member's custom values, none of them shown, come back from the save unchanged.
    QCOMPARE(Member(m_nLib, member.m_lId).m_mapCustom, member.m_mapCustom);
}

void TestFaceMemberDlg::nameIsCheckedFirst()
{
    const CFaceInfo member = Members(m_nLib).front();
    // Counts are reset so that the check on FaceEditInfo sees only calls made by this dialog.
    SimControl::ResetCallCounts();
    FaceLibMemberDlg dlg(m_nLib, member);
    dlg.show();
    Field<QLineEdit>(&dlg, "oName")->clear();
    Field<QLineEdit>(&dlg, "oIdNo")->clear();
    // With both name and ID number empty only the name message appears, so the name is checked
    // first and the ID check is not reached.
    PressOk(&dlg);
    QCOMPARE(m_pMessages->All(), QStringList({"Please enter a name."}));
    // Blanks make a name.
    Field<QLineEdit>(&dlg, "oName")->setText(QStringLiteral("  "));
    PressOk(&dlg);
    // Messages accumulate: the second press adds the ID number message after the first.
    QCOMPARE(m_pMessages->All(), QStringList({"Please enter a name.", "Please enter an ID number."}));
    QCOMPARE(m_pMessages->Kinds(), QList<int>({0, 0}));
    // Neither press reached the service, and the dialog stays open for correction.
    QCOMPARE(SimControl::CallCount("FaceEditInfo"), 0);
    QVERIFY(dlg.isVisible());
}

void TestFaceMemberDlg::failedSaveKeepsInput()
{
    const CFaceInfo member = Members(m_nLib).front();
    SimControl::ResetCallCounts();
    // Only the first FaceEditInfo call fails, with error 8. The second press goes through, which
    // is why two calls are counted.
    SimControl::FailNext("FaceEditInfo", 1, 8);
    FaceLibMemberDlg dlg(m_nLib, member);
    dlg.show();
    Field<QLineEdit>(&dlg, "oName")->setText(QStringLiteral("Renamed"));
    Field<QDateEdit>(&dlg, "oBirth")->setDate(QDate(1975, 12, 24));
    PressOk(&dlg);
    QVERIFY(dlg.isVisible());
    // The message is the text for the error code the service returned.
    QCOMPARE(m_pMessages->All(), QStringList({TxtErrCode::GetInstance()->GetErrorText(8)}));
    QCOMPARE(Field<QLineEdit>(&dlg, "oName")->text(), QStringLiteral("Renamed"));
    QCOMPARE(Field<QDateEdit>(&dlg, "oBirth")->date(), QDate(1975, 12, 24));
    // The failed save wrote nothing: the store still holds the old name.
    QCOMPARE(Member(m_nLib, member.m_lId).m_strName, member.m_strName);
    PressOk(&dlg);
    QCOMPARE(SimControl::CallCount("FaceEditInfo"), 2);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const CFaceInfo saved = Member(m_nLib, member.m_lId);
    QCOMPARE(saved.m_strName, std::string("Renamed"));
    // The picked date is stored as year/month/day: 24 Dec 1975 becomes "1975/12/24".
    QCOMPARE(saved.m_strBirth, std::string("1975/12/24"));
}

TORVEL_TEST_MAIN(TestFaceMemberDlg)
#include "tst_face_member_dlg.moc"
