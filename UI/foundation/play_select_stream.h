#pragma once
// The modal choice of the stream (main, sub or third) to use before several channels are
// played or added at once. Callers run it and read GetStreamType only when it was accepted.

#include "dialogex.h"

namespace Ui {
class PlaySelectStream;
}

class PlaySelectStream : public DialogEx
{
    Q_OBJECT

public:
    explicit PlaySelectStream(QWidget* parent = nullptr);
    ~PlaySelectStream() override;

    // The chosen stream type: 0 main, 1 sub, 2 third.
    int GetStreamType() const;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::PlaySelectStream* ui;
};
