#pragma once
// The language text table: every caption, tooltip and message of the
// windows is looked up by number. Line n of the language file
// <program folder>/Languages/<Language>.txt is text number n; a number past
// the end of that file is answered from the English file.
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
  // message): the English texts stand in for what it lacks; when there is
  // no English text either (the English file itself is missing or empty),
  // the table keeps what it held.
  void SetLanguage();

  // Text number n; "" for 0 and for numbers past the last line of both
  // files. A negative n is an error to the caller (subscript out of range).
  std::string TextNr(long n) const;
  // Text number n, or fallback when the table has no text under it (no
  // language file loaded, or an older file without that line).
  std::string TextOr(long n, const std::string& fallback) const;

  // The last text number answered.
  long Count() const;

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

  std::string language_;
  Lines texts_;     // the language's own file
  Lines english_;   // the English file, for the numbers past texts_ (empty for English itself)
  std::string said_;  // the file last said to be incomplete, so that it is said once
};

// The program's text table; the start routine and the options window set
// its language.
extern clsText gText;
