/*
 * Tests how an editor command line is built from a desktop entry's Exec value and which entry is
 * picked for plain text. The first test expands Exec values with field codes against one path. The
 * second builds an XDG folder tree inside a temporary folder and checks, step by step, how the
 * user's list, a desktop's own list, the common list and the MIME cache are weighed.
 */
#include "platform/text_editor.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/files.h"

namespace tivoran {
namespace {

using Args = std::vector<std::string>;

TEST(TextEditor, ExecLineGivesThePathAsOneArgument) {
  // Spaces, a semicolon, a command substitution and quotes: each case expects this path back as
  // one argument, never split or interpreted.
  const std::string path = "/tmp/my film; rm -rf ~ $(x) \"q\".srt";
  // %f, %F, %u and %U each become the path, and a value with no field code gets the path appended,
  // as mousepad shows. %i, %c and %k disappear and %% leaves one percent sign. The doubled
  // backslash before $ is taken away by unquoting, so the argument reads echo $HOME. An unclosed
  // quote or an empty value gives nullopt.
  struct {
    const char* exec;
    std::optional<Args> args;
  } cases[] = {
      {"gedit %U", Args{"gedit", path}},
      {"kate -b %u", Args{"kate", "-b", path}},
      {"mousepad", Args{"mousepad", path}},
      {"\"/opt/my editor/bin/ed\" --new-window %F",
       Args{"/opt/my editor/bin/ed", "--new-window", path}},
      {"sh -c \"echo \\\\$HOME\" %f", Args{"sh", "-c", "echo $HOME", path}},
      {"editor --icon %i %c %k %% %f", Args{"editor", "--icon", "%", path}},
      {"editor \"unclosed %f", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(ExpandExec(k.exec, path), k.args) << k.exec;
  }
}

TEST(TextEditor, DefaultForPlainTextFromTheDesktopsLists) {
  testing::TempDir dir;
  namespace fs = std::filesystem;
  auto write = [&](const std::string& relative, const std::string& text) {
    fs::create_directories(fs::path(dir.File(relative)).parent_path());
    dir.Write(relative, text);
  };
  // Every folder, and the desktop name xfce, lies inside the temporary folder, so the host's own
  // settings take no part.
  XdgDirs dirs{
      dir.File("config"), {dir.File("etc")}, dir.File("home"), {dir.File("share")}, {"xfce"}};
  EXPECT_EQ(TextEditorCommand(dirs, "/t.srt"), std::nullopt) << "no editor at all";

  write("share/applications/mousepad.desktop", "[Desktop Entry]\nExec=mousepad %F\n");
  write("share/applications/vlc.desktop", "[Desktop Entry]\nExec=vlc %U\n");
  // The cache names vlc for application/x-subrip, yet mousepad is expected for /t.srt: the choice
  // comes from the text/plain entry.
  write("share/applications/mimeinfo.cache",
        "[MIME Cache]\napplication/x-subrip=vlc.desktop;\ntext/plain=mousepad.desktop;\n");
  EXPECT_EQ(TextEditorCommand(dirs, "/t.srt"), (Args{"mousepad", "/t.srt"}));

  // The user's choice wins, a desktop's own list before the common one; an
  // entry that is not installed is passed over.
  write("home/applications/kde4/kate.desktop", "[Desktop Entry]\nExec=kate -b %u\n");
  // kde4-kate.desktop is found as applications/kde4/kate.desktop under the user's data folder, a
  // dash in the id standing for the subfolder.
  write("config/mimeapps.list",
        "[Default Applications]\ntext/plain=missing.desktop;kde4-kate.desktop\n");
  EXPECT_EQ(TextEditorCommand(dirs, "/t.srt"), (Args{"kate", "-b", "/t.srt"}));
  // The xfce-prefixed list is the one for the desktop named in dirs.
  write("etc/xfce-mimeapps.list", "[Default Applications]\ntext/plain=mousepad.desktop\n");
  EXPECT_EQ(TextEditorCommand(dirs, "/t.srt"), (Args{"kate", "-b", "/t.srt"}))
      << "the user's own list comes first";
  fs::remove(dir.File("config/mimeapps.list"));
  // An added association alone does not beat the default that the xfce list gives.
  write("config/mimeapps.list", "[Added Associations]\ntext/plain=kde4-kate.desktop\n");
  EXPECT_EQ(TextEditorCommand(dirs, "/t.srt"), (Args{"mousepad", "/t.srt"}))
      << "a default before an added association";
}

}  // namespace
}  // namespace tivoran
