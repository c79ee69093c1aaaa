/*
 * Tests resource discovery through viFindRsrc and viFindNext. A search expression selects names
 * both from the visa.conf table in the temporary folder and from transports registered in code.
 * findAll walks the resulting find list to its end and collects every name. The tests cover which
 * configured lines are listed or can be opened, the errors for no result and for bad expressions,
 * and a find list becoming invalid once its manager is closed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/visa/visa.h"
#include "tests/platform_visa/scripted_transport.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace visa;

// Matches ASRL names with no 0 before the first :: as well as every GPIB instrument; ASRL0 and
// ASRL10 do not match.
constexpr const char* kSearch = "(ASRL[^0]*::?*INSTR)|(GPIB?*INSTR)";

// viFindRsrc already returns the first name in desc, so viFindNext runs count-1 times and then
// once more to confirm the list is exhausted. On a negative status no list exists and the empty
// vector is returned.
std::vector<std::string> findAll(ViSession rm, const std::string& expression, ViStatus& status) {
    std::vector<std::string> names;
    ViFindList list = VI_NULL;
    ViUInt32 count = 0;
    char desc[VI_FIND_BUFLEN];
    status = viFindRsrc(rm, expression, &list, &count, desc);
    if (status < 0) return names;
    names.push_back(desc);
    for (ViUInt32 i = 1; i < count; ++i) {
        EXPECT_EQ(viFindNext(list, desc), VI_SUCCESS);
        names.push_back(desc);
    }
    EXPECT_EQ(viFindNext(list, desc), VI_ERROR_RSRC_NFOUND);
    // The find list is a handle of its own, closed apart from rm.
    viClose(list);
    return names;
}

TEST(FindResources, ListsRegisteredAndConfiguredResourcesInPortOrder) {
    kdtest::TempFolder folder;
    // ASRL0 falls outside the search, while ASRL5 (not under /dev) and GPIB::9 (not loopback) are
    // refused lines. That leaves ASRL2, ASRL7 and GPIB0::3 from the table.
    folder.write("visa.conf",
                 "# the bench\n"
                 "ASRL2::INSTR  serial /dev/ttyS1\r\n"
                 "ASRL0::INSTR  serial /dev/ttyS9\n"
                 "ASRL5::INSTR  serial /tmp/not-a-device\n"
                 "GPIB::3       tcp    127.0.0.1:5025\n"
                 "GPIB::9       tcp    192.168.1.2:5025\n"
                 "ASRL7::INSTR  serial /dev/ttyS7\n");
    // GPIB0::14 and ASRL1 exist only through registration; ASRL7 also has a table line under the
    // same name.
    kdtest::ScopedPeer sim("GPIB0::14::INSTR");
    kdtest::ScopedPeer port1("ASRL1::INSTR");
    kdtest::ScopedPeer shadow("ASRL7::INSTR");
    ViSession rm = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
    ViStatus status = 0;
    auto names = findAll(rm, kSearch, status);
    EXPECT_EQ(status, VI_SUCCESS);
    // Registered and configured names are merged into a single list in port order, with ASRL7
    // listed once.
    EXPECT_EQ(names, (std::vector<std::string>{"ASRL1::INSTR", "ASRL2::INSTR", "ASRL7::INSTR", "GPIB0::3::INSTR",
                                               "GPIB0::14::INSTR"}))
        << "port 0 is not searched; refused lines are not listed";
    ViSession vi = VI_NULL;
    // open counts live ScriptedTransport objects, so 1 shows that the registered peer was opened
    // instead of /dev/ttyS7.
    EXPECT_EQ(viOpen(rm, "ASRL7::INSTR", VI_NO_LOCK, 0, &vi), VI_SUCCESS) << "code takes precedence";
    EXPECT_EQ(shadow->open, 1);
    // A refused line is still a known name, so opening it gives VI_ERROR_INV_SETUP rather than
    // VI_ERROR_RSRC_NFOUND.
    EXPECT_EQ(viOpen(rm, "ASRL5::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_INV_SETUP);
    EXPECT_EQ(viOpen(rm, "GPIB::9", VI_NO_LOCK, 0, &vi), VI_ERROR_INV_SETUP);
    viClose(rm);
}

TEST(FindResources, NothingFoundAndBadExpressionsAreErrors) {
    kdtest::TempFolder folder;
    ViSession rm = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
    ViStatus status = 0;
    // With no table and no registered peers, finding nothing is reported as an error status, not
    // as success with a count of 0.
    EXPECT_TRUE(findAll(rm, kSearch, status).empty());
    EXPECT_EQ(status, VI_ERROR_RSRC_NFOUND);
    findAll(rm, "(ASRL", status);
    EXPECT_EQ(status, VI_ERROR_INV_EXPR);
    ViFindList list = VI_NULL;
    ViUInt32 count = 0;
    char desc[VI_FIND_BUFLEN];
    // 12345 was never returned by viOpenDefaultRM, so it is rejected as a manager.
    EXPECT_EQ(viFindRsrc(12345, kSearch, &list, &count, desc), VI_ERROR_INV_OBJECT);
    viClose(rm);
}

TEST(FindResources, AFindListDiesWithItsManager) {
    kdtest::TempFolder folder;
    kdtest::ScopedPeer a("ASRL1::INSTR");
    kdtest::ScopedPeer b("ASRL2::INSTR");
    ViSession rm = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
    ViFindList list = VI_NULL;
    ViUInt32 count = 0;
    char desc[VI_FIND_BUFLEN];
    ASSERT_EQ(viFindRsrc(rm, kSearch, &list, &count, desc), VI_SUCCESS);
    EXPECT_EQ(count, 2u);
    viClose(rm);
    // Closing rm invalidates its find list too, so the second name can no longer be fetched.
    EXPECT_EQ(viFindNext(list, desc), VI_ERROR_INV_OBJECT);
}

}  // namespace
