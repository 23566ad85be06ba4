// The client in another language. Start-up loads the stored language's translation before any
// window, so the main window, its pages, its questions, the service's error texts, Qt's own
// dialogs and the calendars come up in it; a language chosen in the log-in dialog is loaded there, and start-up then builds the main
// window anew, so the same process shows the new language everywhere.

#include "TestMain.h"
#include "TestSite.h"

#include "frame.h"
#include "login_dlg.h"
#include "my_messag_box.h"
#include "txt_err_code.h"

#include "ServiceManager.h"
#include "SvcTypes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

const int kSettleMs = 300;

struct Texts
{
    QString strLiveTab;
    QString strAlarmTimeHeader;
    QString strOk;
    QString strCancel;
    QString strInvalidParameter;
    // Qt's own dialogs and the calendars.
    QString strFileDialogLookIn;
    QString strFirstMonth;
};

const Texts kEnglish{QStringLiteral("Live View(1)"), QStringLiteral("Alarm Time"), QStringLiteral("OK"),
                     QStringLiteral("Cancel"), QStringLiteral("Invalid parameter."), QStringLiteral("Look in:"),
                     QStringLiteral("January")};
const Texts kChinese{QStringLiteral("实时预览(1)"), QStringLiteral("报警时间"), QStringLiteral("确定"),
                     QStringLiteral("取消"), QStringLiteral("参数无效。"), QStringLiteral("查找范围："),
                     QStringLiteral("一月")};

// What the operator reads on the shown widgets of a window: labels, buttons and column headers.
QStringList ShownTexts(QWidget* pWindow)
{
    QStringList lst;
    for (QWidget* pWidget : pWindow->findChildren<QWidget*>()) {
        if (!pWidget->isVisible())
            continue;
        if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
            lst << pLabel->text();
        else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
            lst << pButton->text();
        else if (auto* pTable = qobject_cast<QTableView*>(pWidget)) {
            for (int i = 0; pTable->model() != nullptr && i < pTable->model()->columnCount(); ++i)
                lst << pTable->model()->headerData(i, Qt::Horizontal).toString();
        }
    }
    return lst;
}

// The main window as start-up shows it, with the live view and the alarm records open.
std::unique_ptr<Frame> ShowMainWindow()
{
    std::unique_ptr<Frame> pFrame(new Frame());
    pFrame->Init();
    pFrame->resize(1600, 900);
    pFrame->show();
    pFrame->showTab_slot(PAGE_BTN_LIVE);
    QTest::qWait(kSettleMs);
    return pFrame;
}

// Every text the checks read, in the language loaded now; empty when all are as expected.
QString Mismatches(const Texts& expected)
{
    QStringList lstWrong;
    std::unique_ptr<Frame> pFrame = ShowMainWindow();
    if (!ShownTexts(pFrame.get()).contains(expected.strLiveTab))
        lstWrong << QStringLiteral("live view tab, not \"%1\"").arg(expected.strLiveTab);
    pFrame->showTab_slot(PAGE_BTN_ALARM_RECORD);
    QTest::qWait(kSettleMs);
    if (!ShownTexts(pFrame.get()).contains(expected.strAlarmTimeHeader))
        lstWrong << QStringLiteral("alarm records header, not \"%1\"").arg(expected.strAlarmTimeHeader);

    MyMessagBox* pBox = MyMessagBox::GetInstance();
    pBox->SetMsg(MyMessagBox::KindOkCancel, QStringLiteral("?"));
    pBox->show();
    const QStringList lstBox = ShownTexts(pBox);
    pBox->hide();
    if (!lstBox.contains(expected.strOk) || !lstBox.contains(expected.strCancel))
        lstWrong << QStringLiteral("question buttons %1").arg(lstBox.join(QLatin1Char('|')));

    const QString strError = TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_INVALID_PARAM);
    if (strError != expected.strInvalidParameter)
        lstWrong << QStringLiteral("error text \"%1\"").arg(strError);
    const QString strLookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    if (strLookIn != expected.strFileDialogLookIn)
        lstWrong << QStringLiteral("file dialog \"%1\"").arg(strLookIn);
    const QString strMonth = QLocale().monthName(1);
    if (strMonth != expected.strFirstMonth)
        lstWrong << QStringLiteral("calendar month \"%1\"").arg(strMonth);
    return lstWrong.join(QStringLiteral("; "));
}

// As the log-in dialog does when the operator picks a language from its list.
void ChooseInLoginDialog(const QString& strCode)
{
    LoginDlg dlg(LoginDlg::MODE_STARTUP, nullptr);
    auto* pCombo = dlg.findChild<QComboBox*>(QStringLiteral("LangComboBox"));
    QVERIFY(pCombo != nullptr);
    const int nIndex = pCombo->findData(strCode);
    QVERIFY2(nIndex >= 0, qPrintable(strCode));
    pCombo->setCurrentIndex(nIndex);
    dlg.OnLanguageChanged(pCombo->currentText());
    QCOMPARE(dlg.GetLanguage(), strCode);
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void startsInStoredLanguage_data();
    void startsInStoredLanguage();
    void loginChoiceRebuildsInNewLanguage_data();
    void loginChoiceRebuildsInNewLanguage();

private:
    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
};

void TestLanguage::initTestCase()
{
    // The locale the process starts in, whatever the machine's: English comes back to it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_pSite.reset(new testsupport::LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
}

void TestLanguage::cleanup()
{
    LoginDlg::LoadTranslation(QString());
    MyMessagBox::DelInstance();
    TxtErrCode::ReleaseInstance();
}

void TestLanguage::startsInStoredLanguage_data()
{
    QTest::addColumn<QString>("strCode");
    QTest::addColumn<bool>("bChinese");
    QTest::newRow("Chs") << "Chs" << true;
    QTest::newRow("Eng") << "Eng" << false;
    QTest::newRow("none stored") << "" << false;
    // Codes are compared exactly: another spelling has no file and shows the source texts.
    QTest::newRow("chs") << "chs" << false;
}

void TestLanguage::startsInStoredLanguage()
{
    QFETCH(QString, strCode);
    QFETCH(bool, bChinese);
    LoginDlg::LoadTranslation(strCode);
    const QString strWrong = Mismatches(bChinese ? kChinese : kEnglish);
    QVERIFY2(strWrong.isEmpty(), qPrintable(strWrong));
}

void TestLanguage::loginChoiceRebuildsInNewLanguage_data()
{
    QTest::addColumn<QString>("strStarted");
    QTest::addColumn<QString>("strChosen");
    QTest::addColumn<bool>("bChinese");
    QTest::newRow("English to Chinese") << "Eng" << "Chs" << true;
    QTest::newRow("Chinese back to English") << "Chs" << "Eng" << false;
}

void TestLanguage::loginChoiceRebuildsInNewLanguage()
{
    QFETCH(QString, strStarted);
    QFETCH(QString, strChosen);
    QFETCH(bool, bChinese);
    LoginDlg::LoadTranslation(strStarted);
    // The first main window, question box and error texts are made in the starting language.
    QVERIFY2(Mismatches(bChinese ? kEnglish : kChinese).isEmpty(), "the starting language shows");
    ChooseInLoginDialog(strChosen);
    const QString strWrong = Mismatches(bChinese ? kChinese : kEnglish);
    QVERIFY2(strWrong.isEmpty(), qPrintable(strWrong));
}

TORVEL_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
