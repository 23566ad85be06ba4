#pragma once
// "Signal Source": the online decoders that drive the current wall, each with its local video
// inputs, which the operator drags onto a wall pane. Follows decoder and wall reports.

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include "DeviceBeans.h"

#include <QWidget>

#include <atomic>
#include <list>
#include <map>

class TreeModel;

namespace Ui {
class WallLocalChn;
}

class WallLocalChn : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit WallLocalChn(QWidget* parent = nullptr);
    ~WallLocalChn() override;

    void SetWall(WALL_ID lWallId);
    // Library thread: decoder and channel reports, and reports about the shown wall, ask for a
    // rebuild on the GUI thread.
    void Update(CEventBean& event) override;

    TreeModel* GetModel() const { return m_pModel; }
    // The icon of an input by its kind and state; empty for kinds without one.
    static QString InputIcon(int nInputType, int nStatus);

signals:
    void update_signal();

private slots:
    void OnUpdate();
    void on_Filter(QString str);

private:
    void RebuildTree();

    // the form and its model
    Ui::WallLocalChn* ui;
    TreeModel* m_pModel;
    // the wall shown; read by the observer on the library's thread
    std::atomic<qint64> m_lWallId;
    // the wall's decoders by id, and the inputs of one while the tree is built
    std::map<DEV_ID, CDeviceBean> m_mapDecoder;
    std::list<CChannelBean> m_lstChannel;
    // the search text, applied again after every rebuild
    QString m_strFilter;
};
