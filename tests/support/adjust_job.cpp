#include "support/adjust_job.h"

#include "platform/files.h"

namespace tivoran::testing {

const std::string kSvHeader = CrLf({"[INFORMATION]", "[AUTHOR]", "[SOURCE]", "[PRG]", "[FILEPATH]",
                                    "[DELAY]", "[CD TRACK]", "[COMMENT]", "[END INFORMATION]", "",
                                    "[SUBTITLE]", "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"});

AdjustOutcome AdjustRunner::Run(const AdjustJob& job) {
  Controls& c = form.controls();
  if (job.mdvd) {
    c.SelectOption(c.MiniD);
    form.MiniDClick();
  } else if (job.srt) {
    c.SelectOption(c.SubR);
    form.SubRClick();
  } else {
    c.SelectOption(c.SubV);
    form.SubVClick();
  }
  c.Split.Checked = job.split;
  form.SplitClick();
  c.Sign.SetText(job.sign);
  c.Hour.SetText(job.hour);
  c.Min.SetText(job.min);
  c.Sec.SetText(job.sec);
  c.mSec.SetText(job.msec);
  c.framerate.SetText(job.fps);
  c.tframerate.SetText(job.targetFps);
  const std::string n = std::to_string(++runs_);
  const std::string target1 = dir.File("target1-" + n + ".txt");
  const std::string target2 = dir.File("target2-" + n + ".txt");
  c.Edit2.SetText(target1);
  c.Edit3.SetText(target2);
  sourcePath = dir.Write("source-" + n + ".sub", job.source);
  c.Edit1.SetText(sourcePath);
  form.SetCutMarks(job.cutMarks);

  ui.boxes.clear();
  ui.onProcessMessages = [&] {
    if (job.stopAfterLine > 0 && c.cpl.Text() == std::to_string(job.stopAfterLine)) {
      form.StopClick();
    }
    if (job.duringJob) job.duringJob(form);
  };
  form.GOClick();
  ui.onProcessMessages = nullptr;

  AdjustOutcome out;
  out.target1Written = FileExists(target1);
  out.target2Written = FileExists(target2);
  if (out.target1Written) out.target1 = ReadFile(target1);
  if (out.target2Written) out.target2 = ReadFile(target2);
  return out;
}

}  // namespace tivoran::testing
