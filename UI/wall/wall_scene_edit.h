#pragma once
// The small "Scene Info" dialog in which a scene's name is typed when a scene is added or renamed.

#include "dialogex.h"

namespace Ui {
class WallSceneEdit;
}

class WallSceneEdit : public DialogEx
{
    Q_OBJECT

public:
    explicit WallSceneEdit(QWidget* parent = nullptr);
    ~WallSceneEdit() override;

    QString GetName() const;
    void SetName(const QString& strName);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    Ui::WallSceneEdit* ui;
};
