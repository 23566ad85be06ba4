#pragma once
// Asks for the number and name of a preset to store at the camera's current position. It reads
// the channel's presets only to refuse a name that another preset already bears; the caller
// stores the preset after acceptance.

#include "SvcTypes.h"
#include "dialogex.h"

#include <QMap>
#include <QString>

class CResourceBean;

namespace Ui {
class LiveAddPreset;
}

class LiveAddPreset : public DialogEx
{
    Q_OBJECT

public:
    // Lengths of a preset name.
    static const int kMaxNameLength = 10;

    explicit LiveAddPreset(QWidget* parent = nullptr);
    ~LiveAddPreset() override;

    void SetChannel(CHN_ID lChnId);
    // The entered number and name (UTF-8).
    void GetPreset(CResourceBean& preset) const;

private slots:
    void on_oOkBtn_clicked();
    void on_oCancelBtn_clicked();

private:
    // the form
    Ui::LiveAddPreset* ui;
    // the channel and its presets, number to name
    CHN_ID m_lChnId;
    QMap<int, QString> m_mapPreset;
};
