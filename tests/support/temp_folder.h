#pragma once
// A private temporary folder for one test: created empty, made the program
// folder and the current folder, removed with everything in it afterwards.
#include <string>
#include <vector>

namespace kdtest {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    void write(const std::string& name, const std::string& text) const;
    std::vector<unsigned char> read(const std::string& name) const;

private:
    std::string path_;
    std::string previousCwd_;
};

}  // namespace kdtest
