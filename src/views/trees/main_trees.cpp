/*
 * Holds the program-wide set of trees and thin adapters over it. The Exist*Node helpers all route
 * through one null-tolerant check, and TreeSinkOver forwards the analyser's by-key calls onto the
 * KeyTree it wraps.
 */
#include "views/trees/main_trees.h"

MainTrees gTrees;

// A null tree answers false instead of being dereferenced.
bool ExistNode(const KeyTree* tree, std::string_view key) noexcept { return tree && tree->Exists(key); }
bool ExistProjektNode(std::string_view key) noexcept { return ExistNode(gTrees.BaumProjekt, key); }
bool ExistCallsNode(std::string_view key) noexcept { return ExistNode(gTrees.BaumCalls, key); }
bool ExistCalledByNode(std::string_view key) noexcept { return ExistNode(gTrees.BaumCalledBy, key); }
bool ExistDLLNode(std::string_view key) noexcept { return ExistNode(gTrees.BaumDLL, key); }

void TreeSinkOver::SetImage(const std::string& key, const std::string& imageKey) {
  tree_.Node(key)->SetImage(imageKey);
}

void TreeSinkOver::SetForeColor(const std::string& key, long rgb) { tree_.Node(key)->SetForeColor(rgb); }

void TreeSinkOver::SetBackColor(const std::string& key, long rgb) { tree_.Node(key)->SetBackColor(rgb); }

void TreeSinkOver::Remove(const std::string& key) {
  // Find yields null for an unknown key, which makes Remove of a missing key a no-op.
  if (TreeNode* n = tree_.Find(key)) tree_.Remove(n);
}
