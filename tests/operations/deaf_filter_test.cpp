/*
 * Tests the hearing-impaired filter in two layers. Whole runs go through OperationRun with a queue
 * of scripted Yes/No answers, and each check compares the target text, the labels that drew a
 * question and the boxes shown. The text routines are then tested directly: NeedsFiltering,
 * CleanDashesAndBlanks, WidenToBreak, RemoveAnnotations, TidyLine, RemoveSpeakerNames and
 * AnswerMemory. Recursive reference versions of annotation and label removal are checked against
 * the routines on thousands of random short texts. An answer memory shared across calls, as in a
 * run, must build the same record as the reference keeps.
 */
#include "operations/deaf_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <string>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "operations/operation_run.h"
#include "support/engine_run.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::EngineRun;
using testing::InfoBox;
using testing::OperationRun;
using testing::ScriptedUi;

// Short names so the answer lists in the case tables stay readable.
constexpr Answer Y = Answer::Yes;
constexpr Answer N = Answer::No;
// The first box of every run: its answer turns confirmation of each label on (Yes) or off (No), so
// it is the first entry of each answer list.
const std::string kOpening =
    "Do you want to confirm each detection ? \r\nWarning choosing \"NO\" can lead to errors !";
// A SubViewer time line; lines starting with "{..}{..}" are MicroDVD lines instead.
const std::string kTime = "00:00:01.00,00:00:02.00";

// The labels named by the questions about speaker labels, in order.
std::vector<std::string> AskedLabels(const ScriptedUi& ui) {
  std::vector<std::string> labels;
  // Index 0 is the opening question and is skipped. The YesNo check skips the closing info box.
  for (std::size_t i = 1; i < ui.boxes.size(); ++i) {
    const std::string& t = ui.boxes[i].text;
    if (ui.boxes[i].buttons != Buttons::YesNo) continue;
    // The label sits between the opening quote and the quote before "  found in :". For "\"JOHN:\"
    // found in :", find returns 6, so substr(1, 5) gives "JOHN:".
    labels.push_back(t.substr(1, t.find("\"  found in :") - 1));
  }
  return labels;
}

// One scripted run of the filter over a source, with the labels expected to be asked in the order
// their questions appear.
struct FilterCase {
  const char* name;
  std::string source;
  std::vector<Answer> answers;  // the opening question first
  std::string expected;
  std::vector<std::string> asked;
};

// The text routines write into a buffer; these return it.
std::string SpeakerNames(EngineRun& cx, AnswerMemory& memory, std::string_view text) {
  std::string out;
  RemoveSpeakerNames(cx.run, memory, text, out);
  return out;
}
// Wraps a fresh AnswerMemory around the answers, so their record is read on entry and extended by
// any new label.
std::string SpeakerNames(EngineRun& cx, LabelAnswers& answers, std::string_view text) {
  AnswerMemory memory(answers);
  return SpeakerNames(cx, memory, text);
}
std::string Annotations(std::string_view text) {
  std::string out;
  RemoveAnnotations(text, out);
  return out;
}
std::string Tidied(std::string line) {
  TidyLine(line);
  return line;
}

// Queues the case's answers in the scripted UI and runs the filter with a local LabelAnswers. That
// value is copied out afterwards so tests can inspect record and confirmEach.
std::string RunFilter(OperationRun& run, const FilterCase& c, LabelAnswers* kept = nullptr) {
  run.ui.answers.assign(c.answers.begin(), c.answers.end());
  LabelAnswers answers;
  std::string target =
      run.Run(c.source, [&answers](JobRun& r) { FilterHearingImpaired(r, answers); });
  if (kept) *kept = answers;
  return target;
}

// The overload without an answers argument, for runs whose answers are not inspected.
void Filter(JobRun& run) { FilterHearingImpaired(run); }

TEST(DeafFilter, TheExamples) {
  // In the first case the answers are Y for the opening question, Y for JOHN: and Y for MARY:. The
  // second JOHN: is removed without a question because its answer is remembered.
  const FilterCase cases[] = {
      {"two labels, then one remembered",
       CrLf({"{100}{200}JOHN: Hello|MARY: Hi", "{300}{400}JOHN: Bye"}),
       {Y, Y, Y},
       CrLf({"{100}{200}Hello| Hi"}) + "{300}{400}Bye",
       {"JOHN:", "MARY:"}},
      {"dashes before labels",
       CrLf({kTime, "- JOHN: Hi[br]- MARY: Hello"}),
       {Y, Y, Y},
       CrLf({kTime}) + "- Hi[br]- Hello",
       {"JOHN:", "MARY:"}},
      {"annotation after a break",
       CrLf({kTime, "Hello[br][LAUGHS]"}),
       {Y},
       CrLf({kTime}) + "Hello",
       {}},
      {"annotation first", CrLf({kTime, "[LAUGHS] Hello"}), {Y}, CrLf({kTime}) + "Hello", {}},
      {"annotation before a break",
       CrLf({kTime, "(laughs) [br]Hello"}),
       {Y},
       CrLf({kTime}) + "Hello",
       {}},
      {"annotation after a dash", CrLf({"{1}{2}- (gasps)|- What?"}), {Y}, "{1}{2}- What?", {}},
      {"nested annotation", CrLf({kTime, "[MUSIC (loud)] Go!"}), {Y}, CrLf({kTime}) + "Go!", {}},
      {"MicroDVD line left without text", CrLf({"{100}{200}(laughs)"}), {Y}, "", {}},
      {"SubViewer text emptied", CrLf({kTime, "MARY: (laughs)"}), {Y, Y}, "", {"MARY:"}},
      {"double dash", CrLf({kTime, "Wait -- what?"}), {Y}, CrLf({kTime}) + "Wait - what?", {}},
      {"all words to the boundary",
       CrLf({kTime, "(sighs) JOHN: Hi"}),
       {Y, Y},
       CrLf({kTime}) + "Hi",
       {"(sighs) JOHN:"}},
      {"a title's dot is part of the label",
       CrLf({kTime, "Mr. Smith: hi"}),
       {Y, Y},
       CrLf({kTime}) + "hi",
       {"Mr. Smith:"}},
      {"a sentence's dot is a boundary",
       CrLf({kTime, "Go. JOHN: hi"}),
       {Y, Y},
       CrLf({kTime}) + "Go. hi",
       {"JOHN:"}},
      {"digit before the colon",
       CrLf({kTime, "At 10:30 we go"}),
       {Y},
       CrLf({kTime}) + "At 10:30 we go",
       {}},
      {"tail after a [br]", CrLf({kTime, "Hello[br] -"}), {Y}, CrLf({kTime}) + "Hello[br]", {}},
      {"tail after a bar", CrLf({kTime, "Hello|-"}), {Y}, CrLf({kTime}) + "Hello", {}},
      {"colon alone", CrLf({"{100}{200}: Hello"}), {Y}, "{100}{200}Hello", {}},
      {"no confirmation", CrLf({kTime, "Remember: bring it"}), {N}, CrLf({kTime}) + "bring it", {}},
  };
  for (const auto& c : cases) {
    // A fresh run for each case, so no queued answers or recorded boxes carry over.
    OperationRun run;
    EXPECT_EQ(RunFilter(run, c), c.expected) << c.name;
    EXPECT_EQ(AskedLabels(run.ui), c.asked) << c.name;
    // Every scripted answer was taken by a question, so no case has answers left over.
    EXPECT_TRUE(run.ui.answers.empty()) << c.name;
    EXPECT_EQ(run.ui.boxes.front(),
              testing::Question(BoxKind::Confirmation, Buttons::YesNo, kOpening))
        << c.name;
    EXPECT_EQ(run.ui.boxes.back(), InfoBox("Job done.")) << c.name;
  }
}

// Each question quotes the text still being searched. After JOHN: is cut, the MARY: question shows
// only what follows it on the line.
TEST(DeafFilter, TheQuestionShowsTheTextBeingSearchedAndTheAnswersAreRemembered) {
  OperationRun run;
  FilterCase c{
      "", CrLf({"{100}{200}JOHN: Hello|MARY: Hi", "{300}{400}JOHN: Bye"}), {Y, Y, Y}, "", {}};
  LabelAnswers answers;
  RunFilter(run, c, &answers);
  // Opening question, JOHN:, MARY: and "Job done.". The second JOHN: draws no box.
  ASSERT_EQ(run.ui.boxes.size(), 4u);
  EXPECT_EQ(run.ui.boxes[1],
            testing::Question(BoxKind::Confirmation, Buttons::YesNo,
                              "\"JOHN:\"  found in :\r\n\r\n{100}{200}JOHN: Hello|MARY: "
                              "Hi\r\n\r\nDelete it ?"));
  EXPECT_EQ(run.ui.boxes[2].text, "\"MARY:\"  found in :\r\n\r\nHello|MARY: Hi\r\n\r\nDelete it ?");
  // The record starts with the bare colon's entry "y: ", then holds one letter-and-label entry per
  // answered label, each label once.
  EXPECT_EQ(answers.record, "y: yJOHN:yMARY:");
  EXPECT_TRUE(answers.confirmEach);
}

TEST(DeafFilter, AnswerMemoryCases) {
  // In the first case all four answers are used. HN: is asked although it is text inside JOHN: and
  // BIGJOHN:, because answers are found only by exact label.
  const FilterCase cases[] = {
      // HN: is part of JOHN: and BIGJOHN:, but no answer was about HN:.
      {"a label inside answered labels is asked",
       CrLf({"{1}{2}JOHN: a", "{3}{4}BIGJOHN: b", "{5}{6}HN: who is HN"}),
       {Y, Y, Y, Y},
       CrLf({"{1}{2}a", "{3}{4}b"}) + "{5}{6}who is HN",
       {"JOHN:", "BIGJOHN:", "HN:"}},
      {"a No is remembered",
       CrLf({"{1}{2}JOHN: Hi", "{3}{4}JOHN: Bye"}),
       {Y, N},
       CrLf({"{1}{2}JOHN: Hi"}) + "{3}{4}JOHN: Bye",
       {"JOHN:"}},
      {"case counts",
       CrLf({"{1}{2}JOHN: Hi", "{3}{4}John: Bye"}),
       {Y, Y, N},
       CrLf({"{1}{2}Hi"}) + "{3}{4}John: Bye",
       {"JOHN:", "John:"}},
      {"a sentence before a colon is no label",
       CrLf({kTime, "He said JOHN: hi"}),
       {Y},
       CrLf({kTime}) + "He said JOHN: hi",
       {}},
      {"a digit colon ends the search",
       CrLf({kTime, "At 10:30 JOHN: hi"}),
       {Y},
       CrLf({kTime}) + "At 10:30 JOHN: hi",
       {}},
      {"no confirmation deletes every label",
       CrLf({"{1}{2}Remember: bring it|JOHN: ok", "{3}{4}JOHN: yes"}),
       {N},
       CrLf({"{1}{2}bring it| ok"}) + "{3}{4}yes",
       {}},
  };
  for (const auto& c : cases) {
    // Each case again starts from a fresh run, so the answer memory begins empty.
    OperationRun run;
    EXPECT_EQ(RunFilter(run, c), c.expected) << c.name;
    EXPECT_EQ(AskedLabels(run.ui), c.asked) << c.name;
  }
}

// Without confirmation every label goes unasked, so text before a colon
// must be one only when it can be a name: dialogue ending in a colon stays.
TEST(DeafFilter, OnlyANameBeforeAColonIsALabel) {
  // Each line is a single MicroDVD line run with confirmation off. An empty expected means the
  // line must come out unchanged.
  const struct {
    std::string line;
    std::string expected;  // the line itself when empty
  } cases[] = {
      {"{1}{2}MAN #2: Hi", "{1}{2}Hi"},
      {"{1}{2}Dr. Smith: Hi", "{1}{2}Hi"},
      {"{1}{2}- NARRATOR: Once|- JOHN: Hi", "{1}{2}- Once|- Hi"},
      {"{1}{2}JOHN (V.O.): Hi", "{1}{2}Hi"},
      {"{1}{2}A B C: Hi", "{1}{2}Hi"},
      {"{1}{2}" + std::string(32, 'A') + ": Hi", "{1}{2}Hi"},
      // 17 letters in 34 bytes: characters are counted, not bytes.
      {"{1}{2}АЛЕКСАНДР ПЕТРОВИЧ: Да", "{1}{2}Да"},
      {"{1}{2}Two options: stay", ""},
      {"{1}{2}That's one thing about intellectuals:", ""},
      {"{1}{2}El rey derogó la ley que decía:", ""},
      {"{1}{2}У него есть бывшая жена и ребёнок: ужасный развод…", ""},
      {"{1}{2}Он сказал: да", ""},
      {"{1}{2}Écoute, Élise: non", ""},
      {"{1}{2}A B C D: Hi", ""},
      {"{1}{2}" + std::string(33, 'A') + ": Hi", ""},
      {"{1}{2}Wait... what: no", ""},
      // A style code's colon is no label; the label after it still is one.
      {"{1}{2}{y:i}JOHN: Hi", "{1}{2}{y:i} Hi"},
  };
  for (const auto& c : cases) {
    OperationRun run;
    // The single No answers the opening question, so no label question can follow.
    run.ui.answers = {N};
    const std::string expected = c.expected.empty() ? c.line : c.expected;
    // Filter is used because only the text matters here, not the answers.
    EXPECT_EQ(run.Run(CrLf({c.line}), Filter), expected) << c.line;
  }
}

TEST(DeafFilter, FilterAnswersAfterARunWithoutConfirmation) {
  // With confirmation off, each deleted label is still recorded once with 'y', and confirmEach
  // stays false.
  OperationRun run;
  LabelAnswers answers;
  RunFilter(run, {"", CrLf({"{1}{2}Remember: bring it|JOHN: ok", "{3}{4}JOHN: yes"}), {N}, "", {}},
            &answers);
  EXPECT_EQ(answers.record, "y: yRemember:yJOHN:");
  EXPECT_FALSE(answers.confirmEach);
}

TEST(DeafFilter, SubViewerFileAsAWhole) {
  // In the expected target the "---" line is gone, and the "[DOOR SLAMS]" subtitle goes together
  // with its time line. "..." is kept and followed by a blank separator. "JOHN:  Go  now" becomes
  // "Go now", and the last time line has no text, so it is not written.
  OperationRun run;
  FilterCase c{"",
               CrLf({"[INFORMATION]", "[END INFORMATION]", "[SUBTITLE]", "---",
                     "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial", kTime, "[DOOR SLAMS]",
                     "00:00:03.00,00:00:04.00", "...", "00:00:05.00,00:00:06.00", "JOHN:  Go  now",
                     "00:00:07.00,00:00:08.00"}),
               {N},
               "",
               {}};
  EXPECT_EQ(RunFilter(run, c),
            CrLf({"[INFORMATION]", "[END INFORMATION]", "[SUBTITLE]",
                  "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial", "00:00:03.00,00:00:04.00", "...",
                  "", "00:00:05.00,00:00:06.00"}) +
                "Go now");
}

TEST(DeafFilter, MicroDvdLinesAreTidiedWithoutLabelsOrAnnotations) {
  // Doubled blanks and "--" collapse, the blank after the frames goes, and the "|..." tail is
  // dropped.
  OperationRun run;
  EXPECT_EQ(RunFilter(run, {"", CrLf({"{1}{2}Wait  --  now", "{3}{4} Hi|..."}), {Y}, "", {}}),
            CrLf({"{1}{2}Wait - now"}) + "{3}{4}Hi");
}

TEST(DeafFilter, SubRipTimeLinesStayWholeAndEmptiedSubtitlesGo) {
  // Numbers and "-->" time lines pass untouched although they contain "--". Subtitle 2 is emptied
  // by "(laughs)", so its number and time line go too. "10 apples" stays because no colon or
  // bracket is in it.
  OperationRun run;
  FilterCase c{"",
               CrLf({"1", "00:00:01,000 --> 00:00:02,000", "JOHN: Hello", "[MUSIC]", "", "2",
                     "00:00:03,000 --> 00:00:04,000", "(laughs)", "", "3",
                     "00:00:05,000 --> 00:00:06,000", "Wait -- what?", "10 apples"}),
               {N},
               "",
               {}};
  EXPECT_EQ(RunFilter(run, c), CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Hello", "", "2",
                                     "00:00:05,000 --> 00:00:06,000", "Wait - what?"}) +
                                   "10 apples");
}

TEST(DeafFilter, StopEndsTheRunAfterTheLineUnderWay) {
  OperationRun run;
  run.ui.answers = {Y};
  // The stop flag is set at the first message pump, so only the line already under way is written.
  run.ui.onProcessMessages = [&] { run.state.userStopped = true; };
  EXPECT_EQ(run.Run(CrLf({"{1}{2}A", "{3}{4}B", "{5}{6}C"}), Filter), "{1}{2}A");
  // A stopped run closes with the break message in place of "Job done.".
  EXPECT_EQ(run.ui.boxes.back(), InfoBox("User break ! "));
}

// ---- The text routines ----------------------------------------------

TEST(FilterText, NeedsFiltering) {
  // ": hi" has its colon first and "10:30" has digits on both sides, so neither counts. A mark in
  // the last byte, as in "a(" or "a[", is not counted. "[br]x" holds only a break marker. "a:b
  // 1:2" counts because of its first colon.
  struct Case {
    const char* line;
    bool expected;
  } cases[] = {{"JOHN: hi", true},  {": hi", false},  {"10:30", false},  {"(a", true},
               {"a(", false},       {"[br]x", false}, {"[x]", true},     {"a[", false},
               {"{1}{2}[b", false}, {"", false},      {"a:b 1:2", true}, {"x[br]:", true},
               {"MAN #2: hi", true}};
  for (const auto& c : cases) EXPECT_EQ(NeedsFiltering(c.line), c.expected) << c.line;
}

// Both scans look at sixteen places a step on long lines: each mark must be
// found at every place of lines of every length, the last pair included,
// and nothing found where there is none.
TEST(FilterText, MarksAtEveryPlaceOfLinesOfEveryLength) {
  // Each mark is written into a line of x's at every place where it fits. "cleaned" is what
  // CleanDashesAndBlanks must turn it into, and needsFiltering holds only when a byte follows the
  // mark. For n = 3, "(" at 2 gives false.
  struct Mark {
    std::string text;
    std::string cleaned;  // what CleanDashesAndBlanks leaves of it
    bool needsFiltering;  // before the last byte
  } marks[] = {
      {"--", "-", false}, {"- -", "-", false}, {"  ", " ", false},  {"- x", "- x", false},
      {"(", "(", true},   {"[x", "[x", true},  {"[b", "[b", false}, {"-", "-", false},
  };
  // Lengths 0 to 40 cover lines shorter than one step, exactly one and two steps, and ones with a
  // remainder.
  for (std::size_t n = 0; n <= 40; ++n) {
    const std::string plain(n, 'x');
    std::string cleaned = plain;
    CleanDashesAndBlanks(cleaned);
    EXPECT_EQ(cleaned, plain);
    EXPECT_FALSE(NeedsFiltering(plain)) << n;
    for (const Mark& mark : marks) {
      // Only places where the whole mark fits are tried. The x's around it never change, so the
      // expected text is prefix, cleaned mark and suffix.
      for (std::size_t at = 0; at + mark.text.size() <= n; ++at) {
        std::string line = plain;
        line.replace(at, mark.text.size(), mark.text);
        const std::string where =
            mark.text + " at " + std::to_string(at) + " of " + std::to_string(n);
        cleaned = line;
        CleanDashesAndBlanks(cleaned);
        EXPECT_EQ(cleaned, plain.substr(0, at) + mark.cleaned + plain.substr(at + mark.text.size()))
            << where;
        EXPECT_EQ(NeedsFiltering(line), mark.needsFiltering && at + 1 < n) << where;
      }
    }
  }
}

// Positions are 1-based. In "(a)  [br]x", forward from 4 skips the blanks and "[br]" and returns
// 10, the x. In "(a) x|", no break follows the blanks, so 4 is returned. Backward from 8 in "x[br]
// (a)" returns 2, the "[". In "x [b]r (a)" the position stays 8, since "[b]r" is no break.
TEST(FilterText, WidenToBreak) {
  struct Case {
    const char* text;
    int position;
    Direction direction;
    int expected;
  } cases[] = {
      {"(a)  [br]x", 4, Direction::Forward, 10}, {"(a) |x", 4, Direction::Forward, 6},
      {"(a) x|", 4, Direction::Forward, 4},      {"(a) |", 4, Direction::Forward, 4},
      {"(a)", 4, Direction::Forward, 4},         {"x[br]  (a)", 8, Direction::Backward, 2},
      {"x| (a)", 4, Direction::Backward, 2},     {"xy (a)", 4, Direction::Backward, 4},
      {"| (a)", 3, Direction::Backward, 3},      {"x [b]r (a)", 8, Direction::Backward, 8},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WidenToBreak(c.text, c.position, c.direction), c.expected) << c.text;
  }
}

// "(a) x (b" keeps its unclosed "(b". In "a [b (c)] e" only "(c)" goes, because "[b" opens no
// annotation.
TEST(FilterText, RemoveAnnotations) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a (b) c\r\n", "a  c\r\n"},
      {"a [x (c) d] e (f) g\r\n", "a  e  g\r\n"},
      {"a [b (c)] e\r\n", "a [b ] e\r\n"},  // "[b" starts a break marker
      {"(laughs at the end\r\n", "(laughs at the end\r\n"},
      {"(a) x (b\r\n", " x (b\r\n"},
      {"x (a)", "x (a)"},  // closed by the last character
      {"Hi[br](sighs)\r\n", "Hi\r\n"},
      {"(a)|b\r\n", "b\r\n"},
      {"(a [br] b) c\r\n", " c\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Annotations(c.text), c.expected) << c.text;
}

// " ..." stays as it is, while other leading blanks and "|..." or "| -" tails after the last text
// go.
TEST(FilterText, TidyLineAndCleanUps) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a---b\r\n", "a-b\r\n"},
      {"- - - x\r\n", "- x\r\n"},
      {"a    b\r\n", "a b\r\n"},
      {"Hi, you -  - no  -- wait\r\n", "Hi, you - - no - wait\r\n"},  // blanks last
      {"   x\r\n", "x\r\n"},
      {"{1}{2} x\r\n", "{1}{2}x\r\n"},
      {"{1}{2}x| -\r\n", "{1}{2}x\r\n"},
      {"x[br]y|...\r\n", "x[br]y\r\n"},
      {"x|y\r\n", "x|y\r\n"},
      {"x[br]\r\n", "x[br]\r\n"},
      {" ...\r\n", " ...\r\n"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Tidied(c.text), c.expected) << c.text;
  // TrimBlanks strips both ends; a text of blanks alone gives an empty result.
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
}

// The removals straight from their recursive definitions, to hold the loops
// against on many short texts.
std::string RecursiveAnnotations(const std::string& text) {
  // Positions are 1-based throughout, matching WidenToBreak.
  const int len = static_cast<int>(text.size());
  int opener = 0;
  // Finds the first "(", or the first "[" not followed by "b", so a "[br]" marker never opens an
  // annotation.
  for (int i = 1; i <= len && opener == 0; ++i) {
    if (text[i - 1] == '(' || (text[i - 1] == '[' && !(i < len && text[i] == 'b'))) opener = i;
  }
  if (opener == 0) return text;
  // Both bracket kinds share one depth, so "(a]" is closed as well.
  int depth = 1, pos = opener + 1;
  for (; pos <= len; ++pos) {
    char ch = text[pos - 1];
    if (ch == '(' || ch == '[') ++depth;
    if ((ch == ')' || ch == ']') && --depth == 0) break;
  }
  // pos is len + 1 when unclosed and len when the closer is the last character; both leave the
  // text as it is.
  if (pos >= len) return text;
  int e = pos + 1;
  // A break right after the closer is removed with it. Only when none follows is the start widened
  // back over a preceding break. In "Hi[br](sighs)\r\n" the closer is at 13, nothing follows, and
  // start moves from 7 to 3, leaving "Hi\r\n".
  int end = WidenToBreak(text, e, Direction::Forward);
  int start = end == e ? WidenToBreak(text, opener, Direction::Backward) : opener;
  start = std::max(start, 1);
  end = std::min(end, len + 1);
  // After cutting, only the text from the cut onward is searched again, so the kept prefix is
  // never rescanned.
  std::string shortened = text.substr(0, start - 1) + text.substr(end - 1);
  return shortened.substr(0, start - 1) + RecursiveAnnotations(shortened.substr(start - 1));
}

// Without confirmation; the answers in a map by label, beside the record.
std::string RecursiveSpeakerNames(const std::string& text, std::string& answers,
                                  std::map<std::string, char>& letters) {
  // Works with confirmation off: an unseen label is deleted and recorded as 'y' in both the
  // answers string and the map.
  std::size_t colon = text.find(':');
  auto digit = [&](std::size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
  };
  // A missing colon, a colon first, or a colon between digits ends the whole search, not just this
  // colon. This is why "At 10:30 JOHN: hi" keeps its label.
  if (colon == std::string::npos || colon == 0 || (digit(colon - 1) && digit(colon + 1))) {
    return text;
  }
  const int len = static_cast<int>(text.size());
  const int p = static_cast<int>(colon) + 1;
  // LabelStart gives where the candidate before the colon begins, and the trimmed text from there
  // to the colon is the label.
  const int k = LabelStart(text, p);
  std::string label(TrimBlanks(text.substr(k, p - k)));
  if (!CanBeSpeakerLabel(label)) {
    // Not a possible label: everything through the colon is kept, and the search goes on after it.
    return text.substr(0, p) + RecursiveSpeakerNames(text.substr(p), answers, letters);
  }
  // By default the cut ends right after the colon and leaves the blanks. When blanks lead to a
  // "|", or to "[b" taken as a four-character "[br]", the blanks and that break are cut too. d = j
  // + 3 points past the "]".
  int d = p, j = p + 1;
  while (j < len && text[j - 1] == ' ') ++j;
  if (j <= len && text[j - 1] == '[' && j < len && text[j] == 'b')
    d = j + 3;
  else if (j <= len && text[j - 1] == '|')
    d = j;
  d = std::min(d, len);
  bool remove = true;
  // Only the first sighting of a label adds it to the record; later ones take its stored letter.
  if (auto found = letters.find(label); found == letters.end()) {
    answers += "y" + label;
    letters[label] = 'y';
  } else {
    remove = found->second == 'y';
  }
  if (!remove) return text.substr(0, d) + RecursiveSpeakerNames(text.substr(d), answers, letters);
  std::string shortened = text.substr(0, k) + text.substr(d);
  // The text up to one character past the cut is kept as it is, and only the part after it is
  // searched again.
  return shortened.substr(0, std::min<std::size_t>(k + 1, shortened.size())) +
         (shortened.size() > static_cast<std::size_t>(k + 1)
              ? RecursiveSpeakerNames(shortened.substr(k + 1), answers, letters)
              : std::string());
}

// Length is uniform from 0 to maxLength, and CR LF is always appended, as the routines see line
// ends.
std::string RandomText(std::mt19937& rng, const std::string& alphabet, int maxLength) {
  std::uniform_int_distribution<int> length(0, maxLength);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string s;
  for (int n = length(rng); n > 0; --n) s += alphabet[pick(rng)];
  return s + "\r\n";
}

TEST(FilterText, LoopsGiveTheRecursiveResults) {
  // A fixed seed, so a failing text is the same on every run.
  std::mt19937 rng(7);
  for (int i = 0; i < 3000; ++i) {
    // The alphabet has brackets, b and r to form "[br]" markers, a bar and a blank, so nesting,
    // breaks and unclosed brackets all occur.
    std::string text = RandomText(rng, "([)]br| a", 16);
    ASSERT_EQ(Annotations(text), RecursiveAnnotations(text)) << text;
  }
  // One answers memory over many texts, as in a run.
  ScriptedUi ui;
  EngineRun cx(ui);
  LabelAnswers given{"y: ", false};
  AnswerMemory memory(given);
  std::string answers = "y: ";
  // The map starts with the bare colon answered 'y', as a new memory is (see the last test).
  std::map<std::string, char> letters{{":", 'y'}};
  for (int i = 0; i < 3000; ++i) {
    // Letters, a colon, digits, dots, commas, dashes and breaks give labels, digit colons and
    // label boundaries in many mixes.
    std::string text = RandomText(rng, "ABa: |.-]r[b1,()", 14);
    ASSERT_EQ(SpeakerNames(cx, memory, text), RecursiveSpeakerNames(text, answers, letters))
        << text;
    // The record must match after every text, not only at the end.
    ASSERT_EQ(given.record, answers) << text;
  }
}

TEST(FilterText, LongLinesNeedNoStack) {
  const int n = 1 << 20;
  ScriptedUi ui;
  EngineRun cx(ui);
  LabelAnswers given{"y: ", false};
  std::string labels;
  // 349525 copies of "A: ": each "A:" is cut and its blank stays, so n / 3 blanks remain and "A:"
  // is recorded once.
  for (int i = 0; i < n / 3; ++i) labels += "A: ";
  EXPECT_EQ(SpeakerNames(cx, given, labels + "\r\n"), std::string(n / 3, ' ') + "\r\n");
  EXPECT_EQ(given.record, "y: yA:");

  std::string notes;
  for (int i = 0; i < n / 4; ++i) notes += "(a) ";
  EXPECT_EQ(Annotations(notes + "x\r\n"), std::string(n / 4, ' ') + "x\r\n");
  // 524288 nested parentheses form one annotation; it goes and the blank after it stays.
  std::string deep = std::string(n / 2, '(') + std::string(n / 2, ')') + " x\r\n";
  EXPECT_EQ(Annotations(deep), " x\r\n");
}

TEST(FilterText, ManyDistinctLabelsAreEachAnsweredOnce) {
  // Every label new, one line each as in a long subtitle, then every line
  // again: each label is stored once and found again by its exact text.
  ScriptedUi ui;
  EngineRun cx(ui);
  LabelAnswers given{"y: ", false};
  AnswerMemory memory(given);
  std::vector<std::string> lines;
  std::string answers = "y: ";
  for (int i = 0; i < 100000; ++i) {
    std::string label = "L";
    // The letters are i in base 26, lowest digit first. The last digit is never 'a', so every
    // label differs: i = 0 gives "L:", i = 26 gives "Lab:".
    for (int v = i; v > 0; v /= 26) label += static_cast<char>('a' + v % 26);
    label += ":";
    answers += "y" + label;
    lines.push_back(label + " x\r\n");
  }
  // The second pass must not record anything again, so the record ends as built in the first.
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& line : lines) ASSERT_EQ(SpeakerNames(cx, memory, line), " x\r\n");
  }
  EXPECT_EQ(given.record, answers);
}

// Text with no boundary before its colon is as long as its line: too long
// for a name, it stays unasked; a label in a huge line gives a question
// that shows only the head of the line.
TEST(FilterText, HugeLinesGiveShortQuestions) {
  // Lines of 1 MiB and 10 MiB.
  for (std::size_t size : {std::size_t{1} << 20, std::size_t{10} << 20}) {
    ScriptedUi ui;
    EngineRun cx(ui);
    LabelAnswers given;
    ui.answers = {Answer::Yes};
    AnswerMemory memory(given);
    const std::string unbroken = std::string(size, 'A') + ": hi\r\n";
    // No question is asked for the unbroken line, as the single box below shows.
    EXPECT_EQ(SpeakerNames(cx, memory, unbroken), unbroken);
    const std::string tail = " " + std::string(size, 'a') + "\r\n";
    EXPECT_EQ(SpeakerNames(cx, memory, "JOHN:" + tail), tail);
    ASSERT_EQ(ui.boxes.size(), 1u);
    const std::string& question = ui.boxes[0].text;
    // The question keeps the label and the head of the line, then "..." before "Delete it ?", and
    // stays under 1000 characters.
    EXPECT_LT(question.size(), 1000u);
    EXPECT_EQ(question.rfind("\"JOHN:\"  found in :\r\n\r\nJOHN: aaa", 0), 0u);
    EXPECT_NE(question.find("a...\r\n\r\nDelete it ?"), std::string::npos);
  }
}

TEST(FilterText, AnswersAreKeptByExactLabel) {
  LabelAnswers answers;
  AnswerMemory memory(answers);
  // A bare colon is answered 'y' from the start. "y:" is unknown, since an entry's letter is not
  // part of its label.
  EXPECT_EQ(memory.Answer(":"), 'y');
  EXPECT_EQ(memory.Answer("y:"), std::nullopt);
  memory.Add('n', "JOHN:");
  memory.Add('y', "HN:");
  EXPECT_EQ(memory.Answer("JOHN:"), 'n');
  EXPECT_EQ(memory.Answer("HN:"), 'y');
  // Neither a part of a label nor a label with a letter in front matches.
  EXPECT_EQ(memory.Answer("OHN:"), std::nullopt);
  EXPECT_EQ(memory.Answer("nJOHN:"), std::nullopt);
  EXPECT_EQ(answers.record, "y: nJOHN:yHN:");
  // A memory bound to a record takes in what it holds.
  LabelAnswers recorded{"y: yJOHN:n(sighs) MARY:"};
  AnswerMemory again(recorded);
  EXPECT_EQ(again.Answer("JOHN:"), 'y');
  EXPECT_EQ(again.Answer("(sighs) MARY:"), 'n');
  EXPECT_EQ(again.Answer("MARY:"), std::nullopt);
}

}  // namespace
}  // namespace tivoran
