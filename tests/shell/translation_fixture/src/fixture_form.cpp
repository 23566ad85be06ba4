// Texts for the translation check's own test; never compiled.
#include <QWidget>

class FixtureForm : public QWidget
{
    Q_OBJECT

public:
    void Texts()
    {
        setWindowTitle(tr("Fixture text"));
        setToolTip(tr("Fixture new text"));
    }
};
