#pragma once
// The keyword filter box above the lists and resource trees: reports the keywords on every
// change, and an empty string whenever the hint is shown, so that its owner never filters by
// the hint.

#include <QWidget>

namespace Ui {
class SearchEdit;
}

class SearchEdit : public QWidget
{
    Q_OBJECT

public:
    explicit SearchEdit(QWidget* parent = nullptr);
    ~SearchEdit() override;

    // Back to the hint (the trees call it when they reload from scratch).
    void Clear();

signals:
    void input_changed(QString str);

private slots:
    void on_btnReset_clicked();
    void onEditChanged(QString str);

private:
    // the form
    Ui::SearchEdit* ui;
};
