// The text dialogue: completion answers, identification, the format in force
// when a line began, the error queue, the two languages, clear and break.
#include "sim_fixture.h"

namespace {

using simtest::SimTest;

// One line sent to the analyzer and everything read back after it; an empty reply means the line
// must produce no output at all.
struct Exchange {
    std::string line;
    std::string reply;
};

// The name becomes the test name through the instantiation's lambda, so each must be unique and a
// valid identifier; the fixture adds the scenario text to the plain built-in scenario.
struct DialogueCase {
    const char* name;
    std::string scenario;
    std::vector<Exchange> steps;
};

// Keeps ctest's test names readable instead of a byte dump of the case.
void PrintTo(const DialogueCase& c, std::ostream* os) { *os << c.name; }

// Identification of the default model under the plain scenario; the scenario case shows that
// model, serial and firmware are its last three fields.
const std::string kIdn320 = "VUK TEMBRA Rorereriri Systems GmbH,RVT320,0001234,2.10\n";

// Each case gets a fresh analyzer, and its steps share that analyzer's language, format and error
// queue in order.
std::vector<DialogueCase> dialogueCases() {
    // The format that answers a line is the one in force when the line began. FRMT PACKED;*OPC?
    // still answers 1 in text, and the next *OPC? answers #111: one length digit, length 1, data
    // byte 1. Two packed answers are two blocks before one line feed, and *RST under PACKED
    // answers packed while the following line is text again. Text answers of one line are joined
    // by semicolons. Reading the error queue empties it and gives the errors oldest first. A query
    // unknown in the short language gives no reply but queues -113.
    return {
        {"ResetAnswersOne", "", {{"*RST;*OPC?\n", "1\n"}, {"*RST\n", ""}}},
        {"IdentificationHasFourFields", "", {{"*IDN?\n", kIdn320}, {";*IDN?\n", kIdn320}, {"*IDN?;GTL\n", kIdn320}}},
        {"ModelFollowsScenario",
         "model = RVT340\nserial = 77\nfirmware = 1.1\n",
         {{"*IDN?\n", "VUK TEMBRA Rorereriri Systems GmbH,RVT340,77,1.1\n"}}},
        {"PackedTakesEffectAfterTheLine",
         "",
         {{"SYST:LANG SHORT;*OPC?\n", "1\n"},
          {"FRMT PACKED;*OPC?\n", "1\n"},
          {"*OPC?\n", "#111\n"},
          {"*OPC?;*OPC?\n", "#111#111\n"},
          {"FRMT ASCII;*OPC?\n", "#111\n"},
          {"*OPC?\n", "1\n"}}},
        {"TextAnswersJoinedBySemicolon", "", {{"SYST:LANG SHORT\n", ""}, {"*OPC?;FTIM?;*OPC?\n", "1;600;1\n"}}},
        {"EmptyErrorQueue", "", {{":SYST:ERR:ALL?\n", "0,\"No error\"\n"}}},
        {"UnknownCommandQueuesError",
         "",
         {{"BOGUS 1;*OPC?\n", "1\n"},
          {":SYST:ERR:ALL?\n", "-113,\"Undefined header\"\n"},
          {":SYST:ERR:ALL?\n", "0,\"No error\"\n"}}},
        {"ShortCommandRefusedInScpi",
         "",
         {{"MODE 2;*OPC?\n", "1\n"}, {":SYST:ERR:ALL?\n", "-113,\"Undefined header\"\n"}}},
        {"ScpiErrorQueryUnknownInShort",
         "",
         {{"SYST:LANG SHORT;*OPC?\n", "1\n"}, {":SYST:ERR:ALL?\n", ""}, {"ERRALL?\n", "-113,\"Undefined header\"\n"}}},
        {"LanguageBackToScpi",
         "",
         {{"SYST:LANG SHORT;*OPC?\n", "1\n"}, {"LANG SCPI;*OPC?\n", "1\n"}, {"SYST:LANG?\n", "SCPI\n"}}},
        {"ResetReturnsToScpiAndText",
         "",
         {{"SYST:LANG SHORT\n", ""},
          {"FRMT PACKED\n", ""},
          {"*RST;*OPC?\n", "#111\n"},
          {"*OPC?\n", "1\n"},
          {"SYST:LANG?\n", "SCPI\n"}}},
        {"BadParameterQueuesError",
         "",
         {{"SENS:VOLT:SCAL1 -2;SENS:CURR:DET5 1;*OPC?\n", "1\n"},
          {":SYST:ERR:ALL?\n", "-222,\"Data out of range\",-113,\"Undefined header\"\n"}}},
        {"RangeCommandsOfTheStartAccepted",
         "",
         {{"SENS:CURR:DET1 0;*OPC?\n", "1\n"},
          {"SENS:CURR:RANG:AUTO2 0;*OPC?\n", "1\n"},
          {"SENS:VOLT:RANG3 250.000000;*OPC?\n", "1\n"},
          {"SENS:VOLT:SCAL4 1.000000;*OPC?\n", "1\n"},
          {"SENS:VOLT:RANG3?\n", "250\n"},
          {":SYST:ERR:ALL?\n", "0,\"No error\"\n"}}},
        {"ConfigurationLinesOfTheStartAccepted",
         "",
         {{"SYST:LANG SHORT;*OPC?\n", "1\n"},
          {"MODE 2;SYSD 0;EDIT 1;FILT 3,0;FILT 4,1;SCPL 1;*OPC?\n", "1\n"},
          {"FLPS 144;*OPC?\n", "1\n"},
          {"FTIM 600;HNRZ 36;*OPC?\n", "1\n"},
          {"GMUL 41;*OPC?\n", "1\n"},
          {"FORM \"U1*I1;x\"\n", ""},
          {"FLPS?;HNRZ?\n", "144;36\n"},
          {"ERRALL?\n", "0,\"No error\"\n"}}},
        {"Rvt340SamplesAtItsFourFrequenciesOnly",
         "model = RVT340\n",
         {{"SYST:LANG SHORT;*OPC?\n", "1\n"},
          {"GMUL 10;*OPC?\n", "1\n"},
          {"GMUL 7;*OPC?\n", "1\n"},
          {"GMUL 2147483647;*OPC?\n", "1\n"},
          {"GMUL?\n", "10\n"},
          {"ERRALL?\n", "-222,\"Data out of range\",-222,\"Data out of range\"\n"}}},
        {"Rvt320RefusesAMultiplierBeyondItsRange",
         "",
         {{"SYST:LANG SHORT;*OPC?\n", "1\n"},
          {"GMUL 2147483647;*OPC?\n", "1\n"},
          {"ERRALL?\n", "-222,\"Data out of range\"\n"}}},
        {"CommonCommandsOfTheFurtherDriver",
         "",
         {{"*CLS;*ESE 1;*SRE 0\n", ""},
          {"*OPC\n", ""},
          {"*ESR?\n", "1\n"},
          {"*ESR?\n", "0\n"},
          {"*TST?\n", "0\n"},
          {"*RST;:SOUR:DIG:COND4 1;:SOUR:DIG:COND1 1;*OPC?\n", "1\n"}}},
        {"CloseLineAcceptedInBothLanguages",
         "",
         {{"CONT OFF;:GTL\n", ""},
          {"SYST:LANG SHORT\n", ""},
          {"CONT OFF;:GTL\n", ""},
          {"ERRALL?\n", "0,\"No error\"\n"}}},
        {"CrLfLineEndAccepted", "", {{"*OPC?\r\n", "1\n"}}},
        {"QueriesGiveTheirElementsInOrder",
         "voltage = 100\nharmonics = 3:10, 5:5\n",
         {{"SYST:LANG SHORT\n", ""}, {"HUAM1? (1:5)\n", "100,0,10,0,5\n"}, {"HUAM2? (3:3);UTRMS4?\n", "10;0.2\n"}}},
    };
}

// Combines the fixture's virtual clock and analyzer with one dialogue case as parameter.
class Dialogue : public SimTest, public ::testing::WithParamInterface<DialogueCase> {};

TEST_P(Dialogue, RepliesAsExpected) {
    start(GetParam().scenario);
    // Every step is checked even after a mismatch, and the streamed text tells which step failed.
    for (const Exchange& e : GetParam().steps) EXPECT_EQ(ask(e.line), e.reply) << "after " << e.line;
}

INSTANTIATE_TEST_SUITE_P(Sim, Dialogue, ::testing::ValuesIn(dialogueCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// Three ways the host can clear the interface; each must leave the same state.
enum class ClearKind { DeviceClear, SerialBreak, NulByte };

class InterfaceClear : public SimTest, public ::testing::WithParamInterface<ClearKind> {};

TEST_P(InterfaceClear, EmptiesQueuesStopsOutputAndReturnsToScpi) {
    start();
    startRecording();
    // Recording is on, so one second fills the output queue with cycles for the clear to discard.
    clock.advance(1.0);
    ASSERT_GT(analyzer->available(), 0u);
    analyzer->receive("*OPC?");  // half a line, lost by the clear
    switch (GetParam()) {
    case ClearKind::DeviceClear:
        analyzer->deviceClear();
        break;
    case ClearKind::SerialBreak:
        analyzer->serialBreak();
        break;
    case ClearKind::NulByte:
        // The length 2 keeps the NUL in the string; built from the literal alone it would stop at
        // the NUL.
        analyzer->receive(std::string(" \0", 2));
        break;
    }
    EXPECT_EQ(analyzer->available(), 0u);
    EXPECT_FALSE(analyzer->continuousOutput());
    // 0 is SCPI, the language the test name requires after a clear.
    EXPECT_EQ(analyzer->language(), 0);
    clock.advance(1.0);
    // A further second must add nothing, which shows continuous output stopped rather than the
    // queue being emptied once.
    EXPECT_EQ(analyzer->available(), 0u);
    // The format is left alone: the reset of the next open brings text back.
    EXPECT_EQ(ask("\n*RST;*OPC?\n"), "#111\n");
    EXPECT_EQ(ask("*OPC?\n"), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Sim, InterfaceClear,
                         ::testing::Values(ClearKind::DeviceClear, ClearKind::SerialBreak, ClearKind::NulByte));

// Bit 0x10 of the status byte is set while a reply waits in the output queue and clears once
// everything is read.
TEST_F(SimTest, StatusByteShowsMessageAvailable) {
    start();
    EXPECT_EQ(analyzer->statusByte() & 0x10, 0);
    analyzer->receive("*IDN?\n");
    EXPECT_EQ(analyzer->statusByte() & 0x10, 0x10);
    analyzer->readAll();
    EXPECT_EQ(analyzer->statusByte() & 0x10, 0);
}

// Lines reach both the log callback and the kept list without their line feed, one entry per line
// even when one receive carries two.
TEST_F(SimTest, ReceivedLinesAreKeptAndLogged) {
    start();
    std::vector<std::string> logged;
    analyzer->setLineLog([&](const std::string& l) { logged.push_back(l); });
    analyzer->receive("*RST;*OPC?\nSYST:LANG SHORT;*OPC?\n");
    const std::vector<std::string> expected{"*RST;*OPC?", "SYST:LANG SHORT;*OPC?"};
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(analyzer->receivedLines(), expected);
}

}  // namespace
