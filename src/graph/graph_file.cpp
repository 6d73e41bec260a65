#include "graph/graph_file.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <functional>
#include <vector>

#include "core/decimal_value.h"
#include "model/clsProjekt.h"
#include "model/namespaces.h"

namespace graphfile {

namespace {

bool Skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// A whole number in base 16 or 8 from its digits (blanks skipped).
double RadixNumber(std::string_view s, std::size_t i, int base) {
  double v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (Skipped(c)) continue;
    int d = -1;
    if (Digit(c)) d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0 || d >= base) break;
    v = v * base + d;
  }
  return v;
}

// The code paths that have their box: an open-addressed table (linear
// probing) of the boxes' numbers with their paths' hashes, in one block.
class PathSet {
 public:
  explicit PathSet(const std::vector<Box>& boxes) : boxes_(boxes), slots_(16) {}
  // Files the path that the box `index` is about to get, unless a box has
  // it already: true when it was filed.
  bool Insert(std::string_view path, std::uint32_t index) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::uint64_t h = std::hash<std::string_view>{}(path);
    for (std::size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& s = slots_[i];
      if (s.index == kFree) {
        s = Slot{h, index};
        ++used_;
        return true;
      }
      if (s.hash == h && boxes_[s.index].CodePath == path) return false;
    }
  }

 private:
  static constexpr std::uint32_t kFree = 0xFFFFFFFFu;
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t index = kFree;
  };
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old) {
      if (s.index == kFree) continue;
      std::size_t i = s.hash & (slots_.size() - 1);
      while (slots_[i].index != kFree) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = s;
    }
  }
  const std::vector<Box>& boxes_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

double Val(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && Skipped(s[i])) ++i;
  if (i + 1 < s.size() && s[i] == '&') {
    const char r = s[i + 1];
    if (r == 'h' || r == 'H') return RadixNumber(s, i + 2, 16);
    if (r == 'o' || r == 'O') return RadixNumber(s, i + 2, 8);
  }
  // The number's characters without the blanks, as strtod reads them.
  std::string num;
  bool digits = false, dot = false, exponent = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (Skipped(c)) continue;
    if ((c == '+' || c == '-') && num.empty()) {
      num += c;
    } else if (Digit(c)) {
      digits = true;
      num += c;
    } else if (c == '.' && !dot && !exponent) {
      dot = true;
      num += c;
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exponent) {
      // An exponent counts only when digits follow (a sign between them).
      std::size_t j = i + 1;
      std::string exp = "e";
      while (j < s.size() && Skipped(s[j])) ++j;
      if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
      while (j < s.size() && Skipped(s[j])) ++j;
      if (j >= s.size() || !Digit(s[j])) break;
      exponent = true;
      num += exp;
      i = j - 1;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  // Read without a locale (and without a "+" sign).
  const bool negative = num[0] == '-';
  const std::size_t from = (num[0] == '-' || num[0] == '+') ? 1 : 0;
  const double v = DecimalValue(std::string_view(num).substr(from));
  return negative ? -v : v;
}

std::string NumberText(float value) {
  // to_chars knows no locale: "." whatever the user's settings.
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::general, 7);
  std::string s(buf, r.ptr);
  for (char& ch : s)
    if (ch == 'e') ch = 'E';
  if (s == "-0") s = "0";
  return s;
}

std::string GraphFileText(const GraphModel& graph) {
  std::string out = "Version=1\r\n";
  for (const ctlGraphObj* b : graph.Boxes()) {
    out += "BEGIN:\r\n";
    out += "CodePath=" + b->CodePath() + "\r\n";
    out += "Left=" + NumberText(b->Left()) + "\r\n";
    out += "Top=" + NumberText(b->Top()) + "\r\n";
    out += "END:\r\n";
  }
  return out;
}

Content Parse(std::string_view bytes) {
  Content c;
  if (bytes.empty()) {
    c.problem = Problem::Empty;
    return c;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    c.problem = Problem::Binary;
    return c;
  }
  // The working values, kept from record to record: the code path last
  // read (a view into the text) and whether it may still make a box, and
  // the left last read.
  std::string_view path;
  bool pathOpen = false;
  float left = 0;
  // The code paths that have their box: one look-up for each box made.
  PathSet boxed(c.boxes);
  bool openRecord = false, cutInBegin = false, emptyGraph = false;
  std::size_t pos = 0;
  for (long lineNr = 1; pos < bytes.size(); ++lineNr) {
    const std::size_t end = bytes.find_first_of("\r\n", pos);
    std::string_view line;
    bool ended = true;
    if (end == std::string_view::npos) {
      line = bytes.substr(pos);
      pos = bytes.size();
      ended = false;
    } else {
      line = bytes.substr(pos, end - pos);
      pos = end + 1;
      if (bytes[end] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
    const std::string_view bare = TrimRight(line);
    if (lineNr == 1) {  // never a record, whatever it holds
      emptyGraph = bare == "Version=1";
      continue;
    }
    if (!bare.empty()) emptyGraph = false;
    if (bare == "BEGIN:") openRecord = true;
    if (bare == "END:") openRecord = false;
    // The last line, without its end, cut inside "BEGIN:".
    if (!ended && !bare.empty() && bare.size() < 6 && std::string_view("BEGIN:").substr(0, bare.size()) == bare)
      cutInBegin = true;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    if (key == "CodePath") {
      path = value;
      pathOpen = !value.empty();
    } else if (key == "Left" || key == "Top") {
      const double v = Val(value);
      if (!(std::fabs(v) <= std::numeric_limits<float>::max())) {
        c.problem = Problem::BadNumber;
        c.boxes.clear();
        return c;
      }
      if (key == "Left") {
        left = static_cast<float>(v);
      } else if (pathOpen) {
        if (boxed.Insert(path, static_cast<std::uint32_t>(c.boxes.size())))
          c.boxes.push_back(Box{std::string(path), left, static_cast<float>(v)});
        pathOpen = false;
      }
    }
  }
  if (openRecord || cutInBegin) {
    c.problem = Problem::Truncated;
    c.boxes.clear();
    return c;
  }
  c.EmptyGraph = emptyGraph && c.boxes.empty();
  return c;
}

Content Read(const std::string& path) {
  namespace fs = std::filesystem;
  Content c;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    c.problem = Problem::Unreadable;
    return c;
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    c.problem = Problem::Unreadable;
    return c;
  }
  if (size > kMaxFileBytes) {
    c.problem = Problem::TooLarge;
    return c;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    c.problem = Problem::Unreadable;
    return c;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (in.gcount() != static_cast<std::streamsize>(size)) {
    c.problem = Problem::Unreadable;
    return c;
  }
  return Parse(bytes);
}

Matched Match(const Content& content) {
  Matched m;
  m.found.reserve(content.boxes.size());
  for (const Box& b : content.boxes) {
    clsCodeObject* obj = gProjekt ? GetObjectFromCodePath(b.CodePath) : nullptr;
    if (obj) m.found.push_back(Placement{obj, b.Left, b.Top});
    else ++m.leftOut;
  }
  return m;
}

void Place(GraphModel& graph, const Matched& matched) {
  for (const Placement& p : matched.found) graph.GraphObjCreate(p.Object, p.Left, p.Top, false);
}

}  // namespace graphfile
