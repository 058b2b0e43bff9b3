#include "platform/window/WindowObserver.h"

#include <utility>

namespace {

WindowObserver* observer = nullptr;

}  // namespace

WindowObserver* SetWindowObserver(WindowObserver* newObserver)
{
    std::swap(observer, newObserver);
    return newObserver;
}

WindowObserver* CurrentWindowObserver()
{
    return observer;
}
