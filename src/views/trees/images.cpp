/*
 * Maps image keys to 1-based picture numbers and back by scanning kImageKeys, comparing one letter
 * at a time with Lower1252 so that case is ignored.
 */
#include "views/trees/images.h"

#include "core/text1252.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower1252(a[i]) != Lower1252(b[i])) return false;
  return true;
}

}  // namespace

int ImageNumber(std::string_view key) noexcept {
  // An empty key returns 0 at once, so it never matches the keyless pictures, which are stored as
  // "".
  if (key.empty()) return 0;
  for (int i = 0; i < kImageCount; ++i)
    if (SameIgnoringCase(kImageKeys[static_cast<std::size_t>(i)], key)) return i + 1;
  return 0;
}

std::string_view ImageKeyOf(int number) noexcept {
  if (number < 1 || number > kImageCount) return {};
  return kImageKeys[static_cast<std::size_t>(number - 1)];
}

bool ImageList1_Exist(std::string_view key) noexcept { return ImageNumber(key) != 0; }
