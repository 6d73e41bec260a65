#pragma once
// NavHistory: the main window's back-and-forward history of activated
// project-tree nodes, like a browser's. Entry 0 is a blank start entry that
// is never stepped to; real entries start at 1. Every activation adds its
// node's key (dropping the entries ahead of the current one); a step back
// or forward moves the index and tells which entry to show again, with the
// code-view selection stored for it. The states of the two buttons
// ("NavPrev", "NavNext") are kept here; the window copies them to its
// toolbars.
//
// The index always stays inside the history, and with no real entry a
// step does nothing. Selections are view offsets of the code view (source
// position minus the view's start). A step shows its entry as the entry
// showed itself: as a click does, with the name marked; then the calls it
// showed marked (a caller followed from the callers' tree, an object
// picked in the calls tree), when it showed them; then a stored selection
// of one character or more, which replaces the marking (a stored caret
// alone does not).
#include <string>
#include <vector>

// One entry of the history.
struct NavCodeEntry {
  std::string Key;     // the project-tree node's key
  long SelStart = 0;   // the code view's selection stored for it
  long SelLength = 0;
  // The calls it showed marked: the key of the object whose calls were
  // marked (as the calls tree's node names it) and whether that tree
  // showed maybe calls; "" when it showed none.
  std::string MarkedCalls;
  bool MarkedMayBe = false;
};

class NavHistory {
 public:
  // Only the blank entry 0, index 0, both buttons off (a window that
  // loads, a project that opens).
  void Reset();

  // Appends key after the current entry, dropping the entries ahead of it;
  // the new entry is current, "NavPrev" on, "NavNext" off. A key equal to
  // the current entry's changes nothing (the buttons included). True when
  // an entry was added.
  bool Add(const std::string& key);

  // One step back / forward. Null when there is no real entry (nothing
  // changes); otherwise the entry stepped onto, which the caller shows
  // again: the index moves by one but stays within 1 .. last; reaching
  // entry 1 turns "NavPrev" off, reaching the last entry turns "NavNext"
  // off. When the caller could show the entry's node, it calls Arrived.
  const NavCodeEntry* Back();
  const NavCodeEntry* Forward();
  // The node of the entry stepped onto was shown: a step back turns
  // "NavNext" on, a step forward "NavPrev".
  void ArrivedBack() { nextEnabled_ = true; }
  void ArrivedForward() { prevEnabled_ = true; }

  // The code view of the current entry shows the calls of the object
  // keyed calledKey marked (mayBe: the maybe calls). Nothing while there
  // is no real entry.
  void MarkCalls(const std::string& calledKey, bool mayBe);
  // The view of the node keyed key was built anew (an activation): when
  // that is the current entry's node, the calls it showed marked are gone.
  void ViewBuilt(const std::string& key);

  // The current entry (entry 0 while there is no real one); the code
  // view's right click stores its selection here.
  NavCodeEntry& Current() { return entries_[static_cast<std::size_t>(index_)]; }
  const NavCodeEntry& Current() const { return entries_[static_cast<std::size_t>(index_)]; }

  long Index() const { return index_; }
  const std::vector<NavCodeEntry>& Entries() const { return entries_; }
  bool PrevEnabled() const { return prevEnabled_; }
  bool NextEnabled() const { return nextEnabled_; }

 private:
  std::vector<NavCodeEntry> entries_{NavCodeEntry{}};
  long index_ = 0;
  bool prevEnabled_ = false;
  bool nextEnabled_ = false;
};
