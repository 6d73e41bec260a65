#pragma once
// The product's own addresses and version, and handing web and mail links to
// the desktop's default handler.
#include <QString>
#include <functional>

class QUrl;
class QWidget;

// Everything that names the product to the outside, in one place.
namespace product {
inline constexpr const char* kName = "Zorvane";
// Keep in step with project(... VERSION ...) in CMakeLists.txt (a test checks).
inline constexpr int kVersionMajor = 0;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionRevision = 0;
inline constexpr const char* kWebPage = "https://zorvane.example.org";
inline constexpr const char* kDownloadPage = "https://zorvane.example.org/download";
inline constexpr const char* kSupportMail = "support@zorvane.example.org";

// Major, minor and revision joined by "." ("0.1.0").
QString VersionText();
}  // namespace product

// Appends one parameter ("subject=..." or "body=...") to a mailto query:
// "?" in front of the first, "&" in front of every further one.
void Add_MailParam(QString& query, const QString& param);

// Percent-encoding for a mailto header value: the text's UTF-8 bytes, every
// byte outside the unreserved set (A-Z a-z 0-9 - . _ ~) as %XX; every line
// break (CR LF, a lone LF, a lone CR) as %0D%0A.
QString MailtoEncode(const QString& text);

// "mailto:" address, then "?subject=..." and "&body=..." for the parts that
// are not empty.
QString MailtoLink(const QString& address, const QString& subject, const QString& body);

// Composes a new mail in the user's mail program. Failures are ignored, as
// is a link the desktop cannot open. caller may be null.
void Send_Mail(QWidget* caller, const QString& address, const QString& subject,
               const QString& body);

// Opens a web link in the user's browser. Nothing is reported here; the
// answer says whether the desktop took the link (false when no browser
// could be started for it), for a caller that tells the user.
bool Open_Link(QWidget* caller, const QString& link);

// Who opens links: the desktop's default handler unless replaced (tests
// install a recorder so that nothing is launched). An empty function puts
// the default back.
using LinkOpener = std::function<bool(const QUrl&)>;
void SetLinkOpener(LinkOpener opener);
