#pragma once
// Error reporting. An operation that can fail guards each of its steps with
// Trap: a failing step is reported through the error sink with the
// operation's trace string ("clsModul: Read_MyCodeName") and the operation
// goes on with its next step. Small accessors raise VbError and let the
// caller's trap report it.
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Classic run-time error numbers used across the program.
namespace vberr {
inline constexpr long InvalidCall = 5;      // invalid procedure call or argument
inline constexpr long Overflow = 6;
inline constexpr long OutOfMemory = 7;
inline constexpr long OutOfRange = 9;       // subscript out of range
inline constexpr long TypeMismatch = 13;
inline constexpr long FileNotFound = 53;
inline constexpr long PathNotFound = 76;
inline constexpr long ObjectMissing = 91;   // object variable not set
inline constexpr long DuplicateKey = 457;
}  // namespace vberr

class VbError : public std::runtime_error {
 public:
  VbError(long number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  long Number() const { return number_; }
  std::string Description() const { return what(); }
 private:
  long number_;
};

[[noreturn]] void Raise(long number, const std::string& description);

// A number as the classic Str conversion writes it: a leading blank for zero
// and positive numbers, "-" for negative ones.
std::string VbStr(long long n);

// The error window's message: "Error:" Str(number) ": " description " "
// CR LF CR LF "->> " trace, and when `where` is not empty CR LF "->> " where.
std::string ComposeErrorMessage(long number, std::string_view description, std::string_view trace,
                                std::string_view where = {});

// Where the running operation works, named in the error text after the
// trace: a module's file and, within it, the line of the procedure or
// statement in hand. A driver opens one per module, an inner loop one per
// procedure; the innermost open place is named. Cheap to open (it keeps
// references to the module's strings, which must outlive it and stay
// unchanged while it is open); the line is found only when an error is
// reported. The outermost open place on a text keeps the line starts of
// that text once a second report asks for a line in it, so that thousands
// of reports in one module find their lines by binary search instead of
// counting the line ends from the text's start each.
class ErrorPlace {
 public:
  // `text` is the module's text as read (CR LF line ends); `position` a
  // 1-based position in it (0: the module as a whole); `name` what stands
  // there (a procedure's name), or empty.
  ErrorPlace(const std::string& file, const std::string& text, long position = 0, std::string_view name = {});
  // A place named by its line number (1-based) in a file whose text is not
  // at hand.
  struct Line {
    long number;
  };
  ErrorPlace(const std::string& file, Line line, std::string_view name = {});
  ~ErrorPlace();
  ErrorPlace(const ErrorPlace&) = delete;
  ErrorPlace& operator=(const ErrorPlace&) = delete;

  // "file:line (name)", "file:line" or "file".
  std::string Text() const;
  // The innermost open place; null when none is open.
  static const ErrorPlace* Current();

 private:
  // The 1-based line of a 1-based position of text_ (at most its size + 1).
  long LineOf(long position) const;

  const std::string& file_;
  const std::string& text_;
  long position_;
  long line_ = 0;  // given by number; 0: found from position_
  std::string_view name_;
  const ErrorPlace* outer_;
  // The outermost open place on the same text: it keeps the line index.
  const ErrorPlace* owner_;
  // The owner's: the positions of text_'s line feeds, for the text they
  // were taken from (its characters' address and its size), and how many
  // lines were asked for before they were taken.
  mutable std::vector<std::size_t> lineFeeds_;
  mutable const char* indexedData_ = nullptr;
  mutable std::size_t indexedSize_ = 0;
  mutable bool indexed_ = false;
  mutable long asked_ = 0;
};

// While one is open on a thread, the errors reported on that thread are
// counted instead of shown: work done ahead on a helper thread uses it to
// learn whether anything went wrong, and leaves the messages to the run
// that the user sees.
class ErrorCapture {
 public:
  ErrorCapture();
  ~ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;
  long Count() const { return count_; }
  void Add() { ++count_; }
  // The innermost capture open on this thread; null when none is open.
  static ErrorCapture* Current();

 private:
  long count_ = 0;
  ErrorCapture* outer_;
};

// One long operation (a load, the structure pass, the tree build, the
// clearing and the call analysis, the graph's chains: each run of the
// progress window) shows an error that comes again once. While a run is
// open on a thread, the first report of each kind goes to the error window
// and the later ones of that kind go only to the log, counted. A kind is
// one composed message: the same trace, number, description and place in
// hand. When the run ends, one message (through the prompts) says how
// often each error that came more than once came. A run opened inside
// another joins it: the outermost one counts and says.
class ErrorRun {
 public:
  ErrorRun();
  ~ErrorRun();
  ErrorRun(const ErrorRun&) = delete;
  ErrorRun& operator=(const ErrorRun&) = delete;

  // The reports held back so far (of the outermost run).
  long HeldBack() const;
  // The closing message: each error that came more than once and how
  // often it came (the first ten, each on one line of bounded length); ""
  // when none.
  std::string Summary() const;
  // The outermost run open on this thread; null when none is open.
  static ErrorRun* Current();
  // Whether a report with this composed message is to be shown (its
  // kind's first); counts it otherwise.
  bool FirstOfItsKind(const std::string& message);

 private:
  struct Kind {
    std::string message;
    long more = 0;  // reports held back
  };
  bool outermost_;
  std::unordered_map<std::string, std::size_t> index_;  // message -> kinds_
  std::vector<Kind> kinds_;                               // in the order first met
  long heldBack_ = 0;
};

// The most characters of a text that the error window shows.
inline constexpr std::size_t kErrorWindowChars = 4000;

// A text of at most `limit` characters for a window: a longer one keeps its
// start and its end (where the trace names the place in hand), with a note
// between them saying how much was left out and that the whole text is in
// the log. Sets *cut when it cut.
std::string CutForWindow(std::string_view text, std::size_t limit, bool* cut = nullptr);

// Beeps and shows the error through the installed error sink; returns when
// the user chose to go on. Within an ErrorRun, a report of a kind already
// shown goes to the sink's log instead, without a beep.
void Report_Error(std::string_view trace, long number, std::string_view description);

// Reports the exception being handled (call inside a catch block only).
void Report_CurrentException(std::string_view trace);

// The classic number and the description of the exception being handled,
// as Report_CurrentException reports them (call inside a catch block only).
void DescribeCurrentException(long& number, std::string& description);

// Runs one step under a trap: a failure is reported with the trace string
// and swallowed. Answers whether the step completed.
template <class F>
bool Trap(std::string_view trace, F&& step) noexcept {
  try {
    step();
    return true;
  } catch (...) {
    Report_CurrentException(trace);
    return false;
  }
}

// Runs a step and swallows any failure without a report (for the few
// operations that answer a default instead).
template <class F>
bool Quiet(F&& step) noexcept {
  try {
    step();
    return true;
  } catch (...) {
    return false;
  }
}
