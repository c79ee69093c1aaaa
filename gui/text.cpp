/*
 * Converts between the model's Latin-1 strings and QString, and passes paths through Qt's file
 * name encoding.
 */
#include "gui/text.h"

#include <QFile>

namespace gui {

QString toQt(const std::string& latin1) {
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
}

std::string fromQt(const QString& text) {
    QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString pathToQt(const std::string& path) {
    // decodeName uses the file system's encoding, so a path's bytes come back unchanged from
    // pathFromQt.
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string pathFromQt(const QString& path) {
    QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace gui
