#pragma once
// Connection collection: the call graph keeps no list of its connections.
// Every redraw finds them again from the call records of the objects that
// have boxes: first every object's outgoing connections, plain, then the
// outgoing and incoming connections of the focused box, highlighted. Each
// connection is handed to a sink the moment it is found: the object it
// starts from, the object it leads to, the highlight flag and the call
// kind of the record that gave rise to it (1 really, -1 maybe, 2 type use).
//
// "On the graph" is a test of the key alone (the object's CodePath is a key
// of the box set); "on the graph with its class" also asks that the object
// held under that key is of the same class. The end handed on is always the
// object reached through the call record.
#include "graph/graph_model.h"

class ConnectionSink {
 public:
  virtual ~ConnectionSink() = default;
  // GraphVerbindung: one connection from `from` to `to`.
  virtual void GraphVerbindung(clsCodeObject& from, clsCodeObject& to, bool highlight, int callType) = 0;
};

// The outgoing connections of one object (GraphVerbindungen_FromObject).
void GraphVerbindungen_FromObject(const GraphModel& graph, clsCodeObject& obj, bool highlight,
                                  ConnectionSink& sink);
// The incoming connections of one object (GraphVerbindungen_ToObject).
void GraphVerbindungen_ToObject(const GraphModel& graph, clsCodeObject& obj, bool highlight,
                                ConnectionSink& sink);

// The redraw's collecting steps (GraphVerbindungen without the erasing):
// every box's symbol made 16 x 16 pixels and the box laid out, then every
// object's outgoing connections plain, then the focused object's outgoing
// and incoming connections highlighted. Without a focused box nothing is
// highlighted. Failures are reported ("frmMain: GraphVerbindungen") and the
// collection goes on.
void CollectConnections(GraphModel& graph, ConnectionSink& sink);
