// Every language text that the program's code asks for by number has a
// text in both language files.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <vector>

namespace {

// The lines of a language file (line n is text n; CR LF line ends).
std::vector<QByteArray> Lines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> parts = f.readAll().split('\n');
  std::vector<QByteArray> lines;
  for (QByteArray& p : parts) {
    if (p.endsWith('\r')) p.chop(1);
    lines.push_back(p);
  }
  if (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

// The text numbers in the sources: gText.TextNr(n) and the windows' short
// forms T(n) and S(n) with a literal number.
QSet<int> NumbersInSources() {
  QSet<int> numbers;
  const QRegularExpression use(QStringLiteral(R"((?:\bTextNr|\b[TS])\(\s*(\d+)\s*\))"));
  QDirIterator it(QStringLiteral(ZV_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromLatin1(f.readAll());
    for (auto m = use.globalMatch(text); m.hasNext();) numbers.insert(m.next().captured(1).toInt());
  }
  return numbers;
}

TEST(LanguageTexts, EveryNumberTheCodeUsesHasATextInBothLanguages) {
  const QSet<int> numbers = NumbersInSources();
  // The windows' texts are found (a broken search would pass silently).
  for (int n : {1, 14, 21, 51, 54, 68, 69, 97}) EXPECT_TRUE(numbers.contains(n)) << n;
  for (const char* language : {"english", "german"}) {
    SCOPED_TRACE(language);
    const std::vector<QByteArray> lines =
        Lines(QString(ZV_SOURCE_DIR "/Languages/%1.txt").arg(QString::fromLatin1(language)));
    ASSERT_FALSE(lines.empty());
    for (int n : numbers) {
      ASSERT_GE(n, 1) << "text numbers count from 1";
      ASSERT_LE(static_cast<size_t>(n), lines.size()) << "text " << n << " is beyond the file";
      EXPECT_FALSE(lines[n - 1].trimmed().isEmpty()) << "text " << n << " is empty";
    }
  }
}

}  // namespace
