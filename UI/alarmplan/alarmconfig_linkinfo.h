#pragma once
// The first step of the alarm-plan wizard: the plan's name, time template, alarm sound, alarm
// content with its expressions, whether it is enabled, and remarks. The content edit treats an
// expression token such as ${Device} as one character; the plan stores it by number, "${1}".

#include <QLineEdit>
#include <QMap>
#include <QWidget>

class CAlarmPlanInfo;
class QAction;
class QButtonGroup;
class QMenu;

namespace Ui {
class AlarmConfigLinkInfo;
}

// The alarm-content edit: tokens are inserted from the Expression menu only, never typed,
// pasted or cut in half; a click into one selects it whole, Backspace after one removes it.
class SoundTextEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit SoundTextEdit(QWidget* parent = nullptr);

    static const int kMaxLength = 128;

    // Whether the cursor position n lies after a token's "$" and not after its "}".
    bool IsInsideToken(int n) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

class AlarmConfigLinkInfo : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmConfigLinkInfo(QWidget* parent = nullptr);
    ~AlarmConfigLinkInfo() override;

    void SetPlanInfo(const CAlarmPlanInfo& info);
    void GetPlanInfo(CAlarmPlanInfo& info) const;
    // False, with the message shown, when the name is empty.
    bool CheckName() const;
    // True, with the error shown, when the library refuses the name for this plan.
    bool IsNameExist(int nPlanId) const;
    int GetTemplateIndex() const;
    void ClearTemplate();
    void LoadTemplates();

    enum TokenDirection { ToDisplay, ToStored };
    // Display tokens such as ${Device} to stored ones such as ${1}, or back; anything else,
    // other names and numbers among it, stays as it is.
    QString ConvertSoundText(TokenDirection eDirection, const QString& strText) const;
    // The expressions the content does not hold yet.
    void UpdateExpressionMenu();

public slots:
    void OnActiveTemplate();
    void OnSoundTextChanged();
    void OnTriggered(QAction* action);

private:
    QString DisplayToken(int nNumber) const;

    // the form
    Ui::AlarmConfigLinkInfo* ui;
    QButtonGroup* m_pSoundGroup;
    // the expressions by number, with their translated names
    QMap<int, QString> m_mapExpression;
    // the Expression button's menu
    QMenu* m_pMenu;
};
