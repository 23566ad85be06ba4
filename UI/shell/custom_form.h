#pragma once
// The home page: one button per module in two areas, the Common area (large buttons, a grid
// of four per row, at most eight) above the Basic area (compact buttons in one row). The
// operator moves buttons between the areas and reorders them by drag and drop; each user's
// arrangement is kept in the data folder's settings file.

#include "module_btn.h"
#include "page_form.h"

#include <QList>

class IconBtn;
class QButtonGroup;
class QGridLayout;
class QPoint;

namespace Ui {
class CustomForm;
}

class CustomForm : public PageForm
{
    Q_OBJECT

public:
    // The Common area takes no more buttons by drop than this.
    static const int kMaxNormalBtn = 8;

    explicit CustomForm(QWidget* parent = nullptr);
    ~CustomForm() override;

    // Lays the two lists out: only their buttons show, in list order.
    void InitPage() override;
    // Reads the logged-in user's arrangement; modules the user may not use are left out.
    void LoadBtnConfig();
    // Stores both lists under the logged-in user's group.
    void SaveBtnConfig();
    // The same into a group the caller names: the main window saves under the user cached at
    // login, which a session ended by a forced relogin no longer reports.
    void SaveBtnConfig(const QString& strGroup);

    // The buttons shown in each area, in display order (PAGE_BTN_E values).
    const QList<int>& NormalBtnList() const { return m_lstNormalBtn; }
    const QList<int>& BaseBtnList() const { return m_lstBaseBtn; }
    ModuleBtn* GetModuleBtn(PAGE_BTN_E enId) const { return m_pModuleBtn[enId]; }
    IconBtn* GetIconBtn(PAGE_BTN_E enId) const { return m_pIconBtn[enId]; }

    // The main window connects both groups' buttonClicked(int): the id is the PAGE_BTN_E.
    QButtonGroup* m_pNormalGroup;
    QButtonGroup* m_pBaseGroup;

public slots:
    // A button of the other area was dropped on the Common (Basic) area at the pointer.
    void OnAddBtnToNormalFrame(PAGE_BTN_E enId);
    void OnAddBtnToBaseFrame(PAGE_BTN_E enId);
    // A button of the Common (Basic) area was dropped on its own area at the pointer.
    void changeNormalBtnPos(PAGE_BTN_E enId);
    void changeBaseBtnPos(PAGE_BTN_E enId);

private:
    // The group of the logged-in user in the settings file; empty when nobody has logged in.
    static QString CurrentUserGroup();
    // The pointer's position in the area's own coordinates.
    static QPoint PointerIn(const QWidget* pArea);
    // Position in the area's list of the shown button under pt (area coordinates); -1 if none.
    int BtnIndexAt(bool bNormal, const QPoint& pt) const;
    QWidget* BtnOf(bool bNormal, int nId) const;
    void MoveBtnToArea(bool bToNormal, PAGE_BTN_E enId);
    void SwapBtnInArea(bool bNormal, PAGE_BTN_E enId);

    // the form
    Ui::CustomForm* ui;
    // every button of both kinds, index = PAGE_BTN_E
    ModuleBtn* m_pModuleBtn[PAGE_BTN_COUNT];
    IconBtn* m_pIconBtn[PAGE_BTN_COUNT];
    // the arrangement: values shown in the Common and the Basic area, in display order
    QList<int> m_lstNormalBtn;
    QList<int> m_lstBaseBtn;
};
