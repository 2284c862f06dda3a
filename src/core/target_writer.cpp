#include "core/target_writer.h"

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/text_encoding.h"
#include "core/text_reader.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace tivoran {

namespace {

// Strips every byte below 32 from the end of an entry that has text.
void RemoveLineEnd(LineTable& table, int index) {
  std::string_view entry = table[index];
  std::size_t n = entry.size();
  while (n > 0 && static_cast<unsigned char>(entry[n - 1]) < 32) --n;
  table.Truncate(index, n);
}

// Targets are written in the source's encoding.
void Put(TargetFile& out, const RunState& state, std::string_view bytes) {
  if (state.SourceEncoding == TextEncoding::Bytes) {
    out.Write(bytes);
  } else {
    out.Write(EncodeFromUtf8(bytes, state.SourceEncoding));
  }
}

void ShowEndText(JobRun& run) {
  RunState& state = run.state;
  if (state.EndText.empty()) return;
  std::string text = std::move(state.EndText);
  state.EndText.clear();
  if (state.EndWarns) {
    ShowError(run.talk, text);
  } else if (state.UserBreak) {
    ShowInformation(run.talk, text);
  } else {
    ShowJobDone(run.talk, text, WrittenTargets(run));
  }
}

void WriteEntries(TargetFile& out, const RunState& state, const LineTable& table, int first,
                  int last) {
  for (int i = first; i <= last; ++i) Put(out, state, table[i]);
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
  if (state.SourceBom) Put(target, state, kUtf8Bom);
  if (!state.UserBreak && !state.OutRateLine.empty() && LineKind(firstEntry) == 'M') {
    Put(target, state, state.OutRateLine);
  }
}

// How much OutLines holds before its finished entries are written out.
constexpr std::size_t kStreamAt = 256 * 1024;

}  // namespace

void StreamTarget(RunState& state, std::string rateLine) {
  state.OutFile = std::make_unique<TargetFile>();
  // Room for what is held before a write, made once.
  state.OutLines.Reserve(kStreamAt + kStreamAt / 4, kStreamAt / 32);
  state.OutRateLine = std::move(rateLine);
}

void EndStream(RunState& state) {
  state.OutFile.reset();
  state.OutRateLine.clear();
}

void WriteFinishedEntries(RunState& state) {
  const int finished = state.OutLastText - state.OutWritten - 1;
  if (!state.OutFile || finished < 1 || state.OutLines.Bytes() < kStreamAt) return;
  TargetFile& target = *state.OutFile;
  if (!target.IsOpen()) {
    try {
      target.Open(state.Target1Path);
    } catch (const Failure&) {
      // Held whole instead: CommitTargets tries again and says why it fails.
      state.OutFile.reset();
      return;
    }
    WriteStart(target, state, state.OutLines[1]);
  }
  for (int i = 1; i <= finished && !state.OutScan.Found(); ++i) state.OutScan.Add(state.OutLines[i]);
  // Entries appended one after the other go out in one piece, straight from
  // the table; text to encode goes entry by entry, as a whole target does.
  const std::string_view joined = state.SourceEncoding == TextEncoding::Bytes
                                      ? state.OutLines.Joined(1, finished)
                                      : std::string_view();
  if (!joined.empty()) {
    Put(target, state, joined);
  } else {
    WriteEntries(target, state, state.OutLines, 1, finished);
  }
  state.OutLines.DropFront(finished);
  state.OutWritten += finished;
}

std::vector<std::string> WrittenTargets(const JobRun& run) {
  const RunState& state = run.state;
  if (run.job.Splits()) return {state.Target1Path, state.Target2Path};
  return {state.Target1Path};
}

void CommitTargets(JobRun& run) {
  RunState& state = run.state;

  // OutLines holds the entries after those a streamed target has written
  // already (none for a target written whole).
  int held = state.OutCount - state.OutWritten;
  while (held > 0 && !HasText(state.OutLines[held])) --held;
  state.OutCount = state.OutWritten + held;
  while (state.CutIndex > 0 && !HasText(state.OutLines[state.CutIndex])) --state.CutIndex;
  while (state.TempCount > 0 && !HasText(state.TempLines[state.TempCount - 1])) --state.TempCount;
  if (held > 0) RemoveLineEnd(state.OutLines, held);
  if (state.CutIndex > 0) RemoveLineEnd(state.OutLines, state.CutIndex);

  const bool sv = run.job.operation == Operation::Shift && run.job.shiftTo == SubtitleFormat::SubViewer;

  const std::string_view bom = state.SourceBom ? kUtf8Bom : std::string_view();

  if (run.job.Splits()) {
    if (state.TempCount > 0 && state.OutCount <= state.CutIndex) {
      RemoveLineEnd(state.TempLines, state.TempCount - 1);
    }
    // Both targets are written whole before either replaces its old file,
    // and they replace them together: a failure on one leaves both old.
    TargetFile target1;
    TargetFile target2;
    OpenTarget(target1, state.Target1Path);
    OpenTarget(target2, state.Target2Path);
    Put(target1, state, bom);
    WriteEntries(target1, state, state.OutLines, 1, state.CutIndex);
    Put(target2, state, bom);
    if (sv) Put(target2, state, state.SvHeader);
    if (state.CutBMode) WriteEntries(target2, state, state.TempLines, 0, state.TempCount - 1);
    WriteEntries(target2, state, state.OutLines, state.CutIndex + 1, state.OutCount);
    CommitBoth(target1, target2);
  } else {
    // A streamed target goes on where it stands; another starts here.
    TargetFile whole;
    const bool streamed = state.OutFile && state.OutFile->IsOpen();
    TargetFile& target = streamed ? *state.OutFile : whole;
    if (!streamed) {
      OpenTarget(target, state.Target1Path);
      WriteStart(target, state, state.OutLines[1]);
    }
    WriteEntries(target, state, state.OutLines, 1, held);
    target.Commit();
    EndStream(state);
  }
  ShowEndText(run);
}

}  // namespace tivoran
