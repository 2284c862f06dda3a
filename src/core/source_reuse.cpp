#include "core/source_reuse.h"

#include <sys/stat.h>

#include <ctime>

#include "core/lines.h"

namespace tivoran {

namespace {

bool StampOf(const std::string& path, LoadedSourceStamp& stamp) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp.path = path;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  stamp.size = static_cast<long long>(st.st_size);
  stamp.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.changed = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  return true;
}

bool SameStamp(const LoadedSourceStamp& a, const LoadedSourceStamp& b) {
  return a.path == b.path && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified == b.modified && a.changed == b.changed;
}

// File times advance in clock ticks, so a file rewritten within a tick of
// its load may keep its times and size: a file changed this shortly before
// it was loaded is read again at the next call.
bool ChangedJustBefore(const LoadedSourceStamp& stamp) {
  constexpr long long kSettled = 2000000000LL;  // nanoseconds
  timespec now{};
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return true;
  const long long at = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  return at - stamp.changed < kSettled || at - stamp.modified < kSettled;
}

}  // namespace

void LoadSource(JobRun& run) {
  RunState& state = run.state;
  LoadedSourceStamp now;
  const bool known = StampOf(state.source.path, now);
  if (known && state.source.stamp.valid && SameStamp(now, state.source.stamp)) {
    // What else the load sets (encoding, rate line, format) only a load
    // changes; the source selection sets SourceCount back to 0.
    state.source.count = state.source.stamp.count;
    state.source.bom = state.source.stamp.bom;
    state.progress.position = 0;
    state.progress.end = state.source.count;
    return;
  }
  // Taken before the read: a change while reading makes the next call read
  // again.
  ForgetLoadedSource(state);
  LoadSourceFile(run);
  // The stamp is kept even when the table may not be reused: it still tells
  // whether the file changed since.
  state.source.stamp = now;
  state.source.stamp.count = state.source.count;
  state.source.stamp.bom = state.source.bom;
  state.source.stamp.valid = known && !ChangedJustBefore(now);
}

bool SourceChangedSinceLoad(const RunState& state) {
  LoadedSourceStamp now;
  return StampOf(state.source.path, now) && !SameStamp(now, state.source.stamp);
}

void ForgetLoadedSource(RunState& state) { state.source.stamp.valid = false; }

}  // namespace tivoran
