// The program's own pictures: every image key the windows and the trees use
// has one, and each renders.
#include "app/icons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// Image keys the project and call trees use; each must resolve through HasAppIcon.
const char* const kTreeKeys[] = {
    "OrdnerZu", "OrdnerAuf", "File", "form", "FormDeath", "module", "ModuleDeath", "class",
    "ClassDeath", "Project", "procedure", "ProcedureDeath", "declare", "DeclareDeath", "property",
    "PropertyDeath", "const", "ConstDeath", "object", "type", "TypeDeath", "enum", "EnumDeath",
    "variable", "VariableDeath", "argument", "Library", "control", "event", "PfeilTopReally",
    "PfeilTopMaybe", "PfeilBottomReally", "PfeilBottomMaybe", "delete", "CalledByChain",
    "CallsChain", "SelectAll", "usercontrol", "userevent", "UserEventDeath"};

// Image keys of the toolbars, splitters and start picture. Some differ from tree keys only in
// letter case, such as Module and module, and resolve to the same picture.
const char* const kToolbarKeys[] = {
    // main toolbar
    "Open", "Search", "Structure", "Uses", "CallsReadNot", "CallsRead", "Refresh", "SplitForContent",
    "UsesShow", "SplitForCalls", "ContentCode", "ContentGraph", "ContentChart",
    // project-tree toolbar, history, splitters
    "CheckBoxOn", "CheckBoxOff", "CheckBoxAll", "CheckBoxNone", "CollapseAll", "NavPrev", "NavNext",
    "SplitXHide", "SplitXShow", "SplitYHide", "SplitYShow",
    // graph toolbar and its object types, chart zoom
    "Save", "Export", "Print", "Delete", "CalledByChainAll", "CallsChainAll", "Module", "Procedure",
    "Variable", "Type", "Enum", "AllObjTypes", "ZoomPlus", "ZoomMinus", "NoZoom",
    // start picture
    "Symbol"};

// An unknown key and the empty key have no picture, and AppIcon returns a null icon for an unknown
// key.
TEST(Icons, EveryImageKeyHasAPicture) {
  for (const char* key : kTreeKeys) EXPECT_TRUE(HasAppIcon(key)) << key;
  for (const char* key : kToolbarKeys) EXPECT_TRUE(HasAppIcon(key)) << key;
  EXPECT_FALSE(HasAppIcon("NoSuchPicture"));
  EXPECT_TRUE(AppIcon("NoSuchPicture").isNull());
  EXPECT_FALSE(HasAppIcon(""));
}

// Equal cacheKey values show that both spellings return the same icon, and AppIconKeys holds the
// key in lower case.
TEST(Icons, KeysIgnoreLetterCase) {
  EXPECT_EQ(AppIcon("Procedure").cacheKey(), AppIcon("procedure").cacheKey());
  EXPECT_TRUE(AppIconKeys().contains("proceduredeath"));
}

// Renders each listed key at 32 x 32 and counts pixels with nonzero alpha. More than 20 of the
// 1024 must be painted, so a blank or nearly blank picture fails.
TEST(Icons, EveryPictureDrawsSomething) {
  for (const QString& key : AppIconKeys()) {
    const QImage img = AppPixmap(key, QSize(32, 32)).toImage();
    ASSERT_FALSE(img.isNull()) << key.toStdString();
    int painted = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) painted += qAlpha(img.pixel(x, y)) > 0;
    EXPECT_GT(painted, 20) << key.toStdString();
  }
}

// Writes every picture into one sheet (for a look by eye).
TEST(Icons, Sheet) {
  // The sheet is written only when ZV_SHELL_SHOTS names a directory; otherwise the test is skipped
  // and nothing is written.
  const QByteArray dir = qgetenv("ZV_SHELL_SHOTS");
  if (dir.isEmpty()) GTEST_SKIP() << "set ZV_SHELL_SHOTS to write the picture sheet";
  QDir().mkpath(QString::fromLocal8Bit(dir));
  const QStringList keys = AppIconKeys();
  const int cols = 10, cell = 40;
  // The row count is the key count divided by cols, rounded up: 95 keys give 10 rows, a sheet of
  // 400 x 400 pixels.
  QImage sheet(cols * cell, ((keys.size() + cols - 1) / cols) * cell, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  for (int i = 0; i < keys.size(); ++i)
    p.drawPixmap((i % cols) * cell + 4, (i / cols) * cell + 4, AppPixmap(keys[i], QSize(32, 32)));
  p.end();
  EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(dir) + "/icons.png"));
}

}  // namespace
