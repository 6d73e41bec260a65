// With-block and type lookups of a module.
#include "core/clsModul.h"
#include "core/clsStatement.h"
#include "core/errors.h"

// Walks back from pos over the statements that begin with With or are an
// End With: each End With closes one With further back, so a With whose
// block has ended before pos is passed over. The walk stops at the first
// With that is still open; nothing is scanned twice.
std::string clsModul::Get_WithObject(long pos, long& withPos) {
  std::string result;
  Trap("clsModul: Get_WithObject", [&] {
    clsStatement st;
    st.MyModule = this;
    long closed = 0;  // End Withs seen that still wait for their With
    long p = Suche_CallWort_Im_Code_Rev(pos, "with");
    while (p >= 1) {
      st.Initialisieren(p);
      if (!st.NoContent()) {
        if (st.SplitNr() == 1) {
          if (closed == 0) {
            if (st.SplitCount() >= 2) {
              result = st.SplitStr(2);
              withPos = st.StatementPos() + st.SplitPos(2) - 1;
            }
            return;
          }
          --closed;
        } else if (st.SplitNr() == 2 && st.SplitStr(1) == "end") {
          ++closed;
        }
      }
      p = Suche_CallWort_Im_Code_Rev(p - 1, "with");
    }
  });
  return result;
}

clsCodeObject* clsModul::Get_Typ_AusNameM(const clsCodeObject* /*asker*/, std::string_view name) const {
  clsCodeObject* found = nullptr;
  Trap("clsModul: Get_Typ_AusNameM", [&] {
    const clsSpaceName* entry = privNameSpace_.Entry(name);
    if (!entry) return;
    entry->Objects.ForEach([&](clsCodeObject* obj) {
      if (!found && obj && (obj->Kind() == ObjKind::Type || obj->Kind() == ObjKind::Enum)) found = obj;
    });
  });
  return found;
}
