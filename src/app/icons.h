#pragma once
// The program's own pictures (resources/icons/*.svg), by image key: the
// tree pictures ("module", "procedure", "ProcedureDeath", ...), the toolbar
// buttons ("Open", "CallsReadNot", "SplitForContent", ...) and the start
// picture ("Symbol"). Keys compare without regard to letter case, so the
// graph toolbar's "Procedure" and the tree's "procedure" are one picture.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The picture of an image key; a null icon for a key without a picture.
QIcon AppIcon(const QString& key);
// Whether a key has a picture.
bool HasAppIcon(const QString& key);
// A picture rendered at a size in pixels (null for an unknown key).
QPixmap AppPixmap(const QString& key, QSize size);
// Every key that has a picture (lower case).
QStringList AppIconKeys();
