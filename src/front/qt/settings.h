#pragma once
// What the window remembers from one run to the next, in the desktop's usual
// place for settings ($XDG_CONFIG_HOME/Tivoran/Tivoran.conf, ~/.config by
// default): the last source and target folders, the option and the values
// chosen, the window's size and place, and the recent sources. It gives the
// controls their starting values and nothing more: a job reads only the
// controls, and the command line never opens this file.
#include <QByteArray>
#include <QSettings>
#include <memory>
#include <string>
#include <vector>

namespace tivoran {

class MainWindowLogic;

class WindowSettings {
 public:
  // At most this many recent sources are kept.
  static constexpr int kRecentSources = 8;

  // The user's settings.
  WindowSettings();
  // Settings kept in another store (a test's).
  explicit WindowSettings(std::unique_ptr<QSettings> store);
  ~WindowSettings();
  WindowSettings(const WindowSettings&) = delete;
  WindowSettings& operator=(const WindowSettings&) = delete;

  // Puts the remembered option and values into the controls, through the
  // same handlers a user's clicks run, so that the controls an option does
  // not read are greyed as after those clicks; the remembered folders become
  // those the file dialogs open in while no source is chosen. A value that
  // is not one the control offers is left out.
  void RestoreControls(MainWindowLogic& form) const;
  // Remembers what the controls hold now, and the folders of the source and
  // target named in them (when those folders exist).
  void SaveControls(MainWindowLogic& form);

  // The window's size and place as QWidget::saveGeometry gives them; empty
  // when none was kept.
  QByteArray Geometry() const;
  void SaveGeometry(const QByteArray& geometry);

  // The remembered sources that still exist, the most recent first; those
  // that have gone are forgotten.
  std::vector<std::string> RecentSources();
  // Puts an existing file at the head of the recent sources (moving it there
  // when it is already in them).
  void AddRecentSource(const std::string& path);

 private:
  void WriteRecent(const std::vector<std::string>& paths);

  std::unique_ptr<QSettings> store_;
};

}  // namespace tivoran
