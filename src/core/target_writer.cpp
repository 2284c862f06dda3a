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
    out.Write(EncodeFromUtf8(bytes, job.SourceEncoding));
  }
}

void WriteEntries(TargetFile& out, const JobState& job, const LineTable& table, int first,
                  int last) {
  for (int i = first; i <= last; ++i) Put(out, job, table[i]);
}

void OpenTarget(TargetFile& target, const std::string& path) {
  try {
    target.Open(path);
  } catch (const Failure& failure) {
    throw Failure("File name error !" + std::string(CRLF) + failure.what());
  }
}

}  // namespace

void SaveSubFile(Context& cx) {
  JobState& job = cx.job;

  while (job.OutCount > 0 && !HasText(job.OutLines[job.OutCount])) --job.OutCount;
  while (job.CutIndex > 0 && !HasText(job.OutLines[job.CutIndex])) --job.CutIndex;
  while (job.TempCount > 0 && !HasText(job.TempLines[job.TempCount - 1])) --job.TempCount;
  if (job.OutCount > 0) RemoveLineEnd(job.OutLines, job.OutCount);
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
    TargetFile target;
    OpenTarget(target, job.Target1Path);
    Put(target, job, bom);
    WriteEntries(target, job, job.OutLines, 1, job.OutCount);
    target.Commit();
  }

  if (!job.EndText.empty()) {
    std::string text = std::move(job.EndText);
    job.EndText.clear();
    ShowInformation(cx.ui, text);
  }
}

}  // namespace tivoran
