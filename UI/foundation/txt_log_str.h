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

    // The shared table, built on first use and kept for the life of the process. GUI thread.
    // Never null.
    static TxtLogStr* GetInstance();

    // The template of an operation code in the language loaded now, placeholders unfilled;
    // empty for an unknown code.
    QString GetLogText(int nCode) const;

private:
    void InitLogTexts();

    // untranslated template by operation code
    QMap<int, const char*> m_mapLog;

    static TxtLogStr* s_pInstance;
};
