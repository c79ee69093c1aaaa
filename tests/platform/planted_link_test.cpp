#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/fileio/create_file.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/part_file.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace fileio;

std::string text(const kdtest::TempFolder& tmp, const std::string& name) {
    const auto bytes = tmp.read(name);
    return std::string(bytes.begin(), bytes.end());
}

bool isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Writes "new" to the path by one of the file layer's ways to write (a copy
// takes it from the folder's "source"); false when the way refused or failed.
using Write = std::function<bool(const kdtest::TempFolder&, const std::string& path)>;

bool writeThrough(int h) {
    if (h < 0) return false;
    const bool written = WriteFile(h, "new", 3) == 3;
    return CloseFile(h) == 0 && written;
}

struct Way {
    const char* name;
    bool whole;  // written under a temporary name and renamed
    Write write;
};

const Way kWays[] = {
    {"whole file", true, [](const kdtest::TempFolder&, const std::string& p) { return WriteWholeFile(p, "new", 3); }},
    {"copy", true,
     [](const kdtest::TempFolder& tmp, const std::string& p) { return CopyFile(tmp.file("source"), p) == 0; }},
    {"part file", true,
     [](const kdtest::TempFolder&, const std::string& p) {
         PartFile f(p, VAL_BINARY);
         return f.isOpen() && WriteFile(f.handle(), "new", 3) == 3 && f.commit();
     }},
    {"part file over the old one", false,
     [](const kdtest::TempFolder&, const std::string& p) {
         PartFile f(p, VAL_BINARY, PartFile::Blocks::ReuseOld);
         return f.isOpen() && WriteFile(f.handle(), "new", 3) == 3 && f.commit();
     }},
    {"created new", false,
     [](const kdtest::TempFolder&, const std::string& p) { return writeThrough(CreateNewFile(p, VAL_BINARY)); }},
    {"truncate", false,
     [](const kdtest::TempFolder&, const std::string& p) {
         return writeThrough(OpenFile(p, VAL_WRITE_ONLY, VAL_TRUNCATE, VAL_BINARY));
     }},
    {"append", false,
     [](const kdtest::TempFolder&, const std::string& p) {
         return writeThrough(OpenFile(p, VAL_WRITE_ONLY, VAL_APPEND, VAL_BINARY));
     }},
    {"in place", false,
     [](const kdtest::TempFolder&, const std::string& p) {
         return writeThrough(OpenFile(p, VAL_READ_WRITE, VAL_OPEN_AS_IS, VAL_BINARY));
     }},
};

// A link planted at the name, or at the temporary name beside it, never
// carries the write to the file it points to: the whole-file ways replace
// the link by the file, the in-place ways refuse it.
TEST(PlantedLink, NoWayToWriteChangesTheFileALinkPointsTo) {
    const struct {
        const char* planted;
        bool dangling;
    } places[] = {{"out", false}, {"out.part", false}, {"out", true}, {"out.part", true}};
    for (const Way& way : kWays)
        for (const auto& place : places) {
            kdtest::TempFolder tmp;
            tmp.write("source", std::string("new"));
            tmp.write("victim", std::string("victim"));
            ASSERT_EQ(::symlink(place.dangling ? tmp.file("absent").c_str() : tmp.file("victim").c_str(),
                                tmp.file(place.planted).c_str()),
                      0);
            const bool wrote = way.write(tmp, tmp.file("out"));
            const std::string where =
                std::string(way.name) + " with a link at " + place.planted + (place.dangling ? " (dangling)" : "");
            EXPECT_EQ(text(tmp, "victim"), "victim") << where;
            EXPECT_FALSE(fileio::FileExists(tmp.file("absent"))) << where;
            if (wrote) {
                EXPECT_FALSE(isLink(tmp.file("out"))) << where;
                EXPECT_EQ(text(tmp, "out"), "new") << where;
            } else {
                EXPECT_EQ(std::string(place.planted), "out") << where << ": refused " << LastErrorReason();
            }
        }
}

// A FIFO at the name is never opened (an open to write would wait for a
// reader for ever): the in-place ways refuse it, the others replace it.
TEST(PlantedLink, AFifoAtTheNameIsNeitherOpenedNorWaitedFor) {
    for (const Way& way : kWays) {
        kdtest::TempFolder tmp;
        tmp.write("source", std::string("new"));
        ASSERT_EQ(::mkfifo(tmp.file("out").c_str(), 0666), 0);
        if (way.write(tmp, tmp.file("out"))) {
            EXPECT_EQ(text(tmp, "out"), "new") << way.name;
        } else {
            EXPECT_EQ(LastErrorReason().rfind("not a plain file", 0), 0u) << way.name << ": " << LastErrorReason();
        }
    }
}

// On a full disk the earlier file stays as it was, no temporary file is left,
// and the reason is the disk's, not that of the clean-up after it.
TEST(PlantedLink, AFullDiskLeavesTheEarlierFileAndTellsWhy) {
    for (const Way& way : kWays) {
        if (!way.whole) continue;  // what a write in place leaves is its caller's to clear
        kdtest::TempFolder tmp;
        tmp.write("source", std::string("new"));
        tmp.write("out", std::string("old"));
        bool wrote;
        {
            const kdtest::FullAfter full(2);
            wrote = way.write(tmp, tmp.file("out"));
        }
        EXPECT_FALSE(wrote) << way.name;
        EXPECT_EQ(LastErrorReason(), "No space left on device") << way.name;
        EXPECT_EQ(text(tmp, "out"), "old") << way.name;
        EXPECT_FALSE(fileio::FileExists(tmp.file("out.part"))) << way.name;
    }
}

}  // namespace
