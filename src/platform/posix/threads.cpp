#include "platform/threads.h"

#include <cerrno>
#include <chrono>
#include <memory>
#include <new>
#include <pthread.h>
#include <semaphore.h>
#include <sys/sysinfo.h>
#include <thread>

namespace tesk::platform {
namespace {

struct Thread {
    ThreadFunction function;
    void* argument;
    pthread_t id;
};

void* runThread(void* handle)
{
    const auto* thread = static_cast<const Thread*>(handle);
    thread->function(thread->argument);
    return nullptr;
}

sem_t* asSemaphore(YkHandle event)
{
    return static_cast<sem_t*>(event);
}

} // namespace

int processorCount()
{
    return get_nprocs();
}

YkHandle startThread(ThreadFunction function, void* argument)
{
    std::unique_ptr<Thread> thread(new (std::nothrow) Thread{function, argument, {}});
    if (!thread || pthread_create(&thread->id, nullptr, runThread, thread.get()) != 0) return nullptr;
    return thread.release();
}

void joinThread(YkHandle thread)
{
    const std::unique_ptr<Thread> owned(static_cast<Thread*>(thread));
    pthread_join(owned->id, nullptr);
}

YkHandle createEvent()
{
    auto* semaphore = new (std::nothrow) sem_t;
    if (semaphore) sem_init(semaphore, 0, 0);
    return semaphore;
}

void setEvent(YkHandle event)
{
    sem_post(asSemaphore(event));
}

void waitForEvent(YkHandle event)
{
    while (sem_wait(asSemaphore(event)) != 0 && errno == EINTR) continue;
}

void closeEvent(YkHandle event)
{
    sem_destroy(asSemaphore(event));
    delete asSemaphore(event);
}

void sleepFor(unsigned milliseconds)
{
    if (milliseconds == 0) return std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace tesk::platform
