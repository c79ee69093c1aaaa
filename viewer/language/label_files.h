#pragma once
// The viewer's label files in the format of ui::LocalizePanel: the English
// one made from the resource tables, the German one written out here. Index 0
// of languageFiles is English and 1 German, whatever the files are called.
#include <array>
#include <string>

#include "platform/ui/resources.h"

namespace viewer {

// Every panel title, control label, ring or list item and menu name of the
// resource file as label-file lines.
std::string labelFileOf(const ui::ResourceFile& resources);

std::string englishLabelFile();
std::string germanLabelFile();  // Latin-1

// The paths of the two label files in the program folder (index = language).
std::array<std::string, 2> languageFilePaths(const std::string& programFolder);

// Registers the English and the German texts under the two paths, so that
// LocalizePanel and LocalizeMenuBar find them without files on disk.
void registerViewerLabelFiles(const std::array<std::string, 2>& paths);

}  // namespace viewer
