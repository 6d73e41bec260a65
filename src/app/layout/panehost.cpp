/*
 * Gives the layout model's controls real widgets and copies each computed layout onto them. Each
 * control gets one child widget: a named placeholder until setWidget hands in the real one, or a
 * DragBar for the two splitters, whose toggles come from the bars. Every window operation goes
 * through run, which hands the model step to Trap under a trace name and then calls apply. apply
 * converts the rectangles from twips to pixels, sets visibility and the bars' looks, and serves
 * the model's pending requests. Bursts of resize events collapse into one relayout through a
 * zero-interval single-shot timer. A relayout asked for during a pass is deferred until the
 * outermost pass ends.
 */
#include "app/layout/panehost.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTableView>
#include <QToolButton>
#include <cmath>

#include "app/layout/dragbar.h"
#include "app/win1252.h"
#include "core/clsText.h"
#include "core/errors.h"

using layout::Ctl;

namespace {

// A stand-in for a control that the main window has not handed in yet: a
// framed area with the control's name.
class Placeholder : public QWidget {
 public:
  // The object name is the control's name, which paintEvent prints. The widget is marked opaque
  // because paintEvent fills its whole rectangle.
  Placeholder(Ctl c, QWidget* parent) : QWidget(parent), ctl_(c) {
    setObjectName(layout::CtlName(c));
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  // The frame is drawn one pixel in so its right and bottom edges stay inside the widget. The name
  // is skipped below 24 by 10 pixels, and it sits at the top, 4 pixels down, once the placeholder
  // is taller than 40.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), fill());
    if (ctl_ == Ctl::DarkLine) return;
    p.setPen(QColor(120, 120, 120));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (width() < 24 || height() < 10) return;
    p.setPen(QColor(30, 30, 30));
    const QString name = fontMetrics().elidedText(objectName(), Qt::ElideRight, width() - 6);
    const int flags = height() > 40 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignCenter;
    p.drawText(rect().adjusted(3, height() > 40 ? 4 : 0, -3, 0), flags, name);
  }

 private:
  QColor fill() const {
    switch (ctl_) {
      case Ctl::BaumProjekt:
      case Ctl::BaumCalledBy:
      case Ctl::BaumCalls:
      case Ctl::BaumDLL:
        return QColor(255, 253, 235);
      case Ctl::rtbCode:
      case Ctl::rtbCodePath:
      case Ctl::MSFlexGrid1:
        return QColor(255, 255, 255);
      case Ctl::picGraph:
        return QColor(214, 230, 250);
      case Ctl::picGraphDraw:
        return QColor(232, 241, 252);
      case Ctl::picChart:
      case Ctl::MSChart1:
        return QColor(222, 244, 222);
      case Ctl::DarkLine:
        return QColor(64, 64, 64);
      case Ctl::picCodePathLine:
        return QColor(160, 160, 160);
      case Ctl::imgSymbol:
        return QColor(200, 210, 235);
      case Ctl::labProject:
      case Ctl::labEigenschaften:
      case Ctl::labCalledBy:
      case Ctl::labCalls:
      case Ctl::labDLLName:
        return palette().color(QPalette::Window);
      default:
        return palette().color(QPalette::Button);
    }
  }
  Ctl ctl_;
};

// The controls whose size the layout reads from their design, and which
// dimensions: 1 width, 2 height, 3 both.
int DesignDimensions(Ctl c) {
  // The result is a bit mask that setWidget applies to the size hint. For example, comboChart
  // returns 2, so the hint's width is zeroed and only its height reaches the model.
  switch (c) {
    case Ctl::Toolbar1:
    case Ctl::CoolBar1:
    case Ctl::StatusBar1:
    case Ctl::rtbCodePath:
    case Ctl::labEigenschaften:
    case Ctl::CoolBarCalledBy:
    case Ctl::CoolBarCalls:
    case Ctl::comboChart:
    case Ctl::scrollGraphH:
    case Ctl::HScroll1:
      return 2;
    case Ctl::scrollGraphV:
      return 1;
    case Ctl::cmdPrevious:
    case Ctl::cmdNext:
    case Ctl::ToolbarPrTrw:
    case Ctl::cmdZoomPlus:
    case Ctl::CoolBarEdit:
    case Ctl::imgSymbol:
    case Ctl::ToolbarCalledBy:
    case Ctl::ToolbarCalls:
    case Ctl::cmdNoZoom:
      return 3;
    default:
      return 0;
  }
}

// These four are DragBar widgets created by the constructor, and setWidget refuses to replace
// them.
bool IsBarControl(Ctl c) {
  return c == Ctl::picSplitX || c == Ctl::cmdSplitX || c == Ctl::picSplitY || c == Ctl::cmdSplitY;
}

// Labels lie beneath the other controls, as lightweight labels do: a label
// that spans buttons (the project label over the history and check-box
// buttons in the calls layout) must not take their clicks.
bool LiesBeneath(Ctl c) {
  return c == Ctl::labProject || c == Ctl::labEigenschaften || c == Ctl::labCalledBy || c == Ctl::labCalls ||
         c == Ctl::labDLLName;
}

}  // namespace

PaneHost::PaneHost(QWidget* parent) : QWidget(parent) {
  setObjectName("PaneHost");
  // Twips per pixel is 1440 over the logical dpi: 1440 / 96 = 15. The max(1, ...) keeps a zero dpi
  // from dividing by zero.
  const double tx = 1440.0 / std::max(1, logicalDpiX());
  const double ty = 1440.0 / std::max(1, logicalDpiY());
  state_ = layout::MakeLayoutState(tx, ty, width() * tx, height() * ty);

  // The enum lists each container before the controls inside it, so widgets_[box] already exists
  // when a contained control is created here.
  for (int i = 0; i < layout::kCtlCount; ++i) {
    const Ctl c = static_cast<Ctl>(i);
    const Ctl box = layout::ContainerOf(c);
    QWidget* parentWidget = box == Ctl::Count ? this : widgets_[static_cast<int>(box)];
    QWidget* w = nullptr;
    // The bars take the host as parent. Their toggles come from the bars themselves, so no
    // placeholder is made for cmdSplitX or cmdSplitY.
    if (c == Ctl::picSplitX) {
      w = splitX_ = new DragBar(DragBar::Direction::Sideways, this);
    } else if (c == Ctl::picSplitY) {
      w = splitY_ = new DragBar(DragBar::Direction::UpDown, this);
    } else if (c == Ctl::cmdSplitX) {
      w = splitX_->toggle();
    } else if (c == Ctl::cmdSplitY) {
      w = splitY_->toggle();
    } else {
      w = new Placeholder(c, parentWidget);
    }
    widgets_[i] = w;
  }
  // Labels are lowered only after every sibling exists, and keepOnTop then lifts the bars and the
  // status bar above the rest.
  for (int i = 0; i < layout::kCtlCount; ++i)
    if (LiesBeneath(static_cast<Ctl>(i))) widgets_[i]->lower();
  keepOnTop();

  // Bar mouse positions come in pixels; the model expects twips in the bar's own coordinates.
  auto tx_ = [this](QPointF p) { return p.x() * state_.TwipsPerPixelX; };
  auto ty_ = [this](QPointF p) { return p.y() * state_.TwipsPerPixelY; };
  // The inner lambda can capture by reference because run calls it before returning.
  connect(splitX_, &DragBar::barMouseDown, this, [=, this](int b, int sh, QPointF p) {
    run("frmMain.picSplitX_MouseDown",
        [&] { layout::picSplitX_MouseDown(state_, b, sh, tx_(p), ty_(p)); });
  });
  connect(splitX_, &DragBar::barMouseMove, this, [=, this](int b, int sh, QPointF p) {
    run("frmMain.picSplitX_MouseMove",
        [&] { layout::picSplitX_MouseMove(state_, b, sh, tx_(p), ty_(p)); });
  });
  connect(splitX_, &DragBar::barMouseUp, this, [=, this](int b, int sh, QPointF p) {
    run("frmMain.picSplitX_MouseUp", [&] { layout::picSplitX_MouseUp(state_, b, sh, tx_(p), ty_(p)); });
  });
  connect(splitY_, &DragBar::barMouseDown, this, [=, this](int b, int sh, QPointF p) {
    run("frmMain.picSplitY_MouseDown",
        [&] { layout::picSplitY_MouseDown(state_, b, sh, tx_(p), ty_(p)); });
  });
  connect(splitY_, &DragBar::barMouseMove, this, [=, this](int b, int sh, QPointF p) {
    run("frmMain.picSplitY_MouseMove",
        [&] { layout::picSplitY_MouseMove(state_, b, sh, tx_(p), ty_(p)); });
  });
  connect(splitY_, &DragBar::barMouseUp, this, [=, this](int b, int sh, QPointF p) {
    run("frmMain.picSplitY_MouseUp", [&] { layout::picSplitY_MouseUp(state_, b, sh, tx_(p), ty_(p)); });
  });
  // Toggle clicks go through the host's own methods so they get the same trace and apply as a
  // direct call.
  connect(splitX_, &DragBar::toggleClicked, this, [this] { cmdSplitX_Click(); });
  connect(splitY_, &DragBar::toggleClicked, this, [this] { cmdSplitY_Click(); });

  // With interval 0 the relayout runs once the event loop is idle, after the queued resize events
  // have been handled.
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &PaneHost::relayout);
}

// The bars are raised first and the status bar last, so the status bar ends on top of everything.
void PaneHost::keepOnTop() {
  if (splitX_) splitX_->raise();
  if (splitY_) splitY_->raise();
  // The status bar last: a pane or caption placed in its strip lies
  // beneath it.
  widgets_[static_cast<int>(Ctl::StatusBar1)]->raise();
}

namespace {

// What a click on a toggle showing this image does.
QString ToggleTip(const std::string& image) {
  // Each toggle image maps to a text number and an English fallback for gText.TextOr. An image not
  // in the table gives an empty tooltip.
  static const struct {
    const char* image;
    long text;
    const char* english;
  } kTips[] = {
      {"SplitXHide", 430, "Hide the tree column"},
      {"SplitXShow", 431, "Show the tree column"},
      {"SplitYHide", 432, "Hide the part below the bar"},
      {"SplitYShow", 433, "Show the part below the bar"},
  };
  for (const auto& t : kTips)
    if (image == t.image) return win1252::ToQString(gText.TextOr(t.text, t.english));
  return {};
}

// apply calls this on every pass, so the tooltip is only written when it changes.
void SetTip(QWidget& w, const QString& tip) {
  if (w.toolTip() != tip) w.setToolTip(tip);
}

}  // namespace

void PaneHost::ToggleTips() {
  SetTip(*splitX_->toggle(), ToggleTip(state_.SplitX.ButtonImage));
  SetTip(*splitY_->toggle(), ToggleTip(state_.SplitY.ButtonImage));
}

void PaneHost::setTwipsPerPixel(double x, double y) {
  // A value of 0 or less is ignored, and no rectangle already in the model is converted.
  if (x > 0) state_.TwipsPerPixelX = x;
  if (y > 0) state_.TwipsPerPixelY = y;
}

// A linear search; Ctl::Count means the widget is not one of the host's controls.
Ctl PaneHost::controlOf(const QWidget* w) const {
  for (int i = 0; i < layout::kCtlCount; ++i)
    if (widgets_[i] == w) return static_cast<Ctl>(i);
  return Ctl::Count;
}

void PaneHost::adoptDesignSize(Ctl c, QSize pixels) {
  layout::Rect& r = state_[c];
  if (pixels.width() > 0) r.Width = pixels.width() * state_.TwipsPerPixelX;
  if (pixels.height() > 0) r.Height = pixels.height() * state_.TwipsPerPixelY;
}

// A null widget, an index out of range, a bar control or the widget already in place is ignored.
void PaneHost::setWidget(Ctl c, QWidget* w) {
  const int i = static_cast<int>(c);
  if (!w || i < 0 || i >= layout::kCtlCount || IsBarControl(c) || widgets_[i] == w) return;
  QWidget* old = widgets_[i];
  const Ctl box = layout::ContainerOf(c);
  // Qt hides a widget when its parent changes, so visibility is restored from the model below.
  w->setParent(box == Ctl::Count ? this : widgets_[static_cast<int>(box)]);
  if (w->objectName().isEmpty()) w->setObjectName(layout::CtlName(c));
  w->setGeometry(old->geometry());
  // Controls that live inside this one move over to the new container.
  for (int k = 0; k < layout::kCtlCount; ++k) {
    if (layout::ContainerOf(static_cast<Ctl>(k)) != c) continue;
    widgets_[k]->setParent(w);
    widgets_[k]->setVisible(state_.Controls[k].Visible);
  }
  w->setVisible(state_[c].Visible);
  widgets_[i] = w;
  delete old;
  // A widget handed in comes on top of its siblings.
  if (LiesBeneath(c)) w->lower();
  keepOnTop();

  // For example, scrollGraphV returns 1: the hint's height is zeroed, so adoptDesignSize keeps the
  // model's height.
  const int dims = DesignDimensions(c);
  if (dims) {
    QSize hint = w->sizeHint();
    if (!(dims & 1)) hint.setWidth(0);
    if (!(dims & 2)) hint.setHeight(0);
    adoptDesignSize(c, hint);
  }
}

// Nested calls still apply their own results. Only the outermost call clears inPass_, and it
// restarts the timer if a relayout was asked for during the pass.
template <class F>
void PaneHost::run(const char* trace, F&& step) {
  const bool outer = !inPass_;
  inPass_ = true;
  Trap(trace, step);
  apply();
  if (!outer) return;
  inPass_ = false;
  if (passAgain_) {
    passAgain_ = false;
    timer_.start();
  }
}

// The inner size comes from the host. The outer size and the minimised state come from the
// top-level window's frame, or from the host itself when it is the top level.
void PaneHost::takeWindowSize() {
  state_.ScaleWidth = width() * state_.TwipsPerPixelX;
  state_.ScaleHeight = height() * state_.TwipsPerPixelY;
  const QWidget* top = window();
  const QSize outer = top == this ? size() : top->frameGeometry().size();
  state_.Width = outer.width() * state_.TwipsPerPixelX;
  state_.Height = outer.height() * state_.TwipsPerPixelY;
  state_.Minimized = top->isMinimized();
}

void PaneHost::Form_Load() {
  run("frmMain.Form_Load", [&] {
    takeWindowSize();
    layout::Form_Load_Layout(state_);
  });
}

void PaneHost::Split_For_Content() {
  run("frmMain.Split_For_Content", [&] { layout::Split_For_Content(state_); });
}

void PaneHost::Split_For_Calls() {
  run("frmMain.Split_For_Calls", [&] { layout::Split_For_Calls(state_); });
}

// A null kind becomes an empty string. Any kind other than Graph or Chart is traced as
// Content_Code, but the model receives the string unchanged.
void PaneHost::ShowContent(const char* kind) {
  const std::string k = kind ? kind : "";
  const char* trace = k == layout::kGraph   ? "frmMain: Content_Graph"
                      : k == layout::kChart ? "frmMain: Content_Chart"
                                            : "frmMain: Content_Code";
  run(trace, [&] {
    state_.ContentKind = k;
    layout::ContentStep(state_);
  });
}

void PaneHost::ProjectOpened() {
  // Form_Resize runs with the project flag already set, and LayoutAfterOpen then lays out the
  // panes.
  run("frmMain.Projekt_Oeffnen", [&] {
    takeWindowSize();
    state_.ProjectOpen = true;
    layout::Form_Resize(state_);
    layout::LayoutAfterOpen(state_);
  });
}

void PaneHost::ProjectClosed() {
  run("frmMain.Form_Resize", [&] {
    takeWindowSize();
    state_.ProjectOpen = false;
    layout::Form_Resize(state_);
  });
}

void PaneHost::cmdSplitX_Click() {
  run("frmMain.cmdSplitX_Click", [&] { layout::cmdSplitX_Click(state_); });
}

void PaneHost::cmdSplitY_Click() {
  run("frmMain.cmdSplitY_Click", [&] { layout::cmdSplitY_Click(state_); });
}

// The new size is adopted first so the centring uses it.
void PaneHost::FitToolbarPrTrw(QSize pixels) {
  adoptDesignSize(layout::Ctl::ToolbarPrTrw, pixels);
  run("frmMain.ToolbarPrTrw", [&] { layout::CenterToolbarPrTrw(state_); });
}

void PaneHost::relayout() {
  // Deferring here keeps relayouts from nesting; run starts the timer once the outer pass ends.
  if (inPass_) {  // asked for from inside a pass: once more afterwards
    passAgain_ = true;
    return;
  }
  timer_.stop();
  ++relayoutCount_;
  run("frmMain.Form_Resize", [&] {
    takeWindowSize();
    layout::Form_Resize(state_);
  });
  emit relaidOut();
}

void PaneHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the first event of a burst starts the timer. Later events do not push the relayout back.
  if (!timer_.isActive()) timer_.start();
}

// Both edges are rounded, not the size, so rectangles sharing an edge meet on the same pixel. For
// example, Left 20 and Width 20 at 15 twips per pixel give x0 = 1 and x1 = 3, so the width is 2.
// Negative sizes become 0.
QRect PaneHost::toPixels(const layout::Rect& r) const {
  const double tx = state_.TwipsPerPixelX, ty = state_.TwipsPerPixelY;
  auto px = [](double v) { return static_cast<int>(std::lround(v)); };
  const int x0 = px(r.Left / tx), y0 = px(r.Top / ty);
  const int x1 = px((r.Left + r.Width) / tx), y1 = px((r.Top + r.Height) / ty);
  return QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Geometry is set before visibility, and only where it differs. DarkLine ignores its model
// rectangle and becomes a one-pixel line across the middle of its strip.
void PaneHost::apply() {
  for (int i = 0; i < layout::kCtlCount; ++i) {
    QWidget* w = widgets_[i];
    if (!w) continue;
    const Ctl c = static_cast<Ctl>(i);
    QRect g;
    if (c == Ctl::DarkLine) {  // the rule's line runs through its strip
      const QWidget* strip = w->parentWidget();
      g = QRect(0, strip->height() / 2, strip->width(), 1);
    } else {
      g = toPixels(state_.Controls[i]);
    }
    if (w->geometry() != g) w->setGeometry(g);
  }
  for (int i = 0; i < layout::kCtlCount; ++i) {
    QWidget* w = widgets_[i];
    // isHidden() equal to Visible means the widget disagrees with the model.
    if (w && w->isHidden() == state_.Controls[i].Visible) w->setVisible(state_.Controls[i].Visible);
  }

  // The properties grid: the label column as the model sets it; the value
  // column takes the rest of the grid (the grid stretches it, so that a
  // vertical scroll bar takes its room from the values, not from a
  // horizontal scroll bar).
  if (auto* grid = qobject_cast<QTableView*>(widgets_[static_cast<int>(Ctl::MSFlexGrid1)])) {
    // A label width that rounds to 0 or less leaves the column as it is.
    const int label = static_cast<int>(std::lround(state_.GridColWidth0 / state_.TwipsPerPixelX));
    if (label > 0 && grid->columnWidth(0) != label) grid->setColumnWidth(0, label);
  }

  splitX_->setBackColor(state_.SplitX.BackColor);
  splitX_->setMousePointer(state_.SplitX.MousePointer);
  splitX_->setButtonImage(QString::fromStdString(state_.SplitX.ButtonImage));
  splitX_->setAccessibleDescription(QString::fromStdString(state_.SplitX.Text));
  splitY_->setBackColor(state_.SplitY.BackColor);
  splitY_->setMousePointer(state_.SplitY.MousePointer);
  splitY_->setButtonImage(QString::fromStdString(state_.SplitY.ButtonImage));
  splitY_->setAccessibleDescription(QString::fromStdString(state_.SplitY.Text));
  ToggleTips();

  // Requests are cleared before they are served, so a signal handler that starts another pass does
  // not serve the same requests twice.
  const layout::Requests todo = state_.Pending;
  state_.Pending = layout::Requests{};
  if (todo.RaiseSplitX) splitX_->raise();
  if (todo.RaiseSplitY) splitY_->raise();
  // Raising a bar would put it above the status bar, so the status bar is raised again.
  if (todo.RaiseSplitX || todo.RaiseSplitY) widgets_[static_cast<int>(Ctl::StatusBar1)]->raise();
  if (todo.RefreshSplitX) splitX_->update();
  if (todo.RefreshSplitY) splitY_->update();
  if (todo.CodePath) emit codePathRequested();
  if (todo.GraphScrollSteps) emit graphScrollStepsRequested();
}
