#pragma once
// Name spaces: an identifier (lower case) maps to one entry, clsSpaceName,
// that holds every code object bearing the name, keyed by CodePath in the
// order of registration. Used for the global name space and for the private
// name space of every module and library.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/codeobject.h"
#include "core/collection.h"

class clsSpaceName {
 public:
  std::string MyName;
  clsCollection<clsCodeObject> Objects;
};

class clsNameSpace {
 public:
  // Files obj under its MyName; the first object of a code path stays.
  void Add(clsCodeObject* obj);
  // Takes obj out of its entry, but only when the object filed under its
  // code path is obj itself. The entry stays.
  void Remove(const clsCodeObject* obj);
  // The entry of a lower-case name, or null.
  clsSpaceName* Entry(std::string_view name) const { return entries_.Find(name); }
  bool Contains(std::string_view name) const { return entries_.Contains(name); }
  const clsCollection<clsSpaceName>& Entries() const { return entries_; }
  long Count() const { return entries_.Count(); }
  // Drops every entry.
  void Clear();

 private:
  clsCollection<clsSpaceName> entries_;
  std::vector<std::unique_ptr<clsSpaceName>> owned_;
};
