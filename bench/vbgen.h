// Synthetic VB6 project generator for benchmarks and scale tests.
//
// Produces a project file (.vbp) with forms (.frm), standard modules (.bas)
// and class modules (.cls) in the shape the VB6 IDE saves them: Windows-1252
// text, CR LF line ends, form headers with nested control blocks, attribute
// lines, declarations of every kind and procedures that call each other
// across modules.  The output depends only on the options: the random numbers
// come from our own generator, and nothing iterates a hashed container.
//
// Header-only, standard library only: used by bench/gen_vbproject.cpp and by
// the generator's own tests.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vbgen {

// Read by PlanModules: with modules at 0 the count becomes (lines + 400) / 800 and at least 1, so
// 10000 lines give 13 modules; with lines at 0 every module keeps its drawn size and the total is
// not fixed.
struct Options {
  int modules = 0;        // number of modules; 0: derived from `lines`
  long long lines = 0;    // total physical lines of all module files; 0: drawn per module
  std::uint64_t seed = 1;
  bool flat = false;      // every file in the project folder (default: Forms\, Modules\, Classes\)
};

struct File {
  std::string path;  // relative to the project folder, '/' separated
  std::string text;  // Windows-1252, CR LF
};

// Filled by Generator::Run: EmitVbp appends the project file first, then each module file follows
// in planning order (forms, standard modules, classes), and the counts and totals are summed from
// the text actually written.
struct Result {
  std::string projectName;
  std::vector<File> files;  // files[0] is the project file
  long long moduleLines = 0;  // physical lines of the module files (project file not counted)
  long long bytes = 0;        // bytes of all files
  int forms = 0, modules = 0, classes = 0;
};

namespace detail {

// ---------------------------------------------------------------- random numbers

// xoshiro256** seeded through splitmix64: fixed output on every platform.
class Rng {
 public:
  // The four state words are four successive SplitMix outputs from a counter started at the seed,
  // so each word is a mixed value rather than the raw seed.
  explicit Rng(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& w : s_) w = SplitMix(x);
  }
  // The result is taken from s_[1] before the state is updated, then the four words are mixed with
  // XORs, a shift and a rotation. Every Below, Range, Chance and Pick consumes at most one call,
  // so adding, removing or moving any draw shifts all later output for the same seed.
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }
  // 0 .. n-1 (0 for n == 0).
  std::uint32_t Below(std::uint64_t n) { return n ? static_cast<std::uint32_t>((Next() >> 11) % n) : 0; }
  // Inclusive at both ends: Range(8, 16) draws Below(9) and gives 8..16; when hi is not above lo
  // it answers lo without drawing.
  int Range(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo) + 1)); }
  // Below(100) yields 0..99, so Chance(0) is never true, Chance(100) always, and Chance(35) holds
  // for 35 of the 100 values.
  bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
  // One Below draw over the size picks the element; the container must not be empty, as Below(0)
  // gives index 0. The initializer_list overload serves the inline brace lists and returns the
  // element by value.
  template <class C>
  const auto& Pick(const C& c) { return c[Below(std::size(c))]; }
  template <class T>
  T Pick(std::initializer_list<T> l) { return l.begin()[Below(l.size())]; }

  // Public and static so StreamSeed can use it without a generator; each call advances x by a
  // fixed step and returns a scrambled copy of the new value.
  static std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  // Only called with k of 7 or 45, so neither shift reaches 64.
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t s_[4];
};

// Gives each consumer its own generator: stream 0 drives all planning and stream 1000 + module
// index the writing of that module. The first SplitMix output is dropped and the second returned.
// Separate streams mean the number of draws one module's text consumes never shifts the numbers of
// another module.
inline std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t stream) {
  std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + stream;
  Rng::SplitMix(x);
  return Rng::SplitMix(x);
}

// ---------------------------------------------------------------- text helpers

// The word lists below are written in UTF-8; the files are Windows-1252.
inline std::string Cp1252(std::string_view u) {
  // Maps UTF-8 to single bytes: ASCII passes through, two-byte sequences led by C2 or C3 keep
  // their low six bits under 0x80 or 0xC0 (ü, C3 BC, becomes FC), the four listed three-byte
  // sequences get their byte, and anything else becomes '?'.
  std::string out;
  out.reserve(u.size());
  for (std::size_t i = 0; i < u.size(); ++i) {
    const auto c = static_cast<unsigned char>(u[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < u.size()) {
      out += static_cast<char>((c == 0xC3 ? 0xC0 : 0x80) | (static_cast<unsigned char>(u[i + 1]) & 0x3F));
      ++i;
    } else if (c == 0xE2 && i + 2 < u.size()) {
      const std::string_view seq = u.substr(i, 3);
      char b = '?';
      if (seq == "\xE2\x82\xAC") b = '\x80';       // euro sign
      else if (seq == "\xE2\x80\x93") b = '\x96';  // en dash
      else if (seq == "\xE2\x80\x9E") b = '\x84';  // low double quote
      else if (seq == "\xE2\x80\x9C") b = '\x93';  // left double quote
      out += b;
      // Three input bytes are consumed for one output byte whether the sequence is known or not.
      i += 2;
    } else {
      // A stray lead or continuation byte, or a sequence cut off at the end of the text, gives one
      // '?' per byte.
      out += '?';
    }
  }
  return out;
}

// ASCII-only, so Windows-1252 letters above 0x7F keep their case; every name key in scope, global
// and the lookup maps goes through this, which makes all collision tests case-insensitive.
inline std::string Lower(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// The same ASCII-only mapping upwards; SnakeUpper relies on it for its final step.
inline std::string Upper(std::string_view s) {
  std::string r(s);
  for (auto& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// "OrderLine" -> "ORDER_LINE"
inline std::string SnakeUpper(std::string_view s) {
  // An underscore goes before every capital but the first, so "ById" becomes "BY_ID" and two
  // capitals in a row are split as well.
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i && s[i] >= 'A' && s[i] <= 'Z') r += '_';
    r += s[i];
  }
  return Upper(r);
}

// Consonant plus y takes "ies", a final s, x or "ch" takes "es", all else "s": "clsCategory" gives
// "clsCategories", "clsTax" gives "clsTaxes", "clsBatch" gives "clsBatches". Used to name
// collection classes after their item class.
inline std::string Plural(const std::string& s) {
  if (s.empty()) return s;
  const char last = s.back();
  if (last == 'y' && s.size() > 1 && std::string_view("aeiou").find(s[s.size() - 2]) == std::string_view::npos)
    return s.substr(0, s.size() - 1) + "ies";
  if (last == 's' || last == 'x' || (s.size() > 1 && s.substr(s.size() - 2) == "ch")) return s + "es";
  return s + "s";
}

// Wraps in quotes and doubles each embedded quote, so Café "Zur Börse" becomes "Café ""Zur
// Börse""". No encoding happens here; callers pass Cp1252 output where the text has accents.
inline std::string Quote(std::string_view s) {  // a VB string literal
  std::string r = "\"";
  for (char c : s) {
    if (c == '"') r += "\"\"";
    else r += c;
  }
  return r + "\"";
}

// Right-pads to width and leaves longer text as it is; the form writers use width 16 so that every
// '=' of a property block lines up.
inline std::string Pad(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// ---------------------------------------------------------------- word lists

inline constexpr std::string_view kNouns[] = {
    "Customer", "Invoice",  "Order",    "Article",  "Stock",    "Account",  "Payment",   "Supplier",
    "Address",  "Report",   "Price",    "Tax",      "Discount", "Delivery", "Employee",  "Salary",
    "Contract", "Project",  "Task",     "Warehouse", "Batch",   "Shipment", "Vendor",    "Balance",
    "Journal",  "Budget",   "Receipt",  "Quote",    "Product",  "Category", "Unit",      "Location",
    "Vehicle",  "Route",    "Tour",     "Driver",   "Machine",  "Station",  "Sensor",    "Alarm",
    "Patient",  "Appointment", "Ticket", "Member",  "Contact",  "Document", "Letter",    "Template",
    "Setting",  "Profile",  "User",     "Role",     "Permission", "Session", "Backup",   "Barcode",
    "Serial",   "Pallet",   "Container", "Period",  "Calendar", "Holiday",  "Shift",     "Booking",
    "Reservation", "Room",  "Tariff",   "Rate",     "Commission", "Bonus",  "Credit",    "Debit",
    "Dunning",  "Reminder", "Cost",     "Margin",   "Revenue",  "Branch",   "Region",    "Country",
    "Bank",     "Cheque",   "Voucher",  "Asset",    "Lease",    "Claim",    "Policy",    "Premium",
    "Meter",    "Reading",  "Tank",     "Fuel",     "Parcel",   "Carrier",  "Freight",   "Ledger"};

// First part of planned procedure names: MakeProc joins a verb, a noun and, 60% of the time, a
// qualifier.
inline constexpr std::string_view kVerbs[] = {
    "Get",     "Load",    "Save",    "Calc",    "Update",  "Validate", "Check",   "Build",   "Format",
    "Parse",   "Find",    "Fill",    "Refresh", "Init",    "Reset",    "Create",  "Delete",  "Remove",
    "Add",     "Insert",  "Apply",   "Compute", "Send",    "Read",     "Write",   "Open",    "Close",
    "Show",    "Export",  "Import",  "Convert", "Merge",   "Lock",     "Unlock",  "Post",    "Book",
    "Cancel",  "Approve", "Archive", "Restore", "Sync",    "Register", "Assign",  "Copy",    "Sort",
    "Filter",  "Count",   "Sum",     "Notify",  "Prepare", "Process",  "Release", "Verify",  "Print"};

// Four empty entries out of 30 mean a qualifier draw adds nothing 4 times in 30, besides the
// Chance tests that skip the draw altogether.
inline constexpr std::string_view kQualifiers[] = {
    "",     "",       "",       "",      "List",  "Data",   "Info",  "Record", "Total", "Count",
    "Status", "Header", "Lines", "Detail", "Item", "Summary", "Cache", "ById", "ByName", "FromDb",
    "ToFile", "Text",  "Values", "Range", "Table", "Sql",    "Grid",  "Entry", "Dialog", "Batch"};

// Stems for parameter, local and variable names, placed after the type prefix, as in "lCount" or
// "sName".
inline constexpr std::string_view kLocalNouns[] = {
    "Count", "Index", "Total", "Name", "Text",  "Result", "Value", "Id",    "Code",   "Amount",
    "Price", "Line",  "Pos",   "Key",  "Sql",   "Path",   "Msg",   "Buffer", "Start", "Row",
    "Col",   "Max",   "Min",   "Sum",  "Flag",  "Found",  "Ok",    "Temp",  "Item",   "Old",
    "File",  "Dir",   "Year",  "Month", "Rate", "Qty",    "Field", "Part",  "Number", "Level",
    "Width", "Height", "Size", "Step", "Mode",  "State",  "Title", "Caption", "Filter", "Limit"};

// Second part of form names, after "frm" and a noun, as in "frmOrderEdit".
inline constexpr std::string_view kFormRoles[] = {"List", "Edit", "Detail", "Search", "Options", "Overview",
                                                  "Wizard", "Select", "Print", "Import", "Export", "Info"};

// Taken in order by PlanNames, one per standard module that wins its 60% draw, so at most these 20
// modules get such names.
inline constexpr std::string_view kUtilityModules[] = {
    "modGlobals", "modUtil",   "modString", "modDatabase", "modFile", "modRegistry", "modApi",
    "modDate",    "modMath",   "modIni",    "modLog",      "modPrint", "modError",  "modSecurity",
    "modNetwork", "modExcel",  "modMail",   "modConvert",  "modGrid",  "modReports"};

// Enumeration members: each gets a two-letter prefix, and a state drawn twice within one
// enumeration is skipped.
inline constexpr std::string_view kStates[] = {"New",     "Open",    "Closed", "Pending", "Done",   "Cancelled",
                                               "Unknown", "Active",  "Locked", "Draft",   "Posted", "Archived",
                                               "Error",   "Waiting", "Sent",   "Printed"};

// Written in UTF-8 with accents; EmitDeclarations converts the chosen entry for the banner comment
// of a module.
inline constexpr std::string_view kAuthors[] = {"Hans Müller", "K. Schröder", "J. Smith", "René Dubois",
                                                "M. Weiß",     "Peter Lange", "A. Jones", "Jürgen Bäcker"};

// Comment texts, partly German with umlauts and a euro sign, so the files carry Windows-1252
// bytes; Phrase converts them before writing.
inline constexpr std::string_view kPhrases[] = {
    "Load the record from the database",
    "Check the input before saving",
    "TODO: handle rounding of amounts",
    "Recalculate the totals",
    "Prüfen, ob der Datensatz gesperrt ist",
    "Größe der Liste anpassen",
    "Fixed: overflow with large amounts",
    "Keep the old value for the undo buffer",
    "Nothing to do when the list is empty",
    "Default values for a new entry",
    "Straße und Ort zusammensetzen",
    "Preis in € umrechnen",
    "Called from the main menu",
    "HACK: the grid does not refresh by itself",
    "Bestätigung vom Benutzer einholen",
    "Write the change to the log file",
    "Skip deleted entries",
    "See also the report module",
    "Don't change the order of these calls",
    "Werte für die Anzeige formatieren"};

// Texts for string literals; Quote doubles the plain quotes, and Cp1252 maps the typographic
// quotes, dash and euro sign to single bytes.
inline constexpr std::string_view kMessages[] = {
    "The record has been saved.",
    "Bitte wählen Sie einen Eintrag aus.",
    "The file \"settings.ini\" is missing.",
    "Ungültige Eingabe – bitte prüfen.",
    "Do you really want to delete this entry?",
    "Die Datei „daten.csv“ konnte nicht gelesen werden.",
    "No entries found.",
    "Betrag in € eingeben",
    "Straße",
    "Größe",
    "Überweisung",
    "Ready",
    "Café \"Zur Börse\"",
    "Please enter a value between 1 and 100.",
    "Connection lost, please try again."};

// Field names for user-defined types; a type draws up to seven and drops repeats, and none of them
// is "Address", the name a nested field takes.
inline constexpr std::string_view kFieldNouns[] = {
    "Id",   "Name", "Street", "City",  "ZipCode", "Phone", "Amount", "Quantity", "Price", "Created",
    "Note", "Code", "Status", "Flags", "Weight",  "Email", "Number", "Due",      "Owner", "Comment"};

// ---------------------------------------------------------------- types

enum class ModKind { Form, Module, Class };
// MakeProc and the handlers give Sub and Function; the three property kinds come only from the
// fixed members of collection and ordinary classes.
enum class ProcKind { Sub, Function, PropGet, PropLet, PropSet };
// The shape of a value as the expression writers see it: CatOf maps each type name to one of
// these, and the generators ask for a category rather than a type.
enum class Cat { Num, Str, Bool, Date, Var, Obj, Udt, Enum };

// The six numeric types; NumExpr fills any of them, and an enumeration counts as a number only
// where a value is read.
inline bool IsNumType(std::string_view t) {
  return t == "Long" || t == "Integer" || t == "Double" || t == "Single" || t == "Currency" || t == "Byte";
}

// pass Plain writes neither ByVal nor ByRef; def is filled only for Optional parameters and stays
// empty for a Variant one, which ParamText then writes without a type.
struct Param {
  std::string name, type;
  enum Pass { Plain, ByVal, ByRef } pass = Plain;
  bool optional = false;
  bool paramArray = false;
  std::string def;  // default of an Optional parameter
};

// One planned procedure; weight is what PlanProcs adds to the module's size estimate and, for
// procedures that are not fixed, the share EmitModule gives them of the line budget.
struct Proc {
  std::string name;
  ProcKind kind = ProcKind::Sub;
  std::string access;  // "Public", "Private", "Friend" or "" (public by default)
  std::string type;    // result of a function or property
  std::vector<Param> params;
  int weight = 0;                     // planned lines, body included
  // Fixed bodies are written line by line through Writer::Raw, so they carry their own indent and
  // may hold column-0 attribute or directive lines.
  bool fixed = false;                 // body written at planning time
  std::vector<std::string> body;      // fixed body lines, already indented
  // isCallable depends only on this flag: handlers stay out of every call list and object call, so
  // no generated code calls Main, event procedures or the class plumbing marked as handlers.
  bool handler = false;               // event handler or Main: never called from code
  // An empty access word counts as public, and so does Friend.
  bool isPublic() const { return access != "Private"; }
  bool isCallable() const { return !handler; }
};

struct VarDecl {
  // access doubles as the declaring keyword, so "Dim" and "Global" start the written line as they
  // stand.
  std::string name, type, access;  // access: "Dim", "Private", "Public", "Global"
  // "()" marks a dynamic array, which EmitModule and AddLocalRefs record as such for ReDim, Erase
  // and Split.
  std::string dims;                // "" or "()" or "(1 To 100)"
  int fixedLen = 0;
  bool withEvents = false;
  bool asNew = false;
};

struct ConstDecl {
  // An empty access writes a bare Const; an empty type is later taken as String when value starts
  // with a quote and as Long otherwise.
  std::string name, type, value, access;  // type may be empty (untyped constant)
};

struct TypeField {
  std::string name, type, dims;
  int fixedLen = 0;
};

struct TypeDecl {
  std::string name, access;
  std::vector<TypeField> fields;
};

struct EnumDecl {
  std::string name, access;
  // A member with an empty value text is written without "= value".
  std::vector<std::pair<std::string, std::string>> members;  // name, value text (may be empty)
};

struct ApiDef {
  std::string_view name, lib, alias;
  // Chooses Declare Function with an As clause from result, or Declare Sub; alias, when set, is
  // written as Alias and loses a final A in the 16-bit branch.
  bool function;
  std::string_view params, result;
  std::string_view use;  // statement using it; {L} a Long variable, {S} a String variable
};

// Each use text holds one statement per '\n'; SApi counts those lines against its budget and fills
// {L} and {S} with assignable Long and String variables.
inline constexpr ApiDef kApis[] = {
    {"GetTickCount", "kernel32", "", true, "()", "Long", "{L} = GetTickCount()"},
    {"Sleep", "kernel32", "", false, "(ByVal dwMilliseconds As Long)", "", "Sleep 50"},
    {"GetPrivateProfileString", "kernel32", "GetPrivateProfileStringA", true,
     "(ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, "
     "ByVal lpReturnedString As String, ByVal nSize As Long, ByVal lpFileName As String)",
     "Long",
     "{S} = String$(255, vbNullChar)\n{L} = GetPrivateProfileString(\"Settings\", \"LastUser\", \"\", {S}, Len({S}), "
     "App.Path & \"\\app.ini\")"},
    {"WritePrivateProfileString", "kernel32", "WritePrivateProfileStringA", true,
     "(ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpString As Any, ByVal lpFileName As String)",
     "Long", "{L} = WritePrivateProfileString(\"Settings\", \"LastUser\", {S}, App.Path & \"\\app.ini\")"},
    {"GetTempPath", "kernel32", "GetTempPathA", true, "(ByVal nBufferLength As Long, ByVal lpBuffer As String)",
     "Long", "{S} = Space$(260)\n{L} = GetTempPath(Len({S}), {S})"},
    {"GetWindowsDirectory", "kernel32", "GetWindowsDirectoryA", true,
     "(ByVal lpBuffer As String, ByVal nSize As Long)", "Long", "{S} = Space$(260)\n{L} = GetWindowsDirectory({S}, 260)"},
    {"ShellExecute", "shell32.dll", "ShellExecuteA", true,
     "(ByVal hwnd As Long, ByVal lpOperation As String, ByVal lpFile As String, ByVal lpParameters As String, "
     "ByVal lpDirectory As String, ByVal nShowCmd As Long)",
     "Long", "{L} = ShellExecute(0&, \"open\", {S}, vbNullString, vbNullString, 1)"},
    {"CopyMemory", "kernel32", "RtlMoveMemory", false, "(Destination As Any, Source As Any, ByVal Length As Long)",
     "", "CopyMemory {L}, ByVal 0&, 4"},
    {"GetUserName", "advapi32.dll", "GetUserNameA", true, "(ByVal lpBuffer As String, nSize As Long)", "Long",
     "{S} = Space$(256)\n{L} = GetUserName({S}, 256)"},
    {"GetComputerName", "kernel32", "GetComputerNameA", true, "(ByVal lpBuffer As String, nSize As Long)", "Long",
     "{S} = Space$(256)\n{L} = GetComputerName({S}, 256)"},
    {"FindWindow", "user32", "FindWindowA", true, "(ByVal lpClassName As String, ByVal lpWindowName As String)",
     "Long", "{L} = FindWindow(vbNullString, {S})"},
    {"GetAsyncKeyState", "user32", "", true, "(ByVal vKey As Long)", "Integer",
     "If GetAsyncKeyState(vbKeyEscape) <> 0 Then {L} = 0"},
    {"LockWindowUpdate", "user32", "", true, "(ByVal hwndLock As Long)", "Long", "{L} = LockWindowUpdate(0&)"},
    {"SendMessage", "user32", "SendMessageA", true,
     "(ByVal hwnd As Long, ByVal wMsg As Long, ByVal wParam As Long, lParam As Any)", "Long",
     "{L} = SendMessage(0&, &HB, 0&, ByVal 0&)"},
};

// PlanClass fills these, EmitDeclarations writes the Event lines, handlers in modules that hold
// the class WithEvents copy the parameter list, and SRaise passes one expression per parameter.
struct EventDecl {
  std::string name;
  std::vector<Param> params;
};

// All controls of a form sit in one vector and parent indexes into it (a frame, picture box or,
// for a menu item, its top menu); members of a control array share one name and take index 0, 1,
// and so on.
struct Control {
  std::string cls, name;
  int index = -1;   // member of a control array
  int parent = -1;  // container control, -1: the form
  int left = 0, top = 0, width = 0, height = 0;
  std::string caption;
  bool menu = false;
};

// Everything planned for one module; the planning passes fill it in the order Run calls them, and
// the emit pass only reads it.
struct Module {
  ModKind kind = ModKind::Module;
  std::string name, file;
  // Planned physical lines, at least 1, set by PlanModules.
  int target = 0;
  bool longPrefixes = false;  // strName/lngCount instead of sName/lCount
  bool collection = false;    // collection class of `itemClass`
  int itemClass = -1;
  bool usesComctl = false;
  std::string hashConst;      // #Const of the module, or empty
  std::vector<VarDecl> vars;
  std::vector<ConstDecl> consts;
  std::vector<TypeDecl> types;
  std::vector<EnumDecl> enums;
  // Parallel to declarePublic: entry k there says whether Declare k here is written Public.
  std::vector<const ApiDef*> declares;
  std::vector<bool> declarePublic;
  std::vector<EventDecl> events;
  std::vector<Proc> procs;
  std::vector<Control> controls;
  // Sorted indices of other modules whose public members this module's procedures may use; the
  // main module is in every list but its own.
  std::vector<int> neighbours;
  std::set<std::string> scope;  // lower-case names declared at module level
  bool isBas() const { return kind == ModKind::Module; }
};

// text is written as it stands, so it may be qualified with a module name or be a control property
// such as "txtName.Text"; constants come in with assignable false and are only read.
struct Ref {  // a value a procedure can read
  std::string text, type;
  bool assignable = false;
};

// ---------------------------------------------------------------- line writer

class Writer {
 public:
  // Appends to the caller's string; lines counts every line appended through any of the three
  // methods.
  explicit Writer(std::string& out) : out_(out) {}
  // Indents by four spaces per level and ends every line with CR LF, the line end of all generated
  // files.
  void Line(std::string_view s) {
    out_.append(static_cast<std::size_t>(indent) * 4, ' ');
    out_.append(s);
    out_ += "\r\n";
    ++lines;
  }
  void Raw(std::string_view s) {  // column 0: directives, labels, attributes
    out_.append(s);
    out_ += "\r\n";
    ++lines;
  }
  // Splits at each '\n' and writes every piece through Line, so an empty string still writes one
  // empty line and a trailing '\n' writes an empty last line.
  void Multi(std::string_view s) {  // '\n'-separated lines at the current indent
    std::size_t p = 0;
    while (true) {
      const std::size_t q = s.find('\n', p);
      Line(s.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
      if (q == std::string_view::npos) break;
      p = q + 1;
    }
  }
  // Changed directly by callers, which must undo each increment; ProcWriter raises it around
  // declarations, blocks and continuation lines.
  int indent = 0;
  // EmitModule reads this before and after each procedure to charge the lines actually written
  // against the module's budget.
  long long lines = 0;

 private:
  std::string& out_;
};

// ---------------------------------------------------------------- the generator

class Generator {
 public:
  // Planning draws come from rng_ alone, seeded as stream 0, in the fixed order in which Run calls
  // the passes; moving or adding a draw changes every later planned name and size for the same
  // seed.
  explicit Generator(const Options& o) : opt_(o), rng_(StreamSeed(o.seed, 0)) {}
  Result Run();

  // used by the procedure writer
  std::vector<Module> mods;
  // Holds module names, public members of standard modules, members of public enumerations, and
  // the names of all enumerations and user-defined types, private ones included.
  std::set<std::string> global;  // lower-case names visible project-wide
  // Kept in step with the collection renames in PlanNames, which erase the old key and add the
  // plural one.
  std::map<std::string, int> classByName;  // lower-case class name -> module index
  std::map<std::string, std::pair<int, int>> udtByName;  // lower-case -> module, type index
  std::map<std::string, std::pair<int, int>> enumByName;
  // Index of the first standard module, which always exists since PlanModules leaves at least one;
  // it holds Main and LogError, and every generated error handler calls LogError.
  int mainModule = 0;
  // -1 only when the project is a single standard module; otherwise form 0.
  int mainForm = -1;

  // Case-insensitive; answers null for any type that is no project class, such as Object,
  // Collection or a control type.
  const Module* ClassOf(const std::string& type) const {
    auto it = classByName.find(Lower(type));
    return it == classByName.end() ? nullptr : &mods[static_cast<std::size_t>(it->second)];
  }
  const TypeDecl* UdtOf(const std::string& type) const {
    auto it = udtByName.find(Lower(type));
    if (it == udtByName.end()) return nullptr;
    return &mods[static_cast<std::size_t>(it->second.first)].types[static_cast<std::size_t>(it->second.second)];
  }
  const EnumDecl* EnumOf(const std::string& type) const {
    auto it = enumByName.find(Lower(type));
    if (it == enumByName.end()) return nullptr;
    return &mods[static_cast<std::size_t>(it->second.first)].enums[static_cast<std::size_t>(it->second.second)];
  }
  // Order matters: built-in names are tested first, then user-defined types and enumerations;
  // everything left, control and library types included, is an object.
  Cat CatOf(const std::string& t) const {
    if (IsNumType(t)) return Cat::Num;
    if (t == "String") return Cat::Str;
    if (t == "Boolean") return Cat::Bool;
    if (t == "Date") return Cat::Date;
    if (t == "Variant" || t.empty()) return Cat::Var;
    if (UdtOf(t)) return Cat::Udt;
    if (EnumOf(t)) return Cat::Enum;
    return Cat::Obj;  // Object, Collection, classes, controls
  }

 private:
  // A name is taken when this module already declares it or it is visible project-wide, so new
  // names neither clash nor hide a global one.
  bool Taken(const Module& m, const std::string& name) const {
    const std::string l = Lower(name);
    return m.scope.count(l) || global.count(l);
  }
  // Every new name goes into the module's scope; isGlobal also puts it in the project-wide set.
  void Claim(Module& m, const std::string& name, bool isGlobal) {
    const std::string l = Lower(name);
    m.scope.insert(l);
    if (isGlobal) global.insert(l);
  }
  // A fresh name from `make`; a number is appended after a few collisions.
  template <class F>
  std::string Fresh(Module& m, bool isGlobal, F make) {
    // Tries twelve drawn names; when all are taken it appends 2, 3, ... to the last draw until one
    // is free, so it always returns. If "modOrderList" was the twelfth draw and is taken,
    // "modOrderList2" comes next.
    std::string n;
    for (int i = 0; i < 12; ++i) {
      n = make();
      if (!Taken(m, n)) {
        Claim(m, n, isGlobal);
        return n;
      }
    }
    for (int k = 2;; ++k) {
      const std::string c = n + std::to_string(k);
      if (!Taken(m, c)) {
        Claim(m, c, isGlobal);
        return c;
      }
    }
  }
  std::string Noun() { return std::string(rng_.Pick(kNouns)); }
  std::string Prefix(const Module& m, const std::string& type);
  std::string TypeForVar();
  std::string LiteralFor(const std::string& type);

  void PlanModules();
  void PlanNames();
  void PlanDeclarations(int mi);
  void PlanProcs(int mi);
  void PlanForm(int mi);
  void PlanClass(int mi);
  void PlanNeighbours(int mi);
  Param MakeParam(Module& m, std::set<std::string>& used, bool allowOptional, int mi);
  Proc MakeProc(int mi, ProcKind kind, const std::string& access, int weight);
  int ProcWeight();

  void EmitVbp(Result& r);
  void EmitModule(int mi, std::string& out, long long target);
  void EmitHeader(int mi, Writer& w);
  void EmitControl(const Module& m, int ci, Writer& w, int depth, int& tab);
  void EmitDeclarations(int mi, Writer& w, Rng& r);
  std::string FilePath(const Module& m) const;

  Options opt_;
  Rng rng_;
  std::string projectName_;
};

// ---------------------------------------------------------------- names and literals

inline std::string Generator::Prefix(const Module& m, const std::string& type) {
  // Hungarian prefix in the module's style: the long style gives "lng", "str", "bln", the short
  // "l", "s", "b"; Single, Currency, Date and Collection have one form in both, and any type that
  // is neither built in nor a user type nor an enumeration gets the object prefix.
  const bool lp = m.longPrefixes;
  if (type == "Long") return lp ? "lng" : "l";
  if (type == "Integer") return lp ? "int" : "n";
  if (type == "String") return lp ? "str" : "s";
  if (type == "Boolean") return lp ? "bln" : "b";
  if (type == "Double") return lp ? "dbl" : "d";
  if (type == "Single") return "sng";
  if (type == "Currency") return "cur";
  if (type == "Date") return "dt";
  if (type == "Byte") return lp ? "byt" : "by";
  if (type == "Variant") return lp ? "vnt" : "v";
  if (type == "Collection") return "col";
  if (UdtOf(type)) return lp ? "udt" : "ut";
  if (EnumOf(type)) return "e";
  return lp ? "obj" : "o";
}

inline std::string Generator::TypeForVar() {
  // Long and String fill three of the 15 entries each and Boolean two, so a draw gives Long or
  // String with odds of 1 in 5 each.
  static constexpr std::string_view kTypes[] = {"Long", "Long",    "Long",   "String", "String", "String",
                                                "Boolean", "Boolean", "Integer", "Double", "Currency", "Date",
                                                "Variant", "Single",  "Byte"};
  return std::string(rng_.Pick(kTypes));
}

inline std::string Generator::LiteralFor(const std::string& type) {
  if (type == "String") return Quote(Cp1252(rng_.Pick(kMessages)));
  if (type == "Boolean") return rng_.Chance(50) ? "True" : "False";
  if (type == "Double" || type == "Single" || type == "Currency")
    return std::to_string(rng_.Range(0, 99)) + "." + std::to_string(rng_.Range(1, 9)) + (rng_.Chance(30) ? "5" : "");
  if (type == "Date") return "#1/1/2000#";
  if (type == "Byte") return std::to_string(rng_.Range(0, 255));
  return std::to_string(rng_.Chance(70) ? rng_.Range(0, 10) : rng_.Range(11, 5000));
}

// ---------------------------------------------------------------- planning

inline int Generator::ProcWeight() {
  // A base of 8..16 lines, half the time up to 35 more and in 12% of calls 20..100 more, so
  // weights run from 8 to 151 and most procedures are short.
  int w = rng_.Range(8, 16);
  if (rng_.Chance(50)) w += rng_.Range(0, 35);
  if (rng_.Chance(12)) w += rng_.Range(20, 100);
  return w;
}

// Paths use '/' here; EmitVbp turns them into backslashes for the project file.
inline std::string Generator::FilePath(const Module& m) const {
  const char* ext = m.kind == ModKind::Form ? ".frm" : m.kind == ModKind::Class ? ".cls" : ".bas";
  if (opt_.flat) return m.name + ext;
  const char* dir = m.kind == ModKind::Form ? "Forms" : m.kind == ModKind::Class ? "Classes" : "Modules";
  return std::string(dir) + "/" + m.name + ext;
}

// Splits the count into about 20% forms, 20% classes and the rest standard modules: 10 give 2
// forms, 6 standard modules and 2 classes, 3 give one of each, 2 a form and a standard module, 1 a
// standard module. Kinds are laid out in that order, so mainModule is the first standard module
// and form 0 is the main form.
inline void Generator::PlanModules() {
  long long total = opt_.lines;
  int count = opt_.modules;
  if (count <= 0) count = static_cast<int>(std::max<long long>(1, (total + 400) / 800));
  int nForms = 0, nClasses = 0;
  if (count >= 3) {
    nForms = std::max(1, (count * 20 + 50) / 100);
    nClasses = std::max(1, (count * 20 + 50) / 100);
  } else if (count == 2) {
    nForms = 1;
  }
  const int nModules = count - nForms - nClasses;
  mods.resize(static_cast<std::size_t>(count));
  int i = 0;
  for (int k = 0; k < nForms; ++k) mods[static_cast<std::size_t>(i++)].kind = ModKind::Form;
  mainModule = i;
  for (int k = 0; k < nModules; ++k) mods[static_cast<std::size_t>(i++)].kind = ModKind::Module;
  for (int k = 0; k < nClasses; ++k) mods[static_cast<std::size_t>(i++)].kind = ModKind::Class;
  if (nForms) mainForm = 0;

  // Sizes: many small modules and a few large ones, about 800 lines on average.
  std::vector<long long> raw(mods.size());
  long long sum = 0;
  for (auto& v : raw) {
    // r is 0..1000 and the size 120 + r²·2040/10⁶, so sizes run from 120 to 2160 with most of them
    // small; r² averages about 1000²/3, which puts the mean size near 800. For r = 500 the size is
    // 630.
    const long long r = rng_.Below(1001);
    v = 120 + r * r * 2040 / 1000000;
    sum += v;
  }
  // With a line total the sizes are scaled to it, each share truncated and the rest given to the
  // last module, so the targets add up to the total before the floor of 1 is applied.
  if (total > 0) {
    long long given = 0;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      raw[k] = raw[k] * total / sum;
      given += raw[k];
    }
    raw.back() += total - given;
  }
  for (std::size_t k = 0; k < raw.size(); ++k) mods[k].target = static_cast<int>(std::max<long long>(1, raw[k]));
}

// Names the project and every module. The main module and main form get fixed names, standard
// modules take the next utility name on a 60% draw, and all other names come from Fresh; every
// module name is unique case-insensitively and goes into global.
inline void Generator::PlanNames() {
  static constexpr std::string_view kSuffix[] = {"Manager", "Pro", "Office", "Control", "Plus", "Admin"};
  projectName_ = Noun() + std::string(rng_.Pick(kSuffix));
  std::size_t utility = 0;
  Module dummy;
  for (std::size_t i = 0; i < mods.size(); ++i) {
    Module& m = mods[i];
    // The style is drawn once per module and used for its variables, parameters and locals.
    m.longPrefixes = rng_.Chance(40);
    std::string name;
    if (static_cast<int>(i) == mainModule) {
      name = "modMain";
    } else if (static_cast<int>(i) == mainForm) {
      name = "frmMain";
    } else if (m.kind == ModKind::Module && utility < std::size(kUtilityModules) && rng_.Chance(60)) {
      name = std::string(kUtilityModules[utility++]);
      // A utility name already in use falls back to a drawn name.
      if (global.count(Lower(name))) name.clear();
    }
    if (name.empty()) {
      // The dummy module only gives Fresh something to test against: its scope and global both
      // hold the module names given so far.
      name = Fresh(dummy, false, [&] {
        switch (m.kind) {
          case ModKind::Form: return "frm" + Noun() + std::string(rng_.Pick(kFormRoles));
          case ModKind::Class:
            return "cls" + Noun() + std::string(rng_.Chance(30) ? rng_.Pick({"Item", "Record", "Entry", "Line", "Detail", "Header", "Position"}) : "");
          default: return "mod" + Noun() + std::string(rng_.Chance(50) ? rng_.Pick(kQualifiers) : "");
        }
      });
    }
    dummy.scope.insert(Lower(name));
    global.insert(Lower(name));
    m.name = name;
    m.file = FilePath(m);
    if (m.kind == ModKind::Class) classByName[Lower(name)] = static_cast<int>(i);
  }
  // Collection classes ("clsOrders") hold items of a class planned before them.
  int lastItem = -1;
  // One time in four a class becomes the collection of the last ordinary class before it; the
  // pairing then resets, so each item class has at most one collection and no collection holds
  // collections.
  for (std::size_t i = 0; i < mods.size(); ++i) {
    Module& m = mods[i];
    if (m.kind != ModKind::Class) continue;
    if (lastItem >= 0 && !mods[static_cast<std::size_t>(lastItem)].collection && rng_.Chance(25)) {
      m.collection = true;
      m.itemClass = lastItem;
      // named after its items: clsOrder -> clsOrders
      const std::string plural = Plural(mods[static_cast<std::size_t>(lastItem)].name);
      // The plural replaces the drawn name only when free, and then file path, global set and
      // class map change together; otherwise the collection keeps its drawn name.
      if (!global.count(Lower(plural))) {
        global.erase(Lower(m.name));
        classByName.erase(Lower(m.name));
        m.name = plural;
        m.file = FilePath(m);
        global.insert(Lower(m.name));
        classByName[Lower(m.name)] = static_cast<int>(i);
      }
      lastItem = -1;
    } else {
      lastItem = static_cast<int>(i);
    }
  }
}

// Draws one parameter for a procedure of module mi: 6 in 100 try for a class type (three random
// module picks, else Object), 4 in 100 in a standard module take an enumeration, the rest a common
// type. Names get the module's prefix and are unique in the procedure through used.
inline Param Generator::MakeParam(Module& m, std::set<std::string>& used, bool allowOptional, int mi) {
  Param p;
  const int r = rng_.Below(100);
  if (r < 6) {
    // a class of a neighbour, or a late-bound object
    p.type = "Object";
    for (int k = 0; k < 3; ++k) {
      const auto& cand = mods[rng_.Below(mods.size())];
      if (cand.kind == ModKind::Class) {
        p.type = cand.name;
        break;
      }
    }
  } else if (r < 10 && m.isBas()) {
    // a public enumeration declared so far
    for (std::size_t k = 0; k <= static_cast<std::size_t>(mi); ++k) {
      // Walks back from this module over at most ten modules, itself included, and takes the first
      // enumeration of a standard module whose first enumeration is public; with none found the
      // parameter is Long.
      const auto& other = mods[static_cast<std::size_t>(mi) - k];
      if (!other.enums.empty() && other.isBas() && other.enums[0].access == "Public") {
        p.type = other.enums[0].name;
        break;
      }
      if (k > 8) break;
    }
    if (p.type.empty()) p.type = "Long";
  } else {
    p.type = TypeForVar();
  }
  if (allowOptional && CatOf(p.type) == Cat::Obj) p.type = "Variant";  // an optional object would need a default
  const std::string pre = Prefix(m, p.type);
  // Seven plain draws at most; from the eighth on the counter is appended, as in "lCount7", and
  // the loop ends at the first lower-case name not used in this procedure.
  for (int k = 0;; ++k) {
    p.name = pre + (rng_.Chance(40) ? Noun() : "") + std::string(rng_.Pick(kLocalNouns)) + (k > 6 ? std::to_string(k) : "");
    if (!used.count(Lower(p.name))) break;
  }
  used.insert(Lower(p.name));
  const int pass = rng_.Below(100);
  // 60% ByVal, 12% ByRef, 28% without a keyword.
  p.pass = pass < 60 ? Param::ByVal : pass < 72 ? Param::ByRef : Param::Plain;
  // Optional parameters get a literal default of their type; strings then get a short one instead
  // (the first draw is still made), enumerations their first member, and Variants none.
  if (allowOptional) {
    p.optional = true;
    if (p.type != "Variant") p.def = LiteralFor(p.type);
    if (p.type == "String") p.def = Quote(rng_.Pick({"", "", "", ",", ";", "*", "Default", "DE", "N/A"}));
    if (CatOf(p.type) == Cat::Enum) p.def = EnumOf(p.type)->members[0].first;
  }
  return p;
}

// Plans an ordinary Sub or Function. Its name is claimed in the module and, for non-private
// procedures of standard modules, project-wide. Functions try for a class result 5% of the time
// and return Collection 3%, else a common type. A quarter get no parameters, the rest 1..3 and
// sometimes 1..3 more.
inline Proc Generator::MakeProc(int mi, ProcKind kind, const std::string& access, int weight) {
  Module& m = mods[static_cast<std::size_t>(mi)];
  Proc p;
  p.kind = kind;
  p.access = access;
  p.weight = weight;
  const bool globalName = m.isBas() && access != "Private";
  p.name = Fresh(m, globalName, [&] {
    std::string n = std::string(rng_.Pick(kVerbs)) + Noun();
    if (rng_.Chance(60)) n += rng_.Pick(kQualifiers);
    return n;
  });
  if (kind == ProcKind::Function) {
    const int r = rng_.Below(100);
    if (r < 5) {
      for (int k = 0; k < 4 && p.type.empty(); ++k) {
        const auto& c = mods[rng_.Below(mods.size())];
        if (c.kind == ModKind::Class) p.type = c.name;
      }
    } else if (r < 8) {
      p.type = "Collection";
    }
    if (p.type.empty()) p.type = TypeForVar();
  }
  std::set<std::string> used{Lower(p.name)};
  int n = rng_.Below(100) < 25 ? 0 : rng_.Range(1, 3) + (rng_.Chance(25) ? rng_.Range(1, 3) : 0);
  // 4% of procedures with parameters end in a ParamArray, and their regular parameters then stay
  // required; otherwise 30% make every parameter from a random index on Optional, so Optional ones
  // always come last.
  const bool paramArray = n > 0 && rng_.Chance(4);
  int firstOptional = paramArray ? n : (rng_.Chance(30) ? rng_.Range(0, n) : n);
  for (int k = 0; k < n; ++k) p.params.push_back(MakeParam(m, used, k >= firstOptional, mi));
  if (paramArray) {
    Param pa;
    pa.name = m.longPrefixes ? "vntArgs" : "vArgs";
    pa.type = "Variant";
    pa.paramArray = true;
    // The ParamArray is dropped when a regular parameter already has its name.
    if (!used.count(Lower(pa.name))) p.params.push_back(pa);
  }
  return p;
}

// Plans the module-level declarations in the order they are written: conditional constant,
// enumerations, user-defined types, constants, Declares and variables, with amounts growing with
// the target. Runs for every module before any PlanProcs and after forms and classes have their
// controls and events.
inline void Generator::PlanDeclarations(int mi) {
  Module& m = mods[static_cast<std::size_t>(mi)];
  const bool bas = m.isBas();
  const int size = m.target;

  if (rng_.Chance(20)) m.hashConst = Fresh(m, false, [&] { return std::string(rng_.Chance(50) ? "TRACE_" : "USE_") + SnakeUpper(Noun()); });

  // Enumerations (public ones are visible everywhere, so their members are global names).
  const int nEnums = rng_.Chance(bas ? 35 : 20) ? rng_.Range(1, 1 + size / 1200) : 0;
  // 35% of standard modules and 20% of others get 1 to 1 + target/1200 enumerations, so a
  // 2400-line module may get three.
  for (int k = 0; k < nEnums; ++k) {
    EnumDecl e;
    e.access = (bas || m.kind == ModKind::Class) && rng_.Chance(70) ? "Public" : "Private";
    const bool isGlobal = e.access == "Public";
    std::string a = Noun(), b = std::string(rng_.Pick({"State", "Kind", "Mode", "Type", "Level", "Flags"}));
    // Enumeration names always go into global, private ones included.
    e.name = Fresh(m, true, [&] { return "e" + a + b; });
    std::string pre;
    // Member prefix from the initials of noun and kind: "Order" and "State" give "os" and members
    // such as "osOpen"; on a clash the noun with a lower-case first letter is used ("orderOpen"),
    // and a second clash drops the member.
    pre += static_cast<char>(a[0] - 'A' + 'a');
    pre += static_cast<char>(b[0] - 'A' + 'a');
    const int nm = rng_.Range(3, 7);
    std::set<std::string> seen;
    for (int j = 0; j < nm; ++j) {
      std::string s(rng_.Pick(kStates));
      if (!seen.insert(s).second) continue;
      std::string name = pre + s;
      if (Taken(m, name)) name = Lower(a.substr(0, 1)) + a.substr(1) + s;
      if (Taken(m, name)) continue;
      Claim(m, name, isGlobal);
      std::string value;
      // j counts draws, skipped ones included, so flag values may have gaps: draw 0 gives 1, a
      // repeated draw 1 is skipped, draw 2 gives 4. Other enumerations write a value for draw 0
      // and for 20% of the rest.
      if (b == "Flags") value = std::to_string(1 << j);
      else if (j == 0 || rng_.Chance(20)) value = std::to_string(j);
      e.members.emplace_back(name, value);
    }
    // An enumeration left without members is dropped, though its name stays claimed.
    if (e.members.empty()) continue;
    enumByName[Lower(e.name)] = {mi, static_cast<int>(m.enums.size())};
    m.enums.push_back(std::move(e));
  }

  // User-defined types.
  const int nTypes = rng_.Chance(bas ? 35 : 12) ? rng_.Range(1, 2 + size / 1500) : 0;
  // 35% of standard modules and 12% of others get 1 to 2 + target/1500 user-defined types; only
  // standard modules make them Public.
  for (int k = 0; k < nTypes; ++k) {
    TypeDecl t;
    t.access = bas && rng_.Chance(60) ? "Public" : "Private";
    t.name = Fresh(m, true, [&] { return "t" + Noun() + std::string(rng_.Chance(40) ? rng_.Pick(kQualifiers) : ""); });
    std::set<std::string> used;
    const int nf = rng_.Range(2, 7);
    // Up to seven field draws with repeats dropped; fixed-length strings and 1-To-n arrays occur,
    // but never an array as the first field.
    for (int j = 0; j < nf; ++j) {
      TypeField f;
      f.name = std::string(rng_.Pick(kFieldNouns));
      if (!used.insert(f.name).second) continue;
      f.type = TypeForVar();
      if (f.type == "String" && rng_.Chance(30)) f.fixedLen = rng_.Pick({10, 20, 40, 80});
      if (j > 0 && rng_.Chance(8)) f.dims = "(1 To " + std::to_string(rng_.Range(2, 12)) + ")";
      t.fields.push_back(f);
    }
    // The nested field is always appended last, which SWithMember relies on when it looks for a
    // nested type at fields.back().
    if (!m.types.empty() && rng_.Chance(50)) {
      // a nested type: the field's type was declared just before
      t.fields.push_back({"Address", m.types.back().name, "", 0});
    }
    udtByName[Lower(t.name)] = {mi, static_cast<int>(m.types.size())};
    m.types.push_back(std::move(t));
  }

  // Constants.
  const int nConsts = rng_.Range(0, 2 + size / 250);
  // 0 to 2 + target/250 constants; only standard modules make them Public, elsewhere they are
  // Private or, one time in five, have no access word.
  for (int k = 0; k < nConsts; ++k) {
    ConstDecl c;
    c.access = bas && rng_.Chance(40) ? "Public" : (rng_.Chance(80) ? "Private" : "");
    const bool isGlobal = c.access == "Public";
    static constexpr std::string_view kConstStems[] = {"MAX_", "MIN_", "DEFAULT_", "SQL_", "ERR_", "COL_", "KEY_", ""};
    const std::string stem(rng_.Pick(kConstStems));
    // A constant without stem ends in "_COUNT", as in "ORDER_COUNT"; Fresh keeps it unique in the
    // module and, when Public, in the project.
    c.name = Fresh(m, isGlobal, [&] { return stem + SnakeUpper(Noun()) + (stem.empty() ? "_COUNT" : ""); });
    if (stem == "SQL_" || stem == "KEY_") {
      c.type = rng_.Chance(50) ? "String" : "";
      c.value = stem == "SQL_" ? Quote("SELECT * FROM tbl" + Noun() + " WHERE Deleted = 0")
                               : Quote("Software\\" + projectName_ + "\\" + Noun());
    } else if (stem == "ERR_") {
      c.type = "Long";
      c.value = "vbObjectError + " + std::to_string(rng_.Range(512, 9000));
    } else {
      c.type = rng_.Chance(60) ? "Long" : "";
      c.value = std::to_string(rng_.Range(1, 2000));
    }
    m.consts.push_back(std::move(c));
  }

  // Declare statements.
  const int nDeclares = rng_.Chance(bas ? 30 : 12) ? rng_.Range(1, 4) : 0;
  // One to four Declares for 30% of standard and 12% of other modules; a repeat within the module
  // is skipped, and one is Public only in a standard module and only while its name is not yet
  // global, so no two modules export the same name.
  for (int k = 0; k < nDeclares; ++k) {
    const ApiDef* api = &rng_.Pick(kApis);
    if (m.scope.count(Lower(api->name))) continue;
    const bool pub = bas && !global.count(Lower(api->name)) && rng_.Chance(40);
    Claim(m, std::string(api->name), pub);
    m.declares.push_back(api);
    m.declarePublic.push_back(pub);
  }

  // Variables.
  const int nVars = rng_.Range(1, 2 + size / 150);
  // 1 to 2 + target/150 variables. Standard modules use Private 40%, Dim 15%, Public 35%, Global
  // 10%; forms and classes Private 85% and otherwise Dim or Public at even odds.
  for (int k = 0; k < nVars; ++k) {
    VarDecl v;
    v.type = TypeForVar();
    if (bas) {
      const int a = rng_.Below(100);
      v.access = a < 40 ? "Private" : a < 55 ? "Dim" : a < 90 ? "Public" : "Global";
    } else {
      v.access = rng_.Chance(85) ? "Private" : (rng_.Chance(50) ? "Dim" : "Public");
    }
    const bool isGlobal = bas && (v.access == "Public" || v.access == "Global");
    const bool objectModulePublic = !bas && v.access == "Public";
    // Public variables of forms and classes keep a plain type: they never get arrays, fixed-length
    // strings or user-defined types here.
    if (!objectModulePublic) {
      if (rng_.Chance(8)) v.dims = rng_.Chance(50) ? "()" : "(1 To " + std::to_string(rng_.Range(5, 200)) + ")";
      else if (v.type == "String" && rng_.Chance(12)) v.fixedLen = rng_.Pick({8, 20, 64, 255});
      else if (!m.types.empty() && rng_.Chance(15)) v.type = m.types[rng_.Below(m.types.size())].name;
    }
    if (!objectModulePublic && !m.types.empty() && v.dims.empty() && v.fixedLen == 0 && rng_.Chance(10))
      v.type = m.types[0].name;
    // A global variable of a private user-defined type turns Private; isGlobal keeps its earlier
    // value, so the name still gets the "g" prefix and a project-wide claim.
    if (UdtOf(v.type) && UdtOf(v.type)->access == "Private" && isGlobal) v.access = "Private";
    // "g" for globals, "m" for other module-level names, nothing for public members of forms and
    // classes; the type prefix follows, giving names such as "gsName" or "mlCount".
    const std::string pre = (isGlobal || v.access == "Global" ? std::string("g") : objectModulePublic ? "" : std::string("m")) +
                            (objectModulePublic ? "" : Prefix(m, v.type));
    // 40% of module-private variables use "m_" instead of "m": "ml" becomes "m_l", giving names
    // such as "m_lCount".
    const bool under = !isGlobal && !objectModulePublic && rng_.Chance(40);
    v.name = Fresh(m, isGlobal, [&] {
      std::string stem = std::string(rng_.Pick(kLocalNouns));
      if (rng_.Chance(50)) stem = Noun() + (rng_.Chance(50) ? stem : "");
      // Public variables of forms and classes read like properties, as in "CustomerName"; the stem
      // draws above are still made first.
      if (objectModulePublic) return Noun() + std::string(rng_.Pick(kLocalNouns));
      return (under ? "m_" + pre.substr(1) : pre) + stem;
    });
    m.vars.push_back(std::move(v));
  }
  // An event source held WithEvents by forms and classes.
  if (!bas && rng_.Chance(30)) {
    // Up to six random module picks look for a non-collection class with events other than this
    // module; PlanClass has run for all classes, so events are known. The name drops the class's
    // three-letter prefix: "clsOrder" gives "moOrder" or "mobjOrder".
    for (int k = 0; k < 6; ++k) {
      const auto& c = mods[rng_.Below(mods.size())];
      if (c.kind == ModKind::Class && !c.collection && !c.events.empty() && c.name != m.name) {
        VarDecl v;
        v.type = c.name;
        v.access = "Private";
        v.withEvents = true;
        v.name = Fresh(m, false, [&] { return (m.longPrefixes ? "mobj" : "mo") + c.name.substr(3); });
        m.vars.push_back(std::move(v));
        break;
      }
    }
  }
  // Public UDT variables need public types; object modules hold private ones only.
  for (auto& v : m.vars)
    if (UdtOf(v.type) && (v.access == "Public" || v.access == "Global")) v.access = "Private";
}

// Plans a form's controls: drawn by weight, stacked in a column or placed inside an earlier frame
// or picture box, sometimes as control arrays; a status bar and menus follow, so menus are always
// the last controls.
inline void Generator::PlanForm(int mi) {
  Module& m = mods[static_cast<std::size_t>(mi)];
  struct Kind {
    std::string_view cls, prefix;
    int w, h;
    bool container;
  };
  static constexpr Kind kKinds[] = {
      {"VB.CommandButton", "cmd", 1215, 375, false}, {"VB.TextBox", "txt", 2415, 315, false},
      {"VB.Label", "lbl", 1335, 255, false},         {"VB.CheckBox", "chk", 2055, 255, false},
      {"VB.OptionButton", "opt", 1815, 255, false},  {"VB.ComboBox", "cbo", 2415, 315, false},
      {"VB.ListBox", "lst", 2415, 1425, false},       {"VB.Frame", "fra", 5175, 2055, true},
      {"VB.PictureBox", "pic", 3015, 1215, true},     {"VB.Timer", "tmr", 0, 0, false},
      {"VB.Image", "img", 480, 480, false},           {"MSComctlLib.ListView", "lvw", 5415, 2295, false},
      {"MSComctlLib.TreeView", "tvw", 3015, 3255, false}};
  // Weights for kKinds in order; they add up to 90, and Label, TextBox and CommandButton together
  // take 54 of them.
  static constexpr int kWeights[] = {16, 18, 20, 6, 4, 6, 4, 5, 2, 2, 2, 3, 2};
  // 4 to 8 + target/90 controls, at most 45: a 900-line form gets 4..18.
  const int nControls = std::min(45, rng_.Range(4, 8 + m.target / 90));
  std::vector<int> containers;
  int y = 120;
  for (int k = 0; k < nControls; ++k) {
    int total = 0;
    for (int w : kWeights) total += w;
    // Weighted choice: the draw is reduced by each weight until it falls inside one; r = 40 passes
    // CommandButton (16) and TextBox (18) and lands on Label with 6 left.
    int r = static_cast<int>(rng_.Below(static_cast<std::uint64_t>(total))), ki = 0;
    while (r >= kWeights[ki]) r -= kWeights[ki++];
    const Kind& kind = kKinds[ki];
    Control c;
    c.cls = std::string(kind.cls);
    // A starts-with test: any library control makes the form declare the control library in its
    // header.
    if (c.cls.rfind("MSComctlLib", 0) == 0) m.usesComctl = true;
    // 45% of controls go into a container placed earlier; only top-level frames and picture boxes
    // are recorded as containers, so nesting is at most one level deep.
    c.parent = !containers.empty() && rng_.Chance(45) ? containers[rng_.Below(containers.size())] : -1;
    static constexpr std::string_view kButtons[] = {"Ok", "Cancel", "Save", "Delete", "New", "Search", "Print", "Close", "Apply", "Help"};
    const std::string stem = c.cls == "VB.CommandButton" && rng_.Chance(60) ? std::string(rng_.Pick(kButtons)) : Noun();
    c.name = Fresh(m, false, [&] { return std::string(kind.prefix) + stem + (rng_.Chance(20) ? std::string(rng_.Pick(kQualifiers)) : ""); });
    // Command buttons show the stem with an access key, labels with a trailing colon, and the
    // accents become Windows-1252 bytes.
    c.caption = Cp1252(c.cls == "VB.CommandButton" ? "&" + stem : stem + (c.cls == "VB.Label" ? ":" : ""));
    c.width = kind.w;
    c.height = kind.h;
    // Left is a multiple of 120 from 120 to 3600; inside a container top runs from 240 to 1560 in
    // steps of 120, while top-level controls stack down: after a 315-high text box at 120 the next
    // starts at 555.
    c.left = 120 + rng_.Below(30) * 120;
    c.top = c.parent >= 0 ? 240 + rng_.Below(12) * 120 : y;
    if (c.parent < 0) y += kind.h + 120;
    const bool array = (c.cls == "VB.OptionButton" || c.cls == "VB.CommandButton" || c.cls == "VB.TextBox" ||
                        c.cls == "VB.Label") && rng_.Chance(15);
    // 15% of option buttons, command buttons, text boxes and labels become arrays of 2..4 members
    // sharing one name, with indexes from 0, captions numbered from 1 and each member 60 units
    // below the previous one plus its height.
    if (array) {
      const int n = rng_.Range(2, 4);
      for (int j = 0; j < n; ++j) {
        Control e = c;
        e.index = j;
        e.top = c.top + j * (kind.h + 60);
        e.caption = c.caption + std::to_string(j + 1);
        m.controls.push_back(e);
      }
    } else {
      m.controls.push_back(c);
    }
    // The index recorded is that of the control just pushed; containers are never arrays, so it is
    // the container itself.
    if (kind.container && c.parent < 0) containers.push_back(static_cast<int>(m.controls.size()) - 1);
  }
  if (mi == mainForm || rng_.Chance(25)) {
    // Placed below the stacked controls at y and named sbrStatus, or with a number appended if
    // taken; the main form always gets one, other forms 25% of the time.
    m.controls.push_back({"MSComctlLib.StatusBar", Fresh(m, false, [] { return std::string("sbrStatus"); }), -1, -1, 0, y, 7455, 315, "", false});
    m.usesComctl = true;
  }
  if (mi == mainForm || rng_.Chance(20)) {
    // menus come last in the form header
    static constexpr std::string_view kMenus[] = {"File", "Edit", "View", "Extras", "Window", "Help"};
    static constexpr std::string_view kItems[] = {"Open", "Save", "Print", "Exit", "Copy", "Paste", "Find", "Options", "Refresh", "About", "Export", "Import"};
    // One to four top menus taken from the start of kMenus, each with 2..6 items; an item after
    // the first is a separator ("-") 15% of the time, and PlanProcs gives Click handlers to the
    // other items.
    const int nm = rng_.Range(1, 4);
    for (int k = 0; k < nm; ++k) {
      Control top;
      top.cls = "VB.Menu";
      top.menu = true;
      const std::string title(kMenus[static_cast<std::size_t>(k)]);
      top.name = Fresh(m, false, [&] { return "mnu" + title; });
      top.caption = "&" + title;
      m.controls.push_back(top);
      const int parent = static_cast<int>(m.controls.size()) - 1;
      const int ni = rng_.Range(2, 6);
      for (int j = 0; j < ni; ++j) {
        Control item;
        item.cls = "VB.Menu";
        item.menu = true;
        item.parent = parent;
        const std::string it(rng_.Pick(kItems));
        if (j > 0 && rng_.Chance(15)) {
          item.name = Fresh(m, false, [&] { return top.name + "Sep" + std::to_string(j); });
          item.caption = "-";
        } else {
          item.name = Fresh(m, false, [&] { return top.name + it; });
          item.caption = "&" + it + (it == "Options" || it == "Find" ? "..." : "");
        }
        m.controls.push_back(item);
      }
    }
  }
}

// Only ordinary classes may get events: 45% draw 1..3 names with repeats skipped; Progress, Failed
// and Changed carry fixed parameters, the others none. Event names claim the class's scope only.
inline void Generator::PlanClass(int mi) {
  Module& m = mods[static_cast<std::size_t>(mi)];
  if (!m.collection && rng_.Chance(45)) {
    const int ne = rng_.Range(1, 3);
    static constexpr std::string_view kEvents[] = {"Changed", "Saved", "Progress", "Failed", "Loaded", "Deleted"};
    for (int k = 0; k < ne; ++k) {
      EventDecl e;
      const std::string stem(rng_.Pick(kEvents));
      if (m.scope.count(Lower(stem))) continue;
      Claim(m, stem, false);
      e.name = stem;
      if (stem == "Progress") {
        e.params = {{"lPercent", "Long", Param::ByVal, false, false, ""}, {"bCancel", "Boolean", Param::Plain, false, false, ""}};
      } else if (stem == "Failed") {
        e.params = {{"lNumber", "Long", Param::ByVal, false, false, ""}, {"sDescription", "String", Param::ByVal, false, false, ""}};
      } else if (stem == "Changed") {
        e.params = {{"sProperty", "String", Param::ByVal, false, false, ""}};
      }
      m.events.push_back(std::move(e));
    }
  }
}

// Plans the procedures of module mi once all declarations exist: fixed ones (Main, LogError,
// collection members, properties), event handlers, then ordinary procedures until the estimate
// used reaches the target.
inline void Generator::PlanProcs(int mi) {
  Module& m = mods[static_cast<std::size_t>(mi)];
  // Rough size of what comes before the procedures.
  int used = 12 + static_cast<int>(m.vars.size() + m.consts.size() + m.declares.size() * 3);
  // used starts as a rough line count of the part above the procedures: 12 plus one per variable
  // and constant, three per Declare, fields or members plus three per type or enumeration, and for
  // forms 30 plus nine per control.
  for (const auto& t : m.types) used += static_cast<int>(t.fields.size()) + 3;
  for (const auto& e : m.enums) used += static_cast<int>(e.members.size()) + 3;
  if (m.kind == ModKind::Form) used += 30 + static_cast<int>(m.controls.size()) * 9;

  // Every planned procedure adds its weight to used, which the fill loop at the end compares with
  // the target.
  auto add = [&](Proc p) {
    used += p.weight;
    m.procs.push_back(std::move(p));
  };
  // A fixed body has a known size, blank line, header, body and End, so its weight is body + 3 and
  // EmitModule can charge it exactly.
  auto fixedProc = [&](const std::string& name, ProcKind kind, const std::string& access, const std::string& type,
                       std::vector<Param> params, std::vector<std::string> body, bool handler) {
    Proc p;
    p.name = name;
    p.kind = kind;
    p.access = access;
    p.type = type;
    p.params = std::move(params);
    p.body = std::move(body);
    p.fixed = true;
    p.handler = handler;
    p.weight = static_cast<int>(p.body.size()) + 3;
    add(std::move(p));
  };
  // A handler is skipped when its name is already in the module, as for a second member of a
  // control array; its size is a random weight like that of ordinary procedures.
  auto handler = [&](const std::string& name, std::vector<Param> params) {
    if (m.scope.count(Lower(name))) return;
    Claim(m, name, false);
    Proc p;
    p.name = name;
    p.access = "Private";
    p.params = std::move(params);
    p.handler = true;
    p.weight = ProcWeight();
    add(std::move(p));
  };
  // Shorthand for a named, typed parameter of a fixed procedure or handler.
  auto P = [](const char* n, const char* t, Param::Pass pass = Param::Plain) {
    Param p;
    p.name = n;
    p.type = t;
    p.pass = pass;
    return p;
  };

  // The main module always gets Main and LogError with fixed bodies and claims both names
  // project-wide; Main is marked as a handler so no code calls it.
  if (mi == mainModule) {
    Claim(m, "Main", true);
    Claim(m, "LogError", true);
    std::vector<std::string> mainBody = {"    ' start-up", "    If App.PrevInstance Then", "        MsgBox \"The program is already running.\", vbExclamation",
                                         "        Exit Sub", "    End If"};
    if (mainForm >= 0) mainBody.push_back("    " + mods[static_cast<std::size_t>(mainForm)].name + ".Show");
    fixedProc("Main", ProcKind::Sub, "Public", "", {}, mainBody, true);
    fixedProc("LogError", ProcKind::Sub, "Public", "",
              {P("sSource", "String", Param::ByVal), P("lNumber", "Long", Param::ByVal), P("sDescription", "String", Param::ByVal)},
              {"    Dim nFile As Integer", "    On Error Resume Next", "    nFile = FreeFile",
               "    Open App.Path & \"\\error.log\" For Append As #nFile",
               "    Print #nFile, Format$(Now, \"yyyy-mm-dd hh:nn:ss\") & vbTab & sSource & vbTab & CStr(lNumber) & vbTab & sDescription",
               "    Close #nFile", "#If DEBUGMODE = 1 Then",
               "    Debug.Print \"Error \" & lNumber & \" in \" & sSource & \": \" & sDescription", "#End If"},
              false);
  }

  // Form events first, then one set of handlers per control name; members of a control array share
  // one handler with an Index parameter in front of the others.
  if (m.kind == ModKind::Form) {
    handler("Form_Load", {});
    if (rng_.Chance(70)) handler("Form_Unload", {P("Cancel", "Integer")});
    if (rng_.Chance(40)) handler("Form_Resize", {});
    if (rng_.Chance(20)) handler("Form_QueryUnload", {P("Cancel", "Integer"), P("UnloadMode", "Integer")});
    if (rng_.Chance(15)) handler("Form_KeyDown", {P("KeyCode", "Integer"), P("Shift", "Integer")});
    std::set<std::string> done;
    for (const auto& c : m.controls) {
      if (!done.insert(c.name).second) continue;
      std::vector<Param> idx;
      if (c.index >= 0) idx.push_back(P("Index", "Integer"));
      auto with = [&](std::vector<Param> more) {
        auto v = idx;
        v.insert(v.end(), more.begin(), more.end());
        return v;
      };
      if (c.menu) {
        if (c.parent >= 0 && c.caption != "-") handler(c.name + "_Click", {});
      } else if (c.cls == "VB.CommandButton" || c.cls == "VB.CheckBox" || c.cls == "VB.OptionButton") {
        handler(c.name + "_Click", with({}));
      } else if (c.cls == "VB.TextBox") {
        if (rng_.Chance(50)) handler(c.name + "_Change", with({}));
        if (rng_.Chance(30)) handler(c.name + "_KeyPress", with({P("KeyAscii", "Integer")}));
        if (rng_.Chance(20)) handler(c.name + "_LostFocus", with({}));
        if (rng_.Chance(15)) handler(c.name + "_Validate", with({P("Cancel", "Boolean")}));
      } else if (c.cls == "VB.ComboBox" || c.cls == "VB.ListBox") {
        handler(c.name + "_Click", with({}));
        if (rng_.Chance(40)) handler(c.name + "_DblClick", with({}));
      } else if (c.cls == "VB.Timer") {
        handler(c.name + "_Timer", with({}));
      } else if (c.cls == "VB.PictureBox") {
        if (rng_.Chance(50))
          handler(c.name + "_MouseDown", with({P("Button", "Integer"), P("Shift", "Integer"), P("X", "Single"), P("Y", "Single")}));
      } else if (c.cls == "MSComctlLib.ListView") {
        handler(c.name + "_ItemClick", with({P("Item", "MSComctlLib.ListItem", Param::ByVal)}));
        if (rng_.Chance(50)) handler(c.name + "_ColumnClick", with({P("ColumnHeader", "MSComctlLib.ColumnHeader", Param::ByVal)}));
      } else if (c.cls == "MSComctlLib.TreeView") {
        handler(c.name + "_NodeClick", with({P("Node", "MSComctlLib.Node", Param::ByVal)}));
      }
    }
  }

  if (m.kind == ModKind::Class) {
    // A collection class gets mCol as its first variable and seven fixed members typed with the
    // item class; NewEnum and the two class events are marked as handlers so nothing calls them.
    if (m.collection) {
      const std::string item = mods[static_cast<std::size_t>(m.itemClass)].name;
      Claim(m, "mCol", false);
      m.vars.insert(m.vars.begin(), VarDecl{"mCol", "Collection", "Private", "", 0, false, false});
      for (const char* n : {"Add", "Item", "Count", "Remove", "NewEnum", "Class_Initialize", "Class_Terminate"}) Claim(m, n, false);
      fixedProc("Add", ProcKind::Function, "Public", item, {P("sKey", "String", Param::ByVal)},
                {"    ' create a new object and add it to the collection", "    Dim objNewMember As " + item,
                 "    Set objNewMember = New " + item, "    mCol.Add objNewMember, sKey", "    Set Add = objNewMember",
                 "    Set objNewMember = Nothing"},
                false);
      // Body lines are written raw, so the attribute line stands at column 0 while the code line
      // carries its own four spaces.
      fixedProc("Item", ProcKind::PropGet, "Public", item, {P("vntIndexKey", "Variant")},
                {"Attribute Item.VB_UserMemId = 0", "    Set Item = mCol(vntIndexKey)"}, false);
      fixedProc("Count", ProcKind::PropGet, "Public", "Long", {}, {"    Count = mCol.Count"}, false);
      fixedProc("Remove", ProcKind::Sub, "Public", "", {P("vntIndexKey", "Variant")}, {"    mCol.Remove vntIndexKey"}, false);
      fixedProc("NewEnum", ProcKind::PropGet, "Public", "IUnknown", {},
                {"Attribute NewEnum.VB_UserMemId = -4", "Attribute NewEnum.VB_MemberFlags = \"40\"",
                 "    Set NewEnum = mCol.[_NewEnum]"},
                true);
      fixedProc("Class_Initialize", ProcKind::Sub, "Private", "", {}, {"    Set mCol = New Collection"}, true);
      fixedProc("Class_Terminate", ProcKind::Sub, "Private", "", {}, {"    Set mCol = Nothing"}, true);
    } else {
      // Properties over private fields.
      const int np = rng_.Range(1, 3 + m.target / 250);
      // A dirty flag is added half the time unless its name is taken; every property Let or Set
      // then sets it to True.
      std::string dirty;
      if (rng_.Chance(50)) {
        dirty = m.longPrefixes ? "mblnDirty" : "mbDirty";
        if (!Taken(m, dirty)) {
          Claim(m, dirty, false);
          m.vars.push_back({dirty, "Boolean", "Private", "", 0, false, false});
        } else {
          dirty.clear();
        }
      }
      // Property pairs over private fields: Byte and Single become Long, and 10% become Object
      // with Set instead of Let. A property name already in the class is skipped, and the field is
      // "m_" + prefix + name, as in "m_sName".
      for (int k = 0; k < np; ++k) {
        std::string type = TypeForVar();
        if (type == "Byte" || type == "Single") type = "Long";
        bool object = false;
        if (rng_.Chance(10)) {
          type = "Object";
          object = true;
        }
        static constexpr std::string_view kProps[] = {"Id", "Name", "Description", "Code", "Amount", "Created", "Status", "Tag", "Parent", "Key", "Caption", "Note"};
        std::string pname(rng_.Pick(kProps));
        if (rng_.Chance(50)) pname = Noun() + pname;
        if (Taken(m, pname)) continue;
        Claim(m, pname, false);
        const std::string field = Fresh(m, false, [&] { return "m_" + Prefix(m, type) + pname; });
        m.vars.push_back({field, type, "Private", "", 0, false, false});
        const std::string value = (m.longPrefixes ? (object ? "objValue" : "vntValue") : (object ? "oValue" : "vValue"));
        const std::string vname = Prefix(m, type) + "Value";
        // Get is always written; Let or Set follows 75% of the time and always for objects, and
        // its body raises Changed when the class declares that event.
        fixedProc(pname, ProcKind::PropGet, "Public", type, {},
                  {object ? "    Set " + pname + " = " + field : "    " + pname + " = " + field}, false);
        std::vector<std::string> body = {object ? "    Set " + field + " = " + vname : "    " + field + " = " + vname};
        if (!dirty.empty()) body.push_back("    " + dirty + " = True");
        for (const auto& e : m.events)
          if (e.name == "Changed") body.push_back("    RaiseEvent Changed(\"" + pname + "\")");
        if (rng_.Chance(75) || object)
          fixedProc(pname, object ? ProcKind::PropSet : ProcKind::PropLet, "Public", "", {P(vname.c_str(), type.c_str(), Param::ByVal)}, body,
                    false);
        (void)value;
      }
      // Class_Initialize and Class_Terminate get random bodies but count as handlers, so nothing
      // calls them.
      if (rng_.Chance(70)) handler("Class_Initialize", {});
      if (rng_.Chance(40)) handler("Class_Terminate", {});
      // Members that many classes share: late-bound calls match them by name.
      struct Shared {
        const char* name;
        ProcKind kind;
        const char* type;
      };
      static constexpr Shared kShared[] = {{"Init", ProcKind::Sub, ""},          {"Refresh", ProcKind::Sub, ""},
                                           {"Validate", ProcKind::Function, "Boolean"}, {"Clear", ProcKind::Sub, ""},
                                           {"Execute", ProcKind::Function, "Long"},   {"Display", ProcKind::Sub, ""},
                                           {"SaveData", ProcKind::Function, "Boolean"}, {"LoadData", ProcKind::Function, "Boolean"},
                                           {"Reset", ProcKind::Sub, ""}};
      // Each name is added with 35% odds unless taken, with a random body; SLate calls members by
      // these names on objects of unknown class.
      for (const auto& s : kShared) {
        if (!rng_.Chance(35) || Taken(m, s.name)) continue;
        Claim(m, s.name, false);
        Proc p;
        p.name = s.name;
        p.kind = s.kind;
        p.type = s.type;
        p.access = "Public";
        if (std::string_view(s.name) == "LoadData") p.params.push_back(P("lId", "Long", Param::ByVal));
        if (std::string_view(s.name) == "Execute") p.params.push_back(P("sCommand", "String", Param::ByVal));
        p.weight = ProcWeight();
        add(std::move(p));
      }
    }
  }

  // Handlers of objects held WithEvents.
  for (const auto& v : m.vars) {
    // Each WithEvents variable gets one handler per event of its class, named variable_event with
    // the event's parameters; such variables are only typed with classes that have events, so
    // ClassOf finds one.
    if (!v.withEvents) continue;
    const Module* src = ClassOf(v.type);
    for (const auto& e : src->events) handler(v.name + "_" + e.name, e.params);
  }

  // Ordinary procedures until the module has its size.
  const int goal = m.target;
  // The guard caps the loop at 100000 added procedures.
  int guard = 0;
  // Access odds by kind: standard modules 55% Public, 35% Private, 10% none; classes 55% Public,
  // 37% Private, 8% Friend; forms 15% Public; 45% of all are Functions.
  while (used < goal && guard++ < 100000) {
    const int r = rng_.Below(100);
    std::string access;
    if (m.isBas()) access = r < 55 ? "Public" : r < 90 ? "Private" : "";
    else if (m.kind == ModKind::Class) access = r < 55 ? "Public" : r < 92 ? "Private" : "Friend";
    else access = r < 15 ? "Public" : "Private";
    const ProcKind kind = rng_.Chance(45) ? ProcKind::Function : ProcKind::Sub;
    add(MakeProc(mi, kind, access, ProcWeight()));
  }
}

// Chooses which modules mi's procedures may use: 3..12 others at most, never more than the rest of
// the project, drawn 45% of the time from the first fifth of the standard modules, starting at the
// main module, and otherwise from all modules; the main module is added for every other module.
inline void Generator::PlanNeighbours(int mi) {
  Module& m = mods[static_cast<std::size_t>(mi)];
  std::set<int> pick;
  const int n = std::min<int>(static_cast<int>(mods.size()) - 1, rng_.Range(3, 12));
  int firstBas = mainModule, nBas = 0;
  for (const auto& o : mods) nBas += o.isBas() ? 1 : 0;
  const int utility = std::max(1, nBas / 5);
  // At most 3n tries, so duplicates and self picks may leave fewer than n; with 20 standard
  // modules the pool is 4 wide, the main module and the three after it.
  for (int k = 0; k < n * 3 && static_cast<int>(pick.size()) < n; ++k) {
    int j;
    if (rng_.Chance(45)) j = firstBas + static_cast<int>(rng_.Below(static_cast<std::uint64_t>(utility)));
    else j = static_cast<int>(rng_.Below(mods.size()));
    if (j != mi) pick.insert(j);
  }
  if (mi != mainModule) pick.insert(mainModule);
  // The set yields sorted, duplicate-free indices, so the order does not depend on the draw order.
  m.neighbours.assign(pick.begin(), pick.end());
}


// ---------------------------------------------------------------- procedure bodies

struct Callable {
  // Points into Generator::mods, which no longer changes once writing starts.
  const Module* owner;
  const Proc* proc;
  // Decides whether Prefix may add "Me." or has to think about qualifying with the module name.
  bool own;  // declared in the module being written
};

struct ObjVar {
  std::string name;
  const Module* cls;
};

struct ArrVar {
  std::string name, type;
  bool dynamic;
};

struct UdtVar {
  std::string name;
  const TypeDecl* udt;
};

// Everything the procedures of one module can reach.
struct ModuleContext {
  // Built once per module by EmitModule from the module and its neighbours; each ProcWriter copies
  // the value and variable lists and extends its copies with parameters and locals, while the
  // other lists are read directly.
  std::vector<Callable> calls;
  std::vector<Ref> refs;
  std::vector<ObjVar> objs;
  std::vector<std::string> late;
  std::vector<ArrVar> arrays;
  std::vector<UdtVar> udts;
  std::vector<const ApiDef*> apis;
  std::vector<const Module*> forms;
  std::vector<const Module*> classes;
  std::vector<const TypeDecl*> types;
  std::vector<const EnumDecl*> enums;
  std::vector<const Control*> controls;  // one per name
};

// All three property kinds share one keyword pair, so Emit ends them with "End Property".
inline std::string ProcKeyword(ProcKind k) {
  switch (k) {
    case ProcKind::Sub: return "Sub";
    case ProcKind::Function: return "Function";
    case ProcKind::PropGet: return "Property Get";
    case ProcKind::PropLet: return "Property Let";
    default: return "Property Set";
  }
}

// Writes one parameter: "ParamArray vArgs() As Variant" for a ParamArray, otherwise Optional,
// passing keyword, name, type and default, as in "Optional ByVal lCount As Long = 5"; an Optional
// Variant without default becomes "Optional vValue" with no type.
inline std::string ParamText(const Param& q) {
  if (q.paramArray) return "ParamArray " + q.name + "() As Variant";
  std::string s;
  if (q.optional) s += "Optional ";
  if (q.pass == Param::ByVal) s += "ByVal ";
  else if (q.pass == Param::ByRef) s += "ByRef ";
  s += q.name;
  if (!(q.optional && q.type == "Variant" && q.def.empty())) s += " As " + q.type;
  if (q.optional && !q.def.empty()) s += " = " + q.def;
  return s;
}

// Writes one procedure of a module. It draws from the module's generator and appends through the
// module's Writer, so procedures are written one after another; the context is only read, and the
// writer's own lists grow with parameters and locals.
class ProcWriter {
 public:
  // All six are held by reference and must outlive the writer.
  ProcWriter(const Generator& g, const Module& m, const ModuleContext& ctx, const Proc& p, Rng& r, Writer& w)
      : g_(g), m_(m), ctx_(ctx), p_(p), r_(r), w_(w) {}

  // `budget`: every line of the procedure, the blank line before it included.
  void Emit(int budget);

 private:
  // suffix holds a type-declaration character (&, $, % or #) that stands in the Dim line instead
  // of an As clause; untyped writes a Variant with no As at all.
  struct Local {
    std::string name, type, dims;
    int fixedLen = 0;
    char suffix = 0;
    bool asNew = false;
    bool isStatic = false;
    bool untyped = false;
  };
  // Exactly one member is set for each With on the stack; SWithMember uses the innermost.
  struct WithTarget {
    const Module* cls = nullptr;
    const TypeDecl* udt = nullptr;
    const Control* ctl = nullptr;
    bool me = false;
  };

  Cat CatOf(const std::string& t) const { return g_.CatOf(t); }
  std::string Phrase() { return Cp1252(r_.Pick(kPhrases)); }
  std::string Message() { return Quote(Cp1252(r_.Pick(kMessages))); }
  // All property kinds leave with "Exit Property".
  std::string ExitStmt() { return "Exit " + std::string(p_.kind == ProcKind::Sub ? "Sub" : p_.kind == ProcKind::Function ? "Function" : "Property"); }
  // The quoted "module.procedure" text that Debug.Print lines and the LogError call pass.
  std::string Trace() const { return Quote(m_.name + "." + p_.name); }

  // A local must not repeat a parameter or another local and must not hide a module-level or
  // project-wide name.
  bool FreshName(const std::string& n) const {
    const std::string l = Lower(n);
    return !names_.count(l) && !m_.scope.count(l) && !g_.global.count(l);
  }
  // Ten drawn tries, then prefix + "Tmp2", "Tmp3", ... until one is free; the result is registered
  // so later locals avoid it.
  std::string LocalName(const std::string& prefix) {
    std::string n;
    for (int k = 0; k < 10; ++k) {
      n = prefix + (r_.Chance(45) ? std::string(r_.Pick(kNouns)) : "") + std::string(r_.Pick(kLocalNouns));
      if (FreshName(n)) break;
    }
    for (int k = 2; !FreshName(n); ++k) n = prefix + "Tmp" + std::to_string(k);
    names_.insert(Lower(n));
    return n;
  }

  // Two passes: count the matches, then return the k-th, so every match is equally likely. When
  // only reading, enumeration values count as numbers; assignments need the exact category.
  const Ref* PickRef(Cat c, bool assignable) {
    std::size_t count = 0;
    for (const auto& x : refs_)
      if ((!assignable || x.assignable) && (CatOf(x.type) == c || (c == Cat::Num && CatOf(x.type) == Cat::Enum && !assignable))) ++count;
    if (!count) return nullptr;
    std::size_t k = r_.Below(count);
    for (const auto& x : refs_)
      if ((!assignable || x.assignable) && (CatOf(x.type) == c || (c == Cat::Num && CatOf(x.type) == Cat::Enum && !assignable)))
        if (k-- == 0) return &x;
    return nullptr;
  }

  // ---- expressions
  std::string Expr(const std::string& type, int d = 0);
  std::string NumExpr(int d);
  std::string StrExpr(int d);
  std::string BoolExpr(int d);
  std::string Cond(int d);
  std::string Literal();
  std::string DateExpr();
  std::string VarExpr(int d);
  // Members are drawn uniformly; enumerations in reach always have at least one, as empty ones
  // were dropped at planning.
  std::string EnumMember(const EnumDecl* e) { return e->members[r_.Below(e->members.size())].first; }
  std::string FuncCall(Cat want, int d);
  std::string Prefix(const Callable& c);
  std::string Args(const Proc& callee, bool& any);
  std::string ArgFor(const Param& q);
  std::vector<Callable> ObjectCalls(std::vector<std::string>& prefixes);

  // ---- statements: each writes at most `max` lines and returns how many (0: not possible here)
  int Block(int budget, bool indent = true);
  int Stmt(int max);
  int SAssign();
  int SCall(int max);
  int SLate();
  int SIf(int max);
  int SSingleIf();
  int SSelect(int max);
  int SFor(int max);
  int SDo(int max);
  int SWith(int max);
  int SWithMember(int max);
  int SCondComp(int max);
  int SContinued(int max);
  int SControl();
  int SMsgBox();
  int SApi(int max);
  int SRaise();
  int SArray();
  int SFile(int max);
  int SComment();
  int SDebug();
  std::string SimpleStatement();
  std::string ControlStmt(const Control& c, const std::string& target);

  // The first line keeps the current indent and every continuation line goes one level deeper.
  void Write(const std::vector<std::string>& lines) {  // continuation lines one step further in
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i == 1) w_.indent += 1;
      w_.Line(lines[i]);
    }
    if (lines.size() > 1) w_.indent -= 1;
  }
  std::vector<std::string> HeaderLines();
  void AddLocalRefs(const Local& l);

  const Generator& g_;
  const Module& m_;
  const ModuleContext& ctx_;
  const Proc& p_;
  Rng& r_;
  Writer& w_;
  // Start as copies of the context lists at Emit and gain parameters and locals; colls_ holds the
  // Collection variables.
  std::vector<Ref> refs_;
  std::vector<ObjVar> objs_;
  std::vector<std::string> late_;
  std::vector<std::string> colls_;
  std::vector<ArrVar> arrays_;
  std::vector<UdtVar> udts_;
  // A counter is popped while its For loop runs and pushed back after, so nested loops never share
  // one.
  std::vector<std::string> counters_;  // free For counters
  // Variant item variables for For Each, handed out and returned like counters.
  std::vector<std::string> items_;     // free For Each variables
  std::set<std::string> names_;
  // Innermost loop last, so a single-line If exits the loop it stands in.
  std::vector<char> loops_;  // 'F' For, 'D' Do
  // SArray indexes with the innermost of these.
  std::vector<std::string> forVars_;  // counters of the enclosing For loops
  std::vector<WithTarget> with_;
  // Nesting depth of blocks; statements that open blocks are refused from depth 5 on.
  int depth_ = 0;
};

// With four or more parameters the header is split with " _" half the time before the middle one:
// five parameters break before the third, and the second line starts with eight spaces. Fixed
// procedures have at most three parameters, so they always take one line and their weight stays
// exact.
inline std::vector<std::string> ProcWriter::HeaderLines() {
  std::string head = p_.access.empty() ? "" : p_.access + " ";
  head += ProcKeyword(p_.kind) + " " + p_.name + "(";
  std::vector<std::string> lines;
  const bool split = p_.params.size() >= 4 && r_.Chance(50);
  for (std::size_t i = 0; i < p_.params.size(); ++i) {
    if (i) head += ", ";
    if (split && i == p_.params.size() / 2) {
      lines.push_back(head + "_");
      head = std::string(8, ' ');
    }
    head += ParamText(p_.params[i]);
  }
  head += ")";
  if (p_.kind == ProcKind::Function || p_.kind == ProcKind::PropGet) head += " As " + p_.type;
  lines.push_back(head);
  return lines;
}

// Files a new local under the list it will be used from: arrays, collections, user-defined types,
// typed objects, late-bound objects, or plain values as assignable refs.
inline void ProcWriter::AddLocalRefs(const Local& l) {
  const Cat c = CatOf(l.type);
  if (!l.dims.empty()) {
    arrays_.push_back({l.name, l.type, l.dims == "()"});
  } else if (l.type == "Collection") {
    colls_.push_back(l.name);
  } else if (c == Cat::Udt) {
    udts_.push_back({l.name, g_.UdtOf(l.type)});
  } else if (c == Cat::Obj) {
    if (const Module* cls = g_.ClassOf(l.type)) objs_.push_back({l.name, cls});
    else late_.push_back(l.name);
  } else {
    refs_.push_back({l.name, l.type, true});
  }
}

// For fixed procedures the planned body is written as is and the budget ignored. For others the
// lines between header and End are shared by fixed extras (result, error handling, guard), local
// declarations with their setup, and a random body that fills whatever is left.
inline void ProcWriter::Emit(int budget) {
  names_.insert(Lower(p_.name));
  for (const auto& q : p_.params) names_.insert(Lower(q.name));
  refs_ = ctx_.refs;
  objs_ = ctx_.objs;
  late_ = ctx_.late;
  arrays_ = ctx_.arrays;
  udts_ = ctx_.udts;
  // Parameters join the reachable values by kind; ParamArray and user-defined type parameters are
  // left out, and object parameters typed neither with a class nor as Object are not used.
  for (const auto& q : p_.params) {
    if (q.paramArray) continue;
    const Cat c = CatOf(q.type);
    if (q.type == "Collection") colls_.push_back(q.name);
    else if (c == Cat::Obj) {
      if (const Module* cls = g_.ClassOf(q.type)) objs_.push_back({q.name, cls});
      else if (q.type == "Object") late_.push_back(q.name);
    } else if (c != Cat::Udt) {
      refs_.push_back({q.name, q.type, true});
    }
  }

  const std::vector<std::string> header = HeaderLines();
  const std::string endLine = "End " + std::string(p_.kind == ProcKind::Sub ? "Sub" : p_.kind == ProcKind::Function ? "Function" : "Property");

  w_.Line("");
  for (std::size_t i = 0; i < header.size(); ++i) w_.Line(header[i]);
  if (p_.fixed) {
    for (const auto& l : p_.body) w_.Raw(l);
    w_.Line(endLine);
    return;
  }

  int avail = budget - 2 - static_cast<int>(header.size());  // lines between header and End
  const bool result = p_.kind == ProcKind::Function;
  int cost = result ? 1 : 0;
  const bool errHandler = avail >= 10 && r_.Chance(35);
  if (errHandler) cost += 4;
  const bool resumeNext = !errHandler && avail >= 6 && r_.Chance(8);
  if (resumeNext) cost += 1;
  const bool guard = p_.handler && avail >= 12 && r_.Chance(15);
  if (guard) cost += 4;

  // Locals, while they leave room for a body.
  std::vector<Local> locals;
  std::vector<std::string> setup;
  // About one local per nine available lines, at most ten.
  const int wanted = std::min(10, avail / 9 + r_.Range(0, 1));
  // Keeps a third of the available lines, at least one, for the body: with avail 30, locals may be
  // added while cost + more + 1 stays within 20.
  auto room = [&](int more) { return cost + more + 1 <= avail - std::max(1, avail / 3); };
  // "i" and "j" serve as For counters; "j" only for 25 or more available lines, and either is left
  // out when the name would hide another.
  if (avail >= 8 && room(1)) {
    Local l;
    l.name = "i";
    l.type = "Long";
    if (FreshName("i")) {
      names_.insert("i");
      locals.push_back(l);
      counters_.push_back("i");
      cost += 1;
    }
    if (avail >= 25 && FreshName("j") && r_.Chance(60)) {
      names_.insert("j");
      Local j;
      j.name = "j";
      j.type = "Long";
      locals.push_back(j);
      counters_.push_back("j");
      cost += 1;
    }
  }
  for (int k = 0; k < wanted && room(2); ++k) {
    Local l;
    // 62% common types, then a neighbour class, Collection, Object (only when classes are in
    // reach), a user-defined type, an enumeration, a dynamic array, and last a type with a suffix
    // character, a fixed-length string or, in handlers, a Static local.
    const int t = r_.Below(100);
    if (t < 62) {
      l.type = r_.Pick({"Long", "Long", "String", "String", "String", "Boolean", "Integer", "Double", "Currency", "Date", "Variant"});
    } else if (t < 71 && !ctx_.classes.empty()) {
      const Module* cls = ctx_.classes[r_.Below(ctx_.classes.size())];
      l.type = cls->name;
    } else if (t < 74) {
      l.type = "Collection";
    } else if (t < 77 && !ctx_.classes.empty()) {
      l.type = "Object";
    } else if (t < 81 && !ctx_.types.empty()) {
      l.type = ctx_.types[r_.Below(ctx_.types.size())]->name;
    } else if (t < 85 && !ctx_.enums.empty()) {
      l.type = ctx_.enums[r_.Below(ctx_.enums.size())]->name;
    } else if (t < 90) {
      l.type = r_.Chance(60) ? "String" : "Long";
      l.dims = "()";
    } else {
      l.type = std::string(r_.Pick({"Long", "String", "Integer", "Double"}));
      if (!m_.longPrefixes && r_.Chance(60)) l.suffix = l.type == "Long" ? '&' : l.type == "String" ? '$' : l.type == "Integer" ? '%' : '#';
      else if (l.type == "String" && r_.Chance(50)) l.fixedLen = r_.Pick({20, 80, 255});
      else if (p_.handler) l.isStatic = true;
    }
    std::string pre;
    {
      // prefix as the module's style has it
      const Cat c = CatOf(l.type);
      // Follows the module's prefix style like Generator::Prefix; arrays get "as" for strings and
      // "al" otherwise.
      if (!l.dims.empty()) pre = std::string("a") + (l.type == "String" ? "s" : "l");
      else if (l.type == "Collection") pre = "col";
      else if (c == Cat::Obj) pre = m_.longPrefixes ? "obj" : "o";
      else if (c == Cat::Udt) pre = m_.longPrefixes ? "udt" : "ut";
      else if (c == Cat::Enum) pre = "e";
      else {
        static const std::map<std::string, std::pair<const char*, const char*>> kPre = {
            {"Long", {"l", "lng"}}, {"String", {"s", "str"}}, {"Boolean", {"b", "bln"}}, {"Integer", {"n", "int"}},
            {"Double", {"d", "dbl"}}, {"Currency", {"cur", "cur"}}, {"Date", {"dt", "dt"}}, {"Variant", {"v", "vnt"}}};
        auto it = kPre.find(l.type);
        pre = it == kPre.end() ? "x" : (m_.longPrefixes ? it->second.second : it->second.first);
      }
    }
    l.name = LocalName(pre);
    int lines = 1;
    // Object locals get a value before use: class types are declared As New 20% of the time,
    // otherwise set with New in a setup line; Object locals get a class in reach 85% of the time
    // and a Scripting.Dictionary otherwise. Each setup line adds one to cost.
    if (CatOf(l.type) == Cat::Obj && l.dims.empty()) {
      if (const Module* cls = g_.ClassOf(l.type)) {
        if (r_.Chance(20)) l.asNew = true;
        else setup.push_back("Set " + l.name + " = New " + cls->name), ++lines;
      } else if (l.type == "Collection") {
        setup.push_back("Set " + l.name + " = New Collection"), ++lines;
      } else if (r_.Chance(85)) {
        setup.push_back("Set " + l.name + " = New " + ctx_.classes[r_.Below(ctx_.classes.size())]->name), ++lines;
      } else {
        setup.push_back("Set " + l.name + " = CreateObject(\"Scripting.Dictionary\")"), ++lines;
      }
    }
    if (l.type == "Variant" && r_.Chance(30)) l.untyped = true;
    cost += lines;
    locals.push_back(l);
    AddLocalRefs(l);
    // A Collection brings, room permitting, a Variant item variable for For Each.
    if (l.type == "Collection" && room(1)) {
      Local item;
      item.name = LocalName(m_.longPrefixes ? "vnt" : "v");
      item.type = "Variant";
      locals.push_back(item);
      items_.push_back(item.name);
      cost += 1;
    }
  }
  // The counters become assignable Long values only now, after the typed locals have been chosen.
  for (const auto& l : locals)
    if (l.name == "i" || l.name == "j") refs_.push_back({l.name, "Long", true});

  // Declaration lines: mostly one per line, sometimes several on one.
  std::vector<std::string> dims;
  auto declText = [&](const Local& l) {
    std::string s = l.name;
    if (l.suffix) return s + l.suffix;
    s += l.dims;
    if (l.untyped) return s;
    s += l.asNew ? " As New " + l.type : " As " + l.type;
    if (l.fixedLen) s += " * " + std::to_string(l.fixedLen);
    return s;
  };
  for (std::size_t k = 0; k < locals.size(); ++k) {
    const Local& l = locals[k];
    std::string line = std::string(l.isStatic ? "Static " : "Dim ") + declText(l);
    while (!l.isStatic && k + 1 < locals.size() && !locals[k + 1].isStatic && r_.Chance(35)) {
      line += ", " + declText(locals[++k]);
    }
    dims.push_back(line);
  }
  cost -= static_cast<int>(locals.size()) - static_cast<int>(dims.size());
  std::string guardVar = m_.longPrefixes ? "blnBusy" : "bBusy";
  // The guard flag is "bBusy" or "blnBusy" unless that would hide another name, then a drawn
  // "bIn..." name.
  if (guard) {
    if (!FreshName(guardVar)) guardVar = LocalName(m_.longPrefixes ? "blnIn" : "bIn");
    names_.insert(Lower(guardVar));
  }

  ++w_.indent;
  for (const auto& d : dims) w_.Line(d);
  if (guard) {
    w_.Line("Static " + guardVar + " As Boolean");
    w_.Line("If " + guardVar + " Then " + ExitStmt());
    w_.Line(guardVar + " = True");
  }
  if (errHandler) w_.Line("On Error GoTo ErrHandler");
  if (resumeNext) w_.Line("On Error Resume Next");
  for (const auto& s : setup) w_.Line(s);
  --w_.indent;

  // The body gets what the extras and declarations left, at least one line, and Block writes
  // exactly that many.
  const int body = std::max(1, avail - cost);
  Block(body);

  ++w_.indent;
  if (guard) w_.Line(guardVar + " = False");
  if (result) {
    // An object result comes from a matching variable where one exists (70% per match, the last
    // passing one wins), otherwise New for a class half the time, or Nothing; a Collection result
    // takes a local collection or a new one.
    if (CatOf(p_.type) == Cat::Obj) {
      std::string value = "Nothing";
      if (p_.type == "Collection") value = colls_.empty() ? "New Collection" : colls_[r_.Below(colls_.size())];
      else
        for (const auto& o : objs_)
          if (o.cls && o.cls->name == p_.type && r_.Chance(70)) value = o.name;
      if (value == "Nothing" && g_.ClassOf(p_.type) && r_.Chance(50)) value = "New " + p_.type;
      w_.Line("Set " + p_.name + " = " + value);
    } else {
      w_.Line(p_.name + " = " + Expr(p_.type));
    }
  }
  if (errHandler) {
    w_.Line(ExitStmt());
    // The label goes to column 0 through Raw; the Exit above it keeps normal flow out of the
    // handler.
    w_.Raw("ErrHandler:");
    w_.Line("LogError " + Trace() + ", Err.Number, Err.Description");
  }
  --w_.indent;
  w_.Line(endLine);
}

// ---- expressions

inline std::string ProcWriter::Expr(const std::string& type, int d) {
  // Dispatches on the category of the wanted type; an enumeration reuses a variable of the same
  // enumeration with 30% odds per candidate and else a member, and an object type gets a matching
  // variable, a late-bound one for Object, or Nothing.
  switch (CatOf(type)) {
    case Cat::Num: return NumExpr(d);
    case Cat::Str: return StrExpr(d);
    case Cat::Bool: return BoolExpr(d);
    case Cat::Date: return DateExpr();
    case Cat::Enum: {
      const EnumDecl* e = g_.EnumOf(type);
      for (const auto& x : refs_)
        if (x.type == type && r_.Chance(30)) return x.text;
      return EnumMember(e);
    }
    case Cat::Obj: {
      for (const auto& o : objs_)
        if (o.cls && o.cls->name == type && r_.Chance(60)) return o.name;
      if (type == "Object" && !late_.empty() && r_.Chance(60)) return late_[r_.Below(late_.size())];
      return "Nothing";
    }
    case Cat::Udt: return "0";
    default: return VarExpr(d);
  }
}

// 35% a message, 25% a short text, 20% a noun with a fixed ending, the rest a German error text
// naming a noun; all pass through Cp1252 and Quote.
inline std::string ProcWriter::Literal() {
  // short literals more often than whole sentences
  const int r = r_.Below(100);
  if (r < 35) return Message();
  if (r < 60) {
    static constexpr std::string_view kShort[] = {"", ", ", ";", " ", "-", "OK", "Name", "Kunde: ", "Nr. ", " (", ")", "*",
                                                  "\\", ".txt", "Datum", "Summe: ", "Fehler: ", "Total", "N/A", "ß"};
    return Quote(Cp1252(r_.Pick(kShort)));
  }
  if (r < 80) {
    const std::string n(r_.Pick(kNouns));
    static constexpr std::string_view kPat[] = {" not found.", " saved.", " wurde gelöscht.", " ist gesperrt.", ":", " list",
                                                " konnte nicht gespeichert werden.", " already exists."};
    return Quote(Cp1252(n + std::string(r_.Pick(kPat))));
  }
  return Quote(Cp1252("Fehler beim Laden von \"" + std::string(r_.Pick(kNouns)) + "\""));
}

// One draw r chooses a band; a band that lacks a suitable value falls through to the next band
// tested, so r = 10 with no number in reach gives the literal of the following band. Recursion
// stops at depth 2, and the final fallback is a number 0..100.
inline std::string ProcWriter::NumExpr(int d) {
  const int r = r_.Below(100);
  if (r < 40) {
    if (const Ref* x = PickRef(Cat::Num, false)) return x->text;
  }
  if (r < 55) return std::to_string(r_.Chance(75) ? r_.Range(0, 10) : r_.Range(11, 9999));
  if (r < 65 && d < 2) {
    if (const Ref* x = PickRef(Cat::Num, false)) {
      switch (r_.Below(5)) {
        case 0: return x->text + " + 1";
        case 1: return x->text + " - 1";
        case 2: return x->text + " * " + NumExpr(d + 1);
        case 3: return "(" + x->text + " + " + NumExpr(d + 1) + ") \\ 2";
        default: return x->text + " + " + NumExpr(d + 1);
      }
    }
  }
  if (r < 75 && d < 2) {
    std::string f = FuncCall(Cat::Num, d + 1);
    if (!f.empty()) return f;
  }
  if (r < 80) {
    if (const Ref* x = PickRef(Cat::Str, false)) return "Len(" + x->text + ")";
  }
  if (r < 84 && !ctx_.enums.empty()) return EnumMember(ctx_.enums[r_.Below(ctx_.enums.size())]);
  if (r < 88) {
    if (const Ref* x = PickRef(Cat::Str, false)) return std::string(r_.Chance(50) ? "Val(" : "CLng(") + x->text + ")";
  }
  if (r < 91 && !arrays_.empty()) return "UBound(" + arrays_[r_.Below(arrays_.size())].name + ")";
  if (r < 95) {
    if (const Ref* x = PickRef(Cat::Num, false)) return r_.Chance(50) ? "Abs(" + x->text + ")" : "Round(" + x->text + ", 2)";
  }
  if (const Ref* x = PickRef(Cat::Str, false)) return "InStr(" + x->text + ", \";\")";
  return std::to_string(r_.Range(0, 100));
}

// The same banded scheme as NumExpr for strings; with no string in reach most bands end in
// literals.
inline std::string ProcWriter::StrExpr(int d) {
  const int r = r_.Below(100);
  if (r < 30) {
    if (const Ref* x = PickRef(Cat::Str, false)) return x->text;
  }
  if (r < 45) return Literal();
  if (r < 55 && d < 2) {
    if (const Ref* x = PickRef(Cat::Str, false)) return r_.Chance(50) ? x->text + " & " + StrExpr(d + 1) : Literal() + " & " + x->text;
  }
  if (r < 62) {
    if (const Ref* x = PickRef(Cat::Str, false)) return std::string(r_.Pick({"Trim$(", "UCase$(", "LCase$("})) + x->text + ")";
  }
  if (r < 69) {
    if (const Ref* x = PickRef(Cat::Num, false)) return r_.Chance(60) ? "CStr(" + x->text + ")" : "Format$(" + x->text + ", \"0.00\")";
  }
  if (r < 72) return "Format$(" + DateExpr() + ", \"dd.mm.yyyy\")";
  if (r < 81 && d < 2) {
    std::string f = FuncCall(Cat::Str, d + 1);
    if (!f.empty()) return f;
  }
  if (r < 87) {
    if (const Ref* x = PickRef(Cat::Str, false)) {
      switch (r_.Below(3)) {
        case 0: return "Left$(" + x->text + ", " + std::to_string(r_.Range(1, 20)) + ")";
        case 1: return "Mid$(" + x->text + ", " + std::to_string(r_.Range(2, 10)) + ")";
        default: return "Right$(" + x->text + ", " + std::to_string(r_.Range(1, 4)) + ")";
      }
    }
  }
  if (r < 91) {
    if (const Ref* x = PickRef(Cat::Str, false)) return "Replace(" + x->text + ", \"'\", \"''\")";
  }
  if (r < 96) return Literal();
  return r_.Chance(50) ? "vbNullString" : "\"\"";
}

// A condition for If, ElseIf, Do and While.
inline std::string ProcWriter::Cond(int d) {
  // Up to six draws, each choosing a kind of condition that may fail for want of a suitable value;
  // "a And b" or "a Or b" is built only at depth 0, so conditions nest one level. When all fail
  // the condition is fixed text.
  for (int k = 0; k < 6; ++k) {
    const int r = r_.Below(100);
    if (r < 22) {
      if (const Ref* x = PickRef(Cat::Num, false)) {
        static constexpr std::string_view kCmp[] = {" > ", " < ", " = ", " <> ", " >= ", " <= "};
        std::string rhs = r_.Chance(70) ? std::to_string(r_.Chance(80) ? r_.Range(0, 5) : r_.Range(6, 1000)) : NumExpr(2);
        // Keeps a comparison from reading "x = x" when the right side came out as the same value.
        if (rhs == x->text) rhs = "0";
        return x->text + std::string(r_.Pick(kCmp)) + rhs;
      }
    } else if (r < 34) {
      if (const Ref* x = PickRef(Cat::Str, false)) {
        switch (r_.Below(5)) {
          case 0: return x->text + " = \"\"";
          case 1: return "Len(" + x->text + ") = 0";
          case 2: return x->text + " <> vbNullString";
          case 3: return "InStr(" + x->text + ", \";\") > 0";
          default: return "UCase$(" + x->text + ") = \"OK\"";
        }
      }
    } else if (r < 48) {
      if (const Ref* x = PickRef(Cat::Bool, false)) return r_.Chance(65) ? x->text : "Not " + x->text;
    } else if (r < 60) {
      std::string f = FuncCall(Cat::Bool, d + 1);
      if (!f.empty()) return r_.Chance(75) ? f : "Not " + f;
    } else if (r < 68) {
      if (!objs_.empty()) return std::string(r_.Chance(50) ? "" : "Not ") + objs_[r_.Below(objs_.size())].name + " Is Nothing";
      if (!late_.empty()) return "Not " + late_[r_.Below(late_.size())] + " Is Nothing";
    } else if (r < 74) {
      for (const auto& x : refs_)
        if (CatOf(x.type) == Cat::Enum && r_.Chance(50)) return x.text + (r_.Chance(70) ? " = " : " <> ") + EnumMember(g_.EnumOf(x.type));
    } else if (r < 80) {
      if (const Ref* x = PickRef(Cat::Var, false)) return std::string(r_.Pick({"IsNull(", "IsEmpty(", "IsNumeric(", "IsDate("})) + x->text + ")";
      if (const Ref* x = PickRef(Cat::Str, false)) return std::string(r_.Pick({"IsNumeric(", "IsDate("})) + x->text + ")";
    } else if (r < 90 && d == 0) {
      return Cond(1) + (r_.Chance(65) ? " And " : " Or ") + Cond(1);
    } else {
      if (const Ref* x = PickRef(Cat::Date, false)) return x->text + (r_.Chance(50) ? " < Date" : " > Now");
    }
  }
  return r_.Chance(50) ? "Err.Number <> 0" : "Len(App.Path) > 0";
}

// 22% True or False; otherwise a condition, parenthesized when it holds a comparison or And/Or, so
// an assignment such as "bOk = (lCount > 3)" reads as intended.
inline std::string ProcWriter::BoolExpr(int d) {
  const int r = r_.Below(100);
  if (r < 22) return r_.Chance(50) ? "True" : "False";
  const std::string c = Cond(d + 1);
  if (c.find(" = ") != std::string::npos || c.find(" <") != std::string::npos || c.find(" >") != std::string::npos ||
      c.find(" And ") != std::string::npos || c.find(" Or ") != std::string::npos)
    return "(" + c + ")";
  return c;
}

// Now, Date, a date value in reach, a DateAdd of 1..30 days, or a DateSerial within a fixed range
// of years.
inline std::string ProcWriter::DateExpr() {
  const int r = r_.Below(100);
  if (r < 25) return "Now";
  if (r < 40) return "Date";
  if (r < 75) {
    if (const Ref* x = PickRef(Cat::Date, false)) return x->text;
  }
  if (r < 90) return "DateAdd(\"d\", " + std::to_string(r_.Range(1, 30)) + ", Date)";
  return "DateSerial(" + std::to_string(r_.Range(1995, 2005)) + ", " + std::to_string(r_.Range(1, 12)) + ", 1)";
}

// A Variant in reach, or a number, string, Boolean or date expression, or Empty or Null.
inline std::string ProcWriter::VarExpr(int d) {
  const int r = r_.Below(100);
  if (r < 30) {
    if (const Ref* x = PickRef(Cat::Var, false)) return x->text;
  }
  if (r < 55) return NumExpr(d + 1);
  if (r < 85) return StrExpr(d + 1);
  if (r < 92) return BoolExpr(d + 1);
  if (r < 96) return DateExpr();
  return r_.Chance(50) ? "Empty" : "Null";
}

// Own procedures are called bare, in forms and classes sometimes through Me; a standard module's
// procedure is qualified when this module declares the same name, which would hide it, and 30% of
// the time anyway; form procedures always through the form name. Class procedures never reach the
// call list.
inline std::string ProcWriter::Prefix(const Callable& c) {
  if (c.own) {
    if (m_.kind != ModKind::Module && c.proc->isPublic() && r_.Chance(15)) return "Me.";
    return "";
  }
  if (c.owner->kind == ModKind::Module) {
    // a private name of this module hides the public one: qualify it
    if (m_.scope.count(Lower(c.proc->name))) return c.owner->name + ".";
    return r_.Chance(30) ? c.owner->name + "." : "";
  }
  return c.owner->name + ".";
}

// Parameters typed Object take a late-bound variable, a typed one, Me outside standard modules, or
// Nothing; class-typed ones go through Expr, all others through Expr at depth 1.
inline std::string ProcWriter::ArgFor(const Param& q) {
  const Cat c = CatOf(q.type);
  if (c == Cat::Obj) {
    if (q.type == "Object") {
      if (!late_.empty() && r_.Chance(50)) return late_[r_.Below(late_.size())];
      if (!objs_.empty() && r_.Chance(50)) return objs_[r_.Below(objs_.size())].name;
      if (m_.kind != ModKind::Module && r_.Chance(30)) return "Me";
      return "Nothing";
    }
    return Expr(q.type);
  }
  return Expr(q.type, 1);
}

// All required parameters, then a random number of the optional ones in order: four parameters
// with the first Optional at 2 pass 2, 3 or 4. A ParamArray gets 0..3 Variant arguments. Sometimes
// one left-out optional parameter is passed by name. any lets the caller choose between
// parentheses and none.
inline std::string ProcWriter::Args(const Proc& callee, bool& any) {
  std::vector<std::string> a;
  std::size_t firstOptional = callee.params.size();
  for (std::size_t i = 0; i < callee.params.size(); ++i)
    if (callee.params[i].optional) {
      firstOptional = i;
      break;
    }
  const std::size_t positional = firstOptional + r_.Below(callee.params.size() - firstOptional + 1);
  for (std::size_t i = 0; i < positional; ++i) {
    const Param& q = callee.params[i];
    if (q.paramArray) {
      const int n = r_.Range(0, 3);
      for (int k = 0; k < n; ++k) a.push_back(VarExpr(1));
      break;
    }
    a.push_back(ArgFor(q));
  }
  if (positional < callee.params.size() && !callee.params.back().paramArray && r_.Chance(35)) {
    // positional is below the size here and every parameter from it on is Optional, so naming one
    // while skipping the others is allowed.
    const Param& q = callee.params[positional + r_.Below(callee.params.size() - positional)];
    a.push_back(q.name + ":=" + ArgFor(q));
  }
  std::string s;
  for (std::size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + a[i];
  any = !a.empty();
  return s;
}

// Four tries for a Function or Property Get whose result has the wanted category (an enumeration
// counts as a number): from a typed object's class 30% of the time, else from the call list, never
// the procedure itself. A Property Get without arguments takes no parentheses; an empty answer
// tells the caller to try something else.
inline std::string ProcWriter::FuncCall(Cat want, int d) {
  // Functions and property reads of this module, of neighbours and of typed objects.
  for (int tries = 0; tries < 4; ++tries) {
    std::string prefix;
    const Proc* f = nullptr;
    if (!objs_.empty() && r_.Chance(30)) {
      const ObjVar& o = objs_[r_.Below(objs_.size())];
      if (!o.cls->procs.empty()) {
        const Proc& p = o.cls->procs[r_.Below(o.cls->procs.size())];
        if (p.isCallable() && p.access != "Private") {
          f = &p;
          prefix = o.name + ".";
        }
      }
    } else if (!ctx_.calls.empty()) {
      const Callable& c = ctx_.calls[r_.Below(ctx_.calls.size())];
      if (c.proc != &p_) {
        f = c.proc;
        prefix = Prefix(c);
      }
    }
    if (!f || (f->kind != ProcKind::Function && f->kind != ProcKind::PropGet)) continue;
    if (CatOf(f->type) != want && !(want == Cat::Num && CatOf(f->type) == Cat::Enum)) continue;
    bool any = false;
    const std::string args = Args(*f, any);
    (void)d;
    if (f->kind == ProcKind::PropGet) return prefix + f->name + (any ? "(" + args + ")" : "");
    return prefix + f->name + "(" + args + ")";
  }
  return "";
}

// ---- statements

inline int ProcWriter::Block(int budget, bool indent) {
  // Statements are written until the budget is spent; each writer keeps to the max it is given, so
  // a block ends with exactly budget lines.
  if (indent) ++w_.indent;
  ++depth_;
  int used = 0;
  while (used < budget) used += Stmt(budget - used);
  --depth_;
  if (indent) --w_.indent;
  return used;
}

// Inside a With, 45% of tries use a member of its target first. Otherwise a draw picks a statement
// kind; block statements are refused from depth 5 or when max is too small, and any writer may
// answer 0 when nothing fits. After ten failed tries a comment line fills the slot.
inline int ProcWriter::Stmt(int max) {
  const bool deep = depth_ >= 5;
  for (int tries = 0; tries < 10; ++tries) {
    if (!with_.empty() && r_.Chance(45)) {
      if (int n = SWithMember(max)) return n;
    }
    const int r = r_.Below(100);
    int n = 0;
    if (r < 16) n = SAssign();
    else if (r < 33) n = SCall(max);
    else if (r < 37) n = SLate();
    else if (r < 41) n = SComment();
    else if (r < 43) n = SDebug();
    else if (r < 55) n = deep || max < 3 ? 0 : SIf(max);
    else if (r < 58) n = deep || max < 4 ? 0 : SSelect(max);
    else if (r < 64) n = deep || max < 3 ? 0 : SFor(max);
    else if (r < 67) n = deep || max < 3 ? 0 : SDo(max);
    else if (r < 72) n = deep || max < 3 ? 0 : SWith(max);
    else if (r < 74) n = deep || max < 3 ? 0 : SCondComp(max);
    else if (r < 77) n = max < 2 ? 0 : SContinued(max);
    else if (r < 84) n = SControl();
    else if (r < 86) n = SMsgBox();
    else if (r < 88) n = SApi(max);
    else if (r < 90) n = SRaise();
    else if (r < 92) n = SArray();
    else if (r < 93) n = max < 6 ? 0 : SFile(max);
    else n = SSingleIf();
    if (n > 0) return n;
  }
  w_.Line("' " + Phrase());
  return 1;
}

// One-line statement for single-line If and commented-out code: an assignment, a Sub call, a
// Debug.Print or an Exit; after six failed draws it prints the trace name.
inline std::string ProcWriter::SimpleStatement() {
  for (int k = 0; k < 6; ++k) {
    const int r = r_.Below(100);
    if (r < 45) {
      if (const Ref* x = PickRef(Cat::Num, true)) return x->text + " = " + NumExpr(1);
      if (const Ref* x = PickRef(Cat::Str, true)) return x->text + " = " + StrExpr(1);
    } else if (r < 60) {
      if (const Ref* x = PickRef(Cat::Bool, true)) return x->text + " = " + BoolExpr(1);
    } else if (r < 80) {
      if (!ctx_.calls.empty()) {
        const Callable& c = ctx_.calls[r_.Below(ctx_.calls.size())];
        if (c.proc != &p_ && c.proc->kind == ProcKind::Sub) {
          bool any = false;
          const std::string args = Args(*c.proc, any);
          return Prefix(c) + c.proc->name + (any ? " " + args : "");
        }
      }
    } else if (r < 90) {
      return "Debug.Print " + StrExpr(1);
    } else {
      return ExitStmt();
    }
  }
  return "Debug.Print " + Trace();
}

// 72% assign to a variable of a random category; 14% set a field of a user-defined type variable
// (nested-type fields skipped, array fields at index 1); then New or Nothing for an object
// variable. Answers 0 when nothing fits.
inline int ProcWriter::SAssign() {
  const int r = r_.Below(100);
  std::string line;
  if (r < 72) {
    static constexpr Cat kCats[] = {Cat::Num, Cat::Num, Cat::Str, Cat::Str, Cat::Bool, Cat::Date, Cat::Var, Cat::Enum};
    const Cat c = r_.Pick(kCats);
    if (const Ref* x = PickRef(c, true)) {
      line = x->text + " = " + Expr(x->type);
      if (c == Cat::Num && r_.Chance(25)) line = x->text + " = " + x->text + " + " + NumExpr(1);
      if (c == Cat::Str && r_.Chance(20)) line = x->text + " = " + x->text + " & " + StrExpr(1);
    }
  } else if (r < 86 && !udts_.empty()) {
    const UdtVar& u = udts_[r_.Below(udts_.size())];
    const TypeField& f = u.udt->fields[r_.Below(u.udt->fields.size())];
    if (!g_.UdtOf(f.type)) line = u.name + "." + f.name + (f.dims.empty() ? "" : "(1)") + " = " + Expr(f.type);
  } else if (!objs_.empty() && r_.Chance(60)) {
    const ObjVar& o = objs_[r_.Below(objs_.size())];
    line = r_.Chance(75) ? "Set " + o.name + " = New " + o.cls->name : "Set " + o.name + " = Nothing";
  } else if (!late_.empty() && !ctx_.classes.empty()) {
    line = "Set " + late_[r_.Below(late_.size())] + " = New " + ctx_.classes[r_.Below(ctx_.classes.size())]->name;
  }
  if (line.empty()) return 0;
  if (r_.Chance(6)) line += "   ' " + Phrase();
  w_.Line(line);
  return 1;
}

// Shows, loads or unloads a neighbour form, or calls a procedure: a Sub as a statement with or
// without Call, a Function or Property Get stored in a variable of matching category, a Let or Set
// property assigned. Object results go to a variable of the class, a collection or a late-bound
// one; a property read with nowhere to go is given up.
inline int ProcWriter::SCall(int max) {
  // Forms of neighbours are shown, loaded and unloaded by name.
  if (!ctx_.forms.empty() && r_.Chance(8)) {
    const Module* f = ctx_.forms[r_.Below(ctx_.forms.size())];
    static constexpr std::string_view kForm[] = {".Show vbModal", ".Show", ".Show vbModal, Me", ".Hide", "Unload ", "Load "};
    std::string_view s = r_.Pick(kForm);
    // Passing Me as owner is written only inside a form.
    if (s == ".Show vbModal, Me" && m_.kind != ModKind::Form) s = ".Show vbModal";
    w_.Line(s[0] == '.' ? f->name + std::string(s) : std::string(s) + f->name);
    return 1;
  }
  std::string prefix;
  const Proc* c = nullptr;
  std::string objName;
  const ObjVar* target = nullptr;
  if (!objs_.empty() && r_.Chance(30)) {
    target = &objs_[r_.Below(objs_.size())];
    if (target->cls->procs.empty()) return 0;
    c = &target->cls->procs[r_.Below(target->cls->procs.size())];
    // A private or handler member ends the try instead of drawing again.
    if (!c->isCallable() || c->access == "Private") return 0;
    prefix = target->name + ".";
  } else {
    if (ctx_.calls.empty()) return 0;
    const Callable& k = ctx_.calls[r_.Below(ctx_.calls.size())];
    if (k.proc == &p_) return 0;
    c = k.proc;
    prefix = Prefix(k);
  }
  bool any = false;
  const std::string args = Args(*c, any);
  std::string line;
  switch (c->kind) {
    case ProcKind::Sub:
      if (r_.Chance(30)) line = "Call " + prefix + c->name + (any ? "(" + args + ")" : "");
      else line = prefix + c->name + (any ? " " + args : "");
      break;
    case ProcKind::Function:
    case ProcKind::PropGet: {
      const std::string call = prefix + c->name + (any || c->kind == ProcKind::Function ? "(" + args + ")" : "");
      const Cat rc = CatOf(c->type);
      if (rc == Cat::Obj) {
        std::string into;
        for (const auto& o : objs_)
          if (o.cls->name == c->type) into = o.name;
        if (c->type == "Collection" && !colls_.empty()) into = colls_[r_.Below(colls_.size())];
        if (into.empty() && !late_.empty()) into = late_[r_.Below(late_.size())];
        if (into.empty() || c->kind == ProcKind::PropGet) {
          if (c->kind == ProcKind::PropGet) return 0;
          line = "Call " + call;
        } else {
          line = "Set " + into + " = " + call;
        }
      } else if (const Ref* x = PickRef(rc == Cat::Enum ? Cat::Num : rc, true); x && rc != Cat::Udt) {
        line = x->text + " = " + call;
        if (rc == Cat::Num && r_.Chance(30)) line = x->text + " = " + x->text + " + " + call;
      } else if (c->kind == ProcKind::Function) {
        line = r_.Chance(50) ? "Call " + call : prefix + c->name + (any ? " " + args : "");
      } else {
        return 0;
      }
      break;
    }
    case ProcKind::PropLet:
      if (!c->params.empty()) line = prefix + c->name + " = " + Expr(c->params.back().type);
      break;
    case ProcKind::PropSet:
      line = "Set " + prefix + c->name + " = " + ArgFor(c->params.back());
      break;
  }
  if (line.empty()) return 0;
  // Long argument lists are continued on a second line.
  const std::size_t comma = line.find(", ", line.size() / 2);
  // Lines over 70 characters are split half the time at the first ", " past the middle; lines with
  // quotes are never split, so the cut never falls inside a string literal.
  if (max >= 2 && line.size() > 70 && comma != std::string::npos && r_.Chance(50) && line.find('"') == std::string::npos) {
    Write({line.substr(0, comma + 1) + " _", line.substr(comma + 2)});
    return 2;
  }
  w_.Line(line);
  return 1;
}

// Calls on variables of unknown class, For Each items included; most member names match the shared
// class members planned in PlanClass.
inline int ProcWriter::SLate() {
  // Members called on objects whose class is not known here.
  std::string obj;
  if (!late_.empty()) obj = late_[r_.Below(late_.size())];
  if (obj.empty()) return 0;
  static constexpr std::string_view kCalls[] = {".Refresh", ".Init", ".Clear", ".Display", ".Reset", ".Execute \"run\"",
                                                ".LoadData 1", ".Visible = True", ".Tag = \"\"", ".Description = "};
  std::string s(r_.Pick(kCalls));
  if (s == ".Description = ") s += StrExpr(1);
  if (r_.Chance(25)) {
    if (const Ref* x = PickRef(Cat::Bool, true)) {
      w_.Line(x->text + " = " + obj + (r_.Chance(50) ? ".Validate()" : ".SaveData()"));
      return 1;
    }
  }
  w_.Line(obj + s);
  return 1;
}

// Inside a loop a quarter end with Exit For or Exit Do for the innermost loop; some assign in both
// branches of a one-line If...Else; the rest run a simple statement.
inline int ProcWriter::SSingleIf() {
  std::string cond = Cond(0);
  const int r = r_.Below(100);
  if (!loops_.empty() && r < 25) {
    w_.Line("If " + cond + " Then Exit " + (loops_.back() == 'F' ? "For" : "Do"));
    return 1;
  }
  if (r < 37) {
    const Ref* x = PickRef(Cat::Num, true);
    if (x) {
      w_.Line("If " + cond + " Then " + x->text + " = " + NumExpr(2) + " Else " + x->text + " = " + NumExpr(2));
      return 1;
    }
  }
  w_.Line("If " + cond + " Then " + SimpleStatement());
  return 1;
}

// inner body lines are split over 1 to 4 sections, which need at least 3, 5 and 7 lines for 2, 3
// and 4, so each section keeps one. The If writes 2 + inner lines, or one more for a continued
// condition, chosen only when that line fits in max.
inline int ProcWriter::SIf(int max) {
  const int inner = r_.Range(1, std::min(max - 2, 16));
  int sections = 1;
  if (inner >= 3 && r_.Chance(45)) sections = 2;
  if (inner >= 5 && r_.Chance(30)) sections = 3;
  if (inner >= 7 && r_.Chance(15)) sections = 4;
  const bool continued = max - 2 - inner >= 1 && r_.Chance(10);
  std::string cond = Cond(0);
  if (continued) {
    Write({"If " + cond + " And _", Cond(1) + " Then"});
  } else {
    w_.Line("If " + cond + " Then");
  }
  int bodies = inner - (sections - 1);
  int used = 2 + (continued ? 1 : 0);
  for (int s = 0; s < sections; ++s) {
    const int left = sections - s - 1;
    const int b = s + 1 == sections ? bodies : r_.Range(1, bodies - left);
    bodies -= b;
    if (s > 0) {
      // The last section is Else 70% of the time; every other one opens with ElseIf.
      w_.Line(s + 1 == sections && r_.Chance(70) ? "Else" : "ElseIf " + Cond(0) + " Then");
      ++used;
    }
    used += Block(b);
  }
  w_.Line("End If");
  return used;
}

// The subject is an enumeration value (the last of those passing a 50% test each), else a number
// or string variable; with none it writes nothing.
inline int ProcWriter::SSelect(int max) {
  // Subject: an enumeration value, a number or a string.
  std::string subject;
  const EnumDecl* e = nullptr;
  int kind = 0;
  for (const auto& x : refs_)
    if (CatOf(x.type) == Cat::Enum && r_.Chance(50)) {
      subject = x.text;
      e = g_.EnumOf(x.type);
      kind = 2;
    }
  if (subject.empty()) {
    if (const Ref* x = PickRef(r_.Chance(60) ? Cat::Num : Cat::Str, true)) {
      subject = x->text;
      kind = CatOf(x->type) == Cat::Str ? 1 : 0;
    }
  }
  if (subject.empty()) return 0;
  if (kind == 1 && r_.Chance(40)) subject = "UCase$(" + subject + ")";
  const int inner = r_.Range(2, std::min(max - 2, 20));
  // At most half the inner lines, so every case has its label and a body line; for enumerations at
  // most one more than the members, the extra being Case Else.
  int cases = std::max(1, std::min(inner / 2, r_.Range(2, 5)));
  if (e) cases = std::min<int>(cases, static_cast<int>(e->members.size()) + 1);
  w_.Line("Select Case " + subject);
  int bodies = inner - cases;
  int used = 2;
  // Numeric labels move next past every value they cover, so cases never overlap: from 1, "Case
  // 1", "Case 2, 3" and "Case 4 To 8" leave next at 9.
  int next = r_.Range(0, 3);
  std::size_t member = 0;
  for (int c = 0; c < cases; ++c) {
    const bool last = c + 1 == cases;
    std::string label;
    if (last && cases > 1 && r_.Chance(60)) {
      label = "Case Else";
    } else if (kind == 2 && member < e->members.size()) {
      label = "Case " + e->members[member++].first;
      if (member < e->members.size() && r_.Chance(25)) label += ", " + e->members[member++].first;
    } else if (kind == 2) {
      label = "Case Else";
    } else if (kind == 1) {
      static constexpr std::string_view kCodes[] = {"A", "B", "C", "X", "NEW", "EDIT", "DEL", "OK", "ALL", "DE", "EN", "FR"};
      label = "Case \"" + std::string(kCodes[static_cast<std::size_t>(c) % std::size(kCodes)]) + "\"";
      if (r_.Chance(20)) label += ", \"" + std::to_string(c) + "\"";
    } else {
      const int form = r_.Below(100);
      if (form < 60) label = "Case " + std::to_string(next), next += 1;
      else if (form < 75) label = "Case " + std::to_string(next) + ", " + std::to_string(next + 1), next += 2;
      else if (form < 90) label = "Case " + std::to_string(next) + " To " + std::to_string(next + 4), next += 5;
      else label = "Case Is > " + std::to_string(next + 1000), next += 1001;
    }
    w_.Line(label);
    const int b = last ? bodies : r_.Range(1, bodies - (cases - c - 1));
    bodies -= b;
    used += 1 + Block(b);
    // Nothing may follow Case Else, so the loop ends there even with cases left; used then counts
    // only what was written.
    if (label == "Case Else") break;
  }
  w_.Line("End Select");
  return used;
}

// Either For Each over a collection with a free item variable, which acts as a late-bound object
// inside, or a counted For with a free counter; with no counter left it writes nothing.
inline int ProcWriter::SFor(int max) {
  const int inner = r_.Range(1, std::min(max - 2, 14));
  if (!colls_.empty() && !items_.empty() && r_.Chance(40)) {
    const std::string item = items_.back();
    items_.pop_back();
    const std::string coll = colls_[r_.Below(colls_.size())];
    w_.Line("For Each " + item + " In " + coll);
    late_.push_back(item);
    loops_.push_back('F');
    const int used = Block(inner);
    loops_.pop_back();
    late_.pop_back();
    w_.Line(r_.Chance(50) ? "Next " + item : "Next");
    items_.push_back(item);
    return used + 2;
  }
  if (counters_.empty()) return 0;
  const std::string i = counters_.back();
  counters_.pop_back();
  std::string head;
  const int r = r_.Below(100);
  if (r < 20 && !arrays_.empty()) {
    const std::string a = arrays_[r_.Below(arrays_.size())].name;
    head = "For " + i + " = LBound(" + a + ") To UBound(" + a + ")";
  } else if (r < 35) {
    // Counts down from an expression to 1.
    head = "For " + i + " = " + NumExpr(1) + " To 1 Step -1";
  } else if (r < 45 && m_.kind == ModKind::Form) {
    const Control* lst = nullptr;
    for (const Control* c : ctx_.controls)
      if ((c->cls == "VB.ListBox" || c->cls == "VB.ComboBox") && c->index < 0) lst = c;
    // In a form the counter may run over the entries of the last non-array list or combo box; with
    // none it counts from 1.
    head = lst ? "For " + i + " = 0 To " + lst->name + ".ListCount - 1" : "For " + i + " = 1 To " + NumExpr(1);
  } else {
    head = "For " + i + " = " + std::to_string(r_.Range(0, 1)) + " To " + NumExpr(1);
  }
  w_.Line(head);
  loops_.push_back('F');
  forVars_.push_back(i);
  const int used = Block(inner);
  forVars_.pop_back();
  loops_.pop_back();
  w_.Line(r_.Chance(60) ? "Next " + i : "Next");
  counters_.push_back(i);
  return used + 2;
}

// Do loops push 'D' so Exit Do may appear inside; While...Wend has no Exit statement, so its mark
// is removed before its body is written.
inline int ProcWriter::SDo(int max) {
  const int inner = r_.Range(1, std::min(max - 2, 10));
  const int r = r_.Below(100);
  loops_.push_back('D');
  int used;
  if (r < 45) {
    w_.Line("Do While " + Cond(0));
    used = Block(inner);
    w_.Line("Loop");
  } else if (r < 75) {
    w_.Line("Do");
    used = Block(inner);
    w_.Line(std::string(r_.Chance(60) ? "Loop Until " : "Loop While ") + Cond(0));
  } else {
    loops_.pop_back();
    w_.Line("While " + Cond(0));
    used = Block(inner);
    w_.Line("Wend");
    return used + 2;
  }
  loops_.pop_back();
  return used + 2;
}

// Opens a With on a typed object, a user-defined type variable, a control (array members with
// their index, menus refused) or, in forms, Me; the body may then use the member writers.
inline int ProcWriter::SWith(int max) {
  WithTarget t;
  std::string head;
  const int r = r_.Below(100);
  if (r < 35 && !objs_.empty()) {
    const ObjVar& o = objs_[r_.Below(objs_.size())];
    t.cls = o.cls;
    head = o.name;
  } else if (r < 65 && !udts_.empty()) {
    const UdtVar& u = udts_[r_.Below(udts_.size())];
    t.udt = u.udt;
    head = u.name;
  } else if (r < 90 && !ctx_.controls.empty()) {
    const Control* c = ctx_.controls[r_.Below(ctx_.controls.size())];
    if (c->menu) return 0;
    t.ctl = c;
    head = c->name + (c->index >= 0 ? "(" + std::to_string(c->index) + ")" : "");
  } else if (m_.kind == ModKind::Form) {
    t.me = true;
    head = "Me";
  } else {
    return 0;
  }
  w_.Line("With " + head);
  with_.push_back(t);
  const int used = Block(r_.Range(1, std::min(max - 2, 10)));
  with_.pop_back();
  w_.Line("End With");
  return used + 2;
}

// Writes one statement against the innermost With target: for a class only public callable
// members; for a user-defined type a field, or an inner With on a nested type if room and depth
// allow; for a control ControlStmt with an empty target, so the text starts with the dot.
inline int ProcWriter::SWithMember(int max) {
  const WithTarget t = with_.back();
  if (t.cls) {
    const Proc& p = t.cls->procs[r_.Below(t.cls->procs.size())];
    if (!p.isCallable() || p.access == "Private") return 0;
    bool any = false;
    const std::string args = Args(p, any);
    if (p.kind == ProcKind::PropLet) {
      w_.Line("." + p.name + " = " + Expr(p.params.back().type));
    } else if (p.kind == ProcKind::Sub) {
      w_.Line("." + p.name + (any ? " " + args : ""));
    } else if (p.kind == ProcKind::Function || p.kind == ProcKind::PropGet) {
      const Cat c = CatOf(p.type);
      const Ref* x = c == Cat::Obj || c == Cat::Udt ? nullptr : PickRef(c == Cat::Enum ? Cat::Num : c, true);
      if (!x) return 0;
      w_.Line(x->text + " = ." + p.name + (p.kind == ProcKind::Function || any ? "(" + args + ")" : ""));
    } else {
      return 0;
    }
    return 1;
  }
  if (t.udt) {
    const TypeField* pick = &t.udt->fields[r_.Below(t.udt->fields.size())];
    // A nested field is always the last one, so this raises the odds of an inner With to 40% plus
    // the plain draw.
    if (g_.UdtOf(t.udt->fields.back().type) && r_.Chance(40)) pick = &t.udt->fields.back();  // nested type
    const TypeField& f = *pick;
    if (const TypeDecl* inner = g_.UdtOf(f.type)) {
      if (max < 3 || depth_ >= 5) return 0;
      w_.Line("With ." + f.name);
      WithTarget n;
      n.udt = inner;
      with_.push_back(n);
      const int used = Block(r_.Range(1, std::min(max - 2, 4)));
      with_.pop_back();
      w_.Line("End With");
      return used + 2;
    }
    w_.Line("." + f.name + (f.dims.empty() ? "" : "(" + std::to_string(r_.Range(1, 2)) + ")") + " = " + Expr(f.type, 1));
    return 1;
  }
  if (t.ctl) {
    const std::string s = ControlStmt(*t.ctl, "");
    if (s.empty()) return 0;
    w_.Line(s);
    return 1;
  }
  static constexpr std::string_view kMe[] = {".MousePointer = vbHourglass", ".MousePointer = vbDefault", ".Enabled = True", ".Refresh"};
  if (r_.Chance(40)) w_.Line(".Caption = " + StrExpr(1));
  else w_.Line(std::string(r_.Pick(kMe)));
  return 1;
}

// Conditional compilation around statements; conditions use DEBUGMODE and LEVEL from the project's
// CondComp line or the module's #Const. Directives go to column 0 and the inner blocks keep the
// current indent.
inline int ProcWriter::SCondComp(int max) {
  static constexpr std::string_view kIf[] = {"DEBUGMODE = 1", "DEBUGMODE", "LEVEL >= 2", "Win32", "DEBUGMODE = 1 And LEVEL > 1", "Not DEBUGMODE"};
  std::string cond(r_.Pick(kIf));
  if (!m_.hashConst.empty() && r_.Chance(40)) cond = m_.hashConst;
  const int inner = r_.Range(1, std::min(max - 2, 6));
  int parts = 1;
  if (inner >= 3 && r_.Chance(40)) parts = 2;
  if (inner >= 5 && r_.Chance(30)) parts = 3;
  w_.Raw("#If " + cond + " Then");
  int bodies = inner - (parts - 1);
  int used = 2;
  for (int s = 0; s < parts; ++s) {
    const int b = s + 1 == parts ? bodies : r_.Range(1, bodies - (parts - s - 1));
    bodies -= b;
    if (s > 0) {
      w_.Raw(s + 1 == parts ? "#Else" : "#ElseIf LEVEL > " + std::to_string(r_.Range(1, 3)) + " Then");
      ++used;
    }
    used += Block(b, false);
  }
  w_.Raw("#End If");
  return used;
}

// An SQL text over n continued lines (3..6, at most max) or a two-line MsgBox. n = 6 uses all
// three middle parts, n = 3 none and ends with "WHERE Id =".
inline int ProcWriter::SContinued(int max) {
  const Ref* s = PickRef(Cat::Str, true);
  if (!s) return 0;
  if (max >= 3 && r_.Chance(60)) {
    const int n = r_.Range(3, std::min(max, 6));
    const std::string table = "tbl" + std::string(r_.Pick(kNouns));
    std::vector<std::string> lines;
    lines.push_back(s->text + " = \"SELECT " + table + ".Id, " + table + ".Name, " + table + ".Created \" & _");
    lines.push_back("\"FROM " + table + " \" & _");
    static constexpr std::string_view kMid[] = {"\"WHERE Deleted = 0 \" & _", "\"AND Status <> 'X' \" & _",
                                               "\"AND Name LIKE '%\" & Replace("};
    for (int k = 2; k < n - 1; ++k) {
      std::string m(kMid[static_cast<std::size_t>(k - 2)]);
      if (m.find("Replace(") != std::string::npos) m += StrExpr(2) + ", \"'\", \"''\") & \"%' \" & _";
      lines.push_back(m);
    }
    lines.push_back(std::string(n == 3 ? "\"WHERE Id = \"" : "\"AND Id > \"") + " & CStr(" + NumExpr(2) + ")");
    Write(lines);
    return n;
  }
  Write({"MsgBox " + Message() + " & vbCrLf & _", Message() + " & " + StrExpr(2) + ", vbInformation, App.Title"});
  return 2;
}

// One statement for a control of class c.cls; t is the target, empty inside a With, and then
// property references start with the dot. Classes not listed give an empty string.
inline std::string ProcWriter::ControlStmt(const Control& c, const std::string& t) {
  const std::string& k = c.cls;
  if (k == "VB.TextBox") {
    switch (r_.Below(4)) {
      case 0: return t + ".Text = " + StrExpr(1);
      case 1: return t + ".Enabled = " + BoolExpr(1);
      case 2: return t + ".SelStart = 0";
      default: return t + ".SelLength = Len(" + (t.empty() ? std::string(".Text") : t + ".Text") + ")";
    }
  }
  if (k == "VB.Label" || k == "VB.Frame") return t + ".Caption = " + StrExpr(1);
  if (k == "VB.CommandButton") return r_.Chance(70) ? t + ".Enabled = " + BoolExpr(1) : t + ".Caption = " + StrExpr(1);
  if (k == "VB.CheckBox") return t + ".Value = " + (r_.Chance(50) ? "vbChecked" : "vbUnchecked");
  if (k == "VB.OptionButton") return t + ".Value = True";
  if (k == "VB.ComboBox" || k == "VB.ListBox") {
    switch (r_.Below(4)) {
      case 0: return t + ".Clear";
      case 1: return t + ".AddItem " + StrExpr(1);
      case 2: return t + ".ListIndex = -1";
      default: return t + ".ItemData(" + (t.empty() ? std::string(".NewIndex") : t + ".NewIndex") + ") = " + NumExpr(1);
    }
  }
  if (k == "VB.Timer") return r_.Chance(50) ? t + ".Enabled = False" : t + ".Interval = " + std::to_string(r_.Range(1, 20) * 100);
  if (k == "VB.PictureBox") return r_.Chance(50) ? t + ".Cls" : t + ".Visible = " + BoolExpr(1);
  if (k == "VB.Image") return t + ".Visible = " + BoolExpr(1);
  if (k == "MSComctlLib.ListView") return r_.Chance(50) ? t + ".ListItems.Clear" : t + ".ListItems.Add , \"K\" & CStr(" + NumExpr(2) + "), " + StrExpr(2);
  if (k == "MSComctlLib.TreeView") return r_.Chance(50) ? t + ".Nodes.Clear" : t + ".Nodes.Add , , \"root\", " + StrExpr(2);
  if (k == "MSComctlLib.StatusBar") return t + ".Panels(1).Text = " + StrExpr(1);
  if (k == "VB.Menu") return t + (r_.Chance(50) ? ".Enabled = " + BoolExpr(1) : ".Checked = Not " + t + ".Checked");
  return "";
}

// Only forms have controls in their context, so other modules never write these; top menus and
// separators are refused.
inline int ProcWriter::SControl() {
  if (ctx_.controls.empty()) return 0;
  if (r_.Chance(3)) {
    w_.Line(r_.Chance(70) ? "Unload Me" : "Me.Hide");
    return 1;
  }
  const Control& c = *ctx_.controls[r_.Below(ctx_.controls.size())];
  if (c.menu && c.caption == "-") return 0;
  if (c.menu && c.parent < 0) return 0;
  const std::string t = c.name + (c.index >= 0 ? "(" + std::to_string(c.index) + ")" : "");
  if (c.cls == "VB.TextBox" && r_.Chance(30)) {
    if (const Ref* x = PickRef(Cat::Str, true)) {
      w_.Line(x->text + " = Trim$(" + t + ".Text)");
      return 1;
    }
  }
  if (c.cls == "VB.CheckBox" && r_.Chance(30)) {
    if (const Ref* x = PickRef(Cat::Bool, true)) {
      w_.Line(x->text + " = (" + t + ".Value = vbChecked)");
      return 1;
    }
  }
  const std::string s = ControlStmt(c, t);
  if (s.empty()) return 0;
  w_.Line(s);
  return 1;
}

// 35% a Yes/No question that leaves the procedure on No, else a MsgBox with an icon.
inline int ProcWriter::SMsgBox() {
  if (r_.Chance(35)) {
    w_.Line("If MsgBox(" + Message() + ", vbQuestion + vbYesNo, App.Title) = vbNo Then " + ExitStmt());
    return 1;
  }
  static constexpr std::string_view kIcons[] = {"vbInformation", "vbExclamation", "vbCritical", "vbOKOnly"};
  w_.Line("MsgBox " + StrExpr(1) + ", " + std::string(r_.Pick(kIcons)) + ", App.Title");
  return 1;
}

// Writes the use text of a Declare in reach; the placeholders get assignable Long and String
// variables without a dot, so form properties and qualified names are not passed. A text longer
// than max is refused.
inline int ProcWriter::SApi(int max) {
  if (ctx_.apis.empty()) return 0;
  const ApiDef* api = ctx_.apis[r_.Below(ctx_.apis.size())];
  const int lines = 1 + static_cast<int>(std::count(api->use.begin(), api->use.end(), '\n'));
  if (lines > max) return 0;
  const Ref* l = nullptr;
  for (int k = 0; k < 6 && !l; ++k) {
    const Ref* x = PickRef(Cat::Num, true);
    if (x && x->type == "Long" && x->text.find('.') == std::string::npos) l = x;
  }
  const Ref* s = PickRef(Cat::Str, true);
  if (!l || !s || s->text.find('.') != std::string::npos) return 0;
  std::string text(api->use);
  for (std::size_t p; (p = text.find("{L}")) != std::string::npos;) text.replace(p, 3, l->text);
  for (std::size_t p; (p = text.find("{S}")) != std::string::npos;) text.replace(p, 3, s->text);
  w_.Multi(text);
  return lines;
}

// Raises one of the module's own events with an expression per parameter; only classes declare
// events.
inline int ProcWriter::SRaise() {
  if (m_.events.empty()) return 0;
  const EventDecl& e = m_.events[r_.Below(m_.events.size())];
  std::string args;
  for (std::size_t i = 0; i < e.params.size(); ++i) args += (i ? ", " : "") + Expr(e.params[i].type, 1);
  w_.Line("RaiseEvent " + e.name + (e.params.empty() ? "" : "(" + args + ")"));
  return 1;
}

// Split into a dynamic string array, ReDim (Preserve) or Erase of a dynamic one, or else an
// element assignment indexed by the innermost For counter 70% of the time and by 1..4 otherwise.
inline int ProcWriter::SArray() {
  if (arrays_.empty()) return 0;
  const ArrVar& a = arrays_[r_.Below(arrays_.size())];
  const int r = r_.Below(100);
  if (a.dynamic && a.type == "String" && r < 30) {
    w_.Line(a.name + " = Split(" + StrExpr(1) + ", \";\")");
  } else if (a.dynamic && r < 60) {
    w_.Line(std::string(r_.Chance(60) ? "ReDim Preserve " : "ReDim ") + a.name + "(" + NumExpr(1) + ")");
  } else if (a.dynamic && r < 65) {
    w_.Line("Erase " + a.name);
  } else {
    const std::string index = !forVars_.empty() && r_.Chance(70) ? forVars_.back() : std::to_string(r_.Range(1, 4));
    w_.Line(a.name + "(" + index + ") = " + Expr(a.type, 1));
  }
  return 1;
}

// Reads a text file line by line into a string; needs an assignable Integer without a dot for the
// file number (the last one found) and six lines, which Stmt ensures by asking max of at least 6.
inline int ProcWriter::SFile(int max) {
  const Ref* n = nullptr;
  for (const auto& x : refs_)
    if (x.assignable && x.type == "Integer" && x.text.find('.') == std::string::npos) n = &x;
  const Ref* s = PickRef(Cat::Str, true);
  if (!n || !s || s->text.find('.') != std::string::npos) return 0;
  (void)max;
  w_.Line(n->text + " = FreeFile");
  w_.Line("Open App.Path & \"\\" + Lower(std::string(r_.Pick(kNouns))) + ".txt\" For Input As #" + n->text);
  w_.Line("Do While Not EOF(" + n->text + ")");
  // This line carries its own four spaces instead of raising the indent.
  w_.Line("    Line Input #" + n->text + ", " + s->text);
  w_.Line("Loop");
  w_.Line("Close #" + n->text);
  return 6;
}

// A Rem line, a commented-out simple statement or a comment phrase, always one line.
inline int ProcWriter::SComment() {
  const int r = r_.Below(100);
  if (r < 10) w_.Line("Rem " + Phrase());
  else if (r < 22) w_.Line("'" + std::string(4, ' ') + SimpleStatement());  // code someone switched off
  else w_.Line("' " + Phrase());
  return 1;
}

inline int ProcWriter::SDebug() {
  w_.Line("Debug.Print " + Trace() + "; " + StrExpr(1));
  return 1;
}

// ---------------------------------------------------------------- files

inline void Generator::EmitControl(const Module& m, int ci, Writer& w, int depth, int& tab) {
  // Writes one control block, then its children found by parent index, three spaces deeper per
  // level; tab numbers focusable controls across the whole form in the order they are written.
  const Control& c = m.controls[static_cast<std::size_t>(ci)];
  const std::string ind(static_cast<std::size_t>(depth) * 3, ' ');
  auto prop = [&](const std::string& name, const std::string& value) { w.Raw(ind + "   " + Pad(name, 16) + "=   " + value); };
  w.Raw(ind + "Begin " + c.cls + " " + c.name + " ");
  if (c.menu) {
    prop("Caption", Quote(c.caption));
    if (c.caption == "&Open") prop("Shortcut", "^O");
    if (c.caption == "&Save") prop("Shortcut", "^S");
  } else if (c.cls == "VB.Timer") {
    if (c.index >= 0) prop("Index", std::to_string(c.index));
    prop("Interval", "1000");
    prop("Left", std::to_string(c.left));
    prop("Top", std::to_string(c.top));
  } else if (c.cls == "MSComctlLib.StatusBar") {
    prop("Align", "2  'Align Bottom");
    prop("Height", "315");
    prop("Left", "0");
    prop("TabIndex", std::to_string(tab++));
    prop("Top", std::to_string(c.top));
    prop("Width", std::to_string(c.width));
    prop("_ExtentX", std::to_string(c.width * 1764 / 1000));
    prop("_ExtentY", "556");
    prop("_Version", "393216");
    w.Raw(ind + "   BeginProperty Panels {8E3867A5-8586-11D1-B16A-00C0F0283628} ");
    w.Raw(ind + "      NumPanels       =   2");
    w.Raw(ind + "      BeginProperty Panel1 {8E3867AB-8586-11D1-B16A-00C0F0283628} ");
    w.Raw(ind + "         AutoSize        =   1");
    w.Raw(ind + "         Object.Width           =   10583");
    w.Raw(ind + "      EndProperty");
    w.Raw(ind + "      BeginProperty Panel2 {8E3867AB-8586-11D1-B16A-00C0F0283628} ");
    w.Raw(ind + "         Style           =   6");
    w.Raw(ind + "         TextSave        =   \"12.03.2004\"");
    w.Raw(ind + "      EndProperty");
    w.Raw(ind + "   EndProperty");
  } else {
    const bool captioned = c.cls == "VB.CommandButton" || c.cls == "VB.Label" || c.cls == "VB.CheckBox" ||
                           c.cls == "VB.OptionButton" || c.cls == "VB.Frame";
    // Wide labels without an access key that are not array members are right-aligned.
    if (c.cls == "VB.Label" && c.caption.find('&') == std::string::npos && c.index < 0 && c.width > 2000) prop("Alignment", "1  'Right Justify");
    if (c.cls == "VB.PictureBox") prop("BorderStyle", "0  'None");
    if (captioned) prop("Caption", Quote(c.caption));
    if (c.cls == "VB.CommandButton" && c.caption == "&Ok") prop("Default", "-1  'True");
    if (c.cls == "VB.CommandButton" && c.caption == "&Cancel") prop("Cancel", "-1  'True");
    // Top-level single labels whose top divided by 120 (rounded down) is a multiple of 3 get a
    // bold font block: top 435 gives 3 and is bold, top 480 gives 4 and is not.
    if (c.cls == "VB.Label" && c.parent < 0 && c.index < 0 && (c.top / 120) % 3 == 0) {
      w.Raw(ind + "   BeginProperty Font ");
      w.Raw(ind + "      Name            =   \"MS Sans Serif\"");
      w.Raw(ind + "      Size            =   8.25");
      w.Raw(ind + "      Charset         =   0");
      w.Raw(ind + "      Weight          =   700");
      w.Raw(ind + "      Underline       =   0   'False");
      w.Raw(ind + "      Italic          =   0   'False");
      w.Raw(ind + "      Strikethrough   =   0   'False");
      w.Raw(ind + "   EndProperty");
    }
    prop("Height", std::to_string(c.height));
    if (c.index >= 0) prop("Index", std::to_string(c.index));
    prop("Left", std::to_string(c.left));
    if (c.cls == "VB.TextBox" && c.width > 2400) prop("MaxLength", "50");
    if (c.cls == "VB.ComboBox") prop("Style", "2  'Dropdown List");
    // Labels and images take no tab stop.
    if (c.cls != "VB.Label" && c.cls != "VB.Image") prop("TabIndex", std::to_string(tab++));
    if (c.cls == "VB.TextBox") prop("Text", Quote(c.index >= 0 ? "" : "Text1"));
    prop("Top", std::to_string(c.top));
    prop("Width", std::to_string(c.width));
    if (c.cls == "MSComctlLib.ListView") {
      prop("_ExtentX", std::to_string(c.width * 1764 / 1000));
      prop("_ExtentY", std::to_string(c.height * 1764 / 1000));
      prop("View", "3");
      prop("LabelEdit", "1");
      prop("LabelWrap", "-1  'True");
      prop("HideSelection", "0   'False");
      prop("FullRowSelect", "-1  'True");
      prop("_Version", "393217");
      prop("ForeColor", "-2147483640");
      prop("BackColor", "-2147483643");
      prop("BorderStyle", "1");
      prop("Appearance", "1");
      prop("NumItems", "2");
      for (int k = 1; k <= 2; ++k) {
        w.Raw(ind + "   BeginProperty ColumnHeader(" + std::to_string(k) + ") {BDD1F052-858B-11D1-B16A-00C0F0283628} ");
        if (k > 1) w.Raw(ind + "      SubItemIndex    =   " + std::to_string(k - 1));
        w.Raw(ind + "      Text            =   " + Quote(k == 1 ? "Name" : "Wert"));
        w.Raw(ind + "      Object.Width           =   2540");
        w.Raw(ind + "   EndProperty");
      }
    } else if (c.cls == "MSComctlLib.TreeView") {
      prop("_ExtentX", std::to_string(c.width * 1764 / 1000));
      prop("_ExtentY", std::to_string(c.height * 1764 / 1000));
      prop("_Version", "393217");
      prop("Indentation", "353");
      prop("LineStyle", "1");
      prop("Style", "7");
      prop("Appearance", "1");
    }
  }
  // Children are written depth-first in the order of the controls vector.
  for (std::size_t k = 0; k < m.controls.size(); ++k)
    if (m.controls[k].parent == ci) EmitControl(m, static_cast<int>(k), w, depth + 1, tab);
  w.Raw(ind + "End");
}

// Writes the part before Option Explicit: for forms the version line, the form block with its
// controls and the attributes; for classes the class block and attributes; for standard modules
// only the name attribute.
inline void Generator::EmitHeader(int mi, Writer& w) {
  const Module& m = mods[static_cast<std::size_t>(mi)];
  if (m.kind == ModKind::Form) {
    w.Raw("VERSION 5.00");
    if (m.usesComctl) w.Raw("Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"");
    w.Raw("Begin VB.Form " + m.name + " ");
    // The client height fits the lowest top-level control plus 600; menus do not count.
    int height = 600;
    for (const auto& c : m.controls)
      if (c.parent < 0 && !c.menu) height = std::max(height, c.top + c.height + 600);
    auto prop = [&](const std::string& name, const std::string& value) { w.Raw("   " + Pad(name, 16) + "=   " + value); };
    // Whether a secondary form is a fixed dialog depends only on its name length: "frmOrderEdit",
    // 12 characters, is one.
    const bool dialog = mi != mainForm && (m.name.size() % 2 == 0);
    if (dialog) prop("BorderStyle", "3  'Fixed Dialog");
    // The caption is the name without "frm".
    std::string caption = m.name.substr(3);
    prop("Caption", Quote(caption));
    prop("ClientHeight", std::to_string(height));
    prop("ClientLeft", "45");
    prop("ClientTop", "330");
    prop("ClientWidth", "7455");
    w.Raw("   BeginProperty Font ");
    w.Raw("      Name            =   \"MS Sans Serif\"");
    w.Raw("      Size            =   8.25");
    w.Raw("      Charset         =   0");
    w.Raw("      Weight          =   400");
    w.Raw("      Underline       =   0   'False");
    w.Raw("      Italic          =   0   'False");
    w.Raw("      Strikethrough   =   0   'False");
    w.Raw("   EndProperty");
    prop("LinkTopic", "\"Form1\"");
    if (dialog) {
      prop("MaxButton", "0   'False");
      prop("MinButton", "0   'False");
    }
    prop("ScaleHeight", std::to_string(height));
    prop("ScaleWidth", "7455");
    if (dialog) prop("ShowInTaskbar", "0   'False");
    prop("StartUpPosition", dialog ? "1  'CenterOwner" : "3  'Windows Default");
    int tab = 0;
    for (std::size_t k = 0; k < m.controls.size(); ++k)
      if (m.controls[k].parent < 0) EmitControl(m, static_cast<int>(k), w, 1, tab);
    w.Raw("End");
    w.Raw("Attribute VB_Name = " + Quote(m.name));
    w.Raw("Attribute VB_GlobalNameSpace = False");
    w.Raw("Attribute VB_Creatable = False");
    w.Raw("Attribute VB_PredeclaredId = True");
    w.Raw("Attribute VB_Exposed = False");
  } else if (m.kind == ModKind::Class) {
    w.Raw("VERSION 1.0 CLASS");
    w.Raw("BEGIN");
    w.Raw("  MultiUse = -1  'True");
    w.Raw("  Persistable = 0  'NotPersistable");
    w.Raw("  DataBindingBehavior = 0  'vbNone");
    w.Raw("  DataSourceBehavior  = 0  'vbNone");
    w.Raw("  MTSTransactionMode  = 0  'NotAnMTSObject");
    w.Raw("END");
    w.Raw("Attribute VB_Name = " + Quote(m.name));
    w.Raw("Attribute VB_GlobalNameSpace = False");
    w.Raw("Attribute VB_Creatable = True");
    w.Raw("Attribute VB_PredeclaredId = False");
    w.Raw("Attribute VB_Exposed = False");
    if (m.collection) {
      const std::string item = mods[static_cast<std::size_t>(m.itemClass)].name;
      w.Raw("Attribute VB_Ext_KEY = \"SavedWithClassBuilder6\" ,\"Yes\"");
      w.Raw("Attribute VB_Ext_KEY = \"Collection\" ," + Quote(item));
      w.Raw("Attribute VB_Ext_KEY = \"Member0\" ," + Quote(item));
      w.Raw("Attribute VB_Ext_KEY = \"Top_Level\" ,\"Yes\"");
    }
  } else {
    w.Raw("Attribute VB_Name = " + Quote(m.name));
  }
}

// Draws from the module's own generator r, not the planner's: an optional banner, the Option lines
// and #Const, then constants, Declares, types, enumerations, events and variables.
inline void Generator::EmitDeclarations(int mi, Writer& w, Rng& r) {
  const Module& m = mods[static_cast<std::size_t>(mi)];
  if (r.Chance(60)) {
    static constexpr std::string_view kPurpose[] = {"data access for ", "dialog for ", "calculation of ", "printing of ", "import and export of ", "helpers for "};
    w.Raw("'---------------------------------------------------------------------------------------");
    w.Raw("' Module    : " + m.name);
    w.Raw("' Author    : " + Cp1252(r.Pick(kAuthors)));
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    w.Raw("' Date      : " + two(r.Range(1, 28)) + "." + two(r.Range(1, 12)) + "." + std::to_string(r.Range(1998, 2006)));
    w.Raw("' Purpose   : " + std::string(r.Pick(kPurpose)) + Lower(std::string(r.Pick(kNouns))) + " records");
    w.Raw("'---------------------------------------------------------------------------------------");
  }
  w.Raw("Option Explicit");
  if (m.isBas() && r.Chance(10)) w.Raw("Option Compare Text");
  if (!m.hashConst.empty()) w.Raw("#Const " + m.hashConst + " = " + (r.Chance(50) ? "1" : "0"));
  w.Raw("");

  // Constants, sometimes several on one line.
  for (std::size_t k = 0; k < m.consts.size(); ++k) {
    auto text = [&](const ConstDecl& c) { return c.name + (c.type.empty() ? "" : " As " + c.type) + " = " + c.value; };
    const ConstDecl& c = m.consts[k];
    // Following constants with the same access may join this Const line, 30% at a time.
    std::string line = (c.access.empty() ? "" : c.access + " ") + "Const " + text(c);
    while (k + 1 < m.consts.size() && m.consts[k + 1].access == c.access && r.Chance(30)) line += ", " + text(m.consts[++k]);
    if (r.Chance(10)) line += "   ' " + Cp1252(r.Pick(kPhrases));
    w.Raw(line);
  }
  if (!m.consts.empty()) w.Raw("");

  // Declare statements, some in a Win32/Win16 choice.
  for (std::size_t k = 0; k < m.declares.size(); ++k) {
    const ApiDef& a = *m.declares[k];
    auto decl = [&](std::string_view lib, bool wide) {
      std::string s = std::string(m.declarePublic[k] ? "Public " : "Private ") + "Declare " + (a.function ? "Function " : "Sub ") +
                      std::string(a.name) + " Lib \"" + std::string(lib) + "\"";
      if (!a.alias.empty()) {
        std::string alias(a.alias);
        if (!wide && alias.back() == 'A') alias.pop_back();  // the 16-bit library has no ANSI suffix
        s += " Alias \"" + alias + "\"";
      }
      s += " " + std::string(a.params);
      if (a.function) s += " As " + std::string(a.result);
      return s;
    };
    // 20% of Declares get a Win32/16-bit choice with a short library name; lines over 110
    // characters are split at the first ", " past the middle.
    std::string line = decl(a.lib, true);
    if (r.Chance(20)) {
      w.Raw("#If Win32 Then");
      w.Raw(line);
      w.Raw("#Else");
      w.Raw(decl(a.lib == "user32" ? "User" : a.lib == "shell32.dll" ? "Shell" : "Kernel", false));
      w.Raw("#End If");
    } else if (line.size() > 110) {
      const std::size_t cut = line.find(", ", line.size() / 2);
      w.Raw(line.substr(0, cut + 1) + " _");
      w.Raw("    " + line.substr(cut + 2));
    } else {
      w.Raw(line);
    }
  }
  if (!m.declares.empty()) w.Raw("");

  for (const auto& t : m.types) {
    w.Raw(t.access + " Type " + t.name);
    for (const auto& f : t.fields)
      w.Raw("    " + f.name + f.dims + " As " + f.type + (f.fixedLen ? " * " + std::to_string(f.fixedLen) : ""));
    w.Raw("End Type");
    w.Raw("");
  }
  for (const auto& e : m.enums) {
    w.Raw(e.access + " Enum " + e.name);
    for (const auto& [name, value] : e.members) w.Raw("    " + name + (value.empty() ? "" : " = " + value));
    w.Raw("End Enum");
    w.Raw("");
  }
  for (const auto& e : m.events) {
    std::string s = (r.Chance(70) ? "Public Event " : "Event ") + e.name;
    s += "(";
    for (std::size_t k = 0; k < e.params.size(); ++k) s += (k ? ", " : "") + ParamText(e.params[k]);
    w.Raw(s + ")");
  }
  if (!m.events.empty()) w.Raw("");

  // Variables: one per line, a few sharing a line, old-style suffixes now and then.
  for (std::size_t k = 0; k < m.vars.size(); ++k) {
    const VarDecl& v = m.vars[k];
    // Names may take a type-declaration character (15%) unless they are arrays or fixed-length,
    // and Variants may drop their As clause (40%); WithEvents variables never take a suffix or
    // share a line.
    auto text = [&](const VarDecl& x, bool allowSuffix) -> std::string {
      if (allowSuffix && x.dims.empty() && !x.fixedLen && r.Chance(15)) {
        if (x.type == "String") return x.name + "$";
        if (x.type == "Integer") return x.name + "%";
        if (x.type == "Long") return x.name + "&";
        if (x.type == "Double") return x.name + "#";
      }
      if (x.type == "Variant" && x.dims.empty() && r.Chance(40)) return x.name;
      std::string s = (x.withEvents ? "WithEvents " : "") + x.name + x.dims + (x.asNew ? " As New " : " As ") + x.type;
      if (x.fixedLen) s += " * " + std::to_string(x.fixedLen);
      return s;
    };
    std::string line = v.access + " " + text(v, !v.withEvents);
    while (k + 1 < m.vars.size() && m.vars[k + 1].access == v.access && !m.vars[k + 1].withEvents && !v.withEvents && r.Chance(20))
      line += ", " + text(m.vars[++k], true);
    w.Raw(line);
  }
}

// Writes one module with target lines in view: header and declarations, then the context of
// reachable names, then each procedure with its share of what is left. Every draw comes from the
// module's own stream.
inline void Generator::EmitModule(int mi, std::string& out, long long target) {
  const Module& m = mods[static_cast<std::size_t>(mi)];
  Rng r(StreamSeed(opt_.seed, 1000 + static_cast<std::uint64_t>(mi)));
  Writer w(out);
  EmitHeader(mi, w);
  EmitDeclarations(mi, w, r);

  // What the procedures can reach.
  ModuleContext ctx;
  // The own module offers everything; other modules offer only Public or Global variables and
  // Public constants, enumerations, types, Declares and non-private procedures. Array,
  // user-defined type and object variables are used only from the own module.
  auto addRefs = [&](const Module& o, bool own) {
    const std::string q = o.name + ".";
    for (const auto& v : o.vars) {
      const bool visible = own || v.access == "Public" || v.access == "Global";
      if (!visible) continue;
      const Cat c = CatOf(v.type);
      // members of a form are always reached through the form's name, hidden names as well
      const bool hidden = !own && m.scope.count(Lower(v.name));
      // A neighbour's name is qualified when the neighbour is a form, when this module declares
      // the same name, or 25% of the time anyway.
      std::string text = !own && (o.kind == ModKind::Form || hidden || r.Chance(25)) ? q + v.name : v.name;
      if (!v.dims.empty()) {
        if (own) ctx.arrays.push_back({v.name, v.type, v.dims == "()"});
      } else if (c == Cat::Udt) {
        if (own) ctx.udts.push_back({v.name, UdtOf(v.type)});
      } else if (c == Cat::Obj) {
        if (!own) continue;
        if (const Module* cls = ClassOf(v.type)) ctx.objs.push_back({v.name, cls});
        else if (v.type == "Object") ctx.late.push_back(v.name);
      } else {
        ctx.refs.push_back({text, v.type, true});
      }
    }
    for (const auto& c : o.consts) {
      if (!own && c.access != "Public") continue;
      // An untyped constant counts as String when its value starts with a quote, else Long.
      std::string type = c.type.empty() ? (c.value[0] == '"' ? "String" : "Long") : c.type;
      ctx.refs.push_back({!own && m.scope.count(Lower(c.name)) ? q + c.name : c.name, type, false});
    }
    for (const auto& e : o.enums) {
      if (!own && e.access != "Public") continue;
      // An enumeration is skipped when its name or any member is hidden by a name of this module,
      // since members are used unqualified.
      bool hidden = !own && m.scope.count(Lower(e.name));
      for (const auto& member : e.members) hidden = hidden || (!own && m.scope.count(Lower(member.first)));
      if (!hidden) ctx.enums.push_back(&e);
    }
    for (const auto& t : o.types)
      if (own || (t.access == "Public" && !m.scope.count(Lower(t.name)))) ctx.types.push_back(&t);
    for (std::size_t k = 0; k < o.declares.size(); ++k)
      if (own || o.declarePublic[k]) ctx.apis.push_back(o.declares[k]);
    for (const auto& p : o.procs) {
      if (!p.isCallable()) continue;
      // Class members are reached only through object variables, and a form's members from other
      // modules only by Sub and Function.
      if (!own && (p.access == "Private" || o.kind == ModKind::Class)) continue;
      if (!own && o.kind == ModKind::Form && p.kind != ProcKind::Sub && p.kind != ProcKind::Function) continue;
      ctx.calls.push_back({&o, &p, own});
    }
  };
  addRefs(m, true);
  for (int n : m.neighbours) {
    const Module& o = mods[static_cast<std::size_t>(n)];
    // Neighbour classes only provide types for locals; forms also join the form list for Show,
    // Load and Unload.
    if (o.kind == ModKind::Class) {
      ctx.classes.push_back(&o);
    } else {
      if (o.kind == ModKind::Form) ctx.forms.push_back(&o);
      addRefs(o, false);
    }
  }
  if (m.kind == ModKind::Form) {
    std::set<std::string> seen;
    for (const auto& c : m.controls)
      if (seen.insert(c.name).second) ctx.controls.push_back(&c);
    // The first element of each control (written "(0)" for arrays) offers one readable and
    // assignable property: Text, Caption, Enabled or ListIndex.
    for (const auto& c : m.controls) {
      if (c.menu || c.index > 0) continue;
      const std::string t = c.name + (c.index >= 0 ? "(0)" : "");
      if (c.cls == "VB.TextBox") ctx.refs.push_back({t + ".Text", "String", true});
      if (c.cls == "VB.Label") ctx.refs.push_back({t + ".Caption", "String", true});
      if (c.cls == "VB.CommandButton") ctx.refs.push_back({t + ".Enabled", "Boolean", true});
      if (c.cls == "VB.ComboBox" || c.cls == "VB.ListBox") ctx.refs.push_back({t + ".ListIndex", "Integer", true});
    }
  }

  // Procedures share what is left of the module's size by their planned weights.
  long long fixedLines = 0, flexWeight = 0;
  for (const auto& p : m.procs) {
    if (p.fixed) fixedLines += p.weight;  // blank + header + body + End
    else flexWeight += p.weight;
  }
  // Fixed procedures take exactly their weight and the rest is shared by weight: left 300 and
  // weights 20, 40, 60 give the first 50; if it writes 50, the second gets 250 × 40 / 100 = 100,
  // and the last takes whatever is left.
  long long left = target - w.lines - fixedLines;
  for (const auto& p : m.procs) {
    if (p.fixed) {
      ProcWriter(*this, m, ctx, p, r, w).Emit(0);
      continue;
    }
    long long share = flexWeight > 0 ? left * p.weight / flexWeight : 4;
    flexWeight -= p.weight;
    if (flexWeight == 0) share = left;
    // Every procedure gets 4 to 100000 lines, so a small or overdrawn share still gives a minimal
    // procedure.
    const int budget = static_cast<int>(std::clamp<long long>(share, 4, 100000));
    const long long before = w.lines;
    ProcWriter(*this, m, ctx, p, r, w).Emit(budget);
    left -= w.lines - before;
  }
}

// Writes the project file: references, form, module and class entries in planning order with
// backslash paths, start-up through Sub Main, and the compile constants the generated #If lines
// test.
inline void Generator::EmitVbp(Result& res) {
  std::string s;
  auto line = [&](const std::string& l) { s += l + "\r\n"; };
  auto win = [](std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  };
  line("Type=Exe");
  line("Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#..\\..\\..\\..\\WINDOWS\\system32\\stdole2.tlb#OLE Automation");
  line("Reference=*\\G{420B2830-E718-11CF-893D-00A0C9054228}#1.0#0#..\\..\\..\\..\\WINDOWS\\system32\\scrrun.dll#Microsoft Scripting Runtime");
  line("Reference=*\\G{00000205-0000-0010-8000-00AA006D2EA4}#2.5#0#..\\..\\..\\..\\Programme\\Gemeinsame Dateien\\System\\ado\\msado25.tlb#Microsoft ActiveX Data Objects 2.5 Library");
  line("Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX");
  line("Object={F9043C88-F6F2-101A-A3C9-08002B2F49FB}#1.2#0; comdlg32.ocx");
  for (const auto& m : mods)
    if (m.kind == ModKind::Form) line("Form=" + win(m.file));
  for (const auto& m : mods)
    if (m.kind == ModKind::Module) line("Module=" + m.name + "; " + win(m.file));
  for (const auto& m : mods)
    if (m.kind == ModKind::Class) line("Class=" + m.name + "; " + win(m.file));
  line("IconForm=\"" + (mainForm >= 0 ? mods[static_cast<std::size_t>(mainForm)].name : std::string()) + "\"");
  line("Startup=\"Sub Main\"");
  line("HelpFile=\"\"");
  line("Title=\"" + projectName_ + "\"");
  line("ExeName32=\"" + projectName_ + ".exe\"");
  line("Command32=\"\"");
  line("Name=\"" + projectName_ + "\"");
  line("HelpContextID=\"0\"");
  line("CompatibleMode=\"0\"");
  line("CondComp=\"DEBUGMODE = 1 : LEVEL = 2\"");
  line("MajorVer=1");
  line("MinorVer=0");
  line("RevisionVer=0");
  line("AutoIncrementVer=0");
  line("ServerSupportFiles=0");
  line("VersionCompanyName=\"" + Cp1252("Müller & Söhne GmbH") + "\"");
  line("CompilationType=0");
  line("OptimizationType=0");
  line("FavorPentiumPro(tm)=0");
  line("CodeViewDebugInfo=0");
  line("NoAliasing=0");
  line("BoundsCheck=0");
  line("OverflowCheck=0");
  line("FlPointCheck=0");
  line("FDIVCheck=0");
  line("UnroundedFP=0");
  line("StartMode=0");
  line("Unattended=0");
  line("Retained=0");
  line("ThreadPerObject=0");
  line("MaxNumberOfThreads=1");
  line("");
  line("[MS Transaction Server]");
  line("AutoRefresh=1");
  res.files.push_back({projectName_ + ".vbp", std::move(s)});
}

// Planning order matters: names first, then controls and events (used by declarations and
// WithEvents handlers), all declarations before any procedures (parameters and prefixes look up
// types and enumerations of other modules), neighbours last; nothing is written before planning
// ends.
inline Result Generator::Run() {
  PlanModules();
  PlanNames();
  for (std::size_t i = 0; i < mods.size(); ++i) {
    if (mods[i].kind == ModKind::Form) PlanForm(static_cast<int>(i));
    if (mods[i].kind == ModKind::Class) PlanClass(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < mods.size(); ++i) PlanDeclarations(static_cast<int>(i));
  for (std::size_t i = 0; i < mods.size(); ++i) PlanProcs(static_cast<int>(i));
  for (std::size_t i = 0; i < mods.size(); ++i) PlanNeighbours(static_cast<int>(i));

  Result res;
  res.projectName = projectName_;
  EmitVbp(res);
  long long wanted = 0;
  for (std::size_t i = 0; i < mods.size(); ++i) {
    const Module& m = mods[i];
    wanted += m.target;
    std::string text;
    text.reserve(static_cast<std::size_t>(m.target) * 48);
    // Each module is asked for the cumulative target minus the lines already written, so an
    // overshoot shrinks the next module: targets 500 and 700 with 520 lines written first give the
    // second 680.
    EmitModule(static_cast<int>(i), text, wanted - res.moduleLines);
    long long lines = 0;
    // Lines are counted from the text itself, so header and raw lines count as well.
    for (char c : text) lines += c == '\n' ? 1 : 0;
    res.moduleLines += lines;
    if (m.kind == ModKind::Form) ++res.forms;
    else if (m.kind == ModKind::Class) ++res.classes;
    else ++res.modules;
    res.files.push_back({m.file, std::move(text)});
  }
  for (const auto& f : res.files) res.bytes += static_cast<long long>(f.text.size());
  return res;
}

}  // namespace detail

// Generates a whole project in memory.
inline Result Generate(const Options& options) { return detail::Generator(options).Run(); }

}  // namespace vbgen
