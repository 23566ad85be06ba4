#pragma once
// A pane's caption: the name of what it shows, on one line. It repaints with its pane at every
// change of the pane's look, and a wall has hundreds of panes: the line is laid out once per
// text and font, not at every repaint.

#include <QLabel>
#include <QStaticText>

class WallCaption : public QLabel
{
    Q_OBJECT

public:
    explicit WallCaption(QWidget* parent = nullptr);

    // One line's height and no width of its own (the pane gives it its width): a new name
    // then costs no measuring of the text when the pane is laid out again.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // the text and font m_line was laid out for
    QString m_strLaidOut;
    QFont m_fontLaidOut;
    QStaticText m_line;
};
