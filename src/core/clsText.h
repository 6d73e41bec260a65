#pragma once
// The language text table: every caption, tooltip and message of the
// windows is looked up by number. Line n of the language file
// <program folder>/Languages/<Language>.txt is text number n; a number that
// file gives no text for (past its end, or an empty line) is answered from
// the English file, and failing that from the English texts built into the
// program (Languages/english.txt as it was when the program was built), so
// that no caption is left empty when a language file is missing.
#include <cstdint>
#include <string>
#include <vector>

class clsText {
 public:
  clsText() = default;

  // The language's name, which is also the file's base name ("english").
  // Setting it only stores the name; SetLanguage loads the file.
  const std::string& Language() const { return language_; }
  void Language(const std::string& name) { language_ = name; }

  // Loads the file of the current Language ("english" when none is set).
  // A file of k lines gives texts 1 to k, and the English file the texts
  // past k. A file that is missing, empty, larger than kMaxOwnFileBytes or
  // shorter than the program's longest language file is said once (a
  // message): the English texts stand in for what it lacks, the built-in
  // ones where the English file is missing too.
  void SetLanguage();

  // Text number n: the language file's, else the English file's, else the
  // built-in English text; "" for 0 and for numbers none of them gives. A
  // negative n is an error to the caller (subscript out of range).
  std::string TextNr(long n) const;
  // Text number n, or fallback when the table has no text under it (no
  // language file loaded, or an older file without that line).
  std::string TextOr(long n, const std::string& fallback) const;

  // The last text number the loaded files answer (the built-in texts not
  // counted).
  long Count() const;

  // Built-in English text number n; "" for 0 and past its last line.
  static std::string BuiltIn(long n);
  // The number of built-in English texts (lines).
  static long BuiltInCount();

 private:
  // The lines of one language file: its bytes and where each line starts
  // (line k at starts[k - 1]; it ends at the next CR or LF).
  struct Lines {
    std::string bytes;
    std::vector<std::uint32_t> starts;
    long Count() const { return static_cast<long>(starts.size()); }
    std::string Line(long k) const;
    static Lines Split(std::string bytes);
  };

  // The built-in English texts, split once.
  static const Lines& BuiltInLines();

  std::string language_;
  Lines texts_;     // the language's own file
  Lines english_;   // the English file, for what texts_ lacks (empty for English itself)
  std::string said_;  // the file last said to be incomplete, so that it is said once
};

// The program's text table; the start routine and the options window set
// its language.
extern clsText gText;
