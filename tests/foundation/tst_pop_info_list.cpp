// The message history window.

#include "TestMain.h"
#include "alarm_history_viewex.h"
#include "msg_model.h"
#include "pop_info.h"
#include "pop_info_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// init builds and cleanup tears down the main frame, the pop bar singleton's settings and the
// history list around each test, so every test starts from an empty history.
class TestPopInfoList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndColumns();
    void newestFirst();
    void kindText_data();
    void kindText();
    void skippedMessagesListedInQueueOrder();
    void headerClickKeepsOrder();
    void readOnly();
    void rowInsertedWithoutReset();
    void tenThousandMessages();

private:
    // Returns the display text of one model column from row 0 down; in every test here row 0 holds
    // the newest message.
    QStringList Column(int nColumn) const;

    QWidget* m_pMain = nullptr;
    PopInfoList* m_pList = nullptr;
};

void TestPopInfoList::init()
{
    // The bar singleton gets a shown main frame and its interval before the list exists; the list
    // has no parent and is sized and shown on its own.
    m_pMain = new QWidget;
    m_pMain->show();
    PopInfo::GetInstance()->pMainFrame = m_pMain;
    PopInfo::GetInstance()->SetInterval(60000);
    m_pList = new PopInfoList(nullptr);
    m_pList->resize(700, 400);
    m_pList->show();
}

void TestPopInfoList::cleanup()
{
    // Teardown runs in reverse order: the list goes first, then the bar singleton whose signal
    // feeds it, and the main frame last because the bar points to it through pMainFrame.
    delete m_pList;
    m_pList = nullptr;
    PopInfo::ReleaseInstance();
    delete m_pMain;
    m_pMain = nullptr;
}

QStringList TestPopInfoList::Column(int nColumn) const
{
    QStringList lst;
    const MsgModel* pModel = m_pList->Model();
    for (int row = 0; row < pModel->rowCount(); ++row)
        lst.append(pModel->index(row, nColumn).data().toString());
    return lst;
}

void TestPopInfoList::formAndColumns()
{
    QVERIFY(m_pList->findChild<QFrame*>(QStringLiteral("FramePop")) != nullptr);
    AlarmHistoryViewEx* pView = m_pList->View();
    QCOMPARE(pView->objectName(), QStringLiteral("tableView"));
    QCOMPARE(pView->frameShape(), QFrame::NoFrame);
    QCOMPARE(pView->model(), static_cast<QAbstractItemModel*>(m_pList->Model()));
    const MsgModel* pModel = m_pList->Model();
    QCOMPARE(pModel->columnCount(), 3);
    QCOMPARE(pModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Type"));
    QCOMPARE(pModel->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Time"));
    QCOMPARE(pModel->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Msg"));
    // Only the first two columns have a fixed width of 100; the width of the message column is not
    // checked.
    QCOMPARE(pView->columnWidth(0), 100);
    QCOMPARE(pView->columnWidth(1), 100);
    // Sorting is switched on in the view, yet no sort indicator shows; headerClickKeepsOrder
    // checks that header clicks leave the rows as received.
    QVERIFY(pView->isSortingEnabled());
    QVERIFY(!pView->horizontalHeader()->isSortIndicatorShown());
}

void TestPopInfoList::newestFirst()
{
    PopInfo* pBar = PopInfo::GetInstance();
    pBar->ShowMsg(PopMsg(0, QStringLiteral("one"), "", -1, ""));
    pBar->ShowMsg(PopMsg(1, QStringLiteral("two"), "", -1, ""));
    // Clicking btnStep moves the bar on; after both steps all three messages are in the history,
    // newest at row 0.
    pBar->findChild<QPushButton*>(QStringLiteral("btnStep"))->click();
    pBar->ShowMsg(PopMsg(2, QStringLiteral("three"), "/tmp", -1, "/tmp/a.jpg"));
    pBar->findChild<QPushButton*>(QStringLiteral("btnStep"))->click();
    QCOMPARE(Column(2), (QStringList{"three", "two", "one"}));
    // Type 0 reads "Alarm" and types 1 to 3 read "Message", so "one", the only type 0 message, is
    // last.
    QCOMPARE(Column(0), (QStringList{"Message", "Message", "Alarm"}));
    // Row 0's time text is the strTime of the first entry of Messages(), so that list is ordered
    // newest first too.
    QCOMPARE(Column(1).first(), m_pList->Messages().first().strTime);
}

void TestPopInfoList::kindText_data()
{
    QTest::addColumn<int>("nType");
    QTest::addColumn<QString>("strKind");
    QTest::newRow("0") << 0 << "Alarm";
    QTest::newRow("1") << 1 << "Message";
    QTest::newRow("2") << 2 << "Message";
    QTest::newRow("3") << 3 << "Message";
    // A type outside 0 to 3 gives an empty kind text rather than no data.
    QTest::newRow("other") << 7 << "";
}

void TestPopInfoList::kindText()
{
    QFETCH(int, nType);
    QFETCH(QString, strKind);
    PopMsg msg(nType, QStringLiteral("text"), "", -1, "");
    m_pList->OnShowMsg(msg);
    QCOMPARE(m_pList->Model()->index(0, 0).data().toString(), strKind);
    // Column 3 lies past the three columns and row 1 past the single row, so neither index gives
    // data.
    QVERIFY(!m_pList->Model()->index(0, 3).data().isValid());
    QVERIFY(!m_pList->Model()->index(1, 0).data().isValid());
}

void TestPopInfoList::skippedMessagesListedInQueueOrder()
{
    PopInfo* pBar = PopInfo::GetInstance();
    pBar->ShowMsg(PopMsg(1, QStringLiteral("shown"), "", -1, ""));
    pBar->ShowMsg(PopMsg(0, QStringLiteral("q1"), "", -1, ""));
    pBar->ShowMsg(PopMsg(0, QStringLiteral("q2"), "", -1, ""));
    pBar->ShowMsg(PopMsg(0, QStringLiteral("q3"), "", -1, ""));
    // Closing the frame while three messages are still queued puts them in the history as well;
    // read newest first, that gives q3, q2, q1, then shown.
    pBar->findChild<QPushButton*>(QStringLiteral("PopFrameClosed"))->click();
    QCOMPARE(Column(2), (QStringList{"q3", "q2", "q1", "shown"}));
}

void TestPopInfoList::headerClickKeepsOrder()
{
    for (const char* psz : {"b", "c", "a"}) {
        PopMsg msg(1, QString::fromLatin1(psz), "", -1, "");
        m_pList->OnShowMsg(msg);
    }
    QHeaderView* pHeader = m_pList->View()->horizontalHeader();
    for (int nSection : {2, 2, 0, 1}) {
        // Each click lands 5 pixels into its section at half the header's height; section 2 is
        // clicked twice, so a second click on the same column is covered too.
        const QPoint pt(pHeader->sectionViewportPosition(nSection) + 5, pHeader->height() / 2);
        QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
        QVERIFY(!pHeader->isSortIndicatorShown());
        // Rows stay newest first (a, c, b) whichever section was clicked.
        QCOMPARE(Column(2), (QStringList{"a", "c", "b"}));
    }
}

void TestPopInfoList::readOnly()
{
    PopMsg msg(0, QStringLiteral("text"), "", -1, "");
    m_pList->OnShowMsg(msg);
    MsgModel* pModel = m_pList->Model();
    const QModelIndex index = pModel->index(0, 2);
    // setData answers true, yet the text read back below is unchanged and the item carries no
    // editable flag.
    QVERIFY(pModel->setData(index, QStringLiteral("changed")));
    QCOMPARE(index.data().toString(), QStringLiteral("text"));
    QVERIFY(!pModel->flags(index).testFlag(Qt::ItemIsEditable));
    QVERIFY(!pModel->flags(pModel->index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    QCOMPARE(m_pList->View()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Rows take the table colours of the model base.
    QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xFF));
}

void TestPopInfoList::rowInsertedWithoutReset()
{
    MsgModel* pModel = m_pList->Model();
    // The two spies tell single-row inserts apart from a full model reset.
    QSignalSpy spyReset(pModel, &QAbstractItemModel::modelReset);
    QSignalSpy spyInserted(pModel, &QAbstractItemModel::rowsInserted);
    for (int i = 0; i < 3; ++i) {
        PopMsg msg(1, QString::number(i), "", -1, "");
        m_pList->OnShowMsg(msg);
    }
    QCOMPARE(spyReset.size(), 0);
    QCOMPARE(spyInserted.size(), 3);
    for (const QList<QVariant>& args : spyInserted) {
        // rowsInserted carries parent, first and last; first and last both 0 means each message
        // went in as one row at the top.
        QCOMPARE(args.at(1).toInt(), 0);
        QCOMPARE(args.at(2).toInt(), 0);
    }
}

void TestPopInfoList::tenThousandMessages()
{
    PopInfo* pBar = PopInfo::GetInstance();
    QElapsedTimer clock;
    clock.start();
    const int nCount = 10000;
    for (int i = 0; i < nCount; ++i) {
        // i % 2 alternates types 0 and 1; the list takes each message from the bar's
        // already_show_msg signal, emitted here directly.
        PopMsg msg(i % 2, QStringLiteral("Device %1 offline.").arg(i), "", -1, "");
        emit pBar->already_show_msg(msg);
        // Events are processed every 500 messages and once after the loop, so anything the signal
        // delivers through the event loop has arrived before the rows are counted.
        if (i % 500 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const qint64 nMs = clock.elapsed();
    QCOMPARE(m_pList->Model()->rowCount(), nCount);
    // Newest first: message 9999 is row 0 and message 0 is the last row.
    QCOMPARE(m_pList->Model()->index(0, 2).data().toString(), QStringLiteral("Device 9999 offline."));
    QCOMPARE(m_pList->Model()->index(nCount - 1, 2).data().toString(), QStringLiteral("Device 0 offline."));
    qInfo("10,000 messages into the shown history in %lld ms", nMs);
    // The whole run, event processing included, must stay under 10000 ms; on failure the measured
    // time is the message.
    QVERIFY2(nMs < 10000, qPrintable(QString::number(nMs)));
}

TORVEL_TEST_MAIN(TestPopInfoList)
#include "tst_pop_info_list.moc"
