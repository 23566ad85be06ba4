#pragma once
// Keeps the small-picture folder of the e-map pictures in step with the picture folder: makes
// the small pictures that are missing and deletes those whose picture is gone. One run per
// login, on a thread of its own.

#include <QThread>

class QImage;
class QMutex;
class QString;

class PicTransferThread : public QThread
{
    Q_OBJECT

public:
    // Width and height of a small picture.
    static const int kSmallWidth = 174;
    static const int kSmallHeight = 120;
    // The name under which the map canvas keeps the overview of the shown map in the picture
    // folder: a scratch file, not a stored picture, unless the library named one so.
    static const char* const kScratchName;

    // pMutex is the owner's lock of its list of transfer threads; it stays the owner's.
    PicTransferThread(QMutex* pMutex, QObject* parent);
    // Stops a transfer that still runs and waits for it.
    ~PicTransferThread() override;

    // The small picture of a picture: 174 x 120 whatever the picture's proportions, unsmoothed.
    static QImage MakeSmall(const QImage& picture);
    // Writes a small picture in the format its file name's suffix selects, whole or not at all:
    // a small picture is never made again once its name exists, so a torn one would stay.
    static bool SaveSmall(const QImage& small, const QString& strPath);

protected:
    void run() override;

private:
    // Waits for the transfer lock; false when the thread was asked to stop meanwhile.
    bool AcquireTransferLock();
    void Transfer();

    // the owner's list lock; a transfer never holds it, so the owner's clean-up of finished
    // threads never waits for a running transfer
    QMutex* m_pMutex;
};
