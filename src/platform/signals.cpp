#include "platform/signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace tivoran {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A handler may only touch memory that needs no lock and no allocation: a
// fixed table of names, each guarded by its state.
enum SlotState : int { kFree, kFilling, kHeld, kRemoving };
constexpr int kSlots = 16;
struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX]{};
};
static_assert(std::atomic<int>::is_always_lock_free);
// Zero from the start, with no code run to make it so: a constructor that
// set every slot's state would touch sixteen pages at every start.
constinit Slot gSlots[kSlots];

extern "C" void RemoveTemporariesAndEnd(int signal) {
  const int savedErrno = errno;
  for (Slot& slot : gSlots) {
    int held = kHeld;
    if (slot.state.compare_exchange_strong(held, kRemoving)) ::unlink(slot.path);
  }
  // A folder on the list goes once the files in it have; for a file this
  // fails and does nothing.
  for (Slot& slot : gSlots) {
    if (slot.state.load() == kRemoving) ::rmdir(slot.path);
  }
  // SA_RESETHAND gave the signal its default action back. It stays blocked
  // until the handler returns, then ends the program as it would have.
  ::raise(signal);
  errno = savedErrno;
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndingSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = RemoveTemporariesAndEnd;
  action.sa_mask = EndingSignals();
  action.sa_flags = SA_RESETHAND;
  for (int s : kEndingSignals) {
    struct sigaction old {};
    if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &action, nullptr);
  }
  // The write then fails with EFBIG, which is reported naming the file.
  ::signal(SIGXFSZ, SIG_IGN);
}

int RegisterTemporary(const std::string& path) {
  // An absolute name still names the file if the working folder changes.
  char name[PATH_MAX];
  std::size_t length = 0;
  if (path.empty() || path[0] != '/') {
    if (!::getcwd(name, sizeof name)) return -1;
    length = std::strlen(name);
    if (length > 0 && name[length - 1] != '/') name[length++] = '/';
  }
  if (length + path.size() >= sizeof name) return -1;
  std::memcpy(name + length, path.c_str(), path.size() + 1);
  for (int i = 0; i < kSlots; ++i) {
    int free = kFree;
    if (!gSlots[i].state.compare_exchange_strong(free, kFilling)) continue;
    std::memcpy(gSlots[i].path, name, length + path.size() + 1);
    gSlots[i].state.store(kHeld);
    return i;
  }
  return -1;
}

void ForgetTemporary(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  // A handler that took the slot already is ending the program; the slot
  // then stays taken.
  int held = kHeld;
  gSlots[slot].state.compare_exchange_strong(held, kFree);
}

SignalsHeld::SignalsHeld() {
  sigset_t set = EndingSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
}

SignalsHeld::~SignalsHeld() {
  ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace tivoran
