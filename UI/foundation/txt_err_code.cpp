/*
 * Maps the numeric codes returned by the service library to translated messages and reshapes them
 * for display. One instance is shared by the process: GetInstance creates it lazily under a mutex
 * behind a lock-free fast path. ReleaseInstance detaches it, so the next GetInstance builds a
 * fresh one whose texts go through tr() again. A released instance is not deleted at once but
 * parked in a retired list, since a background task may still hold the pointer. PurgeRetired
 * destroys parked instances only while TaskThread reports no running task, and it is tried from
 * ReleaseInstance and from GetInstance on the GUI thread.
 */
#include "txt_err_code.h"

#include "waitingdlg.h"

#include "SvcErrors.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace {

// A function-local static, so the mutex is built on first use from whichever thread comes first;
// it guards creation of s_pInstance and the retired list.
QMutex& InstanceMutex()
{
    static QMutex s_mutex;
    return s_mutex;
}

// Released instances that a running background task might still read.
QList<TxtErrCode*>& Retired()
{
    // Allocated on the heap and never freed, so the list outlives every static destructor and
    // stays usable by any later ReleaseInstance.
    static QList<TxtErrCode*>* s_pRetired = new QList<TxtErrCode*>;
    return *s_pRetired;
}
// Mirrors the size of the retired list, so GetInstance can test for pending deletes without taking
// the mutex; it is written only under the mutex.
std::atomic<int> s_nRetired{0};

bool OnGuiThread()
{
    QCoreApplication* pApp = QCoreApplication::instance();
    // Without an application object, any thread counts as the GUI thread.
    return pApp == nullptr || QThread::currentThread() == pApp->thread();
}

} // namespace

// The live instance: null before the first GetInstance and again after each ReleaseInstance.
std::atomic<TxtErrCode*> TxtErrCode::s_pInstance{nullptr};

TxtErrCode::TxtErrCode(QObject* parent) : QObject(parent)
{
    // Every text is translated here, once, in the language installed at construction; a later
    // language change shows only after a release and a new GetInstance.
    InitErrorTexts();
}

TxtErrCode::~TxtErrCode() = default;

TxtErrCode* TxtErrCode::GetInstance()
{
    // Fast path without the mutex: this acquire load pairs with the release store below, so a
    // non-null pointer always comes with a fully built map.
    TxtErrCode* pInstance = s_pInstance.load(std::memory_order_acquire);
    if (pInstance != nullptr) {
        // Retired instances are purged only from the GUI thread, the thread every instance is
        // moved to.
        if (s_nRetired.load(std::memory_order_relaxed) > 0 && OnGuiThread())
            PurgeRetired();
        return pInstance;
    }

    QMutexLocker locker(&InstanceMutex());
    // Loaded again under the mutex, because another thread may have created the instance between
    // the first check and the lock.
    pInstance = s_pInstance.load(std::memory_order_acquire);
    if (pInstance == nullptr) {
        pInstance = new TxtErrCode(nullptr);
        // Built on a worker after all: it still belongs to the GUI thread, which releases it.
        QCoreApplication* pApp = QCoreApplication::instance();
        if (pApp != nullptr && pInstance->thread() != pApp->thread())
            pInstance->moveToThread(pApp->thread());
        // Published only after construction and the thread move, so fast-path readers never see a
        // half-built object.
        s_pInstance.store(pInstance, std::memory_order_release);
    }
    // Unlocked before purging because PurgeRetired takes the same mutex, which is not recursive.
    locker.unlock();
    if (OnGuiThread())
        PurgeRetired();
    return pInstance;
}

void TxtErrCode::ReleaseInstance()
{
    TxtErrCode* pInstance = nullptr;
    {
        QMutexLocker locker(&InstanceMutex());
        // The exchange clears the pointer and takes the old value in one step, so two concurrent
        // releases cannot retire the same instance twice.
        pInstance = s_pInstance.exchange(nullptr, std::memory_order_acq_rel);
        if (pInstance != nullptr) {
            // Parked rather than deleted: callers may still hold the pointer from an earlier
            // GetInstance.
            Retired().append(pInstance);
            s_nRetired = Retired().size();
        }
    }
    // Deletes at once when no task runs; otherwise the instance waits for a later purge from
    // GetInstance on the GUI thread.
    PurgeRetired();
}

void TxtErrCode::PurgeRetired()
{
    QList<TxtErrCode*> lstDelete;
    {
        QMutexLocker locker(&InstanceMutex());
        // A task body may have taken the pointer before the release; it is done with it once
        // no task runs any more.
        if (Retired().isEmpty() || TaskThread::RunningCount() > 0)
            return;
        // The list is swapped out under the mutex and the objects are destroyed after the lock is
        // dropped, so no destructor runs while the mutex is held.
        lstDelete.swap(Retired());
        s_nRetired = 0;
    }
    qDeleteAll(lstDelete);
}

QString TxtErrCode::GetErrorText(int nCode) const
{
    const auto it = m_mapErr.constFind(nCode);
    if (it != m_mapErr.constEnd())
        return it.value();
    // A code missing from the table gives a generic text with the number: 42 gives "Unknown
    // error(42).".
    return tr("Unknown error(%1).").arg(nCode);
}

QString TxtErrCode::GetErrorTextInline(int nCode) const
{
    // The same lookup, reshaped by ToInline so it can stand inside another sentence.
    return ToInline(GetErrorText(nCode));
}

// Fits a one-sentence message into the middle of a sentence by lowering its first letter and
// dropping one closing stop. "Failed." becomes "failed". "Connecting..." has three dots, all in
// its ellipsis, so it continues, becomes "connecting..." and keeps the ellipsis.
QString TxtErrCode::ToInline(const QString& strText)
{
    const QChar chIdeoStop(0x3002);
    const int nDots = strText.count(QLatin1Char('.'));
    const int nIdeoStops = strText.count(chIdeoStop);
    // Two or more periods, or two or more ideographic stops, mean several sentences, as in "Login
    // failed. Please contact admin to set a strong password and then try again.", which is
    // returned unchanged.
    if (nDots > 1 || nIdeoStops > 1) {
        // Several sentences stay as they are; a single sentence ending in "..." does not count.
        if (!(strText.contains(QLatin1String("...")) && nDots == 3))
            return strText;
    }

    QString strOut = strText;
    if (!strOut.isEmpty()) {
        // Only uppercase letters are lowered: ASCII A to Z, and beyond ASCII any character Unicode
        // classes as an uppercase letter; digits, symbols and lowercase starts stay.
        const QChar ch = strOut.at(0);
        const bool bAsciiUpper = ch >= QLatin1Char('A') && ch <= QLatin1Char('Z');
        const bool bOtherUpper = ch.unicode() > 0x7F && ch.category() == QChar::Letter_Uppercase;
        if (bAsciiUpper || bOtherUpper)
            strOut[0] = ch.toLower();
    }
    // A trailing ellipsis is kept whole.
    if (strOut.endsWith(QLatin1String("...")))
        return strOut;
    // At most one final stop is removed, either the ASCII period or the ideographic one.
    if (strOut.endsWith(QLatin1Char('.')) || strOut.endsWith(chIdeoStop))
        strOut.chop(1);
    return strOut;
}

// A result with error code 0 counts as succeeded and any other code as failed. An empty list, or
// one without failures, gives an empty string; codes 0, 0 and 5 give "Result: 2 succeeded, 1
// failed.".
QString TxtErrCode::GetBatchResultText(const std::list<CBatchTaskResult>& lstResult) const
{
    int nSucceeded = 0;
    int nFailed = 0;
    for (const CBatchTaskResult& result : lstResult) {
        if (result.m_nErrCode == 0)
            ++nSucceeded;
        else
            ++nFailed;
    }
    if (nFailed == 0)
        return QString();
    return tr("Result: %1 succeeded, %2 failed.").arg(QString::number(nSucceeded), QString::number(nFailed));
}

// Fills m_mapErr from named constants of SvcErrors.h and from bare numeric codes. The texts are
// looked up under this class's translation context. Any code not inserted here falls back to the
// generic text of GetErrorText.
void TxtErrCode::InitErrorTexts()
{
    // 1 to 19: general
    m_mapErr.insert(SVC_ERR_FAILED, tr("Failed."));
    m_mapErr.insert(SVC_ERR_INVALID_PARAM, tr("Invalid parameter."));
    m_mapErr.insert(SVC_ERR_SYSTEM, tr("System failed."));
    m_mapErr.insert(SVC_ERR_NOT_SUPPORTED, tr("Function not supported."));
    m_mapErr.insert(SVC_ERR_NO_MEMORY, tr("Insufficient memory."));
    m_mapErr.insert(SVC_ERR_IO, tr("I/O failed."));
    m_mapErr.insert(SVC_ERR_NAME_EXISTS, tr("The name already exists."));
    m_mapErr.insert(SVC_ERR_NOT_FOUND, tr("Object not found."));
    m_mapErr.insert(SVC_ERR_TIMEOUT, tr("Timeout."));
    m_mapErr.insert(SVC_ERR_NO_MATCH, tr("Not match."));
    m_mapErr.insert(SVC_ERR_TASK_BUSY, tr("The task is being processed."));
    m_mapErr.insert(SVC_ERR_ONE_USER_ONLY, tr("Each process allows only one user to log in."));
    m_mapErr.insert(SVC_ERR_SERVER_BUSY, tr("Server busy."));
    m_mapErr.insert(SVC_ERR_RANGE, tr("Range exceeded."));
    // Holds two sentences, so ToInline returns it unchanged.
    m_mapErr.insert(
        15, tr("Storage in MJPEG and JPEG format is not supported. Please check the video compression format."));
    m_mapErr.insert(SVC_ERR_NO_MORE_CHANNELS, tr("No more channels are allowed."));
    m_mapErr.insert(17, tr("Please select one video channel."));
    m_mapErr.insert(18, tr("No more decoding channels are allowed."));
    m_mapErr.insert(SVC_ERR_NO_MORE_DEVICES, tr("No more devices are allowed."));

    // 1000 to 1003: database
    m_mapErr.insert(SVC_ERR_DB_CONNECT, tr("Failed to connect to database."));
    m_mapErr.insert(SVC_ERR_DB_OPERATION, tr("Failed to operate database."));
    m_mapErr.insert(1002, tr("Auto submitting mode."));
    m_mapErr.insert(SVC_ERR_DB_EXCEPTION, tr("Database operation exception."));

    // 2000 to 2107: service
    m_mapErr.insert(2000, tr("SDK initialization failed."));
    m_mapErr.insert(2001, tr("Failed to call SOAP."));
    m_mapErr.insert(2003, tr("Invalid device capability format."));
    // Ends in an ellipsis, so ToInline only lowers its first letter.
    m_mapErr.insert(2004, tr("Connecting..."));
    m_mapErr.insert(SVC_ERR_DISCONNECTED, tr("Disconnected."));
    m_mapErr.insert(2007, tr("Invalid device serial code."));
    m_mapErr.insert(2008, tr("Device serial code expired."));
    m_mapErr.insert(2009, tr("Incorrect device password."));
    m_mapErr.insert(2010, tr("Device IP conflict."));
    m_mapErr.insert(2013, tr("Configuration not modified."));
    m_mapErr.insert(SVC_ERR_SERVER_MODE, tr("Server mode."));
    m_mapErr.insert(2015, tr("The content of the protocol is invalid."));
    m_mapErr.insert(SVC_ERR_PRESET_NOT_EXIST, tr("The preset does not exist."));
    m_mapErr.insert(SVC_ERR_CAMERA_NOT_EXIST, tr("The camera does not exist."));
    m_mapErr.insert(SVC_ERR_CAMERA_OFFLINE, tr("Camera offline."));
    m_mapErr.insert(SVC_ERR_NOT_PTZ, tr("The camera is not a PTZ camera and you cannot add a preset."));
    m_mapErr.insert(2022, tr("Bandwidth not enough."));
    m_mapErr.insert(2023, tr("The user is offline."));
    m_mapErr.insert(2025, tr("Encoding capability not supported."));
    m_mapErr.insert(SVC_ERR_NO_RIGHT, tr("You do not have device or operate permission."));
    m_mapErr.insert(2027, tr("The view name already exists."));
    m_mapErr.insert(2028, tr("The emap name already exists."));
    m_mapErr.insert(2029, tr("The hot spot name already exists."));
    m_mapErr.insert(2030, tr("The hot zone name already exists."));
    m_mapErr.insert(SVC_ERR_DEVICE_NAME_EXISTS, tr("The device name already exists."));
    m_mapErr.insert(SVC_ERR_IP_EXISTS, tr("The IP address already exists."));
    m_mapErr.insert(SVC_ERR_OBJ_NAME_EXISTS, tr("The name already exists."));
    m_mapErr.insert(2034, tr("The device has been deleted."));
    m_mapErr.insert(SVC_ERR_CONNECT_SERVER, tr("Failed to connect to server."));
    m_mapErr.insert(2036, tr("The device name has already been registered."));
    m_mapErr.insert(2037, tr("The register code does not exist."));
    m_mapErr.insert(2038, tr("The device has already been registered."));
    m_mapErr.insert(2039, tr("The device has not been registered."));
    m_mapErr.insert(2040, tr("Failed to connect to the SMTP server. Please check server settings."));
    m_mapErr.insert(2041, tr("Failed to authenticate on the SMTP server. Please check the username or password."));
    m_mapErr.insert(2042, tr("Failed to send the email. Please check the recipient's address."));
    m_mapErr.insert(2043, tr("The decoding channel is already in use."));
    m_mapErr.insert(SVC_ERR_CHANNEL_OCCUPIED, tr("Channel occupied."));
    m_mapErr.insert(2045, tr("Failed to set layout."));
    m_mapErr.insert(2049, tr("Channel is not bound."));
    m_mapErr.insert(2050, tr("Cascade splice not supported."));
    m_mapErr.insert(2051, tr("Failed to set splice."));
    m_mapErr.insert(SVC_ERR_SHARE_SELF, tr("Cannot share with yourself."));
    m_mapErr.insert(2053, tr("Invalid keyboard number for the camera."));
    m_mapErr.insert(2054, tr("Invalid keyboard number for the decoder."));
    m_mapErr.insert(2055, tr("Invalid keyboard number for the window."));
    // Ends with a space, so ToInline's test for a final period fails and the period stays:
    // "invalid window number. ".
    m_mapErr.insert(2056, tr("Invalid window number. "));
    m_mapErr.insert(2057, tr("No match found."));
    m_mapErr.insert(2059, tr("Decoding device offline."));
    m_mapErr.insert(2060, tr("Video lost."));
    m_mapErr.insert(SVC_ERR_USER_LOCKED, tr("User has been locked."));
    m_mapErr.insert(2062, tr("Not within valid period."));
    // Holds two sentences, so ToInline leaves it as it is.
    m_mapErr.insert(2063, tr("Login failed. Please change the password into a strong one locally and try again."));
    m_mapErr.insert(2064, tr("Login failed. Please contact admin to set a strong password and then try again."));
    m_mapErr.insert(2065, tr("Your IP address is on the blacklist. Please contact admin."));
    m_mapErr.insert(2068, tr("The number of images reached the upper limit."));
    m_mapErr.insert(2069, tr("The root map already exists."));
    m_mapErr.insert(2070, tr("Register code already exists."));
    m_mapErr.insert(2071, tr("The channel has already been bound."));
    m_mapErr.insert(2073, tr("Failed to export."));
    m_mapErr.insert(2074, tr("The cache queue is full."));
    // Some entries report an outcome or a state rather than a failure, such as this one and 5063;
    // GetErrorText returns them like any other text.
    m_mapErr.insert(2075, tr("Recording saved."));
    m_mapErr.insert(2076, tr("Recording already opened."));
    m_mapErr.insert(2077, tr("The snapshot format is not supported."));
    m_mapErr.insert(2078, tr("Not enough disk space."));
    m_mapErr.insert(2079, tr("Single snapshot failed."));
    m_mapErr.insert(2080, tr("Playback ended abnormally."));
    m_mapErr.insert(2081, tr("Playback ended."));
    m_mapErr.insert(2082, tr("No more playback/download allowed."));
    m_mapErr.insert(2083, tr("The device does not support smart playback."));
    m_mapErr.insert(2084, tr("The person does not exist."));
    m_mapErr.insert(2085, tr("The person already exists."));
    m_mapErr.insert(2086, tr("The card already exists."));
    m_mapErr.insert(2087, tr("The card does not exist."));
    m_mapErr.insert(2088, tr("The number of cards reached the upper limit."));
    m_mapErr.insert(2089, tr("Alarm-triggered video is playing on video wall."));
    m_mapErr.insert(2090, tr("Switching video wall scene."));
    m_mapErr.insert(2091, tr("No more scenes allowed."));
    m_mapErr.insert(2092, tr("Sequence resource is playing on video wall."));
    m_mapErr.insert(2093, tr("Please open window(s) first."));
    m_mapErr.insert(2094, tr("Failure. Too may windows overlap."));
    m_mapErr.insert(2095, tr("You are using a temporary password. Please change it on the Web client first."));
    m_mapErr.insert(2096, tr("Temporary password is usable on LAN only."));
    m_mapErr.insert(2097, tr("The image size exceeded the upper limit."));
    m_mapErr.insert(2099, tr("No member in this face library."));
    m_mapErr.insert(2100, tr("No more face libraries allowed."));
    m_mapErr.insert(2101, tr("No more monitoring tasks allowed."));
    m_mapErr.insert(2102, tr("No more members allowed in this face library."));
    m_mapErr.insert(2103, tr("Empty ID number."));
    m_mapErr.insert(2104, tr("The ID number already exists."));
    m_mapErr.insert(2105, tr("The versions of face recognition algorithm do not match."));
    m_mapErr.insert(2106, tr("The face library is in use by a monitoring task."));
    m_mapErr.insert(2107, tr("The camera is in use by a monitoring task."));

    // 5000 to 5113: device and session
    m_mapErr.insert(SVC_ERR_OPERATION, tr("Operation failed."));
    m_mapErr.insert(5001, tr("Device stream full."));
    m_mapErr.insert(5002, tr("No more stream is allowed or the stream type is not enabled in the device."));
    m_mapErr.insert(5003, tr("Device stream terminated."));
    m_mapErr.insert(5004, tr("The device stream does not exist."));
    m_mapErr.insert(5005, tr("User password has been modified."));
    m_mapErr.insert(5006, tr("User has been deleted."));
    m_mapErr.insert(5007, tr("User mode changed."));
    m_mapErr.insert(5008, tr("Failed to obtain file/folder status."));
    m_mapErr.insert(5009, tr("The file does not exist."));
    m_mapErr.insert(5010, tr("User has not been authorized."));
    m_mapErr.insert(5011, tr("The number of users reached the upper limit."));
    m_mapErr.insert(SVC_ERR_USER_NOT_EXIST, tr("The user does not exist."));
    m_mapErr.insert(SVC_ERR_AUTH, tr("Incorrect username or password."));
    m_mapErr.insert(5014, tr("User failed to keep alive."));
    m_mapErr.insert(5015, tr("SDK not initialized."));
    m_mapErr.insert(5016, tr("SDK has been initialized."));
    m_mapErr.insert(5018, tr("Failed to create thread."));
    m_mapErr.insert(5019, tr("Buffer for receiving data is too small."));
    m_mapErr.insert(5020, tr("Failed to create listening socket."));
    m_mapErr.insert(5021, tr("Cannot subscribe more."));
    m_mapErr.insert(5022, tr("Failed to send request."));
    m_mapErr.insert(SVC_ERR_REQUEST_TIMEOUT, tr("Request timed out."));
    m_mapErr.insert(5024, tr("Only admin can upgrade."));
    m_mapErr.insert(5025, tr("Upgrade has not been started yet."));
    m_mapErr.insert(5026, tr("Upgrade in process."));
    m_mapErr.insert(5027, tr("Insufficient memory for upgrade."));
    m_mapErr.insert(5028, tr("Error occurred when opening image file."));
    m_mapErr.insert(5029, tr("FLASH upgrade error."));
    m_mapErr.insert(5030, tr("Cannot load multiple upgrade processes simultaneously."));
    m_mapErr.insert(5031, tr("Upgrade timed out."));
    m_mapErr.insert(5032, tr("IP address conflict."));
    m_mapErr.insert(5034, tr("Invalid configuration file."));
    m_mapErr.insert(5035, tr("No more audio service allowed."));
    m_mapErr.insert(5037, tr("The route is in use and cannot be deleted."));
    m_mapErr.insert(5038, tr("The serial port mode does not match."));
    m_mapErr.insert(5040, tr("The route does not exist."));
    m_mapErr.insert(5041, tr("The number of actions in mode route reached the upper limit."));
    m_mapErr.insert(5042, tr("Network error."));
    m_mapErr.insert(5043, tr("User already logged in."));
    m_mapErr.insert(5044, tr("Authorization failed."));
    m_mapErr.insert(5045, tr("Invalid IP."));
    m_mapErr.insert(5049, tr("Task full."));
    m_mapErr.insert(5051, tr("Stop when storage is full."));
    m_mapErr.insert(5053, tr("Read/write failed."));
    m_mapErr.insert(5054, tr("Service unavailable."));
    m_mapErr.insert(5055, tr("Service stopped."));
    m_mapErr.insert(5056, tr("Service running."));
    m_mapErr.insert(5057, tr("Port conflict."));
    m_mapErr.insert(5058, tr("The code already exists."));
    m_mapErr.insert(5060, tr("Device upgrade failed because the version number does not match."));
    m_mapErr.insert(5061, tr("Device upgrade failed because device type does not match."));
    m_mapErr.insert(5062, tr("Device upgrade failed possibly because memory application failed."));
    m_mapErr.insert(5063, tr("Live video established."));
    m_mapErr.insert(5064, tr("Media stream not ready."));
    m_mapErr.insert(5065, tr("Resource required by live video has been occupied."));
    m_mapErr.insert(5066, tr("Failed to set the preset."));
    m_mapErr.insert(SVC_ERR_PRESET_QUERY, tr("Failed to query presets."));
    m_mapErr.insert(5068, tr("Invalid preset."));
    m_mapErr.insert(5069, tr("Failed to operate the PTZ."));
    m_mapErr.insert(SVC_ERR_NO_PERMISSION, tr("You do not have permission."));
    m_mapErr.insert(5071, tr("The number of users reached the upper limit."));
    m_mapErr.insert(SVC_ERR_USER_NAME_EXISTS, tr("Username already exists."));
    m_mapErr.insert(5074, tr("No write permission for the network disk."));
    // ToInline lowers only the first letter, giving "incorrect Username or Password".
    m_mapErr.insert(5092, tr("Incorrect Username or Password."));
    m_mapErr.insert(SVC_ERR_NETWORK_DOWN, tr("Network Disconnected."));
    m_mapErr.insert(5096, tr("No more broadcast service allowed."));
    m_mapErr.insert(5097, tr("Audio channel occupied."));
    m_mapErr.insert(5098, tr("The preset is in use by auto guard. Please disable auto guard first."));
    m_mapErr.insert(5099, tr("The patrol route is in use by auto guard. Please disable auto guard first."));
    m_mapErr.insert(5100, tr("Failed to start recording route."));
    m_mapErr.insert(5101, tr("Failed to end recording route."));
    m_mapErr.insert(5102, tr("Failed to search the patrol route."));
    m_mapErr.insert(5103, tr("Failed to set the patrol route."));
    m_mapErr.insert(5104, tr("The set presets are not continuous."));
    m_mapErr.insert(5105, tr("The preset is in use by a route and cannot be deleted."));
    m_mapErr.insert(5106, tr("The PTZ is in use."));
    m_mapErr.insert(SVC_ERR_ADMIN_UNDELETABLE, tr("The system administrator cannot be deleted."));
    m_mapErr.insert(5108, tr("The function is not supported."));
    m_mapErr.insert(5109, tr("Insufficient bandwidth to receive streams."));
    m_mapErr.insert(5110, tr("Insufficient bandwidth to send streams."));
    m_mapErr.insert(SVC_ERR_LOGIN_TIMEOUT, tr("Login timed out."));
    m_mapErr.insert(5113, tr("P2P access failed. Please contact technical support."));

    // 8000 to 8020: player and local files
    m_mapErr.insert(8000, tr("Failed to initialize player."));
    m_mapErr.insert(8001, tr("Failed to allocate player channel."));
    m_mapErr.insert(8002, tr("The player channel does not exist."));
    m_mapErr.insert(8003, tr("Player start stream failed."));
    m_mapErr.insert(8004, tr("Failed to start playing."));
    m_mapErr.insert(8006, tr("Remaining disk space lower than the threshold."));
    m_mapErr.insert(8007, tr("Insufficient free disk space."));
    m_mapErr.insert(8008, tr("No decoded images can be captured."));
    m_mapErr.insert(8009, tr("Snapshot failed in a continuous snapshot process."));
    m_mapErr.insert(8010, tr("Failed to write file."));
    m_mapErr.insert(8011, tr("File corrupted."));
    m_mapErr.insert(8012, tr("Media encoding format does not support recording."));
    m_mapErr.insert(8013, tr("Media data processing failed."));
    m_mapErr.insert(8015, tr("Stream resolution changed."));
    m_mapErr.insert(8016, tr("An error occurred during two-way audio or broadcast."));
    m_mapErr.insert(8017, tr("Audio device not ready."));
    m_mapErr.insert(8018, tr("Stop manually."));
    m_mapErr.insert(8019, tr("Slip by rule."));
    m_mapErr.insert(8020, tr("Capacity is full."));

    // 11000 to 11006: storage
    m_mapErr.insert(11000, tr("The storage stopped abnormally."));
    m_mapErr.insert(11001, tr("The array already exists."));
    m_mapErr.insert(11002, tr("Non-array mode."));
    m_mapErr.insert(11003, tr("No recording schedule for the channel."));
    m_mapErr.insert(11004, tr("No disk or disk abnormal."));
    m_mapErr.insert(11005, tr("Slot 1 disk is abnormal."));
    // Holds two sentences, so ToInline returns it unchanged.
    m_mapErr.insert(11006, tr("The system detected that slot 1 disk has been removed. Please insert the disk first."));
}
