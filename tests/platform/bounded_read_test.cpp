/*
 * Tests the bounded reads of the file layer. ReadFileAtMost reads a whole file only up to a byte
 * limit. ReadFileStart reads a file's first bytes and reports its full size. Both refuse a FIFO or
 * a missing name.
 */
#include "platform/fileio/bounded_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace fileio;

TEST(BoundedRead, AFileUpToTheLimitReadsWholeAndOneByteMoreIsRefused) {
    kdtest::TempFolder tmp;
    tmp.write("p.hdr", std::string("abcdef"));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ReadFileAtMost(tmp.file("p.hdr"), 6, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcdef");
    // The limit is inclusive: six bytes fit a limit of 6. A limit of 5 fails and leaves the buffer
    // empty, not half filled.
    EXPECT_FALSE(ReadFileAtMost(tmp.file("p.hdr"), 5, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(LastErrorReason(), "File too large");
}

TEST(BoundedRead, TheStartOfAFileComesWithTheSizeItHad) {
    kdtest::TempFolder tmp;
    tmp.write("p_0.evn", std::string("abcdef"));
    // truncate grows the file to 64 GiB, so the size reported must come from the file itself, not
    // from the four bytes read.
    ASSERT_EQ(::truncate(tmp.file("p_0.evn").c_str(), 64LL << 30), 0);
    std::vector<unsigned char> bytes;
    long long size = 0;
    ASSERT_TRUE(ReadFileStart(tmp.file("p_0.evn"), 4, bytes, &size));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcd");
    EXPECT_EQ(size, 64LL << 30);
    tmp.write("short.dip", std::string("ab"));
    // A file shorter than the request gives only the bytes it has, together with its own size.
    ASSERT_TRUE(ReadFileStart(tmp.file("short.dip"), 24, bytes, &size));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ab");
    EXPECT_EQ(size, 2);
}

TEST(BoundedRead, WhatIsNoPlainFileOrMissingIsNotRead) {
    kdtest::TempFolder tmp;
    // Nothing ever writes to this FIFO, so an ordinary open of it for reading would wait. The
    // calls must fail instead.
    ASSERT_EQ(::mkfifo(tmp.file("p.hdr").c_str(), 0600), 0);
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(ReadFileAtMost(tmp.file("p.hdr"), 1 << 16, bytes));
    EXPECT_EQ(LastErrorReason(), kNotPlainFileReason);
    EXPECT_FALSE(ReadFileStart(tmp.file("p.hdr"), 16, bytes));
    EXPECT_FALSE(ReadFileStart(tmp.file("missing.hdr"), 16, bytes));
    EXPECT_FALSE(ReadFileAtMost(tmp.file("missing.hdr"), 16, bytes));
}

}  // namespace
