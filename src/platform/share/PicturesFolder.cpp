/*
 * Tests the tool's answer first and builds a path from the home folder only when that answer
 * fails; the asking is passed in, so the rules can run without the tool.
 */
#include "platform/share/PicturesFolder.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/share/ChildProcess.h"

namespace lexiloop {

namespace {
// "/home/ada/" and "/home/ada" are one folder.
std::filesystem::path Clean(const std::filesystem::path& path) {
    // lexically_normal keeps a trailing slash, which leaves the filename empty, so the parent is
    // taken. "/" has no relative part and stays whole, still matching the root test in Find.
    std::filesystem::path clean = path.lexically_normal();
    if (clean.has_relative_path() && clean.filename().empty()) clean = clean.parent_path();
    return clean;
}
}  // namespace

std::filesystem::path PicturesFolder::Find(const std::string& home, const Ask& ask) {
    if (std::optional<std::string> answer = ask ? ask() : std::nullopt) {
        std::string line = answer->substr(0, answer->find('\n'));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        const std::filesystem::path named = Clean(line);
        // The tool answers with the home folder when no pictures folder is set.
        if (named.is_absolute() && named != Clean(home) && named != "/")
            return named;
    }
    // A relative home would make the result depend on the working directory, so it counts as none.
    if (home.empty() || !std::filesystem::path(home).is_absolute()) return {};
    return std::filesystem::path(home) / "Pictures";
}

std::filesystem::path PicturesFolder::Find() {
    const char* home = std::getenv("HOME");
    return Find(home ? home : "", [] {
        std::string error;
        auto answer = ChildProcess::Read({"xdg-user-dir", "PICTURES"}, error);
        if (!answer) Log::Warning("[PicturesFolder] " + error + "; using ~/Pictures");
        return answer;
    });
}

}  // namespace lexiloop
