// The terminal boxes and answers, and the reading of the command line's
// own values.
#include "front/cli/terminal_ui.h"

#include <gtest/gtest.h>

#include <sstream>

#include "front/cli/cli_options.h"
#include "front/cli/subcommands.h"

namespace tivoran {
namespace {

// Each box is printed as its kind word, a colon and the text, with every CR LF in the text turned
// into a newline. Only ShowError sets ErrorShown, and it stays set after that.
TEST(TerminalUi, BoxesAsKindWordAndText) {
  std::istringstream in;
  std::ostringstream err;
  TerminalUi ui(AnswerRule::No, false, in, err);
  ShowInformation(ui, "Job done.\r\n** Do not forget **");
  ShowMessage(ui, "CUT line(s) added - click on GO now !");
  EXPECT_FALSE(ui.ErrorShown());
  ShowError(ui, "End of file met !\r\nCannot find Reference Time.");
  EXPECT_TRUE(ui.ErrorShown());
  EXPECT_EQ(err.str(),
            "info: Job done.\n** Do not forget **\n"
            "message: CUT line(s) added - click on GO now !\n"
            "error: End of file met !\nCannot find Reference Time.\n");
}

// An Ask rule with no terminal answers No or Cancel without reading what is typed. With a terminal
// it shows "[y/N]" and takes "y" or "yes" as yes; an empty line, or input that runs out, means no,
// and the second case ends the line itself. The Yes rule still gives Cancel to an OK/Cancel
// question, while the No rule, on a terminal, asks an OK/Cancel question.
TEST(TerminalUi, QuestionsFollowTheAnswerRule) {
  struct {
    AnswerRule rule;
    bool interactive;
    const char* typed;
    Buttons buttons;
    Answer answer;
    const char* shown;
  } cases[] = {
      {AnswerRule::Yes, false, "", Buttons::YesNo, Answer::Yes, "-> Yes\n"},
      {AnswerRule::Yes, false, "", Buttons::YesNoDefaultNo, Answer::Yes, "-> Yes\n"},
      {AnswerRule::Ask, true, "y\n", Buttons::YesNoDefaultNo, Answer::Yes, "[y/N] -> Yes\n"},
      {AnswerRule::No, true, "y\n", Buttons::YesNo, Answer::No, "-> No\n"},
      {AnswerRule::Ask, false, "y\n", Buttons::YesNo, Answer::No, "-> No\n"},
      {AnswerRule::Ask, false, "", Buttons::OkCancel, Answer::Cancel, "-> Cancel\n"},
      {AnswerRule::Ask, true, "y\n", Buttons::YesNo, Answer::Yes, "[y/N] -> Yes\n"},
      {AnswerRule::Ask, true, "\n", Buttons::YesNo, Answer::No, "[y/N] -> No\n"},
      {AnswerRule::Ask, true, "", Buttons::YesNo, Answer::No, "[y/N] \n-> No\n"},
      {AnswerRule::Ask, true, "yes\n", Buttons::OkCancel, Answer::Ok, "[y/N] -> OK\n"},
      {AnswerRule::Yes, false, "", Buttons::OkCancel, Answer::Cancel, "-> Cancel\n"},
      {AnswerRule::No, true, "y\n", Buttons::OkCancel, Answer::Ok, "[y/N] -> OK\n"},
  };
  for (auto& k : cases) {
    std::istringstream in(k.typed);
    std::ostringstream err;
    TerminalUi ui(k.rule, k.interactive, in, err);
    EXPECT_EQ(ui.Box(BoxKind::Confirmation, k.buttons, "Overwrite ?"), k.answer) << k.typed;
    EXPECT_EQ(err.str(), std::string("question: Overwrite ?\n") + k.shown) << k.typed;
    EXPECT_FALSE(ui.ErrorShown()) << "a question with an error icon is not an error box";
  }
}

// An entry in fixedAnswers, keyed by the exact question text, is answered without the rule, here
// No against AnswerRule::Yes. An input box with no terminal takes the default and prints it. On a
// terminal it shows the default in brackets and returns the typed line.
TEST(TerminalUi, FixedAnswersInputBoxesAndDialogs) {
  std::istringstream in;
  std::ostringstream err;
  TerminalUi ui(AnswerRule::Yes, false, in, err);
  ui.fixedAnswers["Is Part2 overlapping Part1 ?"] = Answer::No;
  EXPECT_FALSE(AskYesNo(ui, BoxKind::Plain, "Is Part2 overlapping Part1 ?", "Part2"));
  EXPECT_EQ(ui.InputBox("Correction", "Please enter a new value", "00:00:01.00,00:00:02.00"),
            "00:00:01.00,00:00:02.00");
  EXPECT_EQ(err.str(),
            "question: Is Part2 overlapping Part1 ?\n-> No\n"
            "input: Please enter a new value\n-> 00:00:01.00,00:00:02.00\n");

  std::istringstream typed("00:00:09.00,00:00:10.00\n");
  std::ostringstream err2;
  TerminalUi asked(AnswerRule::Ask, true, typed, err2);
  EXPECT_EQ(asked.InputBox("Correction", "Please enter a new value", "old"),
            "00:00:09.00,00:00:10.00");
  EXPECT_EQ(err2.str(), "input: Please enter a new value\n[old] -> 00:00:09.00,00:00:10.00\n");
}

// A long step's progress is one line redrawn in place, and only on a
// terminal: a log or a pipe gets none of it.
TEST(TerminalUi, PhaseProgressIsOneLineOnATerminal) {
  for (bool terminal : {true, false}) {
    std::istringstream in;
    std::ostringstream err;
    TerminalUi ui(AnswerRule::No, false, in, err);
    ui.showPhases = terminal;
    const char* decoding = "Decoding sound";
    const char* liningUp = "Lining up";
    ui.PhaseProgress(decoding, 0.0);
    ui.PhaseProgress(decoding, 0.004);  // the same percent: not drawn again
    ui.PhaseProgress(decoding, 0.42);
    ui.PhaseProgress(liningUp, 1.0);
    ui.PhaseProgress(nullptr, 0.0);
    ShowError(ui, "no speech found in film.mkv");
    EXPECT_EQ(err.str(), terminal ? "\r\x1b[KDecoding sound 0 %\r\x1b[KDecoding sound 42 %"
                                    "\r\x1b[KLining up 100 %\nerror: no speech found in film.mkv\n"
                                  : "error: no speech found in film.mkv\n");
  }
}

// ParseRefTime splits [sign]H:M:S[.F] into text fields without checking for digits, so "a:b:c.d"
// is accepted. It pads a one-character fraction with a zero ("5" → "50") and gives "0" when the
// fraction is missing or empty. More than two fraction digits, or two or four fields, are refused.
TEST(CliValues, ReferenceTimeAsTyped) {
  struct {
    const char* text;
    bool ok;
    const char* sign;
    const char* h;
    const char* m;
    const char* s;
    const char* c;
  } cases[] = {
      {"-0:01:02.5", true, "-", "0", "01", "02", "50"},
      {"1:2:3", true, nullptr, "1", "2", "3", "0"},
      {"+00:00:09.07", true, "+", "00", "00", "09", "07"},
      {"0:0:1.", true, nullptr, "0", "0", "1", "0"},
      {"a:b:c.d", true, nullptr, "a", "b", "c", "d0"},
      {"0:0:1.123", false, nullptr, "", "", "", ""},
      {"0:1", false, nullptr, "", "", "", ""},
      {"0:1:2:3", false, nullptr, "", "", "", ""},
      {"", false, nullptr, "", "", "", ""},
  };
  for (auto& k : cases) {
    auto f = ParseRefTime(k.text);
    ASSERT_EQ(f.has_value(), k.ok) << k.text;
    if (!f) continue;
    EXPECT_EQ(f->sign.has_value(), k.sign != nullptr) << k.text;
    if (k.sign) {
      EXPECT_EQ(*f->sign, k.sign);
    }
    EXPECT_EQ(f->hour, k.h);
    EXPECT_EQ(f->min, k.m);
    EXPECT_EQ(f->sec, k.s);
    EXPECT_EQ(f->hundredths, k.c);
  }
}

}  // namespace
}  // namespace tivoran
