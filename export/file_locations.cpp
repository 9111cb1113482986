/*
 * Decides which folders hold the settings, the data and the side files, and creates missing
 * folders on request. The FileLocations constructor settles the mode and the folder list once,
 * from the executable's path and a snapshot of the environment. Later lookups use that list but
 * test for files afresh, so a side file added while the program runs is found. Before writing to a
 * path chosen here, ensureFolderFor has to be called, since the constructor makes no folders.
 */
#include "export/file_locations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "export/export_names.h"
#include "text/file_io.h"

namespace pigmix {

namespace {

namespace fs = std::filesystem;

constexpr char kFolderName[] = "pigmix";

// An unset variable and an empty one both come back as an empty string, so the rules below treat
// them alike.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The base-directory rules ignore a value that is not an absolute path.
bool isAbsolute(const std::string& value) { return !value.empty() && value.front() == '/'; }

// $VARIABLE when set to an absolute path, else HOME/`fallback`; empty when neither is known.
fs::path baseFolder(const std::string& value, const std::string& home, const char* fallback) {
    // Normalising works on the text alone, without touching the disk: "/home/u/./cfg" becomes
    // "/home/u/cfg".
    if (isAbsolute(value)) return fs::path(value).lexically_normal();
    if (isAbsolute(home)) return (fs::path(home) / fallback).lexically_normal();
    return {};
}

bool present(const fs::path& path) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

LocationEnvironment LocationEnvironment::fromProcess() {
    // The values are matched by position, so their order must follow the member declarations.
    LocationEnvironment env{variable("HOME"), variable("XDG_CONFIG_HOME"),
                            variable("XDG_DATA_HOME"), variable("XDG_DATA_DIRS")};
    // A relative HOME is replaced too, not just an unset one.
    if (!isAbsolute(env.home)) {
        // sysconf gives -1 when the system states no limit, hence the fallback size.
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
        passwd entry{};
        passwd* found = nullptr;
        // A user without an entry still returns 0 but leaves found null, so both are tested.
        // pw_dir points into the buffer and is copied into env.home before the buffer goes.
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir)
            env.home = found->pw_dir;
    }
    return env;
}

fs::path portableSettingsPath(const fs::path& executablePath) {
    // The whole name up to its last ".", as Qt's completeBaseName() gives it.
    const std::string name = executablePath.filename().string();
    // "a.b.c" gives "a.b.ini" and ".foo" gives ".ini"; path::stem() would keep ".foo" whole.
    const std::size_t dot = name.rfind('.');
    return executablePath.parent_path() /
           ((dot == std::string::npos ? name : name.substr(0, dot)) + ".ini");
}

FileLocations::FileLocations(const fs::path& executablePath, const LocationEnvironment& env)
    : executablePath_(executablePath), programFolder_(executablePath.parent_path()) {
    if (present(programFolder_ / "emb.txt")) {
        mode_ = FileMode::Portable;
        settingsPath_ = portableSettingsPath(executablePath);
        dataFolder_ = programFolder_;
        sideFolders_ = {programFolder_};
        missingSideFolder_ = programFolder_;
        return;
    }
    mode_ = FileMode::Installed;
    const fs::path config = baseFolder(env.xdgConfigHome, env.home, ".config");
    const fs::path data = baseFolder(env.xdgDataHome, env.home, ".local/share");
    // Without a home folder there is nowhere of the user's own: the program folder it is, and
    // writing there fails with the usual message.
    settingsPath_ = (config.empty() ? programFolder_ : config / kFolderName) / "pigmix.ini";
    // Falls back separately from the settings: with only XDG_CONFIG_HOME known, the settings go to
    // the user's folder and the data to the program folder.
    dataFolder_ = data.empty() ? programFolder_ : data / kFolderName;

    // Folders are compared as text, so they are normalised before they get here. An executable in
    // /usr/bin yields /usr/share/pigmix, which the default folder list names again; the second is
    // dropped.
    auto addSideFolder = [this](const fs::path& folder) {
        if (std::find(sideFolders_.begin(), sideFolders_.end(), folder) == sideFolders_.end())
            sideFolders_.push_back(folder);
    };
    // Search order is priority: the user's copy, then the one installed with the executable, then
    // the system folders.
    addSideFolder(dataFolder_);
    missingSideFolder_ = (programFolder_.parent_path() / "share" / kFolderName).lexically_normal();
    addSideFolder(missingSideFolder_);
    std::string dirs = env.xdgDataDirs;
    if (dirs.empty()) dirs = "/usr/local/share/:/usr/share/";
    std::size_t start = 0;
    // For "/a:/b" the pieces start at 0 and 3, then start becomes 6, past the size of 5, and the
    // loop ends. Empty and relative pieces are skipped.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (isAbsolute(dir)) addSideFolder((fs::path(dir) / kFolderName).lexically_normal());
        start = end + 1;
    }
}

fs::path FileLocations::sideFilePath(std::string_view name) const {
    for (const fs::path& folder : sideFolders_) {
        const fs::path candidate = folder / name;
        if (present(candidate)) return candidate;
    }
    return missingSideFolder_ / name;
}

std::vector<std::string> FileLocations::ownFileNames() const {
    std::vector<std::string> names = programOwnFileNames(settingsPath_);
    // When installed, the settings file is called pigmix.ini whatever the executable is called, so
    // a renamed executable is only covered by this step.
    const std::string executable = executablePath_.filename().string();
    if (!executable.empty() && std::find(names.begin(), names.end(), executable) == names.end())
        names.push_back(executable);
    return names;
}

void ensureFolderFor(const fs::path& path) {
    const fs::path folder = path.parent_path();
    // A bare file name has no folder part, so there is nothing to create.
    if (folder.empty()) return;
    fs::path sofar;
    for (const fs::path& part : folder) {
        sofar /= part;
        struct stat info {};
        // stat follows symbolic links, so a link to a folder counts as a folder.
        if (::stat(sofar.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) throwCannotCreate(path, ENOTDIR);
            continue;
        }
        // Only a missing part is created; another failure, such as a denied search, is reported
        // with its own errno. Folders made before a failure stay.
        if (errno != ENOENT) throwCannotCreate(path, errno);
        // Another process may make the same folder at the same moment.
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) throwCannotCreate(path, errno);
    }
}

}  // namespace pigmix
