#include "export/export_names.h"

#include <algorithm>

#include "text/cp932.h"

namespace pigmix {

std::vector<std::string> programOwnFileNames(const std::filesystem::path& settingsPath) {
    std::vector<std::string> names = {"pigmix",  "pigline", "pigmix.ini",
                                      "fav.csv", "emb.txt", "base.css"};
    auto add = [&names](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    add(settingsPath.filename().string());
    add(settingsPath.stem().string());
    return names;
}

std::string exportNameProblem(std::string_view cp932Name,
                              const std::vector<std::string>& ownNames) {
    // Names on disk are the UTF-8 form of the text, so that is what is checked.
    const std::string name = decodeCp932(cp932Name);
    if (name.empty()) return "名前が空です。";
    // "\" separates folders where the settings file comes from; here it would only confuse.
    if (name.find_first_of("/\\") != std::string::npos)
        return "名前にフォルダの区切りが入っています。";
    if (name == "." || name == "..") return "「.」と「..」はファイルの名前に使えません。";
    if (std::find(ownNames.begin(), ownNames.end(), name) != ownNames.end())
        return "pigmix 自身のファイルの名前です。";
    return {};
}

}  // namespace pigmix
