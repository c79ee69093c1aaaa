#pragma once
// The model's texts are single-byte Latin-1; Qt's are Unicode. Every
// conversion between them happens here. Paths are not texts: they pass
// through as the file system's own bytes.
#include <QString>
#include <string>

namespace gui {

QString toQt(const std::string& latin1);
// Characters Latin-1 cannot hold become '?'.
std::string fromQt(const QString& text);

QString pathToQt(const std::string& path);
std::string pathFromQt(const QString& path);

}  // namespace gui
