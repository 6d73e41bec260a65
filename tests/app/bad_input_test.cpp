// Bad input met through the real window: what the user is told, and that
// it is told once. The error window is the one the start installs
// (InstallAppOutside), answered as a person would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "app/frmError.h"
#include "app/menus.h"
#include "core/fileread.h"
#include "shell_fixture.h"
#include "support/files.h"
#include "support/wide_text.h"

namespace fs = std::filesystem;

namespace {

using Kind = dialogs::ScriptedDialogs::Kind;

class BadInput : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    dir = FreshTempFolder(std::string("zv_bad_input_") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    AppErrorSink::SetRunner(nullptr);
    AppErrorSink::SetLogger(nullptr);
    SetFileProblemForTests(nullptr);
    Shell::TearDown();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  }
  void Open(const std::string& path) {
    dlg.files.push_back(QString::fromStdString(path));
    w->MainActions(1);
  }
  fs::path dir;
};

// A project file that names one module fifty times: one error window for
// the first of the 49 duplicates, and at the end of the load one message
// saying that it came 49 times. Every report is in the log.
TEST_F(BadInput, ARunOfTheSameErrorGivesOneWindowAndACount) {
  Write("Module1.bas", "Attribute VB_Name = \"Module1\"\r\nPublic Sub Main()\r\nEnd Sub\r\n");
  std::string vbp = "Type=Exe\r\nName=\"Fifty\"\r\n";
  for (int i = 0; i < 50; ++i) vbp += "Module=Module1; Module1.bas\r\n";
  const std::string path = Write("Fifty.vbp", vbp);

  const outside::Scoped restore(outside::Current());
  InstallAppOutside();  // the error window, as the program has it
  std::vector<std::string> logged;
  AppErrorSink::SetLogger([&](const std::string& text) { logged.push_back(text); });
  QStringList shown;
  AppErrorSink::SetRunner([&](frmError& e) {
    shown << e.txtError->toPlainText();
    e.exec();
  });
  ModalAnswerer answer([](QWidget* window) {
    if (auto* e = qobject_cast<frmError*>(window)) e->cmdIgnore->click();
  });
  Open(path);

  ASSERT_EQ(shown.size(), 1) << shown.join("\n---\n").toStdString();
  EXPECT_TRUE(shown[0].startsWith("Error: 457: Duplicate module name Module1: ")) << shown[0].toStdString();
  const QStringList said = dlg.Texts(Kind::Message);
  ASSERT_EQ(said.size(), 1) << said.join("\n---\n").toStdString();
  EXPECT_TRUE(said[0].startsWith("These errors came more than once and were shown once")) << said[0].toStdString();
  EXPECT_TRUE(said[0].contains("\r\n49 times: Error: 457: Duplicate module name Module1: ")) << said[0].toStdString();
  EXPECT_EQ(said[0].count("times:"), 1);
  EXPECT_EQ(logged.size(), 48u);
  ASSERT_NE(gProjekt, nullptr);
  EXPECT_EQ(gProjekt->Modules()->Count(), 1);
  EXPECT_EQ(gProjekt->SkippedEntries, 49);
}

// A file that is no project (empty, binary data, no module entries) or
// cannot be read (a folder; no permission, injected: the suite runs as
// root in CI) is said in one message naming it, and the project that was
// open stays open as it was: its tree, caption, summary and commands.
TEST_F(BadInput, AFileThatIsNoProjectIsSaidAndTheOpenProjectStays) {
  const std::string secret = Write("secret.vbp", "Module=Module1; Module1.bas\r\n");
  SetFileProblemForTests([&](const std::string& p) {
    return p == secret ? FileProblem::Denied : FileProblem::None;
  });
  fs::create_directories(dir / "folder.vbp");
  static constexpr char kBinary[] = "MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0";
  const struct Case {
    std::string path;
    std::string said;
  } cases[] = {
      {Write("empty.vbp", ""), "The file lists no forms or modules and is not opened as a project: "},
      {Write("binary.vbp", std::string(kBinary, sizeof kBinary - 1)),
       "The file lists no forms or modules and is not opened as a project: "},
      {Write("other.vbp", "Type=Exe\r\nName=\"Other\"\r\n"),
       "The file lists no forms or modules and is not opened as a project: "},
      {secret, "The file cannot be read (permission denied): "},
      {(dir / "folder.vbp").string(), "The file cannot be read (it is a folder, not a file): "},
  };

  // Without a project open: the message, and still no project.
  Open(cases[0].path);
  ASSERT_EQ(dlg.Count(Kind::Message), 1);
  EXPECT_EQ(dlg.Texts(Kind::Message).back().toStdString(), cases[0].said + cases[0].path);
  EXPECT_EQ(gProjekt, nullptr);
  EXPECT_EQ(w->windowTitle(), "Zorvane - ");

  OpenFixture();
  ASSERT_NE(gProjekt, nullptr);
  clsProjekt* const open = gProjekt;
  const QString title = w->windowTitle();
  const std::string status = w->StatusText();
  const std::string tree = gTrees.BaumProjekt.Dump();
  const bool calls = w->Toolbar1->Enabled("Calls");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const int before = dlg.Count(Kind::Message);
    Open(c.path);
    ASSERT_EQ(dlg.Count(Kind::Message), before + 1);
    EXPECT_EQ(dlg.Texts(Kind::Message).back().toStdString(),
              c.said + c.path + "\r\n\r\nThe project that is open stays open.");
    EXPECT_EQ(gProjekt, open);
    EXPECT_EQ(w->windowTitle(), title);
    EXPECT_EQ(w->StatusText(), status);
    EXPECT_EQ(gTrees.BaumProjekt.Dump(), tree);
    EXPECT_EQ(w->Toolbar1->Enabled("Calls"), calls);
  }
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().message;
  // ... and usable: the analysis runs over it.
  dlg.answers = {true};
  w->MainActions(6);
  EXPECT_TRUE(out.errors.empty());
  EXPECT_EQ(w->Toolbar1->Image("Calls"), "CallsRead");
}

// Module files saved as UTF-16 text (VB6 saves Windows-1252): each is
// said in one error window naming the file, left out of the project and
// counted in the load summary; the other modules load and are analysed.
// The byte-order marks of both byte orders, and a file without a mark. A
// module with UTF-16 characters in a comment near its start loads.
TEST_F(BadInput, AModuleInUtf16IsSaidOnceNamingTheFileAndLeftOut) {
  auto utf16 = [](const std::string& text, bool bigEndian) {
    std::string out;
    for (char ch : text) out += bigEndian ? std::string{'\0', ch} : std::string{ch, '\0'};
    return out;
  };
  const std::string module = "Attribute VB_Name = \"Wide\"\r\nPublic Sub Lost()\r\nEnd Sub\r\n";
  const std::string form = "VERSION 5.00\r\nBegin VB.Form frmWide\r\nEnd\r\nAttribute VB_Name = \"frmWide\"\r\n";
  Write("Module1.bas", "Attribute VB_Name = \"Module1\"\r\nPublic Sub Main()\r\n  Lost\r\nEnd Sub\r\n");
  const std::vector<std::string> wide = {
      Write("WideLE.bas", "\xFF\xFE" + utf16(module, false)),
      Write("WideBE.bas", "\xFE\xFF" + utf16(module, true)),
      Write("frmWide.frm", utf16(form, false)),
  };
  // UTF-16 characters in a comment of a Windows-1252 module: no UTF-16 text.
  Write("Fuzz.bas", ModuleWithUtf16InAComment());
  const std::string path = Write("Wide.vbp", "Type=Exe\r\nModule=Module1; Module1.bas\r\nModule=WideLE; WideLE.bas\r\n"
                                            "Module=WideBE; WideBE.bas\r\nForm=frmWide.frm\r\nModule=Fuzz; Fuzz.bas\r\n");
  const outside::Scoped restore(outside::Current());
  InstallAppOutside();  // the error window, as the program has it
  QStringList shown;
  AppErrorSink::SetRunner([&](frmError& e) {
    shown << e.txtError->toPlainText();
    e.exec();
  });
  ModalAnswerer answer([](QWidget* window) {
    if (auto* e = qobject_cast<frmError*>(window)) e->cmdIgnore->click();
  });
  Open(path);

  ASSERT_EQ(shown.size(), 3) << shown.join("\n---\n").toStdString();
  for (std::size_t k = 0; k < wide.size(); ++k) {
    const std::string said = shown[static_cast<int>(k)].toStdString();
    EXPECT_EQ(said.rfind("Error: 5: The module file is UTF-16 (Unicode) text, not the Windows-1252 (ANSI) text VB6 "
                         "saves, and is not loaded: " + wide[k] + " ",
                         0),
              0u)
        << said;
    EXPECT_NE(said.find("clsModul: Read_MyCodeName"), std::string::npos) << said;
  }
  EXPECT_EQ(dlg.Count(Kind::Message), 0) << dlg.Texts(Kind::Message).join("\n").toStdString();
  ASSERT_NE(gProjekt, nullptr);
  EXPECT_EQ(gProjekt->Modules()->Count(), 2);
  EXPECT_EQ(gProjekt->Formulare()->Count(), 0);
  EXPECT_EQ(gProjekt->SkippedEntries, 3);
  EXPECT_NE(w->StatusText().find("Skipped entries: 3"), std::string::npos) << w->StatusText();
  EXPECT_EQ(gTrees.BaumProjekt.Find("widele"), nullptr);
  EXPECT_NE(gTrees.BaumProjekt.Find("module1.main"), nullptr);
  EXPECT_NE(gTrees.BaumProjekt.Find("fuzz.main"), nullptr);
}

// A project file that lists class modules and user controls but no form
// or standard module opens empty (they are counted, not loaded), and one
// message naming the file says that nothing in it is analysed. A project
// with a module beside its class modules says nothing of the kind.
TEST_F(BadInput, AProjectOfClassModulesAloneIsSaidToHaveNothingAnalysed) {
  Write("clsA.cls", "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"clsA\"\r\nPublic Sub Go()\r\nEnd Sub\r\n");
  Write("Module1.bas", "Attribute VB_Name = \"Module1\"\r\nPublic Sub Main()\r\nEnd Sub\r\n");
  const std::string classes =
      Write("Classes.vbp", "Type=OleDll\r\nName=\"Classes\"\r\nClass=clsA; clsA.cls\r\nClass=clsB; clsB.cls\r\nUserControl=ctlA.ctl\r\n");
  const std::string mixed = Write("Mixed.vbp", "Type=Exe\r\nModule=Module1; Module1.bas\r\nClass=clsA; clsA.cls\r\n");

  Open(classes);
  ASSERT_NE(gProjekt, nullptr) << "it opens";
  EXPECT_EQ(w->windowTitle().toStdString(), "Zorvane - :   Classes (" + classes + ")");
  ASSERT_EQ(dlg.Count(Kind::Message), 1) << dlg.Texts(Kind::Message).join("\n---\n").toStdString();
  EXPECT_EQ(dlg.Texts(Kind::Message).back().toStdString(),
            "Nothing in this project is analysed: its project file lists no forms or standard modules, only class "
            "modules and user controls, which are counted, not loaded:\r\n" +
                classes + "\r\n\r\nNot analysed: 2 class modules, 1 user controls");
  EXPECT_EQ(dlg.calls.back().box.icon, dialogs::Icon::Information);

  Open(mixed);
  ASSERT_NE(gProjekt, nullptr);
  EXPECT_EQ(gProjekt->Modules()->Count(), 1);
  EXPECT_EQ(dlg.Count(Kind::Message), 1) << "nothing more is said";
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().message;
}

// The picture of the error window a module file in UTF-16 gets, taken only
// when asked for: ZV_SHELL_SHOTS=<folder> (module-utf16.png).
TEST_F(BadInput, ScreenshotOfAModuleInUtf16) {
  const QString shots = QString::fromLocal8Bit(qgetenv("ZV_SHELL_SHOTS"));
  if (shots.isEmpty()) GTEST_SKIP() << "set ZV_SHELL_SHOTS to a folder to take the picture";
  std::string wide = "\xFF\xFE";
  for (char ch : std::string("Attribute VB_Name = \"modImport\"\r\nPublic Sub Import()\r\nEnd Sub\r\n"))
    wide += std::string{ch, '\0'};
  Write("modImport.bas", wide);
  Write("Module1.bas", "Attribute VB_Name = \"Module1\"\r\nPublic Sub Main()\r\nEnd Sub\r\n");
  const std::string path =
      Write("Converter.vbp", "Type=Exe\r\nName=\"Converter\"\r\nModule=Module1; Module1.bas\r\nModule=modImport; modImport.bas\r\n");
  const outside::Scoped restore(outside::Current());
  InstallAppOutside();
  bool taken = false;
  AppErrorSink::SetRunner([&](frmError& e) {
    e.resize(640, 260);
    e.show();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    taken = e.grab().save(shots + "/module-utf16.png");
    e.cmdIgnore->click();
  });
  w->resize(1000, 680);
  w->show();
  Open(path);
  EXPECT_TRUE(taken);
}

}  // namespace
