#pragma once
// The Avi Compare window, drawn from CompareControls.
#include <QWidget>
#include <memory>

#include "front/qt/control_binding.h"
#include "window/controls.h"
#include "window/ui.h"

namespace tivoran {

class CompareWindow : public QWidget {
 public:
  CompareWindow(CompareControls& controls, Ui& ui);

  void Refresh();
  CompareControls* controls() const { return controls_; }
  // The controls are going away: the window draws nothing more from them.
  void Detach() { controls_ = nullptr; }

 private:
  void Click(void (*handler)(Ui&, CompareControls&));

  CompareControls* controls_;
  Ui& ui_;
  std::unique_ptr<ControlBinding> binding_;
};

}  // namespace tivoran
