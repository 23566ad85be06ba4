#pragma once

#include <QWidget>

#include <string>

namespace Ui {
class IpAddress;
}

// IPv4 address or subnet-mask entry: four parts of 0 to 255 in one sunken frame.
class IpAddress : public QWidget
{
    Q_OBJECT

public:
    explicit IpAddress(QWidget* parent = nullptr);
    ~IpAddress() override;

    // A text that is not a complete dotted address clears all four parts.
    void SetIp(const QString& ip);
    // Empty parts count as "0".
    QString GetIp() const;
    // The four parts as typed, empty ones left empty (for checks that must see a missing part).
    QString GetIpText() const { return JoinedParts(); }
    // First octet in the most significant byte.
    quint32 GetIpValue() const;
    void SetSection(const QString& text, int index);
    void Clear();
    bool IsValidHostIp() const;
    bool IsValidMask() const;

    static std::string IpToString(quint32 ip);

signals:
    void textchanged(QString text);
    void text_changed(QString section1, QString section2, QString section3, QString section4);
    void textedited(QString text);

public slots:
    void setEnabled(bool bEnable);

private slots:
    void OnTextChanged(const QString& text);
    void OnTextEdited(const QString& text);

private:
    QString JoinedParts() const;

    Ui::IpAddress* m_pUi = nullptr;
};
