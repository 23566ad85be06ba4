// The chosen alarm sub-types of the panel and door groups: a sub-type a loaded plan uses goes
// back into its group while there is room, one can be removed, and both survive a restart.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

using testsupport::LoggedInSite;

namespace {

// Ids holds a group's chosen sub-types in order; QCOMPARE on two std::list values checks every
// element in sequence, so the order the service returns is part of each expected result.
typedef std::list<long long> Ids;

// Clearing both outputs first means the lists hold only what GetAlarmType reports for each group,
// whether or not that call appends to what it is given.
void Chosen(Ids& panel, Ids& door)
{
    panel.clear();
    door.clear();
    CServiceManager::GetInstance()->GetAlarmType(ALARM_GROUP_PANEL, panel);
    CServiceManager::GetInstance()->GetAlarmType(ALARM_GROUP_DOOR, door);
}

// The chosen lists are these, now and after a restart: what was stored is what is read.
void ExpectChosen(LoggedInSite& site, const Ids& panelExpected, const Ids& doorExpected)
{
    // Pass 0 checks the live state. Pass 1 restarts and logs in again before reading, so a change
    // kept only in memory fails the second pass.
    for (int nPass = 0; nPass < 2; ++nPass) {
        if (nPass == 1) {
            QCOMPARE(site.restart(), 0);
            QCOMPARE(site.login(), 0);
        }
        Ids panel, door;
        Chosen(panel, door);
        QCOMPARE(panel, panelExpected);
        QCOMPARE(door, doorExpected);
    }
}

} // namespace

// Registering Ids lets it serve as a QTest column type for addColumn<Ids> and QFETCH.
Q_DECLARE_METATYPE(Ids)

class TestAlarmSubTypes : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every row and clears the faults injected through SimControl, so none of them
    // carry into the next row.
    void cleanup() { SimControl::ClearFaults(); }

    // Each row gives both groups as set up, the sub-type checked, the expected return code and
    // both groups afterwards.
    void check_data()
    {
        QTest::addColumn<Ids>("panelBefore");
        QTest::addColumn<Ids>("doorBefore");
        QTest::addColumn<long long>("subType");
        QTest::addColumn<int>("result");
        QTest::addColumn<Ids>("panelAfter");
        QTest::addColumn<Ids>("doorAfter");

        // The rows place 100400 through 100999 in the door group and neighbours such as 100399 and
        // 101000 in the panel group. A new entry is appended at the end, so checking 100400
        // against door {100401} gives {100401, 100400}.
        QTest::newRow("panel, missing") << Ids{100100} << Ids{100400} << 100102LL << 0 << Ids{100100, 100102}
                                        << Ids{100400};
        QTest::newRow("panel, below the door range") << Ids{} << Ids{} << 100399LL << 0 << Ids{100399} << Ids{};
        QTest::newRow("door, lowest") << Ids{} << Ids{100401} << 100400LL << 0 << Ids{} << Ids{100401, 100400};
        QTest::newRow("door, highest") << Ids{} << Ids{} << 100999LL << 0 << Ids{} << Ids{100999};
        QTest::newRow("panel, above the door range") << Ids{} << Ids{} << 101000LL << 0 << Ids{101000} << Ids{};
        // A sub-type already chosen returns 0 and is not added a second time.
        QTest::newRow("already chosen") << Ids{100100, 100101} << Ids{} << 100101LL << 0 << Ids{100100, 100101}
                                        << Ids{};
        QTest::newRow("unknown") << Ids{100100} << Ids{} << 100398LL << int(SVC_ERR_NOT_FOUND) << Ids{100100} << Ids{};
        // A group holding its 16 entries takes no more.
        const Ids full(16, 100100);
        // Sixteen copies of 100100 count as sixteen entries, so the panel group refuses more with
        // SVC_ERR_RANGE. The next row shows the limit is per group, because a door sub-type is
        // still taken.
        QTest::newRow("full group") << full << Ids{} << 100101LL << int(SVC_ERR_RANGE) << full << Ids{};
        QTest::newRow("full other group") << full << Ids{} << 100402LL << 0 << full << Ids{100402};
    }

    void check()
    {
        QFETCH(Ids, panelBefore);
        QFETCH(Ids, doorBefore);
        QFETCH(long long, subType);
        QFETCH(int, result);
        QFETCH(Ids, panelAfter);
        QFETCH(Ids, doorAfter);

        LoggedInSite site;
        QVERIFY(site.isLoggedIn());
        // Seeding both groups first means each row starts from its own panelBefore and doorBefore
        // and not from what an earlier row left.
        QCOMPARE(site.svc()->InitAlarmSubType(panelBefore, doorBefore), 0);
        QCOMPARE(site.svc()->CheckAlarmSubType(subType), result);
        ExpectChosen(site, panelAfter, doorAfter);
    }

    void remove_data()
    {
        QTest::addColumn<long long>("subType");
        QTest::addColumn<int>("result");
        QTest::addColumn<Ids>("panelAfter");
        QTest::addColumn<Ids>("doorAfter");

        // Every row starts from panel {100100, 100101, 101000} and door {100400, 100999}. The
        // removed entry leaves whichever group holds it, and the rest keep their order. A known
        // but unchosen sub-type returns 0 and changes nothing, while an unknown one such as 1
        // returns SVC_ERR_NOT_FOUND.
        QTest::newRow("panel") << 100101LL << 0 << Ids{100100, 101000} << Ids{100400, 100999};
        QTest::newRow("panel at the range edge") << 101000LL << 0 << Ids{100100, 100101} << Ids{100400, 100999};
        QTest::newRow("door") << 100999LL << 0 << Ids{100100, 100101, 101000} << Ids{100400};
        QTest::newRow("not chosen") << 100102LL << 0 << Ids{100100, 100101, 101000} << Ids{100400, 100999};
        QTest::newRow("unknown") << 1LL << int(SVC_ERR_NOT_FOUND) << Ids{100100, 100101, 101000} << Ids{100400, 100999};
    }

    void remove()
    {
        QFETCH(long long, subType);
        QFETCH(int, result);
        QFETCH(Ids, panelAfter);
        QFETCH(Ids, doorAfter);

        LoggedInSite site;
        QVERIFY(site.isLoggedIn());
        QCOMPARE(site.svc()->InitAlarmSubType({100100, 100101, 101000}, {100400, 100999}), 0);
        QCOMPARE(site.svc()->RemoveAlarmSubType(subType), result);
        ExpectChosen(site, panelAfter, doorAfter);
    }

    // The names are the library's texts: handed over in the session's language, switched with it
    // and kept with it across a restart.
    void namesFollowTheSessionLanguage_data()
    {
        QTest::addColumn<long long>("subType");
        QTest::addColumn<QString>("strEnglish");
        QTest::addColumn<QString>("strChinese");
        QTest::newRow("panel") << 100100LL << "Zone Alarm" << QStringLiteral("防区报警");
        QTest::newRow("door forced") << 100400LL << "Door Forced Open" << QStringLiteral("门被强行打开");
        QTest::newRow("door held") << 100401LL << "Door Held Open" << QStringLiteral("门长时间未关");
        QTest::newRow("beyond the door range") << 101001LL << "Auxiliary Power Fault" << QStringLiteral("辅助电源故障");
    }

    void namesFollowTheSessionLanguage()
    {
        QFETCH(long long, subType);
        QFETCH(QString, strEnglish);
        QFETCH(QString, strChinese);
        LoggedInSite site;
        // The lambda asks the service again on every call, so each comparison sees the current
        // language. A nonzero return gives "(failed)", which matches no expected text, so a
        // failure shows as a mismatch.
        auto name = [&] {
            std::string strName;
            return site.svc()->AlarmGetSubTypeName(subType, strName) == 0 ? QString::fromStdString(strName)
                                                                          : QStringLiteral("(failed)");
        };
        QCOMPARE(name(), strEnglish);
        // The order matters: switch to "Chs", then restart and log in to prove the choice was
        // stored, then switch back to "Eng" to prove a switch works in both directions.
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LANGUAGE, std::string("Chs")), 0);
        QCOMPARE(name(), strChinese);
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
        QCOMPARE(name(), strChinese);
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LANGUAGE, std::string("Eng")), 0);
        QCOMPARE(name(), strEnglish);
    }
};

TORVEL_TEST_MAIN(TestAlarmSubTypes)
#include "tst_alarm_subtypes.moc"
