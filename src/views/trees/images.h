#pragma once
// The image list of the trees (ImageList1): 42 pictures in a fixed order,
// each under an image key. Tree nodes hold picture numbers (1-based, 0 for
// none); builders name pictures by key. Looking a key up ignores letter
// case ("Procedure" and "procedure" are one picture). Pictures 37 and 39
// have no key. The pictures themselves are the program's own artwork
// (resources/icons/<key in lower case>.svg), drawn by the Qt side.
#include <array>
#include <string_view>

inline constexpr int kImageCount = 42;

// The keys by picture number - 1; "" where a picture has no key.
inline constexpr std::array<std::string_view, kImageCount> kImageKeys = {
    "OrdnerZu",       "OrdnerAuf",      "File",          "form",
    "FormDeath",      "module",         "ModuleDeath",   "class",
    "ClassDeath",     "Project",        "procedure",     "ProcedureDeath",
    "declare",        "DeclareDeath",   "property",      "PropertyDeath",
    "const",          "ConstDeath",     "object",        "type",
    "TypeDeath",      "enum",           "EnumDeath",     "variable",
    "VariableDeath",  "argument",       "Library",       "control",
    "event",          "PfeilTopReally", "PfeilTopMaybe", "PfeilBottomReally",
    "PfeilBottomMaybe", "delete",       "CalledByChain", "CallsChain",
    "",               "SelectAll",      "",              "usercontrol",
    "userevent",      "UserEventDeath"};

// The picture number of an image key (letter case ignored); 0 when the
// list has no picture under that key (also for "").
int ImageNumber(std::string_view key) noexcept;

// The key of a picture number; "" for 0, a keyless picture or a number
// outside the list.
std::string_view ImageKeyOf(int number) noexcept;

// True when the image list holds a picture under the key (never fails).
bool ImageList1_Exist(std::string_view key) noexcept;
