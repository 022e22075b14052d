#include "platform/storage/ProgressRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

namespace lexiloop {

ProgressRecord::ProgressRecord(const std::filesystem::path& databaseFile)
    : file_(databaseFile.string() + "-progress") {}

std::optional<ProgressRecord::Entry> ProgressRecord::Read() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (text.size() > 1024) return std::nullopt;
    // "<level> <user id>\n"
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) return std::nullopt;
    Entry entry;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + space, entry.level);
    if (ec != std::errc() || end != text.data() + space || entry.level < 1) return std::nullopt;
    entry.userId = text.substr(space + 1);
    while (!entry.userId.empty() && (entry.userId.back() == '\n' || entry.userId.back() == '\r')) entry.userId.pop_back();
    if (entry.userId.empty()) return std::nullopt;
    return entry;
}

bool ProgressRecord::Write(const std::string& userId, int level) {
    if (written_ && written_->userId == userId && written_->level == level) return true;
    const std::string text = std::to_string(level) + " " + userId + "\n";
    const std::filesystem::path temp = file_.string() + ".new";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Warning("[ProgressRecord] Cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool whole = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    std::error_code ec;
    if (whole) std::filesystem::rename(temp, file_, ec);
    if (!whole || ec) {
        Log::Warning("[ProgressRecord] Cannot write " + file_.string() + (ec ? ": " + ec.message() : std::string()));
        std::filesystem::remove(temp, ec);
        return false;
    }
    written_ = Entry{userId, level};
    return true;
}

}  // namespace lexiloop
