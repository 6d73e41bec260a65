#pragma once
// The main window with the graph fixture project (tests/fixtures/graph)
// opened and analysed and the graph shown, for the graph's widget tests.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "app/shell_fixture.h"
#include "graph/qt/graph_canvas.h"
#include "graph/qt/graph_pane.h"
#include "model/namespaces.h"

class GraphWindow : public Shell {
 protected:
  // The graph fixture project, opened and analysed, the graph shown.
  void OpenAnalysed() {
    for (const char* action : {"Projekt_Laden", "Remove_All_Calls", "Who_Calls_Who"})
      if (!progress::DriverOf(action)) GTEST_SKIP() << action << " is not built yet";
    dlg.files.push_back(QString(ZV_FIXTURES "/graph/Graph1/Graph1.vbp"));
    w->MainActions(1);
    ASSERT_NE(gProjekt, nullptr);
    dlg.answers = {true};
    w->MainActions(6);
    w->resize(1000, 700);
    w->Panes->relayout();
    w->MainActions(12);
    QCoreApplication::processEvents();
    ASSERT_TRUE(out.errors.empty()) << out.errors.front().trace;
  }
  clsCodeObject* Obj(const char* key) {
    clsCodeObject* o = GetObjectFromCodePath(key);
    EXPECT_NE(o, nullptr) << key;
    return o;
  }
  // The window maximised on a screen wider than the canvas (2180 pixels):
  // the viewport is wider than the canvas, which rests on its right edge
  // and leaves a strip of it uncovered on the left.
  void WiderThanTheCanvas() {
    w->resize(2800, 900);
    w->Panes->relayout();
    QCoreApplication::processEvents();
    ASSERT_GT(w->Panes->state()[layout::Ctl::picGraph].Width, 32700);
    ASSERT_GT(CanvasRect().Left, 0) << "a strip of the viewport left of the canvas";
  }
  GraphPane& Pane() { return *w->GraphPaneCtl; }
  GraphCanvas& Canvas() { return Pane().Canvas(); }
  const layout::Rect& CanvasRect() { return w->Panes->state()[layout::Ctl::picGraphDraw]; }
  int Highlighted() {
    int n = 0;
    for (const ConnectionPrimitive& c : Canvas().Connections()) n += c.Highlight;
    return n;
  }
  // Sends a press of a button at a point of the canvas (pixels).
  void Press(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), Canvas().viewport()->mapToGlobal(QPointF(at)), button,
                  button, mods);
    QCoreApplication::sendEvent(Canvas().viewport(), &e);
  }
  // A move with these buttons held, and a release of one.
  void MoveTo(QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(QEvent::MouseMove, QPointF(at), Canvas().viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                  held, mods);
    QCoreApplication::sendEvent(Canvas().viewport(), &e);
  }
  void Release(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(at), Canvas().viewport()->mapToGlobal(QPointF(at)), button,
                  Qt::NoButton, mods);
    QCoreApplication::sendEvent(Canvas().viewport(), &e);
  }
  void Click(QPoint at, Qt::KeyboardModifiers mods = {}) {
    Press(at, Qt::LeftButton, mods);
    Release(at, Qt::LeftButton, mods);
  }
  void DoubleClick(QPoint at) {
    Click(at);
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(at), Canvas().viewport()->mapToGlobal(QPointF(at)),
                  Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(Canvas().viewport(), &e);
    Release(at, Qt::LeftButton);
  }
  // A point inside a box (its picture's middle), in canvas pixels.
  static QPoint Inside(const ctlGraphObj* b) {
    return QPoint(static_cast<int>((b->Left() + b->Width() / 2) / 15), static_cast<int>(b->Top() / 15) + 8);
  }
};

