#pragma once
// Evaluation of #If and #ElseIf conditions.
//
// A condition is judged the way the classic script engine judged it: every
// conditional-compilation constant is first run as a statement
// "name=value" (the module's constants, then the global ones, so a name
// defined in both ends with the global value), then the condition is
// evaluated as an expression over those variables.
//
// clsCondScript is a small expression engine of our own with the script
// language's rules for what a condition can hold: numbers (Integer, Long,
// Double, hexadecimal &h and octal &o literals), strings with doubled
// quotes, True / False (True is -1), Empty and Null, names of constants
// (a name never assigned is Empty), parentheses, the comparisons
// = <> < > <= >= and the operators ^, unary -, * /, \, Mod, + -, &,
// Not, And, Or, Xor, Eqv and Imp with their usual precedence, and the
// engine's coercions (Empty is 0 or "", Booleans are numbers, a string
// meets a number by the literal rule: a literal decides the type of the
// comparison, two variables compare a number as less than any string).
// Failures raise VbError: syntax errors with the engine's numbers (1002
// syntax error, 1006 expected ')', 1025 expected end of statement, 1032
// invalid character, 1033 unterminated string), run-time errors with the
// classic ones (6 overflow, 11 division by zero, 13 type mismatch, 94
// invalid use of Null, 424 object required). Calls, members and date
// literals are beyond what conditions hold and fail.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/globals.h"

namespace condeval {

enum class VType { Empty, Null, Boolean, Integer, Long, Double, String };

struct Value {
  VType type = VType::Empty;
  long long i = 0;     // Boolean (-1 / 0), Integer, Long
  double d = 0;        // Double
  std::string s;       // String
  bool hard = false;   // written as a literal in the expression

  static Value Empty() { return {}; }
  static Value Null() { Value v; v.type = VType::Null; return v; }
  static Value Bool(bool b) { Value v; v.type = VType::Boolean; v.i = b ? -1 : 0; return v; }
  static Value Int(long long n) { Value v; v.type = VType::Integer; v.i = n; return v; }
  static Value Lng(long long n) { Value v; v.type = VType::Long; v.i = n; return v; }
  static Value Dbl(double x) { Value v; v.type = VType::Double; v.d = x; return v; }
  static Value Str(std::string t) { Value v; v.type = VType::String; v.s = std::move(t); return v; }
};

// The value as the engine writes it as text: digits for numbers (a point as
// the decimal sign, up to 15 significant digits), True / False, "" for
// Empty. Null raises 94.
std::string ToText(const Value& v);

// The answer of a condition: Booleans and numbers by their value (non-zero
// holds), Empty is false, a string by its text: "true" / "wahr" hold,
// "false" / "falsch" do not, any other text holds when the number at its
// start is not 0. Null raises 94.
bool Decide(const Value& v);

// The number at the start of a text: leading blanks skipped, the longest
// prefix of sign, digits, decimal point and exponent; 0 when the text does
// not begin with a number.
double LeadingNumber(std::string_view text);

// The expression engine: Reset, AddCode, Eval.
class clsCondScript {
 public:
  // Forgets every variable.
  void Reset();
  // Runs statements "name = expression", separated by ":", at once; the
  // names become variables holding the values. The whole text is checked
  // for syntax before any statement runs.
  void AddCode(std::string_view code);
  // The same, but when a statement fails the variables are left as they
  // were before the text: it runs whole or not at all.
  void AddCodeOrNothing(std::string_view code);
  // The value of an expression over the variables.
  Value Eval(std::string_view expression) const;
  // The variable of that name (any letter case), or nullptr.
  const Value* Variable(std::string_view name) const;

 private:
  void Execute(std::string_view code, bool orNothing);
  std::unordered_map<std::string, Value> vars_;
};

}  // namespace condeval

// The trace text of a failed evaluation: the condition and the module.
std::string IfEvalTrace(std::string_view modulTyp, std::string_view modulName,
                        std::string_view condition);

// Whether the condition of an #If or #ElseIf line holds. The module's
// constant table (element 0 unused) is run first, then gCondConsts. Every
// failing statement is reported with IfEvalTrace; a condition that cannot be
// evaluated answers false. modulTyp and modulName name the module in the
// report only.
bool IF_is_TRUE(std::string_view modulTyp, std::string_view modulName, std::string_view condition,
                const std::vector<CondConst>& constants);

// The conditions of one module's #If lines, judged as IF_is_TRUE judges
// each, with the same reports, but with the constants run once: the
// module's table, then gCondConsts, when it is made; a statement that fails
// there is reported again for every condition, as IF_is_TRUE would report
// it. A module of thousands of #Const and #If lines runs each constant once,
// not once for every #If line.
class IfConditions {
 public:
  explicit IfConditions(const std::vector<CondConst>& constants);
  bool IsTrue(std::string_view modulTyp, std::string_view modulName, std::string_view condition) const;

 private:
  struct Failure {
    long number = 0;
    std::string description;
  };
  condeval::clsCondScript script_;
  std::vector<Failure> failures_;
};
