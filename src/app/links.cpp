/*
 * Opens mail and web links through the desktop, with a busy cursor while the link is handed over.
 * Opening goes through a replaceable opener if one was set with SetLinkOpener, and through
 * QDesktopServices otherwise. Mail links are built as mailto URLs whose subject and body are
 * percent-encoded UTF-8. VersionText joins the three version parts with dots.
 */
#include "app/links.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/outside.h"

namespace product {
QString VersionText() {
  return QString("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}
}  // namespace product

namespace {

// A function-local static. While it is empty, links go to QDesktopServices.
LinkOpener& Opener() {
  static LinkOpener opener;
  return opener;
}

// True when the desktop took the link (a browser or mail program was
// started for it).
bool OpenWithBusyCursor(const QUrl& url) {
  // An exception from the opener counts as not opened, and the busy cursor is still reset
  // afterwards.
  outside::Current().cursor->SetBusy(true);
  bool opened = false;
  try {
    opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
  } catch (...) {
    opened = false;
  }
  outside::Current().cursor->SetBusy(false);
  return opened;
}

}  // namespace

void SetLinkOpener(LinkOpener opener) { Opener() = std::move(opener); }

// The first parameter starts with "?" and later ones with "&": a subject and a body give
// "?subject=...&body=...".
void Add_MailParam(QString& query, const QString& param) {
  query += query.isEmpty() ? QStringLiteral("?") : QStringLiteral("&");
  query += param;
}

// Only unreserved ASCII is kept; every other UTF-8 byte becomes %XX in upper-case hex, so "é"
// becomes "%C3%A9". CR, LF and CRLF each become one "%0D%0A".
QString MailtoEncode(const QString& text) {
  static const char kHex[] = "0123456789ABCDEF";
  const QByteArray utf8 = text.toUtf8();
  QString out;
  out.reserve(utf8.size() * 3);
  for (qsizetype i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '\r' || c == '\n') {
      out += QStringLiteral("%0D%0A");
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      continue;
    }
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~';
    if (unreserved) {
      out += QChar(c);
    } else {
      out += QChar('%');
      out += QChar(kHex[c >> 4]);
      out += QChar(kHex[c & 15]);
    }
  }
  return out;
}

// The address is not encoded, and an empty subject or body is left out.
QString MailtoLink(const QString& address, const QString& subject, const QString& body) {
  QString query;
  if (!subject.isEmpty()) Add_MailParam(query, "subject=" + MailtoEncode(subject));
  if (!body.isEmpty()) Add_MailParam(query, "body=" + MailtoEncode(body));
  return "mailto:" + address + query;
}

void Send_Mail(QWidget* /*caller*/, const QString& address, const QString& subject,
               const QString& body) {
  // The link is already encoded: take it as it stands.
  OpenWithBusyCursor(QUrl::fromEncoded(MailtoLink(address, subject, body).toUtf8()));
}

// Returns whether the desktop or the custom opener took the link.
bool Open_Link(QWidget* /*caller*/, const QString& link) { return OpenWithBusyCursor(QUrl(link)); }
