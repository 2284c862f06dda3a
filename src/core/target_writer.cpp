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
void Put(TargetFile& out, const JobState& job, std::string_view bytes) {
  if (job.SourceEncoding == TextEncoding::Bytes) {
    out.Write(bytes);
  } else {
    static thread_local std::string encoded;
    encoded.clear();
    AppendEncoded(encoded, bytes, job.SourceEncoding);
    out.Write(encoded);
    if (encoded.capacity() > (1u << 20)) std::string().swap(encoded);  // a rare long line
  }
}

void ShowEndText(Context& cx) {
  JobState& job = cx.job;
  if (job.EndText.empty()) return;
  std::string text = std::move(job.EndText);
  job.EndText.clear();
  if (job.EndWarns) {
    ShowError(cx.ui, text);
  } else if (job.UserBreak) {
    ShowInformation(cx.ui, text);
  } else {
    ShowJobDone(cx.ui, text, WrittenTargets(cx));
  }
}

// Encoded text is gathered and written a large piece at a time; each entry
// is still encoded on its own, as Put does.
void WriteEntries(TargetFile& out, const JobState& job, const LineTable& table, int first,
                  int last) {
  if (job.SourceEncoding == TextEncoding::Bytes) {
    for (int i = first; i <= last; ++i) out.Write(table[i]);
    return;
  }
  // Kept from call to call: a streamed target comes here for every piece,
  // and fresh memory costs a page fault for every page.
  static thread_local std::string encoded;
  encoded.clear();
  for (int i = first; i <= last; ++i) {
    AppendEncoded(encoded, table[i], job.SourceEncoding);
    if (encoded.size() >= 256 * 1024) {
      out.Write(encoded);
      encoded.clear();
    }
  }
  if (!encoded.empty()) out.Write(encoded);
  if (encoded.capacity() > (2u << 20)) std::string().swap(encoded);  // after a rare long line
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
void WriteStart(TargetFile& target, const JobState& job, std::string_view firstEntry) {
  if (job.SourceBom) Put(target, job, kUtf8Bom);
  if (!job.UserBreak && !job.OutRateLine.empty() && LineKind(firstEntry) == 'M') {
    Put(target, job, job.OutRateLine);
  }
}

// How much OutLines holds before its finished entries are written out.
constexpr std::size_t kStreamAt = 256 * 1024;

}  // namespace

void StreamTarget(JobState& job, std::string rateLine) {
  job.OutFile = std::make_unique<TargetFile>();
  // Room for what is held before a write, made once.
  job.OutLines.Reserve(kStreamAt + kStreamAt / 4, kStreamAt / 32);
  job.OutRateLine = std::move(rateLine);
}

void EndStream(JobState& job) {
  job.OutFile.reset();
  job.OutRateLine.clear();
}

void WriteFinishedEntries(JobState& job) {
  const int finished = job.OutLastText - job.OutWritten - 1;
  if (!job.OutFile || finished < 1 || job.OutLines.Bytes() < kStreamAt) return;
  TargetFile& target = *job.OutFile;
  if (!target.IsOpen()) {
    try {
      target.Open(job.Target1Path);
    } catch (const Failure&) {
      // Held whole instead: SaveSubFile tries again and says why it fails.
      job.OutFile.reset();
      return;
    }
    WriteStart(target, job, job.OutLines[1]);
  }
  for (int i = 1; i <= finished && !job.OutScan.Found(); ++i) job.OutScan.Add(job.OutLines[i]);
  // Entries appended one after the other go out in one piece, straight from
  // the table; text to encode goes entry by entry, as a whole target does.
  const std::string_view joined = job.SourceEncoding == TextEncoding::Bytes
                                      ? job.OutLines.Joined(1, finished)
                                      : std::string_view();
  if (!joined.empty()) {
    Put(target, job, joined);
  } else {
    WriteEntries(target, job, job.OutLines, 1, finished);
  }
  job.OutLines.DropFront(finished);
  job.OutWritten += finished;
}

std::vector<std::string> WrittenTargets(const Context& cx) {
  const JobState& job = cx.job;
  if (job.SplitOn && cx.controls.AdjustChosen()) return {job.Target1Path, job.Target2Path};
  return {job.Target1Path};
}

void SaveSubFile(Context& cx) {
  JobState& job = cx.job;

  // OutLines holds the entries after those a streamed target has written
  // already (none for a target written whole).
  int held = job.OutCount - job.OutWritten;
  while (held > 0 && !HasText(job.OutLines[held])) --held;
  job.OutCount = job.OutWritten + held;
  while (job.CutIndex > 0 && !HasText(job.OutLines[job.CutIndex])) --job.CutIndex;
  while (job.TempCount > 0 && !HasText(job.TempLines[job.TempCount - 1])) --job.TempCount;
  if (held > 0) RemoveLineEnd(job.OutLines, held);
  if (job.CutIndex > 0) RemoveLineEnd(job.OutLines, job.CutIndex);

  const bool sv = cx.controls.SubV.Checked;

  const std::string_view bom = job.SourceBom ? kUtf8Bom : std::string_view();

  if (job.SplitOn && cx.controls.AdjustChosen()) {
    if (job.TempCount > 0 && job.OutCount <= job.CutIndex) {
      RemoveLineEnd(job.TempLines, job.TempCount - 1);
    }
    // Both targets are written whole before either replaces its old file,
    // and they replace them together: a failure on one leaves both old.
    TargetFile target1;
    TargetFile target2;
    OpenTarget(target1, job.Target1Path);
    OpenTarget(target2, job.Target2Path);
    Put(target1, job, bom);
    WriteEntries(target1, job, job.OutLines, 1, job.CutIndex);
    Put(target2, job, bom);
    if (sv) Put(target2, job, job.SvHeader);
    if (job.CutBMode) WriteEntries(target2, job, job.TempLines, 0, job.TempCount - 1);
    WriteEntries(target2, job, job.OutLines, job.CutIndex + 1, job.OutCount);
    CommitBoth(target1, target2);
  } else {
    // A streamed target goes on where it stands; another starts here.
    TargetFile whole;
    const bool streamed = job.OutFile && job.OutFile->IsOpen();
    TargetFile& target = streamed ? *job.OutFile : whole;
    if (!streamed) {
      OpenTarget(target, job.Target1Path);
      WriteStart(target, job, job.OutLines[1]);
    }
    WriteEntries(target, job, job.OutLines, 1, held);
    target.Commit();
    EndStream(job);
  }
  ShowEndText(cx);
}

}  // namespace tivoran
