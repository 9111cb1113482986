#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp932.h"

namespace pigmix::testing {

// A folder of its own for one test, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("pigmix-export-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    // A test may have locked the folder, so the owner's rights come back before removal. The
    // error_code overloads keep failures from throwing out of a destructor.
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // Two copies would both remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// CP932 bytes of a UTF-8 literal.
inline std::string sj(std::string_view utf8) { return encodeCp932(utf8); }

// A file that cannot be opened gives the same empty string as an empty one.
inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void putFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Joins lines with CR LF after each, as the program writes files.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline std::filesystem::path dataFile(std::string_view name) {
    return std::filesystem::path(PIGMIX_TEST_DATA_DIR) / name;
}

inline bool havePython() { return std::system("python3 -c pass >/dev/null 2>&1") == 0; }

// The first Python that can import `module` (the one on the path, else Debian's own, which
// holds the modules Debian packages install), or nothing.
inline std::optional<std::string> pythonWithModule(std::string_view module) {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        const std::string command =
            std::string(python) + " -c 'import " + std::string(module) + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) return python;
    }
    return std::nullopt;
}

// Runs a Python script (written to a file in `folder`) with the given arguments and returns
// what it printed, or nothing when it failed.
inline std::optional<std::string> runPython(const std::filesystem::path& folder,
                                            std::string_view script,
                                            const std::vector<std::string>& arguments,
                                            std::string_view python = "python3") {
    const auto scriptPath = folder / "check.py";
    putFile(scriptPath, script);
    std::string command = std::string(python) + " '" + scriptPath.string() + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = ::pclose(pipe);
    if (status != 0) {
        ADD_FAILURE() << "python3 failed:\n" << output;
        return std::nullopt;
    }
    return output;
}

}  // namespace pigmix::testing
