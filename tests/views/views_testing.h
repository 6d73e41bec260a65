#pragma once
// Shared helpers of the view tests: the model builders, the program's own
// English texts, and recorders for the colour points.
#include <map>
#include <string>

#include "core/clsText.h"
#include "core/globals.h"
#include "model/model_builders.h"
#include "views/trees/color_points.h"

// The English language file of the program (loaded once).
inline const clsText& EnglishTexts() {
  static const clsText texts = [] {
    const std::string saved = gAppPath;
    gAppPath = std::string(ZV_FIXTURES) + "/../../";
    clsText t;
    t.Language("english");
    t.SetLanguage();
    gAppPath = saved;
    return t;
  }();
  return texts;
}

// The four buttons' states, "?" for a button nothing has written.
struct ButtonRecorder : ButtonStates {
  std::map<std::string, bool> enabled;
  void SetButtonEnabled(const std::string& key, bool on) override { enabled[key] = on; }
  // "CalledByMaybe CallsMaybe CalledByReally CallsReally" as 1, 0 or ?.
  std::string Dump() const {
    std::string s;
    for (const char* key : {colorpoint::CalledByMaybe, colorpoint::CallsMaybe, colorpoint::CalledByReally,
                            colorpoint::CallsReally}) {
      auto it = enabled.find(key);
      s += it == enabled.end() ? '?' : (it->second ? '1' : '0');
    }
    return s;
  }
};
