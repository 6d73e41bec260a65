#pragma once
// The language text table: every caption, tooltip and message of the
// windows is looked up by number. Line n of the language file
// <program folder>/Languages/<Language>.txt is text number n.
#include <string>
#include <vector>

class clsText {
 public:
  clsText() : texts_(1) {}

  // The language's name, which is also the file's base name ("english").
  // Setting it only stores the name; SetLanguage loads the file.
  const std::string& Language() const { return language_; }
  void Language(const std::string& name) { language_ = name; }

  // Loads the file of the current Language ("english" when none is set).
  // A missing file leaves the table as it was; a file of k lines overwrites
  // texts 1 to k and cuts the table to k texts; an empty file changes
  // nothing.
  void SetLanguage();

  // Text number n; "" for 0 and for numbers past the last line. A negative
  // n is an error to the caller (subscript out of range).
  std::string TextNr(long n) const;
  // Text number n, or fallback when the table has no text under it (no
  // language file loaded, or an older file without that line).
  std::string TextOr(long n, const std::string& fallback) const;

  // The last text number.
  long Count() const { return static_cast<long>(texts_.size()) - 1; }

 private:
  std::string language_;
  std::vector<std::string> texts_;  // [0] stays ""
};

// The program's text table; the start routine and the options window set
// its language.
extern clsText gText;
