#pragma once
// The modal name dialog of a group, also used wherever one stored item is renamed. It stores
// nothing: the caller reads the name after an accepted dialog.

#include "dialogex.h"

#include <QString>

namespace Ui {
class GroupInfo;
}

class GroupInfo : public DialogEx
{
    Q_OBJECT

public:
    // The field admits this many characters; a name must stay below it.
    static const int kMaxNameLength = 64;

    explicit GroupInfo(QWidget* parent = nullptr);
    ~GroupInfo() override;

    // An existing name: the dialog edits it, so the confirm button reads "OK" instead of "Add".
    void SetGroupName(const QString& strName);
    QString GetGroupName() const;

private slots:
    void on_oOkBtn_clicked();
    void on_oCancelBtn_clicked();

private:
    // the form
    Ui::GroupInfo* ui;
};
