#pragma once
// The sentence templates of the service library's operation-log codes (0 to 121), with the
// placeholders %1 to %5 that the operation-log page fills from each record's parameters.

#include <QMap>
#include <QObject>
#include <QString>

class TxtLogStr : public QObject
{
    Q_OBJECT

public:
    explicit TxtLogStr(QObject* parent = nullptr);

    // The shared table, built on first use in the language loaded then and kept for the life of
    // the process. GUI thread. Never null.
    static TxtLogStr* GetInstance();

    // The template of an operation code, placeholders unfilled; empty for an unknown code.
    QString GetLogText(int nCode) const;

private:
    void InitLogTexts();

    // template by operation code
    QMap<int, QString> m_mapLog;

    static TxtLogStr* s_pInstance;
};
