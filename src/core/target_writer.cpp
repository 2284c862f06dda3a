#include "core/target_writer.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/text_encoding.h"
#include "core/text_reader.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/huge_pages.h"

namespace tivoran {

namespace {

// Strips every byte below 32 from the end of an entry that has text.
void RemoveLineEnd(LineTable& table, int index) {
  std::string_view entry = table[index];
  std::size_t n = entry.size();
  while (n > 0 && static_cast<unsigned char>(entry[n - 1]) < 32) --n;
  table.Truncate(index, n);
}

// How much encoded text is gathered before it is written.
constexpr std::size_t kEncodedPiece = 256 * 1024;

// Encoded text, gathered in one block kept from call to call (a streamed
// target comes here for every piece) and written a large piece at a time.
// The block is a huge page: fresh memory costs a fault for every page first
// written, and small pages would cost one for every 4 KiB of it.
class EncodedBlock {
 public:
  ~EncodedBlock() { Free(); }
  // The block, emptied, with room for a piece and the entry that ends it.
  static EncodedBlock& Reused() {
    static thread_local EncodedBlock block;
    block.size_ = 0;
    return block;
  }
  void Add(std::string_view text, TextEncoding encoding) {
    const std::size_t room = EncodedRoom(text.size(), encoding);
    if (size_ + room > capacity_) Grow(size_ + room);
    size_ += EncodeInto(text, encoding, data_ + size_);
  }
  std::string_view Text() const { return {data_, size_}; }
  void Clear() { size_ = 0; }
  // Gives back the room of a block grown by a rare long line.
  void Trim() {
    if (capacity_ > kUsual) Free();
  }

 private:
  static constexpr std::size_t kUsual = WholeHugePages(kEncodedPiece + kEncodedPiece / 4);

  void Grow(std::size_t need) {
    const std::size_t capacity = WholeHugePages(need > kUsual ? need : kUsual);
    char* data = static_cast<char*>(MapOnHugePages(capacity));
    if (data == nullptr) throw std::bad_alloc();
    if (size_ > 0) std::memcpy(data, data_, size_);
    Free();
    data_ = data;
    capacity_ = capacity;
  }
  void Free() {
    if (data_ != nullptr) ::munmap(data_, capacity_);
    data_ = nullptr;
    capacity_ = 0;
  }

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Targets are written in the source's encoding.
void Put(TargetFile& out, const RunState& state, std::string_view bytes) {
  if (state.source.encoding == TextEncoding::Bytes) {
    out.Write(bytes);
    return;
  }
  EncodedBlock& encoded = EncodedBlock::Reused();
  encoded.Add(bytes, state.source.encoding);
  out.Write(encoded.Text());
  encoded.Trim();
}

void ShowEndText(JobRun& run) {
  RunState& state = run.state;
  if (state.endMessage.empty()) return;
  std::string text = std::move(state.endMessage);
  state.endMessage.clear();
  if (state.endWarns) {
    ShowError(run.talk, text);
  } else if (state.userStopped) {
    ShowInformation(run.talk, text);
  } else {
    ShowJobDone(run.talk, text, WrittenTargets(run));
  }
}

// Each entry is encoded on its own, as Put does.
void WriteEntries(TargetFile& out, const RunState& state, const LineTable& table, int first,
                  int last) {
  if (state.source.encoding == TextEncoding::Bytes) {
    // Entries that lie back to back go out in one piece, which a large one
    // does without passing through the file's buffer.
    if (const std::string_view joined = table.Joined(first, last); !joined.empty()) {
      out.Write(joined);
      return;
    }
    for (int i = first; i <= last; ++i) out.Write(table[i]);
    return;
  }
  // Entries that lie back to back are encoded as one text while each ends
  // with a whole character, up to a full piece: the next then begins a
  // fresh one, so the bytes are those of the entries encoded one by one.
  EncodedBlock& encoded = EncodedBlock::Reused();
  for (int i = first; i <= last;) {
    const std::string_view text = table[i];
    std::size_t size = text.size();
    int next = i + 1;
    for (; next <= last && size < kEncodedPiece; ++next) {
      const std::string_view following = table[next];
      if (following.data() != text.data() + size) break;
      if (size > 0 && static_cast<unsigned char>(text.data()[size - 1]) >= 0x80 &&
          !EndsWithWholeCharacter(std::string_view(text.data(), size))) {
        break;
      }
      size += following.size();
    }
    encoded.Add(std::string_view(text.data(), size), state.source.encoding);
    if (encoded.Text().size() >= kEncodedPiece) {
      out.Write(encoded.Text());
      encoded.Clear();
    }
    i = next;
  }
  if (!encoded.Text().empty()) out.Write(encoded.Text());
  encoded.Trim();
}

void OpenTarget(TargetFile& target, const std::string& path) {
  try {
    target.Open(path);
  } catch (const Failure& failure) {
    throw Failure("File name error !" + std::string(CRLF) + failure.what());
  }
}

// The start of a single target: the byte-order mark, then the rate line
// when the job was not stopped and the output is MicroDVD. (A split puts
// its rate line into its table: see the job driver.)
void WriteStart(TargetFile& target, const RunState& state, std::string_view firstEntry) {
  if (state.source.bom) Put(target, state, kUtf8Bom);
  if ((!state.userStopped || state.out.split) && !state.out.rateLine.empty() &&
      KindOfLine(firstEntry) == LineKind::MicroDvd) {
    Put(target, state, state.out.rateLine);
  }
}

// How much OutLines holds before its finished entries are written out.
constexpr std::size_t kStreamAt = 256 * 1024;

}  // namespace

void StreamTarget(RunState& state, std::string rateLine, bool split) {
  state.out.file = std::make_unique<TargetFile>();
  state.out.split = split;
  // Room for what is held before a write, made once.
  state.out.lines.Reserve(kStreamAt + kStreamAt / 4, kStreamAt / 32);
  state.out.rateLine = std::move(rateLine);
}

void EndStream(RunState& state) {
  state.out.file.reset();
  state.out.rateLine.clear();
  state.out.split = false;
}

void WriteFinishedEntries(RunState& state) {
  const int finished = state.out.lastText - state.out.written - 1;
  if (!state.out.file || finished < 1 || state.out.lines.Bytes() < kStreamAt) return;
  if (state.out.split && state.cutMet) return;  // target 2's entries
  TargetFile& target = *state.out.file;
  if (!target.IsOpen()) {
    try {
      target.Open(state.out.path);
    } catch (const Failure&) {
      // Held whole instead: CommitTargets tries again and says why it fails.
      state.out.file.reset();
      return;
    }
    WriteStart(target, state, state.out.lines[1]);
  }
  for (int i = 1; i <= finished && !state.out.scan.Found(); ++i)
    state.out.scan.Add(state.out.lines[i]);
  // Entries appended one after the other go out in one piece, straight from
  // the table; text to encode goes entry by entry, as a whole target does.
  const std::string_view joined = state.source.encoding == TextEncoding::Bytes
                                      ? state.out.lines.Joined(1, finished)
                                      : std::string_view();
  if (!joined.empty()) {
    Put(target, state, joined);
  } else {
    WriteEntries(target, state, state.out.lines, 1, finished);
  }
  state.out.lines.DropFront(finished);
  state.out.written += finished;
}

std::vector<std::string> WrittenTargets(const JobRun& run) {
  const RunState& state = run.state;
  if (run.job.Splits()) return {state.out.path, state.out.secondPath};
  return {state.out.path};
}

void CommitTargets(JobRun& run) {
  RunState& state = run.state;

  // OutLines holds the entries after those a streamed target has written
  // already (none for a target written whole); target 1 of a split keeps
  // its last entry with text there, so its cut stays after them.
  const int written = state.out.written;
  int held = state.out.count - written;
  while (held > 0 && !HasText(state.out.lines[held])) --held;
  state.out.count = written + held;
  while (state.out.cutIndex > written && !HasText(state.out.lines[state.out.cutIndex - written]))
    --state.out.cutIndex;
  const int cut = state.out.cutIndex > written ? state.out.cutIndex - written : 0;
  while (state.out.heldCount > 0 && !HasText(state.out.held[state.out.heldCount - 1]))
    --state.out.heldCount;
  if (held > 0) RemoveLineEnd(state.out.lines, held);
  if (cut > 0) RemoveLineEnd(state.out.lines, cut);

  const std::string_view bom = state.source.bom ? kUtf8Bom : std::string_view();

  if (run.job.Splits()) {
    if (state.out.heldCount > 0 && state.out.count <= state.out.cutIndex) {
      RemoveLineEnd(state.out.held, state.out.heldCount - 1);
    }
    // Both targets are written whole before either replaces its old file,
    // and they replace them together: a failure on one leaves both old.
    TargetFile whole;
    const bool streamed = state.out.file && state.out.file->IsOpen();
    TargetFile& target1 = streamed ? *state.out.file : whole;
    TargetFile target2;
    if (!streamed) OpenTarget(target1, state.out.path);
    OpenTarget(target2, state.out.secondPath);
    if (!streamed) Put(target1, state, bom);
    WriteEntries(target1, state, state.out.lines, 1, cut);
    Put(target2, state, bom);
    Put(target2, state, state.out.secondHeader);
    if (state.inOverlap) WriteEntries(target2, state, state.out.held, 0, state.out.heldCount - 1);
    WriteEntries(target2, state, state.out.lines, cut + 1, held);
    CommitBoth(target1, target2);
    EndStream(state);
  } else {
    // A streamed target goes on where it stands; another starts here.
    TargetFile whole;
    const bool streamed = state.out.file && state.out.file->IsOpen();
    TargetFile& target = streamed ? *state.out.file : whole;
    if (!streamed) {
      OpenTarget(target, state.out.path);
      WriteStart(target, state, state.out.lines[1]);
    }
    WriteEntries(target, state, state.out.lines, 1, held);
    target.Commit();
    EndStream(state);
  }
  ShowEndText(run);
}

}  // namespace tivoran
