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
};

