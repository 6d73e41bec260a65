#pragma once
// Small helpers of the model's teardown and refresh operations.
#include <string_view>

#include "core/collection.h"

// Removes the entry under key, but only when the object filed there is obj:
// an entry that another object holds (the first of that name elsewhere) or
// that is already gone is left alone. Answers whether it removed one.
template <class T, class U>
bool RemoveIfSame(clsCollection<T>* coll, std::string_view key, const U* obj) {
  if (!coll || !obj) return false;
  T* found = coll->Find(key);
  if (!found || found != static_cast<const T*>(obj)) return false;
  coll->Remove(key);
  return true;
}

// Files item under key unless the key is taken (the first object stays).
template <class T, class U>
bool FileUnder(clsCollection<T>* coll, std::string_view key, U* item) {
  if (!coll || coll->Contains(key)) return false;
  coll->Add(key, item);
  return true;
}
