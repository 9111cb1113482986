/*
 * Builds throwaway folder trees and checks which paths a FileLocations gives for settings, data
 * and side files. Its input is the executable's path plus a LocationEnvironment passed as an
 * argument, so the tests don't touch the real HOME or XDG variables. An emb.txt beside the
 * executable means portable mode, where the paths stay in the program folder; otherwise the home
 * or XDG folders apply. The remaining tests cover ensureFolderFor, which makes the folders above a
 * file that is about to be written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "export/file_locations.h"
#include "export_test_support.h"
#include "text/file_io.h"

namespace pigmix {
namespace {

namespace fs = std::filesystem;
using testing::putFile;
using testing::TempFolder;

// A prefix with bin/pigmix (the executable need not exist for the rules) and a home folder.
struct Layout {
    // Declared first because the other members are built from it, and members are initialised in
    // declaration order.
    TempFolder root;
    fs::path prefix = root / "usr";
    fs::path bin = prefix / "bin";
    fs::path home = root / "home";
    Layout() {
        fs::create_directories(bin);
        fs::create_directories(home);
    }
    // The order is home, config base, data base, then the colon-separated search list; with empty
    // strings the defaults under home apply.
    LocationEnvironment env() const { return {home.string(), "", "", ""}; }
};

TEST(FileLocations, PortableWhenEmbLiesBesideTheExecutable) {
    Layout l;
    putFile(l.bin / "emb.txt", "x");
    const FileLocations where(l.bin / "pigmix", l.env());
    EXPECT_EQ(where.mode(), FileMode::Portable);
    EXPECT_EQ(where.settingsPath(), l.bin / "pigmix.ini");
    EXPECT_EQ(where.dataFolder(), l.bin);
    EXPECT_EQ(where.favouritesPath(), l.bin / "fav.csv");
    EXPECT_EQ(where.embPath(), l.bin / "emb.txt");
    // Read from the program folder even when missing, whatever lies in the user's folders.
    fs::create_directories(l.home / ".local/share/pigmix");
    putFile(l.home / ".local/share/pigmix/base.css", "x");
    EXPECT_EQ(where.baseCssPath(), l.bin / "base.css");
}

TEST(FileLocations, PortableSettingsNameFollowsTheExecutable) {
    struct Case {
        const char* executable;
        const char* settings;
    };
    // Only the last extension is replaced, so pig.mix.run gives pig.mix.ini. A trailing dot counts
    // as an empty extension: "pigmix." must not become "pigmix..ini".
    for (const Case& c : {Case{"pigmix", "pigmix.ini"}, Case{"pigmix.bin", "pigmix.ini"},
                          Case{"pig.mix.run", "pig.mix.ini"}, Case{"pigmix.", "pigmix.ini"}}) {
        EXPECT_EQ(portableSettingsPath(fs::path("/opt/p") / c.executable),
                  fs::path("/opt/p") / c.settings)
            << c.executable;
    }
}

TEST(FileLocations, InstalledUsesTheHomeDefaults) {
    Layout l;
    const FileLocations where(l.bin / "pigmix", l.env());
    EXPECT_EQ(where.mode(), FileMode::Installed);
    EXPECT_EQ(where.settingsPath(), l.home / ".config/pigmix/pigmix.ini");
    EXPECT_EQ(where.dataFolder(), l.home / ".local/share/pigmix");
    EXPECT_EQ(where.favouritesPath(), l.home / ".local/share/pigmix/fav.csv");
    // The rules only decide; the folders are made by the first write.
    EXPECT_FALSE(fs::exists(l.home / ".config"));
    EXPECT_FALSE(fs::exists(l.home / ".local"));
}

TEST(FileLocations, InstalledFollowsXdgVariablesWhenAbsolute) {
    Layout l;
    const fs::path config = l.root / "cfg", data = l.root / "dat";
    const FileLocations where(l.bin / "pigmix",
                              {l.home.string(), config.string(), data.string(), ""});
    EXPECT_EQ(where.settingsPath(), config / "pigmix/pigmix.ini");
    EXPECT_EQ(where.dataFolder(), data / "pigmix");
    // A relative value is not a base folder: the defaults hold.
    const FileLocations relative(l.bin / "pigmix", {l.home.string(), "cfg", "./dat", ""});
    EXPECT_EQ(relative.settingsPath(), l.home / ".config/pigmix/pigmix.ini");
    EXPECT_EQ(relative.dataFolder(), l.home / ".local/share/pigmix");
}

TEST(FileLocations, SideFilesPreferTheUsersCopyThenTheInstallThenXdgDataDirs) {
    Layout l;
    const fs::path user = l.home / ".local/share/pigmix";
    const fs::path installed = l.prefix / "share/pigmix";
    const fs::path other = l.root / "other/pigmix", last = l.root / "last/pigmix";
    for (const fs::path& folder : {user, installed, other, last}) fs::create_directories(folder);
    // The relative entry and the empty one between the two colons must be skipped; the two
    // absolute ones are tried in list order, with pigmix added to each.
    const LocationEnvironment env{
        l.home.string(), "", "",
        "relative:" + (l.root / "other").string() + "::" + (l.root / "last").string()};
    const FileLocations where(l.bin / "pigmix", env);

    // Nowhere: the installed layout's path, so the error names the file that is missing.
    EXPECT_EQ(where.embPath(), installed / "emb.txt");
    // Copies appear from the lowest rank to the highest and the same object is asked after each,
    // so the answers show the new copy winning over the earlier ones and the disk being looked at
    // again.
    putFile(last / "emb.txt", "x");
    EXPECT_EQ(where.embPath(), last / "emb.txt");
    putFile(other / "emb.txt", "x");
    EXPECT_EQ(where.embPath(), other / "emb.txt");
    putFile(installed / "emb.txt", "x");
    EXPECT_EQ(where.embPath(), installed / "emb.txt");
    putFile(user / "emb.txt", "x");
    EXPECT_EQ(where.embPath(), user / "emb.txt");
    // Each file is looked up on its own.
    putFile(installed / "base.css", "x");
    EXPECT_EQ(where.baseCssPath(), installed / "base.css");
}

TEST(FileLocations, OwnFileNamesIncludeTheExecutablesName) {
    Layout l;
    putFile(l.bin / "emb.txt", "x");
    // The executable's last extension is .0, so its portable settings file is pigmix-1.ini; that
    // name and the executable's own must both be listed.
    const std::vector<std::string> names =
        FileLocations(l.bin / "pigmix-1.0", l.env()).ownFileNames();
    for (const char* name : {"pigmix", "pigline", "pigmix.ini", "fav.csv", "emb.txt", "base.css",
                             "pigmix-1.ini", "pigmix-1.0"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST(EnsureFolderFor, MakesTheMissingFoldersPrivate) {
    TempFolder root;
    const fs::path file = root / "a/b/c/fav.csv";
    ensureFolderFor(file);
    EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
    EXPECT_FALSE(fs::exists(file));
    struct stat info {};
    ASSERT_EQ(::stat((root / "a/b").c_str(), &info), 0);
    // The folder checked is one in the middle, so parents made on the way must be owner-only too,
    // not just the last folder. The mask drops the file type bits.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Again: nothing to do.
    EXPECT_NO_THROW(ensureFolderFor(file));
}

TEST(EnsureFolderFor, ReportsAFileInTheWayAsTheTargetsCreateError) {
    TempFolder root;
    putFile(root / "a", "not a folder");
    const fs::path file = root / "a/b/fav.csv";
    try {
        ensureFolderFor(file);
        FAIL() << "no error";
    } catch (const FileError& error) {
        // A search from position 0 tests for a prefix: the message must name the target file, not
        // the folder that failed, and what follows is left open.
        EXPECT_EQ(
            std::string(error.what()).rfind("ファイル " + file.string() + " を作成できません", 0),
            0u)
            << error.what();
    }
}

TEST(EnsureFolderFor, ReportsAFolderItMayNotWriteIn) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    TempFolder root;
    fs::create_directories(root / "locked");
    // Without the write bit the folder can be entered, but pigmix can't be made in it.
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(ensureFolderFor(root / "locked/pigmix/fav.csv"), FileError);
}

}  // namespace
}  // namespace pigmix
