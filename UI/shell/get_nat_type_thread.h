#pragma once
// Asks the service library, on a thread of its own, which kind of NAT lies between this computer
// and a cloud service area, and reports the answer once.

#include <QThread>

class GetNatTypeThread : public QThread
{
    Q_OBJECT

public:
    explicit GetNatTypeThread(int nArea);
    // Waits for a probe that still runs: the thread object never goes away under it.
    ~GetNatTypeThread() override;

signals:
    // The NAT type (0 to 8), 1 when the probe failed, -1 when the library gave no type.
    void nat_type(int nType);

protected:
    void run() override;

private:
    // the cloud service area probed
    int m_nArea;
};
