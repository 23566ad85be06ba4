// What a live page hands the main window for its per-user screen file before its grid plays
// anything: the starting layout and an empty resource for every one of the 64 windows, the rest
// of the caller's record untouched.

#include "TestMain.h"
#include "live_form.h"

#include "ViewBeans.h"

#include <QtTest>

namespace {

// Compares the six listed fields with those of a default-constructed CViewRes, so the test does
// not depend on what the default values are.
bool IsDefault(const CViewRes& res)
{
    const CViewRes empty;
    return res.m_nResType == empty.m_nResType && res.m_lSeqId == empty.m_lSeqId && res.m_lChnId == empty.m_lChnId &&
           res.m_nStream == empty.m_nStream && res.m_nPreset == empty.m_nPreset &&
           res.m_strDevCode == empty.m_strDevCode;
}

} // namespace

class TestLiveFormView : public QObject
{
    Q_OBJECT

private slots:
    void emptyPageGivesEmptyWindows_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("prefilled");
        QTest::newRow("screen 0, fresh record") << 0 << false;
        QTest::newRow("screen 2, record of another view") << 2 << true;
        QTest::newRow("screen 4, record of another view") << 4 << true;
    }

    // The record is given an id, name, kind and remark; prefilled rows also get a custom layout
    // and resources for windows 0, 63 and 64. GetScreenView must reset the layout and leave
    // exactly kWindowCount default resources, keyed 0 to kWindowCount-1, so key 64 must be gone.
    // The id, name, kind and remark must stay as they were.
    void emptyPageGivesEmptyWindows()
    {
        QFETCH(int, screen);
        QFETCH(bool, prefilled);
        LiveForm page(screen);
        QCOMPARE(page.GetScreen(), screen);

        CViewBean view;
        view.m_lId = 17;
        view.m_strName = "Lobby";
        view.m_nKind = 0;
        view.m_strRemark = "night shift";
        if (prefilled) {
            view.m_enLayout = VIDEO_LAYOUT_CUSTOM;
            CViewRes res;
            res.m_lChnId = MakeChnId(1, 2);
            res.m_nStream = 1;
            res.m_strDevCode = "dev";
            view.m_mapRes[0] = res;
            view.m_mapRes[63] = res;
            view.m_mapRes[64] = res; // no such window
        }
        page.GetScreenView(view);

        QCOMPARE(int(view.m_enLayout), int(LiveForm::kDefaultLayout));
        QCOMPARE(int(view.m_mapRes.size()), LiveForm::kWindowCount);
        for (int i = 0; i < LiveForm::kWindowCount; ++i) {
            QVERIFY2(view.m_mapRes.count(i) == 1, qPrintable(QString::number(i)));
            QVERIFY2(IsDefault(view.m_mapRes.at(i)), qPrintable(QString::number(i)));
        }
        QCOMPARE(view.m_lId, 17LL);
        QCOMPARE(view.m_strName, std::string("Lobby"));
        QCOMPARE(view.m_nKind, 0);
        QCOMPARE(view.m_strRemark, std::string("night shift"));
    }
};

TORVEL_TEST_MAIN(TestLiveFormView)
#include "tst_live_form_view.moc"
