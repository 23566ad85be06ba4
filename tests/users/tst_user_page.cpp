// The user-management page: who is listed for whom, the rights of its commands, deleting with
// oneself among the checked users, and checking all under a filter.

#include "pop_info.h"
#include "search_edit.h"
#include "tableviewex.h"
#include "user_form.h"
#include "user_model.h"

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

struct Page
{
    // InitPage runs before the form is shown and before the child pointers are looked up.
    Page()
    {
        form.InitPage();
        form.resize(800, 600);
        form.show();
        table = form.findChild<TableViewEx*>(QStringLiteral("tableView"));
        add = form.findChild<QAbstractButton*>(QStringLiteral("btnAdd"));
        edit = form.findChild<QAbstractButton*>(QStringLiteral("btnEdit"));
        del = form.findChild<QAbstractButton*>(QStringLiteral("btnDel"));
        search = form.findChild<SearchEdit*>(QStringLiteral("oSearchWidget"));
    }
    UserModel* model() const { return static_cast<UserModel*>(table->model()); }
    // Reads column 1 of every row, or of visible rows only when bShownOnly is set, and sorts the
    // result so comparisons ignore table order.
    QStringList names(bool bShownOnly = false) const
    {
        QStringList lst;
        for (int r = 0; r < model()->rowCount(); ++r) {
            if (!bShownOnly || !table->isRowHidden(r))
                lst << model()->index(r, 1).data().toString();
        }
        std::sort(lst.begin(), lst.end());
        return lst;
    }
    // The check state lives in column 0; the names are sorted as in names().
    QStringList checkedNames() const
    {
        QStringList lst;
        for (int r = 0; r < model()->rowCount(); ++r) {
            if (model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                lst << model()->index(r, 1).data().toString();
        }
        std::sort(lst.begin(), lst.end());
        return lst;
    }
    // Checks every row with that name through setData, not by clicking. A name that is not listed
    // checks nothing.
    void check(const QString& strName)
    {
        for (int r = 0; r < model()->rowCount(); ++r) {
            if (model()->index(r, 1).data().toString() == strName)
                model()->setData(model()->index(r, 0), Qt::Checked, Qt::CheckStateRole);
        }
    }

    // Declared first, so the form exists before the pointers into it are taken.
    UserForm form;
    TableViewEx* table;
    QAbstractButton* add;
    QAbstractButton* edit;
    QAbstractButton* del;
    SearchEdit* search;
};

} // namespace

class TestUserPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listedPerLevel_data();
    void listedPerLevel();
    void commandsNeedUserManagement();
    void deletingOneselfIsSkipped();
    void checkAllUnderFilter();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestUserPage::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
}

void TestUserPage::cleanup()
{
    testsupport::StopWatching();
    m_pSite.reset();
}

void TestUserPage::listedPerLevel_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("listed");
    // Each login lists itself and the lower levels, except an operator, who sees only his own
    // record.
    QTest::newRow("super administrator") << "admin"
                                         << "admin123" << QStringList{"admin", "manager", "operator", "operator2"};
    QTest::newRow("administrator") << "manager"
                                   << "manager123" << QStringList{"manager", "operator", "operator2"};
    QTest::newRow("operator") << "operator"
                              << "operator123" << QStringList{"operator"};
}

void TestUserPage::listedPerLevel()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QStringList, listed);
    QCOMPARE(m_pSite->login(user.toStdString(), password.toStdString()), 0);
    Page page;
    QCOMPARE(page.names(), listed);
}

void TestUserPage::commandsNeedUserManagement()
{
    // Right 29 is withdrawn before the login. Add and delete are then disabled with a "No Rights"
    // tooltip, while edit stays enabled.
    SimControl::SetUserPermission("manager", 29, false);
    QCOMPARE(m_pSite->login("manager", "manager123"), 0);
    Page page;
    QVERIFY(!page.add->isEnabled());
    QVERIFY(!page.del->isEnabled());
    QCOMPARE(page.add->toolTip(), QStringLiteral("No Rights"));
    QCOMPARE(page.del->toolTip(), QStringLiteral("No Rights"));
    QVERIFY(page.edit->isEnabled());

    SimControl::SetUserPermission("manager", 29, true);
    // Granting the right back takes effect on a new InitPage without logging in again, and the
    // tooltip is cleared.
    page.form.InitPage();
    QVERIFY(page.add->isEnabled());
    QVERIFY(page.add->toolTip().isEmpty());
}

void TestUserPage::deletingOneselfIsSkipped()
{
    testsupport::Messages msgs;
    Page page;
    page.check(QStringLiteral("operator"));
    page.check(QStringLiteral("admin"));
    page.check(QStringLiteral("operator2"));
    // Answers yes in advance to the confirmation the delete asks.
    testsupport::AnswerQuestion(true);
    // Oneself is known by the session's id, not by reading the checked records back: a
    // failing record read changes nothing.
    SimControl::FailNext("UserGetElement", 3, 5);
    // The two operators are deleted, admin, the session's own user, is skipped with a message, and
    // every check is cleared.
    page.del->click();
    QCOMPARE(page.names(), (QStringList{"admin", "manager"}));
    QVERIFY(page.checkedNames().isEmpty());
    QVERIFY(msgs.All().contains(QStringLiteral("Skip deleting user(admin), cause: users cannot delete themselves.")));
}

void TestUserPage::checkAllUnderFilter()
{
    Page page;
    page.check(QStringLiteral("manager"));
    // The filter is set by emitting the search widget's signal. 'OPER' finds lower-case names, so
    // matching ignores case.
    emit page.search->input_changed(QStringLiteral("OPER"));
    // QTRY_COMPARE polls, so a filter applied later through the event loop is still seen.
    QTRY_COMPARE(page.names(true), (QStringList{"operator", "operator2"}));
    // Pressing header section 0 checks exactly the shown rows and unchecks the hidden manager row;
    // a second press unchecks all.
    emit page.table->horizontalHeader()->sectionPressed(0);
    QCOMPARE(page.checkedNames(), (QStringList{"operator", "operator2"}));
    emit page.table->horizontalHeader()->sectionPressed(0);
    QVERIFY(page.checkedNames().isEmpty());
}

TORVEL_TEST_MAIN(TestUserPage)
#include "tst_user_page.moc"
