#pragma once
// The sequence list of the views page. For now it offers the names of the stream types that
// every stream choice of the client shows.

#include <QCoreApplication>
#include <QString>

class PatrolList
{
    Q_DECLARE_TR_FUNCTIONS(PatrolList)

public:
    // The translated name of a stream type: 0 "Main", 1 "Sub", 2 "Third", 255 "Auto", any other
    // value empty. The text lives in one shared string that the next call overwrites: copy it
    // before asking again. GUI thread only.
    static QString& GetStreamName(int nStreamType);
};
