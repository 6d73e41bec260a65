/*
 * Keeps one clsSpaceName per name: it is created on the first Add, owned by owned_ and indexed by
 * entries_. Remove only takes an object out of its entry, and Clear empties the index before it
 * frees the entries that the index points to.
 */
#include "core/namespace.h"

void clsNameSpace::Add(clsCodeObject* obj) {
  clsSpaceName* entry = entries_.Find(obj->MyName());
  if (!entry) {
    owned_.push_back(std::make_unique<clsSpaceName>());
    entry = owned_.back().get();
    entry->MyName = obj->MyName();
    entries_.Add(entry->MyName, entry);
  }
  if (!entry->Objects.Contains(obj->CodePath())) entry->Objects.Add(obj->CodePath(), obj);
}

void clsNameSpace::Remove(const clsCodeObject* obj) {
  clsSpaceName* entry = entries_.Find(obj->MyName());
  if (entry && entry->Objects.Find(obj->CodePath()) == obj) entry->Objects.Remove(obj->CodePath());
}

void clsNameSpace::Clear() {
  entries_.Clear();
  owned_.clear();
}
