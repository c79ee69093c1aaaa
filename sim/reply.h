#pragma once
// One reply of the analyzer: in text format the answers of a line joined by
// ";" (the elements of one answer by ","); in packed format one definite-length
// block per answer ("#", n, n length digits, the bytes), back to back. Either
// ends with one line terminator.
#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

class Reply {
public:
    explicit Reply(bool packed) : packed_(packed) {}
    bool packed() const { return packed_; }
    bool empty() const { return answers_ == 0; }

    void text(std::string_view answer);  // a text answer (a block of its bytes when packed)

    // A numeric answer of count 4-byte words.
    void beginWords(size_t count);
    void word(int32_t v);
    void word(float v);
    void endWords() {}

    // Appends the terminator and hands the bytes over.
    std::string finish(char terminator);
    std::string& bytes() { return out_; }

private:
    void separate(char c);
    bool packed_;
    int answers_ = 0;
    bool firstWord_ = true;
    std::string out_;
};

}  // namespace sim
