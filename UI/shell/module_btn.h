#pragma once
// The large module button of the home page's Common area, and the vocabulary of the modules:
// the caption, icon and description of every module button and the caption of every page tab.

#include "page_form.h"

#include <QColor>
#include <QPushButton>
#include <QSize>
#include <QString>

class QMimeData;

namespace Ui {
class ModuleBtn;
}

// The home page's module buttons; ordered apart from TAB_PAGE_E: button 8 has no page and the
// four live pages share button 1.
enum PAGE_BTN_E : int {
    PAGE_BTN_HOME = 0,
    PAGE_BTN_LIVE = 1,
    PAGE_BTN_PLAYBACK = 2,
    PAGE_BTN_EMAP = 3,
    PAGE_BTN_TVWALL = 4,
    PAGE_BTN_VIEW = 5,
    PAGE_BTN_ALARM_CONFIG = 6,
    PAGE_BTN_ALARM_RECORD = 7,
    PAGE_BTN_CLIENT_CONFIG = 8,
    PAGE_BTN_SEQUENCE = 9,
    PAGE_BTN_AUDIO = 10,
    PAGE_BTN_PEOPLE_COUNTING = 11,
    PAGE_BTN_DEVICE = 12,
    PAGE_BTN_USER = 13,
    PAGE_BTN_SCHEDULE = 14,
    PAGE_BTN_OPERATION_LOG = 15,
    PAGE_BTN_COUNT = 16
};

Q_DECLARE_METATYPE(PAGE_BTN_E)

class ModuleBtn : public QPushButton
{
    Q_OBJECT

public:
    ModuleBtn(PAGE_BTN_E enId, QWidget* parent);
    ~ModuleBtn() override;

    PAGE_BTN_E GetId() const { return m_enId; }

    // Translated caption of a button; "Control Panel" for 0, empty (and logged) beyond 15.
    static QString GetBtnName(PAGE_BTN_E enId);
    // Style-sheet image reference of the button's 80 x 80 picture; empty for 0 and beyond 15.
    static QString GetBtnIcon(PAGE_BTN_E enId);
    // Translated one-line description; empty for 0 and beyond 15.
    static QString GetBtnDesc(PAGE_BTN_E enId);
    // Translated caption of a page's tab; empty (and logged) for a value outside 0 to 17.
    static QString GetTabName(TAB_PAGE_E ePage);

    // The drag data of a home-page button: no format, only the dynamic properties "type" (the
    // object name of the button's parent, i.e. its area) and "id". Meaningful only inside the
    // running process, and only the two areas of the home page act on it.
    static QMimeData* CreateDragData(const QWidget* pBtn, PAGE_BTN_E enId);
    // Runs the move-only drag of a home-page button, showing its icon at half size.
    static void RunDrag(QWidget* pBtn, QWidget* pIcon, PAGE_BTN_E enId);
    // Whether a mouse move at pt (button coordinates) with the given buttons held drags the
    // button: the left button is held and the pointer has left above or below it. Moving
    // sideways never starts a drag.
    static bool IsDragMove(const QWidget* pBtn, const QPoint& pt, Qt::MouseButtons buttons);
    // Fills the whole button with the colour as a rounded rectangle of the given roundness.
    static void PaintBackground(QWidget* pBtn, const QColor& color, int nRoundness);
    // Gives the button back the minimum size of its form after a style sheet changed it.
    static void KeepMinimumSize(QWidget* pBtn, const QSize& sizeMin);
    // The button's style sheet: bold white name, white description, the module's picture
    // stretched over the icon frame.
    static QString StyleSheetFor(PAGE_BTN_E enId);

signals:
    void drag_start(PAGE_BTN_E enTabId);

public slots:
    void OnDragStart(PAGE_BTN_E enBtnId);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // identity
    PAGE_BTN_E m_enId;
    // the form
    Ui::ModuleBtn* ui;
    // look: style sheet and the background of each state
    QString m_strStyleSheet;
    QColor m_colors[3];
    // 0 normal, 1 hovered, 2 pressed
    int m_nState;
    // the smallest size the form allows, kept against the application's push-button rules
    QSize m_sizeMin;
};
