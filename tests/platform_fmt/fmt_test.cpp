/*
 * Pins down three functions: Fmt's printf-like conversions with bracket modifiers, TryFmt's
 * refusal of any mismatch between format and arguments, and Scan's form of a "%s>" source part
 * followed by conversions into targets. The w modifier sets a width and p sets zero fill on
 * integers or precision on reals. On the Scan side, t ends a text field at a given character and x
 * skips one. One test switches LC_NUMERIC to check that neither direction follows the process
 * locale, and restores the locale afterwards.
 */
#include "platform/fmt/fmt.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>

namespace {

using fmt::Fmt;
using fmt::TryFmt;

// For integers, p0 pads with zeros up to width w, the sign counts toward the width ("-05" for w3),
// and a longer number is never cut. %i[w2] pads with spaces, yet %x[w6] pads with zeros even
// without p0. For reals, p is the precision. %x of -1 shows all 32 bits as "ffffffff".
TEST(Fmt, FormatsTheLanguageSubset) {
    struct Case {
        std::string got;
        const char* want;
    };
    const Case cases[] = {
        {Fmt("%s%s.hdr", "/data/", "grid_0"), "/data/grid_0.hdr"},
        {Fmt("%s_%i%s", "/data/grid_0", 12, ".kdr"), "/data/grid_0_12.kdr"},
        {Fmt("%i", -42), "-42"},
        {Fmt("%d", 7), "7"},
        {Fmt("%i[w2p0]", 5), "05"},
        {Fmt("%i[w2p0]", 123), "123"},  // never cut
        {Fmt("%i[w3p0]", -5), "-05"},
        {Fmt("%i[w2]", 5), " 5"},
        {Fmt("%i[w4p0]", 2004), "2004"},
        {Fmt("%x", 255), "ff"},
        {Fmt("%x[w2p0]", 0x5), "05"},
        {Fmt("%x[w4p0]", 0x204), "0204"},
        {Fmt("%x[w6]", 0xA0A0), "00a0a0"},  // colour escapes need six digits
        {Fmt("\033fg%x[w6]", 0xFF0000), "\033fgff0000"},
        {Fmt("%x", -1), "ffffffff"},
        {Fmt("%f", 253.0), "253.000000"},
        {Fmt("%f", 0.1f), "0.100000"},
        {Fmt("%f", -1.5), "-1.500000"},
        {Fmt("%f[p2]", 3.14159), "3.14"},
        {Fmt("%f[p0]", 2.5), "2"},
        {Fmt("%f[p4]", 1.0), "1.0000"},
        {Fmt("%f[w6p2]", 3.14159), "  3.14"},
        {Fmt("%f[w6p2]", 1234.5), "1234.50"},
        {Fmt("%s<%f", 1.25), "1.250000"},  // the run-time's target part is skipped
        {Fmt("95%%"), "95%"},
        {Fmt("%i[w2] harm.\t0 --- %f[w6p2]\t95%%", 3, 5.0), " 3 harm.\t0 ---   5.00\t95%"},
        {Fmt("%s         Input %i", "", 0), "         Input 0"},
        {Fmt("%i", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Fmt("plain"), "plain"},
        {Fmt("%i", true), "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Every mismatch, whether of type, count, modifier syntax or conversion letter, makes TryFmt
// return no value rather than a partial string. Fmt turns the same refusal into an empty string,
// as the last check shows.
TEST(Fmt, RefusesMismatchesInsteadOfGuessing) {
    struct Case {
        std::optional<std::string> got;
        const char* why;
    };
    const Case cases[] = {
        {TryFmt("%i", 1.5), "real for integer"},   {TryFmt("%f", 3), "integer for real"},
        {TryFmt("%s", 3), "integer for text"},     {TryFmt("%i", "x"), "text for integer"},
        {TryFmt("%i %i", 1), "missing argument"},  {TryFmt("%i", 1, 2), "surplus argument"},
        {TryFmt("%q", 1), "unknown conversion"},   {TryFmt("%i[w2", 1), "unclosed modifier"},
        {TryFmt("%i[z2]", 1), "unknown modifier"}, {TryFmt("%i[p3]", 1), "precision on an integer"},
        {TryFmt("%", 1), "lone percent"},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.got.has_value()) << c.why;
    EXPECT_EQ(Fmt("%i", 1.5), "");
}

TEST(Fmt, IgnoresTheProcessLocale) {
    // The name returned by setlocale is copied before the next setlocale call, which may overwrite
    // it. A null result falls back to "C".
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    // If neither German locale is installed, the checks run under the locale that is already set.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "de_DE");
    EXPECT_EQ(Fmt("%f[p2]", 1.5), "1.50");
    double d = 0;
    EXPECT_EQ(fmt::Scan("2.75", "%s>%f", &d), 1);
    EXPECT_EQ(d, 2.75);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Scan returns how many targets it filled. An integer read stops at the first non-digit, so "2a"
// gives 2 and still counts as one field.
TEST(Scan, ReadsTheFormsInUse) {
    int i = -1;
    EXPECT_EQ(fmt::Scan("23", "%s>%i", &i), 1);
    EXPECT_EQ(i, 23);
    EXPECT_EQ(fmt::Scan("05", "%s>%i", &i), 1);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(fmt::Scan("2a", "%s>%i", &i), 1);  // stops at the first non-digit
    EXPECT_EQ(i, 2);

    double d = 0;
    // Reals skip leading blanks and stop before the unit text that follows.
    EXPECT_EQ(fmt::Scan("253.000000 V", "%s>%f", &d), 1);
    EXPECT_EQ(d, 253.0);
    float f = 0;
    EXPECT_EQ(fmt::Scan(" -49.5 Hz", "%s>%f", &f), 1);
    EXPECT_EQ(f, -49.5f);

    // Error queue reply: code, comma, text up to the line feed.
    int code = 1;
    std::string message;
    // The line feed itself is not kept in the text. An empty text before it still counts as a
    // filled field, and a reply with no line feed gives the rest of the input.
    EXPECT_EQ(fmt::Scan("-113,\"Undefined header\"\n", "%s>%i,%s[t10]", &code, &message), 2);
    EXPECT_EQ(code, -113);
    EXPECT_EQ(message, "\"Undefined header\"");
    EXPECT_EQ(fmt::Scan("0,\n", "%s>%i,%s[t10]", &code, &message), 2);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(message, "");
    EXPECT_EQ(fmt::Scan("0,no line end", "%s>%i,%s[t10]", &code, &message), 2);
    EXPECT_EQ(message, "no line end");
}

// Per the cases, [xt44] ends each of the first three fields at the reply's commas, and [w6] keeps
// at most six characters of the last field. A trailing comma with nothing after it fills no fourth
// field. An empty middle field, as in "a,,b,c", still counts.
TEST(Scan, SplitsIdentificationIntoFourFields) {
    struct Case {
        const char* reply;
        int fields;
        const char* last;
    };
    const Case cases[] = {
        {"MAKER,RVT340,123456,1.23a-rc\n", 4, "1.23a-"},  // the firmware keeps at most 6 characters
        {"MAKER,RVT320,1,V2\n", 4, "V2"},
        {"MAKER,RVT320,1\n", 3, ""},
        {"MAKER,RVT320,1,", 3, ""},
        {"", 0, ""},
        {"a,,b,c", 4, "c"},
    };
    for (const Case& c : cases) {
        std::string maker, model, serial, firmware;
        EXPECT_EQ(fmt::Scan(c.reply, "%s>%s[xt44]%s[xt44]%s[xt44]%s[w6]", &maker, &model, &serial, &firmware), c.fields)
            << c.reply;
        EXPECT_EQ(firmware, c.last) << c.reply;
    }
    std::string a, b, c, d;
    ASSERT_EQ(fmt::Scan("MAKER,RVT340,123,1.0\n", "%s>%s[xt44]%s[xt44]%s[xt44]%s[w6]", &a, &b, &c, &d), 4);
    EXPECT_EQ(a, "MAKER");
    EXPECT_EQ(b, "RVT340");
    EXPECT_EQ(c, "123");
}

// A failed conversion stops the scan, returns the count so far and leaves its target as it was. A
// number too big for an int counts as a failure. -1 means the format does not fit its targets: the
// wrong target type, no "%s>" source part, a target count that differs from the conversions, or a
// terminator character that does not exist.
TEST(Scan, StopsOrRefusesOnBadInput) {
    int i = 7;
    EXPECT_EQ(fmt::Scan("abc", "%s>%i", &i), 0);
    EXPECT_EQ(i, 7);                                      // untouched
    EXPECT_EQ(fmt::Scan("99999999999", "%s>%i", &i), 0);  // does not fit an int
    EXPECT_EQ(i, 7);
    double d = 0;
    EXPECT_EQ(fmt::Scan("x", "%s>%f", &d), 0);
    std::string s;
    EXPECT_EQ(fmt::Scan("5;", "%s>%i,%s[t10]", &i, &s), 1);  // the comma is missing
    EXPECT_EQ(fmt::Scan("1", "%s>%s", &i), -1);              // wrong target type
    EXPECT_EQ(fmt::Scan("1", "%s>%i", &d), -1);              // real target for integer
    EXPECT_EQ(fmt::Scan("1", "%i", &i), -1);                 // no source part
    EXPECT_EQ(fmt::Scan("1 2", "%s>%i %i", &i), -1);         // too few targets
    EXPECT_EQ(fmt::Scan("1", "%s>%i", &i, &s), -1);          // too many targets
    EXPECT_EQ(fmt::Scan("1", "%s>%s[t999]", &s), -1);        // no such character
}

}  // namespace
