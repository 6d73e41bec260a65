/*
 * Implements the error reporting declared in errors.h: Raise throws a VbError, and Report_Error
 * composes the window message from the trace, the description and the innermost ErrorPlace. That
 * message is counted by the innermost ErrorCapture if one is open; otherwise it goes through the
 * outermost ErrorRun, which shows only the first of each kind and logs the rest. The current
 * place, capture and run are thread-local pointers that constructors set and destructors restore,
 * so these objects must be closed in reverse order of opening on the thread that opened them.
 * DescribeCurrentException maps the exception being handled to a classic number and text.
 */
#include "core/errors.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "core/clsText.h"
#include "core/outside.h"
#include "core/walk_steps.h"

void Raise(long number, const std::string& description) { throw VbError(number, description); }

// Examples: 5 gives " 5", 0 gives " 0", -5 gives "-5".
std::string VbStr(long long n) {
  std::string digits = std::to_string(n);
  return n >= 0 ? " " + digits : digits;
}

// Number 9 with trace "T" and no place gives "Error: 9: Subscript out of range \r\n\r\n->> T".
std::string ComposeErrorMessage(long number, std::string_view description, std::string_view trace,
                                std::string_view where) {
  std::string m = "Error:";
  m += VbStr(number);
  m += ": ";
  m += description;
  m += " \r\n\r\n->> ";
  m += trace;
  if (!where.empty()) {
    m += "\r\n->> ";
    m += where;
  }
  return m;
}

namespace {
// Each head links to the object it replaced, so nested objects form a stack per thread.
thread_local const ErrorPlace* gInnermostPlace = nullptr;
thread_local ErrorCapture* gInnermostCapture = nullptr;
thread_local ErrorRun* gOutermostRun = nullptr;

// "%1" in a text replaced by n.
std::string WithNumber(std::string text, std::size_t n) {
  const std::size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
  return text;
}

// A composed message on one line: its line ends become " ".
std::string OneLine(std::string_view message) {
  std::string line;
  line.reserve(message.size());
  for (char c : message) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (!line.empty() && line.back() != ' ') line += ' ';
      continue;
    }
    line += c;
  }
  return line;
}
}  // namespace

// Only the first run on a thread becomes outermost; runs nested in it forward their counting and
// summary to it.
ErrorRun::ErrorRun() : outermost_(gOutermostRun == nullptr) {
  if (outermost_) gOutermostRun = this;
}

ErrorRun::~ErrorRun() {
  if (!outermost_) return;
  gOutermostRun = nullptr;
  // Nothing is shown when every kind came only once.
  if (heldBack_ == 0) return;
  try {
    outside::Current().prompts->Message(Summary());
  } catch (...) {
    // The closing message must not take the operation's caller with it.
  }
}

ErrorRun* ErrorRun::Current() { return gOutermostRun; }

long ErrorRun::HeldBack() const { return outermost_ ? heldBack_ : (gOutermostRun ? gOutermostRun->heldBack_ : 0); }

bool ErrorRun::FirstOfItsKind(const std::string& message) {
  if (!outermost_ && gOutermostRun) return gOutermostRun->FirstOfItsKind(message);
  // The index is the new kind's slot, used only when the message is new; the first report is shown
  // and not counted, so a kind reads "more + 1 times".
  const auto [it, first] = index_.try_emplace(message, kinds_.size());
  if (first) {
    kinds_.push_back(Kind{message, 0});
    return true;
  }
  ++kinds_[it->second].more;
  ++heldBack_;
  return false;
}

std::string ErrorRun::Summary() const {
  if (!outermost_ && gOutermostRun) return gOutermostRun->Summary();
  constexpr std::size_t kListed = 10;
  constexpr std::size_t kLineChars = 300;
  std::string text;
  std::size_t listed = 0, unlisted = 0;
  for (const Kind& k : kinds_) {
    if (k.more == 0) continue;
    // After ten listed kinds, the remaining repeated ones are only counted for the closing line.
    if (listed == kListed) {
      ++unlisted;
      continue;
    }
    ++listed;
    std::string line = OneLine(k.message);
    // A 500-character line becomes its first 297 characters plus "...", 300 in all.
    if (line.size() > kLineChars) line = line.substr(0, kLineChars - 3) + "...";
    text += "\r\n" + WithNumber(gText.TextOr(401, "%1 times:"), static_cast<std::size_t>(k.more) + 1) + " " + line;
  }
  if (listed == 0) return {};
  if (unlisted > 0) text += "\r\n" + WithNumber(gText.TextOr(402, "...and %1 more errors that came more than once."), unlisted);
  return gText.TextOr(400, "These errors came more than once and were shown once (every report is in the log):") +
         "\r\n" + text;
}

std::string CutForWindow(std::string_view text, std::size_t limit, bool* cut) {
  if (cut) *cut = false;
  if (text.size() <= limit) return std::string(text);
  if (cut) *cut = true;
  const std::string note = gText.TextOr(403, "[%1 of %2 characters are left out here; the whole text is in the log.]");
  // Room for the note with its numbers (none longer than the text's
  // length) and the empty lines around it.
  const std::size_t digits = std::to_string(text.size()).size();
  const std::size_t noteChars = note.size() + 2 * digits + 8;
  // When even the note does not fit, the text is cut at the limit with no note.
  if (noteChars >= limit) return std::string(text.substr(0, limit));
  const std::size_t room = limit - noteChars;
  // If noteChars were 100 with limit 4000, room is 3900: head 2925, tail 975.
  std::size_t head = room * 3 / 4;
  std::size_t tail = room - head;
  // No line end cut in two.
  if (head > 0 && text[head - 1] == '\r') --head;
  if (tail > 0 && text[text.size() - tail] == '\n') --tail;
  std::string filled = WithNumber(note, text.size() - head - tail);
  if (const std::size_t at = filled.find("%2"); at != std::string::npos)
    filled.replace(at, 2, std::to_string(text.size()));
  std::string out;
  out.reserve(head + tail + filled.size() + 8);
  out.append(text.substr(0, head));
  out += "\r\n\r\n" + filled + "\r\n\r\n";
  out.append(text.substr(text.size() - tail));
  return out;
}

ErrorCapture::ErrorCapture() : outer_(gInnermostCapture) { gInnermostCapture = this; }

ErrorCapture::~ErrorCapture() { gInnermostCapture = outer_; }

ErrorCapture* ErrorCapture::Current() { return gInnermostCapture; }

namespace {
const std::string& NoText() {
  static const std::string none;
  return none;
}
}  // namespace

// Places on the same string object, compared by address, share the outer place's owner, so one
// line index serves every nested place on that text.
ErrorPlace::ErrorPlace(const std::string& file, const std::string& text, long position, std::string_view name)
    : file_(file), text_(text), position_(position), name_(name), outer_(gInnermostPlace),
      owner_(outer_ && &outer_->text_ == &text ? outer_->owner_ : this) {
  gInnermostPlace = this;
}

// With no text at hand, the place is its own owner and LineOf is never asked.
ErrorPlace::ErrorPlace(const std::string& file, Line line, std::string_view name)
    : file_(file), text_(NoText()), position_(0), line_(line.number), name_(name), outer_(gInnermostPlace),
      owner_(this) {
  gInnermostPlace = this;
}

ErrorPlace::~ErrorPlace() { gInnermostPlace = outer_; }

const ErrorPlace* ErrorPlace::Current() { return gInnermostPlace; }

// The first report without a valid index counts line feeds directly; later ones build the index
// once. The index is rebuilt when the text's address or size differs from the indexed one.
long ErrorPlace::LineOf(long position) const {
  const ErrorPlace& o = *owner_;
  const std::size_t before = static_cast<std::size_t>(position - 1);  // characters before the position
  const bool current = o.indexed_ && o.indexedData_ == text_.data() && o.indexedSize_ == text_.size();
  if (!current && o.asked_++ == 0) {
    // One report: counting is cheaper than an index.
    walksteps::Add(walksteps::kErrorLine, before + 1);
    return 1 + static_cast<long>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(before), '\n'));
  }
  if (!current) {
    walksteps::Add(walksteps::kErrorLine, text_.size() + 1);
    o.lineFeeds_.clear();
    for (const char* at = text_.data(), *end = at + text_.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr; ++at)
      o.lineFeeds_.push_back(static_cast<std::size_t>(at - text_.data()));
    o.indexed_ = true;
    o.indexedData_ = text_.data();
    o.indexedSize_ = text_.size();
  }
  walksteps::Add(walksteps::kErrorLine, 1 + static_cast<std::uint64_t>(std::bit_width(o.lineFeeds_.size())));
  return 1 + static_cast<long>(std::lower_bound(o.lineFeeds_.begin(), o.lineFeeds_.end(), before) - o.lineFeeds_.begin());
}

std::string ErrorPlace::Text() const {
  std::string t = file_;
  if (line_ > 0) {
    t += ":" + std::to_string(line_);
  } else if (position_ > 0 && static_cast<std::size_t>(position_) <= text_.size() + 1) {
    t += ":" + std::to_string(LineOf(position_));
  }
  if (!name_.empty()) {
    t += " (";
    t += name_;
    t += ")";
  }
  return t;
}

void Report_Error(std::string_view trace, long number, std::string_view description) {
  // A capture takes precedence: nothing is composed, shown or logged.
  if (ErrorCapture* capture = gInnermostCapture) {
    capture->Add();
    return;
  }
  auto& out = outside::Current();
  outside::ErrorReport r;
  r.trace = std::string(trace);
  r.number = number;
  r.description = std::string(description);
  // A failure while finding the place leaves `where` empty rather than losing the report.
  Quiet([&] {
    if (const ErrorPlace* place = ErrorPlace::Current()) r.where = place->Text();
  });
  r.message = ComposeErrorMessage(number, description, trace, r.where);
  try {
    // A repeated kind is only logged, without a beep or window.
    if (ErrorRun* run = ErrorRun::Current(); run && !run->FirstOfItsKind(r.message)) {
      out.errors->Log(r.message);
      return;
    }
    out.prompts->Beep();
    out.errors->ShowError(r);
  } catch (...) {
    // A failing error window must not take the failed operation with it.
  }
}

void DescribeCurrentException(long& number, std::string& description) {
  number = vberr::InvalidCall;
  description = "Invalid procedure call or argument";
  try {
    // Rethrowing lets the handlers classify it. VbError must come before std::exception, which it
    // derives from, and so must out_of_range and overflow_error; any other exception keeps number
    // 5.
    throw;
  } catch (const VbError& e) {
    number = e.Number();
    description = e.Description();
  } catch (const std::out_of_range& e) {
    number = vberr::OutOfRange;
    description = "Subscript out of range";
  } catch (const std::overflow_error& e) {
    number = vberr::Overflow;
    description = "Overflow";
  } catch (const std::bad_alloc&) {
    number = vberr::OutOfMemory;
    description = "Out of memory";
  } catch (const std::exception& e) {
    description = e.what();
  } catch (...) {
  }
}

void Report_CurrentException(std::string_view trace) {
  long number = vberr::InvalidCall;
  std::string description;
  DescribeCurrentException(number, description);
  Report_Error(trace, number, description);
}
