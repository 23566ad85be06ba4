#pragma once
// The small dialog that names a record tag: the tag's time read-only and a name of 1 to 12
// characters. Used to add a named tag and to rename one; the caller reads the name after an
// accepted run.

#include "AvBeans.h"

#include <QDialog>

namespace Ui {
class PlaybackCustomTag;
}

class PlaybackCustomTag : public QDialog
{
    Q_OBJECT
    friend class TestPlaybackDialogs;

public:
    explicit PlaybackCustomTag(QWidget* parent = nullptr);
    ~PlaybackCustomTag() override;

    void SetTagInfo(const QString& strName, N_TIME_T lTime);
    void GetTagName(QString& strName) const;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void OnBtnOk();
    void OnCancel();

private:
    Ui::PlaybackCustomTag* ui;
};
