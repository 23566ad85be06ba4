#pragma once
// The rows of the latest alarms: time, source, type, a level badge and a Preview icon per
// alarm, the levels shown, and the preview windows that play an alarm's video (recorded around
// the alarm where the device keeps recordings of its own, live otherwise).

#include "alarm_model_base.h"

#include <QMap>
#include <QPointer>

class WidgetForm;

class ALarmRecordModelEx : public AlarmModelBase
{
    Q_OBJECT

public:
    enum Column {
        ColCheck = 0,
        ColTime = 1,
        ColSource = 2,
        ColType = 3,
        ColLevel = 4,
        ColRemark = 5,
        ColPreview = 6,
        ColCount = 7
    };
    // Devices of these types keep recordings of their own, played around the alarm time.
    static const int kRecordingDevType1 = 36865;
    static const int kRecordingDevType2 = 36871;

    ALarmRecordModelEx(QTableView* view, QList<CAlarmBean>* records, QObject* parent = nullptr);
    ~ALarmRecordModelEx() override;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

    // Shows the rows whose level is in the level list; the text is not used.
    void Filter(const QString& text) override;

    // Moves a preview window vertically so that it lies beside the table.
    void KeepInView(QWidget* pPlayWdt);
    // The window that parents the preview windows; at first the table itself.
    void SetPreviewParent(QWidget* pParent) { m_pPreviewParent = pParent; }
    QWidget* GetPreviewParent() const { return m_pPreviewParent; }
    // The open preview windows by source id.
    const QMap<long long, WidgetForm*>& GetPreviewWindows() const { return m_mapPreview; }

    // the levels (0 to 4) whose rows are shown; filled by the owner
    QList<int> m_lstLevel;

public slots:
    void openPreviewSlot(int nRow);
    void wdtClosedSelfSlot(WidgetForm* pPlayWdt);
    void hideViewSlot();
    void closePlayView();

protected:
    int PictureColumn() const override { return ColPreview; }

private:
    void PlaceAtCursor(QWidget* pPlayWdt);

    // source id -> its open preview window
    QMap<long long, WidgetForm*> m_mapPreview;
    // parent of the preview windows opened from now on
    QPointer<QWidget> m_pPreviewParent;
};
