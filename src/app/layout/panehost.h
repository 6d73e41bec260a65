#pragma once
// The main window's panes on one widget: every control that the layout
// model places (layout_model.h) is a child widget here, a named placeholder
// until the main window hands in the real control with setWidget. The host
// runs the model's operations and copies the computed rectangles, visibility
// and bar looks onto the widgets in one pass (apply).
//
// Resizing: a burst of resize events ends in one deferred relayout; a
// relayout asked for while one runs (a handler that processes events from
// inside the pass) is run once more after it, never nested.
#include <QHash>
#include <QTimer>
#include <QWidget>
#include <array>

#include "app/layout/layout_model.h"

class DragBar;

class PaneHost : public QWidget {
  Q_OBJECT
 public:
  explicit PaneHost(QWidget* parent = nullptr);

  layout::LayoutState& state() { return state_; }
  const layout::LayoutState& state() const { return state_; }

  // Twips per pixel (1440 / logical dpi: 15 at 96 dpi). Rescales nothing:
  // set it before the first layout.
  void setTwipsPerPixel(double x, double y);

  // The widget of a control (a placeholder until replaced).
  QWidget* widget(layout::Ctl c) const { return widgets_[static_cast<int>(c)]; }
  DragBar* splitX() const { return splitX_; }
  DragBar* splitY() const { return splitY_; }
  layout::Ctl controlOf(const QWidget* w) const;

  // Puts a real control in the place of a placeholder: the control is moved
  // into the right container, takes the placeholder's geometry and
  // visibility, and the placeholder is deleted. For the controls whose size
  // the layout reads (toolbars, buttons, scroll bars, the path line, ...)
  // the control's size hint becomes its size in the model. The bars and
  // their toggles cannot be replaced.
  void setWidget(layout::Ctl c, QWidget* w);

  // Sets the size that the layout reads for a fixed-size control, in pixels
  // (a dimension of 0 or less keeps the model's value).
  void adoptDesignSize(layout::Ctl c, QSize pixels);

  // Operations of the main window, each laid out and applied at once.
  void Form_Load();                 // the load's layout steps
  void Split_For_Content();
  void Split_For_Calls();
  void ShowContent(const char* kind);  // "Code", "Graph", "Chart": layout and visibility
  void ProjectOpened();             // the pane layout after an open
  void ProjectClosed();             // back to the start picture
  void cmdSplitX_Click();
  void cmdSplitY_Click();
  // The project-tree toolbar re-centred at the size of the buttons it shows.
  void FitToolbarPrTrw(QSize pixels);

  // Form_Resize with the host's current size, applied at once (guarded
  // against re-entry: a call from inside a pass is deferred).
  void relayout();
  // Copies the model onto the widgets in one pass, then serves the model's
  // pending requests.
  void apply();
  // The tooltips of the two splitter toggles in the current language: what
  // a click does in the state the toggle shows.
  void ToggleTips();

  // Number of relayouts run so far (for tests and diagnostics).
  int relayoutCount() const { return relayoutCount_; }
  bool relayoutPending() const { return timer_.isActive(); }

 signals:
  // The path line's text is to be written again (CodePath_Anzeigen).
  void codePathRequested();
  // The graph viewport has a new size: recompute its scroll steps.
  void graphScrollStepsRequested();
  // A relayout pass has been applied.
  void relaidOut();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The splitter bars above the panes, and the status bar above them all.
  void keepOnTop();
  void takeWindowSize();
  QRect toPixels(const layout::Rect& r) const;
  template <class F>
  void run(const char* trace, F&& step);

  layout::LayoutState state_;
  std::array<QWidget*, layout::kCtlCount> widgets_{};
  DragBar* splitX_ = nullptr;
  DragBar* splitY_ = nullptr;
  QTimer timer_;
  bool inPass_ = false;
  bool passAgain_ = false;
  int relayoutCount_ = 0;
};
