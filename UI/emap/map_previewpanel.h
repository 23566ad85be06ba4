#pragma once
// The map overview in the canvas's bottom-right corner: the thumbnail area beside an arrow button
// that folds the panel to a 12-pixel strip and opens it again. Every change of size is reported,
// so that the canvas keeps the panel on its right and bottom edges.

#include <QIcon>
#include <QWidget>

class MapPrevWdt;

namespace Ui {
class MapPreviewPanel;
}

class MapPreviewPanel : public QWidget
{
    Q_OBJECT

public:
    // Sizes of the open panel and of the folded strip; the height never changes.
    static const int kExpandedWidth = 292;
    static const int kCollapsedWidth = 12;
    static const int kHeight = 210;

    explicit MapPreviewPanel(QWidget* parent = nullptr);
    ~MapPreviewPanel() override;

    void SetExpand(bool bExpand);
    bool IsExpanded() const { return m_bExpand; }

    // the thumbnail area; the canvas connects to it and gives it the thumbnail's size
    MapPrevWdt* m_pPrevWdt;

signals:
    void resize_signal(int nWidth, int nHeight, bool bExpand);

protected:
    // A hidden overview folds; the canvas opens it again on its next show when the operator had
    // left it open.
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_pushButton_clicked();

private:
    // the form
    Ui::MapPreviewPanel* ui;
    // the button's arrows: folded, open
    QIcon m_iconCollapsed;
    QIcon m_iconExpanded;
    // open or folded
    bool m_bExpand;
};
