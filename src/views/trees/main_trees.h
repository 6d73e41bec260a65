#pragma once
// The four trees of the main window, without a window: the project tree
// BaumProjekt, the dependency trees BaumCalls (what the current object
// calls) and BaumCalledBy (what calls it), and the hidden scratch tree
// BaumDLL. They live as long as the program; the Qt widgets of the main
// window are views of them (src/views/qt/keytree_view.h), and everything
// that fills or reads a tree works on these objects, never on a widget.
//
// The node lookups answer false for anything that goes wrong (no
// report). TreeSinkOver lets the analyser paint and remove nodes of a tree
// by key (the core's outside::TreeSink).
#include <string>
#include <string_view>

#include "core/outside.h"
#include "views/trees/keytree.h"

struct MainTrees {
  KeyTree BaumProjekt{"BaumProjekt"};
  KeyTree BaumCalls{"BaumCalls"};
  KeyTree BaumCalledBy{"BaumCalledBy"};
  KeyTree BaumDLL{"BaumDLL"};
};

// The main window's trees.
extern MainTrees gTrees;

// True when the tree holds a node with exactly that key.
bool ExistProjektNode(std::string_view key) noexcept;
bool ExistCallsNode(std::string_view key) noexcept;
bool ExistCalledByNode(std::string_view key) noexcept;
bool ExistDLLNode(std::string_view key) noexcept;
bool ExistNode(const KeyTree* tree, std::string_view key) noexcept;
inline bool ExistNode(const KeyTree& tree, std::string_view key) noexcept { return ExistNode(&tree, key); }

// The analyser's view of a tree: nodes by key. Setting the look of a
// missing node raises 35601 (the caller's trap reports it); Remove of a
// missing key does nothing.
class TreeSinkOver final : public outside::TreeSink {
 public:
  explicit TreeSinkOver(KeyTree& tree) : tree_(tree) {}
  bool Exists(const std::string& key) override { return tree_.Exists(key); }
  void SetImage(const std::string& key, const std::string& imageKey) override;
  void SetForeColor(const std::string& key, long rgb) override;
  void SetBackColor(const std::string& key, long rgb) override;
  void Remove(const std::string& key) override;

 private:
  KeyTree& tree_;
};
