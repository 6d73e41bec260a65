/*
 * Maps image keys, compared in lower case, to SVG files in the compiled-in icon resource, which is
 * registered on the first lookup. It hands them out as cached icons, as pixmaps rendered at a
 * given size, or as a list of keys.
 */
#include "app/icons.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace {

QString PathOf(const QString& key) {
  // The static initializer runs InitIconResources once, on the first call, so every lookup below
  // finds the resources registered.
  static const bool init = (InitIconResources(), true);
  (void)init;
  return QStringLiteral(":/icons/") + key.toLower() + QStringLiteral(".svg");
}

}  // namespace

bool HasAppIcon(const QString& key) { return !key.isEmpty() && QFile::exists(PathOf(key)); }

QIcon AppIcon(const QString& key) {
  static QHash<QString, QIcon> cache;
  const QString k = key.toLower();
  auto it = cache.constFind(k);
  if (it != cache.constEnd()) return *it;
  QIcon icon;
  if (HasAppIcon(k)) icon = QIcon(PathOf(k));
  cache.insert(k, icon);
  return icon;
}

QPixmap AppPixmap(const QString& key, QSize size) {
  if (!HasAppIcon(key)) return {};
  QSvgRenderer renderer(PathOf(key));
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  renderer.render(&p);
  return pm;
}

QStringList AppIconKeys() {
  // Called only for its side effect: it registers the resources before the directory is listed.
  PathOf(QString());
  QStringList keys;
  for (const QString& f : QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}))
    keys << f.left(f.size() - 4);
  return keys;
}
