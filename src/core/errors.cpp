#include "core/errors.h"

#include <algorithm>
#include <new>

#include "core/outside.h"

void Raise(long number, const std::string& description) { throw VbError(number, description); }

std::string VbStr(long long n) {
  std::string digits = std::to_string(n);
  return n >= 0 ? " " + digits : digits;
}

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
thread_local const ErrorPlace* gInnermostPlace = nullptr;
thread_local ErrorCapture* gInnermostCapture = nullptr;
}  // namespace

ErrorCapture::ErrorCapture() : outer_(gInnermostCapture) { gInnermostCapture = this; }

ErrorCapture::~ErrorCapture() { gInnermostCapture = outer_; }

ErrorCapture* ErrorCapture::Current() { return gInnermostCapture; }

ErrorPlace::ErrorPlace(const std::string& file, const std::string& text, long position, std::string_view name)
    : file_(file), text_(text), position_(position), name_(name), outer_(gInnermostPlace) {
  gInnermostPlace = this;
}

ErrorPlace::~ErrorPlace() { gInnermostPlace = outer_; }

const ErrorPlace* ErrorPlace::Current() { return gInnermostPlace; }

std::string ErrorPlace::Text() const {
  std::string t = file_;
  if (position_ > 0 && static_cast<std::size_t>(position_) <= text_.size() + 1) {
    const auto end = text_.begin() + (position_ - 1);
    t += ":" + std::to_string(1 + std::count(text_.begin(), end, '\n'));
  }
  if (!name_.empty()) {
    t += " (";
    t += name_;
    t += ")";
  }
  return t;
}

void Report_Error(std::string_view trace, long number, std::string_view description) {
  if (ErrorCapture* capture = gInnermostCapture) {
    capture->Add();
    return;
  }
  auto& out = outside::Current();
  outside::ErrorReport r;
  r.trace = std::string(trace);
  r.number = number;
  r.description = std::string(description);
  Quiet([&] {
    if (const ErrorPlace* place = ErrorPlace::Current()) r.where = place->Text();
  });
  r.message = ComposeErrorMessage(number, description, trace, r.where);
  try {
    out.prompts->Beep();
    out.errors->ShowError(r);
  } catch (...) {
    // A failing error window must not take the failed operation with it.
  }
}

void Report_CurrentException(std::string_view trace) {
  long number = vberr::InvalidCall;
  std::string description = "Invalid procedure call or argument";
  try {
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
  Report_Error(trace, number, description);
}
