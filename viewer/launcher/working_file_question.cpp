/*
 * Offers a kind's precompiled working file and asks the user whether to reload it or to prepare
 * the data anew. Without an offerable file, no question is shown and the answer is Prepare.
 */
#include "viewer/launcher/working_file_question.h"

#include "platform/fileio/fileio.h"
#include "platform/ui/popup.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/precompiled_file.h"

namespace viewer {

bool workingFileOffered(int kind, const std::string& projectPath) {
    const std::string path = PreCompiledFileName(kind, projectPath);
    long long size = 0;
    // An empty name or a missing file never offers; FileExists also supplies the size that the
    // next line tests.
    if (path.empty() || !fileio::FileExists(path, &size)) return false;
    return kind == AnalysisEN50160 || size > 0;
}

DataSource chooseDataSource(int kind, const std::string& projectPath) {
    if (!workingFileOffered(kind, projectPath)) return DataSource::Prepare;
    // Only 0 and 2 are mapped; any other return, 1 included, means Prepare.
    switch (ui::GenericMessagePopup(kReloadTitle, kReloadText, kReloadPrepare, kReloadCompiled)) {
    case 0:
        return DataSource::Cancel;
    case 2:
        return DataSource::Reload;
    default:
        return DataSource::Prepare;
    }
}

}  // namespace viewer
