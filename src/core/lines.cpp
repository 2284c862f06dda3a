#include "core/lines.h"

#include "core/line_tests.h"
#include "core/source_format.h"
#include "core/target_writer.h"
#include "core/text_reader.h"
#include "platform/convert.h"
#include "platform/files.h"

namespace tivoran {

const std::string& readline(Context& cx, bool step) {
  JobState& job = cx.job;
  ++job.ReadCursor;
  if (job.ReadCursor > job.SourceCount) {
    job.ReadBuffer.clear();
  } else {
    std::string_view line = job.SourceLines[job.ReadCursor - 1];
    job.ReadBuffer.assign(line.data(), line.size());
  }
  Control& pb = cx.controls.PB;
  if (step && pb.Position < pb.Max) pb.Position += pb.Step;
  cx.controls.cpl.IncrementText();
  cx.ui.ProcessMessages();
  return job.ReadBuffer;
}

char SourceKind(const JobState& job, int index) { return job.SourceLines.Kind(index, LineKind); }

void SaveLine(JobState& job, std::string_view line) {
  ++job.OutCount;
  job.OutLines.Set(job.OutCount - job.OutWritten, line);
  if (job.OutFile) {
    if (HasText(line)) job.OutLastText = job.OutCount;
    WriteFinishedEntries(job);
  }
}

void SaveTempLine(JobState& job, std::string_view line) {
  job.TempLines.Set(job.TempCount, line);
  ++job.TempCount;
}

namespace {

bool IsControlByte(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 32 && u != 10 && u != 13;
}

}  // namespace

std::string SanitizeLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    if (!IsControlByte(c)) out += c;
  }
  return out;
}

void Loadsubfile(Context& cx) {
  JobState& job = cx.job;
  // A source that cannot be read changes nothing: reading it says why.
  // Otherwise the text loaded before goes first, with the table that refers
  // into it, so that a reload never holds a file twice.
  if (!SourceProblem(job.SourcePath).empty()) {
    SourceText refused;
    ReadSourceText(job.SourcePath, refused);
  }
  job.SourceCount = 0;
  job.SourceLines.Clear();
  job.Source = SourceText();
  ReadSourceText(job.SourcePath, job.Source);
  const std::string_view data = job.Source.text();
  const char* const dataEnd = data.data() + data.size();
  TextReader reader(data);

  job.SourceLines.SetBase(data.data());
  job.SourceLines.Reserve(0, data.size() / 20);
  job.SourceBom = reader.HadBom();
  job.SourceEncoding = job.Source.encoding;
  job.SourceRateLine.clear();
  job.SourceUnreadFormat = UnreadFormatName(data);
  job.SourceArrowLines = 0;
  bool afterTimeLine = false;
  bool lastArrowLine = false;
  bool timeSeen = false;
  std::string clean;
  std::string_view raw;
  bool controlFree = true;
  while (reader.Next(raw, &controlFree)) {
    if (raw.empty()) continue;  // empty lines never separate two time lines
    // A line without control bytes that ends with CR LF is stored as it
    // lies in the source; any other is cleaned into the table's own bytes
    // and given a CR LF.
    const char* const after = raw.data() + raw.size();
    const bool asItLies =
        controlFree && dataEnd - after >= 2 && after[0] == '\r' && after[1] == '\n';
    std::string_view line;
    if (asItLies) {
      line = std::string_view(raw.data(), raw.size() + CRLF.size());
    } else {
      if (controlFree) {
        clean.assign(raw);
      } else {
        clean.clear();
        for (char c : raw) {
          if (!IsControlByte(c)) clean += c;
        }
        if (clean.empty()) continue;
      }
      clean += CRLF;
      line = clean;
    }
    if (!timeSeen) {
      // A MicroDVD first subtitle "{1}{1}RATE" states the frame rate: it is
      // kept apart so that no operation takes it for a subtitle.
      const char kind = LineKind(line);
      const std::string_view rate = kind == 'M' ? MdvdRateText(line) : std::string_view();
      if (!rate.empty()) {
        job.SourceRateLine = rate;
        timeSeen = true;
        continue;
      }
      timeSeen = kind != 'T';
    }
    // A well-formed SubViewer time line has its first ':' third.
    const bool timeLine = line.size() > 20 && line[2] == ':' && CheckSvTimeLine(line) == 'Y';
    if (afterTimeLine && timeLine) {
      // Of two or more SubViewer time lines in a row only the last remains.
      job.SourceLines.PopBack();
      --job.SourceCount;
      if (lastArrowLine) --job.SourceArrowLines;
    }
    // SourceCount equals the entries stored.
    if (asItLies) {
      job.SourceLines.PushBase(static_cast<std::size_t>(raw.data() - data.data()), line.size());
    } else {
      job.SourceLines.PushBack(clean);
    }
    ++job.SourceCount;
    afterTimeLine = timeLine;
    // Counted while the line is at hand; its kind is kept for the job.
    lastArrowLine = LooksLikeTimeLine(line) && SourceKind(job, job.SourceCount - 1) != 'R';
    if (lastArrowLine) ++job.SourceArrowLines;
  }
  cx.controls.PB.Position = 0;
  cx.controls.PB.Max = job.SourceCount;
}

}  // namespace tivoran
