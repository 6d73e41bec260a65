/*
 * Keeps a module's tables and its private name space, and finds objects by code path. The
 * constructor seeds every working table with its empty element 0 and counts the live instance.
 * Adds and removes go to the name space and, while the code-path index is current, patch that
 * index too. Otherwise they only mark it dirty, and the next lookup rebuilds it from the name
 * space.
 */
#include "core/clsModul.h"

#include <limits>

#include "core/errors.h"

// Raised by each constructor and lowered by each destructor.
long gInstancesModul = 0;

clsModul::clsModul() : clsCodeObject(ObjKind::Modul) {
  Initialisieren();
  ++gInstancesModul;
}

clsModul::~clsModul() { --gInstancesModul; }

void clsModul::Initialisieren() {
  // Each table gets its placeholder element 0, so each count is size() - 1.
  Tokens.assign(1, TokenRecord{});
  CondConsts.assign(1, CondConst{});
  CondCompileParts.assign(1, CondCompilePart{});
  CondCompileRanges.assign(1, CondCompileRange{0, 0});
  CharFlag.assign(1, CharFlags{});
}

void clsModul::SetModulName(const std::string& nameOrg) { SetNames(nameOrg, nameOrg); }

std::string clsModul::GetImageKey() const {
  if (ModulTyp == "module") return "module";
  if (ModulTyp == "class") return "class";
  if (ModulTyp == "form") return "form";
  if (ModulTyp == "usercontrol") return "control";
  // Any other ModulTyp yields no key.
  return "";
}

// The code-path index answers what a walk of the name space would: entries
// in filing order, within an entry its objects in filing order, the first
// object whose CodePath equals the path. Adds and removes keep it current;
// when any name or code path of the model changed in between, it is rebuilt
// from the name space on the next lookup.
bool clsModul::PathIndexCurrent() const { return !pathIndexDirty_ && pathIndexGeneration_ == gNameGeneration; }

void clsModul::RebuildPathIndex() {
  pathIndex_.clear();
  entryNr_.clear();
  pathSeq_ = 0;
  privNameSpace_.Entries().ForEach([&](clsSpaceName* entry) {
    long nr = static_cast<long>(entryNr_.size());
    entryNr_.emplace(entry->MyName, nr);
    // Slots record entry rank and a rising filing number, so a lookup can reproduce walk order
    // without walking.
    entry->Objects.ForEach([&](clsCodeObject* obj) { pathIndex_[obj->CodePath()].push_back(PathSlot{nr, ++pathSeq_, obj}); });
  });
  pathIndexDirty_ = false;
  pathIndexGeneration_ = gNameGeneration;
}

void clsModul::AddTo_PrivNameSpace(clsCodeObject* obj) {
  Trap("clsModul: AddTo_PrivNameSpace", [&] {
    if (!obj) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    const clsSpaceName* entry = privNameSpace_.Entry(obj->MyName());
    // A code path already filed under this name is refused before the index is touched.
    if (entry && entry->Objects.Contains(obj->CodePath())) return;  // first one stays
    bool current = PathIndexCurrent();
    privNameSpace_.Add(obj);
    // A stale index is not patched; the dirty flag makes the next lookup rebuild it with this
    // object in place.
    if (!current) {
      pathIndexDirty_ = true;
      return;
    }
    auto en = entryNr_.find(obj->MyName());
    // A name the index has not seen yet gets the next entry number.
    if (en == entryNr_.end()) en = entryNr_.emplace(obj->MyName(), static_cast<long>(entryNr_.size())).first;
    pathIndex_[obj->CodePath()].push_back(PathSlot{en->second, ++pathSeq_, obj});
  });
}

void clsModul::RemoveFrom_PrivNameSpace(clsCodeObject* obj) {
  Trap("clsModul: RemoveFrom_PrivNameSpace", [&] {
    if (!obj) return;
    const clsSpaceName* entry = privNameSpace_.Entry(obj->MyName());
    // Only the object the entry finds under that code path is removed, so an object that was
    // refused as a duplicate leaves the filed one alone.
    if (!entry || entry->Objects.Find(obj->CodePath()) != obj) return;
    bool current = PathIndexCurrent();
    privNameSpace_.Remove(obj);
    if (!current) {
      pathIndexDirty_ = true;
      return;
    }
    auto it = pathIndex_.find(obj->CodePath());
    if (it == pathIndex_.end()) return;
    auto& slots = it->second;
    for (auto s = slots.begin(); s != slots.end(); ++s) {
      if (s->obj == obj) {
        slots.erase(s);
        break;
      }
    }
    // An empty slot list is dropped, so the lookup's find misses the path.
    if (slots.empty()) pathIndex_.erase(it);
  });
}

clsCodeObject* clsModul::Get_Object_From_CodePath(const std::string& codePath) {
  clsCodeObject* found = nullptr;
  Trap("clsModul: Get_Object_From_CodePath", [&] {
    if (!PathIndexCurrent()) RebuildPathIndex();
    auto it = pathIndex_.find(codePath);
    if (it != pathIndex_.end()) {
      long bestEntry = std::numeric_limits<long>::max();
      unsigned long long bestSeq = 0;
      // Lowest entry number wins, then lowest filing number: slots (2,5), (1,9), (1,7) give entry
      // 1, seq 7.
      for (const PathSlot& s : it->second) {
        if (s.entryNr < bestEntry || (s.entryNr == bestEntry && s.seq < bestSeq)) {
          bestEntry = s.entryNr;
          bestSeq = s.seq;
          found = s.obj;
        }
      }
    }
    // The module's own name answers with the module when nothing is filed under it.
    if (!found && MyName() == codePath) found = this;
  });
  return found;
}
