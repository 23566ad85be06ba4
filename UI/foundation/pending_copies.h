#pragma once
// Copies of records on their way from another thread to the GUI thread through queued calls that
// carry their addresses, for records of any kind (PendingEvents does the same for library
// events). A queued call to an object that is gone is dropped, and with it the copy it carried;
// the holder frees whatever has not arrived when its owner goes.

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

template <class T> class PendingCopies
{
public:
    PendingCopies() = default;
    ~PendingCopies() { Clear(); }
    PendingCopies(const PendingCopies&) = delete;
    PendingCopies& operator=(const PendingCopies&) = delete;

    // Any thread: a copy of the record, kept until it is taken or the holder goes.
    T* Copy(const T& record)
    {
        auto* pCopy = new T(record);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecCopies.push_back(pCopy);
        return pCopy;
    }
    // GUI thread: the arrived copy, now the caller's.
    std::unique_ptr<T> Take(T* pCopy)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = std::find(m_vecCopies.begin(), m_vecCopies.end(), pCopy);
        if (it != m_vecCopies.end())
            m_vecCopies.erase(it);
        return std::unique_ptr<T>(pCopy);
    }
    // Frees every copy not yet taken.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (T* p : m_vecCopies)
            delete p;
        m_vecCopies.clear();
    }
    // How many copies are on their way.
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vecCopies.size();
    }

private:
    std::mutex m_mutex;
    std::vector<T*> m_vecCopies;
};
