#pragma once
// The names of the decoder output formats, and a small dialog that picks one of the formats a
// decoding channel supports.

#include "dialogex.h"

#include "SvcTypes.h"

namespace Ui {
class DecoderChnConfig;
}

class DecoderChnConfig : public DialogEx
{
    Q_OBJECT

public:
    // Format code meaning "none".
    static const int kNoFormat = 27;

    explicit DecoderChnConfig(QWidget* parent = nullptr);
    ~DecoderChnConfig() override;

    // The name of an output format (0-26); empty, with a log line, for any other number.
    static QString GetVideoFmtText(int nFmt);

    void SetChannel(CHN_ID lChannel, int nFmt);
    int GetVideoFmt() const { return m_nFmt; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form and the chosen format
    Ui::DecoderChnConfig* ui;
    int m_nFmt;
};
