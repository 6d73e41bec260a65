/*
 * Evaluates conditional-compilation conditions written in a small VBScript-like expression
 * language. Lex turns text into tokens that always end with an End token. Parser walks them by
 * precedence and emits postfix instructions. Run evaluates those instructions on a value stack
 * against a map of variables, using the operator helpers that model the language's typing and Null
 * rules. clsCondScript keeps that map, filled by "name = expression" statements and read by Eval.
 * IfConditions runs a module's constants and then the global ones once, keeps their failures, and
 * for each condition re-reports those failures before turning the condition's value into true or
 * false through Decide.
 */
#include "core/ifeval.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>

#include "core/errors.h"
#include "core/text1252.h"
#include "core/walk_steps.h"

namespace condeval {
namespace {

// ---------------------------------------------------------------- errors

[[noreturn]] void SyntaxError() { Raise(1002, "Syntax error"); }
// Each helper raises with the number and text shown and never returns, so a caller can end any
// non-void path with one of them.
[[noreturn]] void ExpectedParen() { Raise(1006, "Expected ')'"); }
[[noreturn]] void ExpectedEnd() { Raise(1025, "Expected end of statement"); }
[[noreturn]] void TypeMismatch() { Raise(vberr::TypeMismatch, "Type mismatch"); }
[[noreturn]] void Overflow() { Raise(vberr::Overflow, "Overflow"); }
[[noreturn]] void DivisionByZero() { Raise(11, "Division by zero"); }
[[noreturn]] void InvalidNull() { Raise(94, "Invalid use of Null"); }
[[noreturn]] void InvalidCall() { Raise(vberr::InvalidCall, "Invalid procedure call or argument"); }
[[noreturn]] void TooDeep() { Raise(28, "Out of stack space"); }

// These are the Integer and Long ranges that Whole, RoundToLong and LogicOperand check against.
constexpr long long kIntMin = -32768, kIntMax = 32767;
constexpr long long kLongMin = -2147483648LL, kLongMax = 2147483647LL;

// ---------------------------------------------------------------- values


double AsDouble(const Value& v) { return v.type == VType::Double ? v.d : static_cast<double>(v.i); }

// Both infinity and NaN count as overflow, so for example 1E308 * 10 raises instead of yielding a
// value.
Value CheckedDouble(double x) {
  if (!std::isfinite(x)) Overflow();
  return Value::Dbl(x);
}

// A whole number in the narrowest of Integer (when allowed) and Long, or a
// Double when it leaves the Long range.
Value Whole(long long n, bool integerAllowed) {
  // Example: Whole(40000, true) gives a Long because 40000 is above 32767; Whole(3000000000, true)
  // gives a Double.
  if (integerAllowed && n >= kIntMin && n <= kIntMax) return Value::Int(n);
  if (n >= kLongMin && n <= kLongMax) return Value::Lng(n);
  return Value::Dbl(static_cast<double>(n));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits in a radix as one unsigned value; false on a bad digit or more
// than 32 bits.
bool ParseRadix(std::string_view digits, int radix, unsigned long long& out) {
  // Each step is checked before the next multiplication, so out stays below 2^36 and cannot wrap.
  // "100000000" in hex fails at its ninth digit.
  if (digits.empty()) return false;
  out = 0;
  for (char c : digits) {
    int d;
    char l = Lower1252(c);
    if (IsDigit(l)) d = l - '0';
    else if (l >= 'a' && l <= 'f') d = l - 'a' + 10;
    else return false;
    if (d >= radix) return false;
    out = out * radix + d;
    if (out > 0xFFFFFFFFULL) return false;
  }
  return true;
}

// A hexadecimal or octal literal's value: up to 16 bits an Integer (so
// &hFFFF is -1), up to 32 bits a Long.
Value RadixValue(unsigned long long u) {
  // The low bits are reinterpreted as signed: 0x8000 becomes -32768, 0x10000 becomes the Long
  // 65536, and 0xFFFFFFFF becomes the Long -1.
  if (u <= 0xFFFF) return Value::Int(static_cast<int16_t>(static_cast<uint16_t>(u)));
  return Value::Lng(static_cast<int32_t>(static_cast<uint32_t>(u)));
}

// A text as a number, the way the engine converts a string in arithmetic:
// blanks around it, an optional sign, then &h / &o digits or a decimal
// number with point and exponent; the whole text must be used.
bool TextToDouble(std::string_view t, double& out) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  // The sign is applied after the value is read, so "-&h10" gives -16 and "-&hFFFF" gives 1,
  // because &hFFFF alone is -1.
  bool neg = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    neg = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return false;
  if (t.size() > 2 && t[0] == '&') {
    char k = Lower1252(t[1]);
    unsigned long long u;
    if ((k == 'h' && ParseRadix(t.substr(2), 16, u)) || (k == 'o' && ParseRadix(t.substr(2), 8, u))) {
      double v = AsDouble(RadixValue(u));
      out = neg ? -v : v;
      return true;
    }
    return false;
  }
  // Only a digit or a point followed by a digit may start the number, so from_chars never gets to
  // read words such as "inf" or "nan".
  if (!IsDigit(t[0]) && !(t[0] == '.' && t.size() > 1 && IsDigit(t[1]))) return false;
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // A trailing rest makes the whole text fail: "12abc" is not a number here, unlike in
  // LeadingNumber.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
  out = neg ? -v : v;
  return true;
}

// A text as True / False for the logical operators: a number is true when
// not 0, else the words True and False.
bool TextToBool(const std::string& t) {
  // Numeric text wins first, so "0" is false and " 2 " is true. Only text that is not a number is
  // compared, trimmed and in lower case, with the two words. Anything else is a type mismatch.
  double d;
  if (TextToDouble(t, d)) return d != 0;
  std::string l = LCase(t);
  while (!l.empty() && IsBlank(l.front())) l.erase(0, 1);
  while (!l.empty() && IsBlank(l.back())) l.pop_back();
  if (l == "true") return true;
  if (l == "false") return false;
  TypeMismatch();
}

// Operand of + - * and unary -: Empty is 0, Booleans are Integers, a string
// is converted to a Double.
Value Arith(const Value& v) {
  // Integer, Long and Double pass unchanged. A string becomes a Double even when it holds a whole
  // number, so "1" + 2 yields the Double 3.
  switch (v.type) {
    case VType::Empty: return Value::Int(0);
    case VType::Boolean: return Value::Int(v.i);
    case VType::String: {
      double d;
      if (!TextToDouble(v.s, d)) TypeMismatch();
      return Value::Dbl(d);
    }
    default: return v;
  }
}

// A Double rounded to a Long (halves to the even neighbour).
long long RoundToLong(double x) {
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  double r = std::nearbyint(x);
  // The negated test also sends NaN to Overflow, since every comparison with NaN is false.
  if (!(r >= static_cast<double>(kLongMin) && r <= static_cast<double>(kLongMax))) Overflow();
  return static_cast<long long>(r);
}

// Operand of \ and Mod: a whole number and whether it is of Integer rank.
long long Integral(const Value& v, bool& integerRank) {
  switch (v.type) {
    case VType::Empty: integerRank = true; return 0;
    case VType::Boolean:
    case VType::Integer: integerRank = true; return v.i;
    case VType::Long: integerRank = false; return v.i;
    case VType::Double: integerRank = false; return RoundToLong(v.d);
    case VType::String: {
      double d;
      if (!TextToDouble(v.s, d)) TypeMismatch();
      integerRank = false;
      return RoundToLong(d);
    }
    // Any other type, such as Null, is a type mismatch here; IntDivMod checks Null before it calls
    // this.
    default: TypeMismatch();
  }
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3, and 1E20 prints as
// "1E+20" after the exponent letter is raised.
std::string DoubleText(double x) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

// ---------------------------------------------------------------- operators

enum class Op {
  // PushConst and PushVar push one value, Neg and Not replace the top, Call and Member raise when
  // run, and every other code pops two operands and pushes one.
  PushConst, PushVar, Neg, Not, Pow, Mul, Div, IntDiv, Mod, Add, Sub, Cat,
  Eq, Ne, Lt, Gt, Le, Ge, Is, And, Or, Xor, Eqv, Imp, Call, Member
};

// Null wins over everything. A string joined with a string or with Empty is concatenated; any
// other mix is numeric. Example: Integer 30000 + 30000 gives the Long 60000, and "1" + 2 gives the
// Double 3.
Value Add(const Value& a, const Value& b) {
  if (a.type == VType::Null || b.type == VType::Null) return Value::Null();
  bool as = a.type == VType::String, bs = b.type == VType::String;
  if ((as && (bs || b.type == VType::Empty)) || (bs && a.type == VType::Empty))
    return Value::Str(a.s + b.s);
  Value x = Arith(a), y = Arith(b);
  if (x.type == VType::Double || y.type == VType::Double) return CheckedDouble(AsDouble(x) + AsDouble(y));
  bool integer = x.type == VType::Integer && y.type == VType::Integer;
  return Whole(x.i + y.i, integer);
}

Value SubMul(const Value& a, const Value& b, bool multiply) {
  if (a.type == VType::Null || b.type == VType::Null) return Value::Null();
  Value x = Arith(a), y = Arith(b);
  if (x.type == VType::Double || y.type == VType::Double)
    return CheckedDouble(multiply ? AsDouble(x) * AsDouble(y) : AsDouble(x) - AsDouble(y));
  bool integer = x.type == VType::Integer && y.type == VType::Integer;
  return Whole(multiply ? x.i * y.i : x.i - y.i, integer);  // |x|,|y| < 2^31: no wrap
}

// The result is always a Double, even for 6 / 3. 0 / 0 is reported as Overflow, and any other
// value divided by 0 is reported as division by zero.
Value Divide(const Value& a, const Value& b) {
  if (a.type == VType::Null || b.type == VType::Null) return Value::Null();
  double x = AsDouble(Arith(a)), y = AsDouble(Arith(b));
  if (y == 0) {
    if (x == 0) Overflow();
    DivisionByZero();
  }
  return CheckedDouble(x / y);
}

Value IntDivMod(const Value& a, const Value& b, bool mod) {
  if (a.type == VType::Null || b.type == VType::Null) return Value::Null();
  bool ia, ib;
  long long x = Integral(a, ia), y = Integral(b, ib);
  if (y == 0) DivisionByZero();
  long long r = mod ? x % y : x / y;
  if (r < kLongMin || r > kLongMax) Overflow();
  return Whole(r, ia && ib);
}

// A negative base with a fractional exponent, or 0 raised to a negative power, is an invalid call.
// Every other result is a Double that goes through the overflow check.
Value Power(const Value& a, const Value& b) {
  if (a.type == VType::Null || b.type == VType::Null) return Value::Null();
  double x = AsDouble(Arith(a)), y = AsDouble(Arith(b));
  if ((x < 0 && y != std::floor(y)) || (x == 0 && y < 0)) InvalidCall();
  return CheckedDouble(std::pow(x, y));
}

// Negating the Integer -32768 gives the Long 32768 through Whole.
Value Negate(const Value& a) {
  if (a.type == VType::Null) return Value::Null();
  Value x = Arith(a);
  Value r = x.type == VType::Double ? Value::Dbl(-x.d) : Whole(-x.i, x.type == VType::Integer);
  // The literal flag survives the sign, so "-1" still counts as a number literal in a mixed
  // comparison.
  r.hard = a.hard;
  return r;
}

// Null on one side acts as an empty text: Null & "a" is "a", and only Null & Null stays Null.
Value Concat(const Value& a, const Value& b) {
  if (a.type == VType::Null && b.type == VType::Null) return Value::Null();
  std::string s = a.type == VType::Null ? std::string() : ToText(a);
  s += b.type == VType::Null ? std::string() : ToText(b);
  return Value::Str(std::move(s));
}

// -1, 0, 1; Null answers through isNull.
int Compare(const Value& a, const Value& b, bool& isNull) {
  // Null on either side makes the comparison's result Null; the returned 0 is then ignored by
  // Comparison.
  isNull = a.type == VType::Null || b.type == VType::Null;
  if (isNull) return 0;
  auto cmpNum = [](double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); };
  auto cmpText = [](const std::string& x, const std::string& y) {
    int c = x.compare(y);  // byte order, as a binary comparison
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  };
  bool ae = a.type == VType::Empty, be = b.type == VType::Empty;
  bool as = a.type == VType::String, bs = b.type == VType::String;
  if (ae && be) return 0;
  if (ae) return bs ? cmpText(std::string(), b.s) : cmpNum(0, AsDouble(b));
  if (be) return as ? cmpText(a.s, std::string()) : cmpNum(AsDouble(a), 0);
  if (as && bs) return cmpText(a.s, b.s);
  if (!as && !bs) return cmpNum(AsDouble(a), AsDouble(b));
  // A number meets a string: a number literal makes it a numeric comparison,
  // a string literal a text comparison; two variables order every number
  // before every string.
  const Value& num = as ? b : a;
  const Value& str = as ? a : b;
  // Example: the literal 10 against a variable holding "9" compares the numbers 10 and 9 and gives
  // 1. A variable holding 10 against the literal "9" compares the texts "10" and "9" and gives -1.
  int sign = as ? -1 : 1;  // result for (num, str) order, flipped when str is left
  if (num.hard) {
    double d;
    if (!TextToDouble(str.s, d)) TypeMismatch();
    return sign * cmpNum(AsDouble(num), d);
  }
  if (str.hard) return sign * cmpText(ToText(num), str.s);
  return sign * -1;
}

Value Comparison(Op op, const Value& a, const Value& b) {
  // Is needs objects, and no value here is an object, so it always raises.
  if (op == Op::Is) Raise(424, "Object required");
  bool isNull;
  int c = Compare(a, b, isNull);
  if (isNull) return Value::Null();
  switch (op) {
    case Op::Eq: return Value::Bool(c == 0);
    case Op::Ne: return Value::Bool(c != 0);
    case Op::Lt: return Value::Bool(c < 0);
    case Op::Gt: return Value::Bool(c > 0);
    case Op::Le: return Value::Bool(c <= 0);
    default: return Value::Bool(c >= 0);
  }
}

// Result kind of a logical operator: Boolean when both sides are Booleans
// or texts, otherwise Integer unless a Long or Double takes it to Long.
enum class LogicKind { Boolean, Integer, Long };

// Empty and Integer give Integer; Null never reaches this except as the other side of a Null
// operation.
LogicKind KindOf(const Value& v) {
  switch (v.type) {
    case VType::Boolean:
    case VType::String: return LogicKind::Boolean;
    case VType::Long:
    case VType::Double: return LogicKind::Long;
    default: return LogicKind::Integer;
  }
}

// A string under a numeric kind is first tried as a number and rounded. Only text that is not a
// number falls back to True / False as -1 / 0.
long long LogicOperand(const Value& v, LogicKind kind) {
  if (kind == LogicKind::Boolean) {
    if (v.type == VType::String) return TextToBool(v.s) ? -1 : 0;
    return v.i;
  }
  long long n;
  switch (v.type) {
    case VType::Empty: n = 0; break;
    case VType::Boolean:
    case VType::Integer:
    case VType::Long: n = v.i; break;
    case VType::Double: n = RoundToLong(v.d); break;
    case VType::String: {
      double d;
      if (TextToDouble(v.s, d)) n = RoundToLong(d);
      else n = TextToBool(v.s) ? -1 : 0;
      break;
    }
    default: TypeMismatch();
  }
  // Under Integer kind the operand must fit 16 bits: 1 And "40000" raises Overflow instead of
  // widening.
  if (kind == LogicKind::Integer && (n < kIntMin || n > kIntMax)) Overflow();
  return n;
}

// The value is cut to 16 or 32 bits, so ~x of a small number stays in range; for example ~0 is -1.
Value LogicResult(long long n, LogicKind kind) {
  if (kind == LogicKind::Boolean) return Value::Bool(n != 0);
  if (kind == LogicKind::Integer) return Value::Int(static_cast<int16_t>(n));
  return Value::Lng(static_cast<int32_t>(n));
}

Value Logic(Op op, const Value& a, const Value& b) {
  bool an = a.type == VType::Null, bn = b.type == VType::Null;
  if (an || bn) {
    // Xor and Eqv with any Null are Null. And with Null is false only when the other side is
    // exactly 0, and Or is true only when it is exactly -1. So 1 Or Null stays Null.
    if (op == Op::Xor || op == Op::Eqv || (an && bn)) return Value::Null();
    const Value& o = an ? b : a;
    LogicKind k = KindOf(o);
    long long n = LogicOperand(o, k);
    switch (op) {
      case Op::And: return n == 0 ? LogicResult(0, k) : Value::Null();
      case Op::Or: return n == -1 ? LogicResult(-1, k) : Value::Null();
      default:  // Imp: False Imp Null and Null Imp True hold
        if ((bn && n == 0) || (an && n == -1)) return LogicResult(-1, k);
        return Value::Null();
    }
  }
  LogicKind ka = KindOf(a), kb = KindOf(b);
  // Long beats Integer, which beats Boolean. Example: 12 And 10 is the Integer 8, and 12 And 10.4
  // is the Long 8.
  LogicKind k = (ka == LogicKind::Long || kb == LogicKind::Long)         ? LogicKind::Long
                : (ka == LogicKind::Integer || kb == LogicKind::Integer) ? LogicKind::Integer
                                                                         : LogicKind::Boolean;
  long long x = LogicOperand(a, k), y = LogicOperand(b, k);
  long long r;
  switch (op) {
    case Op::And: r = x & y; break;
    case Op::Or: r = x | y; break;
    case Op::Xor: r = x ^ y; break;
    case Op::Eqv: r = ~(x ^ y); break;
    // Imp is computed as (Not x) Or y bit by bit.
    default: r = ~x | y; break;
  }
  return LogicResult(r, k);
}

// Empty negates like 0 to the Integer -1. A Double or numeric text is rounded and gives a Long;
// other text is read as True or False and gives a Boolean.
Value LogicNot(const Value& a) {
  switch (a.type) {
    case VType::Null: return Value::Null();
    case VType::Boolean: return Value::Bool(a.i == 0);
    case VType::Empty: return Value::Int(-1);
    case VType::Integer: return Value::Int(~a.i);
    case VType::Long: return Value::Lng(~a.i);
    case VType::Double: return Value::Lng(~RoundToLong(a.d));
    default: {
      double d;
      if (TextToDouble(a.s, d)) return Value::Lng(~RoundToLong(d));
      return Value::Bool(!TextToBool(a.s));
    }
  }
}

// ---------------------------------------------------------------- lexer

enum class TK { Num, Str, Ident, Op, Sep, End };

// Num and Str tokens carry their value with the literal flag set. Ident and Op tokens carry text,
// and Sep and End carry nothing.
struct Token {
  TK kind = TK::End;
  std::string text;  // identifier (lower case) or operator
  Value value;       // literal
};

// ASCII letters count, as do bytes from 0xC0 up except two, and seven single bytes below 0xA0.
bool IsIdentStart(char ch) {
  unsigned char c = static_cast<unsigned char>(ch);
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c >= 0xC0) return c != 0xD7 && c != 0xF7;
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}
bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c) || c == '_'; }

// Blanks are skipped between tokens. A colon or a line break becomes a statement separator, and
// any byte that fits no token raises "Invalid character".
std::vector<Token> Lex(std::string_view s) {
  std::vector<Token> out;
  size_t i = 0, n = s.size();
  while (i < n) {
    char c = s[i];
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    Token t;
    if (c == ':' || c == '\r' || c == '\n') {
      t.kind = TK::Sep;
      ++i;
    } else if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(s[i + 1]))) {
      size_t b = i;
      bool real = false;
      while (i < n && IsDigit(s[i])) ++i;
      if (i < n && s[i] == '.') {
        real = true;
        ++i;
        while (i < n && IsDigit(s[i])) ++i;
      }
      // An exponent letter without digits after it is left in place, so "2e" lexes as the number 2
      // followed by the identifier "e".
      if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t k = i + 1;
        if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < n && IsDigit(s[k])) {
          real = true;
          i = k;
          while (i < n && IsDigit(s[i])) ++i;
        }
      }
      std::string_view lit = s.substr(b, i - b);
      t.kind = TK::Num;
      unsigned long long u = 0;
      auto r = std::from_chars(lit.data(), lit.data() + lit.size(), u);
      // A plain digit run up to 2147483647 becomes an Integer or a Long. A longer one, or one with
      // a point or an exponent, becomes a Double: "40000" is a Long and "3000000000" is a Double.
      if (!real && r.ec == std::errc() && r.ptr == lit.data() + lit.size() && u <= static_cast<unsigned long long>(kLongMax)) {
        t.value = Whole(static_cast<long long>(u), true);
      } else {
        double d = 0;
        std::string text(lit);
        // A literal such as ".5" is read as "0.5".
        if (text[0] == '.') text.insert(text.begin(), '0');
        auto rd = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
        if (rd.ec != std::errc() || !std::isfinite(d)) Overflow();
        t.value = Value::Dbl(d);
      }
      // The literal flag is what Compare uses to choose a numeric or a text comparison when a
      // number meets a string.
      t.value.hard = true;
    } else if (c == '&' && i + 2 < n && (Lower1252(s[i + 1]) == 'h' || Lower1252(s[i + 1]) == 'o')) {
      int radix = Lower1252(s[i + 1]) == 'h' ? 16 : 8;
      size_t b = i + 2, e = b;
      while (e < n && IsIdentChar(s[e])) ++e;
      unsigned long long u;
      if (e == b) SyntaxError();
      if (!ParseRadix(s.substr(b, e - b), radix, u)) {
        // "&h" with bad digits: a syntax error, or a value past 32 bits
        for (size_t k = b; k < e; ++k) {
          char l = Lower1252(s[k]);
          bool ok = radix == 16 ? (IsDigit(l) || (l >= 'a' && l <= 'f')) : (l >= '0' && l <= '7');
          if (!ok) SyntaxError();
        }
        Overflow();
      }
      t.kind = TK::Num;
      t.value = RadixValue(u);
      t.value.hard = true;
      i = e;
    } else if (c == '"') {
      std::string text;
      ++i;
      for (;;) {
        if (i >= n || s[i] == '\r' || s[i] == '\n') Raise(1033, "Unterminated string constant");
        if (s[i] == '"') {
          if (i + 1 < n && s[i + 1] == '"') {
            text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text += s[i++];
      }
      t.kind = TK::Str;
      t.value = Value::Str(std::move(text));
      t.value.hard = true;
    } else if (IsIdentStart(c)) {
      size_t b = i;
      while (i < n && IsIdentChar(s[i])) ++i;
      t.kind = TK::Ident;
      // Names are stored in lower case, so variables are matched without regard to case; Variable
      // lowers its argument the same way.
      t.text = LCase(s.substr(b, i - b));
    } else if (c == '[') {
      size_t e = s.find(']', i + 1);
      if (e == std::string_view::npos) SyntaxError();
      std::string_view name = s.substr(i + 1, e - i - 1);
      if (name.find_first_of("\r\n") != std::string_view::npos) SyntaxError();
      t.kind = TK::Ident;
      // Example: "[If]" becomes the text "[if]", which escapes the reserved-word checks and is
      // stored as the variable "if".
      t.text = "[" + LCase(name);  // never a keyword; the bracket is dropped below
      i = e + 1;
    } else {
      // The two-character operators are tried first, so "<=" is not split into "<" and "=".
      static const std::string_view two[] = {"<>", "<=", ">="};
      t.kind = TK::Op;
      for (auto op : two)
        if (s.substr(i, 2) == op) t.text = op;
      if (t.text.empty()) {
        if (std::string_view("+-*/\\^&=<>(),.").find(c) == std::string_view::npos)
          Raise(1032, "Invalid character");
        t.text = std::string(1, c);
      }
      i += t.text.size();
    }
    out.push_back(std::move(t));
  }
  // The closing End token lets the parser and Execute read the current or next token without
  // checking the vector's size.
  out.push_back(Token{});
  return out;
}

// ---------------------------------------------------------------- parser

struct Instr {
  Op op;
  Value v;           // PushConst
  std::string name;  // PushVar
};

using Code = std::vector<Instr>;

// Every reserved word is rejected as an assignment target or as a plain name in an expression. The
// operator words are matched before this check is reached.
const std::unordered_set<std::string>& Reserved() {
  static const std::unordered_set<std::string> words{
      "and", "or", "not", "xor", "eqv", "imp", "mod", "is", "true", "false", "empty", "null",
      "nothing", "call", "class", "const", "dim", "do", "each", "else", "elseif", "end",
      "erase", "exit", "for", "function", "goto", "if", "in", "loop", "new", "next", "on",
      "option", "private", "public", "redim", "rem", "resume", "select", "set", "stop", "sub",
      "then", "to", "until", "wend", "while", "with", "byref", "byval"};
  return words;
}

// Brackets, Not and signs nest at most this deep; a deeper condition is
// reported like any other it cannot evaluate (and taken as false), long
// before the parser's recursion could exhaust the stack.
constexpr int kMaxNesting = 256;

// There is one method per precedence level, from Imp (loosest) down to Primary. Each method emits
// its operands' code and then its operator, giving postfix code for Run. The loops make binary
// operators left-associative. Parsing stops at the first token no level accepts, and the caller
// checks what follows.
class Parser {
 public:
  Parser(const std::vector<Token>& toks, size_t pos) : t_(toks), p_(pos) {}

  // This must run before any other method, because they all append through code_.
  void Expression(Code& code) {
    code_ = &code;
    Imp();
  }
  size_t Pos() const { return p_; }

 private:
  // One level of nesting while it lives.
  struct Nest {
    // Not, signs, brackets and call arguments each hold one Nest while they recurse, so the depth
    // counts only the open levels.
    explicit Nest(int& depth) : d(depth) {
      if (d >= kMaxNesting) TooDeep();
      ++d;
    }
    ~Nest() { --d; }
    int& d;
  };

  const Token& Cur() const { return t_[p_]; }
  bool IsKw(const char* w) const { return Cur().kind == TK::Ident && Cur().text == w; }
  bool IsOp(const char* o) const { return Cur().kind == TK::Op && Cur().text == o; }
  void Emit(Op op) { code_->push_back({op, {}, {}}); }

  // Example: "a And b Or c Imp d" parses as ((a And b) Or c) Imp d.
  void Imp() {
    Eqv();
    while (IsKw("imp")) { ++p_; Eqv(); Emit(Op::Imp); }
  }
  void Eqv() {
    Xor();
    while (IsKw("eqv")) { ++p_; Xor(); Emit(Op::Eqv); }
  }
  void Xor() {
    Or();
    while (IsKw("xor")) { ++p_; Or(); Emit(Op::Xor); }
  }
  void Or() {
    And();
    while (IsKw("or")) { ++p_; And(); Emit(Op::Or); }
  }
  void And() {
    Not();
    while (IsKw("and")) { ++p_; Not(); Emit(Op::And); }
  }
  // Not binds looser than comparisons, so "Not a = b" is Not (a = b), and "Not Not x" nests once
  // per Not.
  void Not() {
    if (IsKw("not")) {
      Nest nest(nesting_);
      ++p_;
      Not();
      Emit(Op::Not);
    } else {
      Compare();
    }
  }
  // Comparisons chain left to right: "1 < 2 < 3" compares the Boolean result of 1 < 2 with 3.
  void Compare() {
    Concat();
    for (;;) {
      Op op;
      if (IsOp("=")) op = Op::Eq;
      else if (IsOp("<>")) op = Op::Ne;
      else if (IsOp("<")) op = Op::Lt;
      else if (IsOp(">")) op = Op::Gt;
      else if (IsOp("<=")) op = Op::Le;
      else if (IsOp(">=")) op = Op::Ge;
      else if (IsKw("is")) op = Op::Is;
      else return;
      ++p_;
      Concat();
      Emit(op);
    }
  }
  void Concat() {
    AddSub();
    while (IsOp("&")) { ++p_; AddSub(); Emit(Op::Cat); }
  }
  // From tightest to loosest the arithmetic levels are: ^, sign, * and /, \, Mod, + and -, then &.
  void AddSub() {
    ModOp();
    for (;;) {
      if (IsOp("+")) { ++p_; ModOp(); Emit(Op::Add); }
      else if (IsOp("-")) { ++p_; ModOp(); Emit(Op::Sub); }
      else return;
    }
  }
  void ModOp() {
    IntDiv();
    while (IsKw("mod")) { ++p_; IntDiv(); Emit(Op::Mod); }
  }
  void IntDiv() {
    MulDiv();
    while (IsOp("\\")) { ++p_; MulDiv(); Emit(Op::IntDiv); }
  }
  void MulDiv() {
    Unary();
    for (;;) {
      if (IsOp("*")) { ++p_; Unary(); Emit(Op::Mul); }
      else if (IsOp("/")) { ++p_; Unary(); Emit(Op::Div); }
      else return;
    }
  }
  // A sign binds looser than ^: -2 ^ 2 is -4.
  void Unary() {
    if (IsOp("-")) { Nest nest(nesting_); ++p_; Unary(); Emit(Op::Neg); }
    else if (IsOp("+")) { Nest nest(nesting_); ++p_; Unary(); }
    else Pow();
  }
  void Pow() {
    Primary();
    while (IsOp("^")) { ++p_; PowOperand(); Emit(Op::Pow); }
  }
  // A sign is allowed right after ^ and binds only to that operand: 2 ^ -1 is 0.5, and 2 ^ 3 ^ 2
  // is (2 ^ 3) ^ 2, which is 64.
  void PowOperand() {
    if (IsOp("-")) { Nest nest(nesting_); ++p_; PowOperand(); Emit(Op::Neg); }
    else if (IsOp("+")) { Nest nest(nesting_); ++p_; PowOperand(); }
    else Primary();
  }
  void Primary() {
    const Token& t = Cur();
    if (t.kind == TK::Num || t.kind == TK::Str) {
      code_->push_back({Op::PushConst, t.value, {}});
      ++p_;
      return;
    }
    if (IsOp("(")) {
      Nest nest(nesting_);
      ++p_;
      Imp();
      if (!IsOp(")")) ExpectedParen();
      ++p_;
      return;
    }
    if (t.kind != TK::Ident) SyntaxError();
    // True and False get the literal flag like number and string literals; Empty and Null below do
    // not.
    if (t.text == "true" || t.text == "false") {
      Value v = Value::Bool(t.text == "true");
      v.hard = true;
      code_->push_back({Op::PushConst, v, {}});
      ++p_;
      return;
    }
    if (t.text == "empty" || t.text == "null") {
      code_->push_back({Op::PushConst, t.text == "null" ? Value::Null() : Value::Empty(), {}});
      ++p_;
      return;
    }
    // This lets Not follow an operator, as in "1 + Not 0". The part after Not still extends
    // through comparisons.
    if (t.text == "not") {
      Nest nest(nesting_);
      ++p_;
      Not();
      Emit(Op::Not);
      return;
    }
    if (Reserved().count(t.text)) SyntaxError();
    std::string name = t.text[0] == '[' ? t.text.substr(1) : t.text;
    ++p_;
    // The argument code stays in the output, but Run raises a type mismatch on reaching Call, so
    // no call ever returns a value.
    if (IsOp("(")) {
      // A call: the arguments are checked, the call itself fails when run.
      Nest nest(nesting_);
      ++p_;
      if (!IsOp(")")) {
        Imp();
        while (IsOp(",")) { ++p_; Imp(); }
      }
      if (!IsOp(")")) ExpectedParen();
      ++p_;
      Emit(Op::Call);
      return;
    }
    code_->push_back({Op::PushVar, {}, name});
    // Each ".name" adds a Member step, which raises "Object required" when run; the member's name
    // is not kept.
    while (IsOp(".")) {
      ++p_;
      if (Cur().kind != TK::Ident) SyntaxError();
      ++p_;
      Emit(Op::Member);
    }
  }

  // Only a reference is held, so the token vector must outlive the parser.
  const std::vector<Token>& t_;
  size_t p_;
  Code* code_ = nullptr;
  int nesting_ = 0;
};

Value Run(const Code& code, const std::unordered_map<std::string, Value>& vars) {
  std::vector<Value> st;
  // Each instruction pushes at most one value, so the stack never outgrows the instruction count.
  st.reserve(code.size());
  auto pop = [&st] {
    Value v = std::move(st.back());
    st.pop_back();
    return v;
  };
  for (const Instr& in : code) {
    switch (in.op) {
      case Op::PushConst: st.push_back(in.v); break;
      case Op::PushVar: {
        auto it = vars.find(in.name);
        // An unassigned name reads as Empty instead of raising.
        st.push_back(it == vars.end() ? Value::Empty() : it->second);
        // A value read from a variable is never a literal, even if it was assigned from one.
        st.back().hard = false;
        break;
      }
      case Op::Neg: st.push_back(Negate(pop())); break;
      case Op::Not: st.push_back(LogicNot(pop())); break;
      // Both this case and the next raise, so neither falls through to the binary operators.
      case Op::Call: TypeMismatch();
      case Op::Member: Raise(424, "Object required");
      default: {
        // The right operand is on top, so it is popped first.
        Value b = pop();
        Value a = pop();
        switch (in.op) {
          case Op::Pow: st.push_back(Power(a, b)); break;
          case Op::Mul: st.push_back(SubMul(a, b, true)); break;
          case Op::Sub: st.push_back(SubMul(a, b, false)); break;
          case Op::Div: st.push_back(Divide(a, b)); break;
          case Op::IntDiv: st.push_back(IntDivMod(a, b, false)); break;
          case Op::Mod: st.push_back(IntDivMod(a, b, true)); break;
          case Op::Add: st.push_back(Add(a, b)); break;
          case Op::Cat: st.push_back(Concat(a, b)); break;
          case Op::And:
          case Op::Or:
          case Op::Xor:
          case Op::Eqv:
          case Op::Imp: st.push_back(Logic(in.op, a, b)); break;
          default: st.push_back(Comparison(in.op, a, b)); break;
        }
      }
    }
  }
  Value r = st.empty() ? Value::Empty() : std::move(st.back());
  // The flag is cleared so that a stored result later behaves as a variable in comparisons.
  r.hard = false;
  return r;
}

}  // namespace

// ---------------------------------------------------------------- public

std::string ToText(const Value& v) {
  // Null cannot become text and raises. Booleans print as "True" / "False" and Doubles through
  // DoubleText.
  switch (v.type) {
    case VType::Empty: return std::string();
    case VType::Null: InvalidNull();
    case VType::Boolean: return v.i ? "True" : "False";
    case VType::Integer:
    case VType::Long: return std::to_string(v.i);
    case VType::Double: return DoubleText(v.d);
    default: return v.s;
  }
}

// Reads the longest numeric prefix and ignores the rest: "12abc" gives 12, "  -.5x" gives -0.5,
// and "abc" or "." gives 0.
double LeadingNumber(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
  size_t b = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = i;
  while (i < t.size() && IsDigit(t[i])) ++i;
  size_t whole = i - digits;
  size_t frac = 0;
  if (i < t.size() && t[i] == '.') {
    size_t k = i + 1;
    while (k < t.size() && IsDigit(t[k])) ++k;
    frac = k - i - 1;
    // A point is taken only when there is a digit before or after it, so "5." reads as 5.
    if (whole + frac > 0) i = k;
  }
  if (whole + frac == 0) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t k = i + 1;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    if (k < t.size() && IsDigit(t[k])) {
      while (k < t.size() && IsDigit(t[k])) ++k;
      i = k;
    }
  }
  std::string num(t.substr(b, i - b));
  bool neg = !num.empty() && num[0] == '-';
  if (!num.empty() && (num[0] == '-' || num[0] == '+')) num.erase(0, 1);
  // At least one digit was read, so num is not empty here.
  if (num[0] == '.') num.insert(num.begin(), '0');
  double d = 0;
  auto r = std::from_chars(num.data(), num.data() + num.size(), d, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) return neg ? -1 : 1;  // beyond a Double: still not 0
  return neg ? -d : d;
}

// Strings are compared in lower case but not trimmed: "TRUE", "Wahr", "false" and "Falsch" are
// decided by word. Any other text is true when its leading number is not 0. Null raises.
bool Decide(const Value& v) {
  switch (v.type) {
    case VType::Empty: return false;
    case VType::Null: InvalidNull();
    case VType::Boolean:
    case VType::Integer:
    case VType::Long: return v.i != 0;
    case VType::Double: return v.d != 0;
    default: {
      std::string l = LCase(v.s);
      if (l == "true" || l == "wahr") return true;
      if (l == "false" || l == "falsch") return false;
      return LeadingNumber(l) != 0;
    }
  }
}

// Every variable is removed, so later statements and conditions see only names assigned after this
// call.
void clsCondScript::Reset() { vars_.clear(); }

void clsCondScript::AddCode(std::string_view text) { Execute(text, false); }

void clsCondScript::AddCodeOrNothing(std::string_view text) { Execute(text, true); }

// The whole text is lexed and every statement is parsed before any runs, so a syntax error
// anywhere assigns nothing. Statements then run in order, and each one sees the values the earlier
// ones assigned.
void clsCondScript::Execute(std::string_view text, bool orNothing) {
  walksteps::Add(walksteps::kCondEval);
  std::vector<Token> toks = Lex(text);
  struct Stmt {
    std::string name;
    Code code;
  };
  std::vector<Stmt> stmts;
  size_t p = 0;
  for (;;) {
    while (toks[p].kind == TK::Sep) ++p;
    if (toks[p].kind == TK::End) break;
    const Token& target = toks[p];
    if (target.kind != TK::Ident || Reserved().count(target.text)) SyntaxError();
    if (toks[p + 1].kind != TK::Op || toks[p + 1].text != "=") SyntaxError();
    Stmt st;
    st.name = target.text[0] == '[' ? target.text.substr(1) : target.text;
    Parser parser(toks, p + 2);
    parser.Expression(st.code);
    p = parser.Pos();
    if (toks[p].kind != TK::Sep && toks[p].kind != TK::End) ExpectedEnd();
    stmts.push_back(std::move(st));
  }
  // What the statements assigned, as it was before: a statement that fails
  // after others of the same text ran takes theirs back when asked to.
  std::vector<std::pair<std::string, std::optional<Value>>> before;
  try {
    for (const Stmt& st : stmts) {
      Value v = Run(st.code, vars_);
      // The previous values are recorded only when undo is requested. With AddCode, the statements
      // before a failing one keep their assignments.
      if (orNothing) {
        auto it = vars_.find(st.name);
        before.emplace_back(st.name, it == vars_.end() ? std::nullopt : std::optional<Value>(it->second));
      }
      vars_[st.name] = std::move(v);
    }
  } catch (...) {
    // The restore runs in reverse so that a name assigned twice ends at its oldest value. Example:
    // with a = 5 already, "a=1:a=2:b=1/0" records a as 5 and then a as 1, restores 1 and then 5,
    // and leaves b unset.
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
      if (it->second) vars_[it->first] = std::move(*it->second);
      else vars_.erase(it->first);
    }
    throw;
  }
}

// The text must be exactly one expression: empty text is a syntax error, and a separator or any
// other token after it raises "Expected end of statement".
Value clsCondScript::Eval(std::string_view expression) const {
  std::vector<Token> toks = Lex(expression);
  if (toks[0].kind == TK::End) SyntaxError();
  Code code;
  Parser parser(toks, 0);
  parser.Expression(code);
  if (toks[parser.Pos()].kind != TK::End) ExpectedEnd();
  return Run(code, vars_);
}

// The pointer stays valid until that variable is erased or Reset runs, because inserting other
// names into an unordered_map does not move its elements.
const Value* clsCondScript::Variable(std::string_view name) const {
  auto it = vars_.find(LCase(name));
  return it == vars_.end() ? nullptr : &it->second;
}

}  // namespace condeval

// This text is the context that IsTrue hands to Trap for every failure it reports.
std::string IfEvalTrace(std::string_view modulTyp, std::string_view modulName, std::string_view condition) {
  std::string t = "modMain: IF_is_TRUE   (check conditional compile expression \"";
  t += condition;
  t += "\" in ";
  t += modulTyp;
  t += " ";
  t += modulName;
  t += ")";
  return t;
}

// Each call builds a fresh IfConditions, so all constants are lexed and run again for every
// condition.
bool IF_is_TRUE(std::string_view modulTyp, std::string_view modulName, std::string_view condition,
                const std::vector<CondConst>& constants) {
  return IfConditions(constants).IsTrue(modulTyp, modulName, condition);
}

// Both lists are read from index 1, so the entry at index 0 of each is never run.
IfConditions::IfConditions(const std::vector<CondConst>& constants) {
  script_.Reset();
  // The module's constants first, then the global ones: a name in both ends
  // with the global value. A statement that fails is kept, to be reported
  // again for every condition.
  auto run = [&](const CondConst& c) {
    try {
      // The name and the value text form one statement, so a value containing a colon or a line
      // break is run as several statements.
      script_.AddCode(c.Name + "=" + c.Value);
    } catch (...) {
      Failure f;
      DescribeCurrentException(f.number, f.description);
      failures_.push_back(std::move(f));
    }
  };
  for (size_t i = 1; i < constants.size(); ++i) run(constants[i]);
  for (size_t i = 1; i < gCondConsts.size(); ++i) run(gCondConsts[i]);
}

bool IfConditions::IsTrue(std::string_view modulTyp, std::string_view modulName, std::string_view condition) const {
  const std::string trace = IfEvalTrace(modulTyp, modulName, condition);
  // Each stored constant failure is raised again inside Trap, once for every condition that is
  // checked.
  for (const Failure& f : failures_) Trap(trace, [&] { Raise(f.number, f.description); });
  // The answer stays false unless the evaluation lambda runs to its end.
  bool answer = false;
  Trap(trace, [&] {
    walksteps::Add(walksteps::kCondEval);
    answer = condeval::Decide(script_.Eval(condition));
  });
  return answer;
}
