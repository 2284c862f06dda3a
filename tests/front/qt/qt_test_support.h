#pragma once
// Helpers of the offscreen window tests: the application object, and a
// driver that answers the modal boxes and dialogs as a user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "front/qt/translation.h"

namespace tivoran::testing {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "test_front_qt";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The locale of a session as its variables say it (LANG alone here; LC_ALL,
// LC_MESSAGES and LANGUAGE unset unless given), with the window's
// translation loaded as the program loads it at start. The variables and
// the English window come back when it goes.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* lang, std::map<std::string, std::string> more = {}) {
    for (const char* name : kNames) {
      if (qEnvironmentVariableIsSet(name)) saved_[name] = qgetenv(name).toStdString();
      qunsetenv(name);
    }
    qputenv("LANG", lang);
    for (const auto& [name, value] : more) qputenv(name.c_str(), value.c_str());
    language = InstallTranslations();
  }
  ~ScopedLocale() {
    // The tests around compare English texts, whatever the session says.
    for (const char* name : kNames) qunsetenv(name);
    qputenv("LANG", "C");
    InstallTranslations();
    qunsetenv("LANG");
    for (const auto& [name, value] : saved_) qputenv(name.c_str(), value.c_str());
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // The language loaded ("de_DE"); empty when the window is English.
  QString language;

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::map<std::string, std::string> saved_;
};

// The Alt letters of a window's captions (buttons, groups, labels of a
// field), lower case, each with the caption it is in.
inline std::vector<std::pair<QChar, QString>> Mnemonics(QWidget& window) {
  std::vector<std::pair<QChar, QString>> letters;
  for (QWidget* child : window.findChildren<QWidget*>()) {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(child)) text = b->text();
    if (auto* g = qobject_cast<QGroupBox*>(child)) text = g->title();
    if (auto* l = qobject_cast<QLabel*>(child); l && l->buddy()) text = l->text();
    QString marked = text;
    qsizetype at = marked.replace(QStringLiteral("&&"), QString()).indexOf(QChar('&'));
    if (at < 0 || at + 1 >= marked.size()) continue;
    letters.emplace_back(marked[at + 1].toLower(), text);
  }
  return letters;
}

// The widget of that object name; a test failure when there is none.
template <typename W = QWidget>
W* Find(QWidget& window, const char* name) {
  W* w = window.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

struct SeenBox {
  QString title;
  QString text;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString defaultButton;
  int width = 0;
};

// Watches for modal boxes while it lives; answers each with the next queued
// button text (the first button when none is queued; "Enter" presses Enter)
// and records it. Input boxes get the next queued text, or are cancelled
// when it is empty. File dialogs are cancelled and recorded with their
// folder as text and their chosen names as buttons.
class ModalDriver {
 public:
  ModalDriver() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  std::deque<QString> press;
  std::deque<QString> inputs;
  std::vector<SeenBox> seen;

  QStringList Texts() const {
    QStringList texts;
    for (const SeenBox& b : seen) texts << b.text;
    return texts;
  }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      SeenBox b{box->windowTitle(), box->text(), {}, box->icon(), {}, 0};
      if (box->defaultButton()) b.defaultButton = box->defaultButton()->text();
      b.width = box->width();
      QAbstractButton* chosen = nullptr;
      QString want = press.empty() ? QString() : press.front();
      if (!press.empty()) press.pop_front();
      for (QAbstractButton* button : box->buttons()) {
        b.buttons << button->text();
      }
      if (want == QStringLiteral("Enter")) {
        seen.push_back(b);
        QTest::keyClick(box, Qt::Key_Return);
        return;
      }
      for (QAbstractButton* button : box->buttons()) {
        if (button->objectName() == QStringLiteral("first") && want.isEmpty()) chosen = button;
        if (!want.isEmpty() && button->text() == want) chosen = button;
      }
      seen.push_back(b);
      if (chosen) chosen->click();
      return;
    }
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      seen.push_back({files->objectName(),
                      files->directory().absolutePath(),
                      files->selectedFiles(),
                      QMessageBox::NoIcon,
                      {},
                      0});
      files->reject();
      return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      if (dialog->objectName() == QStringLiteral("InputBox")) {
        QString text = inputs.empty() ? QString() : inputs.front();
        if (!inputs.empty()) inputs.pop_front();
        seen.push_back(
            {dialog->windowTitle(), QStringLiteral("input"), {}, QMessageBox::NoIcon, {}, 0});
        if (text.isEmpty()) {
          dialog->reject();
        } else {
          dialog->findChild<QLineEdit*>()->setText(text);
          dialog->accept();
        }
        return;
      }
      dialog->reject();
    }
  }

  QTimer timer_;
};

}  // namespace tivoran::testing
