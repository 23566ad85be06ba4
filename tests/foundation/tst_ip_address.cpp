// The IPv4 address and mask edit: filling it from text, reading it back, host-address and mask
// checks, and moving between the parts on dot and Backspace.

#include "TestMain.h"
#include "ip_address.h"
#include "ip_part_line_edit.h"

#include <QApplication>
#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Collects the four part edits by their object name; the tests read index 0 to 3 as the first to
// fourth octet, so they rely on this list's order.
QList<IpPartLineEdit*> Parts(IpAddress& ip)
{
    return ip.findChildren<IpPartLineEdit*>(QStringLiteral("CustomEdit"));
}

// Reads the raw text of each part, so an empty part shows as "" here, while GetIp shows it as 0.
QStringList Texts(IpAddress& ip)
{
    QStringList lst;
    for (IpPartLineEdit* p : Parts(ip))
        lst << p->text();
    return lst;
}

// Keys go where the focus is, as the operator's typing does.
void Type(const QString& str)
{
    // The focus widget is looked up again for every character, because a dot, or a Backspace in an
    // empty part, can move the focus to another edit partway through the string.
    for (const QChar ch : str) {
        QWidget* pFocus = QApplication::focusWidget();
        // QVERIFY only returns from this helper, so the calling test goes on and fails at its next
        // check.
        QVERIFY(pFocus);
        // Backspace and dot are sent as key codes so the edit's key handling sees Key_Backspace
        // and Key_Period; every other character goes through the char overload of keyClick.
        if (ch == QLatin1Char('\b'))
            QTest::keyClick(pFocus, Qt::Key_Backspace);
        else if (ch == QLatin1Char('.'))
            QTest::keyClick(pFocus, Qt::Key_Period, Qt::NoModifier);
        else
            QTest::keyClick(pFocus, ch.toLatin1());
    }
}

// Shows and activates the edit because focus and key clicks only reach a widget in an active
// window; each test still waits with qWaitForWindowActive before typing.
class ShownAddress
{
public:
    ShownAddress()
    {
        ip.show();
        QApplication::setActiveWindow(&ip);
    }
    IpAddress ip;
};

} // namespace

class TestIpAddress : public QObject
{
    Q_OBJECT

private slots:
    void setIp_data();
    void setIp();
    void setIpReportsEachChangedPart();
    void emptyPartsReadAsZero();
    void valueHasTheFirstOctetOnTop();
    void hostAddress_data();
    void hostAddress();
    void mask_data();
    void mask();
    void setSectionByIndex();
    void typingMovesBetweenParts();
    void backspaceInAnEmptyPartGoesBack();
    void dotAndBackspaceCrossToTheNeighbouringAddress();
    void disablingGreysAllParts();
};

void TestIpAddress::setIp_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QStringList>("parts");

    // Every malformed row expects all four parts empty, not a partly filled address.
    const QStringList empty = {"", "", "", ""};
    QTest::newRow("plain") << "192.168.1.30" << QStringList({"192", "168", "1", "30"});
    // Leading zeros pass and are kept exactly as given rather than normalised.
    QTest::newRow("leading zeros") << "010.001.000.255" << QStringList({"010", "001", "000", "255"});
    QTest::newRow("extremes") << "0.0.0.0" << QStringList({"0", "0", "0", "0"});
    QTest::newRow("above 255") << "192.168.1.300" << empty;
    QTest::newRow("three parts") << "192.168.1" << empty;
    QTest::newRow("five parts") << "1.2.3.4.5" << empty;
    QTest::newRow("space") << "192.168.1. 3" << empty;
    QTest::newRow("trailing dot") << "192.168.1.3." << empty;
    QTest::newRow("empty part") << "192..1.3" << empty;
    QTest::newRow("letters") << "a.b.c.d" << empty;
    QTest::newRow("empty") << "" << empty;
}

void TestIpAddress::setIp()
{
    QFETCH(QString, given);
    QFETCH(QStringList, parts);

    IpAddress ip;
    // A previous address must not survive an invalid one.
    ip.SetIp(QStringLiteral("10.20.30.40"));
    ip.SetIp(given);
    QCOMPARE(Texts(ip), parts);
}

void TestIpAddress::setIpReportsEachChangedPart()
{
    IpAddress ip;
    ip.SetIp(QStringLiteral("192.168.1.10"));
    QSignalSpy spyParts(&ip, &IpAddress::text_changed);
    QSignalSpy spyText(&ip, &IpAddress::textchanged);
    QSignalSpy spyEdited(&ip, &IpAddress::textedited);
    ip.SetIp(QStringLiteral("192.168.2.30"));
    QCOMPARE(spyParts.count(), 2);
    QCOMPARE(spyText.count(), 2);
    // textchanged carries the whole dotted text, while text_changed carries per-part values; "2"
    // is the new third octet.
    QCOMPARE(spyText.last().at(0).toString(), QStringLiteral("192.168.2.30"));
    QCOMPARE(spyParts.last().at(2).toString(), QStringLiteral("2"));
    // textedited stays silent because the change came from the program, not from typing.
    QCOMPARE(spyEdited.count(), 0);
}

void TestIpAddress::emptyPartsReadAsZero()
{
    IpAddress ip;
    QSignalSpy spy(&ip, &IpAddress::textchanged);
    ip.SetSection(QStringLiteral("10"), 0);
    ip.SetSection(QStringLiteral("1"), 3);
    // GetIp reads empty parts as 0, but the textchanged signal joins the raw texts, giving
    // "10...1" with nothing between the dots.
    QCOMPARE(ip.GetIp(), QStringLiteral("10.0.0.1"));
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("10...1"));
    ip.Clear();
    QCOMPARE(ip.GetIp(), QStringLiteral("0.0.0.0"));
}

void TestIpAddress::valueHasTheFirstOctetOnTop()
{
    IpAddress ip;
    ip.SetIp(QStringLiteral("192.168.1.10"));
    // Each octet is one byte, first on top: 192=0xC0, 168=0xA8, 1=0x01, 10=0x0A gives 0xC0A8010A.
    QCOMPARE(ip.GetIpValue(), quint32(0xC0A8010A));
    QCOMPARE(IpAddress::IpToString(0xC0A8010A), std::string("192.168.1.10"));
    ip.SetIp(QStringLiteral("192.168.1.11"));
    // Changing only the last octet, 10 to 11, changes only the low byte, 0x0A to 0x0B.
    QCOMPARE(ip.GetIpValue(), quint32(0xC0A8010B));
}

void TestIpAddress::hostAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");

    QTest::newRow("loopback") << "127.0.0.1" << false;
    QTest::newRow("first octet 0") << "0.1.2.3" << false;
    QTest::newRow("multicast") << "224.0.0.1" << false;
    QTest::newRow("network") << "10.0.0.0" << false;
    QTest::newRow("broadcast") << "10.0.0.255" << false;
    QTest::newRow("highest class C") << "223.255.255.254" << true;
    QTest::newRow("lowest") << "1.0.0.1" << true;
    QTest::newRow("private") << "192.168.1.10" << true;
    // A cleared edit is not a host address.
    QTest::newRow("cleared") << "" << false;
}

void TestIpAddress::hostAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);

    IpAddress ip;
    ip.SetIp(address);
    QCOMPARE(ip.IsValidHostIp(), valid);
}

void TestIpAddress::mask_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");

    // A mask is valid only when its one bits run unbroken from the top; all zeros and all ones
    // both count as valid.
    QTest::newRow("/24") << "255.255.255.0" << true;
    QTest::newRow("/23") << "255.255.254.0" << true;
    QTest::newRow("/1") << "128.0.0.0" << true;
    QTest::newRow("all zeros") << "0.0.0.0" << true;
    QTest::newRow("all ones") << "255.255.255.255" << true;
    QTest::newRow("gap") << "255.0.255.0" << false;
    QTest::newRow("ones at the end") << "0.0.0.255" << false;
    // 253 is 11111101, so a zero bit sits between one bits inside the third octet.
    QTest::newRow("hole in an octet") << "255.255.253.0" << false;
}

void TestIpAddress::mask()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);

    IpAddress ip;
    ip.SetIp(address);
    QCOMPARE(ip.IsValidMask(), valid);
}

void TestIpAddress::setSectionByIndex()
{
    IpAddress ip;
    ip.SetSection(QStringLiteral("7"), 2);
    QCOMPARE(Texts(ip), QStringList({"", "", "7", ""}));
    // Indices 4 and -1 lie outside the four parts and are ignored without touching the others.
    ip.SetSection(QStringLiteral("9"), 4);
    ip.SetSection(QStringLiteral("9"), -1);
    QCOMPARE(Texts(ip), QStringList({"", "", "7", ""}));
}

void TestIpAddress::typingMovesBetweenParts()
{
    ShownAddress fx;
    QVERIFY(QTest::qWaitForWindowActive(&fx.ip));
    const QList<IpPartLineEdit*> parts = Parts(fx.ip);
    parts.at(0)->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return parts.at(0)->hasFocus(); }));

    QSignalSpy spyEdited(&fx.ip, &IpAddress::textedited);
    // The dot moves on although the first part holds only two digits; the trailing dots in the
    // textedited text are the two still empty parts.
    Type(QStringLiteral("19.16"));
    QCOMPARE(Texts(fx.ip), QStringList({"19", "16", "", ""}));
    QVERIFY(parts.at(1)->hasFocus());
    QCOMPARE(spyEdited.last().at(0).toString(), QStringLiteral("19.16.."));

    // A fourth digit and letters are refused.
    Type(QStringLiteral("8x9"));
    QCOMPARE(parts.at(1)->text(), QStringLiteral("168"));
    // A value above 255 is refused too.
    Type(QStringLiteral(".3"));
    // "3" then "0" gives 30; a further "0" would make 300, which is above 255 and is refused.
    Type(QStringLiteral("0"));
    Type(QStringLiteral("0"));
    QCOMPARE(parts.at(2)->text(), QStringLiteral("30"));

    // The last part has no part after it: a dot stays there.
    Type(QStringLiteral(".1."));
    QVERIFY(parts.at(3)->hasFocus());
    QCOMPARE(fx.ip.GetIp(), QStringLiteral("19.168.30.1"));
}

void TestIpAddress::backspaceInAnEmptyPartGoesBack()
{
    ShownAddress fx;
    QVERIFY(QTest::qWaitForWindowActive(&fx.ip));
    const QList<IpPartLineEdit*> parts = Parts(fx.ip);
    fx.ip.SetIp(QStringLiteral("10.123.0.1"));
    parts.at(2)->clear();
    parts.at(2)->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return parts.at(2)->hasFocus(); }));

    // Backspace in the empty third part moves to the second one, with the caret after its last
    // digit.
    Type(QStringLiteral("\b"));
    QVERIFY(parts.at(1)->hasFocus());
    QCOMPARE(parts.at(1)->text(), QStringLiteral("123"));
    QCOMPARE(parts.at(1)->cursorPosition(), 3);
    // With no selection, the next Backspace deletes one digit (123 to 12) instead of wiping a
    // selected part.
    QVERIFY(!parts.at(1)->hasSelectedText());

    Type(QStringLiteral("\b"));
    QVERIFY(parts.at(1)->hasFocus());
    QCOMPARE(parts.at(1)->text(), QStringLiteral("12"));

    // The first part has no part before it.
    parts.at(0)->clear();
    parts.at(0)->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return parts.at(0)->hasFocus(); }));
    Type(QStringLiteral("\b"));
    QVERIFY(parts.at(0)->hasFocus());
}

void TestIpAddress::dotAndBackspaceCrossToTheNeighbouringAddress()
{
    // A start and an end address of a range, one after the other in the focus chain.
    QWidget host;
    auto* pLayout = new QVBoxLayout(&host);
    auto* pStart = new IpAddress(&host);
    auto* pEnd = new IpAddress(&host);
    pLayout->addWidget(pStart);
    pLayout->addWidget(pEnd);
    host.show();
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));

    const QList<IpPartLineEdit*> start = Parts(*pStart);
    const QList<IpPartLineEdit*> end = Parts(*pEnd);
    start.at(3)->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return start.at(3)->hasFocus(); }));
    // "1" fills the start's last part; the dot then leaves this edit for the next widget in the
    // focus chain, the end address's first part, where "2" lands.
    Type(QStringLiteral("1.2"));
    QVERIFY(end.at(0)->hasFocus());
    QCOMPARE(end.at(0)->text(), QStringLiteral("2"));

    // The first Backspace deletes "2"; the second, now in an empty first part, crosses back to the
    // start address, whose "1" is untouched.
    Type(QStringLiteral("\b\b"));
    QVERIFY(start.at(3)->hasFocus());
    QCOMPARE(start.at(3)->text(), QStringLiteral("1"));
}

void TestIpAddress::disablingGreysAllParts()
{
    IpAddress ip;
    // Disabling the edit disables its children, both the parts and the "IPEdit" frame; enabling it
    // again brings the parts back.
    ip.setEnabled(false);
    for (IpPartLineEdit* p : Parts(ip))
        QVERIFY(!p->isEnabled());
    QVERIFY(!ip.findChild<QFrame*>(QStringLiteral("IPEdit"))->isEnabled());
    ip.setEnabled(true);
    for (IpPartLineEdit* p : Parts(ip))
        QVERIFY(p->isEnabled());
}

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
TORVEL_TEST_MAIN(TestIpAddress)
#include "tst_ip_address.moc"
