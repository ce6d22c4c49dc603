// The lock that tests sharing the desktop hold: it is taken when free or
// abandoned, and after its time-out it goes on without the mutex and leaves
// the holder's ownership alone.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/driver.h"

namespace {

// A thread that takes the lock, signals `taken`, and keeps it until `release`
// is set; with `abandon` it ends without releasing it.
struct Holder {
  HANDLE taken = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  bool abandon = false;
  HANDLE thread = nullptr;

  static DWORD WINAPI Run(void* param) {
    auto* self = static_cast<Holder*>(param);
    auto* lock = new driver::DesktopLock(1000);
    SetEvent(self->taken);
    WaitForSingleObject(self->release, 10000);
    if (!self->abandon) {
      delete lock;
    }
    return 0;  // an abandoned lock's object is left behind on purpose
  }
  void Start() {
    thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    WaitForSingleObject(taken, 10000);
  }
  void End() {
    SetEvent(release);
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    CloseHandle(taken);
    CloseHandle(release);
  }
};

// Whether another thread can take the named mutex at once.
bool FreeForAnotherThread() {
  struct Probe {
    static DWORD WINAPI Run(void*) {
      HANDLE mutex = CreateMutexA(nullptr, FALSE, "tolva-test-input");
      DWORD waited = WaitForSingleObject(mutex, 0);
      bool free = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
      if (free) {
        ReleaseMutex(mutex);
      }
      CloseHandle(mutex);
      return free ? 1 : 0;
    }
  };
  HANDLE thread = CreateThread(nullptr, 0, Probe::Run, nullptr, 0, nullptr);
  WaitForSingleObject(thread, 10000);
  DWORD free = 0;
  GetExitCodeThread(thread, &free);
  CloseHandle(thread);
  return free == 1;
}

TEST(DesktopLock, IsTakenWhenFreeAndFreedAtItsEnd) {
  {
    driver::DesktopLock lock(1000);
    EXPECT_TRUE(lock.Held());
    EXPECT_FALSE(FreeForAnotherThread());
  }
  EXPECT_TRUE(FreeForAnotherThread());
}

TEST(DesktopLock, GivesUpAfterItsTimeOutAndLeavesTheHolderItsLock) {
  Holder holder;
  holder.Start();
  DWORD start = GetTickCount();
  {
    driver::DesktopLock lock(300);
    EXPECT_FALSE(lock.Held());
    EXPECT_LT(GetTickCount() - start, 5000u) << "it waited far beyond its time-out";
  }
  EXPECT_FALSE(FreeForAnotherThread()) << "the holder still holds it";
  holder.End();
  EXPECT_TRUE(FreeForAnotherThread());
}

TEST(DesktopLock, IsHandedOverWhenItsHolderDiedHoldingIt) {
  Holder holder;
  holder.abandon = true;
  holder.Start();
  holder.End();
  driver::DesktopLock lock(1000);
  EXPECT_TRUE(lock.Held());
}

}  // namespace
