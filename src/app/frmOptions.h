#pragma once
// The options window: platform of conditional compilation, two switches,
// the language, the nine colours and the two fonts, and the three report
// commands.
//
// The window edits a working copy of the settings globals (taken when it is
// loaded). Nothing changes in the program until Apply or OK: they write the
// copy back, reload the language file, re-caption this window and the main
// window, save the settings file and let the main window take the new fonts
// and colours (through the hooks below). OK and Cancel close the window;
// each showing builds a new one, so it always starts from the globals.
//
// Font and colour choices go through the dialogs interface (app/dialogs.h).
#include <QDialog>
#include <QFrame>
#include <array>
#include <functional>
#include <string>

#include "core/report_file.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class KeyTree;
class clsProzedur;

// ---------------------------------------------------------------------------
// What the options window asks of the rest of the program

// The main window's part of applying the options. The main window sets
// these once at start; each may be empty (the step is then skipped).
struct OptionsHooks {
  // The main window's texts from the language table (frmMainTexte); run
  // right after the language file was reloaded.
  std::function<void()> MainTexte;
  // The code view (rtbCode, rtfTemp) and the three trees take the fonts of
  // the settings globals; run after the settings file was saved.
  std::function<void()> ApplyFonts;
  // Shows the procedure's code again in the new font and colours (ShowMe);
  // run only when a procedure is the current one (gCurrentProzedur).
  std::function<void(clsProzedur&)> ShowMe;
  // Recolours the folder nodes of BaumProjekt, BaumCalledBy and BaumCalls
  // (RecolourFolderNodes below does one tree).
  std::function<void()> RecolourFolders;
  // The main window's status bar takes a text: what a report command did.
  std::function<void(const QString&)> StatusText;
  // The properties grid describes the current object again, in the
  // language now chosen; run when Apply changed the language.
  std::function<void()> DescribeCurrent;
};
void SetOptionsHooks(OptionsHooks hooks);
const OptionsHooks& CurrentOptionsHooks();

// The three report commands of the Reports tab: by default the structure,
// calls and dead-objects reports of the open project. The window calls none
// of them while no project is open; tests replace them. Each tells how
// many reports it wrote, and where; the status bar says so when it is done.
struct ReportCommands {
  std::function<ReportTally()> Structure;  // AnalyseErgebnisStructure
  std::function<ReportTally()> Calls;      // AnalyseErgebnisCalls
  std::function<ReportTally()> Deaths;     // AnalyseErgebnisDeaths
};
void SetReportCommands(ReportCommands commands);
const ReportCommands& CurrentReportCommands();

// ---------------------------------------------------------------------------
// Folder colours of the trees

// The text colour of a tree node after the options were applied: the
// private colour when the key contains one of the private folder suffixes
// (".Private_Variable[]", ".Private_Enum[]", ".Private_Type[]",
// ".Private_Property[]", ".Private_Function[]", ".Private_Sub[]"), else the
// public colour when it contains ".Controls[]" or a public folder suffix.
// False for every other node (it keeps its colour).
bool FolderNodeColour(const std::string& key, long publics, long privates, long& rgb);

// Gives every folder node of a tree its colour from gColPublics and
// gColPrivates.
void RecolourFolderNodes(KeyTree& tree);

// ---------------------------------------------------------------------------

// A colour swatch of the options window: shows a colour, and a click on it
// asks for another.
class ColourSwatch : public QFrame {
  Q_OBJECT

 public:
  explicit ColourSwatch(QWidget* parent = nullptr);
  // The colour shown (0x00BBGGRR).
  long Colour() const { return colour_; }
  void SetColour(long rgb);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;  // Space opens the dialog too

 private:
  long colour_ = 0;
};

class frmOptionen : public QDialog {
  Q_OBJECT

 public:
  // The nine colours, in the order of the settings file.
  enum ColourIndex {
    kPublics, kPrivates, kCallLocal, kCallIn, kCallOut, kCallMayBe,
    kCondCompile, kComment, kString, kColourCount
  };

  struct FontFields {
    long Size = 0;  // whole points
    bool Bold = false;
    bool Italic = false;
    std::string Name;  // Windows-1252
  };

  // The working copy of the settings.
  struct WorkingCopy {
    int Platform = 1;       // 1 = Win32, 0 = Win16
    std::string Language;   // "english" or "german"
    int LoadLibs = 1;
    int ProcVarsInTreeView = 1;
    std::array<long, kColourCount> Colours{};
    FontFields CodeFont;
    FontFields TreeFont;
  };

  // Builds the window and loads it (Form_Load): the working copy from the
  // settings globals, the captions from the language table.
  explicit frmOptionen(QWidget* parent = nullptr);
  ~frmOptionen() override;

  // Shows a new options window modal over owner and returns when it is
  // closed.
  static void ShowOptions(QWidget* owner);
  // How ShowOptions runs the window (by default its exec()). Tests install
  // a runner that works the window; an empty function puts exec() back.
  using Runner = std::function<void(frmOptionen&)>;
  static void SetRunner(Runner runner);

  // The defaults of the colours and fonts (the settings file's defaults).
  static std::array<long, kColourCount> DefaultColours();
  static FontFields DefaultCodeFont();
  static FontFields DefaultTreeFont();
  // A font size as the window keeps it: the nearest whole number, halves
  // to the even neighbour.
  static long RoundFontSize(double size);

  const WorkingCopy& Copy() const { return copy_; }

  // ------------------------------------------------------------- controls
  QTabWidget* SSTab1;
  // tab 0: settings
  QCheckBox* chkProcVarsInTreeView;
  QCheckBox* chkLoadLibs;
  QGroupBox* fraWin32;
  std::array<QRadioButton*, 2> optWin32{};     // 1 Win32, 0 Win16
  QGroupBox* fraLanguage;
  std::array<QRadioButton*, 2> optLanguage{};  // 0 english, 1 deutsch
  // tab 1: colours and fonts
  QGroupBox* Frame1;
  QGroupBox* Frame2;
  QGroupBox* Frame3;
  ColourSwatch* picPublics;
  ColourSwatch* picPrivates;
  ColourSwatch* picCallLocal;
  ColourSwatch* picCallIn;
  ColourSwatch* picCallOut;
  ColourSwatch* picCallMayBe;
  ColourSwatch* picCondCompile;
  ColourSwatch* picComment;
  ColourSwatch* picString;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QPushButton* cmdDefaults;
  QPushButton* cmdCodeFont;
  QPushButton* cmdTreeFont;
  QPushButton* cmdApply;
  // tab 2: reports
  QLabel* labStructureCalls;
  QLabel* labDeathObjects;
  QPushButton* cmdReportStructure;
  QPushButton* cmdReportCalls;
  QPushButton* cmdReportDeaths;
  // below the tabs
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

  // The swatch of a colour.
  ColourSwatch* Swatch(ColourIndex index) const { return swatches_[index]; }

  // ------------------------------------------------------------- operations
  void Form_Load();
  // The captions from the language table (a text the table lacks keeps the
  // English caption).
  void frmOptionenTexte();
  // Writes the working copy back and applies it.
  void Optionen_Apply();

  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdApply_Click();
  void cmdDefaults_Click();
  void chkLoadLibs_Click();
  void chkProcVarsInTreeView_Click();
  void optWin32_Click(int index);
  void optLanguage_Click(int index);
  void cmdCodeFont_Click();
  void cmdTreeFont_Click();
  void Swatch_Click(ColourIndex index);
  void cmdReportStructure_Click();
  void cmdReportCalls_Click();
  void cmdReportDeaths_Click();

  // True once OK, Cancel or the close box ended the window.
  bool IsUnloaded() const { return unloaded_; }

 public:
  // Every way out (OK, Cancel, Escape, the close box) ends here.
  void done(int result) override;

 private:
  void PaintSwatches();
  void ChooseFontInto(FontFields& fields);
  // Runs a report command (not without a project) and puts what it did
  // into the status bar: language text textNr (design: the English text)
  // with the number written and where.
  void RunReport(const std::function<ReportTally()>& command, long textNr, const char* design, const char* trace);

  WorkingCopy copy_;
  std::array<ColourSwatch*, kColourCount> swatches_{};
  bool unloaded_ = false;
};

// The options window while it is shown; null otherwise.
extern frmOptionen* gFrmOptionen;
