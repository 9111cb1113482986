#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "lists/temp_file.h"

namespace pigmix::test {

inline const std::filesystem::path kData = PIGMIX_TEST_DATA_DIR;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pigmix-lists-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::size_t fileCount() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path_)) ++n;
        return n;
    }

  private:
    std::filesystem::path path_;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void spit(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Caps the size of files this process writes, so a write fails part way even for root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

  private:
    rlimit saved_{};
};

inline bool havePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

// Each row of the file as Python's csv module reads it (CP932): one output line per row,
// each field as the hex of its CP932 bytes, "-" for an empty field.
inline std::optional<std::string> rowsAsPythonReadsThem(const std::filesystem::path& file) {
    const std::string command =
        "python3 -c \"import csv,sys\n"
        "with open(sys.argv[1], encoding='cp932', newline='') as f:\n"
        "    for row in csv.reader(f):\n"
        "        print(' '.join(x.encode('cp932').hex() or '-' for x in row))\" '" +
        file.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    if (::pclose(pipe) != 0) return std::nullopt;
    return out;
}

inline std::string hexOf(const std::string& bytes) {
    if (bytes.empty()) return "-";
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Large lists and files: a mismatch names the first place they differ instead of printing them.
inline testing::AssertionResult sameBytes(const std::string& a, const std::string& b) {
    const auto diff = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (diff.first == a.end() && diff.second == b.end()) return testing::AssertionSuccess();
    const auto at = static_cast<std::size_t>(diff.first - a.begin());
    return testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at " << at << ": "
           << testing::PrintToString(a.substr(at, 24)) << " / "
           << testing::PrintToString(b.substr(at, 24));
}

template <class T>
testing::AssertionResult sameItems(const std::vector<T>& a, const std::vector<T>& b) {
    const auto diff = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (diff.first == a.end() && diff.second == b.end()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size()
                                       << ", first difference at " << diff.first - a.begin();
}

// A line with fewer than two fields stops the read with ListIndexError, keeping the lines
// read before it; the same for every list the temporary file reads into.
template <class List>
void expectAShortLineStopsTheRead() {
    struct {
        const char* fixture;
        const char* message;
        std::size_t kept;
    } cases[] = {
        {"lists_temp_empty_line.csv", "リストのインデックスが範囲を超えています (0)", 2},
        {"lists_temp_one_field.csv", "リストのインデックスが範囲を超えています (1)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        List list;
        try {
            readTempFile(kData / c.fixture, list);
            ADD_FAILURE() << "no ListIndexError";
        } catch (const ListIndexError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        ASSERT_EQ(list.size(), c.kept);
        EXPECT_EQ(list.at(0), (ColorPair{"#ffffff", "#000000"}));
    }
}

}  // namespace pigmix::test
