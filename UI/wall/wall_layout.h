#pragma once
// The button bar under a binding grid: Unbind All and Bind All in the wall definition, Splice or
// Unsplice in the splice dialog. The buttons carry no text; the style sheet draws them by name.

#include <QWidget>

namespace Ui {
class WallLayout;
}

class WallLayout : public QWidget
{
    Q_OBJECT

public:
    explicit WallLayout(QWidget* parent = nullptr);
    ~WallLayout() override;

    // Unbind All and Bind All, without the splice buttons.
    void ShowBindButtons();
    // Exactly one of Splice and Unsplice (by bUnsplice) enabled as bEnable, or neither when
    // bSplice is false; never the binding buttons.
    void SetSpliceButtons(bool bSplice, bool bUnsplice, bool bEnable);

    // the hosts connect the buttons themselves
    Ui::WallLayout* ui;
};
