// Mail and web links, and the product's identity.
#include "app/links.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <stdexcept>
#include <vector>

#include "shell_fixture.h"
#include "support/fakes.h"

namespace {

// Splits the query of a mailto link and decodes each value.
std::vector<std::pair<QString, QString>> DecodeQuery(const QString& link) {
  std::vector<std::pair<QString, QString>> params;
  // Everything after the first '?' is split on '&'; a link with no '?' yields an empty list.
  const qsizetype q = link.indexOf('?');
  if (q < 0) return params;
  for (const QString& part : link.mid(q + 1).split('&')) {
    // A part with no '=' gives eq of -1, so left(-1) returns the whole part as the name and mid(0)
    // returns it again as the value.
    const qsizetype eq = part.indexOf('=');
    // Values are percent-decoded as bytes and then read as UTF-8, so a multi-byte character
    // encoded byte by byte comes back whole.
    params.emplace_back(part.left(eq), QString::fromUtf8(QByteArray::fromPercentEncoding(
                                           part.mid(eq + 1).toUtf8())));
  }
  return params;
}

TEST(MailLink, AddMailParam) {
  QString query;
  // The first parameter opens the query with '?'; later ones are joined with '&'.
  Add_MailParam(query, "subject=abc");
  EXPECT_EQ(query, QString("?subject=abc"));
  Add_MailParam(query, "body=x");
  EXPECT_EQ(query, QString("?subject=abc&body=x"));
}

TEST(MailLink, EmptySubjectAndBodyGiveTheAddressAlone) {
  EXPECT_EQ(MailtoLink("support@zorvane.example.org", "", ""),
            QString("mailto:support@zorvane.example.org"));
  // An empty part is left out together with its name, so no stray '&' and no empty parameter
  // remain.
  EXPECT_EQ(MailtoLink("a@b.c", "", "x"), QString("mailto:a@b.c?body=x"));
  EXPECT_EQ(MailtoLink("a@b.c", "s", ""), QString("mailto:a@b.c?subject=s"));
}

TEST(MailLink, EncodingFollowsTheMailtoScheme) {
  const struct {
    const char* text;  // UTF-8
    const char* encoded;
  } cases[] = {
      {"a b", "a%20b"},
      {"\r\n", "%0D%0A"},
      {"\n", "%0D%0A"},
      {"\r", "%0D%0A"},
      {"\r\n\r\n", "%0D%0A%0D%0A"},
      {"&?#%=+", "%26%3F%23%25%3D%2B"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"\xC3\xA4\xE2\x82\xAC", "%C3%A4%E2%82%AC"},  // ä €
  };
  // Every line break form, whether CR LF, lone LF or lone CR, must come out as %0D%0A. Reserved
  // characters and blanks are percent-encoded, and unreserved ones pass through. Non-ASCII text is
  // encoded as its UTF-8 bytes, for example ä as %C3%A4.
  for (const auto& c : cases)
    EXPECT_EQ(MailtoEncode(QString::fromUtf8(c.text)), QString(c.encoded)) << c.text;
}

TEST(MailLink, FullSubjectAndBodySurviveADecodeRoundTrip) {
  const QString subject = QString::fromUtf8("Zorvane 0.1.0  - Error & more #1 100% ?x=y");
  const QString body = QString::fromUtf8(
      "Error: 53: Datei nicht gefunden: C:\\Projekte\\Müller € \r\n\r\n"
      "->> clsModul: Read_MyCodeName\nsecond line & third # 50% ?a=b+c 日本");
  const QString link = MailtoLink("support@zorvane.example.org", subject, body);
  // The class admits only printable ASCII from '!' to '~', so any blank, control or non-ASCII
  // character left in the link fails.
  EXPECT_FALSE(link.contains(QRegularExpression("[^\\x21-\\x7E]"))) << "plain ASCII, no blanks";

  const auto params = DecodeQuery(link);
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0].first, "subject");
  EXPECT_EQ(params[0].second, subject);
  EXPECT_EQ(params[1].first, "body");
  QString expected = body;
  // Folding CR LF to LF first keeps existing pairs from turning into CR CR LF in the second
  // replace.
  expected.replace("\r\n", "\n").replace("\n", "\r\n");  // every line break as CR LF
  EXPECT_EQ(params[1].second, expected);

  // Qt takes the link as it stands.
  const QUrl url = QUrl::fromEncoded(link.toUtf8(), QUrl::StrictMode);
  ASSERT_TRUE(url.isValid());
  // Qt's strict parse must give back the same bytes, so Qt re-encodes nothing in the link.
  EXPECT_EQ(QString::fromUtf8(url.toEncoded()), link);
}

TEST(MailLink, SendMailHandsTheLinkToTheDesktopWithTheBusyCursor) {
  RecordingOutside out;
  std::vector<QUrl> opened;
  SetLinkOpener([&](const QUrl& url) {
    out.events.push_back("open");
    opened.push_back(url);
    return false;  // a link the desktop cannot open is not reported
  });
  // In the expected link below, the body's '&' and CR LF appear as %26 and %0D%0A, and the
  // subject's blank as %20.
  Send_Mail(nullptr, "support@zorvane.example.org", "s t", "a&b\r\nc");
  Open_Link(nullptr, product::kDownloadPage);
  SetLinkOpener(nullptr);

  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].toEncoded(),
            QByteArray("mailto:support@zorvane.example.org?subject=s%20t&body=a%26b%0D%0Ac"));
  EXPECT_EQ(opened[1].toString(), QString("https://zorvane.example.org/download"));
  // Each call brackets its open with busy and idle, even when the opener returns false.
  EXPECT_EQ(out.events, (std::vector<std::string>{"busy", "open", "idle", "busy", "open", "idle"}));
  EXPECT_TRUE(out.errors.empty());
}

// "Search for updates..." hands the download page to the browser; when
// none can be started the user is told so, with the page's address.
TEST_F(Shell, SearchForUpdatesSaysWhenNoBrowserOpensThePage) {
  using Kind = dialogs::ScriptedDialogs::Kind;
  const QString page = QString::fromLatin1(product::kDownloadPage);
  w->mnuHelpU[0]->trigger();
  // With the fixture's own opener the page is only recorded in links, and no message box follows.
  EXPECT_EQ(links, QStringList{page});
  EXPECT_EQ(dlg.Count(Kind::Message), 0) << "opened: nothing to say";

  const struct {
    const char* language;
    LinkOpener opener;
  } cases[] = {
      {"english", [](const QUrl&) { return false; }},  // no browser
      {"german", [](const QUrl&) -> bool { throw std::runtime_error("no desktop"); }},
  };
  // Counts the warnings shown so far; each case must add exactly one.
  int shown = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    gText.Language(c.language);
    gText.SetLanguage();
    // One case returns false and the other throws, and both must end in the same warning.
    SetLinkOpener(c.opener);
    w->mnuHelpU[0]->trigger();
    ASSERT_EQ(dlg.Count(Kind::Message), ++shown);
    ASSERT_FALSE(T(434).isEmpty());
    // The warning holds text 434 of the language just set, a newline, then the page's address.
    EXPECT_EQ(dlg.Texts(Kind::Message).back(), T(434) + "\n" + page);
    EXPECT_EQ(dlg.calls.back().box.icon, dialogs::Icon::Warning);
  }
  EXPECT_TRUE(out.errors.empty());
}

TEST(Product, VersionMatchesTheBuild) {
  QFile cmake(ZV_SOURCE_DIR "/CMakeLists.txt");
  ASSERT_TRUE(cmake.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(cmake.readAll());
  // Captures the three numbers after VERSION in the project() call of the top-level
  // CMakeLists.txt.
  const auto m = QRegularExpression("project\\(\\s*Zorvane\\s+VERSION\\s+([0-9]+)\\.([0-9]+)\\.([0-9]+)")
                     .match(text);
  ASSERT_TRUE(m.hasMatch());
  EXPECT_EQ(product::VersionText(), m.captured(1) + "." + m.captured(2) + "." + m.captured(3));
}

TEST(Product, AddressesAreOurOwn) {
  for (const char* link : {product::kWebPage, product::kDownloadPage}) {
    const QUrl url(link);
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.host(), "zorvane.example.org");
  }
  // section('@', 1) keeps what follows the '@', which is the mail domain.
  EXPECT_EQ(QString(product::kSupportMail).section('@', 1), "zorvane.example.org");
}

}  // namespace
