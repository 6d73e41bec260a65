// Fuzz harness: the input is one module's file, a form when it starts with
// "VERSION", else a standard module. It is loaded beside a fixed companion
// module that declares public objects of every kind and calls into the
// input by the names a module commonly has, then analysed, reported,
// cleared and closed (harness.h).
//
// tools/fuzz starts it from these files of tests/fixtures:
// Fixture seeds: *.bas *.frm *.cls *.ctl
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "harness.h"

namespace {

const char* const kCompanion =
    "Attribute VB_Name = \"modCompanion\"\r\n"
    "Option Explicit\r\n"
    "Public Const MAX_ITEMS = 10\r\n"
    "Public Counter As Long\r\n"
    "Public Type TPoint\r\n"
    "    X As Long\r\n"
    "    Y As Long\r\n"
    "End Type\r\n"
    "Public Enum EColor\r\n"
    "    ecRed = 1\r\n"
    "    ecGreen = ecRed + 1\r\n"
    "End Enum\r\n"
    "Private mPoint As TPoint\r\n"
    "Public Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n"
    "\r\n"
    "Public Sub Helper(ByVal n As Long)\r\n"
    "    Counter = Counter + n\r\n"
    "End Sub\r\n"
    "\r\n"
    "Public Function Compute(a As Long, Optional b As Long = 2) As Long\r\n"
    "    Compute = a * b + MAX_ITEMS\r\n"
    "End Function\r\n"
    "\r\n"
    "Public Property Get Value() As Long\r\n"
    "    Value = Counter\r\n"
    "End Property\r\n"
    "\r\n"
    "Public Sub CallIntoFuzz()\r\n"
    "    Dim p As TPoint, v As Variant, o As Object\r\n"
    "    Main\r\n"
    "    Init 1, \"a\"\r\n"
    "    Call Foo(X, Y)\r\n"
    "    X = Compute(Counter, 3)\r\n"
    "    Value = Bar(ecGreen)\r\n"
    "    Set o = Fuzz\r\n"
    "    Fuzz.Show\r\n"
    "    Fuzz.Text1.Text = \"x\"\r\n"
    "    frmFuzz.Caption = Fuzz.Value\r\n"
    "    o.Anything 1, p.X\r\n"
    "    With p\r\n"
    "        .X = GetTickCount\r\n"
    "        .Y = Counter\r\n"
    "    End With\r\n"
    "    mPoint = p\r\n"
    "    Helper MAX_ITEMS\r\n"
    "End Sub\r\n";

// The companion first: its public names are filed before the input's.
const char* const kModuleProject =
    "Type=Exe\r\nModule=modCompanion; modCompanion.bas\r\nModule=Fuzz; Fuzz.bas\r\n"
    "CondComp=\"DEBUG = 1 : LEVEL = 2\"\r\nName=\"FuzzModule\"\r\n";
const char* const kFormProject =
    "Type=Exe\r\nModule=modCompanion; modCompanion.bas\r\nForm=Fuzz.frm\r\n"
    "CondComp=\"DEBUG = 1 : LEVEL = 2\"\r\nName=\"FuzzForm\"\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz::Setup();
    const fuzz::fs::path& dir = fuzz::WorkDir();
    fuzz::WriteFile(dir / "modCompanion.bas", kCompanion);
    fuzz::WriteFile(dir / "Module.vbp", kModuleProject);
    fuzz::WriteFile(dir / "Form.vbp", kFormProject);
    return true;
  }();
  (void)ready;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool form = input.substr(0, 7) == "VERSION";
  const fuzz::fs::path& dir = fuzz::WorkDir();
  fuzz::WriteFile(dir / (form ? "Fuzz.frm" : "Fuzz.bas"), input);
  fuzz::RunProject(dir / (form ? "Form.vbp" : "Module.vbp"));
  return 0;
}
