/*
 * Opens the patrol route editor on the demo dome and connects each of its request signals to a
 * handler that appends a short text to calls and, for most requests, performs the matching PTZ
 * operation on the service. The connections use ctx as context, so they end with the fixture.
 * Helpers reach the editor's widgets by object name, add and read table rows, and read back the
 * routes the camera stored. closeDlg deletes the dialog later, so dlg is a QPointer that goes null
 * once it is gone.
 */
#pragma once
// The patrol route editor of the demo dome, opened the way the PTZ panel opens it, with its
// requests carried out on the stand-in the way the panel carries them out and recorded.

#include "live_patrol_route.h"

#include "custom_edit.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

namespace ptztest {

struct RouteEditor
{
    const CHN_ID kDome = MakeChnId(2, 0);

    // A new route, or the route with that number and name to edit.
    explicit RouteEditor(int nEditRoute = -1, const QString& strName = QString()) { Open(nEditRoute, strName); }
    // dlg may already be null after closeDlg, and deleting a null pointer does nothing.
    ~RouteEditor()
    {
        delete dlg.data();
        testsupport::StopWatching();
        SimControl::ClearFaults();
    }

    void Open(int nEditRoute, const QString& strName)
    {
        dlg = new LivePatrolRoute(nullptr);
        LivePatrolRoute* d = dlg;
        CServiceManager* svc = site.svc();
        // Every connection uses ctx as its context, so no handler runs after the fixture's members
        // are destroyed.
        QObject::connect(d, &LivePatrolRoute::getPatrolList, &ctx, [this] { calls << "list"; });
        QObject::connect(d, &LivePatrolRoute::closeDlg, &ctx, [this, d] {
            calls << "close";
            d->deleteLater();
        });
        // Saves preset nNewPreset, so a case can pick the number before asking for a new preset.
        QObject::connect(d, &LivePatrolRoute::newPreset, &ctx, [this, svc](QWidget*) {
            calls << "new preset";
            svc->PtzSetPreset(kDome, CResourceBean(nNewPreset, "Made here"));
        });
        QObject::connect(d, &LivePatrolRoute::prePresetId, &ctx, [this, svc](int id, bool bSel) {
            calls << QStringLiteral("go %1 %2").arg(id).arg(bSel);
            // The preset is visited only when the row is selected; a deselect is recorded but
            // sends nothing.
            if (bSel)
                svc->PtzGotoPreset(kDome, id);
        });
        QObject::connect(d, &LivePatrolRoute::lStartCruiseId, &ctx, [this, svc](int id) {
            calls << QStringLiteral("start %1").arg(id);
            svc->PtzStartCruise(kDome, id);
        });
        QObject::connect(d, &LivePatrolRoute::lStopCruiseId, &ctx, [this, svc](int id, bool bPreview) {
            calls << QStringLiteral("stop %1 %2").arg(id).arg(bPreview);
            svc->PtzStopCruise(kDome, id);
        });
        QObject::connect(d, &LivePatrolRoute::lDelCruiseId, &ctx, [this, svc](int id) {
            calls << QStringLiteral("delete %1").arg(id);
            svc->PtzDelCruise(kDome, id);
        });
        QObject::connect(d, &LivePatrolRoute::sendCruiseInfo, &ctx,
                         [this](int id) { calls << QStringLiteral("select %1").arg(id); });
        // Edit mode is set before InitRoute, with the label given as "number[name]", for example
        // "3[Gate]".
        if (nEditRoute >= 0)
            d->SetEditRoute(nEditRoute, strName, QStringLiteral("%1[%2]").arg(nEditRoute).arg(strName));
        // The channel is set before InitRoute and before the preview is played.
        d->m_lChnId = kDome;
        d->InitRoute();
        d->show();
        d->PlayPreviewVideo();
    }

    // Stops the test program at once if the named widget does not exist.
    template <typename T> T* Find(const char* pszName)
    {
        T* p = dlg->findChild<T*>(QLatin1String(pszName));
        if (!p)
            qFatal("no editor widget %s", pszName);
        return p;
    }
    CustomEdit* Number() { return Find<CustomEdit>("oNumber"); }
    CustomEdit* Name() { return Find<CustomEdit>("oName"); }
    QPushButton* Button(const char* pszName) { return Find<QPushButton>(pszName); }
    QTableWidget* Table() { return Find<QTableWidget>("tableWidget"); }

    // Appends rows with these presets (0: none chosen) and pauses.
    void AddRows(const QList<QPair<int, int>>& rows)
    {
        for (const auto& r : rows) {
            Button("btnAddRoute")->click();
            TableRowData* pRow = dlg->Row(dlg->RowCount() - 1);
            pRow->SelectPreset(r.first);
            pRow->m_pStayEdit->setText(QString::number(r.second));
        }
    }
    // The rows as "preset/pause", ticked rows marked with "*".
    QStringList Rows() const
    {
        QStringList lst;
        for (int i = 0; i < dlg->RowCount(); ++i) {
            TableRowData* pRow = dlg->Row(i);
            lst << QStringLiteral("%1/%2%3")
                       .arg(pRow->PresetId())
                       .arg(pRow->m_pStayEdit->text())
                       .arg(pRow->m_pCheckBox->isChecked() ? "*" : "");
        }
        return lst;
    }
    void Fill(int nNumber, const QString& strName)
    {
        Number()->setText(QString::number(nNumber));
        Name()->setText(strName);
    }
    // The camera's routes as "number:name".
    QStringList StoredRoutes() const
    {
        std::list<CCruiseBean> lst;
        site.svc()->PtzGetCruiseList(kDome, lst);
        QStringList out;
        for (const CCruiseBean& r : lst)
            out << QStringLiteral("%1:%2").arg(r.m_nCruiseId).arg(QString::fromStdString(r.m_strCruiseName));
        return out;
    }
    // The route number must be set before PtzGetCruise fills in the rest.
    CCruiseBean Stored(int nRoute) const
    {
        CCruiseBean r;
        r.m_nCruiseId = nRoute;
        site.svc()->PtzGetCruise(kDome, r);
        return r;
    }

    testsupport::LoggedInSite site;
    testsupport::Messages messages;
    QObject ctx;
    QPointer<LivePatrolRoute> dlg;
    QStringList calls;
    int nNewPreset = 7;
};

// The points of a route as "preset/pause".
inline QStringList Points(const CCruiseBean& r)
{
    QStringList lst;
    for (const CTrackBean& t : r.m_listTrack)
        lst << QStringLiteral("%1/%2").arg(t.m_nPresetId).arg(t.m_nStayTime);
    return lst;
}

} // namespace ptztest
