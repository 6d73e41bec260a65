// Widget tests of the splitter bars and the pane host (offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QWindow>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "app/layout/dragbar.h"
#include "app/layout/panehost.h"

using layout::Ctl;

namespace {

// A host of 800 x 550 pixels at 15 twips per pixel with a project open in
// split mode "Content" (the window of the headless tables).
struct OpenHost {
  PaneHost host;
  explicit OpenHost(QSize size = QSize(800, 550)) {
    host.setTwipsPerPixel(15, 15);
    host.resize(size);
    host.show();
    QElapsedTimer clock;
    clock.start();
    while (!(host.windowHandle() && host.windowHandle()->isExposed()) && clock.elapsed() < 5000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    host.Form_Load();
    host.ProjectOpened();
  }
  QRect geo(Ctl c) const { return host.widget(c)->geometry(); }
};

void SendMouse(QWidget* w, QEvent::Type type, QPointF local, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent ev(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &ev);
}

// Presses the left button at `start` on the bar, moves the pointer by
// `delta` pixels in `steps` moves (the bar moves under the pointer, so each
// position is taken afresh in the bar's coordinates), and optionally
// releases it there.
void Drag(QWidget* bar, QPoint start, QPoint delta, int steps, bool release = true) {
  const QPoint global = bar->mapToGlobal(start);
  SendMouse(bar, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  QPointF local = start;
  for (int i = 1; i <= steps; ++i) {
    local = bar->mapFromGlobal(global + delta * i / steps);
    SendMouse(bar, QEvent::MouseMove, local, Qt::NoButton, Qt::LeftButton);
  }
  if (release) SendMouse(bar, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
}

void Click(QWidget* w) {
  const QPointF mid(w->width() / 2.0, w->height() / 2.0);
  SendMouse(w, QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, mid, Qt::LeftButton, Qt::NoButton);
}

}  // namespace

TEST(DragBarWidget, ClassicButtonAndShiftCodes) {
  EXPECT_EQ(DragBar::buttonCode(Qt::LeftButton), 1);
  EXPECT_EQ(DragBar::buttonCode(Qt::RightButton), 2);
  EXPECT_EQ(DragBar::buttonCode(Qt::MiddleButton), 4);
  EXPECT_EQ(DragBar::buttonsCode(Qt::LeftButton | Qt::RightButton), 3);
  EXPECT_EQ(DragBar::shiftCode(Qt::ShiftModifier | Qt::AltModifier), 5);
  for (const char* key : {"SplitXHide", "SplitXShow", "SplitYHide", "SplitYShow"})
    EXPECT_FALSE(DragBar::imageFor(key).isNull()) << key;
}

TEST(DragBarWidget, PanesAreLaidOutFromTheModel) {
  OpenHost h;
  EXPECT_EQ(h.geo(Ctl::BaumProjekt), QRect(6, 56, 194, 277));
  EXPECT_EQ(h.geo(Ctl::picSplitX), QRect(200, 56, 10, 462));
  EXPECT_EQ(h.geo(Ctl::rtbCode), QRect(210, 56, 577, 462));
  EXPECT_EQ(h.geo(Ctl::cmdSplitY), QRect(77, 0, 40, 9));  // inside its bar
  EXPECT_TRUE(h.host.widget(Ctl::BaumProjekt)->isVisible());
  EXPECT_FALSE(h.host.widget(Ctl::BaumCalls)->isVisible());
  EXPECT_FALSE(h.host.widget(Ctl::imgSymbol)->isVisible());
  EXPECT_EQ(h.host.splitX()->cursor().shape(), Qt::SizeHorCursor);
}

TEST(DragBarWidget, DraggingTheVerticalBarMovesThePanes) {
  OpenHost h;
  DragBar* bar = h.host.splitX();
  const QRect tree = h.geo(Ctl::BaumProjekt);
  const QRect code = h.geo(Ctl::rtbCode);

  Drag(bar, QPoint(5, 100), QPoint(40, 0), 4, /*release=*/false);
  // While dragged: the bar is dark and follows the pointer; the panes wait.
  EXPECT_EQ(bar->backColor(), layout::kColorButtonShadow);
  EXPECT_EQ(bar->backColorQt(), bar->palette().color(QPalette::Dark));
  EXPECT_EQ(bar->x(), 240);
  EXPECT_EQ(h.geo(Ctl::rtbCode), code);

  SendMouse(bar, QEvent::MouseButtonRelease, QPointF(5, 100), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(bar->backColor(), layout::kColorButtonFace);
  EXPECT_EQ(h.geo(Ctl::BaumProjekt), tree.adjusted(0, 0, 40, 0));
  EXPECT_EQ(h.geo(Ctl::rtbCode), code.adjusted(40, 0, 0, 0));
  EXPECT_EQ(h.geo(Ctl::MSFlexGrid1).width(), tree.width() + 40);
  EXPECT_EQ(h.geo(Ctl::picSplitY).width(), tree.width() + 40);
  EXPECT_EQ(h.host.state().SplitX_Content, 3600);

  // A resize keeps the new column width.
  h.host.resize(900, 550);
  QApplication::processEvents();
  EXPECT_EQ(h.geo(Ctl::BaumProjekt).width(), tree.width() + 40);
  EXPECT_EQ(h.geo(Ctl::rtbCode).right(), 900 - 13 - 1);
}

TEST(DragBarWidget, VerticalBarStopsAtTheTreeLimit) {
  OpenHost h;
  DragBar* bar = h.host.splitX();
  // The tree (194 px = 2910 twips) must stay wider than 2300 twips: 153 px.
  Drag(bar, QPoint(5, 100), QPoint(-100, 0), 10);
  EXPECT_EQ(h.geo(Ctl::BaumProjekt).width(), 154);
  EXPECT_EQ(bar->x(), 160);
  EXPECT_EQ(h.geo(Ctl::rtbCode).left(), 170);
}

TEST(DragBarWidget, DraggingTheHorizontalBarMovesTreeAndGrid) {
  OpenHost h;
  DragBar* bar = h.host.splitY();
  const QRect tree = h.geo(Ctl::BaumProjekt);
  const QRect grid = h.geo(Ctl::MSFlexGrid1);
  Drag(bar, QPoint(20, 6), QPoint(0, 50), 5);
  EXPECT_EQ(h.geo(Ctl::BaumProjekt).height(), tree.height() + 50);
  EXPECT_EQ(h.geo(Ctl::MSFlexGrid1).top(), grid.top() + 50);
  EXPECT_EQ(h.geo(Ctl::MSFlexGrid1).bottom(), 528 - 6 - 1);  // 6 px above the status bar
  EXPECT_EQ(h.geo(Ctl::rtbCode).bottom(), h.geo(Ctl::MSFlexGrid1).bottom());
  EXPECT_EQ(h.host.state().SplitY_Content, 4995 + 750);
}

// A press on a bar's toggle button is the button's: dragging from there
// moves neither the bar nor the panes, also after an earlier drag of the
// bar, and does not toggle. (Under a real pointer the moves the button lets
// pass reach the bar; they moved it by the last drag's start and left the
// panes where they were.)
TEST(DragBarWidget, APressOnTheToggleDragsNothing) {
  OpenHost h;
  for (DragBar* bar : {h.host.splitY(), h.host.splitX()}) {
    const bool upDown = bar == h.host.splitY();
    const QPoint along = upDown ? QPoint(0, 1) : QPoint(1, 0);
    Drag(bar, upDown ? QPoint(20, 6) : QPoint(5, 20), along * 30, 3);
    const QRect barAt = bar->geometry(), tree = h.geo(Ctl::BaumProjekt), grid = h.geo(Ctl::MSFlexGrid1),
                code = h.geo(Ctl::rtbCode);
    QToolButton* toggle = bar->toggle();
    const QPoint mid = toggle->rect().center();
    const QPoint global = toggle->mapToGlobal(mid);
    SendMouse(toggle, QEvent::MouseButtonPress, mid, Qt::LeftButton, Qt::LeftButton);
    QPointF local = mid;
    for (int i = 1; i <= 4; ++i) {
      local = toggle->mapFromGlobal(global + along * 20 * i);
      SendMouse(toggle, QEvent::MouseMove, local, Qt::NoButton, Qt::LeftButton);
    }
    SendMouse(toggle, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(bar->geometry(), barAt) << bar->objectName().toStdString();
    EXPECT_EQ(h.geo(Ctl::BaumProjekt), tree);
    EXPECT_EQ(h.geo(Ctl::MSFlexGrid1), grid);
    EXPECT_EQ(h.geo(Ctl::rtbCode), code);
    EXPECT_EQ(bar->buttonImage(), upDown ? "SplitYHide" : "SplitXHide") << "no toggle";
    EXPECT_EQ(bar->backColor(), 0x8000000Fu);
    // The bar still drags from its own strip.
    Drag(bar, upDown ? QPoint(20, 6) : QPoint(5, 20), along * -30, 3);
    EXPECT_EQ(bar->geometry(), barAt.translated(along * -30));
  }
}

TEST(DragBarWidget, TogglesHideAndShowTheTreeColumn) {
  OpenHost h;
  DragBar* bar = h.host.splitX();
  Click(bar->toggle());
  EXPECT_EQ(bar->x(), 0);
  EXPECT_EQ(h.geo(Ctl::rtbCode).left(), 10);
  EXPECT_LT(h.geo(Ctl::BaumProjekt).right(), 0);  // out of view to the left
  EXPECT_EQ(bar->buttonImage(), "SplitXShow");
  EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor);
  // A hidden column's bar is not dragged.
  Drag(bar, QPoint(5, 100), QPoint(40, 0), 2);
  EXPECT_EQ(bar->x(), 0);

  Click(bar->toggle());
  EXPECT_EQ(bar->x(), 200);
  EXPECT_EQ(h.geo(Ctl::BaumProjekt).left(), 6);
  EXPECT_EQ(bar->buttonImage(), "SplitXHide");

  // The horizontal bar's toggle hides the lower part.
  DragBar* barY = h.host.splitY();
  Click(barY->toggle());
  EXPECT_EQ(barY->geometry().bottom(), 528 - 1);  // on the status bar
  EXPECT_EQ(barY->buttonImage(), "SplitYShow");
  EXPECT_EQ(h.geo(Ctl::rtbCode).bottom(), h.geo(Ctl::BaumProjekt).bottom());
}

TEST(DragBarWidget, CallsModeAndBack) {
  OpenHost h;
  h.host.Split_For_Calls();
  EXPECT_FALSE(h.host.splitX()->isVisible());
  EXPECT_TRUE(h.host.widget(Ctl::BaumCalls)->isVisible());
  const int w = h.geo(Ctl::BaumProjekt).width();
  EXPECT_LE(std::abs(h.geo(Ctl::BaumCalledBy).width() - w), 1);
  EXPECT_LE(std::abs(h.geo(Ctl::BaumCalls).width() - w), 1);
  EXPECT_EQ(h.geo(Ctl::BaumCalls).bottom(), h.geo(Ctl::BaumProjekt).bottom());
  h.host.Split_For_Content();
  EXPECT_TRUE(h.host.splitX()->isVisible());
  EXPECT_EQ(h.geo(Ctl::picSplitX).x(), 200);
  EXPECT_EQ(h.geo(Ctl::picSplitY).y(), 333);
}

TEST(DragBarWidget, ABurstOfResizesEndsInOneRelayout) {
  OpenHost h;
  QApplication::processEvents();
  const int before = h.host.relayoutCount();
  h.host.resize(700, 500);
  h.host.resize(710, 510);
  h.host.resize(720, 520);
  EXPECT_EQ(h.host.relayoutCount(), before);  // deferred
  QApplication::processEvents();
  EXPECT_EQ(h.host.relayoutCount(), before + 1);
  EXPECT_EQ(h.geo(Ctl::rtbCode).right(), 720 - 13 - 1);
  EXPECT_FALSE(h.host.relayoutPending());
}

TEST(DragBarWidget, RelayoutAskedForInsideAPassRunsAfterIt) {
  OpenHost h;
  QApplication::processEvents();
  int nestedSeen = -1;
  bool once = true;
  QObject::connect(&h.host, &PaneHost::codePathRequested, &h.host, [&] {
    if (!once) return;
    once = false;
    const int count = h.host.relayoutCount();
    h.host.relayout();  // as a resize handled from inside the pass would
    nestedSeen = h.host.relayoutCount() - count;
  });
  h.host.relayout();
  const int after = h.host.relayoutCount();
  EXPECT_EQ(nestedSeen, 0);  // not run inside the pass
  EXPECT_TRUE(h.host.relayoutPending());
  QApplication::processEvents();
  EXPECT_EQ(h.host.relayoutCount(), after + 1);
}

TEST(DragBarWidget, NoProjectShowsTheStartPicture) {
  OpenHost h;
  h.host.ProjectClosed();
  EXPECT_TRUE(h.host.widget(Ctl::imgSymbol)->isVisible());
  EXPECT_FALSE(h.host.widget(Ctl::BaumProjekt)->isVisible());
  EXPECT_FALSE(h.host.widget(Ctl::rtbCode)->isVisible());
  EXPECT_FALSE(h.host.splitX()->isVisible());
  EXPECT_EQ(h.geo(Ctl::imgSymbol).topLeft(), QPoint((800 - 128) / 2 - 27, (550 - 28 - 128) / 2));
}

TEST(DragBarWidget, RealControlsTakeThePlaceholdersPlaces) {
  OpenHost h;
  auto* tree = new QTreeWidget;
  h.host.setWidget(Ctl::BaumProjekt, tree);
  auto* toolbar = new QToolBar;
  toolbar->addAction("Open");
  h.host.setWidget(Ctl::Toolbar1, toolbar);
  EXPECT_EQ(h.host.widget(Ctl::BaumProjekt), tree);
  EXPECT_EQ(h.host.controlOf(tree), Ctl::BaumProjekt);
  EXPECT_EQ(toolbar->parentWidget(), h.host.widget(Ctl::CoolBar1));
  EXPECT_EQ(h.host.state()[Ctl::Toolbar1].Height, toolbar->sizeHint().height() * 15.0);
  h.host.relayout();
  EXPECT_EQ(tree->parentWidget(), &h.host);
  EXPECT_TRUE(tree->isVisible());
  EXPECT_EQ(tree->geometry().top(), toolbar->sizeHint().height() + 22 + 6);
  // The bars cannot be replaced.
  QWidget other;
  h.host.setWidget(Ctl::picSplitX, &other);
  EXPECT_EQ(h.host.widget(Ctl::picSplitX), h.host.splitX());
}

// Pictures of the pane host for the documentation: run with
// ZV_LAYOUT_SHOTS=<folder> to write them.
TEST(DragBarWidget, Screenshots) {
  const QByteArray dir = qgetenv("ZV_LAYOUT_SHOTS");
  if (dir.isEmpty()) GTEST_SKIP() << "set ZV_LAYOUT_SHOTS to write the pictures";
  QDir().mkpath(QString::fromLocal8Bit(dir));
  for (QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
    const QString name = QString("%1/layout-%2x%3").arg(QString::fromLocal8Bit(dir)).arg(size.width()).arg(size.height());
    OpenHost h(size);
    EXPECT_TRUE(h.host.grab().save(name + ".png"));
    h.host.Split_For_Calls();
    EXPECT_TRUE(h.host.grab().save(name + "-calls.png"));
    h.host.ShowContent(layout::kGraph);
    EXPECT_TRUE(h.host.grab().save(name + "-calls-graph.png"));
  }
}
