// The stream picker and the stream-type names it offers.

#include "TestMain.h"
#include "patrol_list.h"
#include "play_select_stream.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace {

// StreamTranslator translates only "Sub" in the "PatrolList" context. For any other text it
// returns an empty string, and Qt then keeps the source text.
class StreamTranslator : public QTranslator
{
public:
    QString translate(const char* pszContext, const char* pszSource, const char*, int) const override
    {
        if (QLatin1String(pszContext) == QLatin1String("PatrolList") &&
            QLatin1String(pszSource) == QLatin1String("Sub"))
            return QStringLiteral("Secondaire");
        return QString();
    }
    // A QTranslator with nothing loaded reports itself as empty. This one always reports that it
    // has content.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestPlaySelectStream : public QObject
{
    Q_OBJECT

private slots:
    void streamNames_data();
    void streamNames();
    void formAndItems();
    void choice_data();
    void choice();
    void namesFollowTranslation();
};

void TestPlaySelectStream::streamNames_data()
{
    QTest::addColumn<int>("nStream");
    QTest::addColumn<QString>("strName");
    QTest::newRow("main") << 0 << "Main";
    QTest::newRow("sub") << 1 << "Sub";
    QTest::newRow("third") << 2 << "Third";
    // 255 is the only value above 2 that has a name.
    QTest::newRow("auto") << 255 << "Auto";
    // 3, 254, negative values and values past 255 have no name and give an empty string.
    QTest::newRow("3") << 3 << "";
    QTest::newRow("-1") << -1 << "";
    QTest::newRow("254") << 254 << "";
    QTest::newRow("256") << 256 << "";
}

void TestPlaySelectStream::streamNames()
{
    QFETCH(int, nStream);
    QFETCH(QString, strName);
    // The result is dropped. The call makes sure the checked call is not the first one, so the
    // name must not depend on an earlier lookup.
    PatrolList::GetStreamName(1);
    QCOMPARE(PatrolList::GetStreamName(nStream), strName);
}

void TestPlaySelectStream::formAndItems()
{
    PlaySelectStream dlg(nullptr);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Select Stream"));
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")) != nullptr);
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnCancel")) != nullptr);
    QComboBox* pCombo = dlg.findChild<QComboBox*>(QStringLiteral("cbxStream"));
    QVERIFY(pCombo != nullptr);
    QVERIFY(qobject_cast<QListView*>(pCombo->view()) != nullptr);
    // Only the three stream types are offered; Auto is not. The item data under Qt::UserRole holds
    // the stream number, which equals the row index.
    QCOMPARE(pCombo->count(), 3);
    const QStringList lstNames{QStringLiteral("Main"), QStringLiteral("Sub"), QStringLiteral("Third")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pCombo->itemText(i), lstNames.at(i));
        QCOMPARE(pCombo->itemData(i, Qt::UserRole).toInt(), i);
    }
    QCOMPARE(pCombo->currentIndex(), 0);
    // Without any choice, the first item and stream 0 are selected.
    QCOMPARE(dlg.GetStreamType(), 0);
}

void TestPlaySelectStream::choice_data()
{
    QTest::addColumn<int>("nIndex"); // -1: the combo box is not touched
    QTest::addColumn<QString>("strAnswer");
    QTest::addColumn<int>("nResult");
    QTest::addColumn<int>("nStream");

    QTest::newRow("confirm untouched") << -1 << "ok" << int(QDialog::Accepted) << 0;
    QTest::newRow("third, confirm") << 2 << "ok" << int(QDialog::Accepted) << 2;
    QTest::newRow("sub, confirm") << 1 << "ok" << int(QDialog::Accepted) << 1;
    // Rejected rows are not checked for a stream, so their -1 is never read.
    QTest::newRow("third, cancel") << 2 << "cancel" << int(QDialog::Rejected) << -1;
    QTest::newRow("third, title close") << 2 << "close" << int(QDialog::Rejected) << -1;
}

void TestPlaySelectStream::choice()
{
    QFETCH(int, nIndex);
    QFETCH(QString, strAnswer);
    QFETCH(int, nResult);
    QFETCH(int, nStream);

    PlaySelectStream dlg(nullptr);
    // A zero-delay timer runs only once exec() has started its modal loop, so the choice and the
    // click happen inside that loop. Done before exec(), the click would find no running dialog,
    // and exec() would block.
    QTimer::singleShot(0, &dlg, [&]() {
        if (nIndex >= 0)
            dlg.findChild<QComboBox*>(QStringLiteral("cbxStream"))->setCurrentIndex(nIndex);
        const char* pszButton = strAnswer == QLatin1String("ok")       ? "btnOk"
                                : strAnswer == QLatin1String("cancel") ? "btnCancel"
                                                                       : "FrameClose";
        dlg.findChild<QPushButton*>(QLatin1String(pszButton))->click();
    });
    QCOMPARE(dlg.exec(), nResult);
    if (nResult == QDialog::Accepted)
        QCOMPARE(dlg.GetStreamType(), nStream);
}

void TestPlaySelectStream::namesFollowTranslation()
{
    StreamTranslator translator;
    // Installed before the dialog is built, so its combo texts are filled while the translator is
    // active. Removing it afterwards does not change the texts already set.
    QCoreApplication::installTranslator(&translator);
    PlaySelectStream dlg(nullptr);
    const QString strName = PatrolList::GetStreamName(1);
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(strName, QStringLiteral("Secondaire"));
    QComboBox* pCombo = dlg.findChild<QComboBox*>(QStringLiteral("cbxStream"));
    QCOMPARE(pCombo->itemText(1), QStringLiteral("Secondaire"));
    // Texts the translator does not know keep their source text.
    QCOMPARE(pCombo->itemText(0), QStringLiteral("Main"));
    // The name is looked up again on every call.
    QCOMPARE(PatrolList::GetStreamName(1), QStringLiteral("Sub"));
}

TORVEL_TEST_MAIN(TestPlaySelectStream)
#include "tst_play_select_stream.moc"
