// Ids the face family hands out stay within 1 … 2^31-1, which the client carries as 32-bit
// numbers: once the store's counter reaches the top, a further library, member or task is
// refused instead of taking an id the client would cut.

#include "ServiceManager.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using testsupport::LoggedInSite;

namespace faceids {

const long long kTop = 0x7FFFFFFFLL;

// Sets the store's last given id of a face table, with the service stopped.
bool SetLastId(const QString& strFolder, const QString& strTable, long long lLast)
{
    bool bOk = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("faceids"));
        db.setDatabaseName(strFolder + QStringLiteral("site.db"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT OR REPLACE INTO sqlite_sequence(name, seq) VALUES(?, ?)"));
            q.addBindValue(strTable);
            q.addBindValue(lLast);
            QSqlQuery clear(db);
            bOk = clear.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name='") + strTable +
                             QStringLiteral("'")) &&
                  q.exec();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("faceids"));
    return bOk;
}

} // namespace faceids

class TestFaceIds : public QObject
{
    Q_OBJECT

private slots:
    void idsStayWithin31Bits();
};

void TestFaceIds::idsStayWithin31Bits()
{
    LoggedInSite site;
    QVERIFY(site.isLoggedIn());
    CServiceManager* pSvc = site.svc();
    pSvc->SessionLogout();
    pSvc->CleanupService();
    QVERIFY(faceids::SetLastId(site.folder(), QStringLiteral("face_lib"), faceids::kTop - 1));
    QVERIFY(faceids::SetLastId(site.folder(), QStringLiteral("face_member"), faceids::kTop));
    QVERIFY(pSvc->StartupService() == 0 && site.login() == 0);

    CFaceLibInfo last;
    last.m_strName = "Last";
    QCOMPARE(pSvc->FaceAddLib(last), 0);
    QCOMPARE(last.m_lLibId, faceids::kTop);
    CFaceLibInfo beyond;
    beyond.m_strName = "Beyond";
    QVERIFY(pSvc->FaceAddLib(beyond) != 0);
    QVERIFY(beyond.m_lLibId <= 0);
    std::list<CFaceLibInfo> libs;
    pSvc->FaceGetLib(0, libs);
    QVERIFY(std::all_of(libs.begin(), libs.end(), [](const CFaceLibInfo& l) { return l.m_lLibId <= faceids::kTop; }));
    QVERIFY(std::none_of(libs.begin(), libs.end(), [](const CFaceLibInfo& l) { return l.m_strName == "Beyond"; }));

    CFaceInfo m;
    m.m_strIdNo = "OVER-1";
    QVERIFY(pSvc->FaceImport(last.m_lLibId, m) != 0);
    int nTotal = -1;
    std::list<CFaceInfo> members;
    QCOMPARE(pSvc->FaceQueryLib(last.m_lLibId, CFaceMemberQueryCond(), nTotal, members), 0);
    QCOMPARE(nTotal, 0);
}

TORVEL_TEST_MAIN(TestFaceIds)
#include "tst_face_ids.moc"
