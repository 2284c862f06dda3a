#pragma once
// Helpers of the offscreen window tests: the application object, and a
// driver that answers the modal boxes and dialogs as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace tivoran::testing {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "test_front_qt";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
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
      seen.push_back({files->objectName(), files->directory().absolutePath(),
                      files->selectedFiles(), QMessageBox::NoIcon, {}, 0});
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
