#pragma once
// The "Live View" actions of one alarm source: channels shown live for a play time.

#include "alarmconfig_linkchn.h"

#include "AlarmBeans.h"

#include <list>

// Video channels of encoding devices that can play live.
class LinkLivePanel : public LinkChnPanel
{
    Q_OBJECT

public:
    explicit LinkLivePanel(QWidget* parent = nullptr);
};

class AlarmConfigLinkLive : public AlarmConfigLinkChn
{
    Q_OBJECT

public:
    explicit AlarmConfigLinkLive(QWidget* parent = nullptr);

    // A play time that is not one of the choices is kept as an extra choice of its row; -1
    // stands for the default 30 seconds.
    void SetLinkLive(const std::list<CLinkLiveBean>& lstLink);
    void GetLinkLive(std::list<CLinkLiveBean>& lstLink) const;

signals:
    void link_live_changed(qint32& lOtherActionCount);

protected:
    qint32 OtherSourceActions() override;
    void FillValueCell(int nRow, CHN_ID lChn, int nValue, bool bSameChannel) override;
};
