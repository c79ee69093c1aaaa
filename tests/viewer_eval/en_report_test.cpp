// The protocol's report file and text box lines, byte for byte.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fileio/fileio.h"
#include "tests/viewer_eval/eval_fixture.h"
#include "viewer/en50160/en_protocol.h"

namespace {

using viewer::ENRecord;

// Two records ten minutes apart, at 10:10:00 and 10:20:00 of the fixture's first day. Both are
// inside their limits except record 1's THD 9 on phase index 1 and Plt 1.5 on phase index 0, so
// those two cells read 50 %.
std::vector<ENRecord> twoRecords() {
    std::vector<ENRecord> records(2);
    for (size_t i = 0; i < records.size(); ++i) {
        ENRecord& r = records[i];
        r.date = evaltest::dateOf(0);
        r.time = evaltest::timeOf(36600 + 600 * static_cast<int64_t>(i));
        for (int p = 0; p < 3; ++p) {
            r.U[p] = 231.0f;
            r.Uthd[p] = 2.0f;
            r.Plt[p] = 0.4f;
            r.Uharm[p][0] = 231.0f;
            for (int h = 1; h < 40; ++h) r.Uharm[p][h] = 0.1f;
            for (float& f : r.freq[p]) f = 50.01f;
        }
        r.unbalance = 0.3f;
    }
    records[1].Uthd[1] = 9.0f;
    records[1].Plt[0] = 1.5f;
    return records;
}

viewer::ENProtocolInput inputOf(const std::vector<ENRecord>& records, const std::string& header, int language) {
    viewer::ENProtocolInput in;
    in.records = records;
    in.referenceVoltage = 230.0f;
    in.language = language;
    in.projectPath = header;
    // The literal is split so the hex escape stops before 'd', which would otherwise be read as
    // one more hex digit.
    in.texts.projectTitle =
        "Netz S\xFC"
        "d";
    in.texts.measurementPlace = "Umspannwerk";
    in.texts.descriptionLines[0] = "Zeile 1";
    in.texts.descriptionLines[1] = "Zeile 2";
    return in;
}

std::vector<uint8_t> expectedFile(const char* name) {
    // Reads a hand-written reference file from the directory named by EVAL_DATA_DIR.
    return evaltest::readBytes((std::filesystem::path(EVAL_DATA_DIR) / name).string());
}

// Adds nothing to the shared fixture, which supplies header and tmp.
struct ReportTest : evaltest::EvalTest {};

TEST_F(ReportTest, GermanReportFileMatchesTheHandWrittenOne) {
    const auto records = twoRecords();
    const auto p = viewer::CalculateENFromBuffer(inputOf(records, header, 1));
    // Language 1 writes the report into the fixture's temporary directory as site_2_2.tmp.
    ASSERT_TRUE(p.reportWritten);
    EXPECT_EQ(p.reportPath, tmp.file("site_2_2.tmp"));
    const auto expected = expectedFile("en_report_de.tmp");
    // Stops the test if the reference file read back no bytes.
    ASSERT_FALSE(expected.empty());
    const auto actual = evaltest::readBytes(p.reportPath);
    // Comparing as strings makes a mismatch print both texts.
    EXPECT_EQ(std::string(actual.begin(), actual.end()), std::string(expected.begin(), expected.end()));
}

TEST_F(ReportTest, GermanTextBoxKeepsItsOwnTitleAndLayout) {
    const auto records = twoRecords();
    const auto p = viewer::CalculateENFromBuffer(inputOf(records, header, 1));
    // At least 30 lines guarantee that every index used below exists.
    ASSERT_GE(p.boxLines.size(), 30u);
    EXPECT_EQ(p.boxLines[1], "ANALYSE DER SPANNUNGSQUALIT\xC4T NACH EN50160");
    EXPECT_EQ(p.boxLines[2], "");
    // Split the same way, since the 'd' and 'a' that start "daten" are hex digits.
    EXPECT_EQ(p.boxLines[3],
              "Die Me\xDF"
              "daten aus dem Projekt Netz S\xFC"
              "d wurden analysiert");
    const std::vector<std::string> slow(p.boxLines.begin() + 14, p.boxLines.begin() + 21);
    const std::vector<std::string> want{
        "",
        std::string(34, ' ') + "LANGSAME SPANNUNGS\xC4NDERUNGEN",
        std::string(92, '-'),
        "",
        "Value" + std::string(40, ' ') + "Toleranzbereich, %" + std::string(6, ' ') +
            "Prozentanteil der Werte innerhalb des Toleranzbereiches",
        std::string(68, ' ') + "Sollwert  UL1" + std::string(11, ' ') + "UL2" + std::string(11, ' ') + "UL3",
        "10 min Effektivwert" + std::string(23, ' ') + "207.00 - 253.00" + std::string(8, ' ') +
            "95%  100.00% pass  100.00% pass  100.00% pass  ",
    };
    EXPECT_EQ(slow, want);
}

TEST_F(ReportTest, EnglishBoxRowsOfFrequencyUnbalanceAndFlicker) {
    const auto records = twoRecords();
    // Language 0 gives the English text.
    const auto p = viewer::CalculateENFromBuffer(inputOf(records, header, 0));
    const std::string period = "Measurement went on from 05-03-2024 10:10:00 till 05-03-2024 10:20:00";
    EXPECT_EQ(p.boxLines[12], period);
    EXPECT_EQ(p.fileLines[11], period);  // the file has no empty line after its title
    auto has = [&](const std::string& line) {
        return std::find(p.boxLines.begin(), p.boxLines.end(), line) != p.boxLines.end();
    };
    // The frequency row prints its percentage without a % sign.
    EXPECT_TRUE(has("Frequency over 10 sec" + std::string(26, ' ') + "49,5 - 50,5" + std::string(12, ' ') + "95%" +
                    std::string(13, ' ') + "100.00 pass"));
    EXPECT_TRUE(has("Unbalance factor ( Neg./Pos. ) over 10 minutes   0 - 2%" + std::string(15, ' ') + "95%" +
                    std::string(13, ' ') + "100.00% pass"));
    // Phase 1's flicker cell reads 50.00 % and fails because record 1's Plt of 1.5 exceeds the 1
    // p.u. limit.
    EXPECT_TRUE(has("Long-term flicker severity over 2 hours" + std::string(8, ' ') + "0 --- 1 p.u." +
                    std::string(11, ' ') + "95%   50.00% fail  100.00% pass  100.00% pass  "));
    EXPECT_TRUE(has(std::string(68, ' ') + "Required" + std::string(10, ' ') + "Calculated"));
    EXPECT_TRUE(has(std::string(16, ' ') + "FREQUENCY"));
}

}  // namespace
