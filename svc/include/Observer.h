#pragma once
// The library reports events through observers. Update() is called on the library's own
// dispatcher thread, never while a library lock is held; an implementation copies what it
// keeps and hands it on with a queued signal.

template <class T>
class IObserver
{
public:
    virtual void Update(T& t) = 0;
    virtual ~IObserver() {}
};
