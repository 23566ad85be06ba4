#pragma once
// The About box: logo, product name, client version, the installation's web link and mobile-app
// block, and a build line that a double-click on the version reveals.

#include "dialogex.h"

namespace Ui {
class AboutDlg;
}

class AboutDlg : public DialogEx
{
    Q_OBJECT

public:
    // Fixed texts of the program, never translated.
    static const char* const kInternalVersion;
    static const char* const kDefaultClientVersion;

    explicit AboutDlg(QWidget* parent);
    ~AboutDlg() override;

    // Shows the build line on a double-click on the version; every event goes on to the label.
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void openUrl(QString url);

private:
    // the form
    Ui::AboutDlg* ui;
};
