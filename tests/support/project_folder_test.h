#pragma once
// A project "site.hdr" in a private temporary folder, popups answered by a
// script; header-only, for suites that link the ui model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/scripted_host.h"
#include "tests/support/temp_folder.h"

namespace kdtest {

struct ProjectFolderTest : ::testing::Test {
    TempFolder tmp;
    ui::ScriptedHost popups;
    ui::ScopedHost scopedPopups{popups};
    std::string header = tmp.file("site.hdr");
    std::string base = tmp.file("site");

    // "title: text" of every message popup shown so far.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const ui::PopupCall& c : popups.calls())
            if (c.kind == ui::PopupKind::Message) out.push_back(c.title + ": " + c.text);
        return out;
    }
};

}  // namespace kdtest
