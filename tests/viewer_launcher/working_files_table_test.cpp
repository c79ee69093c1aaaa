// The working files' table ties the viewer, which writes and reloads the files,
// to the clean-ups of the agent and to the damaged-project check, which must
// each find every one of them under the same name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "agent/logger/logger_projects.h"
#include "agent/recording/replaced_project.h"
#include "platform/fileio/fileio.h"
#include "shared/non_plain_project_file.h"
#include "shared/working_files.h"
#include "tests/support/temp_folder.h"
#include "viewer/prepare/precompiled_file.h"

namespace {

TEST(WorkingFilesTable, EveryKindIsNamedAlikeByTheViewerTheAgentAndTheCheck) {
    for (const kd::WorkingFileKind& k : kd::kWorkingFiles) {
        SCOPED_TRACE(k.suffix);
        kdtest::TempFolder tmp;
        const std::string base = tmp.file("site_0");
        const std::string name = std::string("site_0") + k.suffix;
        if (k.reloaded)
            EXPECT_EQ(viewer::PreCompiledFileName(k.analysisKind, base + ".hdr"), tmp.file(name));
        else
            EXPECT_EQ(viewer::PreCompiledFileName(k.analysisKind, base + ".hdr"), "");

        tmp.write(name, std::string(k.recordSize, 'x'));
        agent::removeReplacedRecording(base);
        EXPECT_FALSE(fileio::FileExists(tmp.file(name))) << "left by a replaced recording";

        tmp.write(name, std::string(k.recordSize, 'x'));
        agent::deleteProjectFiles(base);
        EXPECT_FALSE(fileio::FileExists(tmp.file(name))) << "left by a logger project's delete";

        ASSERT_EQ(::mkfifo(tmp.file(name).c_str(), 0600), 0);
        EXPECT_EQ(kd::specialProjectFile(base), tmp.file(name));
    }
}

TEST(WorkingFilesTable, AnotherProjectsWorkingFileIsNotTheProjects) {
    kdtest::TempFolder tmp;
    ASSERT_EQ(::mkfifo(tmp.file("site_01harm.tmp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(tmp.file("site_0notes.tmp").c_str(), 0600), 0);
    EXPECT_EQ(kd::specialProjectFile(tmp.file("site_0")), "");
}

}  // namespace
