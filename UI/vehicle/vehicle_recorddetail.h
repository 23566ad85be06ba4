#pragma once
// What the detail panels of the record tabs share: the scene snapshot fetched for the record,
// shown 260 wide in a grey frame with its full-size view a button away, and the record's values
// in the labels the panel's form names. The panel keeps no record, only its full-size pictures.

#include <QMap>
#include <QPixmap>
#include <QWidget>

class CVehicleRecordLogInfo;
class FacePicFullScreen;
class QLabel;
class QPushButton;

class VehicleRecordDetail : public QWidget
{
    Q_OBJECT

public:
    ~VehicleRecordDetail() override;

    // Empties the picture and value labels; buttons and kept pictures stay as they were.
    virtual void ClearInfo();

    const QPixmap& GetOrgPixmap() const { return m_orgPixmap; }
    FacePicFullScreen* GetFullScreen() const { return m_pFullScreen; }

protected:
    explicit VehicleRecordDetail(QWidget* parent);

    // Called once the form is built: finds the snapshot label and button and the value labels by
    // their Designer names, then gives the style sheet's names to them and to the captions.
    void BindForm(QLabel* pSnapLabel, QPushButton* pSnapBtn);
    // Fetches the record's scene into the record and shows it; a failed fetch shows what the
    // record already holds.
    void ShowSnapshot(CVehicleRecordLogInfo& record);
    void ShowValues(const CVehicleRecordLogInfo& record);
    // The full-size picture in the full-screen window.
    void ShowFullScreen(const QPixmap& pixmap);
    // Gives a widget of the form the name the application's style sheet styles it by.
    static void StyleAs(QWidget* pWidget, const QString& strName);
    // The full-size picture of encoded bytes, or the fail picture.
    static QPixmap Decode(const QByteArray& baData, bool& bDecoded);

    // the grey frame of the shown pictures
    static const QColor kFrameColor;
    static const QString kFailPicture;

    // the last snapshot at full size
    QPixmap m_orgPixmap;

private:
    // the full-screen window, a child of the panel
    FacePicFullScreen* m_pFullScreen;
    // the snapshot's label and button, and the value labels by their Designer names
    QLabel* m_pSnapLabel;
    QPushButton* m_pSnapBtn;
    QMap<QString, QLabel*> m_mapValue;
};
