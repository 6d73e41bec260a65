/*
 * Builds and takes apart the string keys of tree nodes. A module folder key is the module's prefix
 * (the library's name and "." in front for a library module, then the module's name) followed by a
 * fixed suffix; a group key is a kind followed by "[]". The parsers go only by the last or the
 * first "." and by the "[]" ending, and look nothing up in the project.
 */
#include "views/trees/treekeys.h"

#include "core/clsModul.h"

namespace treekeys {

namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// E.g. module "m" of library "lib" gives "lib.m"; a module of the project itself gives its name
// alone.
std::string KeyPrefix(const clsModul& modul) {
  std::string prefix;
  if (const clsCodeObject* lib = modul.myLibraryObject()) {
    prefix = lib->MyName();
    prefix += '.';
  }
  prefix += modul.MyName();
  return prefix;
}

}  // namespace

std::array<std::string, kFolderCount> FolderKeys(const clsModul& modul) {
  const std::string prefix = KeyPrefix(modul);
  std::array<std::string, kFolderCount> keys;
  for (int i = 0; i < kFolderCount; ++i) keys[static_cast<std::size_t>(i)] = prefix + kFolderSuffixes[static_cast<std::size_t>(i)];
  return keys;
}

std::string FolderKey(const clsModul& modul, Folder folder) { return KeyPrefix(modul) + Suffix(folder); }

std::string GroupKey(std::string_view kind) {
  std::string key(kind);
  key += "[]";
  return key;
}

bool IsGroupKey(std::string_view key) {
  if (!EndsWith(key, "[]")) return false;
  // Strips the two characters "[]" and requires the rest to be one of kGroupKinds, so "form[]"
  // passes while a folder key such as "m.Private_Sub[]" fails.
  const std::string_view kind = key.substr(0, key.size() - 2);
  for (std::string_view k : kGroupKinds)
    if (k == kind) return true;
  return false;
}

bool IsFolderOrGroupKey(std::string_view key) { return EndsWith(key, "[]"); }

bool IsModuleFolderKey(std::string_view key, Folder* folder) {
  // The last "." starts the suffix, so "lib.m.Public_Sub[]" yields ".Public_Sub[]"; a "." at
  // position 0 leaves no module part and is rejected.
  const std::size_t dot = key.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view suffix = key.substr(dot);
  for (int i = 0; i < kFolderCount; ++i) {
    if (suffix == kFolderSuffixes[static_cast<std::size_t>(i)]) {
      if (folder) *folder = static_cast<Folder>(i);
      return true;
    }
  }
  return false;
}

std::string_view ModuleKeyOfFolder(std::string_view folderKey) {
  const std::size_t dot = folderKey.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : folderKey.substr(0, dot);
}

// With no "." find returns npos, and substr(0, npos) is the whole key.
std::string_view ModuleKeyOf(std::string_view key) { return key.substr(0, key.find('.')); }

std::string LibraryTypeFolderKey(std::string_view libraryCodePath) {
  return std::string(libraryCodePath) + " type []";
}

std::string LibraryEnumFolderKey(std::string_view libraryCodePath) {
  return std::string(libraryCodePath) + " enum []";
}

}  // namespace treekeys
